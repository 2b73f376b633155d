// What drawing puts in the window, read back pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <quillfen/core/Config.h>
#include <quillfen/core/internal/EngineSwitches.h>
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

// A full screen of cells: wide and narrow glyphs and spaces, in every colour.
char fullScreenCharacter(int x, int y) {
  static const std::string characters =
      "The quick brown fox jumps over the lazy dog! @#$%&*()[]{}<>|/~0123456789";
  return characters[static_cast<std::size_t>(x * 7 + y * 13) % characters.size()];
}

qf::Color fullScreenColor(int x, int y) { return static_cast<qf::Color>((x + 2 * y) % 8); }

// How far two pictures of one size are apart: the pixels that differ and
// the largest difference in one channel.
struct Difference {
  long pixels;
  int largest;
};

Difference compare(const sf::Image &a, const sf::Image &b) {
  Difference difference = {0, 0};
  const std::size_t bytes = 4 * static_cast<std::size_t>(a.getSize().x) * a.getSize().y;
  for (std::size_t i = 0; i < bytes; i += 4) {
    int largest = 0;
    for (std::size_t channel = i; channel < i + 4; channel++)
      largest = std::max(largest, std::abs(a.getPixelsPtr()[channel] - b.getPixelsPtr()[channel]));
    if (largest > 0)
      difference.pixels++;
    difference.largest = std::max(difference.largest, largest);
  }
  return difference;
}

class Drawing : public qftest::DrawingWindow {
protected:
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

  // The ink of a frame of 3 x 2 glyphs drawn from cell (x, y): from the
  // first column to the third (a bold glyph a little wider), from the first
  // row to the second.
  static void expectInkInThreeByTwo(const sf::IntRect &ink, int x, int y) {
    ASSERT_GT(ink.width, 0) << "no ink";
    EXPECT_GE(ink.left, cellLeft(x) - 1);
    EXPECT_LT(ink.left, cellLeft(x + 1) - 1);
    EXPECT_GT(ink.left + ink.width, cellLeft(x + 2));
    EXPECT_LE(ink.left + ink.width, cellLeft(x + 2) + 17);
    EXPECT_GE(ink.top, cellTop(y));
    EXPECT_LT(ink.top, cellTop(y + 1));
    EXPECT_LE(ink.top + ink.height, cellTop(y + 2));
  }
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
  // Centred: columns 9 to 11, rows 9 and 10.
  expectInkInThreeByTwo(inkBounds(captureWindow(), sf::Color::Cyan), 9, 9);

  graphics().swapBuffers();
  graphics().drawFrame(Position(10, 10), frame, false, qf::CYAN);
  // From the corner: columns 10 to 12, rows 10 and 11.
  expectInkInThreeByTwo(inkBounds(captureWindow(), sf::Color::Cyan), 10, 10);
}

TEST_F(Drawing, AnEmptyFrameFailsSilently) {
  qf::LogManager::getInstance().setFlush(true);
  const std::size_t before = qftest::readLogLines().size();
  EXPECT_EQ(-1, graphics().drawFrame(Position(1, 1), qf::Frame(), false, qf::RED));
  EXPECT_EQ(before, qftest::readLogLines().size());
}

// The picture the cells make must be the one that drawing each cell on its
// own, a rectangle and then a text, gives, on a background of every colour.
TEST_F(Drawing, AFullScreenMatchesDrawingEachCellOnItsOwn) {
  sf::Font font;
  ASSERT_TRUE(font.loadFromFile(std::string(QF_SOURCE_DIR) + "/qf-font.ttf"));
  sf::Text text("", font, 30);
  sf::RectangleShape rectangle(sf::Vector2f(12.8f, 31.0f));
  sf::RenderWindow &window = *graphics().getWindow();

  for (int c = qf::BLACK; c <= qf::WHITE; c++) {
    SCOPED_TRACE("background " + std::to_string(c));
    const sf::Color background = libraryColor(static_cast<qf::Color>(c));
    graphics().setBackgroundColor(c);
    graphics().swapBuffers();
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 80; x++)
        graphics().drawCh(Position(x, y), fullScreenCharacter(x, y), fullScreenColor(x, y));
    const sf::Image batched = captureWindow();

    window.clear(background);
    rectangle.setFillColor(background);
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 80; x++) {
        const float px = static_cast<float>(cellLeft(x));
        const float py = static_cast<float>(cellTop(y));
        rectangle.setPosition(px + 12.8f * 0.5f - 5, py + 32.0f * 0.5f - 12);
        window.draw(rectangle);
        text.setString(sf::String(fullScreenCharacter(x, y)));
        text.setStyle(sf::Text::Bold);
        text.setCharacterSize(24);
        text.setFillColor(libraryColor(fullScreenColor(x, y)));
        text.setPosition(px, py);
        window.draw(text);
      }
    sf::Texture texture;
    texture.create(1024, 768);
    texture.update(window);
    const sf::Image each = texture.copyToImage();

    const Difference difference = compare(batched, each);
    // Filtering may round a few edge pixels the other way.
    EXPECT_LE(difference.pixels, 100);
    EXPECT_LE(difference.largest, 2);
  }
}

