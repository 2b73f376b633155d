// Cells drawn in colours of their own, read back pixel by pixel: exact
// colours, backgrounds that fill their cells, alpha, glyphs beyond ASCII,
// box drawing and blocks, the replacement glyph, and drawing in batches
// giving the picture that drawing in order gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>

#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::NO_COLOR;
using qf::Position;
using qf::Rgba;
using qftest::captureWindow;
using qftest::countPixels;

namespace {

// Cells of the default grid are 12.8 x 32 pixels; cell (x, y) begins at
// pixel (12.8 x, 32 y), truncated, and ends where the next begins.
int cellLeft(int x) { return static_cast<int>(12.8f * static_cast<float>(x)); }
int cellTop(int y) { return 32 * y; }

sf::Color pixelsOf(Rgba color) { return sf::Color(color.r, color.g, color.b, color.a); }

// Pixels of cell (x, y) equal to color.
int inCell(const sf::Image &image, int x, int y, sf::Color color) {
  return countPixels(image, cellLeft(x), cellTop(y), cellLeft(x + 1), cellTop(y + 1), color);
}

int cellArea(int x, int y) { return (cellLeft(x + 1) - cellLeft(x)) * (cellTop(y + 1) - cellTop(y)); }

// Whether c lies between a and b channel by channel (a blend of the two).
bool between(sf::Color c, sf::Color a, sf::Color b) {
  const auto inside = [](int value, int one, int other) {
    return value >= std::min(one, other) && value <= std::max(one, other);
  };
  return inside(c.r, a.r, b.r) && inside(c.g, a.g, b.g) && inside(c.b, a.b, b.b);
}

// The pixels of cell (x, y), row by row.
std::vector<sf::Color> cellPixels(const sf::Image &image, int x, int y) {
  std::vector<sf::Color> pixels;
  for (int py = cellTop(y); py < cellTop(y + 1); py++)
    for (int px = cellLeft(x); px < cellLeft(x + 1); px++)
      pixels.push_back(image.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)));
  return pixels;
}

class CellDrawing : public qftest::DrawingWindow {};

// Every pixel of the cell is the glyph's colour, the background's or a blend
// of the two at the glyph's edges; nothing outside the cell changes.
TEST_F(CellDrawing, AGlyphAndItsBackgroundAreExactlyTheColoursDrawn) {
  const Rgba fg(10, 200, 30);
  const Rgba bg(200, 20, 90);
  for (char32_t glyph : {U'H', U'\u00C9', U'\u03A9', U'\u0416'}) {
    SCOPED_TRACE(static_cast<unsigned long>(glyph));
    graphics().swapBuffers();
    ASSERT_EQ(0, graphics().drawCh(Position(5, 3), glyph, fg, bg));
    const sf::Image image = captureWindow();
    int glyph_pixels = 0;
    int background_pixels = 0;
    for (sf::Color pixel : cellPixels(image, 5, 3)) {
      glyph_pixels += pixel == pixelsOf(fg);
      background_pixels += pixel == pixelsOf(bg);
      EXPECT_TRUE(between(pixel, pixelsOf(fg), pixelsOf(bg)));
    }
    EXPECT_GE(glyph_pixels, 25);
    EXPECT_GE(background_pixels, 100);
    // The whole window but the cell is as cleared.
    EXPECT_EQ(1024 * 768 - cellArea(5, 3), countPixels(image, 0, 0, 1024, 768, sf::Color::Black) -
                                               inCell(image, 5, 3, sf::Color::Black));
  }
}

TEST_F(CellDrawing, EachOfTheEightColoursDrawsItsOwnPixels) {
  for (int c = qf::BLACK; c <= qf::WHITE; c++) {
    SCOPED_TRACE(c);
    const qf::Color color = static_cast<qf::Color>(c);
    graphics().drawCh(Position(c, 2), U'\u2588', Rgba(color), NO_COLOR);
    graphics().drawCh(Position(c, 4), U' ', NO_COLOR, Rgba(color));
  }
  const sf::Image image = captureWindow();
  for (int c = qf::BLACK; c <= qf::WHITE; c++) {
    SCOPED_TRACE(c);
    const sf::Color expected = qftest::libraryColor(static_cast<qf::Color>(c));
    EXPECT_EQ(cellArea(c, 2), inCell(image, c, 2, expected));
    EXPECT_EQ(cellArea(c, 4), inCell(image, c, 4, expected));
  }
}

