#include "quillfen/hud/ViewObject.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/serialization/KeyValueText.h"
#include "quillfen/serialization/Match.h"
#include "quillfen/world/EventView.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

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

int ViewObject::eventHandler(const Event *p_event) {
  if (p_event->getType() != VIEW_EVENT)
    return 0;
  const auto *p_view_event = static_cast<const EventView *>(p_event);
  if (p_view_event->getTag() != view_string)
    return 0;
  if (p_view_event->getDelta())
    setValue(addClamped(value, p_view_event->getValue()));
  else
    setValue(p_view_event->getValue());
  return 1;
}

ViewObjectPlacement ViewObject::getPlacement() const {
  ViewObjectPlacement placement;
  placement.border = border;
  placement.text = view_string + " " + toString(value);
  if (border)
    placement.text = " " + placement.text + " ";
  // Centred on the position, taken through the view; wide arithmetic, so a
  // label of any length or a position at the edge of the int range is held.
  const Position at = viewToWorld(getPosition());
  const long long length = static_cast<long long>(placement.text.size());
  const long long left = at.getX() - length / 2;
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

std::string ViewObject::serialize(bool all) {
  std::string text = Object::serialize(all);
  if (all || view_modified[VIEW_STRING])
    appendTextItem(text, "view_string", view_string);
  if (all || view_modified[VALUE])
    appendItem(text, "value", toString(value));
  if (all || view_modified[BORDER])
    appendItem(text, "border", boolToString(border));
  if (all || view_modified[COLOR])
    appendItem(text, "color", toString(static_cast<int>(color)));
  if (all || view_modified[LOCATION])
    appendItem(text, "location", toString(static_cast<int>(location)));
  for (bool &flag : view_modified)
    flag = false;
  return text;
}

int ViewObject::deserialize(std::string text) {
  // An empty text would look the keys up in whatever was parsed last.
  if (text.empty())
    return 0;
  // Leaves the text parsed for the lookups below.
  Object::deserialize(text);
  LogManager &log = LogManager::getInstance();
  std::string found = matchText("", "view_string");
  if (!found.empty()) {
    log.writeLog(10, "ViewObject::deserialize(): view_string is %s", found.c_str());
    setViewString(found);
  }
  found = match("", "value");
  if (!found.empty()) {
    const int new_value = readInt(found);
    log.writeLog(10, "ViewObject::deserialize(): value is %d", new_value);
    setValue(new_value);
  }
  found = match("", "border");
  if (!found.empty()) {
    log.writeLog(10, "ViewObject::deserialize(): border is %s", found.c_str());
    setBorder(readBool(found));
  }
  found = match("", "color");
  if (!found.empty()) {
    const int new_color = readInt(found);
    log.writeLog(10, "ViewObject::deserialize(): color is %d", new_color);
    setColor(static_cast<Color>(new_color));
  }
  found = match("", "location");
  if (!found.empty()) {
    const int new_location = readInt(found);
    log.writeLog(10, "ViewObject::deserialize(): location is %d", new_location);
    setLocation(new_location);
  }
  return 0;
}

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
  const long long top = border ? 1 : 0;
  const long long middle = border ? v / 2 : v / 2 - 1;
  const long long bottom = border ? v - 2 : v - 1;
  long long x = 0;
  long long y = 0;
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
