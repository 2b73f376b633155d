// The program's own entry run headless from start to quit: the splash, the
// start screen, a game given up, the game-over screen, the start screen again
// and Q. Built with the sanitizers (make test-sanitize), LeakSanitizer checks
// at the end of this test's process that nothing it made was left behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/Object.h>

#include "Entry.h"
#include "GameTypes.h"
#include "support/Audio.h"
#include "support/GameProcess.h"
#include "support/GameTestSupport.h"
#include "support/ScratchDir.h"

namespace {

// The most passes the whole run may take before the user gives up on it.
const int MOST_PASSES = 20000;

// A user at the keyboard of a headless game: each pass it looks at the
// screen (the world's objects) and presses what a player would. Made before
// the engine starts, it stays outside the world, so the program's own
// shut-down leaves it alone; the game manager still hands it every step.
class HeadlessUser : public qf::Object {
public:
  HeadlessUser() { registerInterest(qf::STEP_EVENT); }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::STEP_EVENT)
      return 0;
    passes++;
    if (passes > MOST_PASSES) {
      qf::GameManager::getInstance().setGameOver(true);
      return 1;
    }
    const bool start_screen = !activeOfType(GAME_START_TYPE).empty();
    if (stage == Stage::AT_START && start_screen) {
      press(qf::KEY_SPACE);
      seen.push_back("start screen");
      stage = Stage::PLAYING;
    } else if (stage == Stage::PLAYING && !activeOfType(PLAYER_TYPE).empty()) {
      if (++passes_played == 30) {
        press(qf::KEY_Q);
        seen.push_back("game");
        stage = Stage::GIVEN_UP;
      }
    } else if (stage == Stage::GIVEN_UP && !activeOfType(GAME_OVER_TYPE).empty()) {
      seen.push_back("game over");
      stage = Stage::GAME_OVER;
    } else if (stage == Stage::GAME_OVER && start_screen) {
      press(qf::KEY_Q);
      seen.push_back("start screen again");
      stage = Stage::QUIT;
    }
    return 1;
  }

  std::vector<std::string> seen;
  int passes = 0;

private:
  enum class Stage { AT_START, PLAYING, GIVEN_UP, GAME_OVER, QUIT };

  static std::vector<qf::Object *> activeOfType(const char *type) {
    std::vector<qf::Object *> active;
    for (qf::Object *p_o : qftest::objectsOfType(type))
      if (p_o->isActive())
        active.push_back(p_o);
    return active;
  }

  // A key pressed and let go, as the input manager reports it.
  static void press(qf::Key key) {
    for (qf::KeyboardAction action : {qf::KEY_PRESSED, qf::KEY_RELEASED}) {
      qf::EventKeyboard event;
      event.setKey(key);
      event.setKeyboardAction(action);
      qf::InputManager::getInstance().onEvent(&event);
    }
  }

  Stage stage = Stage::AT_START;
  int passes_played = 0;
};

TEST(HeadlessRun, TheProgramStartsPlaysAGameAndQuits) {
  qftest::ScratchDir dir;
  // No audio device opens, and a headless run never tries one. Sounds
  // played show in the log at level 5.
  qftest::useNoAudioDevice();
  setenv("QF_LOG_LEVEL", "5", 1);
  std::string error;
  ASSERT_TRUE(qftest::linkGameData(error)) << error;
  dir.writeFile("qf-config.txt", "headless:true,\nrandom_seed:4242,\n");
  // Passes back to back: the splash and the game-over screen count passes.
  qf::Config::getInstance().setFrameTime(0);
  HeadlessUser user;

  testing::internal::CaptureStderr();
  EXPECT_EQ(0, runWraithdrift());
  EXPECT_EQ("", testing::internal::GetCapturedStderr());

  const std::vector<std::string> expected = {"start screen", "game", "game over",
                                             "start screen again"};
  EXPECT_EQ(expected, user.seen);
  EXPECT_LE(user.passes, MOST_PASSES) << "the program did not end";
  const std::vector<std::string> messages = qftest::readLogMessages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ("** Game stopped **", messages[messages.size() - 2]);
  EXPECT_FALSE(qf::GameManager::getInstance().isStarted());
  // Sounds played as the game played them, silently, and the audio library
  // never complained.
  EXPECT_GT(qftest::logCount("Sound::play(): Playing sound."), 0);
  for (const std::string &message : messages) {
    EXPECT_NE(0u, message.rfind("SFML: ", 0)) << message;
    EXPECT_EQ(std::string::npos, message.find("AudioDevice::open(): Warning!")) << message;
  }
}

} // namespace
