// Recording and replaying a session of a small game on the engine, headless
// and in one process: a walker that D moves, the pointer turns and the seeded
// generator animates, played by a script, recorded through QF_RECORD and
// replayed through QF_REPLAY and QF_REPLAY_FAST.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/graphics/InputSource.h>
#include <quillfen/replay/internal/Recording.h>
#include <quillfen/replay/ReplayManager.h>
#include <quillfen/replay/internal/Replayer.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

#include "support/ScratchDir.h"

namespace {

const char *const RECORDING = "session.qfrec";
const int SCRIPT_PASSES = 100;

// The game: a walker. D held moves it stride columns a pass, a moving
// pointer puts it on the pointer's row, Q ends the game, and each step it
// shows a frame drawn from the seeded generator.
class Walker : public qf::Object {
public:
  Walker() {
    setSolidness(qf::SPECTRAL);
    setPosition(qf::Position(1, 1));
    registerInterest(qf::KEYBOARD_EVENT);
    registerInterest(qf::MOUSE_EVENT);
    registerInterest(qf::STEP_EVENT);
  }

  int eventHandler(const qf::Event *p_event) override {
    const std::string type = p_event->getType();
    if (type == qf::KEYBOARD_EVENT) {
      const auto *p_key = static_cast<const qf::EventKeyboard *>(p_event);
      if (on_key && on_key(*p_key))
        return 1;
      if (p_key->getKey() == qf::KEY_D && p_key->getKeyboardAction() == qf::KEY_DOWN)
        setPosition(qf::Position(getPosition().getX() + stride, getPosition().getY()));
      if (p_key->getKey() == qf::KEY_Q && p_key->getKeyboardAction() == qf::KEY_PRESSED)
        qf::GameManager::getInstance().setGameOver();
      return 1;
    }
    if (type == qf::MOUSE_EVENT) {
      const auto *p_mouse = static_cast<const qf::EventMouse *>(p_event);
      if (p_mouse->getMouseAction() == qf::MOVED)
        setPosition(qf::Position(getPosition().getX(), p_mouse->getMousePosition().getY()));
      return 1;
    }
    if (type == qf::STEP_EVENT) {
      setSpriteIndex(std::rand() % 1000);
      return 1;
    }
    return 0;
  }

  static int stride;
  // Called with every key the walker receives, before it acts; true makes
  // the walker ignore the key.
  static std::function<bool(const qf::EventKeyboard &)> on_key;
};

int Walker::stride = 1;
std::function<bool(const qf::EventKeyboard &)> Walker::on_key;

// The player: input for chosen passes, delivered as the window's would be.
class Script : public qf::InputSource {
public:
  void deliverPass() override {
    const auto found = passes.find(qf::ReplayManager::getInstance().getPassCount());
    if (found != passes.end())
      found->second();
  }

  void at(int pass, std::function<void()> input) { passes[pass] = std::move(input); }

  // A walk: D held from pass 10 to 40 (pressed first), the pointer moved in
  // pass 50, Q in the last pass.
  static Script walk() {
    Script script;
    qf::InputManager &input = qf::InputManager::getInstance();
    script.at(10, [&input] {
      input.deliverKey(qf::KEY_D, qf::KEY_PRESSED);
      input.deliverKey(qf::KEY_D, qf::KEY_DOWN);
    });
    for (int pass = 11; pass <= 40; pass++)
      script.at(pass, [&input] { input.deliverKey(qf::KEY_D, qf::KEY_DOWN); });
    script.at(41, [&input] { input.deliverKey(qf::KEY_D, qf::KEY_RELEASED); });
    script.at(50, [&input] {
      input.deliverMouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, qf::Position(7, 9));
    });
    script.at(SCRIPT_PASSES - 1, [&input] { input.deliverKey(qf::KEY_Q, qf::KEY_PRESSED); });
    return script;
  }

private:
  std::map<int, std::function<void()>> passes;
};

struct Outcome {
  int start = 0;
  int exit_status = 0;
  int passes = 0;
  std::string report;
  std::string errors;
  // After a refused start: whether the input was left to a replay.
  bool input_taken_over = false;
  qf::Position walker_at;
  int walker_frame = 0;
  bool window_closed = false;
};

