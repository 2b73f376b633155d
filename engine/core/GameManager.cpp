#include "quillfen/core/GameManager.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <utility>

#include <signal.h>

#include "quillfen/core/Config.h"
#include "quillfen/core/LibraryMessages.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/LoopClock.h"
#include "quillfen/core/Platform.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/graphics/InputManager.h"
#include "quillfen/replay/ReplayManager.h"
#include "quillfen/resources/ResourceManager.h"
#include "quillfen/world/Box.h"
#include "quillfen/world/EventStep.h"
#include "quillfen/world/Timer.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

namespace {

const char *const BANNER = "****************************************************";

// The signals that end a game cleanly, and what they were set to do before.
const int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous_actions[3];
bool handling_signals = false;

// The stop signal that came, or 0. Set by the handler, read by the loop.
volatile std::sig_atomic_t received_signal = 0;

extern "C" void onStopSignal(int signal_number) { received_signal = signal_number; }

// From now on a stop signal is noted for the loop; the handler then gives
// way, so a second one ends the program at once.
void handleStopSignals() {
  received_signal = 0;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int i = 0; i < 3; i++)
    sigaction(STOP_SIGNALS[i], &action, &previous_actions[i]);
  handling_signals = true;
}

void restoreSignals() {
  if (!handling_signals)
    return;
  for (int i = 0; i < 3; i++)
    sigaction(STOP_SIGNALS[i], &previous_actions[i], nullptr);
  handling_signals = false;
}

const char *signalName(int signal_number) {
  switch (signal_number) {
  case SIGTERM:
    return "SIGTERM";
  case SIGINT:
    return "SIGINT";
  case SIGHUP:
    return "SIGHUP";
  default:
    return "a signal";
  }
}

// The program's file name: a game's name until it gives one.
std::string programName() {
  const std::string path = getProgramPath();
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The configured seed, or the calendar time in whole seconds when it is 0.
int chooseSeed() {
  const int seed = Config::getInstance().getRandomSeed();
  if (seed != 0)
    return seed;
  return static_cast<int>(static_cast<std::uint32_t>(std::time(nullptr)));
}

} // namespace

GameManager::GameManager()
    : game_over(false), frame_time(33), step_count(0), adjust(0), exit_status(0),
      game_name(programName()), stop_signal(0) {
  setType("GameManager");
}

GameManager &GameManager::getInstance() {
  static GameManager instance;
  return instance;
}

bool GameManager::isValid(std::string event_type) const { return event_type == STEP_EVENT; }

int GameManager::startUp() {
  exit_status = 0;
  stop_signal = 0;
  if (startManagers() == 0)
    return 0;
  // A start that failed is the program's failure, unless a more telling
  // status was set on the way (an unreadable recording).
  if (exit_status == 0)
    exit_status = 1;
  return -1;
}

int GameManager::startManagers() {
  LogManager &log = LogManager::getInstance();
  if (log.startUp() != 0) {
    log.writeLog("Error starting LogManager!");
    return -1;
  }
  log.writeLog("%s", BANNER);
  log.writeLog("** Quillfen version %.1f **", static_cast<double>(QF_VERSION));
  log.writeLog(1, "Log Manager started.");
  // Until the start is complete, what goes wrong is said on standard error
  // too: a program that cannot start shows why where it was started.
  log.setEcho(true);

  loadConfig(readConfig());
  Config::getInstance().printConfig();

  // A fast replay runs headless, so this comes before the window opens.
  ReplayManager &replay = ReplayManager::getInstance();
  if (replay.startUp() != 0) {
    log.writeLog("Error starting replay manager!");
    return -1;
  }

  if (!Config::getInstance().getHeadless()) {
    if (GraphicsManager::getInstance().startUp() != 0) {
      log.writeLog("Error starting graphics manager!");
      return -1;
    }
    log.writeLog(1, "Graphics manager started.");
    if (InputManager::getInstance().startUp() != 0) {
      log.writeLog("Error starting input manager!");
      return -1;
    }
    log.writeLog(1, "Input manager started");
  } else {
    log.writeLog(1, "Headless mode enabled:");
    log.writeLog(1, "--> Not starting GraphicsManager or InputManager.");
  }
  // Headless, every draw of every pass says the graphics manager is not
  // started: over a long run, millions of lines, collapsed to a few a pass.
  log.setCollapseRepeats(Config::getInstance().getHeadless());

  if (ResourceManager::getInstance().startUp() != 0) {
    log.writeLog("Error starting resource manager!");
    return -1;
  }
  log.writeLog(1, "Resource manager started.");

  if (WorldManager::getInstance().startUp() != 0) {
    log.writeLog("Error starting world manager!");
    return -1;
  }
  log.writeLog(1, "World manager started.");

  // The world and its view start as big as the window, in cells (0 by 0
  // headless, where no window was opened).
  const Box window(Position(0, 0), GraphicsManager::getInstance().getHorizontal(),
                   GraphicsManager::getInstance().getVertical());
  WorldManager::getInstance().setBoundary(window);
  WorldManager::getInstance().setView(window);
  replay.restoreWorld();

  const int seed = replay.sessionSeed(chooseSeed());
  log.writeLog(10, "GameManager()::startUp(): seed is %d", seed);
  std::srand(static_cast<unsigned int>(seed));

  if (timeBeginPeriod(1) == TIMERR_NOCANDO)
    log.writeLog(1, "GameManager()::startUp(): Warning!  timeBeginPeriod() cannot accept 1 msec.");

  handleStopSignals();
  log.setEcho(false);
  game_over = false;
  Manager::startUp();
  log.writeLog(5, "GameManager::startUp(): successfully started.");
  return 0;
}

