#ifndef QF_EVENT_KEYBOARD_H
#define QF_EVENT_KEYBOARD_H

#include "quillfen/world/Event.h"

namespace qf {

// What happened to the key.
enum KeyboardAction : int {
  KEYBOARD_ACTION_UNDEFINED = -1,
  KEY_PRESSED = 0,  // went down
  KEY_RELEASED = 1, // went up
  KEY_DOWN = 2,     // held when polled, once per pass
};

// The keys the engine names. A key the engine does not name arrives as its
// SFML code plus 97, above KEY_0.
enum Key : int {
  KEY_UNDEFINED = -1,
  KEY_SPACE = 0, KEY_RETURN, KEY_ESCAPE, KEY_TAB,
  KEY_LEFT_ARROW, KEY_RIGHT_ARROW, KEY_UP_ARROW, KEY_DOWN_ARROW,
  KEY_PAUSE, KEY_MINUS, KEY_PLUS, KEY_TILDE, KEY_PERIOD, KEY_COMMA, KEY_SLASH,
  KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL, KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT,
  KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6,
  KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
  KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
  KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
  KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
  KEY_0,
};

// A key press, release or held key.
class EventKeyboard : public Event {
public:
  EventKeyboard() { setType(KEYBOARD_EVENT); }

  // Which key; KEY_UNDEFINED until set.
  Key getKey() const { return key; }
  void setKey(Key new_key) { key = new_key; }
  // What the key did; KEYBOARD_ACTION_UNDEFINED until set.
  KeyboardAction getKeyboardAction() const { return keyboard_action; }
  void setKeyboardAction(KeyboardAction action) { keyboard_action = action; }

private:
  Key key = KEY_UNDEFINED;
  KeyboardAction keyboard_action = KEYBOARD_ACTION_UNDEFINED;
};

} // namespace qf

#endif
