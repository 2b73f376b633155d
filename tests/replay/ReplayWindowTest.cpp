// A session played in the game's real window, with keys and the pointer
// driven from outside by xdotool and recorded with --record, replays
// headless and fast with the game's own program; with another seed it
// diverges where the game began, and cut short it is refused.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include <quillfen/replay/internal/Recording.h>

#include "support/GameProcess.h"
#include "support/ScratchDir.h"
#include "support/WindowTesting.h"

namespace {

const char *const MUSIC_PLAYS = "Music::play(): Playing music.";
const char *const FIRE_SOUND = "ResourceManager::getSound(): Looking for sound 'fire'";

void settle(double seconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
}

void drive(const std::string &args) { ASSERT_EQ(0, qftest::xdotool(args)) << args; }

// The number of lines of text.
int lineCount(const std::string &text) {
  int lines = 0;
  for (char c : text)
    lines += c == '\n';
  return lines;
}

TEST(ReplayWindow, ASessionRecordedInAWindowReplaysHeadlessAndFast) {
  QF_REQUIRE_DISPLAY();
  qftest::ScratchDir dir;
  qftest::GameProcess game;
  std::string error;
  ASSERT_TRUE(game.start(error, {"--record", "window.qfrec"})) << error;
  ASSERT_TRUE(game.waitForWindow(20)) << "no window";
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 1, 30)) << "no start screen";

  // A game: walk right, then down; aim at a cell and hold the button down.
  ASSERT_TRUE(game.press("space"));
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 2, 10)) << "no game";
  drive("keydown d");
  settle(0.6);
  drive("keyup d");
  drive("keydown s");
  settle(0.3);
  drive("keyup s");
  drive("mousemove --window " + game.window() + " 900 300");
  drive("mousedown 1");
  ASSERT_TRUE(game.waitForLog(FIRE_SOUND, 1, 10)) << "no shot";
  settle(0.5);
  drive("mouseup 1");
  drive("mousemove --window " + game.window() + " 200 600");
  settle(0.3);
  ASSERT_TRUE(game.close());
  ASSERT_EQ(0, game.waitForExit(15));

  const std::string text = qftest::readFile("window.qfrec");
  const qf::RecordingParse parse = qf::parseRecording(text);
  ASSERT_TRUE(parse.ok) << "line " << parse.error_line << ": " << parse.error;
  const qf::Recording &recording = parse.recording;
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 80, 24), recording.header.view);
  EXPECT_EQ(33, recording.header.frame_time);
  ASSERT_FALSE(recording.events.empty());
  EXPECT_EQ(qf::RECORDED_CLOSE, recording.events.back().input);
  // The game began with the first key pressed (space, on the start screen).
  int game_began = -1;
  int d_held = 0;
  int mouse_moves = 0;
  for (const qf::RecordedEvent &event : recording.events) {
    if (game_began < 0 && event.input == qf::RECORDED_KEY && event.action == qf::KEY_PRESSED)
      game_began = event.pass;
    d_held += event.input == qf::RECORDED_KEY && event.key_or_button == qf::KEY_D &&
              event.action == qf::KEY_DOWN;
    mouse_moves += event.input == qf::RECORDED_MOUSE && event.action == qf::MOVED;
  }
  EXPECT_GT(game_began, 89) << "the splash runs 90 passes";
  EXPECT_GT(d_held, 5);
  EXPECT_GE(mouse_moves, 2);

  const std::string matched = "replay: " + std::to_string(recording.end_passes) +
                              " passes and " + std::to_string(recording.digests.size() + 1) +
                              " digests matched";
  const qftest::GameRun replay = qftest::runGame({"--replay", "window.qfrec", "--fast"});
  EXPECT_EQ(0, replay.status) << replay.out << replay.err;
  EXPECT_EQ(matched + "\n", replay.out);

  // Watched in a window, at the recorded pace, it matches the same way; the
  // report is in the log too.
  {
    qftest::GameProcess watched;
    ASSERT_TRUE(watched.start(error, {"--replay", "window.qfrec"})) << error;
    EXPECT_EQ(0, watched.waitForExit(60));
    EXPECT_EQ(1, qftest::logCount(matched));
  }

  // Another seed lays out another game: the first digest after its start
  // tells.
  std::string reseeded = text;
  const std::size_t seed_at = reseeded.find("\nseed ") + 6;
  reseeded.replace(seed_at, reseeded.find('\n', seed_at) - seed_at, "12345");
  dir.writeFile("reseeded.qfrec", reseeded);
  const int first_digest_after = (game_began + qf::DIGEST_INTERVAL - 1) / qf::DIGEST_INTERVAL *
                                 qf::DIGEST_INTERVAL;
  const qftest::GameRun diverged = qftest::runGame({"--replay", "reseeded.qfrec", "--fast"});
  EXPECT_EQ(3, diverged.status) << diverged.out << diverged.err;
  EXPECT_EQ(0u, diverged.out.find("replay: diverged at pass " +
                                  std::to_string(first_digest_after) + ": "))
      << diverged.out;

  // Cut in the middle of a line, as a crash leaves it: the cut line is left
  // out, the rest replays, and the report says where it broke off.
  const std::string cut = text.substr(0, text.find("\n", text.size() / 2) + 5);
  dir.writeFile("cut.qfrec", cut);
  const qftest::GameRun torn = qftest::runGame({"--replay", "cut.qfrec", "--fast"});
  EXPECT_EQ(0, torn.status) << torn.out << torn.err;
  EXPECT_NE(std::string::npos,
            torn.out.find("(its line " + std::to_string(lineCount(cut) + 1) + " was cut short)"))
      << torn.out;
  // The warning is shown where the replay was started, as the log has it.
  EXPECT_NE(std::string::npos, torn.err.find("ReplayManager::startUp(): Warning! The last line "
                                             "of 'cut.qfrec' (line " +
                                             std::to_string(lineCount(cut) + 1) + ") was cut short"))
      << torn.err;
}

TEST(ReplayWindow, ClosingTheWindowOfAWatchedReplayStopsIt) {
  QF_REQUIRE_DISPLAY();
  qftest::ScratchDir dir;
  // A long session in which the pointer rests in the middle of the window.
  std::string long_session = "quillfen-recording 1\nseed 1\nview 0 0 80 24\n"
                             "boundary 0 0 80 24\nframe_time 33\n";
  for (int pass = 0; pass < 100000; pass += qf::DIGEST_INTERVAL)
    long_session += std::to_string(pass) + " mouse moved none 40 12\n";
  dir.writeFile("long.qfrec", long_session + "end 100000\n");
  qftest::GameProcess watched;
  std::string error;
  ASSERT_TRUE(watched.start(error, {"--replay", "long.qfrec"})) << error;
  ASSERT_TRUE(watched.waitForWindow(20)) << "no window";
  ASSERT_TRUE(watched.waitForLog(MUSIC_PLAYS, 1, 30)) << "no start screen";
  ASSERT_TRUE(watched.close());
  EXPECT_EQ(0, watched.waitForExit(15));
  bool stopped = false;
  for (const std::string &message : qftest::readLogMessages())
    stopped = stopped || std::regex_match(message, std::regex("replay: stopped at pass \\d+ when "
                                                              "the window was closed; \\d+ passes "
                                                              "and 0 digests matched"));
  EXPECT_TRUE(stopped);
}

} // namespace
