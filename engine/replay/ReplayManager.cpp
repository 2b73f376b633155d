/*
 * Turns environment settings into a replay, a recording, or both at once, and carries the session
 * from start-up to the exit status. startUp() sets up the replay before the recording, because a
 * recording made during a replay takes its frame time from the replayed header. While the loop
 * runs, beginPass() and endPass() give the recorder and the replayer the same pass number. Both
 * are attached to the InputManager by plain pointer, so they are detached there before they are
 * destroyed. shutDown() settles both, prints the report and sets the exit status.
 */
#include "quillfen/replay/ReplayManager.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quillfen/core/Config.h"
#include "quillfen/core/Environment.h"
#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/graphics/InputManager.h"
#include "quillfen/replay/internal/Recorder.h"
#include "quillfen/replay/internal/Recording.h"
#include "quillfen/replay/internal/Replayer.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

const char *const RECORD_VARIABLE = "QF_RECORD";
const char *const REPLAY_VARIABLE = "QF_REPLAY";
const char *const REPLAY_FAST_VARIABLE = "QF_REPLAY_FAST";

namespace {

LogManager &log() { return LogManager::getInstance(); }

// An empty version leaves no trailing space: "Game" with "" stays "Game", while "Game" with "1.2"
// becomes "Game 1.2".
std::string gameAndVersion(const std::string &game, const std::string &version) {
  return version.empty() ? game : game + " " + version;
}

} // namespace

ReplayManager::ReplayManager() : pass_count(0) { setType("ReplayManager"); }

// Defined here rather than in the header, because the unique_ptr members need the full Recorder
// and Replayer types to destroy them, and the header only declares those classes.
ReplayManager::~ReplayManager() = default;

ReplayManager &ReplayManager::getInstance() {
  static ReplayManager instance;
  return instance;
}

int ReplayManager::startUp() {
  // The count and the report outlive shutDown(), so a second start has to clear what the last
  // session left.
  pass_count = 0;
  report.clear();
  const std::string replay_file = environmentValue(REPLAY_VARIABLE);
  const int fast = environmentFlag(REPLAY_FAST_VARIABLE);
  // A negative flag is a value that was not understood. It stops the start only when a replay is
  // asked for; without one the setting has no effect.
  if (!replay_file.empty() && fast < 0)
    return refuse(std::string("replay: ") + REPLAY_FAST_VARIABLE + " is '" +
                  escapeText(environmentValue(REPLAY_FAST_VARIABLE)) +
                  "': it takes 1 (fast) or 0 (to watch)");
  // The replay has to come first: startRecording() looks at p_replayer to choose the frame time it
  // writes down.
  if (!replay_file.empty() && startReplay(replay_file, fast == 1) != 0)
    return -1;
  const std::string record_file = environmentValue(RECORD_VARIABLE);
  if (!record_file.empty() && startRecording(record_file) != 0)
    return -1;
  // Reached only when nothing was refused. After a refusal, refuse() has already released both
  // helpers, so a failed start leaves neither attached.
  Manager::startUp();
  log().writeLog(5, "ReplayManager::startUp(): successfully started.");
  return 0;
}

