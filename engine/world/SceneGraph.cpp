/*
 * Turns changes in an object's state into moves between lists and spatial indexes. Insertion,
 * removal and the property updates ask the object which lists it belongs to, then go through small
 * helpers that change a list and its index together. The property updates therefore have to run
 * while the object still reports its old value, whereas updatePlace runs after the change, because
 * the solid index reads the new box from the object. Box queries for solid objects go to the index
 * first and fall back to a scan of the list.
 */
#include "quillfen/world/SceneGraph.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/EngineSwitches.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/internal/ListEdits.h"
#include "quillfen/world/internal/ListWalk.h"
#include "quillfen/world/internal/SolidIndex.h"
#include "quillfen/world/internal/VisibleIndex.h"

namespace qf {

namespace {

// The arrays by altitude have MAX_ALTITUDE + 1 places and are subscripted unchecked, so an
// altitude has to pass this test before it reaches appendVisible or removeVisible.
bool altitudeInRange(int altitude) {
  return altitude >= MIN_ALTITUDE && altitude <= MAX_ALTITUDE;
}

// Judges a solidness the object does not hold yet; during updateSolidness its own isSolid() still
// answers for the old one.
bool isSolidness(Solidness solidness) { return solidness == HARD || solidness == SOFT; }

} // namespace

SceneGraph::SceneGraph()
    : p_solid_index(std::make_unique<SolidIndex>()), p_walks(nullptr),
      change_count(0) {
  for (auto &p_index : p_visible_index)
    p_index = std::make_unique<VisibleIndex>();
}

// Defined here, where the index headers are included: the unique_ptr members need the complete
// index types to delete them, and the class header only declares those types.
SceneGraph::~SceneGraph() = default;

ObjectList &SceneGraph::visibleAt(int altitude) { return visible_objects[altitude]; }

// The list goes first, so a failed insert leaves the index untouched. The index gives each
// inserted object a later stamp than those before it and sorts its answers by stamp, so appending
// to both together keeps their orders equal.
int SceneGraph::appendSolid(Object *p_o) {
  if (solid_objects.insert(p_o) != 0)
    return -1;
  p_solid_index->insert(p_o);
  return 0;
}

// The index ignores an object it does not hold, so the list's removal alone decides the result.
int SceneGraph::removeSolid(Object *p_o) {
  p_solid_index->remove(p_o);
  return removeFromEitherEnd(solid_objects, p_o);
}

int SceneGraph::appendVisible(Object *p_o, int altitude) {
  if (visibleAt(altitude).insert(p_o) != 0)
    return -1;
  p_visible_index[altitude]->insert(p_o);
  return 0;
}

int SceneGraph::removeVisible(Object *p_o, int altitude) {
  change_count++;
  // Has to come before the removal below: a walk reading this list needs its copy taken while the
  // item is still there.
  ListWalk::keepWalksOf(visibleAt(altitude), p_walks);
  p_visible_index[altitude]->remove(p_o);
  return removeFromEitherEnd(visibleAt(altitude), p_o);
}

int SceneGraph::removeActive(Object *p_o) {
  ListWalk::keepWalksOf(objects, p_walks);
  return removeFromEitherEnd(objects, p_o);
}

// p_o must not be null. An inactive object goes into the inactive list alone, even if it is solid
// or visible; updateActive puts it into the other lists once it is activated.
int SceneGraph::insertObject(Object *p_o) {
  LogManager &log = LogManager::getInstance();
  if (!p_o->isActive())
    return inactive_objects.insert(p_o) == 0 ? 0 : -1;
  if (objects.insert(p_o) != 0) {
    log.writeLog("SceneGraph::insertObject(): unable to insert object");
    return -1;
  }
  if (p_o->isSolid() && appendSolid(p_o) != 0) {
    log.writeLog("SceneGraph::insertObject(): unable to insert solid object");
    return -1;
  }
  if (!p_o->isVisible())
    return 0;
  const int altitude = p_o->getAltitude();
  if (!altitudeInRange(altitude)) {
    log.writeLog("SceneGraph::insertObject(): Altitude %d not in [%d,%d]!", altitude, MIN_ALTITUDE,
                 MAX_ALTITUDE);
    return -1;
  }
  if (appendVisible(p_o, altitude) != 0) {
    log.writeLog("SceneGraph::insertObject(): unable to insert visible object");
    return -1;
  }
  return 0;
}

// Each failed removal adds -1, and the remaining lists are still tried: an object missing from
// both the active and the solid list gives -2, logged once and returned as -1. The altitude comes
// from the object, so it must still be the one it was listed under.
int SceneGraph::removeObject(Object *p_o) {
  int result = 0;
  if (p_o->isActive()) {
    result += removeActive(p_o);
    if (p_o->isVisible()) {
      const int altitude = p_o->getAltitude();
      result += altitudeInRange(altitude) ? removeVisible(p_o, altitude) : -1;
    }
    if (p_o->isSolid())
      result += removeSolid(p_o);
  } else {
    result += removeFromEitherEnd(inactive_objects, p_o);
  }
  if (result < 0) {
    LogManager::getInstance().writeLog(
        "SceneGraph::removeObject(): error removing object!  Pointer is %p.\n",
        static_cast<void *>(p_o));
    return -1;
  }
  return 0;
}

ObjectList SceneGraph::activeObjects() const { return objects; }

ObjectList SceneGraph::inactiveObjects() const { return inactive_objects; }

ObjectList SceneGraph::solidObjects() const { return solid_objects; }

ObjectList SceneGraph::solidObjectsOverlapping(Box box, const Object *p_skip) const {
  std::vector<Object *> found;
  solidObjectsOverlapping(box, p_skip, found);
  ObjectList result;
  for (Object *p_o : found)
    result.insert(p_o);
  return result;
}

// The index declines a box that spans more than 256 buckets in a grid that has listings. A box 100
// cells square covers at least 25 by 25 of the 4-cell buckets, 625 in all, so it is answered by
// the scan.
void SceneGraph::solidObjectsOverlapping(Box box, const Object *p_skip,
                                         std::vector<Object *> &result) const {
  result.clear();
  // The index and the scan give the same list; the scan is there for
  // comparisons.
  if (engineSwitches().scan_every_solid || !p_solid_index->collect(box, p_skip, result))
    scanSolidObjects(box, p_skip, result);
}

void SceneGraph::scanSolidObjects(Box box, const Object *p_skip,
                                  std::vector<Object *> &result) const {
  result.clear();
  ObjectListIterator li(&solid_objects);
  for (li.first(); !li.isDone(); li.next())
    if (SolidIndex::hits(li.currentObject(), box, p_skip))
      result.push_back(li.currentObject());
}

bool SceneGraph::visibleObjectsIn(Box box, int altitude, std::vector<Object *> &result) {
  result.clear();
  VisibleIndex &index = *p_visible_index[altitude];
  index.sortOutDrawnAnywhere();
  return index.collect(box, result);
}

void SceneGraph::prefetchMove(const Object *p_o) const {
  if (p_o->isSolid())
    p_solid_index->prefetch(p_o);
}

// The solid index needs no old box, since it finds the listing through the slot kept in the
// object, and it returns at once for an object marked as not indexed. The visible indexes are
// split by altitude, so the object's state has to pick the right one, if any, here.
void SceneGraph::updatePlace(Object *p_o, Box old_world_box) {
  change_count++;
  p_solid_index->update(p_o);
  if (p_o->isActive() && p_o->isVisible() && altitudeInRange(p_o->getAltitude()))
    p_visible_index[p_o->getAltitude()]->update(p_o, old_world_box);
}

ObjectList SceneGraph::visibleObjects(int altitude) const {
  if (!altitudeInRange(altitude)) {
    LogManager::getInstance().writeLog("SceneGraph::visibleObjects(): Altitude %d not in [%d,%d]!",
                                       altitude, MIN_ALTITUDE, MAX_ALTITUDE);
    return ObjectList();
  }
  return visible_objects[altitude];
}

// The object still reports its old activity, but its visibility, altitude and solidness are not
// changing, so they tell which lists to leave or join. A failure in one list does not stop the
// work on the others; it is remembered in result and returned at the end.
int SceneGraph::updateActive(Object *p_o, bool new_active) {
  if (new_active == p_o->isActive())
    return 0;
  LogManager &log = LogManager::getInstance();
  const std::string type = p_o->getType();
  const int altitude = p_o->getAltitude();
  const bool in_visible_list = p_o->isVisible() && altitudeInRange(altitude);
  int result = 0;
  if (!new_active) {
    if (removeActive(p_o) != 0) {
      log.writeLog("SceneGraph::updateActive(): remove object (%s) failed for objects!",
                   type.c_str());
      result = -1;
    }
    if (in_visible_list && removeVisible(p_o, altitude) != 0) {
      log.writeLog(
          "SceneGraph::updateActive(): remove visible object (%s) failed for visible_objects!",
          type.c_str());
      result = -1;
    }
    if (p_o->isSolid() && removeSolid(p_o) != 0) {
      log.writeLog("SceneGraph::updateActive(): remove object (%s) failed for solid_objects!",
                   type.c_str());
      result = -1;
    }
    if (inactive_objects.insert(p_o) != 0) {
      log.writeLog("SceneGraph::updateActive(): insert object (%s) failed for inactive_objects!",
                   type.c_str());
      return -1;
    }
    return result;
  }
  if (objects.insert(p_o) != 0) {
    log.writeLog("SceneGraph::updateActive(): insert object (%s) failed for objects!",
                 type.c_str());
    result = -1;
  }
  if (in_visible_list && appendVisible(p_o, altitude) != 0) {
    log.writeLog("SceneGraph::updateActive(): insert object (%s) failed for visible_objects!",
                 type.c_str());
    result = -1;
  }
  if (p_o->isSolid() && appendSolid(p_o) != 0) {
    log.writeLog("SceneGraph::updateActive(): insert object (%s) failed for solid_objects!",
                 type.c_str());
    result = -1;
  }
  if (removeFromEitherEnd(inactive_objects, p_o) != 0) {
    log.writeLog("SceneGraph::updateActive(): remove object (%s) failed for inactive_objects!",
                 type.c_str());
    return -1;
  }
  return result;
}

// An inactive object is in no visible list, so there is nothing to move; when it is activated,
// updateActive goes by the visibility it has then.
int SceneGraph::updateVisible(Object *p_o, bool new_visible) {
  if (!p_o->isActive() || new_visible == p_o->isVisible())
    return 0;
  const int altitude = p_o->getAltitude();
  LogManager &log = LogManager::getInstance();
  // The two values differ at this point, so an object that is visible now is about to be hidden
  // and has to leave its list.
  if (p_o->isVisible()) {
    if (!altitudeInRange(altitude) || removeVisible(p_o, altitude) != 0) {
      log.writeLog("SceneGraph::updateVisible(): unable to remove visible object (%s)",
                   p_o->getType().c_str());
      return -1;
    }
    return 0;
  }
  if (!altitudeInRange(altitude) || appendVisible(p_o, altitude) != 0) {
    log.writeLog("SceneGraph::updateVisible(): unable to add visible object (%s)",
                 p_o->getType().c_str());
    return -1;
  }
  return 0;
}

// Any change is a removal followed by an append. An object going from HARD to SOFT thus leaves the
// solid list and comes back at its end, with a new stamp in the index, and later queries report it
// after the other solid objects.
int SceneGraph::updateSolidness(Object *p_o, Solidness new_solidness) {
  if (!p_o->isActive())
    return 0;
  LogManager &log = LogManager::getInstance();
  if (p_o->isSolid() && removeSolid(p_o) != 0)
    log.writeLog("SceneGraph::updateSolidness(): unable to remove solid object (%s)",
                 p_o->getType().c_str());
  if (isSolidness(new_solidness) && appendSolid(p_o) != 0) {
    log.writeLog("SceneGraph::updateSolidness(): unable to insert solid object");
    return -1;
  }
  return 0;
}

int SceneGraph::updateAltitude(Object *p_o, int new_altitude) {
  if (!p_o->isActive())
    return 0;
  LogManager &log = LogManager::getInstance();
  if (!altitudeInRange(new_altitude)) {
    log.writeLog("SceneGraph::updateAltitude(): New altitude %d not in [%d,%d]!  No update.",
                 new_altitude, MIN_ALTITUDE, MAX_ALTITUDE);
    return -1;
  }
  const int old_altitude = p_o->getAltitude();
  if (!altitudeInRange(old_altitude)) {
    log.writeLog("SceneGraph::updateAltitude(): Old altitude %d not in [%d,%d]!  This is "
                 "unxepected.  No update.",
                 old_altitude, MIN_ALTITUDE, MAX_ALTITUDE);
    return -1;
  }
  // An invisible object is in no altitude's list, so the new value needs no list work. The range
  // checks above still apply to it: an altitude out of range is refused with -1 even while it is
  // hidden.
  if (!p_o->isVisible())
    return 0;
  if (removeVisible(p_o, old_altitude) != 0) {
    log.writeLog("SceneGraph::updateAltitude(): remove from old altitude (%d) failed!",
                 old_altitude);
    return -1;
  }
  // The new altitude is passed in, as getAltitude() still gives the old one. The object joins the
  // end of its new list; setting the altitude it already has also moves it to the end.
  if (appendVisible(p_o, new_altitude) != 0) {
    log.writeLog("SceneGraph::updateAltitude()): insert visible object at altitude %d failed!",
                 new_altitude);
    return -1;
  }
  return 0;
}

} // namespace qf
