// Whole games, one after another, with random keyboard and mouse input: the
// game's own entry (splash, start screen, player, weapons, ghosts, items,
// scenery, displays and game-over screen) played headless pass after pass
// with no frame time. Meant to be built with the sanitizers (QF_SANITIZE) as
// well: any bad memory access or undefined behaviour then ends the program.
//
// The session is recorded as it is played, into soak.qfrec in the folder
// the test was started from (build/tests under ctest, the build folder under
// make soak), so that a fault, even one that ends the program, replays with
// the game itself: wraithdrift --replay PATH --fast, run where the game's
// data is. The file is removed when the soak passes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <quillfen/graphics/InputManager.h>
#include <quillfen/graphics/InputSource.h>
#include <quillfen/replay/ReplayManager.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "Entry.h"
#include "support/GameProcess.h"
#include "support/GameTestSupport.h"
#include "support/ScratchDir.h"

namespace {

const int PASSES = 100000;
const int GHOSTS_IN_PLAY = 30;
// The window of the game, in cells (the configuration's default).
const int VIEW_WIDTH = 80;
const int VIEW_HEIGHT = 24;

// Where the session is recorded: the folder the test started in, which
// outlives the test's scratch folder.
std::string recordingPath() {
  char folder[4096];
  if (getcwd(folder, sizeof(folder)) == nullptr)
    return "soak.qfrec";
  return std::string(folder) + "/soak.qfrec";
}

// A user who presses things at random: on the start screen (and during the
// splash) now and then a key, never Q, which would end the program; during
// a game the movement keys, the pointer and its buttons, other keys, and
// once in a long while Q. Before each pass it checks the rules of the game
// on what the last pass left; at the first broken rule, or after the passes
// asked for, it ends the input, which ends the program.
class RandomUser : public qf::InputSource {
public:
  RandomUser(unsigned int seed, int passes) : rng(seed), passes(passes) {}

  void deliverPass() override {
    const int pass = qf::ReplayManager::getInstance().getPassCount();
    check(pass);
    if (!fault.empty() || pass >= passes) {
      qf::InputManager::getInstance().endInput();
      return;
    }
    act(start_screen_showing);
  }

  // The first rule broken, with its pass; empty when none was.
  std::string fault;
  int games_started = 0;
  int games_ended = 0;
  int game_passes = 0;
  int most_bullets = 0;
  int most_items = 0;

private:
  void check(int pass) {
    const std::map<std::string, int> counts = qftest::countByType();
    const auto count = [&counts](const char *type) {
      const auto found = counts.find(type);
      return found == counts.end() ? 0 : found->second;
    };
    const std::vector<qf::Object *> starts = qftest::objectsOfType("GameStart");
    // During the splash there is no start screen yet.
    start_screen_showing = starts.empty() || starts.front()->isActive();
    if (starts.empty())
      return;
    const std::string at = "pass " + std::to_string(pass) + ": ";
    if (starts.size() != 1)
      return breaks(at + std::to_string(starts.size()) + " start screens");
    if (!start_screen_showing) {
      game_passes++;
      if (count("ghost") != GHOSTS_IN_PLAY)
        return breaks(at + std::to_string(count("ghost")) + " ghosts in play");
      if (count("Player") > 1)
        return breaks(at + std::to_string(count("Player")) + " players");
      most_bullets = std::max(most_bullets, count("Bullet"));
      most_items = std::max(most_items, count("HealthPack") + count("Rifle") + count("Shotgun") +
                                            count("Ammo"));
      if (!in_game)
        games_started++;
    } else if (in_game) {
      // A game has just ended: the start screen is back, alone but for the
      // bullets still in flight.
      games_ended++;
      for (const auto &kind : counts)
        if (kind.first != "GameStart" && kind.first != "Bullet")
          return breaks(at + std::to_string(kind.second) + " of " + kind.first + " left after game " +
                        std::to_string(games_ended));
    }
    in_game = !start_screen_showing;
  }

  void breaks(const std::string &rule) {
    if (fault.empty())
      fault = rule;
  }