class ReplayTest : public testing::Test {
protected:
  void SetUp() override {
    unsetenv("QF_LOG_LEVEL");
    unsetenv(qf::RECORD_VARIABLE);
    unsetenv(qf::REPLAY_VARIABLE);
    unsetenv(qf::REPLAY_FAST_VARIABLE);
    Walker::stride = 1;
    Walker::on_key = nullptr;
    // Seeded from the clock: the recording must keep the seed it got.
    dir.writeFile("qf-config.txt", "headless:true,\n");
  }

  // Plays the game from start-up to shut-down, with input from p_script
  // (none when replaying). Headless, the view is given a window's 80 by 24.
  static Outcome play(Script *p_script) {
    Outcome outcome;
    qf::GameManager &game_manager = qf::GameManager::getInstance();
    testing::internal::CaptureStderr();
    outcome.start = game_manager.startUp();
    if (outcome.start != 0) {
      outcome.input_taken_over = qf::InputManager::getInstance().getInputSource() != nullptr;
      game_manager.shutDown();
      outcome.errors = testing::internal::GetCapturedStderr();
      outcome.exit_status = game_manager.getExitStatus();
      return outcome;
    }
    if (!qf::ReplayManager::getInstance().isReplaying()) {
      const qf::Box window(qf::Position(0, 0), 80, 24);
      qf::WorldManager::getInstance().setView(window);
      qf::WorldManager::getInstance().setBoundary(window);
    }
    qf::Config::getInstance().setFrameTime(0);
    if (p_script != nullptr)
      qf::InputManager::getInstance().setInputSource(p_script);
    Walker *p_walker = new Walker;
    game_manager.run();
    outcome.walker_at = p_walker->getPosition();
    outcome.walker_frame = p_walker->getSpriteIndex();
    outcome.passes = qf::ReplayManager::getInstance().getPassCount();
    outcome.window_closed = qf::InputManager::getInstance().isWindowClosed();
    qf::InputManager::getInstance().setInputSource(nullptr);
    game_manager.shutDown();
    outcome.report = qf::ReplayManager::getInstance().getReport();
    outcome.errors = testing::internal::GetCapturedStderr();
    outcome.exit_status = game_manager.getExitStatus();
    return outcome;
  }

  static Outcome record(Script script) {
    setenv(qf::RECORD_VARIABLE, RECORDING, 1);
    const Outcome outcome = play(&script);
    unsetenv(qf::RECORD_VARIABLE);
    return outcome;
  }

  static Outcome replay(const std::string &file = RECORDING) {
    setenv(qf::REPLAY_VARIABLE, file.c_str(), 1);
    setenv(qf::REPLAY_FAST_VARIABLE, "1", 1);
    return play(nullptr);
  }

  static qf::Recording readRecording() {
    const qf::RecordingParse parse = qf::parseRecording(qftest::readFile(RECORDING));
    EXPECT_TRUE(parse.ok) << "line " << parse.error_line << ": " << parse.error;
    return parse.recording;
  }

  qftest::ScratchDir dir;
};

TEST_F(ReplayTest, ARecordedSessionReplaysHeadlessWithItsSeedAndViewAndMatches) {
  const Outcome recorded = record(Script::walk());
  ASSERT_EQ(0, recorded.start);
  EXPECT_EQ(SCRIPT_PASSES, recorded.passes);
  EXPECT_EQ(qf::Position(32, 9), recorded.walker_at);

  const qf::Recording recording = readRecording();
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 80, 24), recording.header.view);
  EXPECT_EQ(SCRIPT_PASSES, recording.end_passes);
  // Every delivery, in its pass: D pressed and held, released, the pointer, Q.
  ASSERT_EQ(35u, recording.events.size());
  EXPECT_EQ(10, recording.events.front().pass);
  EXPECT_EQ(qf::RECORDED_MOUSE, recording.events[33].input);
  EXPECT_EQ(qf::Position(7, 9), recording.events[33].cell);
  EXPECT_EQ(SCRIPT_PASSES - 1, recording.events.back().pass);
  // A digest every 30 passes from pass 0, and one at the end.
  ASSERT_EQ(4u, recording.digests.size());
  EXPECT_EQ(90, recording.digests.back().pass);
  EXPECT_TRUE(recording.has_end_digest);

  const Outcome replayed = replay();
  ASSERT_EQ(0, replayed.start) << replayed.errors;
  EXPECT_EQ("replay: 100 passes and 5 digests matched", replayed.report);
  EXPECT_EQ(0, replayed.exit_status);
  EXPECT_EQ(SCRIPT_PASSES, replayed.passes);
  EXPECT_EQ(recorded.walker_at, replayed.walker_at);
  EXPECT_EQ(recorded.walker_frame, replayed.walker_frame);
  EXPECT_TRUE(qftest::logHas("replay: 100 passes and 5 digests matched"));
}

