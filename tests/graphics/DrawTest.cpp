// What drawing puts in the window, read back pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/world/WorldManager.h>

#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::Position;
using qftest::captureWindow;
using qftest::countPixels;
using qftest::inkBounds;
using qftest::libraryColor;
using qftest::logHas;
using qftest::WindowScratch;

namespace {

// Cells of the default grid are 12.8 x 32 pixels; cell (x, y) begins at
// pixel (12.8 x, 32 y), truncated.
int cellLeft(int x) { return static_cast<int>(12.8f * static_cast<float>(x)); }
int cellTop(int y) { return 32 * y; }

// Opens the default window and starts a fresh frame on a black background.
class Drawing : public ::testing::Test {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    scratch = std::make_unique<WindowScratch>();
    ASSERT_EQ(0, graphics().startUp());
    graphics().swapBuffers();
  }

  static GraphicsManager &graphics() { return GraphicsManager::getInstance(); }

  // Where the ink of a glyph drawn in cell (x, y) may lie: a bold glyph is
  // a little wider than its cell, and sits between the cell's top and its
  // baseline 24 pixels lower.
  static void expectInkInCell(const sf::IntRect &ink, int x, int y) {
    ASSERT_GT(ink.width, 0) << "no ink";
    EXPECT_GE(ink.left, cellLeft(x) - 1);
    EXPECT_LE(ink.left + ink.width, cellLeft(x) + 17);
    EXPECT_GE(ink.top, cellTop(y) + 2);
    EXPECT_LE(ink.top + ink.height, cellTop(y) + 28);
  }

  std::unique_ptr<WindowScratch> scratch;
};

TEST_F(Drawing, AGlyphLandsInItsCellInItsColour) {
  // Each colour on a background it can be seen on.
  for (int c = qf::BLACK; c <= qf::WHITE; c++) {
    SCOPED_TRACE("colour " + std::to_string(c));
    const qf::Color color = static_cast<qf::Color>(c);
    const qf::Color background = color == qf::WHITE ? qf::BLACK : qf::WHITE;
    ASSERT_TRUE(graphics().setBackgroundColor(background));
    graphics().swapBuffers();
    ASSERT_EQ(0, graphics().drawCh(Position(5 + c, 3), 'X', color));
    const sf::Image image = captureWindow();
    const sf::IntRect ink = inkBounds(image, libraryColor(color));
    expectInkInCell(ink, 5 + c, 3);
    EXPECT_GE(countPixels(image, ink.left, ink.top, ink.left + ink.width, ink.top + ink.height,
                          libraryColor(color)),
              40);
  }
}

TEST_F(Drawing, TheViewCornerShiftsWhatIsDrawn) {
  qf::WorldManager::getInstance().setView(qf::Box(Position(10, 5), 80, 24));
  graphics().drawCh(Position(15, 8), 'X', qf::RED);
  graphics().drawCh(Position(10, 5), 'X', qf::GREEN);
  const sf::Image image = captureWindow();
  expectInkInCell(inkBounds(image, sf::Color::Red), 5, 3);
  expectInkInCell(inkBounds(image, sf::Color::Green), 0, 0);

  // The view one cell further right: the same drawing lands one cell left.
  graphics().swapBuffers();
  qf::WorldManager::getInstance().setView(qf::Box(Position(11, 5), 80, 24));
  graphics().drawCh(Position(15, 8), 'X', qf::RED);
  expectInkInCell(inkBounds(captureWindow(), sf::Color::Red), 4, 3);
}

TEST_F(Drawing, AnUnsupportedColourDrawsInThePreviousGlyphsColour) {
  graphics().drawCh(Position(2, 2), 'X', qf::GREEN);
  graphics().drawCh(Position(10, 2), 'X', static_cast<qf::Color>(8));
  graphics().drawCh(Position(20, 2), 'X', static_cast<qf::Color>(-1));
  const sf::Image image = captureWindow();
  for (int x : {2, 10, 20}) {
    SCOPED_TRACE("column " + std::to_string(x));
    EXPECT_GE(
        countPixels(image, cellLeft(x), cellTop(2), cellLeft(x + 1), cellTop(3), sf::Color::Green),
        40);
  }
  EXPECT_EQ(0, countPixels(image, 0, 0, 1024, 768, sf::Color::White));
}

TEST(DrawingFirstGlyph, AnUnsupportedColourBeforeAnyGlyphDrawsWhiteAndIsLogged) {
  QF_REQUIRE_DISPLAY();
  setenv("QF_LOG_LEVEL", "5", 1);
  WindowScratch scratch;
  GraphicsManager &graphics = GraphicsManager::getInstance();
  ASSERT_EQ(0, graphics.startUp());
  graphics.swapBuffers();
  EXPECT_EQ(0, graphics.drawCh(Position(3, 3), 'X', static_cast<qf::Color>(8)));
  const sf::Image image = captureWindow();
  EXPECT_GE(countPixels(image, cellLeft(3), cellTop(3), cellLeft(4), cellTop(4), sf::Color::White),
            40);
  EXPECT_TRUE(logHas("GraphicsManager::drawCh(): Color 8 not supported.  Not changing color."));
}

