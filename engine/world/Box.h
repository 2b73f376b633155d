#ifndef QF_BOX_H
#define QF_BOX_H

#include "quillfen/world/Position.h"

namespace qf {

// A rectangle of cells: from its corner, horizontal columns and vertical rows,
// both ends included. Values are stored unchecked.
class Box {
public:
  Box() = default;
  Box(Position corner, int horizontal, int vertical)
      : corner(corner), horizontal(horizontal), vertical(vertical) {}

  Position getCorner() const { return corner; }
  void setCorner(Position new_corner) { corner = new_corner; }
  int getHorizontal() const { return horizontal; }
  void setHorizontal(int new_horizontal) { horizontal = new_horizontal; }
  int getVertical() const { return vertical; }
  void setVertical(int new_vertical) { vertical = new_vertical; }

  bool operator==(const Box &other) const {
    return corner == other.corner && horizontal == other.horizontal && vertical == other.vertical;
  }
  bool operator!=(const Box &other) const { return !(*this == other); }

private:
  Position corner;
  int horizontal = 0;
  int vertical = 0;
};

} // namespace qf

#endif
