/*
 * Converts cells between view and world by the corner of the world manager's view, held to the int
 * range.
 */
#include "quillfen/world/Geometry.h"

#include "quillfen/world/WorldManager.h"

namespace qf {

Position viewToWorld(Position view_pos) {
  const Position corner = WorldManager::getInstance().getView().getCorner();
  return Position(addClamped(view_pos.getX(), corner.getX()),
                  addClamped(view_pos.getY(), corner.getY()));
}

Position worldToView(Position world_pos) {
  const Position corner = WorldManager::getInstance().getView().getCorner();
  // Widened before subtracting: 0 minus INT_MIN, for one, does not fit an int.
  return Position(clampToInt(static_cast<long long>(world_pos.getX()) - corner.getX()),
                  clampToInt(static_cast<long long>(world_pos.getY()) - corner.getY()));
}

} // namespace qf
