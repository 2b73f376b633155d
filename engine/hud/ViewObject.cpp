/*
 * Keeps a labelled number at a fixed place on the screen and draws it there. View events with a
 * matching label reach the value through eventHandler(), and the setters raise a per-attribute
 * flag when something changes, which isModified() reports. Drawing goes in one direction:
 * getPlacement() builds the text, placeText() works out its cells, and draw() only paints what
 * they return. The border affects both the text and the row, so changing it places the object
 * again.
 */
#include "quillfen/hud/ViewObject.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/world/EventView.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

// The border must have its value before setLocation() runs, since the row depends on it. The loop
// comes last and gives every flag its first value, so a new object counts as changed in all its
// view attributes.
ViewObject::ViewObject() : value(0), border(true), color(WHITE), location(TOP_CENTER) {
  setSolidness(SPECTRAL);
  setAltitude(MAX_ALTITUDE);
  setType("ViewObject");
  setLocation(TOP_CENTER);
  for (bool &flag : view_modified)
    flag = true;
  registerInterest(VIEW_EVENT);
}

void ViewObject::setModified(ViewObjectAttribute attribute) { view_modified[attribute] = true; }

// Returns 1 for an event with this label even when the value stays the same, as with a delta of 0;
// the VALUE flag is then left alone.
int ViewObject::eventHandler(const Event *p_event) {
  if (p_event->getType() != VIEW_EVENT)
    return 0;
  // The cast relies on the type check above, so that check has to stay first.
  const auto *p_view_event = static_cast<const EventView *>(p_event);
  if (p_view_event->getTag() != view_string)
    return 0;
  if (p_view_event->getDelta())
    setValue(addClamped(value, p_view_event->getValue()));
  else
    setValue(p_view_event->getValue());
  return 1;
}

// With a border, "Score" and 5 give " Score 5 ", nine characters; without one, "Score 5", seven.
ViewObjectPlacement ViewObject::getPlacement() const {
  std::string text = view_string + " " + toString(value);
  if (border)
    text = " " + text + " ";
  return placeText(std::move(text), JUSTIFY_CENTER);
}

ViewObjectPlacement ViewObject::placeText(std::string text, Justification justification) const {
  ViewObjectPlacement placement;
  placement.border = border;
  placement.text = std::move(text);
  // Justified as drawString does it, against the position taken through the
  // view; wide arithmetic, so a text of any length or a position at the
  // edge of the int range is held.
  const Position at = viewToWorld(getPosition());
  const long long length = static_cast<long long>(placement.text.size());
  long long left = at.getX();
  // Nine characters centred on column 40 start at 40 - 9 / 2 = 36 and end at 44, which puts the
  // bars at 35 and 45.
  if (justification == JUSTIFY_CENTER)
    left -= length / 2;
  else if (justification == JUSTIFY_RIGHT)
    left -= length;
  placement.text_start = Position(clampToInt(left), at.getY());
  if (border) {
    placement.left_bar = Position(clampToInt(left - 1), at.getY());
    placement.right_bar = Position(clampToInt(left + length), at.getY());
  }
  return placement;
}

void ViewObject::draw() {
  const ViewObjectPlacement placement = getPlacement();
  GraphicsManager &graphics = GraphicsManager::getInstance();
  const Position start = placement.text_start;
  // The start is already justified, so everything is drawn with JUSTIFY_LEFT; centring here would
  // shift the text a second time.
  graphics.drawString(start, placement.text, JUSTIFY_LEFT, color);
  if (!placement.border)
    return;
  const std::string dashes(placement.text.size(), '-');
  graphics.drawString(Position(start.getX(), addClamped(start.getY(), -1)), dashes, JUSTIFY_LEFT,
                      color);
  graphics.drawString(Position(start.getX(), addClamped(start.getY(), 1)), dashes, JUSTIFY_LEFT,
                      color);
  graphics.drawCh(placement.left_bar, '|', color);
  graphics.drawCh(placement.right_bar, '|', color);
}

