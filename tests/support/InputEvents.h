/*
 * Turns the keyboard and mouse events delivered to a world object into text that a test can
 * compare with the lines it expects. The constructor registers for both kinds, the handler picks
 * the event's class by its type and appends one line, and joinedEvents prints the collected list
 * when a comparison fails.
 */
#ifndef QF_TEST_INPUT_EVENTS_H
#define QF_TEST_INPUT_EVENTS_H

// A test object that writes down every keyboard and mouse event it receives,
// in order, as short lines of text: "key pressed 31", "mouse moved
// undefined 7,2".

#include <string>
#include <vector>

#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>

namespace qftest {

using Events = std::vector<std::string>;

// The events one to a line, for a failure message.
inline std::string joinedEvents(const Events &events) {
  std::string text;
  for (const std::string &event : events)
    text += event + "\n";
  return text;
}

class InputEvents : public qf::Object {
public:
  InputEvents() {
    registerInterest(qf::KEYBOARD_EVENT);
    registerInterest(qf::MOUSE_EVENT);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() == qf::KEYBOARD_EVENT) {
      // The type check above is what makes this cast valid.
      const auto *p_key = static_cast<const qf::EventKeyboard *>(p_event);
      // Indexed by the action's numeric value, so the order must match the enum; a value outside 0
      // to 2 is written as "?".
      static const char *const actions[] = {"pressed", "released", "down"};
      const int action = p_key->getKeyboardAction();
      events.push_back(std::string("key ") + (action >= 0 && action <= 2 ? actions[action] : "?") +
                       " " + std::to_string(p_key->getKey()));
      return 1;
    }
    if (p_event->getType() == qf::MOUSE_EVENT) {
      const auto *p_mouse = static_cast<const qf::EventMouse *>(p_event);
      static const char *const actions[] = {"clicked", "pressed", "moved"};
      // A button outside this table is written as "undefined". Action 0 with button 1 at cell
      // (3,4) gives "mouse clicked right 3,4".
      static const char *const buttons[] = {"left", "right", "middle"};
      const int action = p_mouse->getMouseAction();
      const int button = p_mouse->getMouseButton();
      events.push_back(std::string("mouse ") +
                       (action >= 0 && action <= 2 ? actions[action] : "?") + " " +
                       (button >= 0 && button <= 2 ? buttons[button] : "undefined") + " " +
                       std::to_string(p_mouse->getMousePosition().getX()) + "," +
                       std::to_string(p_mouse->getMousePosition().getY()));
      return 1;
    }
    return 0;
  }

  Events events;
};

} // namespace qftest

#endif
