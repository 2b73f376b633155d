// The splash in a real window on the test display, read back pixel by pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <quillfen/core/Config.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/core/Splash.h>
#include <quillfen/core/internal/SplashQuillfen.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "support/ScratchDir.h"
#include "support/WindowTesting.h"

using qftest::captureWindow;
using qftest::countPixels;
using qftest::inkBounds;
using qftest::libraryColor;

namespace {

// The game's window: 1280 x 840 pixels in 80 x 24 cells of 16 x 35.
const int CELL_WIDTH = 16;
const int CELL_HEIGHT = 35;

int cellLeft(int x) { return CELL_WIDTH * x; }
int cellTop(int y) { return CELL_HEIGHT * y; }

// The passes counted from 1.
int currentPass() { return qf::GameManager::getInstance().getStepCount() + 1; }

// A heads-up-display object on the top layer: the world draws it last in
// every pass, so in its draw the window holds the whole picture of the pass,
// which it keeps for chosen passes. In one pass its step handler can press a
// key on the display.
class Camera : public qf::Object {
public:
  Camera(std::map<int, sf::Image> &shots, std::set<int> passes)
      : shots(shots), passes(std::move(passes)) {
    setType("Camera");
    setSolidness(qf::SPECTRAL);
    setAltitude(qf::MAX_ALTITUDE);
    registerInterest(qf::STEP_EVENT);
  }

  bool isViewObject() const override { return true; }

  void draw() override {
    const int pass = currentPass();
    last_pass = pass;
    if (passes.count(pass) != 0)
      shots[pass] = captureWindow();
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::STEP_EVENT)
      return 0;
    if (currentPass() == key_pass) {
      EXPECT_EQ(0, qftest::xdotool("key space"));
      qftest::settleInput();
    }
    return 1;
  }

  int key_pass = -1;
  int last_pass = 0;

private:
  std::map<int, sf::Image> &shots;
  std::set<int> passes;
};

// The engine started as the game starts it, with a window of the game's size
// on the test display and the repository's font, focused for key presses.
class SplashWindow : public ::testing::Test {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    dir.writeFile("qf-config.txt", "window_horizontal_pixels:1280,\n"
                                   "window_vertical_pixels:840,\n"
                                   "font_file:" QF_SOURCE_DIR "/qf-font.ttf,\n");
    ASSERT_EQ(0, game.startUp());
    qf::LogManager::getInstance().setFlush(true);
    qf::Config::getInstance().setFrameTime(1);
    ASSERT_EQ(0, qftest::xdotool("windowfocus --sync " + qftest::windowId()));
  }

  void TearDown() override {
    if (game.isStarted())
      game.shutDown();
  }

  // Keeps the pictures where the developer asked to see them.
  static void keep(const std::map<int, sf::Image> &shots) {
    const char *folder = std::getenv("QF_SCREENSHOT_DIR");
    if (folder == nullptr || folder[0] == '\0')
      return;
    for (const auto &shot : shots)
      shot.second.saveToFile(std::string(folder) + "/splash-pass-" + std::to_string(shot.first) +
                             ".png");
  }

  qftest::ScratchDir dir;
  qf::GameManager &game = qf::GameManager::getInstance();
};

// Whether the two pictures are the same inside [left, right) x [top, bottom).
bool sameInside(const sf::Image &a, const sf::Image &b, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; y++)
    for (int x = left; x < right; x++)
      if (a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
          b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))
        return false;
  return true;
}

// How far a glyph's ink may reach past its cell: a bold glyph is a little
// wider than its cell, and its baseline sits low, so an underscore reaches a
// few pixels into the cell below.
const int INK_SLACK_X = 4;
const int INK_SLACK_Y = 8;

