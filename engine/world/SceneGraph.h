#ifndef QF_SCENE_GRAPH_H
#define QF_SCENE_GRAPH_H

// Keeps the world's objects sorted into the lists the world walks every step,
// so that no walk has to filter: the active objects, the solid ones, the
// visible ones of each altitude and the inactive ones. Objects call it before
// they change one of the four properties that decide the lists, so the lists
// always agree with the objects. It never owns an object.
//
// The solid objects, and the visible objects of each altitude, are also kept
// in spatial indexes, so that finding what a box would collide with, or what
// lies in the view, looks only at objects near it. Each index is changed in
// the same places as its list and follows every position and box change, so
// both always hold the same objects in the same order.
//
// The world walks the active list and the visible lists in place: a list
// about to lose an item during a walk is first copied for that walk (see
// ListWalk), so walkers see the lists as they were when they began.

#include <memory>
#include <vector>

#include "quillfen/world/Box.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/ObjectList.h"

namespace qf {

class ListWalk;
class SolidIndex;
class VisibleIndex;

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
  // The same, replacing the contents of result.
  void solidObjectsOverlapping(Box box, const Object *p_skip, std::vector<Object *> &result) const;

  // The visible objects of altitude (in range) whose world boxes overlap box
  // or that are drawn wherever they are, in the visible list's order,
  // replacing the contents of result. False (result empty) when box is too
  // large for the index: the caller walks the list instead.
  bool visibleObjectsIn(Box box, int altitude, std::vector<Object *> &result);

  // Called before an object changes its activity, visibility, solidness or
  // altitude: the object still holds the old value. 0, or -1 (logged) when a
  // list could not follow; the object then keeps its old value.
  int updateActive(Object *p_o, bool new_active);
  int updateVisible(Object *p_o, bool new_visible);
  int updateSolidness(Object *p_o, Solidness new_solidness);
  int updateAltitude(Object *p_o, int new_altitude);

  // Called after an object's position or box changed, so the indexes
  // follow; old_world_box is its world box before the change.
  void updatePlace(Object *p_o, Box old_world_box);

private:
  // Walks the active and visible lists in place, and fetches ahead what
  // moves read.
  friend class WorldManager;

  SceneGraph(const SceneGraph &) = delete;
  SceneGraph &operator=(const SceneGraph &) = delete;

  // Starts fetching into the cache what p_o's next move reads in the index
  // of solid objects: its collision search and the index's following of the
  // move. Changes nothing.
  void prefetchMove(const Object *p_o) const;

  // A count that grows with every change of an object's place and every
  // object leaving a visible list: a walk that saw it unchanged knows that
  // what it found by place still holds.
  unsigned long changeCount() const { return change_count; }

  // The visible list of altitude, which must be in range.
  ObjectList &visibleAt(int altitude);
  // The solid list's append and removal, with the index kept in step.
  int appendSolid(Object *p_o);
  int removeSolid(Object *p_o);
  // The same for the visible list of altitude, which must be in range.
  int appendVisible(Object *p_o, int altitude);
  int removeVisible(Object *p_o, int altitude);
  // The active list's removal, kept from the walks reading it.
  int removeActive(Object *p_o);
  // solidObjectsOverlapping by testing every solid object.
  void scanSolidObjects(Box box, const Object *p_skip, std::vector<Object *> &result) const;

  ObjectList objects;
  ObjectList solid_objects;
  ObjectList visible_objects[MAX_ALTITUDE + 1];
  ObjectList inactive_objects;
  // The solid objects by place, holding exactly those of solid_objects.
  std::unique_ptr<SolidIndex> p_solid_index;
  // The visible objects of each altitude by place, as visible_objects.
  std::unique_ptr<VisibleIndex> p_visible_index[MAX_ALTITUDE + 1];
  // The innermost walk of the active or visible lists in progress, or none.
  ListWalk *p_walks;
  unsigned long change_count;
};

} // namespace qf

#endif
