// What a plant puts in the window: its character in green, tall or low by
// kind, drawn through the view like any world object.

#include <gtest/gtest.h>

#include <memory>

#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/WorldManager.h>

#include "Plant.h"
#include "support/WindowTesting.h"

namespace {

// Cells of the default grid are 12.8 by 32 pixels: cells ten columns apart
// begin exactly 128 pixels apart, so the same glyph looks the same in both.
const int CELL_ROW = 5;

// Whether the pixels around two cells of the same row are alike.
bool sameCells(const sf::Image &image, int x1, int x2) {
  const int left1 = static_cast<int>(12.8f * static_cast<float>(x1));
  const int left2 = static_cast<int>(12.8f * static_cast<float>(x2));
  const int top = 32 * CELL_ROW;
  for (int dy = -4; dy < 36; dy++)
    for (int dx = -6; dx < 19; dx++)
      if (image.getPixel(static_cast<unsigned>(left1 + dx), static_cast<unsigned>(top + dy)) !=
          image.getPixel(static_cast<unsigned>(left2 + dx), static_cast<unsigned>(top + dy)))
        return false;
  return true;
}

TEST(PlantWindow, KindFifteenAndUpIsATallGreenCaretBelowIsALowTilde) {
  QF_REQUIRE_DISPLAY();
  qftest::WindowScratch scratch;
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  ASSERT_EQ(0, graphics.startUp());
  qf::WorldManager &world = qf::WorldManager::getInstance();
  ASSERT_EQ(0, world.startUp());
  world.setBoundary(qf::Box(qf::Position(0, 0), 250, 250));
  // The view's corner is moved: plants stand at world cells.
  world.setView(qf::Box(qf::Position(100, 50), 80, 24));
  graphics.swapBuffers();

  // Plants in view columns 20 and 30, references drawn by hand in 10 and 40.
  auto *p_tall = new Plant;
  p_tall->setKind(15);
  p_tall->setPosition(qf::Position(120, 50 + CELL_ROW));
  auto *p_low = new Plant;
  p_low->setKind(14);
  p_low->setPosition(qf::Position(130, 50 + CELL_ROW));
  world.draw();
  graphics.drawCh(qf::Position(110, 50 + CELL_ROW), '^', qf::GREEN);
  graphics.drawCh(qf::Position(140, 50 + CELL_ROW), '~', qf::GREEN);
  const sf::Image image = qftest::captureWindow();
  EXPECT_TRUE(sameCells(image, 10, 20)) << "kind 15 is not a green '^'";
  EXPECT_TRUE(sameCells(image, 30, 40)) << "kind 14 is not a green '~'";
  EXPECT_FALSE(sameCells(image, 20, 30));
  EXPECT_GT(qftest::countPixels(image, 0, 0, 1024, 768, qftest::libraryColor(qf::GREEN)), 0);
  world.shutDown();
}

} // namespace
