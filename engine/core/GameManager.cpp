#include "quillfen/core/GameManager.h"

#include <csignal>
#include <cstdlib>
#include <iterator>
#include <ctime>
#include <utility>

#include <signal.h>

#include "quillfen/core/Config.h"
#include "quillfen/core/Environment.h"
#include "quillfen/core/internal/LibraryMessages.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/LoopClock.h"
#include "quillfen/core/internal/Platform.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/core/internal/ParseInt.h"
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

// When the first stop signal came. Read and written only by the handler.
timespec first_signal_time;

// A stop signal coming this long after the first ends the program at once.
// Closer ones are the same stop: timeout(1), for one, signals the program
// and then its whole process group.
const long long GIVE_WAY_AFTER_NS = 200 * 1000 * 1000;

extern "C" void onStopSignal(int signal_number) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (received_signal == 0) {
    first_signal_time = now;
    received_signal = signal_number;
    return;
  }
  const long long elapsed =
      static_cast<long long>(now.tv_sec - first_signal_time.tv_sec) * 1000000000LL +
      (now.tv_nsec - first_signal_time.tv_nsec);
  if (elapsed < GIVE_WAY_AFTER_NS)
    return;
  // Blocked while this handler runs, the signal raised again ends the
  // program as soon as the handler returns.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

// From now on a stop signal is noted for the loop; one that comes a moment
// after it ends the program at once.
void handleStopSignals() {
  received_signal = 0;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; i++)
    sigaddset(&action.sa_mask, STOP_SIGNALS[i]);
  action.sa_flags = SA_RESTART;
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

// The managers the game manager starts, in order, with what their start and
// stop say in the log: the replay manager first (a fast replay runs
// headless, so it comes before the window opens), then the window's two,
// which a headless run leaves out, then the resources and the world. They
// stop in the reverse order, the replay manager first of all.
struct ManagerStep {
  Manager &(*manager)();
  bool needs_window;
  const char *failed;
  // At level 1; none for the replay manager.
  const char *started;
  const char *stopped;
};

Manager &replayManager() { return ReplayManager::getInstance(); }
Manager &graphicsManager() { return GraphicsManager::getInstance(); }
Manager &inputManager() { return InputManager::getInstance(); }
Manager &resourceManager() { return ResourceManager::getInstance(); }
Manager &worldManager() { return WorldManager::getInstance(); }

const ManagerStep MANAGER_STEPS[] = {
    {replayManager, false, "Error starting replay manager!", nullptr, nullptr},
    {graphicsManager, true, "Error starting graphics manager!", "Graphics manager started.",
     "Graphics Manager stopped"},
    {inputManager, true, "Error starting input manager!", "Input manager started",
     "Input Manager stopped"},
    {resourceManager, false, "Error starting resource manager!", "Resource manager started.",
     "Resource Manager stopped"},
    {worldManager, false, "Error starting world manager!", "World manager started.",
     "World Manager stopped"},
};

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
      game_name(programName()), stop_signal(0), headless_asked(false) {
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

int GameManager::startEachManager() {
  LogManager &log = LogManager::getInstance();
  bool told_headless = false;
  for (const ManagerStep &step : MANAGER_STEPS) {
    // Asked each time: a fast replay, started first, makes the run headless.
    if (step.needs_window && Config::getInstance().getHeadless()) {
      if (!told_headless) {
        log.writeLog(1, "Headless mode enabled:");
        log.writeLog(1, "--> Not starting GraphicsManager or InputManager.");
      }
      told_headless = true;
      continue;
    }
    if (step.manager().startUp() != 0) {
      log.writeLog("%s", step.failed);
      return -1;
    }
    if (step.started != nullptr)
      log.writeLog(1, "%s", step.started);
  }
  return 0;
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
  if (applyEnvironment() != 0)
    return -1;
  Config::getInstance().printConfig();

  if (startEachManager() != 0)
    return -1;
  // Headless (a fast replay too, which the replay manager has made so),
  // every draw of every pass says the graphics manager is not started: over
  // a long run, millions of lines, counted instead.
  log.setCollapseRepeats(Config::getInstance().getHeadless());

  // The world and its view start as big as the window, in cells (0 by 0
  // headless, where no window was opened; a run asked to be headless by
  // QF_HEADLESS, or --headless, gets the configured grid a window would have).
  const GraphicsManager &graphics = GraphicsManager::getInstance();
  const Config &config = Config::getInstance();
  const bool grid_without_window = headless_asked && !graphics.isStarted();
  const Box window(Position(0, 0),
                   grid_without_window ? config.getWindowHorizontalChars() : graphics.getHorizontal(),
                   grid_without_window ? config.getWindowVerticalChars() : graphics.getVertical());
  WorldManager::getInstance().setBoundary(window);
  WorldManager::getInstance().setView(window);
  ReplayManager &replay = ReplayManager::getInstance();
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

int GameManager::applyEnvironment() {
  Config &config = Config::getInstance();
  const int headless = environmentFlag(HEADLESS_VARIABLE);
  if (headless < 0)
    return refuseSetting(HEADLESS_VARIABLE, "it takes 1 (no window, full speed) or 0");
  headless_asked = headless == 1;
  if (headless_asked) {
    config.setHeadless(true);
    config.setFrameTime(0);
  }
  const std::string seed_text = environmentValue(SEED_VARIABLE);
  if (seed_text.empty())
    return 0;
  const ParsedInt seed = parseInt(seed_text);
  if (!seed.has_digits || !seed.whole || seed.overflowed)
    return refuseSetting(SEED_VARIABLE, "it takes a whole number");
  config.setRandomSeed(seed.value);
  return 0;
}

int GameManager::refuseSetting(const char *variable, const char *why) {
  LogManager::getInstance().writeLog("GameManager::startUp(): Error! %s is '%s': %s", variable,
                                     escapeText(environmentValue(variable)).c_str(), why);
  exit_status = USAGE_STATUS;
  return -1;
}

void GameManager::shutDown() {
  LogManager &log = LogManager::getInstance();
  log.setEcho(false);
  game_over = true;
  if (timeEndPeriod(1) == TIMERR_NOCANDO)
    log.writeLog(1, "GameManager()::shutDown(): Warning!  timeEndPeriod() cannot accept 1 msec.");

  // The recording's last digest, or the replay's last comparison, needs the
  // world as the last pass left it: the replay manager stops first, then the
  // others in the reverse of their start-up order.
  ReplayManager::getInstance().shutDown();
  for (auto step = std::rbegin(MANAGER_STEPS); step != std::rend(MANAGER_STEPS); ++step) {
    if (&step->manager() == &ReplayManager::getInstance())
      continue;
    step->manager().shutDown();
    log.writeLog(1, "%s", step->stopped);
  }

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
