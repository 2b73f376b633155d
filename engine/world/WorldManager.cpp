#include "quillfen/world/WorldManager.h"

#include <unordered_set>
#include <vector>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/EngineSwitches.h"
#include "quillfen/world/Event.h"
#include "quillfen/world/EventCollision.h"
#include "quillfen/world/EventOut.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/internal/ListWalk.h"

namespace qf {

namespace {

// Counts one walk of the world's objects for as long as it lives.
class WalkScope {
public:
  explicit WalkScope(int &depth) : depth(depth) { depth++; }
  ~WalkScope() { depth--; }
  WalkScope(const WalkScope &) = delete;
  WalkScope &operator=(const WalkScope &) = delete;

private:
  int &depth;
};

bool contains(const ObjectList &list, const Object *p_o) {
  ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next())
    if (li.currentObject() == p_o)
      return true;
  return false;
}

// How many objects ahead of the one moving the update starts fetching the
// index memory their moves read.
const int PREFETCH_AHEAD = 8;

// Starts fetching an object into the cache. Objects made at different times
// lie anywhere in memory, in no order of the list's, so the update fetches
// each one twice as far ahead as it fetches what its move reads in the
// indexes, which it finds through the object.
void prefetchObject(const Object *p_o) {
  const char *p_bytes = reinterpret_cast<const char *>(p_o);
  for (std::size_t offset = 0; offset < sizeof(Object); offset += 64)
    __builtin_prefetch(p_bytes + offset);
}

// The corner coordinate that centres a view of extent on centre, kept within
// a boundary of extent limit that starts at 0.
int centredCorner(int centre, int extent, int limit) {
  long long corner = static_cast<long long>(centre) - extent / 2;
  if (corner + extent > limit)
    corner = static_cast<long long>(limit) - extent;
  if (corner < 0)
    corner = 0;
  return clampToInt(corner);
}

} // namespace

// Only compared, never followed: during the deletion pass some of the
// pointers are already gone.
struct WorldManager::DeletionMarks {
  std::unordered_set<const Object *> pointers;
};

// Each list held by pointer: growing the table leaves the lists of outer
// walks where they are.
struct WorldManager::Found {
  std::vector<std::unique_ptr<std::vector<Object *>>> by_depth;
};

WorldManager::WorldManager()
    : p_queued(std::make_unique<DeletionMarks>()), p_found(std::make_unique<Found>()),
      p_view_following(nullptr), walk_depth(0),
      deletion_of_all_pending(false) {
  setType("WorldManager");
}

WorldManager::~WorldManager() = default;

WorldManager &WorldManager::getInstance() {
  static WorldManager instance;
  return instance;
}

bool WorldManager::isValid(std::string event_type) const {
  if (event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT || event_type == STEP_EVENT) {
    LogManager::getInstance().writeLog("WorldManager::isValid(): WorldManager does not handle %s",
                                       event_type.c_str());
    return false;
  }
  if (event_type == OUT_EVENT || event_type == COLLISION_EVENT) {
    LogManager::getInstance().writeLog("WorldManager::isValid(): Event %s handled automatically.",
                                       event_type.c_str());
    return false;
  }
  return true;
}

int WorldManager::startUp() {
  clearDeletions();
  boundary = Box();
  view = Box();
  p_view_following = nullptr;
  Manager::startUp();
  LogManager::getInstance().writeLog(5, "WorldManager::startUp(): successfully started.");
  return 0;
}

void WorldManager::shutDown() {
  Manager::shutDown();
  if (walk_depth > 0) {
    deletion_of_all_pending = true;
    return;
  }
  deleteAll();
}

void WorldManager::deleteAll() {
  WalkScope walk(walk_depth);
  const ObjectList all = getAllObjects(true);
  ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    delete li.currentObject();
  // Everything queued is gone with the rest; a later update must not see it.
  clearDeletions();
  deletion_of_all_pending = false;
}

void WorldManager::finishWalk() {
  if (walk_depth == 0 && deletion_of_all_pending)
    deleteAll();
}

int WorldManager::insertObject(Object *p_o) {
  if (!isStarted()) {
    LogManager &log = LogManager::getInstance();
    log.writeLog(2, "WorldManager::insertObject(): Not adding Object %d", p_o->getId());
    log.writeLog(2, "                              because WorldManager not started.");
    return -1;
  }
  return scene_graph.insertObject(p_o);
}

int WorldManager::removeObject(Object *p_o) {
  // The pointer is about to dangle; a later object at the same address must
  // not be followed by mistake.
  if (p_o == p_view_following)
    p_view_following = nullptr;
  return scene_graph.removeObject(p_o);
}

ObjectList WorldManager::getAllObjects(bool inactive) const {
  if (!inactive)
    return scene_graph.activeObjects();
  return scene_graph.activeObjects() + scene_graph.inactiveObjects();
}

int WorldManager::markForDelete(Object *p_o) {
  if (p_o != nullptr && p_queued->pointers.count(p_o) != 0)
    return 0;
  if (deletions.insert(p_o) != 0) {
    LogManager::getInstance().writeLog(
        "WorldManager::markForDelete(): unable to add object %p to deletions list",
        static_cast<void *>(p_o));
    return -1;
  }
  p_queued->pointers.insert(p_o);
  return 0;
}

void WorldManager::clearDeletions() {
  deletions.clear();
  if (!p_queued->pointers.empty())
    p_queued->pointers.clear();
}

