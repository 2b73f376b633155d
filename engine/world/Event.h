#ifndef QF_EVENT_H
#define QF_EVENT_H

// An event tells objects that something happened. Its type string alone
// decides which objects receive it. Events are built on the sender's stack and
// handed by pointer to each receiver in turn: handlers keep no pointer to one.

#include <string>
#include <type_traits>

namespace qf {

extern const char *const UNDEFINED_EVENT; // "qf::undefined"
extern const char *const STEP_EVENT;      // "qf::step"
extern const char *const COLLISION_EVENT; // "qf::collision"
extern const char *const OUT_EVENT;       // "qf::out"
extern const char *const KEYBOARD_EVENT;  // "qf::keyboard"
extern const char *const MOUSE_EVENT;     // "qf::mouse"
extern const char *const VIEW_EVENT;      // "qf::view"
extern const char *const TIMER_EVENT;     // "qf::timer"

class Event {
public:
  Event();
  virtual ~Event();

  // The event's type string.
  std::string getType() const;

protected:
  // Derived constructors replace the type with their own constant.
  void setType(std::string new_type);

private:
  std::string type;
};

// The event as its class T, or null when it is not a T (or is null): a
// handler's typed test, as in
// `if (const auto *p_key = qf::eventAs<qf::EventKeyboard>(p_event))`.
// It asks the event's class, not its type string, so it works for the
// engine's events and a game's own alike, and an event whose type string
// was set to another class's never passes for that class.
template <class T> const T *eventAs(const Event *p_event) {
  static_assert(std::is_base_of<Event, T>::value, "eventAs names a class derived from qf::Event");
  return dynamic_cast<const T *>(p_event);
}

} // namespace qf

#endif