void GameManager::shutDown() {
  LogManager &log = LogManager::getInstance();
  log.setEcho(false);
  game_over = true;
  if (timeEndPeriod(1) == TIMERR_NOCANDO)
    log.writeLog(1, "GameManager()::shutDown(): Warning!  timeEndPeriod() cannot accept 1 msec.");

  // The recording's last digest, or the replay's last comparison, needs the
  // world as the last pass left it.
  ReplayManager::getInstance().shutDown();
  WorldManager::getInstance().shutDown();
  log.writeLog(1, "World Manager stopped");
  ResourceManager::getInstance().shutDown();
  log.writeLog(1, "Resource Manager stopped");
  InputManager::getInstance().shutDown();
  log.writeLog(1, "Input Manager stopped");
  GraphicsManager::getInstance().shutDown();
  log.writeLog(1, "Graphics Manager stopped");

  // Counts of repeated lines are told before the closing lines.
  log.setCollapseRepeats(false);
  log.writeLog("** Game stopped **");
  log.writeLog("%s", BANNER);
  log.shutDown();
  restoreSignals();
  Manager::shutDown();
}

void GameManager::run() {
  LogManager &log = LogManager::getInstance();
  loopStamp();
  log.writeLog(1, "GameManager::run(): starting game loop");
  frame_time = Config::getInstance().getFrameTime();
  log.writeLog(5, "GameManager::run(): frame time is %d", frame_time);

  game_over = false;
  step_count = 0;
  FramePacer pacer(frame_time);
  adjust = pacer.getAdjust();

  ReplayManager &replay = ReplayManager::getInstance();
  do {
    const std::uint32_t t0 = loopStamp();

    replay.beginPass();
    Timer::advanceAll();
    InputManager::getInstance().getInput();

    const EventStep step(step_count);
    onEvent(&step);
    WorldManager::getInstance().update();
    WorldManager::getInstance().draw();
    GraphicsManager::getInstance().swapBuffers();
    replay.endPass();
    writeWaitingLibraryMessages();
    checkStopSignal();

    const std::int32_t loop_time = loopElapsed(t0, loopStamp());
    const std::int32_t sleep_time = pacer.sleepTime(loop_time);
    if (sleep_time > 0) {
      // Sleep the exact microseconds: truncating to whole milliseconds would
      // make every pass up to a millisecond short.
      const std::uint32_t t2 = loopStamp();
      sleepMicroseconds(sleep_time);
      const std::uint32_t t3 = loopStamp();
      pacer.slept(sleep_time, loopElapsed(t2, t3));
    } else if (pacer.overran()) {
      log.writeLog("GameManager::run(): Can't keep up! frame_time %d ms, split %d ms", frame_time,
                   loop_time / 1000);
    }
    adjust = pacer.getAdjust();
    step_count++;
  } while (!game_over);

  log.writeLog(1, "GameManager::run(): end of game loop");
}

void GameManager::checkStopSignal() {
  if (received_signal == 0)
    return;
  if (stop_signal == 0) {
    stop_signal = received_signal;
    LogManager::getInstance().writeLog("GameManager::run(): %s came: shutting down.",
                                       signalName(stop_signal));
  }
  // As a window close: the game's input ends, and the program with it.
  InputManager::getInstance().endInput();
}

void GameManager::setGameOver(bool new_game_over) { game_over = new_game_over; }

bool GameManager::getGameOver() const { return game_over; }

int GameManager::getStepCount() const { return step_count; }

std::int32_t GameManager::getAdjust() const { return adjust; }

int GameManager::getExitStatus() const { return exit_status; }

void GameManager::setExitStatus(int new_exit_status) { exit_status = new_exit_status; }

void GameManager::setGame(std::string name, std::string version) {
  game_name = std::move(name);
  game_version = std::move(version);
}

const std::string &GameManager::getGameName() const { return game_name; }

const std::string &GameManager::getGameVersion() const { return game_version; }

int GameManager::getStopSignal() const { return stop_signal; }

} // namespace qf