TEST_F(ReplayTest, AReplayRecordedAgainGivesTheSameFile) {
  ASSERT_EQ(0, record(Script::walk()).start);
  setenv(qf::RECORD_VARIABLE, "again.qfrec", 1);
  const Outcome replayed = replay();
  EXPECT_EQ(0, replayed.exit_status) << replayed.report;
  EXPECT_EQ(qftest::readFile(RECORDING), qftest::readFile("again.qfrec"));
}

TEST_F(ReplayTest, AGameThatNowBehavesDifferentlyDivergesAtTheFirstDigestAfterTheChange) {
  ASSERT_EQ(0, record(Script::walk()).start);
  // D now moves the walker two columns: the first D is in pass 10, the
  // first digest after it in pass 30.
  Walker::stride = 2;
  const Outcome replayed = replay();
  EXPECT_EQ("replay: diverged at pass 30: positions differ", replayed.report);
  EXPECT_EQ(3, replayed.exit_status);
  // The replay stops there.
  EXPECT_EQ(31, replayed.passes);
}

TEST_F(ReplayTest, AnotherSeedDivergesAtTheFirstDigest) {
  dir.writeFile("qf-config.txt", "headless:true,\nrandom_seed:42,\n");
  ASSERT_EQ(0, record(Script::walk()).start);
  std::string text = qftest::readFile(RECORDING);
  ASSERT_NE(std::string::npos, text.find("\nseed 42\n"));
  text.replace(text.find("\nseed 42\n"), 9, "\nseed 43\n");
  dir.writeFile(RECORDING, text);

  const Outcome replayed = replay();
  EXPECT_EQ("replay: diverged at pass 0: sprites differ", replayed.report);
  EXPECT_EQ(3, replayed.exit_status);
}

TEST_F(ReplayTest, AReplayEndsWhereTheRecordingEndedAndTheProgramIsToldToStop) {
  ASSERT_EQ(0, record(Script::walk()).start);
  // Q no longer reaches the walker: the game would go on, the replay ends it.
  Walker::on_key = [](const qf::EventKeyboard &key) { return key.getKey() == qf::KEY_Q; };
  const Outcome replayed = replay();
  EXPECT_EQ(SCRIPT_PASSES, replayed.passes);
  EXPECT_TRUE(replayed.window_closed);
  EXPECT_EQ(0, replayed.exit_status) << replayed.report;
}

TEST_F(ReplayTest, AProgramThatStopsBeforeTheRecordingEndsDiverges) {
  ASSERT_EQ(0, record(Script::walk()).start);
  Walker::on_key = [](const qf::EventKeyboard &key) {
    if (key.getKey() == qf::KEY_D && key.getKeyboardAction() == qf::KEY_RELEASED)
      qf::GameManager::getInstance().setGameOver();
    return false;
  };
  const Outcome replayed = replay();
  EXPECT_EQ("replay: diverged at pass 41: the program stopped, but the recording goes on to pass 99",
            replayed.report);
  EXPECT_EQ(3, replayed.exit_status);
}

TEST_F(ReplayTest, ARecordingThatBrokeOffIsPlayedOnPastItsLastLineAndMatches) {
  ASSERT_EQ(0, record(Script::walk()).start);
  // What a crash in pass 45 leaves: every line up to pass 41.
  const std::string text = qftest::readFile(RECORDING);
  dir.writeFile(RECORDING, text.substr(0, text.find("\n50 ") + 1));

  const Outcome replayed = replay();
  EXPECT_EQ("replay: 72 passes and 2 digests matched; the recording breaks off after pass 41, "
            "and the replay played on to pass 71",
            replayed.report);
  EXPECT_EQ(0, replayed.exit_status);
  EXPECT_EQ(72, replayed.passes);
}

