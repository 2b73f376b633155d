#ifndef QF_EVENT_TIMER_H
#define QF_EVENT_TIMER_H

#include "quillfen/world/Event.h"

namespace qf {

class Timer;

// Sent to a timer's owner when the timer fires; no registering needed.
class EventTimer : public Event {
public:
  // p_timer fired. It is not owned; it is alive when delivery begins.
  explicit EventTimer(const Timer *p_timer) : p_timer(p_timer) { setType(TIMER_EVENT); }

  // The timer that fired, to compare with the owner's own timers.
  const Timer *getTimer() const { return p_timer; }

private:
  const Timer *p_timer;
};

} // namespace qf

#endif