// Whether an ink rectangle lies inside the cells [left, right) x [top,
// bottom), up to that reach.
::testing::AssertionResult inkInsideCells(const sf::IntRect &ink, int left, int top, int right,
                                          int bottom) {
  if (ink.width == 0)
    return ::testing::AssertionFailure() << "no ink";
  if (ink.left >= cellLeft(left) - INK_SLACK_X &&
      ink.left + ink.width <= cellLeft(right) + INK_SLACK_X && ink.top >= cellTop(top) &&
      ink.top + ink.height <= cellTop(bottom) + INK_SLACK_Y)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "ink at " << ink.left << "," << ink.top << " size " << ink.width << "x" << ink.height
         << " outside cells " << left << ".." << right << " x " << top << ".." << bottom;
}

} // namespace

TEST_F(SplashWindow, TheNameShowsWhereItIsAndTheQuillLandsWithoutHidingAnyOfIt) {
  std::map<int, sf::Image> shots;
  new Camera(shots, {8, 20, 50, 89, 90});
  ASSERT_EQ(0, qf::splash());
  keep(shots);
  ASSERT_EQ(5u, shots.size());
  const sf::Color green = libraryColor(qf::GREEN);
  const sf::Color blue = libraryColor(qf::BLUE);

  // Sliding in, at 63: its frame starts in column 40 and runs off the right.
  EXPECT_TRUE(inkInsideCells(inkBounds(shots[8], green), 40, 8, 80, 16));
  EXPECT_GT(inkBounds(shots[8], green).left + inkBounds(shots[8], green).width, cellLeft(78));

  // At rest at 33 (columns 10 to 56), the emblem still below the view; the
  // letters leave the name's last five columns free above the underline,
  // where the emblem settles.
  EXPECT_TRUE(inkInsideCells(inkBounds(shots[20], green), 10, 8, 57, 16));
  EXPECT_EQ(0, inkBounds(shots[20], blue).width);
  EXPECT_EQ(0, countPixels(shots[20], cellLeft(52) + INK_SLACK_X, cellTop(8), cellLeft(57),
                           cellTop(15), green));

  // The quill in flight, blue, in its box at (57, 13).
  EXPECT_TRUE(inkInsideCells(inkBounds(shots[50], blue), 52, 10, 63, 17));

  // Landed, green, at (56, 13): the letters (columns 10 to 51, rows 8 to 14)
  // look exactly as before it came, and the underline in row 15 runs from
  // the first column to the quill's point in column 56. Only the underline
  // reaches the lower half of row 15.
  EXPECT_EQ(0, inkBounds(shots[89], blue).width);
  EXPECT_TRUE(inkInsideCells(inkBounds(shots[89], green), 10, 8, 61, 16));
  EXPECT_TRUE(sameInside(shots[20], shots[89], cellLeft(10), cellTop(8), cellLeft(52),
                         cellTop(15) + INK_SLACK_Y));
  const int underline_top = cellTop(15) + CELL_HEIGHT / 2;
  const int underline_bottom = cellTop(16) + INK_SLACK_Y;
  for (int column = 10; column <= 56; column++)
    EXPECT_GT(countPixels(shots[89], cellLeft(column), underline_top, cellLeft(column + 1),
                          underline_bottom, green),
              0)
        << "underline missing in column " << column;
  EXPECT_EQ(0, countPixels(shots[89], cellLeft(58), underline_top, cellLeft(80), underline_bottom,
                           green));

  // The last pass draws neither.
  EXPECT_EQ(0, inkBounds(shots[90], green).width);
  EXPECT_EQ(0, inkBounds(shots[90], blue).width);
}

TEST_F(SplashWindow, AKeyPressedOnTheWindowEndsTheSplashInTheNextPass) {
  std::map<int, sf::Image> shots;
  auto *p_camera = new Camera(shots, {});
  p_camera->key_pass = 3; // after this pass's input was read
  ASSERT_EQ(0, qf::splash());
  EXPECT_EQ(4, game.getStepCount());
  EXPECT_EQ(4, p_camera->last_pass);
  qftest::xdotool("keyup space");
}
