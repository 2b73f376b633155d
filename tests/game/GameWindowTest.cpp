// The game binary played in a real window on the suite's virtual display:
// started from a game folder, driven from outside with xdotool, looked at
// through screenshots and its log.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "support/Audio.h"
#include "support/GameProcess.h"
#include "support/ScratchDir.h"
#include "support/WindowTesting.h"

using qftest::LOOP_STARTED;
using qftest::MUSIC_PLAYED;
using qftest::PLAYER_LOADED;
using qftest::logCount;
using qftest::logHas;
using qftest::pause;
using qftest::waitFor;
using qftest::xdotool;
using Cell = std::pair<int, int>;

namespace {

const char *const SOUND_PLAYED = "Sound::play(): Playing sound.";

// The game's grid, as configured by default: 80 by 24 cells.
const int COLUMNS = 80;
const int ROWS = 24;

const sf::Color CYAN(0, 255, 255);   // the start screen and the player
const sf::Color RED(255, 0, 0);      // the reticle
const sf::Color YELLOW(255, 255, 0); // bullets
const sf::Color WHITE(255, 255, 255); // the displays

// The game started from a folder laid out like the game's own: its sprites,
// sounds and font beside it. Its log is read from that folder.
class GameWindow : public ::testing::Test {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    dir = std::make_unique<qftest::ScratchDir>();
    // A game laid out with no ruins and no items on the first screen or on
    // the walk to the right: ruins are white like the displays, health
    // packs red like the reticle, ammunition yellow like the bullets. The
    // ghosts are still far off while the test plays.
    dir->writeFile("qf-config.txt", "random_seed:29,\n");
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
    ASSERT_TRUE(game.waitForWindow(20)) << "no window titled Wraithdrift appeared";
    window = game.window();
  }

  // The game's exit status once it has ended, or -1 if it is still running
  // after the time given.
  int exitStatus(int milliseconds) { return game.waitForExit(milliseconds / 1000.0); }

  void press(const std::string &keys) {
    ASSERT_EQ(0, xdotool("windowfocus --sync " + window));
    ASSERT_EQ(0, xdotool(keys));
  }

  // Waits for the engine's splash to end by itself (three seconds) and for
  // the start screen and its music. A key would end the splash sooner, but
  // one pressed just as the splash ends by itself starts a game instead.
  void reachStartScreen() {
    ASSERT_TRUE(waitFor([] { return logHas(LOOP_STARTED); }, 10000));
    ASSERT_TRUE(waitFor([] { return logCount(MUSIC_PLAYED) >= 1; }, 15000))
        << "the start music never started";
    pause(300);
  }

  void closeWindow() { ASSERT_TRUE(game.close()); }

  void expectClosingLines() {
    const std::vector<std::string> messages = qftest::readLogMessages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ("** Game stopped **", messages[messages.size() - 2]);
    EXPECT_EQ("****************************************************", messages.back());
  }

  sf::Image screenshot() {
    const std::string file = "shot" + std::to_string(shots++) + ".png";
    const std::string command = "/usr/bin/import -window " + window + " " + file;
    sf::Image image;
    if (std::system(command.c_str()) != 0 || !image.loadFromFile(file))
      ADD_FAILURE() << "no screenshot of window " << window;
    return image;
  }

  // The cells of the game's grid that show a glyph of this colour.
  static std::set<Cell> cellsIn(const sf::Image &image, sf::Color color) {
    std::set<Cell> cells;
    const int width = static_cast<int>(image.getSize().x) / COLUMNS;
    const int height = static_cast<int>(image.getSize().y) / ROWS;
    for (int row = 0; row < ROWS; row++)
      for (int column = 0; column < COLUMNS; column++)
        if (qftest::countPixels(image, column * width, row * height, (column + 1) * width,
                                (row + 1) * height, color) >= 3)
          cells.insert({column, row});
    return cells;
  }

  // The pixel at the middle of a cell of the 1280 by 840 window.
  static std::string pixelOf(Cell cell) {
    const int width = 1280 / COLUMNS;
    const int height = 840 / ROWS;
    return std::to_string(cell.first * width + width / 2) + " " +
           std::to_string(cell.second * height + height / 2);
  }