GraphicsManager &screen() { return GraphicsManager::getInstance(); }

// A scene draws cells over a frame cleared to background.
struct Scene {
  const char *name;
  std::function<void(qf::Color background)> draw;
};

void fullScreen(qf::Color) {
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 80; x++)
      screen().drawCh(Position(x, y), fullScreenCharacter(x, y), fullScreenColor(x, y));
}

// A sprite with spaces over another, once blanking what is behind with its
// spaces and once letting it show through them.
void spritesOverSprites(qf::Color) {
  const qf::Frame behind(4, 3, "#@W##W@#M@#W");
  const qf::Frame front(4, 3, "O  O OO O  O");
  screen().drawFrame(Position(10, 5), behind, false, qf::RED);
  screen().drawFrame(Position(11, 6), front, false, qf::GREEN);
  screen().drawFrame(Position(30, 5), behind, false, qf::YELLOW);
  screen().drawFrame(Position(31, 6), front, false, qf::CYAN, ' ');
  screen().drawFrame(Position(50, 5), behind, true, qf::MAGENTA, '#');
  screen().drawFrame(Position(50, 5), front, true, qf::WHITE);
}

// Wide glyphs next to each other, drawn right to left and bottom to top, so
// each cell's rectangle comes after its neighbours' glyphs.
void wideGlyphsBackwards(qf::Color) {
  const char wide[] = "W@#M&%";
  for (int y = 12; y >= 8; y--)
    for (int x = 40; x >= 20; x--)
      screen().drawCh(Position(x, y), wide[(x + y) % 6], static_cast<qf::Color>((x + y) % 8));
  for (int x = 20; x <= 40; x += 3)
    screen().drawCh(Position(x, 10), ' ', qf::WHITE);
}

// One cell drawn over and over, and its neighbour blanked.
void cellsDrawnOver(qf::Color) {
  for (char ch : std::string("#W @i"))
    screen().drawCh(Position(60, 15), ch, qf::BLUE);
  screen().drawCh(Position(61, 15), ' ', qf::BLUE);
  screen().drawString(Position(60, 16), "W W W", qf::JUSTIFY_CENTER, qf::RED);
  screen().drawString(Position(60, 16), " W W ", qf::JUSTIFY_CENTER, qf::GREEN);
}

// Cells in another background colour, then cells in the frame's own colour
// beside and over them.
void anotherBackgroundWithinTheFrame(qf::Color background) {
  screen().setBackgroundColor((background + 1) % 8);
  for (int x = 10; x <= 14; x++)
    screen().drawCh(Position(x, 20), 'X', qf::WHITE);
  screen().drawCh(Position(12, 21), ' ', qf::WHITE);
  screen().setBackgroundColor(background);
  for (int x = 9; x <= 15; x += 2)
    screen().drawCh(Position(x, 20), ' ', qf::WHITE);
  screen().drawCh(Position(12, 22), ' ', qf::WHITE);
  screen().drawCh(Position(13, 21), 'W', qf::YELLOW);
}

// Cells on the window's edges, just beyond them and far away.
void cellsAtTheEdges(qf::Color) {
  const Position places[] = {
      Position(-1, 5), Position(0, 5),   Position(79, 5),  Position(80, 5),    Position(40, -1),
      Position(40, 0), Position(40, 23), Position(40, 24), Position(-1000, 5), Position(5, 1000)};
  for (Position place : places)
    screen().drawCh(place, 'W', qf::GREEN);
  for (Position place : places)
    screen().drawCh(Position(place.getX() + 1, place.getY()), ' ', qf::GREEN);
}

const Scene SCENES[] = {
    {"a full screen", fullScreen},
    {"sprites over sprites", spritesOverSprites},
    {"wide glyphs drawn backwards", wideGlyphsBackwards},
    {"cells drawn over", cellsDrawnOver},
    {"another background within the frame", anotherBackgroundWithinTheFrame},
    {"cells at the edges", cellsAtTheEdges},
};

// Pictures drawn both ways: every background rectangle whole, and only what
// can change the picture.
class Backgrounds : public Drawing {
protected:
  void TearDown() override { qf::engineSwitches().draw_every_background = false; }

