#ifndef QF_INPUT_MANAGER_H
#define QF_INPUT_MANAGER_H

// Turns the window's keyboard and mouse input into engine events, once per
// pass of the game loop.

#include "core/Manager.h"
#include "world/EventKeyboard.h"

namespace qf {

class InputManager : public Manager {
public:
  static InputManager &getInstance();

  // Exactly the keyboard and mouse event types.
  bool isValid(std::string event_type) const override;

  // Needs the graphics manager started; turns the window's key repeat off,
  // so a held key gives one press, then a held report on each pass. 0 or -1.
  int startUp() override;

  // Turns key repeat back on if the window still exists.
  void shutDown() override;

  // Drains the window's events, then reports held buttons and held keys
  // (while the window has the focus), delivering each as a keyboard or
  // mouse event. A closed window ends the game at the end of the pass.
  void getInput();

private:
  InputManager();
};

// The engine key for a key code of the window library: its named key, or the
// code plus 97 for a key the engine does not name.
Key keyFromLibraryCode(int code);

} // namespace qf

#endif