  std::unique_ptr<qftest::ScratchDir> dir;
  // Declared after the folder, so the game ends before the folder goes.
  qftest::GameProcess game;
  std::string window;
  int shots = 0;
};

TEST_F(GameWindow, PlaysFromTheStartScreenThroughWalkingAimingAndShooting) {
  reachStartScreen();
  sf::Image shot = screenshot();
  EXPECT_EQ(1280u, shot.getSize().x) << "the game sizes its window";
  EXPECT_EQ(840u, shot.getSize().y);
  // The start screen: a large picture in the middle of the screen.
  const std::set<Cell> title = cellsIn(shot, CYAN);
  ASSERT_GE(title.size(), 50u);
  int left = COLUMNS, right = -1, top = ROWS, bottom = -1;
  for (const Cell &c : title) {
    left = std::min(left, c.first);
    right = std::max(right, c.first);
    top = std::min(top, c.second);
    bottom = std::max(bottom, c.second);
  }
  EXPECT_NEAR(COLUMNS / 2, (left + right) / 2, 3);
  EXPECT_NEAR(ROWS / 2, (top + bottom) / 2, 3);
  EXPECT_GE(right - left, 40);

  // A key starts a game: the player in the middle, the reticle on it.
  press("key e");
  ASSERT_TRUE(waitFor([] { return logCount(MUSIC_PLAYED) >= 2; }, 5000))
      << "the game music never started";
  pause(300);
  shot = screenshot();
  const std::set<Cell> middle = {{39, 11}, {40, 11}, {41, 11}, {39, 12}, {40, 12},
                                 {41, 12}, {39, 13}, {40, 13}, {41, 13}};
  std::set<Cell> player = cellsIn(shot, CYAN);
  EXPECT_FALSE(player.empty());
  for (const Cell &c : player)
    EXPECT_TRUE(middle.count(c)) << "player cell " << c.first << "," << c.second;
  EXPECT_EQ((std::set<Cell>{{40, 12}}), cellsIn(shot, RED));
  // The weapon display at the top left ("Space Revolver 0") and the lives
  // display in the top middle ("LIVES 3"), each framed.
  int weapon_cells = 0;
  int lives_cells = 0;
  for (const Cell &c : cellsIn(shot, WHITE)) {
    EXPECT_LE(c.second, 2) << "only the displays are white";
    if (c.second == 1 && c.first >= 4 && c.first <= 21)
      weapon_cells++;
    if (c.second == 1 && c.first >= 35 && c.first <= 45)
      lives_cells++;
  }
  EXPECT_GE(weapon_cells, 14);
  EXPECT_GE(lives_cells, 7);

  // Holding D walks the player right: the view follows it, so the world,
  // and the reticle on its cell, slide left past it.
  press("keydown d");
  pause(1000);
  press("keyup d");
  pause(200);
  shot = screenshot();
  player = cellsIn(shot, CYAN);
  EXPECT_FALSE(player.empty());
  for (const Cell &c : player)
    EXPECT_TRUE(middle.count(c)) << "player cell " << c.first << "," << c.second;
  const std::set<Cell> reticle = cellsIn(shot, RED);
  ASSERT_EQ(1u, reticle.size());
  const Cell mark = *reticle.begin();
  EXPECT_EQ(12, mark.second);
  const int walked = 40 - mark.first;
  EXPECT_GE(walked, 6) << "about 30 steps of walking, two columns every second step";
  EXPECT_EQ(0, walked % 2) << "the player walks two columns at a time";

  // The reticle sits on the cell under the pointer.
  const Cell aim = {60, 12};
  ASSERT_EQ(0, xdotool("mousemove --window " + window + " " + pixelOf(aim)));
  pause(300);
  shot = screenshot();
  EXPECT_EQ((std::set<Cell>{aim}), cellsIn(shot, RED));

  // Holding the left button fires the revolver at it: bullets fly right
  // along the player's row, and each shot sounds.
  press("mousedown 1");
  pause(1200);
  shot = screenshot();
  press("mouseup 1");
  std::set<Cell> bullets = cellsIn(shot, YELLOW);
  EXPECT_FALSE(bullets.empty()) << "no bullet in flight";
  for (const Cell &c : bullets) {
    EXPECT_EQ(12, c.second);
    EXPECT_GT(c.first, 41);
  }
  EXPECT_GE(logCount(SOUND_PLAYED), 1);
  EXPECT_TRUE(logHas("ResourceManager::getSound(): Looking for sound 'fire'"));

  // Q gives up: the player leaves the world.
  press("key q");
  pause(300);
  shot = screenshot();
  for (const Cell &c : cellsIn(shot, CYAN))
    EXPECT_FALSE(middle.count(c)) << "a player is still drawn at " << c.first << "," << c.second;

  closeWindow();
  EXPECT_EQ(0, exitStatus(10000));
  expectClosingLines();
}

