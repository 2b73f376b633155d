#ifndef QF_EVENT_STEP_H
#define QF_EVENT_STEP_H

#include "quillfen/world/Event.h"

namespace qf {

// Sent once per pass of the game loop, with the pass number (0 for the first).
class EventStep : public Event {
public:
  // A step event for pass number step_count.
  explicit EventStep(int step_count = 0) : step_count(step_count) { setType(STEP_EVENT); }

  // The pass number, counted from 0 when the loop starts.
  int getStepCount() const { return step_count; }

private:
  int step_count;
};

} // namespace qf

#endif
