#ifndef QF_INPUT_MANAGER_H
#define QF_INPUT_MANAGER_H

// Turns the window's keyboard and mouse input into engine events, once per
// pass of the game loop. Alt+Enter and F11 switch the window to and from
// full screen and are not given to the game.

#include <memory>

#include "quillfen/core/Manager.h"
#include "quillfen/world/EventKeyboard.h"
#include "quillfen/world/EventMouse.h"
#include "quillfen/world/Position.h"

namespace sf {
class Event;
class RenderWindow;
} // namespace sf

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
  // mouse event; the pointer is given as the cell drawn under it
  // (GraphicsManager::cellAtPixel). A closed window ends the game at the
  // end of the pass. With an input source, the pass's input comes from it
  // instead; the window, if any, is then only watched for its closing and
  // for the full-screen keys.
  void getInput();

  // Whether Alt+Enter and F11 switch between the window and full screen
  // (true unless turned off). A press that switches, its release and its
  // held reports are not delivered; turned off, the keys are delivered as
  // any other.
  void setFullscreenKeys(bool on);
  bool getFullscreenKeys() const;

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

  // Delivers the window's queued events in order; false once the window
  // has been closed, which drops the rest of the pass's input.
  bool drainQueue(sf::RenderWindow &window);

  // Whether the window has been asked to close; its other events, but for
  // the full-screen keys, are dropped.
  bool watchWindow(sf::RenderWindow &window);

  // Whether event is a full-screen key's press (which switches) or belongs
  // to the key that switched; such events are not delivered.
  bool takeFullscreenKey(const sf::Event &event);

  bool window_closed;
  bool fullscreen_keys;
  // The library's code of the key whose press switched full screen, until
  // it is released or pressed anew; -1 for none.
  int switching_key;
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
