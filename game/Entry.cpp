#include "Entry.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/core/Splash.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/InputManager.h>

#include "GameStart.h"
#include "Resources.h"

namespace {

const char *const WINDOW_TITLE = "Wraithdrift";
const int WINDOW_WIDTH = 1280;
const int WINDOW_HEIGHT = 840;

// Titles and sizes the game's window; nothing without a window.
void dressWindow() {
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  sf::RenderWindow *p_window = graphics.getWindow();
  if (p_window == nullptr)
    return;
  p_window->setTitle(WINDOW_TITLE);
  graphics.setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
}

// Whether the user closed the window: the program then ends at once rather
// than load and start a game nobody can see.
bool windowClosed() { return qf::InputManager::getInstance().isWindowClosed(); }

} // namespace

int runWraithdrift() {
  qf::LogManager &log = qf::LogManager::getInstance();
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  // A program that cannot start says so (the engine has written why, in the
  // log and on standard error) and ends with a failure status.
  if (game_manager.startUp() != 0) {
    log.writeLog("Error starting game manager!");
    game_manager.shutDown();
    return 1;
  }
  dressWindow();
  log.setFlush(true);
  qf::splash();
  if (!windowClosed()) {
    loadResources();
    new GameStart;
    game_manager.run();
  }
  game_manager.shutDown();
  return 0;
}
