#ifndef QF_BOX_H
#define QF_BOX_H

#include "quillfen/world/Position.h"

namespace qf {

// A rectangle of cells: from its corner, horizontal columns and vertical rows,
// both ends included. Values are stored unchecked.
class Box {
public:
  Box() = default;
  // A box from its top-left cell, its width and its height.
  Box(Position corner, int horizontal, int vertical)
      : corner(corner), horizontal(horizontal), vertical(vertical) {}

  // The top-left cell.
  Position getCorner() const { return corner; }
  void setCorner(Position new_corner) { corner = new_corner; }
  // Width in cells.
  int getHorizontal() const { return horizontal; }
  void setHorizontal(int new_horizontal) { horizontal = new_horizontal; }
  // Height in cells.
  int getVertical() const { return vertical; }
  void setVertical(int new_vertical) { vertical = new_vertical; }

  // Whether both boxes have the same corner and extents.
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