// Stops at the first raised flag, so the log shows the flags only up to that one.
bool ViewObject::isModified() const {
  for (int i = 0; i < VIEW_OBJECT_ATTRIBUTE_COUNT; i++) {
    LogManager::getInstance().writeLog(10, "ViewObject::isModified(): %d is %s", i,
                                       boolToString(view_modified[i]).c_str());
    if (view_modified[i])
      return true;
  }
  return Object::isModified();
}

bool ViewObject::isModified(ViewObjectAttribute attribute) const {
  // The enum has int as its base and can carry other numbers, so the range is checked before it is
  // used as an index.
  if (attribute < 0 || attribute >= VIEW_OBJECT_ATTRIBUTE_COUNT)
    return false;
  return view_modified[attribute];
}

bool ViewObject::isViewObject() const { return true; }

std::string ViewObject::getViewString() const { return view_string; }

void ViewObject::setViewString(std::string new_view_string) {
  if (new_view_string == view_string)
    return;
  view_string = std::move(new_view_string);
  setModified(VIEW_STRING);
}

int ViewObject::getValue() const { return value; }

void ViewObject::setValue(int new_value) {
  if (new_value == value)
    return;
  value = new_value;
  setModified(VALUE);
}

bool ViewObject::getBorder() const { return border; }

void ViewObject::setBorder(bool new_border) {
  if (new_border == border)
    return;
  // Stored before setLocation(), which reads it to choose the row. This also raises LOCATION and
  // replaces a position set by other means.
  border = new_border;
  setModified(BORDER);
  setLocation(location);
}

Color ViewObject::getColor() const { return color; }

void ViewObject::setColor(Color new_color) {
  if (new_color == color)
    return;
  color = new_color;
  setModified(COLOR);
}

ViewObjectLocation ViewObject::getLocation() const { return location; }

// Has no early return for an unchanged location, so calling it again with the same one fits the
// object to a view whose size has changed.
void ViewObject::setLocation(int new_location) {
  if (new_location < TOP_LEFT || new_location > BOTTOM_RIGHT) {
    LogManager::getInstance().writeLog(
        "ViewObject::setLocation(): Location out of range (%d).  Ignored.", new_location);
    return;
  }
  // The screen's size now; wide arithmetic, multiplying before dividing.
  const Box view = WorldManager::getInstance().getView();
  const long long h = view.getHorizontal();
  const long long v = view.getVertical();
  // A border needs a free row above and below the text. In a view 24 rows high, the top, middle
  // and bottom rows are 1, 12 and 22 with a border, and 0, 11 and 23 without.
  const long long top = border ? 1 : 0;
  const long long middle = border ? v / 2 : v / 2 - 1;
  const long long bottom = border ? v - 2 : v - 1;
  long long x = 0;
  long long y = 0;
  // The columns lie at one, three and five sixths of the width: 13, 40 and 66 for a width of 80.
  // Dividing first would give 65 for the last.
  switch (new_location) {
  case TOP_LEFT:
    x = h * 1 / 6;
    y = top;
    break;
  case TOP_CENTER:
    x = h * 3 / 6;
    y = top;
    break;
  case TOP_RIGHT:
    x = h * 5 / 6;
    y = top;
    break;
  case CENTER_CENTER:
    x = h / 2;
    y = middle;
    break;
  case BOTTOM_LEFT:
    x = h * 1 / 6;
    y = bottom;
    break;
  case BOTTOM_CENTER:
    x = h * 3 / 6;
    y = bottom;
    break;
  default: // BOTTOM_RIGHT
    x = h * 5 / 6;
    y = bottom;
    break;
  }
  location = static_cast<ViewObjectLocation>(new_location);
  setPosition(Position(clampToInt(x), clampToInt(y)));
  setModified(LOCATION);
}

} // namespace qf