  void act(bool on_start_screen) {
    if (on_start_screen) {
      if (chance(30)) {
        const qf::Key k = anyKeyButQ();
        key(k, qf::KEY_PRESSED);
        key(k, qf::KEY_DOWN);
      }
      return;
    }
    for (qf::Key k : {qf::KEY_W, qf::KEY_A, qf::KEY_S, qf::KEY_D})
      if (chance(3))
        key(k, qf::KEY_DOWN);
    if (chance(3)) {
      pointer = qf::Position(below(VIEW_WIDTH), below(VIEW_HEIGHT));
      mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED);
    }
    if (chance(2))
      mouse(qf::PRESSED, qf::MOUSE_LEFT);
    if (chance(40))
      mouse(qf::CLICKED, qf::MOUSE_LEFT);
    if (chance(50))
      mouse(qf::PRESSED, qf::MOUSE_RIGHT);
    if (chance(20))
      key(anyKeyButQ(), chance(2) ? qf::KEY_PRESSED : qf::KEY_RELEASED);
    if (chance(4000))
      key(qf::KEY_Q, qf::KEY_PRESSED);
  }

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(int one_in) { return below(one_in) == 0; }

  qf::Key anyKeyButQ() {
    const qf::Key k = static_cast<qf::Key>(below(qf::KEY_0 + 1));
    return k == qf::KEY_Q ? qf::KEY_SPACE : k;
  }

  static void key(qf::Key k, qf::KeyboardAction action) {
    qf::InputManager::getInstance().deliverKey(k, action);
  }

  void mouse(qf::MouseAction action, qf::MouseButton button) {
    qf::InputManager::getInstance().deliverMouse(action, button, pointer);
  }

  std::mt19937 rng;
  int passes;
  bool start_screen_showing = true;
  bool in_game = false;
  qf::Position pointer{VIEW_WIDTH / 2, VIEW_HEIGHT / 2};
};

// Plays the game headless with the random user for passes passes,
// recording the session into recording.
int playRecorded(RandomUser &user, const std::string &recording) {
  setenv("QF_RECORD", recording.c_str(), 1);
  const int status = runWraithdriftScripted(user);
  unsetenv("QF_RECORD");
  return status;
}

class Soak : public testing::Test {
protected:
  void SetUp() override {
    unsetenv("QF_LOG_LEVEL");
    setenv("ALSOFT_DRIVERS", "null", 1);
    qftest::linkGameData();
    dir.writeFile("qf-config.txt", "headless:true,\nrandom_seed:20240611,\n");
  }

  const std::string recording = recordingPath();
  qftest::ScratchDir dir;
};

TEST_F(Soak, WholeGamesWithRandomInputKeepTheirRulesForAHundredThousandPasses) {
  RandomUser user(77, PASSES);
  ASSERT_EQ(0, playRecorded(user, recording));
  ASSERT_EQ("", user.fault) << "the session is recorded in " << recording
                            << "; replay it with the game: wraithdrift --replay " << recording
                            << " --fast";
  EXPECT_EQ(PASSES + 1, qf::ReplayManager::getInstance().getPassCount())
      << "the program ended before the user did";

  std::cout << "games started " << user.games_started << ", ended " << user.games_ended
            << ", passes in games " << user.game_passes << ", most bullets at once "
            << user.most_bullets << ", most items lying at once " << user.most_items << "\n";
  EXPECT_GE(user.games_ended, 5);
  EXPECT_GE(user.game_passes, PASSES / 2);
  // Nothing went wrong that the game or the engine noticed.
  for (const std::string &message : qftest::readLogMessages()) {
    EXPECT_EQ(std::string::npos, message.find("Warning")) << message;
    EXPECT_EQ(std::string::npos, message.find("Error")) << message;
    EXPECT_EQ(std::string::npos, message.find("not found")) << message;
    EXPECT_EQ(std::string::npos, message.find("unable")) << message;
  }
  if (!HasFailure())
    std::remove(recording.c_str());
}

TEST_F(Soak, TheRecordingOfARandomSessionReplaysWithTheGameItself) {
  RandomUser user(5, 3000);
  ASSERT_EQ(0, playRecorded(user, "short.qfrec"));
  ASSERT_GE(user.games_started, 1);
  const stage::GameRun replay = stage::runGame({"--replay", "short.qfrec", "--fast"});
  EXPECT_EQ(0, replay.status) << replay.out << replay.err;
  EXPECT_EQ(0u, replay.out.find("replay: 3001 passes and ")) << replay.out;
  EXPECT_NE(std::string::npos, replay.out.find(" digests matched\n")) << replay.out;
}

} // namespace
