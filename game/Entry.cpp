#include "Entry.h"

#include "core/GameManager.h"
#include "core/LogManager.h"

int runWraithdrift() {
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  if (game_manager.startUp() != 0) {
    qf::LogManager::getInstance().writeLog("Error starting game manager!");
    game_manager.shutDown();
    return 0;
  }
  qf::LogManager::getInstance().setFlush(true);
  game_manager.shutDown();
  return 0;
}