void WorldManager::update() {
  {
    WalkScope walk(walk_depth);
    ListWalk active(scene_graph.objects, scene_graph.p_walks);
    for (Object *p_o = active.next(); p_o != nullptr; p_o = active.next()) {
      // The objects are in no order of place, so each move reads index
      // memory far from the last one's: the reads of an object's move a few
      // places ahead are started early, so that they are under way.
      if (const Object *p_far = active.peek(2 * PREFETCH_AHEAD))
        prefetchObject(p_far);
      if (const Object *p_ahead = active.peek(PREFETCH_AHEAD))
        scene_graph.prefetchMove(p_ahead);
      const int x_step = p_o->getXVelocityStep();
      const int y_step = p_o->getYVelocityStep();
      if (x_step == 0 && y_step == 0)
        continue;
      const Position at = p_o->getPosition();
      moveObject(p_o, Position(addClamped(at.getX(), x_step), addClamped(at.getY(), y_step)));
    }
  }
  if (walk_depth > 0) // inside another walk: the outermost update deletes
    return;
  deleteMarked();
  finishWalk();
}

void WorldManager::deleteMarked() {
  WalkScope walk(walk_depth);
  // The length is re-read after each deletion: destructors may queue more.
  ObjectListIterator li(&deletions);
  for (li.first(); !li.isDone(); li.next())
    delete li.currentObject();
  clearDeletions();
}

ObjectList WorldManager::getCollisions(Object *p_o, Position where) const {
  return scene_graph.solidObjectsOverlapping(worldBox(p_o, where), p_o);
}

int WorldManager::moveObject(Object *p_o, Position where) {
  int result = 0;
  {
    WalkScope walk(walk_depth);
    result = collideAndMove(p_o, where);
  }
  finishWalk();
  return result;
}

std::vector<Object *> &WorldManager::foundList() {
  auto &lists = p_found->by_depth;
  const std::size_t depth = static_cast<std::size_t>(walk_depth);
  while (lists.size() <= depth)
    lists.push_back(std::make_unique<std::vector<Object *>>());
  return *lists[depth];
}

int WorldManager::collideAndMove(Object *p_o, Position where) {
  if (p_o->isSolid()) {
    // Handlers may move objects: each depth of walk has its own list.
    std::vector<Object *> &collisions = foundList();
    scene_graph.solidObjectsOverlapping(worldBox(p_o, where), p_o, collisions);
    bool allowed = true;
    for (std::size_t i = 0; i < collisions.size(); i++) {
      Object *p_other = collisions[i];
      const EventCollision collision(p_o, p_other, where);
      p_o->eventHandler(&collision);
      p_other->eventHandler(&collision);
      // Read after both handlers: either may have changed either side.
      if (p_o->getSolidness() == HARD && p_other->getSolidness() == HARD)
        allowed = false;
      if (p_o->getNoSoft() && p_other->getSolidness() == SOFT)
        allowed = false;
    }
    if (!allowed)
      return -1;
  }
  const Box old_box = worldBox(p_o);
  p_o->setPosition(where);
  if (boxesOverlap(old_box, boundary) && !boxesOverlap(worldBox(p_o), boundary)) {
    const EventOut out;
    p_o->eventHandler(&out);
  }
  if (p_o == p_view_following)
    setViewPosition(where);
  return 0;
}

void WorldManager::draw() {
  {
    WalkScope walk(walk_depth);
    for (int altitude = MIN_ALTITUDE; altitude <= MAX_ALTITUDE; altitude++)
      drawAltitude(altitude);
  }
  finishWalk();
}

void WorldManager::drawAltitude(int altitude) {
  // The visible list as it is now: what the index finds below is of it.
  ListWalk visible(scene_graph.visibleAt(altitude), scene_graph.p_walks);
  // Only the objects the index finds in the view are visited, in the
  // visible list's order; a view too large for the index (or the switch)
  // walks the whole list.
  std::vector<Object *> &in_view = foundList();
  if (!engineSwitches().scan_every_visible &&
      scene_graph.visibleObjectsIn(view, altitude, in_view)) {
    const unsigned long changes = scene_graph.changeCount();
    const Box seen_view = view;
    std::size_t i = 0;
    for (; i < in_view.size(); i++) {
      Object *p_o = in_view[i];
      if (boxesOverlap(worldBox(p_o), view) || p_o->isViewObject())
        p_o->draw();
      if (scene_graph.changeCount() != changes || !(view == seen_view))
        break;
    }
    if (i == in_view.size())
      return;
    // A draw moved an object or the view: what the index found no longer
    // holds, so the rest of the list is tested object by object, from the
    // one just drawn on.
    Object *p_passed = visible.next();
    while (p_passed != nullptr && p_passed != in_view[i])
      p_passed = visible.next();
  }
  for (Object *p_o = visible.next(); p_o != nullptr; p_o = visible.next())
    if (boxesOverlap(worldBox(p_o), view) || p_o->isViewObject())
      p_o->draw();
}

int WorldManager::onEvent(const Event *p_event) {
  int count = 0;
  {
    WalkScope walk(walk_depth);
    count = Manager::onEvent(p_event);
  }
  finishWalk();
  return count;
}

int WorldManager::setViewFollowing(Object *p_o) {
  if (p_o == nullptr) {
    p_view_following = nullptr;
    return 0;
  }
  if (!contains(scene_graph.activeObjects(), p_o))
    return -1;
  p_view_following = p_o;
  setViewPosition(p_o->getPosition());
  return 0;
}

void WorldManager::setViewPosition(Position where) {
  const int x = centredCorner(where.getX(), view.getHorizontal(), boundary.getHorizontal());
  const int y = centredCorner(where.getY(), view.getVertical(), boundary.getVertical());
  view.setCorner(Position(x, y));
}

Box WorldManager::getBoundary() const { return boundary; }

void WorldManager::setBoundary(Box new_boundary) { boundary = new_boundary; }

Box WorldManager::getView() const { return view; }

void WorldManager::setView(Box new_view) { view = new_view; }

SceneGraph &WorldManager::getSceneGraph() { return scene_graph; }

} // namespace qf
