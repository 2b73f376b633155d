#ifndef QF_TEXT_VIEW_H
#define QF_TEXT_VIEW_H

// A line of text fixed to the screen, such as "GAME OVER" in the middle or a
// hint along the bottom. It is a view object that shows its own text instead
// of a label and a number: placed the same way (one of the seven screen
// places, or any position of the screen), drawn in its colour, with a frame
// when bordered; its text, colour and place may change at any time.

#include <string>

#include "quillfen/graphics/Justification.h"
#include "quillfen/graphics/Rgba.h"
#include "quillfen/hud/ViewObject.h"

namespace qf {

// The text view's own attributes whose changes are tracked for
// serialization, apart from the view object's and the object's.
enum TextViewAttribute : int {
  TEXT_VIEW_TEXT = 0,
  TEXT_VIEW_JUSTIFICATION = 1,
};

// How many TextViewAttribute values there are.
const int TEXT_VIEW_ATTRIBUTE_COUNT = 2;

class TextView : public ViewObject {
public:
  // Shows initial_text at location, centred on its position, in white,
  // without a border; of type "TextView". It follows no view events.
  explicit TextView(std::string initial_text = "", ViewObjectLocation location = CENTER_CENTER);

  // Where draw() puts the text: on the position's row, justified against
  // it, with the frame when bordered.
  ViewObjectPlacement getPlacement() const override;

  // The view object's items followed by the changed (or, with all, every)
  // text view attribute; clears every set of flags.
  std::string serialize(bool all = false) override;

  // The view object's keys, then the text view's keys present in text.
  int deserialize(std::string text) override;

  // Whether a text view attribute, or failing that any view object or
  // object attribute, changed.
  bool isModified() const override;
  using ViewObject::isModified;

  // Whether one text view attribute changed since the flags were last
  // cleared.
  bool isModified(TextViewAttribute attribute) const;

  // The line shown. It is drawn on one row as it is, one cell a character.
  std::string getText() const;
  void setText(std::string new_text);

  // How the text lies against the position: JUSTIFY_CENTER (at first)
  // centres it on it, JUSTIFY_LEFT starts it there, JUSTIFY_RIGHT ends it
  // just left of it.
  Justification getJustification() const;
  // 0, or -1 (logged, nothing changed) for a value that is not a
  // Justification.
  int setJustification(Justification new_justification);

private:
  // The key:value text: serialize, deserialize and their table of keys.
  friend struct TextViewKeys;

  void setModified(TextViewAttribute attribute);

  std::string text;
  Justification justification;
  bool text_view_modified[TEXT_VIEW_ATTRIBUTE_COUNT];
};

} // namespace qf

#endif