TEST_F(GameWindow, ClosingTheWindowDuringTheSplashEndsTheProgramWithoutLoadingAGame) {
  ASSERT_TRUE(waitFor([] { return logHas(LOOP_STARTED); }, 10000));
  ASSERT_FALSE(logHas(PLAYER_LOADED)) << "the splash is over already";
  closeWindow();
  EXPECT_EQ(0, exitStatus(5000)) << "the program did not end promptly";
  expectClosingLines();
  EXPECT_FALSE(logHas(PLAYER_LOADED)) << "nothing of the game is loaded";
  EXPECT_EQ(0, logCount(MUSIC_PLAYED)) << "no start screen";
}

TEST_F(GameWindow, ClosingTheWindowAtTheStartScreenEndsTheProgram) {
  reachStartScreen();
  closeWindow();
  EXPECT_EQ(0, exitStatus(5000)) << "the program did not end promptly";
  expectClosingLines();
  EXPECT_EQ(1, logCount(MUSIC_PLAYED)) << "no game was started";
}

TEST_F(GameWindow, QAtTheStartScreenEndsTheProgram) {
  reachStartScreen();
  press("key q");
  EXPECT_EQ(0, exitStatus(5000));
  expectClosingLines();
  EXPECT_EQ(1, logCount(MUSIC_PLAYED)) << "no game was started";
}

// On a machine without a sound card the game plays as anywhere else: the
// log says once that there is no audio device, sounds are still played (and
// logged) silently, and the terminal hears nothing of the audio library.
TEST(GameWithoutSound, OneWarningInTheLogAndNothingOnStandardError) {
  QF_REQUIRE_DISPLAY();
  qftest::ScratchDir dir;
  dir.writeFile("qf-config.txt", "random_seed:29,\n");
  qftest::GameProcess game;
  game.setAudioDriver(qftest::NO_AUDIO_DRIVER);
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  ASSERT_TRUE(game.waitForWindow(20)) << "no window titled Wraithdrift appeared";
  ASSERT_TRUE(game.waitForLog(LOOP_STARTED, 1, 10));
  // The splash ends by itself; a key then would race it.
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYED, 1, 15)) << "no start screen";
  // A game, given up at once: its music, then the game-over sound, then
  // the start screen's music again.
  ASSERT_TRUE(game.press("space"));
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYED, 2, 10)) << "no game";
  ASSERT_TRUE(game.press("q"));
  ASSERT_TRUE(game.waitForLog(MUSIC_PLAYED, 3, 20)) << "no start screen after the game";
  ASSERT_TRUE(game.press("q"));
  EXPECT_EQ(0, game.waitForExit(10));

  EXPECT_EQ("", game.errors());
  int warnings = 0;
  for (const std::string &message : qftest::readLogMessages())
    warnings += message.rfind("AudioDevice::open(): Warning! Cannot open the audio device", 0) == 0;
  EXPECT_EQ(1, warnings);
  EXPECT_GE(logCount(SOUND_PLAYED), 1) << "the game-over sound";
}

} // namespace