int ReplayManager::startReplay(const std::string &file_name, bool fast) {
  const std::string shown_name = escapeText(file_name);
  std::string text;
  std::string error;
  if (readTextFile(file_name, MAX_RECORDING_BYTES, text, error) != 0)
    return refuse("replay: '" + shown_name + "' " + error);
  // The whole text is parsed, and the game checked, before the configuration or the input is
  // touched, so a bad line near the end cannot leave a half-started replay.
  RecordingParse parse = parseRecording(text);
  if (!parse.ok)
    return refuse("replay: cannot replay '" + shown_name + "': line " +
                  std::to_string(parse.error_line) + ": " + parse.error);
  // No message here, since isOfThisGame() has already refused the file and set the exit status.
  if (!isOfThisGame(shown_name, parse.recording.header))
    return -1;
  // The recording is moved, so from here on it is read through the replayer and no longer through
  // parse.
  p_replayer = std::make_unique<Replayer>(std::move(parse.recording));
  const Recording &recording = p_replayer->getRecording();
  if (recording.torn_line > 0)
    log().writeLog("ReplayManager::startUp(): Warning! The last line of '%s' (line %d) was cut "
                   "short; the replay plays what comes before it.",
                   shown_name.c_str(), recording.torn_line);
  Config &config = Config::getInstance();
  if (fast) {
    // Headless, sounds and music are silent: no audio device is opened.
    log().writeLog(1, "ReplayManager::startUp(): A fast replay runs headless with frame time 0, "
                      "whatever the configuration above says.");
    config.setHeadless(true);
    config.setFrameTime(0);
  } else {
    // The recorded pace is held between 0 and MAX_REPLAY_FRAME_TIME: 2500 ms is replayed as 1000,
    // -5 as 0, and 33 stays 33 without a warning. The header itself keeps the recorded value.
    int frame_time = recording.header.frame_time;
    if (frame_time < 0 || frame_time > MAX_REPLAY_FRAME_TIME) {
      frame_time = frame_time < 0 ? 0 : MAX_REPLAY_FRAME_TIME;
      log().writeLog("ReplayManager::startUp(): Warning! The recording's frame time of %d ms is "
                     "replayed as %d ms.",
                     recording.header.frame_time, frame_time);
    }
    config.setFrameTime(frame_time);
  }
  // The InputManager gets a plain pointer while p_replayer keeps ownership, so the source must be
  // cleared before p_replayer is reset, as refuse() and shutDown() do.
  InputManager::getInstance().setInputSource(p_replayer.get());
  log().writeLog(1, "ReplayManager::startUp(): Replaying '%s'%s, to pass %d.", shown_name.c_str(),
                 fast ? " fast, headless" : "", p_replayer->getLastPass());
  return 0;
}

bool ReplayManager::isOfThisGame(const std::string &shown_name, const RecordingHeader &header) {
  // A recording of version 1 does not say which game it is.
  if (header.game.empty())
    return true;
  const GameManager &game_manager = GameManager::getInstance();
  const std::string game = gameWord(game_manager.getGameName());
  // An empty version stays empty instead of going through gameWord(), so it equals a header that
  // has no version.
  const std::string version = game_manager.getGameVersion().empty()
                                  ? std::string()
                                  : gameWord(game_manager.getGameVersion());
  // Another game's name refuses the replay, but another version only warns, because the digests
  // will show whether the change matters.
  if (header.game != game) {
    refuse("replay: '" + shown_name + "' is a recording of " +
           gameAndVersion(header.game, header.game_version) + ", not of " +
           gameAndVersion(game, version));
    return false;
  }
  if (header.game_version != version)
    log().writeLog("ReplayManager::startUp(): Warning! '%s' was recorded with %s; this is %s.",
                   shown_name.c_str(), gameAndVersion(header.game, header.game_version).c_str(),
                   gameAndVersion(game, version).c_str());
  return true;
}

int ReplayManager::startRecording(const std::string &file_name) {
  p_recorder = std::make_unique<Recorder>();
  std::string error;
  const std::string shown_name = escapeText(file_name);
  // The recorder is dropped before refuse() is called, so a failed open leaves only a replay, if
  // there is one, to be undone.
  if (p_recorder->open(file_name, error) != 0) {
    p_recorder.reset();
    return refuse("record: cannot write '" + shown_name + "': " + error);
  }
  // The new recording takes the frame time of the replayed header, not the one in force: a fast
  // replay of a 33 ms recording runs at 0 but still writes 33.
  if (p_replayer)
    p_recorder->setFrameTime(p_replayer->getRecording().header.frame_time);
  InputManager::getInstance().setInputListener(p_recorder.get());
  // Replacing a file is said where the game was started.
  if (p_recorder->replacesAFile())
    log().writeLog("ReplayManager::startUp(): Recording into '%s', replacing the file there once "
                   "the game starts.",
                   shown_name.c_str());
  else
    log().writeLog(1, "ReplayManager::startUp(): Recording into '%s'.", shown_name.c_str());
  return 0;
}

