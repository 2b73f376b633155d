#ifndef QF_EVENT_OUT_H
#define QF_EVENT_OUT_H

#include "quillfen/world/Event.h"

namespace qf {

// Sent to an object whose box has just left the world boundary.
class EventOut : public Event {
public:
  EventOut() { setType(OUT_EVENT); }
};

} // namespace qf

#endif
