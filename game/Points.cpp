/*
 * Keeps the score. The base class gets each event first and deals with the view events that change
 * the value; what it leaves is checked for a step event, which may add a survival point.
 */
#include "Points.h"

#include <quillfen/graphics/Color.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/Geometry.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"

namespace {

// Whether an active player is in the world.
bool playerInPlay() {
  const qf::ObjectList active = qf::WorldManager::getInstance().getAllObjects();
  qf::ObjectListIterator li(&active);
  for (li.first(); !li.isDone(); li.next())
    if (li.currentObject()->getType() == PLAYER_TYPE)
      return true;
  return false;
}

} // namespace

Points::Points() {
  setLocation(qf::TOP_RIGHT);
  setViewString(POINTS_TAG);
  setColor(qf::WHITE);
  registerInterest(qf::STEP_EVENT);
}

int Points::eventHandler(const qf::Event *p_event) {
  if (qf::ViewObject::eventHandler(p_event) != 0)
    return 1;
  if (p_event->getType() != qf::STEP_EVENT)
    return 0;
  const auto *p_step = static_cast<const qf::EventStep *>(p_event);
  // Counts 30, 60 and 90 pass. A passing count is reported as handled even when no player is in
  // play and the score stays as it is.
  if (p_step->getStepCount() % SURVIVAL_STEPS != 0)
    return 0;
  if (playerInPlay())
    setValue(qf::addClamped(getValue(), 1));
  return 1;
}
