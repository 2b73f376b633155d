#include "world/Geometry.h"

#include "world/Object.h"
#include "world/WorldManager.h"

namespace qf {

namespace {

// Whether the closed ranges [a, a + a_length - 1] and [b, b + b_length - 1]
// meet, testing from each side.
bool rangesOverlap(int a, int a_length, int b, int b_length) {
  const long long a0 = a;
  const long long b0 = b;
  if (b0 <= a0 && a0 <= b0 + b_length - 1)
    return true;
  return a0 <= b0 && b0 <= a0 + a_length - 1;
}

} // namespace

Box worldBox(const Object *p_o) { return worldBox(p_o, p_o->getPosition()); }

Box worldBox(const Object *p_o, Position where) {
  Box box = p_o->getBox();
  const Position corner = box.getCorner();
  box.setCorner(
      Position(addClamped(corner.getX(), where.getX()), addClamped(corner.getY(), where.getY())));
  return box;
}

bool boxesOverlap(Box a, Box b) {
  return rangesOverlap(a.getCorner().getX(), a.getHorizontal(), b.getCorner().getX(),
                       b.getHorizontal()) &&
         rangesOverlap(a.getCorner().getY(), a.getVertical(), b.getCorner().getY(),
                       b.getVertical());
}

Position viewToWorld(Position view_pos) {
  const Position corner = WorldManager::getInstance().getView().getCorner();
  return Position(addClamped(view_pos.getX(), corner.getX()),
                  addClamped(view_pos.getY(), corner.getY()));
}

Position worldToView(Position world_pos) {
  const Position corner = WorldManager::getInstance().getView().getCorner();
  return Position(clampToInt(static_cast<long long>(world_pos.getX()) - corner.getX()),
                  clampToInt(static_cast<long long>(world_pos.getY()) - corner.getY()));
}

} // namespace qf