TEST_F(CellDrawing, AlphaZeroLeavesWhatLiesBeneathAndAlphaBetweenBlends) {
  graphics().drawCh(Position(7, 7), U'X', Rgba(255, 255, 255), Rgba(0, 0, 255));
  graphics().drawCh(Position(8, 7), U' ', NO_COLOR, Rgba(0, 0, 255));
  const sf::Image beneath = captureWindow();
  // Nothing at all: a space with no background, and a glyph with no colour.
  graphics().drawCh(Position(7, 7), U' ', Rgba(255, 0, 0), NO_COLOR);
  graphics().drawCh(Position(7, 7), U'W', Rgba(255, 0, 0, 0), NO_COLOR);
  const sf::Image after = captureWindow();
  EXPECT_EQ(cellPixels(beneath, 7, 7), cellPixels(after, 7, 7));
  EXPECT_GE(inCell(after, 7, 7, sf::Color::White), 25) << "the X still shows";

  // Half red over the blue: 128 / 255 of red, the rest blue.
  graphics().drawCh(Position(8, 7), U' ', NO_COLOR, Rgba(255, 0, 0, 128));
  const sf::Color blend = captureWindow().getPixel(static_cast<unsigned>(cellLeft(8) + 5),
                                                   static_cast<unsigned>(cellTop(7) + 10));
  EXPECT_NEAR(128, blend.r, 1);
  EXPECT_EQ(0, blend.g);
  EXPECT_NEAR(127, blend.b, 1);
}

// A row of '─' is one line from the first cell's left edge to the last
// cell's right edge; a column of '│' one line from top to bottom.
TEST_F(CellDrawing, BoxDrawingDrawsLinesThatMeetTheirNeighbours) {
  const Rgba white(255, 255, 255);
  for (int x = 10; x <= 12; x++)
    graphics().drawCh(Position(x, 5), U'\u2500', white, Rgba(0, 0, 0));
  for (int y = 8; y <= 10; y++)
    graphics().drawCh(Position(20, y), U'\u2502', white, Rgba(0, 0, 0));
  const sf::Image image = captureWindow();
  const int width = cellLeft(13) - cellLeft(10);
  int full_rows = 0;
  for (int y = cellTop(5); y < cellTop(6); y++)
    full_rows += countPixels(image, cellLeft(10), y, cellLeft(13), y + 1, sf::Color::White) == width;
  EXPECT_GE(full_rows, 1) << "no row is white all the way across";
  const int height = cellTop(11) - cellTop(8);
  int full_columns = 0;
  for (int x = cellLeft(20); x < cellLeft(21); x++)
    full_columns += countPixels(image, x, cellTop(8), x + 1, cellTop(11), sf::Color::White) == height;
  EXPECT_GE(full_columns, 1) << "no column is white all the way down";

  // Not the replacement glyph, in a cell of the same width (20 cells are a
  // whole 256 pixels).
  graphics().drawCh(Position(31, 5), qf::REPLACEMENT_CHARACTER, white, Rgba(0, 0, 0));
  const sf::Image with_replacement = captureWindow();
  EXPECT_NE(cellPixels(with_replacement, 11, 5), cellPixels(with_replacement, 31, 5));
}

TEST_F(CellDrawing, BlockElementsFillTheirPartOfTheCellExactly) {
  const Rgba gold(250, 200, 10);
  const Rgba navy(0, 0, 90);
  graphics().drawCh(Position(2, 2), U'\u2588', gold, navy); // full
  graphics().drawCh(Position(3, 2), U'\u2580', gold, navy); // upper half
  graphics().drawCh(Position(4, 2), U'\u2590', gold, navy); // right half
  graphics().drawCh(Position(5, 2), U'\u259A', gold, navy); // upper left and lower right
  const sf::Image image = captureWindow();
  const sf::Color g = pixelsOf(gold);
  const sf::Color n = pixelsOf(navy);
  EXPECT_EQ(cellArea(2, 2), inCell(image, 2, 2, g));
  // Cell 3 is pixels 38 to 50, 13 wide; its upper half rows 64 to 79.
  EXPECT_EQ(13 * 16, countPixels(image, 38, 64, 51, 80, g));
  EXPECT_EQ(13 * 16, countPixels(image, 38, 80, 51, 96, n));
  // Cell 4 is pixels 51 to 63: its right half begins at 51 + 6.4, so
  // takes the seven pixels from 57 on.
  EXPECT_EQ(7 * 32, countPixels(image, 57, 64, 64, 96, g));
  EXPECT_EQ(6 * 32, countPixels(image, 51, 64, 57, 96, n));
  // Cell 5 is pixels 64 to 75: quarters of 6 by 16.
  EXPECT_EQ(6 * 16, countPixels(image, 64, 64, 70, 80, g));
  EXPECT_EQ(6 * 16, countPixels(image, 70, 80, 76, 96, g));
  EXPECT_EQ(6 * 16, countPixels(image, 70, 64, 76, 80, n));
  EXPECT_EQ(6 * 16, countPixels(image, 64, 80, 70, 96, n));
}

// A code point the font lacks looks like the replacement glyph and is named
// in the log once, however often it is drawn.
TEST_F(CellDrawing, AGlyphTheFontLacksIsTheReplacementNamedOnce) {
  const Rgba fg(255, 255, 255);
  const Rgba bg(40, 40, 40);
  // Cells 5 and 10 are alike: 12.8 x 5 is a whole 64 pixels.
  for (int frame = 0; frame < 3; frame++) {
    graphics().swapBuffers();
    graphics().drawCh(Position(5, 5), U'\U0001F600', fg, bg);
    graphics().drawCh(Position(10, 5), qf::REPLACEMENT_CHARACTER, fg, bg);
    graphics().drawString(Position(15, 5), "\xF0\x9F\x98\x80", qf::JUSTIFY_LEFT, qf::WHITE);
  }
  const sf::Image image = captureWindow();
  EXPECT_EQ(cellPixels(image, 10, 5), cellPixels(image, 5, 5));
  EXPECT_EQ(1, qftest::logCount(
                   "GraphicsManager::drawCh(): Warning! Glyph U+1F600 is not in the font; drawn as "
                   "U+FFFD."));
}