TEST_F(Drawing, SwapBuffersClearsToTheBackgroundColour) {
  ASSERT_TRUE(graphics().setBackgroundColor(qf::BLUE));
  graphics().drawCh(Position(1, 1), 'X', qf::RED);
  ASSERT_EQ(0, graphics().swapBuffers());
  const sf::Image image = captureWindow();
  EXPECT_EQ(1024 * 768, countPixels(image, 0, 0, 1024, 768, sf::Color::Blue));
}

TEST_F(Drawing, ACellPaintsItsBackgroundOverWhatWasBehind) {
  graphics().setBackgroundColor(qf::BLUE);
  graphics().swapBuffers();
  graphics().drawCh(Position(4, 4), '#', qf::RED);
  graphics().drawCh(Position(4, 4), ' ', qf::RED);
  const sf::Image image = captureWindow();
  // The rectangle covers the cell from 1.4 pixels right of its left edge and
  // 4 below its top, one cell wide and 31 pixels high.
  EXPECT_EQ(0, countPixels(image, cellLeft(4) + 2, cellTop(4) + 4, cellLeft(4) + 14,
                           cellTop(4) + 35, sf::Color::Red));
}

TEST_F(Drawing, ATransparentCharacterLeavesWhatIsBehind) {
  const qf::Frame behind(3, 2, "######");
  const qf::Frame front(3, 2, "O O O ");
  // The red block behind; the green frame in front has spaces at (1, 0),
  // (0, 1) and (2, 1) relative to its top-left corner (10, 10).
  const Position gaps[] = {Position(11, 10), Position(10, 11), Position(12, 11)};
  const Position solid[] = {Position(10, 10), Position(12, 10), Position(11, 11)};

  // A cell's red ink, away from the edges its neighbours may paint.
  auto redInCell = [](const sf::Image &image, Position cell) {
    return countPixels(image, cellLeft(cell.getX()) + 4, cellTop(cell.getY()) + 4,
                       cellLeft(cell.getX()) + 13, cellTop(cell.getY()) + 32, sf::Color::Red);
  };

  graphics().drawFrame(Position(10, 10), behind, false, qf::RED);
  ASSERT_EQ(0, graphics().drawFrame(Position(10, 10), front, false, qf::GREEN, ' '));
  sf::Image image = captureWindow();
  for (Position cell : gaps)
    EXPECT_GE(redInCell(image, cell), 30) << cell.getX() << "," << cell.getY();
  for (Position cell : solid)
    EXPECT_EQ(0, redInCell(image, cell)) << cell.getX() << "," << cell.getY();

  // Without a transparency character the spaces blank out what is behind.
  graphics().swapBuffers();
  graphics().drawFrame(Position(10, 10), behind, false, qf::RED);
  ASSERT_EQ(0, graphics().drawFrame(Position(10, 10), front, false, qf::GREEN, 0));
  image = captureWindow();
  for (Position cell : gaps)
    EXPECT_EQ(0, redInCell(image, cell)) << cell.getX() << "," << cell.getY();
}

// Draws text through drawString, and separately the same characters one by
// one with drawCh from a given column; the two pictures must match.
class StringPlacement : public Drawing {
protected:
  sf::Image viaDrawString(const std::string &text, qf::Justification just, int x) {
    graphics().swapBuffers();
    EXPECT_EQ(0, graphics().drawString(Position(x, 7), text, just, qf::YELLOW));
    return captureWindow();
  }

  sf::Image viaDrawCh(const std::string &text, int start) {
    graphics().swapBuffers();
    for (std::size_t i = 0; i < text.size(); i++)
      graphics().drawCh(Position(start + static_cast<int>(i), 7), text[i], qf::YELLOW);
    return captureWindow();
  }

  static bool samePicture(const sf::Image &a, const sf::Image &b) {
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4,
                      b.getPixelsPtr());
  }
};

TEST_F(StringPlacement, JustificationsStartInTheRightColumn) {
  const struct {
    std::string text;
    int just;
    int x;
    int start;
  } cases[] = {
      {"ABC", qf::JUSTIFY_LEFT, 10, 10},  {"ABC", qf::JUSTIFY_CENTER, 10, 9},
      {"ABC", qf::JUSTIFY_RIGHT, 10, 7},  {"ABCD", qf::JUSTIFY_CENTER, 10, 8},
      {"ABCD", qf::JUSTIFY_RIGHT, 10, 6}, {"ABC", 7, 10, 10}, // unknown: as left
      {"A", qf::JUSTIFY_CENTER, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text + " justified " + std::to_string(c.just));
    const sf::Image drawn = viaDrawString(c.text, static_cast<qf::Justification>(c.just), c.x);
    EXPECT_TRUE(samePicture(viaDrawCh(c.text, c.start), drawn));
    EXPECT_FALSE(samePicture(viaDrawCh(c.text, c.start + 1), drawn));
  }
}

