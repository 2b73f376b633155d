#ifndef QF_INPUT_MANAGER_H
#define QF_INPUT_MANAGER_H

// Turns the window's keyboard and mouse input into engine events, once per
// pass of the game loop.

#include <memory>

#include "quillfen/core/Manager.h"
#include "quillfen/world/EventKeyboard.h"

namespace qf {

class InputSnapshot;

class InputManager : public Manager {
public:
  // The one input manager, made on first use.
  static InputManager &getInstance();
  ~InputManager() override;

  // Exactly the keyboard and mouse event types.
  bool isValid(std::string event_type) const override;

  // Needs the graphics manager started; turns the window's key repeat off,
  // so a held key gives one press, then a held report on each pass. 0 or -1.
  int startUp() override;

  // Turns key repeat back on if the window still exists, and closes the
  // connection that held keys and buttons are read on.
  void shutDown() override;

  // Drains the window's events, then reports held buttons and held keys
  // (while the window has the focus), delivering each as a keyboard or
  // mouse event. A closed window ends the game at the end of the pass.
  void getInput();

  // Whether held keys and buttons are asked of the window library one by
  // one (true), or read from the display server at once (false, the
  // default). The events are the same either way; the switch lets the two
  // be compared.
  void setAskEachKeyAlone(bool each_alone);

  // Whether the user has closed the window since start-up, so that a
  // program can stop rather than go on after its loop has ended.
  bool isWindowClosed() const;

private:
  InputManager();

  bool window_closed;
  // Held keys and buttons, read once a pass.
  std::unique_ptr<InputSnapshot> p_snapshot;
};

// The engine key for a key code of the window library: its named key, or the
// code plus 97 for a key the engine does not name.
Key keyFromLibraryCode(int code);

} // namespace qf

#endif