// Malformed UTF-8 from a program draws the replacement glyph in its place.
TEST_F(CellDrawing, MalformedUtf8IsDrawnAsTheReplacementGlyph) {
  const Rgba fg(255, 255, 0);
  const Rgba bg(0, 0, 128);
  ASSERT_EQ(0, graphics().drawString(Position(10, 3), "a\xFF\xC3z", qf::JUSTIFY_CENTER, fg, bg));
  const sf::Image drawn = captureWindow();
  graphics().swapBuffers();
  const char32_t expected[] = {U'a', qf::REPLACEMENT_CHARACTER, qf::REPLACEMENT_CHARACTER, U'z'};
  for (int i = 0; i < 4; i++)
    graphics().drawCh(Position(8 + i, 3), expected[i], fg, bg);
  const sf::Image one_by_one = captureWindow();
  for (int x = 7; x <= 12; x++)
    EXPECT_EQ(cellPixels(one_by_one, x, 3), cellPixels(drawn, x, 3)) << "column " << x;
}

TEST_F(CellDrawing, AFrameIsDrawnInItsOwnColoursOrInTheSpritesColour) {
  const std::vector<qf::Cell> cells = {{U'\u2588', Rgba(1, 2, 3), NO_COLOR},
                                       {U' ', NO_COLOR, Rgba(200, 100, 50)}};
  ASSERT_EQ(0, graphics().drawFrame(Position(3, 3), qf::Frame(2, 1, cells), false, qf::RED));
  // Box drawing in a frame of one colour: its lines in that colour.
  ASSERT_EQ(0, graphics().drawFrame(Position(3, 6), qf::Frame(2, 1, "\xE2\x95\x90\xE2\x95\x90"),
                                    false, qf::GREEN));
  const sf::Image image = captureWindow();
  EXPECT_EQ(cellArea(3, 3), inCell(image, 3, 3, sf::Color(1, 2, 3)));
  EXPECT_EQ(cellArea(4, 3), inCell(image, 4, 3, sf::Color(200, 100, 50)));
  EXPECT_EQ(0, countPixels(image, 0, 0, 1024, 768, sf::Color::Red));
  EXPECT_GE(inCell(image, 3, 6, sf::Color::Green), 2 * 12);
  EXPECT_GE(inCell(image, 4, 6, sf::Color::Green), 2 * 11);
}

// Opaque backgrounds are drawn beneath everything else pending; a scene of
// cells over cells must still look as if each was drawn in turn, which a
// flush after every cell makes it do.
TEST_F(CellDrawing, DrawingInBatchesGivesThePictureOfDrawingInOrder) {
  const std::function<void(bool)> scene = [](bool flush_each) {
    GraphicsManager &g = graphics();
    const auto step = [&] {
      if (flush_each)
        g.flush();
    };
    for (int y = 4; y < 9; y++)
      for (int x = 4; x < 20; x++) {
        g.drawCh(Position(x, y), "W@#M"[(x + y) % 4], static_cast<qf::Color>((x * y) % 8));
        step();
      }
    for (int y = 5; y < 8; y++)
      for (int x = 6; x < 14; x++) {
        g.drawCh(Position(x, y), U"\u2588\u2591 \u00E9W\u2500"[(x + 2 * y) % 6],
                 Rgba(static_cast<std::uint8_t>(20 * x), 90, static_cast<std::uint8_t>(30 * y)),
                 x % 3 == 0 ? NO_COLOR : Rgba(static_cast<std::uint8_t>(200 - 9 * x), 40, 70));
        step();
      }
    for (int x = 8; x < 18; x++) {
      g.drawCh(Position(x, 6), U'\u2502', Rgba(255, 255, 255), Rgba(10, 10, 10, 120));
      step();
      g.drawCh(Position(x, 6), U' ', NO_COLOR, x % 2 ? Rgba(0, 90, 0) : NO_COLOR);
      step();
    }
    g.drawString(Position(12, 7), "over", qf::JUSTIFY_LEFT, qf::YELLOW);
    step();
    g.drawString(Position(12, 7), "  \u2500\u2500", qf::JUSTIFY_LEFT, Rgba(0, 255, 255),
                 Rgba(80, 0, 80));
    step();
  };
  graphics().swapBuffers();
  scene(false);
  const sf::Image batched = captureWindow();
  graphics().swapBuffers();
  scene(true);
  const sf::Image in_order = captureWindow();
  long differing = 0;
  for (unsigned y = 0; y < 768; y++)
    for (unsigned x = 0; x < 1024; x++)
      differing += batched.getPixel(x, y) != in_order.getPixel(x, y);
  EXPECT_EQ(0, differing);
}

} // namespace
