#ifndef QF_EVENT_VIEW_H
#define QF_EVENT_VIEW_H

#include <string>

#include "quillfen/world/Event.h"

namespace qf {

// Tells the heads-up display items labelled tag to add value (delta true) or
// to show value (delta false).
class EventView : public Event {
public:
  EventView(std::string tag, int value, bool delta)
      : tag(std::move(tag)), value(value), delta(delta) {
    setType(VIEW_EVENT);
  }

  std::string getTag() const { return tag; }
  int getValue() const { return value; }
  bool getDelta() const { return delta; }

private:
  std::string tag;
  int value;
  bool delta;
};

} // namespace qf

#endif
