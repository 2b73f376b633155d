#ifndef QF_GEOMETRY_H
#define QF_GEOMETRY_H

// Helpers on whole-cell positions and boxes.

#include <climits>

#include "world/Box.h"
#include "world/Position.h"

namespace qf {

class Object;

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

// The object's box in world coordinates: its corner moved by the position.
Box worldBox(const Object *p_o);

// The object's box as it would be with the object at where.
Box worldBox(const Object *p_o, Position where);

// Whether the two boxes share at least one cell.
bool boxesOverlap(Box a, Box b);

// A view-relative position made world-relative: plus the view's corner.
Position viewToWorld(Position view_pos);

// A world position made view-relative: minus the view's corner.
Position worldToView(Position world_pos);

} // namespace qf

#endif
