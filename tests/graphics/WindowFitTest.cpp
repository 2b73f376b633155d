// The grid in a window of another size than the configured one: fitted in
// proportion and centred with bars of the background colour, at whole
// multiples, stretched as before; resized by the user under a real window
// manager and by the game; glyphs drawn at the size they appear. Pictures
// are read back from the window.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <quillfen/core/Config.h>
#include <quillfen/graphics/GraphicsManager.h>

#include "support/WindowManager.h"
#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::Position;
using qf::Rgba;
using qftest::captureWindow;
using qftest::countPixels;
using qftest::WindowScratch;

namespace {

// The grid the tests fit: 40 x 12 cells of 10 x 20 pixels, on blue, so that
// the bars are blue.
const sf::Vector2i GRID(400, 240);
const int COLUMNS = 40;
const int ROWS = 12;
const sf::Color BARS = sf::Color::Blue;
// Every cell's own background, so that the grid shows where it lies.
const Rgba CELL_BACKGROUND(96, 0, 0);

GraphicsManager &graphics() { return GraphicsManager::getInstance(); }

// Sets the grid, style and scaling for the next start-up.
void configure(qf::WindowScaling scaling, int style, sf::Vector2i pixels = GRID) {
  qf::Config &config = qf::Config::getInstance();
  config.setWindowHorizontalPixels(pixels.x);
  config.setWindowVerticalPixels(pixels.y);
  config.setWindowHorizontalChars(COLUMNS);
  config.setWindowVerticalChars(ROWS);
  config.setWindowStyle(style);
  config.setWindowScaling(scaling);
  config.setWindowBackgroundColor(qf::BLUE);
}

// Every cell with its own background and a glyph, in colours that change
// along the rows: text whose glyphs have curves, diagonals and thin lines.
void drawScene() {
  static const char text[] = "Quillfen fits any screen: @#%&*/\\|0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int y = 0; y < ROWS; y++)
    for (int x = 0; x < COLUMNS; x++) {
      const char32_t glyph = static_cast<unsigned char>(text[(x + 7 * y) % (sizeof text - 1)]);
      const Rgba fg(static_cast<std::uint8_t>(255 - 20 * y), static_cast<std::uint8_t>(6 * x),
                    static_cast<std::uint8_t>(128 + 10 * y));
      graphics().drawCh(Position(x, y), glyph, fg, CELL_BACKGROUND);
    }
}

// A fresh frame with the scene, read back.
sf::Image sceneNow() {
  graphics().swapBuffers();
  drawScene();
  return captureWindow();
}

std::string sizeText(sf::Vector2u size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Pixels of image outside area.
long outside(const sf::Image &image, const sf::IntRect &area) {
  return static_cast<long>(image.getSize().x) * image.getSize().y -
         static_cast<long>(area.width) * area.height;
}

// The picture in a window of this size holds the grid at area, centred, with
// bars of the background colour around it and none inside it.
void expectGridAt(const sf::Image &image, const sf::IntRect &area) {
  const int width = static_cast<int>(image.getSize().x);
  const int height = static_cast<int>(image.getSize().y);
  // Centred, to within the odd pixel.
  EXPECT_LE(std::abs(2 * area.left + area.width - width), 1);
  EXPECT_LE(std::abs(2 * area.top + area.height - height), 1);
  const long bars = countPixels(image, 0, 0, width, height, BARS) -
                    countPixels(image, area.left, area.top, area.left + area.width,
                                area.top + area.height, BARS);
  EXPECT_EQ(outside(image, area), bars) << "every pixel beside the grid is the background";
  // The cells cover their area (but for the last pixel of each side, which a
  // cell's edge, rounded down, may leave out).
  EXPECT_EQ(0, countPixels(image, area.left, area.top, area.left + area.width - 1,
                           area.top + area.height - 1, BARS))
      << "nothing of the background shows inside the grid";
  const sf::Color cell(CELL_BACKGROUND.r, CELL_BACKGROUND.g, CELL_BACKGROUND.b);
  EXPECT_GT(countPixels(image, area.left, area.top, area.left + 3, area.top + 3, cell), 0)
      << "the grid's top-left corner is at the area's";
}

} // namespace

// The user resizes a resizable window under a real window manager: the grid
// follows, wider or taller than its proportions, larger or smaller than its
// configured size, in each scaling.
TEST(WindowFit, TheUserResizesAndTheGridFitsCentredBetweenBarsOfTheBackground) {
  QF_REQUIRE_DISPLAY();
  qftest::WindowManager manager;
  QF_REQUIRE_WINDOW_MANAGER(manager);
  const struct {
    qf::WindowScaling scaling;
    sf::Vector2u window;
    sf::IntRect area;
  } cases[] = {
      // Wider than 5:3: bars left and right; 400 x 400 / 240 = 666.67.
      {qf::SCALING_FIT, {1000, 400}, {166, 0, 667, 400}},
      // Taller: bars above and below.
      {qf::SCALING_FIT, {500, 900}, {0, 300, 500, 300}},
      // Smaller than configured.
      {qf::SCALING_FIT, {300, 300}, {0, 60, 300, 180}},
      // Exactly in proportion: no bars.
      {qf::SCALING_FIT, {1000, 600}, {0, 0, 1000, 600}},
      // Whole multiples: 2, 3 and 1 times; less than once, fitted.
      {qf::SCALING_INTEGER, {900, 650}, {50, 85, 800, 480}},
      {qf::SCALING_INTEGER, {1300, 900}, {50, 90, 1200, 720}},
      {qf::SCALING_INTEGER, {1000, 400}, {300, 80, 400, 240}},
      {qf::SCALING_INTEGER, {350, 700}, {0, 245, 350, 210}},
      // Stretched: the whole window, as before.
      {qf::SCALING_STRETCH, {1000, 400}, {0, 0, 1000, 400}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("scaling " + std::to_string(c.scaling) + " in " + sizeText(c.window));
    WindowScratch scratch;
    configure(c.scaling, qf::WINDOW_STYLE_RESIZABLE);
    ASSERT_EQ(0, graphics().startUp());
    const std::string id = qftest::windowId();
    ASSERT_EQ(0, qftest::xdotool("windowsize --sync " + id + " " + std::to_string(c.window.x) +
                                 " " + std::to_string(c.window.y)));
    ASSERT_TRUE(qftest::waitForWindowSize(c.window))
        << "the window is " << sizeText(graphics().getWindow()->getSize());
    EXPECT_EQ(c.area, graphics().getGridArea());
    const sf::Image image = sceneNow();
    ASSERT_EQ(c.window, image.getSize());
    if (c.scaling == qf::SCALING_STRETCH) {
      EXPECT_EQ(0, countPixels(image, 0, 0, 999, 399, BARS)) << "no bars when stretched";
      EXPECT_EQ(GRID, graphics().getGridPixels()) << "drawn at the configured size";
      continue;
    }
    expectGridAt(image, c.area);
    EXPECT_EQ(sf::Vector2i(c.area.width, c.area.height), graphics().getGridPixels());
    if (c.scaling == qf::SCALING_INTEGER && c.window.x >= 400 && c.window.y >= 240) {
      EXPECT_EQ(0, c.area.width % GRID.x);
      EXPECT_EQ(c.area.width / GRID.x * GRID.y, c.area.height) << "the same multiple each way";
    }
  }
}

// The game resizes its window itself: with the default style, under no
// window manager, the grid is fitted the same way.
TEST(WindowFit, TheGamesOwnResizeFitsTheGridToo) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  configure(qf::SCALING_FIT, qf::WINDOW_STYLE_DEFAULT);
  ASSERT_EQ(0, graphics().startUp());
  EXPECT_EQ(sf::IntRect(0, 0, 400, 240), graphics().getGridArea());
  expectGridAt(sceneNow(), sf::IntRect(0, 0, 400, 240));
  ASSERT_EQ(0, graphics().setWindowSize(1280, 840));
  ASSERT_TRUE(qftest::waitForWindowSize(sf::Vector2u(1280, 840)));
  // 400 x 840 / 240 = 1400 is too wide: the width sets the size.
  const sf::IntRect area(0, 36, 1280, 768);
  EXPECT_EQ(area, graphics().getGridArea());
  expectGridAt(sceneNow(), area);
  // The cells are drawn 32 x 64 pixels.
  EXPECT_EQ(32.0f, qf::charWidth());
  EXPECT_EQ(64.0f, qf::charHeight());
  EXPECT_EQ(Position(64, 128), qf::spacesToPixels(Position(2, 2)));
}

// Fitted and at whole multiples, a glyph is drawn from the font at the size
// it appears: the picture of the grid fitted to a window is the picture of
// the same grid configured at the fitted size, within antialiasing. A
// stretched picture (the configured grid's bitmap enlarged) is not.
TEST(WindowFit, GlyphsAreDrawnAtTheSizeTheyAppearNotStretched) {
  QF_REQUIRE_DISPLAY();
  const struct {
    qf::WindowScaling scaling;
    sf::Vector2u window;
    sf::IntRect area;
  } cases[] = {
      // Twice the configured size, between bars on every side.
      {qf::SCALING_INTEGER, {900, 650}, {50, 85, 800, 480}},
      // Two and a half times, between bars above and below.
      {qf::SCALING_FIT, {1000, 700}, {0, 50, 1000, 600}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("scaling " + std::to_string(c.scaling) + " in " + sizeText(c.window));
    const sf::Vector2i size(c.area.width, c.area.height);
    sf::Image fitted;
    {
      WindowScratch scratch;
      configure(c.scaling, qf::WINDOW_STYLE_DEFAULT);
      ASSERT_EQ(0, graphics().startUp());
      ASSERT_EQ(0, graphics().setWindowSize(static_cast<int>(c.window.x),
                                            static_cast<int>(c.window.y)));
      ASSERT_TRUE(qftest::waitForWindowSize(c.window));
      ASSERT_EQ(c.area, graphics().getGridArea());
      fitted = qftest::cropImage(sceneNow(), c.area);
    }
    sf::Image configured;
    {
      WindowScratch scratch;
      configure(qf::SCALING_STRETCH, qf::WINDOW_STYLE_DEFAULT, size);
      ASSERT_EQ(0, graphics().startUp());
      configured = sceneNow();
    }
    sf::Image stretched;
    {
      WindowScratch scratch;
      configure(qf::SCALING_STRETCH, qf::WINDOW_STYLE_DEFAULT);
      ASSERT_EQ(0, graphics().startUp());
      ASSERT_EQ(0, graphics().setWindowSize(size.x, size.y));
      ASSERT_TRUE(qftest::waitForWindowSize(sf::Vector2u(size)));
      stretched = sceneNow();
    }
    const long pixels = static_cast<long>(size.x) * size.y;
    const qftest::ImageDifference same = qftest::compareImages(configured, fitted);
    EXPECT_LE(same.pixels, pixels / 1000) << "largest difference " << same.largest;
    EXPECT_LE(same.largest, 2);
    const qftest::ImageDifference blurred = qftest::compareImages(configured, stretched);
    EXPECT_GT(blurred.pixels, pixels / 20) << "a stretched bitmap is not the glyphs' picture";
    EXPECT_GT(blurred.largest, 64);
  }
}