TEST_F(ReplayTest, EachLineIsInTheFileBeforeTheGameActsOnItsInput) {
  std::vector<bool> written;
  Walker::on_key = [&written](const qf::EventKeyboard &key) {
    if (key.getKey() != qf::KEY_D)
      return false;
    const std::string line =
        qf::formatKey(qf::ReplayManager::getInstance().getPassCount(), key.getKey(),
                      key.getKeyboardAction());
    const std::string text = qftest::readFile(RECORDING);
    written.push_back(text.size() >= line.size() &&
                      text.compare(text.size() - line.size(), line.size(), line) == 0);
    return false;
  };
  ASSERT_EQ(0, record(Script::walk()).start);
  ASSERT_EQ(33u, written.size());
  for (std::size_t i = 0; i < written.size(); i++)
    EXPECT_TRUE(written[i]) << "key " << i << " was not yet in the file when it was delivered";
}

TEST_F(ReplayTest, AWindowCloseIsRecordedAndReplayedInItsPass) {
  Script script = Script::walk();
  script.at(60, [] { qf::InputManager::getInstance().deliverClose(); });
  const Outcome recorded = record(script);
  EXPECT_EQ(61, recorded.passes);
  EXPECT_TRUE(recorded.window_closed);
  const std::string text = qftest::readFile(RECORDING);
  EXPECT_NE(std::string::npos, text.find("\n60 close\n60 digest objects="));
  EXPECT_NE(std::string::npos, text.find("\nend 61 objects="));

  const Outcome replayed = replay();
  EXPECT_EQ("replay: 61 passes and 4 digests matched", replayed.report);
  EXPECT_TRUE(replayed.window_closed);
}

TEST_F(ReplayTest, ARecordingThatCannotBeReadIsRefusedAndNothingIsPlayed) {
  ASSERT_EQ(0, record(Script::walk()).start);
  const std::string text = qftest::readFile(RECORDING);
  std::string misspelt = text;
  misspelt.replace(misspelt.find("key down"), 8, "key dwn");
  dir.writeFile("misspelt.qfrec", misspelt);
  ASSERT_EQ(0, mkdir("folder.qfrec", 0755));
  const struct {
    const char *file;
    const char *says;
  } cases[] = {
      {"misspelt.qfrec", "replay: cannot replay 'misspelt.qfrec': line 9: a key action is"},
      {"missing.qfrec", "replay: 'missing.qfrec' cannot be opened: No such file or directory"},
      {"folder.qfrec", "replay: 'folder.qfrec' is a folder, not a regular file"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome replayed = replay(c.file);
    EXPECT_EQ(-1, replayed.start);
    EXPECT_EQ(2, replayed.exit_status);
    EXPECT_FALSE(replayed.input_taken_over);
    // The reason is logged, and shown on standard error as the start fails.
    const std::string reason = std::string("ReplayManager::startUp(): Error! ") + c.says;
    EXPECT_NE(std::string::npos, replayed.errors.find(reason)) << replayed.errors;
    const std::vector<std::string> logged = qftest::readLogMessages();
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string &line) {
      return line.rfind(reason, 0) == 0;
    })) << reason;
    EXPECT_TRUE(qftest::logHas("Error starting replay manager!"));
  }
}

TEST_F(ReplayTest, ARecordingThatCannotBeWrittenStopsTheStart) {
  setenv(qf::RECORD_VARIABLE, "no-such-folder/session.qfrec", 1);
  Script script = Script::walk();
  const Outcome recorded = play(&script);
  EXPECT_EQ(-1, recorded.start);
  EXPECT_EQ(2, recorded.exit_status);
  EXPECT_NE(std::string::npos,
            recorded.errors.find("ReplayManager::startUp(): Error! record: cannot write "
                                 "'no-such-folder/session.qfrec': No such file or directory\n"))
      << recorded.errors;
}

} // namespace

namespace {

// The recording's text without its last line that starts with start.
std::string withoutLineStarting(const std::string &text, const std::string &start) {
  const std::size_t at = text.rfind("\n" + start);
  if (at == std::string::npos)
    return text;
  const std::size_t end = text.find('\n', at + 1);
  return text.substr(0, at + 1) + (end == std::string::npos ? "" : text.substr(end + 1));
}

} // namespace

