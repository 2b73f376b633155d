// Where the grid lies in a window of any size, for each scaling, and which
// pixel of the drawn grid lies under a pixel of the window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <quillfen/graphics/internal/GridLayout.h>

using qf::GridLayout;

namespace {

std::string describe(const sf::IntRect &r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + " at (" +
         std::to_string(r.left) + "," + std::to_string(r.top) + ")";
}

} // namespace

TEST(GridLayout, EachScalingPlacesTheGridAsItSays) {
  const struct {
    qf::WindowScaling scaling;
    sf::Vector2i configured;
    sf::Vector2u window;
    sf::IntRect area;
    sf::Vector2i drawn;
  } cases[] = {
      // Stretched: the whole window, drawn at the configured size.
      {qf::SCALING_STRETCH, {1024, 768}, {1280, 840}, {0, 0, 1280, 840}, {1024, 768}},
      {qf::SCALING_STRETCH, {1024, 768}, {1024, 768}, {0, 0, 1024, 768}, {1024, 768}},
      // Fitted: as large as the proportions allow, centred, drawn at that size.
      {qf::SCALING_FIT, {1024, 768}, {1024, 768}, {0, 0, 1024, 768}, {1024, 768}},
      {qf::SCALING_FIT, {1024, 768}, {1920, 1080}, {240, 0, 1440, 1080}, {1440, 1080}},
      {qf::SCALING_FIT, {1024, 768}, {1280, 840}, {80, 0, 1120, 840}, {1120, 840}},
      {qf::SCALING_FIT, {1024, 768}, {1024, 1000}, {0, 116, 1024, 768}, {1024, 768}},
      {qf::SCALING_FIT, {1024, 768}, {500, 900}, {0, 262, 500, 375}, {500, 375}},
      // 1024 x 200 / 768 = 266.67 rounds to 267.
      {qf::SCALING_FIT, {1024, 768}, {300, 200}, {16, 0, 267, 200}, {267, 200}},
      // 2 x 5 / 3 = 3.33 rounds to 3; the one pixel left over goes below.
      {qf::SCALING_FIT, {3, 2}, {5, 5}, {0, 1, 5, 3}, {5, 3}},
      // 1024 x 700 / 768 = 933.33 rounds to 933.
      {qf::SCALING_FIT, {1024, 768}, {1000, 700}, {33, 0, 933, 700}, {933, 700}},
      // Whole multiples: the largest that fits.
      {qf::SCALING_INTEGER, {400, 240}, {900, 650}, {50, 85, 800, 480}, {800, 480}},
      {qf::SCALING_INTEGER, {400, 240}, {1199, 959}, {199, 239, 800, 480}, {800, 480}},
      {qf::SCALING_INTEGER, {400, 240}, {1250, 800}, {25, 40, 1200, 720}, {1200, 720}},
      {qf::SCALING_INTEGER, {400, 240}, {400, 240}, {0, 0, 400, 240}, {400, 240}},
      // Not even once: fitted instead.
      {qf::SCALING_INTEGER, {1024, 768}, {1000, 700}, {33, 0, 933, 700}, {933, 700}},
      {qf::SCALING_INTEGER, {400, 240}, {399, 500}, {0, 130, 399, 239}, {399, 239}},
      // Nothing to split: stretched.
      {qf::SCALING_FIT, {1024, 768}, {0, 0}, {0, 0, 0, 0}, {1024, 768}},
      {qf::SCALING_INTEGER, {0, 768}, {800, 600}, {0, 0, 800, 600}, {0, 768}},
      {static_cast<qf::WindowScaling>(7), {1024, 768}, {800, 800}, {0, 0, 800, 800}, {1024, 768}},
  };
  for (const auto &c : cases) {
    const GridLayout layout = qf::layOutGrid(c.scaling, c.configured, c.window);
    SCOPED_TRACE("scaling " + std::to_string(c.scaling) + ", " + std::to_string(c.configured.x) +
                 "x" + std::to_string(c.configured.y) + " in " + std::to_string(c.window.x) +
                 "x" + std::to_string(c.window.y));
    EXPECT_EQ(c.area, layout.area) << describe(layout.area);
    EXPECT_EQ(c.drawn, layout.drawn);
  }
}

// Whatever the window, the fitted grid keeps the configured proportions to
// within the rounding of one side, touches two opposite edges, and sits in
// the middle to within a pixel.
TEST(GridLayout, AFittedGridKeepsItsProportionsAndItsMiddle) {
  const sf::Vector2i configured(1024, 768);
  for (unsigned width = 50; width <= 2600; width += 37) {
    for (unsigned height = 40; height <= 1700; height += 53) {
      const GridLayout layout = qf::layOutGrid(qf::SCALING_FIT, configured, {width, height});
      const sf::IntRect &a = layout.area;
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ": " + describe(a));
      ASSERT_TRUE(a.width == static_cast<int>(width) || a.height == static_cast<int>(height));
      ASSERT_LE(a.width, static_cast<int>(width));
      ASSERT_LE(a.height, static_cast<int>(height));
      // width / height = 1024 / 768, one side rounded to whole pixels.
      ASSERT_LE(std::abs(a.width * 768 - a.height * 1024), 1024);
      ASSERT_LE(std::abs(2 * a.left + a.width - static_cast<int>(width)), 1);
      ASSERT_LE(std::abs(2 * a.top + a.height - static_cast<int>(height)), 1);
    }
  }
}

TEST(GridLayout, APixelOfTheWindowFallsOnThePixelOfTheGridDrawnThere) {
  const GridLayout stretched = qf::layOutGrid(qf::SCALING_STRETCH, {1024, 768}, {2048, 1000});
  const GridLayout fitted = qf::layOutGrid(qf::SCALING_FIT, {1024, 768}, {1920, 1080});
  const struct {
    const GridLayout *layout;
    sf::Vector2i window_pixel;
    sf::Vector2i grid_pixel;
  } cases[] = {
      {&stretched, {0, 0}, {0, 0}},
      // Pixel 2047 of 2048 covers 1023.5 to 1024 of the grid: pixel 1023.
      {&stretched, {2047, 999}, {1023, 767}},
      {&stretched, {1, 1}, {0, 0}},
      {&stretched, {3, 2}, {1, 1}},
      {&stretched, {-1, -1}, {-1, -1}},
      {&fitted, {240, 0}, {0, 0}},
      {&fitted, {239, 0}, {-1, 0}},
      {&fitted, {1679, 1079}, {1439, 1079}},
      {&fitted, {1680, 540}, {1440, 540}},
      {&fitted, {0, -5}, {-240, -5}},
      // Far off the window: held to the int range.
      {&fitted, {-2147483647 - 1, 2147483647}, {-2147483647 - 1, 2147483647}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.grid_pixel, qf::gridPixelAt(*c.layout, c.window_pixel))
        << c.window_pixel.x << "," << c.window_pixel.y;
}

TEST(GridLayout, FloorDivisionRoundsTowardMinusInfinity) {
  EXPECT_EQ(1, qf::floorDivide(3, 3));
  EXPECT_EQ(0, qf::floorDivide(2, 3));
  EXPECT_EQ(-1, qf::floorDivide(-1, 3));
  EXPECT_EQ(-1, qf::floorDivide(-3, 3));
  EXPECT_EQ(-2, qf::floorDivide(-4, 3));
  EXPECT_EQ(0, qf::floorDivide(5, 0));
  EXPECT_EQ(0, qf::floorDivide(5, -2));
}
