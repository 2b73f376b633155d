#ifndef QF_COLOR_H
#define QF_COLOR_H

namespace qf {

// The eight colours of cells, sprites and the background. Any other value is
// not supported: drawing logs it and keeps the colour it had.
enum Color : int {
  BLACK = 0,
  RED = 1,
  GREEN = 2,
  YELLOW = 3,
  BLUE = 4,
  MAGENTA = 5,
  CYAN = 6,
  WHITE = 7,
};

// The colour of a new sprite or view object.
const Color COLOR_DEFAULT = WHITE;

// Whether color is one of the eight.
inline bool isSupportedColor(int color) { return color >= BLACK && color <= WHITE; }

} // namespace qf

#endif
