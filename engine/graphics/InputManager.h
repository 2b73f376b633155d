#ifndef QF_INPUT_MANAGER_H
#define QF_INPUT_MANAGER_H

// Turns the window's keyboard and mouse input into engine events, once per
// pass of the game loop.

#include <memory>

#include "quillfen/core/Manager.h"
#include "quillfen/world/EventKeyboard.h"
#include "quillfen/world/EventMouse.h"
#include "quillfen/world/Position.h"

namespace qf {

class InputListener;
class InputSnapshot;
class InputSource;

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

  // Turns key repeat back on if the window still exists, closes the
  // connection that held keys and buttons are read on, and forgets that the
  // window was closed.
  void shutDown() override;

  // Drains the window's events, then reports held buttons and held keys
  // (while the window has the focus), delivering each as a keyboard or
  // mouse event. A closed window ends the game at the end of the pass.
  // With an input source, the pass's input comes from it instead; the
  // window, if any, is then only watched for its closing.
  void getInput();

  // Whether held keys and buttons are asked of the window library one by
  // one (true), or read from the display server at once (false, the
  // default). The events are the same either way; the switch lets the two
  // be compared.
  void setAskEachKeyAlone(bool each_alone);

  // Whether the user has closed the window since start-up, or the input
  // has ended (a replay that is over), so that a program can stop rather
  // than go on after its loop has ended.
  bool isWindowClosed() const;

  // Delivers one keyboard event to the objects that want the keyboard,
  // telling the input listener first.
  void deliverKey(Key key, KeyboardAction action);

  // Delivers one mouse event, the pointer at a cell of the window, to the
  // objects that want the mouse, telling the input listener first.
  void deliverMouse(MouseAction action, MouseButton button, Position cell);

  // The window was closed: tells the listener, ends the game at the end of
  // the pass and reports the window closed from then on.
  void deliverClose();

  // Ends input for good as a closed window does, without a window or its
  // message: the game ends at the end of the pass.
  void endInput();

  // Takes each pass's input from p_source instead of the window; null goes
  // back to the window. Not owned: the source must outlive its use here.
  void setInputSource(InputSource *p_source);
  InputSource *getInputSource() const;

  // Tells p_listener of every delivery; null for none. Not owned: the
  // listener must outlive its use here.
  void setInputListener(InputListener *p_listener);
  InputListener *getInputListener() const;

private:
  InputManager();

  bool window_closed;
  // Held keys and buttons, read once a pass.
  std::unique_ptr<InputSnapshot> p_snapshot;
  // Not owned: set by whoever drives the input (a replay, a scripted test).
  InputSource *p_source;
  // Not owned: set by whoever records the input.
  InputListener *p_listener;
};

// The engine key for a key code of the window library: its named key, or the
// code plus 97 for a key the engine does not name.
Key keyFromLibraryCode(int code);

} // namespace qf

#endif
