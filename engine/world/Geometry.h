#ifndef QF_GEOMETRY_H
#define QF_GEOMETRY_H

// Helpers on whole-cell positions and boxes.

#include <climits>

#include "quillfen/world/Box.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/Position.h"

namespace qf {

// value held to the int range, so sums of coordinates never overflow.
inline int clampToInt(long long value) {
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(value);
}

// a + b, held to the int range.
inline int addClamped(int a, int b) {
  return clampToInt(static_cast<long long>(a) + static_cast<long long>(b));
}

// The object's box as it would be with the object at where.
inline Box worldBox(const Object *p_o, Position where) {
  Box box = p_o->getBox();
  const Position corner = box.getCorner();
  box.setCorner(
      Position(addClamped(corner.getX(), where.getX()), addClamped(corner.getY(), where.getY())));
  return box;
}

// The object's box in world coordinates: its corner moved by the position.
inline Box worldBox(const Object *p_o) { return worldBox(p_o, p_o->getPosition()); }

// Whether the closed ranges [a, a + a_length - 1] and [b, b + b_length - 1]
// meet, testing from each side; wide arithmetic, so nothing wraps.
inline bool rangesOverlap(int a, int a_length, int b, int b_length) {
  const long long a0 = a;
  const long long b0 = b;
  if (b0 <= a0 && a0 <= b0 + b_length - 1)
    return true;
  return a0 <= b0 && b0 <= a0 + a_length - 1;
}

// Whether the two boxes share at least one cell. Inline: it runs once per
// solid object for every move of a solid object.
inline bool boxesOverlap(Box a, Box b) {
  return rangesOverlap(a.getCorner().getX(), a.getHorizontal(), b.getCorner().getX(),
                       b.getHorizontal()) &&
         rangesOverlap(a.getCorner().getY(), a.getVertical(), b.getCorner().getY(),
                       b.getVertical());
}

// A view-relative position made world-relative: plus the view's corner.
Position viewToWorld(Position view_pos);

// A world position made view-relative: minus the view's corner.
Position worldToView(Position world_pos);

} // namespace qf

#endif
