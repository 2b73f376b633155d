#ifndef QF_VIEW_OBJECT_H
#define QF_VIEW_OBJECT_H

// A heads-up-display item: a labelled number fixed to the screen rather than
// the world. It sits at one of seven screen places worked out from the size of
// the view, stays put while the view scrolls, never collides, and follows the
// view events that carry its label.

#include <string>

#include "quillfen/graphics/Color.h"
#include "quillfen/graphics/Justification.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/Position.h"

namespace qf {

// The screen places of a view object.
enum ViewObjectLocation : int {
  TOP_LEFT = 0,
  TOP_CENTER = 1,
  TOP_RIGHT = 2,
  CENTER_CENTER = 3,
  BOTTOM_LEFT = 4,
  BOTTOM_CENTER = 5,
  BOTTOM_RIGHT = 6,
};

// The view object's own attributes whose changes are tracked for
// serialization, apart from the object's.
enum ViewObjectAttribute : int {
  VIEW_STRING = 0,
  VALUE = 1,
  BORDER = 2,
  COLOR = 3,
  LOCATION = 4,
};

// How many ViewObjectAttribute values there are.
const int VIEW_OBJECT_ATTRIBUTE_COUNT = 5;

// Where a view object's drawing lands, in world cells.
struct ViewObjectPlacement {
  // The label and value (with a space on each side when bordered).
  std::string text;
  // The leftmost cell of the text; the dashes of a border run over the same
  // columns one row above and one row below.
  Position text_start;
  // Whether the text has a frame of dashes and bars around it.
  bool border = false;
  // The bars just left and right of the text, with a border.
  Position left_bar;
  Position right_bar;
};

class ViewObject : public Object {
public:
  // Spectral, at the top altitude, of type "ViewObject", bordered, at
  // TOP_CENTER, showing 0 in white, and registered for view events.
  ViewObject();

  // Follows a view event carrying this object's label: adds its value when it
  // is a delta, takes it otherwise. 1 if followed, 0 for anything else.
  int eventHandler(const Event *p_event) override;

  // Draws the label and value, centred on the position taken through the
  // view, with a frame of dashes and bars when bordered.
  void draw() override;

  // The object's items followed by the changed (or, with all, every) view
  // attribute; clears both sets of flags.
  std::string serialize(bool all = false) override;

  // The object's keys, then the view attributes' keys present in text.
  int deserialize(std::string text) override;

  // Whether any view attribute, or failing that any object attribute, changed.
  bool isModified() const override;
  using Object::isModified;

  // Whether one view attribute changed since the flags were last cleared.
  virtual bool isModified(ViewObjectAttribute attribute) const;

  // View objects are drawn wherever the view is.
  bool isViewObject() const override;

  // Where draw() would put the text, the dashes and the bars now. Classes
  // that show another text say so here, and draw() follows.
  virtual ViewObjectPlacement getPlacement() const;

  // The label shown before the value, and the tag of the view events followed.
  std::string getViewString() const;
  void setViewString(std::string new_view_string);

  // The number shown after the label.
  int getValue() const;
  void setValue(int new_value);

  // Whether a frame of dashes and bars goes around the text (at first it does).
  bool getBorder() const;
  // Turning the border on or off places the object again for its location.
  void setBorder(bool new_border);

  // The colour of the text and its frame; WHITE at first.
  Color getColor() const;
  // Any value is kept; drawing in one that is not a Color keeps the colour it had.
  void setColor(Color new_color);

  // The screen place of the object; TOP_CENTER at first.
  ViewObjectLocation getLocation() const;
  // Places the object at location for the view's current size; logs and
  // changes nothing for a value that is not a ViewObjectLocation.
  void setLocation(int new_location);

protected:
  // Where text lands when drawn on the position's row, justified against
  // the position taken through the view, with the frame when bordered.
  ViewObjectPlacement placeText(std::string text, Justification justification) const;

private:
  // The key:value text: serialize, deserialize and their table of keys.
  friend struct ViewObjectKeys;

  void setModified(ViewObjectAttribute attribute);

  std::string view_string;
  int value;
  bool border;
  Color color;
  ViewObjectLocation location;
  bool view_modified[VIEW_OBJECT_ATTRIBUTE_COUNT];
};

} // namespace qf

#endif
