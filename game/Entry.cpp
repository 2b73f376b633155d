#include "Entry.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/core/Splash.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/WorldManager.h>

#include "About.h"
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

// Whether the user closed the window (or a replay ended): the program then
// ends at once rather than load and start a game nobody can see.
bool windowClosed() { return qf::InputManager::getInstance().isWindowClosed(); }

// Starts the engine; false, with the engine stopped again, when it cannot.
bool startEngine() {
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  // Recordings carry the game's name: another game's are refused.
  game_manager.setGame(GAME_NAME, GAME_VERSION);
  if (game_manager.startUp() == 0)
    return true;
  // The engine has written why, in the log and on standard error.
  qf::LogManager::getInstance().writeLog("Error starting game manager!");
  game_manager.shutDown();
  return false;
}

// Everything between the engine's start and its stop.
void play() {
  dressWindow();
  qf::LogManager::getInstance().setFlush(true);
  qf::splash();
  if (!windowClosed()) {
    loadResources();
    new GameStart;
    qf::GameManager::getInstance().run();
  }
}

// Stops the engine; the status the program should exit with.
int stopEngine() {
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  game_manager.shutDown();
  return game_manager.getExitStatus();
}

} // namespace

int runWraithdrift() {
  if (!startEngine())
    return qf::GameManager::getInstance().getExitStatus();
  play();
  return stopEngine();
}

int runWraithdriftScripted(qf::InputSource &player) {
  if (!startEngine())
    return qf::GameManager::getInstance().getExitStatus();
  if (!qf::GraphicsManager::getInstance().isStarted()) {
    const qf::Config &config = qf::Config::getInstance();
    const qf::Box window(qf::Position(0, 0), config.getWindowHorizontalChars(),
                         config.getWindowVerticalChars());
    qf::WorldManager::getInstance().setBoundary(window);
    qf::WorldManager::getInstance().setView(window);
  }
  qf::Config::getInstance().setFrameTime(0);
  qf::InputManager &input = qf::InputManager::getInstance();
  input.setInputSource(&player);
  play();
  input.setInputSource(nullptr);
  return stopEngine();
}
