#ifndef QF_POSITION_H
#define QF_POSITION_H

namespace qf {

// A whole-cell place: column x grows to the right, row y grows downwards.
class Position {
public:
  Position() = default;
  // Column x, row y.
  Position(int x, int y) : x(x), y(y) {}

  // The column.
  int getX() const { return x; }
  void setX(int new_x) { x = new_x; }
  // The row.
  int getY() const { return y; }
  void setY(int new_y) { y = new_y; }
  // Sets both coordinates.
  void setXY(int new_x, int new_y) {
    x = new_x;
    y = new_y;
  }

  // Whether both are the same cell.
  bool operator==(const Position &other) const { return x == other.x && y == other.y; }
  bool operator!=(const Position &other) const { return !(*this == other); }

private:
  int x = 0;
  int y = 0;
};

} // namespace qf

#endif
