#ifndef QF_EVENT_H
#define QF_EVENT_H

// An event tells objects that something happened. Its type string alone
// decides which objects receive it. Events are built on the sender's stack and
// handed by pointer to each receiver in turn: handlers keep no pointer to one.

#include <string>

namespace qf {

extern const char *const UNDEFINED_EVENT; // "qf::undefined"
extern const char *const STEP_EVENT;      // "qf::step"
extern const char *const COLLISION_EVENT; // "qf::collision"
extern const char *const OUT_EVENT;       // "qf::out"
extern const char *const KEYBOARD_EVENT;  // "qf::keyboard"
extern const char *const MOUSE_EVENT;     // "qf::mouse"
extern const char *const VIEW_EVENT;      // "qf::view"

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

} // namespace qf

#endif
