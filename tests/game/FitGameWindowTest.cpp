// Wraithdrift configured with a resizable window and a fitted grid, played
// under a real window manager: it keeps its start-up resize, plays in a
// window the player resizes and in full screen (F11), the reticle on the
// cell under the pointer every time; the session, recorded meanwhile,
// replays to a match.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include <SFML/Graphics/Image.hpp>

#include "support/GameProcess.h"
#include "support/ScratchDir.h"
#include "support/WindowManager.h"
#include "support/WindowTesting.h"

using qftest::logCount;
using qftest::logHas;
using Cell = std::pair<int, int>;

namespace {

const int COLUMNS = 80;
const int ROWS = 24;

const sf::Color CYAN(0, 255, 255); // the start screen and the player
const sf::Color RED(255, 0, 0);    // the reticle

// The cell of a grid covering area of the picture that holds the middle of
// everything of the colour; (-99, -99) when nothing is. A bold glyph may
// reach into the next cell; its middle stays in its own.
Cell cellOf(const sf::Image &image, const sf::IntRect &area, sf::Color color) {
  const sf::IntRect ink = qftest::inkBounds(image, color);
  if (ink.width == 0)
    return {-99, -99};
  const int x = ink.left + ink.width / 2 - area.left;
  const int y = ink.top + ink.height / 2 - area.top;
  return {x * COLUMNS / area.width, y * ROWS / area.height};
}

// The pixel at the middle of a cell of a grid covering area, as xdotool
// arguments.
std::string pixelOf(const sf::IntRect &area, Cell cell) {
  return std::to_string(area.left + (2 * cell.first + 1) * area.width / (2 * COLUMNS)) + " " +
         std::to_string(area.top + (2 * cell.second + 1) * area.height / (2 * ROWS));
}

void drive(const std::string &args) { ASSERT_EQ(0, qftest::xdotool(args)) << args; }

} // namespace

TEST(FitGameWindow, PlaysFittedInAnyWindowAndFullScreenWithTheReticleOnThePointersCell) {
  QF_REQUIRE_DISPLAY();
  qftest::WindowManager manager;
  QF_REQUIRE_WINDOW_MANAGER(manager);
  qftest::ScratchDir dir;
  dir.writeFile("qf-config.txt",
                "random_seed:29,\nwindow_style:resizable,\nwindow_scaling:fit,\n");
  qftest::GameProcess game;
  std::string error;
  ASSERT_TRUE(game.start(error, {"--record", "fit.qfrec"})) << error;
  ASSERT_TRUE(game.waitForWindow(20)) << "no window titled Wraithdrift appeared";

  // The start screen, in the game's own 1280 x 840 window: the 1024 x 768
  // grid fitted to 1120 x 840, between bars 80 pixels wide.
  ASSERT_TRUE(qftest::waitFor([] { return logHas(qftest::LOOP_STARTED); }, 10000));
  if (!logHas(qftest::PLAYER_LOADED)) {
    ASSERT_TRUE(game.press("space"));
  }
  ASSERT_TRUE(game.waitForLog(qftest::MUSIC_PLAYED, 1, 10)) << "the start music never started";
  qftest::pause(300);
  sf::Image shot = game.picture();
  ASSERT_EQ(sf::Vector2u(1280, 840), shot.getSize()) << "the game sizes its window";
  sf::IntRect area(80, 0, 1120, 840);
  const sf::IntRect title = qftest::inkBounds(shot, CYAN);
  EXPECT_GE(title.left, area.left);
  EXPECT_LE(title.left + title.width, area.left + area.width);
  EXPECT_NEAR(640, title.left + title.width / 2, 40) << "the picture in the middle";
  EXPECT_EQ(80 * 840, qftest::countPixels(shot, 0, 0, 80, 840, sf::Color::Black))
      << "the left bar is the background";
  EXPECT_EQ(80 * 840, qftest::countPixels(shot, 1200, 0, 1280, 840, sf::Color::Black))
      << "the right bar is the background";

  // A game: the reticle on the cell under the pointer.
  ASSERT_TRUE(game.press("e"));
  ASSERT_TRUE(game.waitForLog(qftest::MUSIC_PLAYED, 2, 10)) << "the game music never started";
  enum Change { NONE, RESIZE, F11 };
  const struct {
    Change change;
    sf::Vector2u window;
    sf::IntRect area;
    Cell aim;
  } steps[] = {
      {NONE, {1280, 840}, {80, 0, 1120, 840}, {60, 12}},
      // Resized taller than the grid: bars above and below.
      {RESIZE, {1000, 1000}, {0, 125, 1000, 750}, {20, 5}},
      // Wider, and smaller than the grid.
      {RESIZE, {900, 400}, {183, 0, 533, 400}, {70, 20}},
      // Full screen on the 2560 x 1600 display.
      {F11, {2560, 1600}, {213, 0, 2133, 1600}, {75, 2}},
      // And back to the window it was.
      {F11, {900, 400}, {183, 0, 533, 400}, {3, 21}},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(std::to_string(step.window.x) + "x" + std::to_string(step.window.y));
    if (step.change == RESIZE)
      drive("windowsize --sync " + game.window() + " " + std::to_string(step.window.x) + " " +
            std::to_string(step.window.y));
    if (step.change == F11) {
      // The window is made anew, to full screen or back.
      ASSERT_TRUE(game.press("F11"));
      ASSERT_TRUE(game.waitForNewWindow(10)) << "no new window";
    }
    ASSERT_TRUE(qftest::waitFor(
        [&] {
          const sf::IntRect geometry = qftest::windowGeometry(game.window());
          return geometry.width == static_cast<int>(step.window.x) &&
                 geometry.height == static_cast<int>(step.window.y);
        },
        10000));
    if (step.window.x == 2560) {
      EXPECT_EQ(sf::IntRect(0, 0, 2560, 1600), qftest::windowGeometry(game.window()))
          << "the window covers the screen";
    }
    qftest::pause(300);
    drive("mousemove --window " + game.window() + " " + pixelOf(step.area, step.aim));
    qftest::pause(400);
    shot = game.picture();
    ASSERT_EQ(step.window, shot.getSize());
    EXPECT_EQ(step.aim, cellOf(shot, step.area, RED));
    // One glyph's ink, on the grid: nothing else red, nothing on the bars.
    const sf::IntRect red = qftest::inkBounds(shot, RED);
    EXPECT_LT(red.width, 2 * step.area.width / COLUMNS);
    EXPECT_LT(red.height, step.area.height / ROWS);
    EXPECT_GE(red.left, step.area.left);
    EXPECT_LE(red.top + red.height, step.area.top + step.area.height);
  }
  EXPECT_EQ(0, logCount("GraphicsManager::setFullscreen(): Unable to make the window anew!"));

  ASSERT_TRUE(game.close());
  ASSERT_EQ(0, game.waitForExit(15));

  // Recorded as cells, the session replays to the same digests.
  const qftest::GameRun replay = qftest::runGame({"--replay", "fit.qfrec", "--fast"});
  EXPECT_EQ(0, replay.status) << replay.out << replay.err;
  EXPECT_NE(std::string::npos, replay.out.find(" digests matched")) << replay.out;
}
