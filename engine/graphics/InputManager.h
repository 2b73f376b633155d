#ifndef QF_INPUT_MANAGER_H
#define QF_INPUT_MANAGER_H

// Turns the window's keyboard and mouse input into engine events, once per
// pass of the game loop.

#include "quillfen/core/Manager.h"
#include "quillfen/world/EventKeyboard.h"

namespace qf {

class InputManager : public Manager {
public:
  // The one input manager, made on first use.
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

  // Whether the user has closed the window since start-up, so that a
  // program can stop rather than go on after its loop has ended.
  bool isWindowClosed() const;

private:
  InputManager();

  bool window_closed;
};

// The engine key for a key code of the window library: its named key, or the
// code plus 97 for a key the engine does not name.
Key keyFromLibraryCode(int code);

} // namespace qf

#endif
