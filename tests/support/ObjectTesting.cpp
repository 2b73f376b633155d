/*
 * Turns positions, boxes and numbered interests into exact strings for tests to compare.
 */
#include "support/ObjectTesting.h"

namespace qftest {

std::string positionText(qf::Position p) {
  return "(" + std::to_string(p.getX()) + "," + std::to_string(p.getY()) + ")";
}

std::string boxText(qf::Box b) {
  return positionText(b.getCorner()) + " " + std::to_string(b.getHorizontal()) + "x" +
         std::to_string(b.getVertical());
}

// A count of 1 gives "event_count:1,event_name[0]:game::e0,"; the last item ends with a comma too.
std::string manyInterests(int count) {
  std::string text = "event_count:" + std::to_string(count) + ",";
  for (int i = 0; i < count; i++)
    text += "event_name[" + std::to_string(i) + "]:game::e" + std::to_string(i) + ",";
  return text;
}

} // namespace qftest