// A crash cut the last line as it was written: the rest replays, and the
// report says where it broke off.
TEST_F(ReplayTest, ACutLastLineIsLeftOutAndWhatComesBeforeItMatches) {
  ASSERT_EQ(0, record(Script::walk()).start);
  const std::string text = qftest::readFile(RECORDING);
  dir.writeFile(RECORDING, text.substr(0, text.find("\n50 ") + 6));
  const Outcome replayed = replay();
  EXPECT_EQ(0, replayed.exit_status) << replayed.report;
  EXPECT_EQ("replay: 72 passes and 2 digests matched; the recording breaks off after pass 41 (its "
            "line 42 was cut short), and the replay played on to pass 71",
            replayed.report);
}

// The program wrote its last lines and stopped before the end line: the
// game did what was recorded, and the replay says so.
TEST_F(ReplayTest, ARecordingCutAfterThePlayerQuitMatches) {
  ASSERT_EQ(0, record(Script::walk()).start);
  const std::string text = qftest::readFile(RECORDING);
  dir.writeFile(RECORDING, withoutLineStarting(text, "end "));
  const Outcome replayed = replay();
  EXPECT_EQ(0, replayed.exit_status) << replayed.report;
  EXPECT_EQ("replay: 100 passes and 4 digests matched; the recording breaks off after pass 99, "
            "and the program stopped at pass 99",
            replayed.report);
}

TEST_F(ReplayTest, AnotherGamesRecordingIsRefusedNamingBothAndAnotherVersionPlays) {
  qf::GameManager::getInstance().setGame("walker", "1.0");
  ASSERT_EQ(0, record(Script::walk()).start);
  EXPECT_NE(std::string::npos, qftest::readFile(RECORDING).find("\ngame walker 1.0\n"));

  qf::GameManager::getInstance().setGame("snake game", "2");
  const Outcome refused = replay();
  EXPECT_EQ(-1, refused.start);
  EXPECT_EQ(2, refused.exit_status);
  EXPECT_NE(std::string::npos,
            refused.errors.find("replay: 'session.qfrec' is a recording of walker 1.0, not of "
                                "snake_game 2"))
      << refused.errors;

  qf::GameManager::getInstance().setGame("walker", "1.1");
  const Outcome replayed = replay();
  EXPECT_EQ(0, replayed.exit_status) << replayed.report;
  EXPECT_TRUE(qftest::logHas("ReplayManager::startUp(): Warning! 'session.qfrec' was recorded "
                             "with walker 1.0; this is walker 1.1."));
}

TEST_F(ReplayTest, TheFastSettingIsYesOrNoAndAnythingElseIsRefused) {
  ASSERT_EQ(0, record(Script::walk()).start);
  std::string text = qftest::readFile(RECORDING);
  text.replace(text.find("\nframe_time 0\n"), 14, "\nframe_time 33\n");
  dir.writeFile(RECORDING, text);
  const struct {
    const char *value;
    bool fast;
  } accepted[] = {{"1", true}, {"yes", true}, {"on", true}, {"true", true},
                  {"0", false}, {"no", false}, {"off", false}, {"false", false}, {"", false}};
  for (const auto &c : accepted) {
    SCOPED_TRACE(c.value);
    setenv(qf::REPLAY_VARIABLE, RECORDING, 1);
    setenv(qf::REPLAY_FAST_VARIABLE, c.value, 1);
    ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
    const int frame_time = qf::Config::getInstance().getFrameTime();
    qf::GameManager::getInstance().shutDown();
    EXPECT_EQ(c.fast ? 0 : 33, frame_time);
  }
  setenv(qf::REPLAY_FAST_VARIABLE, "maybe\x1b[2J", 1);
  const Outcome refused = play(nullptr);
  EXPECT_EQ(-1, refused.start);
  EXPECT_EQ(2, refused.exit_status);
  EXPECT_NE(std::string::npos, refused.errors.find("replay: QF_REPLAY_FAST is 'maybe\\x1b[2J': it "
                                                   "takes 1 (fast) or 0 (to watch)"))
      << refused.errors;
}

