// What a view object and a text view put in a real window, compared pixel for pixel with
// the same cells drawn one by one where they belong.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/hud/TextView.h>
#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/WorldManager.h>

#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::Position;
using qf::ViewObject;
using qftest::captureWindow;
using qftest::countPixels;
using qftest::libraryColor;

namespace {

// The default window of 80 x 24 cells, the world started with its view over
// the whole window, and a fresh frame on a black background.
class HudWindow : public ::testing::Test {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    scratch = std::make_unique<qftest::WindowScratch>();
    ASSERT_EQ(0, graphics().startUp());
    ASSERT_EQ(0, world().startUp());
    world().setBoundary(qf::Box(Position(0, 0), 250, 250));
    world().setView(qf::Box(Position(0, 0), 80, 24));
    graphics().swapBuffers();
  }

  void TearDown() override {
    if (scratch)
      world().shutDown();
    scratch.reset();
  }

  static GraphicsManager &graphics() { return GraphicsManager::getInstance(); }
  static qf::WorldManager &world() { return qf::WorldManager::getInstance(); }

  // The picture of text drawn cell by cell from screen column x on screen
  // row y, in color, through the view as it is now; the frame is then cleared.
  static sf::Image pictureOf(const std::vector<std::pair<Position, std::string>> &rows,
                             qf::Color color) {
    const Position corner = world().getView().getCorner();
    for (const auto &row : rows)
      for (std::size_t i = 0; i < row.second.size(); i++)
        graphics().drawCh(Position(corner.getX() + row.first.getX() + static_cast<int>(i),
                                   corner.getY() + row.first.getY()),
                          row.second[i], color);
    const sf::Image picture = captureWindow();
    graphics().swapBuffers();
    return picture;
  }

  // The window's picture after the world draws; the frame is then cleared.
  static sf::Image pictureOfWorld() {
    world().draw();
    const sf::Image picture = captureWindow();
    graphics().swapBuffers();
    return picture;
  }

  static bool samePicture(const sf::Image &a, const sf::Image &b) {
    if (a.getSize() != b.getSize())
      return false;
    for (unsigned y = 0; y < a.getSize().y; y++)
      for (unsigned x = 0; x < a.getSize().x; x++)
        if (a.getPixel(x, y) != b.getPixel(x, y))
          return false;
    return true;
  }

  std::unique_ptr<qftest::WindowScratch> scratch;
};

// "POINTS 120" in a frame: a space, POINTS, a space, 120 and a space in
// columns 60 to 71 of row 1, dashes over the same columns in rows 0 and 2,
// bars in columns 59 and 72.
const std::vector<std::pair<Position, std::string>> BORDERED_POINTS = {
    {Position(60, 0), "------------"},
    {Position(59, 1), "| POINTS 120 |"},
    {Position(60, 2), "------------"},
};

ViewObject *pointsAtTopRight(qf::Color color) {
  auto *p_v = new ViewObject;
  p_v->setViewString("POINTS");
  p_v->setValue(120);
  p_v->setColor(color);
  p_v->setLocation(qf::TOP_RIGHT);
  return p_v;
}

} // namespace

TEST_F(HudWindow, ABorderedLabelIsDrawnInItsExactColumns) {
  const sf::Image expected = pictureOf(BORDERED_POINTS, qf::GREEN);
  ASSERT_GT(countPixels(expected, 0, 0, 1024, 96, libraryColor(qf::GREEN)), 300);
  // One column further right is a different picture: the comparison sees a
  // single column's shift.
  std::vector<std::pair<Position, std::string>> shifted = BORDERED_POINTS;
  for (auto &row : shifted)
    row.first = Position(row.first.getX() + 1, row.first.getY());
  ASSERT_FALSE(samePicture(expected, pictureOf(shifted, qf::GREEN)));

  pointsAtTopRight(qf::GREEN);
  EXPECT_TRUE(samePicture(expected, pictureOfWorld()));
}

TEST_F(HudWindow, TheLabelStaysOnTheSameScreenCellsWhenTheViewMoves) {
  pointsAtTopRight(qf::YELLOW);
  world().setView(qf::Box(Position(30, 5), 80, 24));
  const sf::Image expected = pictureOf(BORDERED_POINTS, qf::YELLOW);
  ASSERT_GT(countPixels(expected, 0, 0, 1024, 96, libraryColor(qf::YELLOW)), 300);
  EXPECT_TRUE(samePicture(expected, pictureOfWorld()));
}

TEST_F(HudWindow, AnUnborderedLabelIsJustItsText) {
  ViewObject *p_v = pointsAtTopRight(qf::CYAN);
  p_v->setBorder(false);
  p_v->setPosition(Position(66, 1));
  const sf::Image expected = pictureOf({{Position(61, 1), "POINTS 120"}}, qf::CYAN);
  ASSERT_GT(countPixels(expected, 0, 0, 1024, 96, libraryColor(qf::CYAN)), 150);
  EXPECT_TRUE(samePicture(expected, pictureOfWorld()));
}

TEST_F(HudWindow, ATextViewIsItsTextInItsColumnsAndChangesWithIt) {
  // "GAME OVER" centred in the middle of the screen: columns 36 to 44 of
  // row 11.
  auto *p_t = new qf::TextView("GAME OVER");
  p_t->setColor(qf::RED);
  const sf::Image centred = pictureOf({{Position(36, 11), "GAME OVER"}}, qf::RED);
  ASSERT_GT(countPixels(centred, 0, 0, 1024, 768, libraryColor(qf::RED)), 150);
  EXPECT_TRUE(samePicture(centred, pictureOfWorld()));

  // Changed while the game runs: other text, colour, place and frame.
  p_t->setText("Space to play again");
  p_t->setColor(qf::YELLOW);
  p_t->setLocation(qf::BOTTOM_LEFT);
  p_t->setJustification(qf::JUSTIFY_LEFT);
  p_t->setBorder(true); // at row 22, starting at column 13
  const sf::Image framed = pictureOf({{Position(13, 21), "-------------------"},
                                      {Position(12, 22), "|Space to play again|"},
                                      {Position(13, 23), "-------------------"}},
                                     qf::YELLOW);
  ASSERT_FALSE(samePicture(centred, framed));
  EXPECT_TRUE(samePicture(framed, pictureOfWorld()));
}
