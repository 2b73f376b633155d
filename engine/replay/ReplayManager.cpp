#include "quillfen/replay/ReplayManager.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "quillfen/core/Config.h"
#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextFile.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/graphics/InputManager.h"
#include "quillfen/replay/Recorder.h"
#include "quillfen/replay/Recording.h"
#include "quillfen/replay/Replayer.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

const char *const RECORD_VARIABLE = "QF_RECORD";
const char *const REPLAY_VARIABLE = "QF_REPLAY";
const char *const REPLAY_FAST_VARIABLE = "QF_REPLAY_FAST";

namespace {

LogManager &log() { return LogManager::getInstance(); }

// The variable's value; empty when it is not set.
std::string environment(const char *name) {
  const char *value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// Whether a flag variable is on: set, and neither empty nor "0".
bool environmentFlag(const char *name) {
  const std::string value = environment(name);
  return !value.empty() && value != "0";
}

} // namespace

ReplayManager::ReplayManager() : pass_count(0) { setType("ReplayManager"); }

ReplayManager::~ReplayManager() = default;

ReplayManager &ReplayManager::getInstance() {
  static ReplayManager instance;
  return instance;
}

int ReplayManager::startUp() {
  pass_count = 0;
  report.clear();
  const std::string replay_file = environment(REPLAY_VARIABLE);
  if (!replay_file.empty() && startReplay(replay_file, environmentFlag(REPLAY_FAST_VARIABLE)) != 0)
    return -1;
  const std::string record_file = environment(RECORD_VARIABLE);
  if (!record_file.empty() && startRecording(record_file) != 0)
    return -1;
  Manager::startUp();
  log().writeLog(5, "ReplayManager::startUp(): successfully started.");
  return 0;
}

int ReplayManager::startReplay(const std::string &file_name, bool fast) {
  std::string text;
  std::string error;
  if (readTextFile(file_name, MAX_RECORDING_BYTES, text, error) != 0)
    return refuse("replay: '" + file_name + "' " + error);
  RecordingParse parse = parseRecording(text);
  if (!parse.ok)
    return refuse("replay: cannot replay '" + file_name + "': line " +
                  std::to_string(parse.error_line) + ": " + parse.error);
  p_replayer = std::make_unique<Replayer>(std::move(parse.recording));
  Config &config = Config::getInstance();
  if (fast) {
    config.setHeadless(true);
    // Headless, sounds and music are silent: no audio device is opened.
    config.setFrameTime(0);
  } else {
    config.setFrameTime(p_replayer->getRecording().header.frame_time);
  }
  InputManager::getInstance().setInputSource(p_replayer.get());
  log().writeLog(1, "ReplayManager::startUp(): Replaying '%s'%s, to pass %d.", file_name.c_str(),
                 fast ? " fast, headless" : "", p_replayer->getLastPass());
  return 0;
}

int ReplayManager::startRecording(const std::string &file_name) {
  p_recorder = std::make_unique<Recorder>();
  std::string error;
  if (p_recorder->open(file_name, error) != 0) {
    p_recorder.reset();
    return refuse("record: cannot write '" + file_name + "': " + error);
  }
  if (p_replayer)
    p_recorder->setFrameTime(p_replayer->getRecording().header.frame_time);
  InputManager::getInstance().setInputListener(p_recorder.get());
  log().writeLog(1, "ReplayManager::startUp(): Recording into '%s'.", file_name.c_str());
  return 0;
}

int ReplayManager::refuse(const std::string &message) {
  // Written during start-up, the line reaches standard error as well.
  log().writeLog("ReplayManager::startUp(): Error! %s", message.c_str());
  GameManager::getInstance().setExitStatus(REPLAY_UNREADABLE);
  if (InputManager::getInstance().getInputSource() == p_replayer.get())
    InputManager::getInstance().setInputSource(nullptr);
  p_replayer.reset();
  return -1;
}

void ReplayManager::shutDown() {
  if (!isStarted())
    return;
  InputManager &input = InputManager::getInstance();
  if (p_recorder) {
    p_recorder->finish(pass_count);
    if (input.getInputListener() == p_recorder.get())
      input.setInputListener(nullptr);
    p_recorder.reset();
  }
  if (p_replayer) {
    p_replayer->finish(pass_count, input.isWindowClosed());
    report = p_replayer->getReport();
    std::printf("%s\n", report.c_str());
    std::fflush(stdout);
    log().writeLog("%s", report.c_str());
    GameManager::getInstance().setExitStatus(p_replayer->getExitStatus());
    if (input.getInputSource() == p_replayer.get())
      input.setInputSource(nullptr);
    p_replayer.reset();
  }
  Manager::shutDown();
}

void ReplayManager::restoreWorld() const {
  if (!p_replayer)
    return;
  const RecordingHeader &header = p_replayer->getRecording().header;
  WorldManager &world = WorldManager::getInstance();
  const Box window = world.getView();
  world.setView(header.view);
  world.setBoundary(header.boundary);
  // Watching in a window of another size works, but shows the world cut or
  // with empty cells round it.
  const GraphicsManager &graphics = GraphicsManager::getInstance();
  if (graphics.isStarted() && (window.getHorizontal() != header.view.getHorizontal() ||
                               window.getVertical() != header.view.getVertical()))
    log().writeLog("ReplayManager::restoreWorld(): Warning! The window has %d by %d cells, the "
                   "recording %d by %d.",
                   window.getHorizontal(), window.getVertical(), header.view.getHorizontal(),
                   header.view.getVertical());
}

int ReplayManager::sessionSeed(int proposed) {
  const int seed = p_replayer ? p_replayer->getRecording().header.seed : proposed;
  if (p_recorder)
    p_recorder->setSeed(seed);
  return seed;
}

void ReplayManager::beginPass() {
  if (p_recorder)
    p_recorder->beginPass(pass_count);
  if (p_replayer)
    p_replayer->beginPass(pass_count);
}

void ReplayManager::endPass() {
  if (p_recorder)
    p_recorder->endPass(pass_count);
  if (p_replayer)
    p_replayer->endPass(pass_count);
  if (pass_count < INT_MAX)
    pass_count++;
}

int ReplayManager::getPassCount() const { return pass_count; }

bool ReplayManager::isRecording() const { return p_recorder != nullptr; }

bool ReplayManager::isReplaying() const { return p_replayer != nullptr; }

std::string ReplayManager::getReport() const { return report; }

} // namespace qf