// Undoes whatever start-up has set up so far, so it may be called at any stage of it. A recording
// that cannot be opened therefore also cancels a replay that was ready. The constant -1 lets
// callers return the result directly.
int ReplayManager::refuse(const std::string &message) {
  // Written during start-up, the line reaches standard error as well.
  log().writeLog("ReplayManager::startUp(): Error! %s", message.c_str());
  GameManager::getInstance().setExitStatus(REPLAY_UNREADABLE);
  // Without a replayer both sides can be null, and the call then only sets null again. The source
  // is cleared before the reset, or the InputManager would keep a pointer to a destroyed object.
  if (InputManager::getInstance().getInputSource() == p_replayer.get())
    InputManager::getInstance().setInputSource(nullptr);
  p_replayer.reset();
  if (p_recorder && InputManager::getInstance().getInputListener() == p_recorder.get())
    InputManager::getInstance().setInputListener(nullptr);
  p_recorder.reset();
  return -1;
}

bool ReplayManager::printReport() {
  // Output is buffered, so a full disk may show only at the flush. The flush stands first in the
  // condition below so that it runs even when printf() has failed.
  const bool printed = std::printf("%s\n", report.c_str()) >= 0;
  return std::fflush(stdout) == 0 && printed && !std::ferror(stdout);
}

void ReplayManager::shutDown() {
  if (!isStarted())
    return;
  InputManager &input = InputManager::getInstance();
  GameManager &game_manager = GameManager::getInstance();
  bool output_failed = false;
  if (p_recorder) {
    p_recorder->finish(pass_count);
    // Asked after finish(), so that a failure in writing the end counts too, and before the reset
    // destroys the recorder.
    output_failed = p_recorder->hasFailed();
    if (input.getInputListener() == p_recorder.get())
      input.setInputListener(nullptr);
    p_recorder.reset();
  }
  if (p_replayer) {
    // An engine that could not start played nothing: its failed start is
    // the program's status, not a divergence.
    const bool started = pass_count > 0 || game_manager.getExitStatus() == 0;
    if (started) {
      // The signal number only chooses the wording. Whether the session was stopped at all is told
      // by isWindowClosed().
      const int signal_number = game_manager.getStopSignal();
      p_replayer->finish(pass_count, input.isWindowClosed(),
                         signal_number != 0 ? "when the game was stopped by a signal"
                                            : "when the window was closed");
      report = p_replayer->getReport();
    } else {
      report = "replay: not played: the engine could not start";
    }
    if (!printReport()) {
      log().writeLog("ReplayManager::shutDown(): Error! Cannot write the report to standard "
                     "output: %s",
                     std::strerror(errno));
      output_failed = true;
    }
    log().writeLog("%s", report.c_str());
    // The replay's verdict replaces any status the game has set, but only if the engine ran;
    // otherwise the status of the failed start stands.
    if (started)
      game_manager.setExitStatus(p_replayer->getExitStatus());
    if (input.getInputSource() == p_replayer.get())
      input.setInputSource(nullptr);
    p_replayer.reset();
  }
  // Has to follow the replay's verdict: a matched replay's 0 becomes 4 when output failed, while a
  // divergence keeps its 3.
  if (output_failed && game_manager.getExitStatus() == 0)
    game_manager.setExitStatus(OUTPUT_FAILED);
  Manager::shutDown();
}

void ReplayManager::restoreWorld() const {
  if (!p_replayer)
    return;
  const RecordingHeader &header = p_replayer->getRecording().header;
  WorldManager &world = WorldManager::getInstance();
  // Copied before setView() replaces it, because the warning below compares the window's own size
  // with the recorded one.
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

// When a replay is recorded as well, the replayed seed and not the proposed one goes into the new
// recording, so that file can be replayed in its turn.
int ReplayManager::sessionSeed(int proposed) {
  const int seed = p_replayer ? p_replayer->getRecording().header.seed : proposed;
  if (p_recorder)
    p_recorder->setSeed(seed);
  return seed;
}

// Must come before the pass's input is delivered, since the replayer picks its events by the
// number set here.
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
  // The count rises only after both helpers have seen the number of the ended pass: the first pass
  // is 0, and afterwards the count is 1, which is also the number of passes played. It stays at
  // INT_MAX, as going further would overflow.
  if (pass_count < INT_MAX)
    pass_count++;
}

int ReplayManager::getPassCount() const { return pass_count; }

bool ReplayManager::isRecording() const { return p_recorder != nullptr; }

bool ReplayManager::isReplaying() const { return p_replayer != nullptr; }

std::string ReplayManager::getReport() const { return report; }

} // namespace qf
