#ifndef QF_INPUT_LISTENER_H
#define QF_INPUT_LISTENER_H

// Something told of every piece of input the input manager delivers, just
// before the objects receive it: a recorder writes each one down.

#include "quillfen/world/EventKeyboard.h"
#include "quillfen/world/EventMouse.h"
#include "quillfen/world/Position.h"

namespace qf {

class InputListener {
public:
  virtual ~InputListener() = default;

  // A keyboard event is about to be delivered.
  virtual void keyDelivered(Key key, KeyboardAction action) = 0;

  // A mouse event, with the pointer at a window cell, is about to be delivered.
  virtual void mouseDelivered(MouseAction action, MouseButton button, Position cell) = 0;

  // The window has been closed.
  virtual void windowClosed() = 0;
};

} // namespace qf

#endif
