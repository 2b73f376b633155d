#ifndef QF_EVENT_VIEW_H
#define QF_EVENT_VIEW_H

#include <string>

#include "quillfen/world/Event.h"

namespace qf {

// Tells the heads-up display items labelled tag to add value (delta true) or
// to show value (delta false).
class EventView : public Event {
public:
  // A view event for the items labelled tag.
  EventView(std::string tag, int value, bool delta)
      : tag(std::move(tag)), value(value), delta(delta) {
    setType(VIEW_EVENT);
  }

  // The label of the items meant.
  std::string getTag() const { return tag; }
  // The number to add or to show.
  int getValue() const { return value; }
  // True to add the value, false to show it instead.
  bool getDelta() const { return delta; }

private:
  std::string tag;
  int value;
  bool delta;
};

} // namespace qf

#endif