  // The scene drawn on a fresh frame in background, every rectangle whole
  // or not.
  static sf::Image picture(const Scene &scene, qf::Color background, bool every) {
    qf::engineSwitches().draw_every_background = every;
    screen().setBackgroundColor(background);
    screen().swapBuffers();
    scene.draw(background);
    return captureWindow();
  }

  // Every scene on every background, drawn both ways: expect checks how
  // far apart the two pictures are.
  static void compareEveryScene(const std::function<void(Difference)> &expect) {
    for (const Scene &scene : SCENES)
      for (int c = qf::BLACK; c <= qf::WHITE; c++) {
        SCOPED_TRACE(std::string(scene.name) + " on background " + std::to_string(c));
        const qf::Color background = static_cast<qf::Color>(c);
        const sf::Image every = picture(scene, background, true);
        const sf::Image needed = picture(scene, background, false);
        ASSERT_EQ(every.getSize(), needed.getSize());
        expect(compare(every, needed));
      }
  }
};

TEST_F(Backgrounds, LeavingOutWhatCannotChangeThePictureChangesNoPixel) {
  compareEveryScene([](Difference difference) { EXPECT_EQ(0, difference.pixels); });
}

// The game stretches its window: the picture's pixels are then not the
// cells' pixels. The software rasteriser of the test display then rounds a
// few glyph edge pixels one level up or down depending on what else the
// frame holds, with every rectangle drawn too (drawing cells beneath others
// first is enough), so those may differ by one level; a rectangle wrongly
// left out shows as a glyph's ink not clipped, far more than that.
TEST_F(Backgrounds, LeavingOutWhatCannotChangeAStretchedPictureChangesNoPixelVisibly) {
  ASSERT_EQ(0, screen().setWindowSize(1280, 840));
  sf::RenderWindow &window = *screen().getWindow();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (window.getSize() != sf::Vector2u(1280, 840) &&
         std::chrono::steady_clock::now() < deadline) {
    sf::Event event;
    while (window.pollEvent(event)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(sf::Vector2u(1280, 840), window.getSize());
  screen().swapBuffers();
  const sf::Image first = captureWindow();
  ASSERT_EQ(sf::Vector2u(1280, 840), first.getSize());
  compareEveryScene([](Difference difference) {
    EXPECT_LE(difference.largest, 1);
    EXPECT_LE(difference.pixels, 100);
  });
}

// What is drawn into the window behind the manager's back, without a flush
// first, is invisible to it: a cell's rectangle in the clear colour is then
// left out where nothing else was drawn. This shows that it is left out.
TEST_F(Backgrounds, ARectangleInTheClearColourIsLeftOutWhereNothingWasDrawn) {
  sf::RenderWindow &window = *screen().getWindow();
  sf::RectangleShape block(sf::Vector2f(100, 100));
  block.setFillColor(sf::Color::Red);
  block.setPosition(40, 80);
  for (bool every : {false, true}) {
    SCOPED_TRACE(every ? "every rectangle drawn" : "only what can change the picture");
    qf::engineSwitches().draw_every_background = every;
    screen().swapBuffers();
    window.draw(block);
    screen().drawCh(Position(5, 3), ' ', qf::WHITE); // a rectangle at (65.4, 100)
    const int red = countPixels(captureWindow(), 66, 101, 77, 130, sf::Color::Red);
    EXPECT_EQ(every ? 0 : 11 * 29, red);
  }
}

// After a flush the window may have been drawn on directly: cells then paint
// their whole rectangles over it, as they do without the flush.
TEST_F(Backgrounds, AfterAFlushCellsPaintOverWhatWasDrawnDirectly) {
  sf::RenderWindow &window = *screen().getWindow();
  screen().drawCh(Position(1, 1), 'W', qf::GREEN);
  screen().flush();
  sf::RectangleShape block(sf::Vector2f(100, 100));
  block.setFillColor(sf::Color::Red);
  block.setPosition(40, 80);
  window.draw(block);
  screen().drawCh(Position(5, 3), ' ', qf::WHITE);
  const sf::Image image = captureWindow();
  EXPECT_EQ(0, countPixels(image, 66, 101, 77, 130, sf::Color::Red));
  EXPECT_GT(countPixels(image, 40, 80, 60, 100, sf::Color::Red), 0) << "the block is drawn";

  // The next frame is cleared, and known again.
  screen().swapBuffers();
  window.draw(block);
  screen().drawCh(Position(5, 3), ' ', qf::WHITE);
  EXPECT_EQ(11 * 29, countPixels(captureWindow(), 66, 101, 77, 130, sf::Color::Red));
}

} // namespace
