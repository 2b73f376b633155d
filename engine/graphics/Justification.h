#ifndef QF_JUSTIFICATION_H
#define QF_JUSTIFICATION_H

namespace qf {

// Where drawString places a string relative to its position.
enum Justification : int {
  JUSTIFY_LEFT = 0,
  JUSTIFY_CENTER = 1,
  JUSTIFY_RIGHT = 2,
};

} // namespace qf

#endif