// A recording's pace is kept when watched, up to a second a pass: a file
// that asks for minutes a pass cannot make the window unresponsive.
TEST_F(ReplayTest, AWatchedReplayKeepsItsPaceUpToASecondAPass) {
  ASSERT_EQ(0, record(Script::walk()).start);
  std::string text = qftest::readFile(RECORDING);
  text.replace(text.find("\nframe_time 0\n"), 14, "\nframe_time 2147483\n");
  dir.writeFile(RECORDING, text);
  setenv(qf::REPLAY_VARIABLE, RECORDING, 1);
  setenv(qf::REPLAY_FAST_VARIABLE, "0", 1);
  ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
  EXPECT_EQ(qf::MAX_REPLAY_FRAME_TIME, qf::Config::getInstance().getFrameTime());
  qf::GameManager::getInstance().shutDown();
  EXPECT_TRUE(qftest::logHas("ReplayManager::startUp(): Warning! The recording's frame time of "
                             "2147483 ms is replayed as 1000 ms."));
}

// A recording already at the name stays as it is until the game has
// started; a start with no pass leaves it and nothing beside it.
TEST_F(ReplayTest, AnExistingRecordingIsReplacedOnlyOnceTheGameHasStarted) {
  dir.writeFile(RECORDING, "an earlier recording\n");
  setenv(qf::RECORD_VARIABLE, RECORDING, 1);
  ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
  EXPECT_EQ("an earlier recording\n", qftest::readFile(RECORDING));
  qf::GameManager::getInstance().shutDown();
  EXPECT_EQ("an earlier recording\n", qftest::readFile(RECORDING));
  EXPECT_EQ(std::vector<std::string>({"qf-config.txt", "quillfen.log", RECORDING}),
            qftest::listFolder("."));

  const Outcome recorded = record(Script::walk());
  ASSERT_EQ(0, recorded.start);
  EXPECT_TRUE(readRecording().has_end);
  EXPECT_TRUE(qftest::logHas("ReplayManager::startUp(): Recording into 'session.qfrec', "
                             "replacing the file there once the game starts."));
  EXPECT_EQ(std::vector<std::string>({"qf-config.txt", "quillfen.log", RECORDING}),
            qftest::listFolder("."));
}

// A stop signal ends the game at the end of its pass, as a window close
// does: the recording ends there, and replays to a match.
TEST_F(ReplayTest, AStopSignalEndsTheGameCleanlyAtTheEndOfItsPass) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    Script script = Script::walk();
    script.at(20, [signal_number] { raise(signal_number); });
    const Outcome recorded = record(script);
    EXPECT_EQ(0, recorded.exit_status);
    EXPECT_EQ(21, recorded.passes);
    EXPECT_TRUE(recorded.window_closed);
    EXPECT_EQ(signal_number, qf::GameManager::getInstance().getStopSignal());
    const qf::Recording recording = readRecording();
    EXPECT_TRUE(recording.has_end);
    EXPECT_EQ(21, recording.end_passes);

    const Outcome replayed = replay();
    EXPECT_EQ(0, replayed.exit_status);
    EXPECT_EQ("replay: 21 passes and 2 digests matched", replayed.report);
    unsetenv(qf::REPLAY_VARIABLE);
  }
  // Outside start-up and shut-down the signals do what they did before.
  struct sigaction action {};
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_EQ(SIG_DFL, action.sa_handler);
}

// A recording that cannot be written as the game goes on ends at its last
// whole line; the game plays on, standard error says so, and the exit
// status is not 0.
TEST_F(ReplayTest, ARecordingThatFailsToBeWrittenSaysSoAndTheStatusTellsIt) {
  setenv(qf::RECORD_VARIABLE, "/dev/full", 1);
  Script script = Script::walk();
  const Outcome recorded = play(&script);
  ASSERT_EQ(0, recorded.start);
  EXPECT_EQ(SCRIPT_PASSES, recorded.passes) << "the game played on";
  EXPECT_EQ(qf::OUTPUT_FAILED, recorded.exit_status);
  EXPECT_NE(std::string::npos,
            recorded.errors.find("record: cannot write '/dev/full': No space left on device; "
                                 "the recording ends at pass 0\n"))
      << recorded.errors;
  EXPECT_TRUE(qftest::logHas("Recorder::write(): Error! Cannot write recording '/dev/full': No "
                             "space left on device"));
}
