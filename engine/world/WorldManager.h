#ifndef QF_WORLD_MANAGER_H
#define QF_WORLD_MANAGER_H

// Owns the game world: keeps every object in its scene graph, moves the active
// objects by their velocities once per step, tells both sides of every
// collision, tells an object when it leaves the boundary, deletes the objects
// marked for deletion at the end of each update and draws the visible objects
// layer by layer through the view, which can follow one object.
//
// Every walk over objects sees a list as it was when the walk began (the
// scene graph copies a list for its walks only when it is about to lose an
// item), and objects are deleted only by the update's deletion pass and by
// shutDown, never while a walk is in progress, so handlers may create and
// mark objects freely.

#include <memory>

#include "quillfen/core/Manager.h"
#include "quillfen/world/Box.h"
#include "quillfen/world/ObjectList.h"
#include "quillfen/world/Position.h"
#include "quillfen/world/SceneGraph.h"

namespace qf {

class Event;
class Object;

class WorldManager : public Manager {
public:
  // The one world manager, made on first use.
  static WorldManager &getInstance();
  ~WorldManager() override;

  // Every event type except step, keyboard and mouse (other managers deliver
  // those) and collision and out (handed straight to the objects concerned).
  bool isValid(std::string event_type) const override;

  // Empties the deletion list, the boundary and the view, stops following,
  // and starts. The scene graph is kept. Always 0.
  int startUp() override;

  // Stops, then deletes every object, active ones first. Called while the
  // world is walking its objects, the deleting waits for the walk to end.
  void shutDown() override;

  // Puts a new object into the scene graph; -1 (and in no list) while the
  // world is not started.
  int insertObject(Object *p_o);

  // Takes an object out of the scene graph; called by its destructor.
  int removeObject(Object *p_o);

  // The active objects; with inactive, followed by the inactive ones. A copy.
  ObjectList getAllObjects(bool inactive = false) const;

  // Queues an object, once, for deletion at the end of the current or next
  // update; -1 (logged) for none or when the queue cannot grow.
  int markForDelete(Object *p_o);

  // Moves every active object by its velocity, then deletes the queued
  // objects (unless called from inside another walk of the world, when they
  // wait for the outer update).
  void update();

  // The solid objects that p_o's box would overlap with p_o standing at where.
  ObjectList getCollisions(Object *p_o, Position where) const;

  // Moves p_o to where, telling both sides of each collision and p_o when it
  // leaves the boundary. 0 if moved, -1 if a hard or no-soft rule refused it.
  int moveObject(Object *p_o, Position where);

  // Draws the visible objects inside the view (and every heads-up-display
  // item), altitude MIN_ALTITUDE first.
  void draw();

  // Hands p_event to the objects interested in its type; a world walk, so
  // handlers may mark objects without any being deleted under it.
  int onEvent(const Event *p_event);

  // Makes the view follow p_o (which must be active in the world), or, with
  // none, stops following. 0, or -1 (unchanged) when p_o is not active here.
  int setViewFollowing(Object *p_o);

  // Centres the view on where, kept inside the boundary.
  void setViewPosition(Position where);

  // The world's extent in cells.
  Box getBoundary() const;
  void setBoundary(Box new_boundary);

  // The part of the world shown in the window, in world cells.
  Box getView() const;
  void setView(Box new_view);

  // The lists of the world's objects; objects report their changes here.
  SceneGraph &getSceneGraph();

private:
  WorldManager();

  // moveObject's work, inside its walk.
  int collideAndMove(Object *p_o, Position where);
  // Deletes every queued object, also those queued by the destructors run.
  void deleteMarked();
  // Deletes every object in the world, active ones first.
  void deleteAll();
  // Empties the deletion queue.
  void clearDeletions();
  // After a walk: runs a shutdown's deleting that waited for it.
  void finishWalk();

  // The pointers in deletions, for a mark in constant time.
  struct DeletionMarks;
  // Lists of objects found by the collision and drawing searches, one for
  // each depth of walk, kept to save an allocation per search.
  struct Found;
  // The list of found objects for the walk now innermost.
  std::vector<Object *> &foundList();
  // Draws the visible objects of one altitude inside the view.
  void drawAltitude(int altitude);

  SceneGraph scene_graph;
  ObjectList deletions;
  std::unique_ptr<DeletionMarks> p_queued;
  std::unique_ptr<Found> p_found;
  // Not owned: an object of the scene graph, forgotten when it leaves it.
  Object *p_view_following;
  Box boundary;
  Box view;
  // Walks of the world's objects in progress (nested through handlers).
  int walk_depth;
  // shutDown was called during a walk: delete everything once it ends.
  bool deletion_of_all_pending;
};

} // namespace qf

#endif
