#ifndef QF_EVENT_MOUSE_H
#define QF_EVENT_MOUSE_H

#include "quillfen/world/Event.h"
#include "quillfen/world/Position.h"

namespace qf {

// What the mouse did.
enum MouseAction : int {
  MOUSE_ACTION_UNDEFINED = -1,
  CLICKED = 0, // a button went down
  PRESSED = 1, // a button is held when polled
  MOVED = 2,   // the pointer moved
};

// Which button; the same numbers as SFML's.
enum MouseButton : int {
  MOUSE_BUTTON_UNDEFINED = -1,
  MOUSE_LEFT = 0,
  MOUSE_RIGHT = 1,
  MOUSE_MIDDLE = 2,
};

// A mouse click, move or held button, with the pointer's cell.
class EventMouse : public Event {
public:
  EventMouse() { setType(MOUSE_EVENT); }

  // What the mouse did; MOUSE_ACTION_UNDEFINED until set.
  MouseAction getMouseAction() const { return mouse_action; }
  void setMouseAction(MouseAction action) { mouse_action = action; }
  // Which button; MOUSE_BUTTON_UNDEFINED for a move.
  MouseButton getMouseButton() const { return mouse_button; }
  void setMouseButton(MouseButton button) { mouse_button = button; }
  // The pointer's position in cells of the window.
  Position getMousePosition() const { return mouse_xy; }
  void setMousePosition(Position position) { mouse_xy = position; }

private:
  MouseAction mouse_action = MOUSE_ACTION_UNDEFINED;
  MouseButton mouse_button = MOUSE_BUTTON_UNDEFINED;
  Position mouse_xy;
};

} // namespace qf

#endif