TEST_F(StringPlacement, AnEmptyStringDrawsNothing) {
  const sf::Image drawn = viaDrawString("", qf::JUSTIFY_CENTER, 10);
  EXPECT_EQ(1024 * 768, countPixels(drawn, 0, 0, 1024, 768, sf::Color::Black));
}

TEST_F(Drawing, AFrameIsPlacedByItsCornerOrItsMiddle) {
  const qf::Frame frame(3, 2, "XXXXXX");
  graphics().drawFrame(Position(10, 10), frame, true, qf::CYAN);
  sf::IntRect ink = inkBounds(captureWindow(), sf::Color::Cyan);
  // Centred: columns 9 to 11, rows 9 and 10.
  EXPECT_GE(ink.left, cellLeft(9) - 1);
  EXPECT_LT(ink.left, cellLeft(10) - 1);
  EXPECT_GT(ink.left + ink.width, cellLeft(11));
  EXPECT_LE(ink.left + ink.width, cellLeft(11) + 17);
  EXPECT_GE(ink.top, cellTop(9));
  EXPECT_LT(ink.top, cellTop(10));
  EXPECT_LE(ink.top + ink.height, cellTop(11));

  graphics().swapBuffers();
  graphics().drawFrame(Position(10, 10), frame, false, qf::CYAN);
  ink = inkBounds(captureWindow(), sf::Color::Cyan);
  // From the corner: columns 10 to 12, rows 10 and 11.
  EXPECT_GE(ink.left, cellLeft(10) - 1);
  EXPECT_LT(ink.left, cellLeft(11) - 1);
  EXPECT_GT(ink.left + ink.width, cellLeft(12));
  EXPECT_LE(ink.left + ink.width, cellLeft(12) + 17);
  EXPECT_GE(ink.top, cellTop(10));
  EXPECT_LT(ink.top, cellTop(11));
  EXPECT_LE(ink.top + ink.height, cellTop(12));
}

TEST_F(Drawing, AnEmptyFrameFailsSilently) {
  qf::LogManager::getInstance().setFlush(true);
  const std::size_t before = qftest::readLogLines().size();
  EXPECT_EQ(-1, graphics().drawFrame(Position(1, 1), qf::Frame(), false, qf::RED));
  EXPECT_EQ(before, qftest::readLogLines().size());
}

// The picture the cells make must be the one that drawing each cell on its
// own, a rectangle and then a text, gives.
TEST_F(Drawing, AFullScreenMatchesDrawingEachCellOnItsOwn) {
  const std::string characters =
      "The quick brown fox jumps over the lazy dog! @#$%&*()[]{}<>|/~0123456789";
  graphics().setBackgroundColor(qf::BLUE);
  graphics().swapBuffers();
  auto characterAt = [&](int x, int y) {
    return characters[static_cast<std::size_t>(x * 7 + y * 13) % characters.size()];
  };
  auto colorAt = [](int x, int y) { return static_cast<qf::Color>((x + 2 * y) % 8); };
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 80; x++)
      graphics().drawCh(Position(x, y), characterAt(x, y), colorAt(x, y));
  const sf::Image batched = captureWindow();

  sf::RenderWindow &window = *graphics().getWindow();
  window.clear(sf::Color::Blue);
  sf::Font font;
  ASSERT_TRUE(font.loadFromFile(std::string(QF_SOURCE_DIR) + "/qf-font.ttf"));
  sf::Text text("", font, 30);
  sf::RectangleShape rectangle(sf::Vector2f(12.8f, 31.0f));
  rectangle.setFillColor(sf::Color::Blue);
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 80; x++) {
      const float px = static_cast<float>(cellLeft(x));
      const float py = static_cast<float>(cellTop(y));
      rectangle.setPosition(px + 12.8f * 0.5f - 5, py + 32.0f * 0.5f - 12);
      window.draw(rectangle);
      text.setString(sf::String(characterAt(x, y)));
      text.setStyle(sf::Text::Bold);
      text.setCharacterSize(24);
      text.setFillColor(libraryColor(colorAt(x, y)));
      text.setPosition(px, py);
      window.draw(text);
    }
  sf::Texture texture;
  texture.create(1024, 768);
  texture.update(window);
  const sf::Image each = texture.copyToImage();

  int differing = 0;
  int largest = 0;
  for (unsigned y = 0; y < 768; y++)
    for (unsigned x = 0; x < 1024; x++) {
      const sf::Color a = batched.getPixel(x, y);
      const sf::Color b = each.getPixel(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      if (d > 0)
        differing++;
      largest = std::max(largest, d);
    }
  // Filtering may round a few edge pixels the other way.
  EXPECT_LE(differing, 100);
  EXPECT_LE(largest, 2);
}

} // namespace
