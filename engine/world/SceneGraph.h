#ifndef QF_SCENE_GRAPH_H
#define QF_SCENE_GRAPH_H

// Keeps the world's objects sorted into the lists the world walks every step,
// so that no walk has to filter: the active objects, the solid ones, the
// visible ones of each altitude and the inactive ones. Objects call it before
// they change one of the four properties that decide the lists, so the lists
// always agree with the objects. It never owns an object.
//
// The solid objects are also kept in a spatial index, so that finding what a
// box would collide with looks only at objects near it. The index is changed
// in the same places as the solid list and follows every position and box
// change, so both always hold the same objects in the same order.

#include <memory>

#include "quillfen/world/Box.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/ObjectList.h"

namespace qf {

class SpatialIndex;

class SceneGraph {
public:
  SceneGraph();
  ~SceneGraph();

  // Puts a new object into the lists its state calls for; 0 or -1.
  int insertObject(Object *p_o);

  // Takes an object out of all its lists; -1 (logged) if it was missing from one.
  int removeObject(Object *p_o);

  // Copies, so that walkers are not disturbed by changes made while they walk.
  ObjectList activeObjects() const;
  ObjectList inactiveObjects() const;
  ObjectList solidObjects() const;
  // The active, visible objects of one altitude; empty (logged) outside
  // MIN_ALTITUDE .. MAX_ALTITUDE.
  ObjectList visibleObjects(int altitude) const;

  // The solid objects other than p_skip whose world boxes overlap box, in the
  // solid list's order.
  ObjectList solidObjectsOverlapping(Box box, const Object *p_skip) const;

  // Called before an object changes its activity, visibility, solidness or
  // altitude: the object still holds the old value. 0, or -1 (logged) when a
  // list could not follow; the object then keeps its old value.
  int updateActive(Object *p_o, bool new_active);
  int updateVisible(Object *p_o, bool new_visible);
  int updateSolidness(Object *p_o, Solidness new_solidness);
  int updateAltitude(Object *p_o, int new_altitude);

  // Called after an object's position or box changed, so the index follows.
  void updatePlace(Object *p_o);

private:
  SceneGraph(const SceneGraph &) = delete;
  SceneGraph &operator=(const SceneGraph &) = delete;

  // The visible list of altitude, which must be in range.
  ObjectList &visibleAt(int altitude);
  // The solid list's append and removal, with the index kept in step.
  int appendSolid(Object *p_o);
  int removeSolid(Object *p_o);
  // solidObjectsOverlapping by testing every solid object.
  ObjectList scanSolidObjects(Box box, const Object *p_skip) const;

  ObjectList objects;
  ObjectList solid_objects;
  ObjectList visible_objects[MAX_ALTITUDE + 1];
  ObjectList inactive_objects;
  // The solid objects by place, holding exactly those of solid_objects.
  std::unique_ptr<SpatialIndex> p_solid_index;
};

} // namespace qf

#endif
