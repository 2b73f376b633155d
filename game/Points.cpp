#include "Points.h"

#include "GameTypes.h"
#include "graphics/Color.h"
#include "world/EventStep.h"
#include "world/Geometry.h"
#include "world/ObjectList.h"
#include "world/WorldManager.h"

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
  if (p_step->getStepCount() % SURVIVAL_STEPS != 0)
    return 0;
  if (playerInPlay())
    setValue(qf::addClamped(getValue(), 1));
  return 1;
}
