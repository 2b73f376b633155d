#include "world/WorldManager.h"

#include "core/LogManager.h"
#include "world/Event.h"

namespace qf {

WorldManager::WorldManager() { setType("WorldManager"); }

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

Box WorldManager::getView() const { return view; }

void WorldManager::setView(Box new_view) { view = new_view; }

} // namespace qf
