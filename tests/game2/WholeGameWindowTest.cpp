// The game's own program in a real window: whole games from the start screen
// to the game-over screen and back, and closing the window at any moment.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"
#include "Stage.h"
#include "support/ScratchDir.h"
#include "support/WindowTesting.h"

namespace {

const char *const MUSIC_PLAYS = "Music::play(): Playing music.";
const char *const GAME_OVER_SOUND = "ResourceManager::getSound(): Looking for sound 'game over'";
const char *const FIRE_SOUND = "ResourceManager::getSound(): Looking for sound 'fire'";
const char *const BANNER = "****************************************************";

void settle(double seconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
}

int pixelsOf(const sf::Image &image, qf::Color color) {
  const sf::Vector2u size = image.getSize();
  return qftest::countPixels(image, 0, 0, static_cast<int>(size.x), static_cast<int>(size.y),
                             qftest::libraryColor(color));
}

// The log ends with the game manager's closing lines.
void expectClosingLines() {
  const std::vector<std::string> messages = qftest::readLogMessages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ("** Game stopped **", messages[messages.size() - 2]);
  EXPECT_EQ(BANNER, messages.back());
}

TEST(WholeGameWindow, TwoGamesFromTheStartScreenToGameOverAndBackThenQuit) {
  QF_REQUIRE_DISPLAY();
  qftest::ScratchDir dir;
  dir.writeFile("qf-config.txt", "random_seed:31337,\n");
  stage::GameProcess game;
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  ASSERT_TRUE(game.waitForWindow(20)) << "no window";

  // The start screen comes after the splash, with its music: the title
  // picture fills the middle of the window in cyan.
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 1, 30)) << "no start screen";
  settle(0.5);
  const int title_cyan = pixelsOf(game.picture(), qf::CYAN);
  EXPECT_GT(title_cyan, 15000);

  // A key starts a game: the game music, and only the little player is cyan.
  ASSERT_TRUE(game.press("space"));
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 2, 10)) << "no game";
  settle(0.5);
  const sf::Image playing = game.picture();
  EXPECT_GT(pixelsOf(playing, qf::CYAN), 0);
  EXPECT_LT(pixelsOf(playing, qf::CYAN), title_cyan / 10);
  const int playing_red = pixelsOf(playing, qf::RED);

  // Q gives up: the game-over picture, large and red, and its sound.
  ASSERT_TRUE(game.press("q"));
  ASSERT_TRUE(game.waitForLog(GAME_OVER_SOUND, 1, 10)) << "no game-over screen";
  settle(0.5);
  const int over_red = pixelsOf(game.picture(), qf::RED);
  EXPECT_GT(over_red, playing_red + 10000);

  // Six seconds later the start screen is back with its music.
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 3, 15)) << "the start screen did not return";
  settle(0.5);
  EXPECT_GT(pixelsOf(game.picture(), qf::CYAN), title_cyan / 2);

  // A second game, left to the ghosts: three of them take the three lives
  // (each touch sounds "fire"; nobody shoots), and the game is over.
  ASSERT_TRUE(game.press("space"));
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 4, 10)) << "no second game";
  ASSERT_TRUE(game.waitForLog(GAME_OVER_SOUND, 2, 150)) << "the ghosts never got the player";
  EXPECT_EQ(3, stage::logMessages(FIRE_SOUND));
  settle(0.5);
  EXPECT_GT(pixelsOf(game.picture(), qf::RED), 10000);
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 5, 15)) << "the start screen did not return";

  // Q on the start screen ends the program.
  settle(0.5);
  ASSERT_TRUE(game.press("q"));
  EXPECT_EQ(0, game.waitForExit(15));
  expectClosingLines();
}

TEST(WholeGameWindow, ClosingTheWindowAtAnyMomentEndsTheProgramWithStatusZero) {
  QF_REQUIRE_DISPLAY();
  enum Moment { START_SCREEN, PLAYING, GAME_OVER };
  for (Moment moment : {START_SCREEN, PLAYING, GAME_OVER}) {
    SCOPED_TRACE("moment " + std::to_string(moment));
    qftest::ScratchDir dir;
    stage::GameProcess game;
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
    ASSERT_TRUE(game.waitForWindow(20)) << "no window";
    ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 1, 30)) << "no start screen";
    if (moment != START_SCREEN) {
      ASSERT_TRUE(game.press("space"));
      ASSERT_TRUE(game.waitForLog(MUSIC_PLAYS, 2, 10)) << "no game";
      settle(1);
    }
    if (moment == GAME_OVER) {
      ASSERT_TRUE(game.press("q"));
      ASSERT_TRUE(game.waitForLog(GAME_OVER_SOUND, 1, 10)) << "no game-over screen";
      settle(1);
    }
    ASSERT_TRUE(game.close());
    EXPECT_EQ(0, game.waitForExit(15));
    expectClosingLines();
  }
}

} // namespace
