// A frame's cells: glyphs of one code point each, in the sprite's colour or
// in colours of their own.

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>

namespace qf {

void PrintTo(const Cell &cell, std::ostream *out) {
  *out << "{U+" << std::hex << static_cast<unsigned long>(cell.glyph) << std::dec << " fg "
       << int(cell.fg.r) << "," << int(cell.fg.g) << "," << int(cell.fg.b) << "," << int(cell.fg.a)
       << " bg " << int(cell.bg.r) << "," << int(cell.bg.g) << "," << int(cell.bg.b) << ","
       << int(cell.bg.a) << "}";
}

} // namespace qf

namespace {

using qf::Cell;
using qf::Frame;
using qf::NO_COLOR;
using qf::Rgba;

TEST(FrameCells, AFrameOfBytesGivesItsCharactersInItsColourWithNoBackground) {
  Frame frame(3, 2, "abcdef");
  EXPECT_TRUE(frame.isBytes());
  EXPECT_FALSE(frame.hasOwnColors());
  EXPECT_EQ((Cell{U'e', Rgba(qf::WHITE), NO_COLOR}), frame.getCell(1, 1));
  frame.setColor(qf::GREEN);
  EXPECT_EQ((Cell{U'a', Rgba(qf::GREEN), NO_COLOR}), frame.getCell(0, 0));
  EXPECT_EQ((Cell{U'f', Rgba(qf::GREEN), NO_COLOR}), frame.getCell(2, 1));
  EXPECT_EQ("abcdef", frame.getString());
}

TEST(FrameCells, OutsideTheFrameIsTheEmptyCell) {
  const Frame frame(3, 2, "abcdef");
  for (const auto &place : {std::pair<int, int>{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MAX, 0}}) {
    SCOPED_TRACE(std::to_string(place.first) + "," + std::to_string(place.second));
    EXPECT_EQ(Cell(), frame.getCell(place.first, place.second));
  }
  EXPECT_EQ((Cell{U' ', NO_COLOR, NO_COLOR}), Cell());
  // A frame shorter than its size gives the empty cell where it has none.
  EXPECT_EQ(Cell(), Frame(3, 2, "abcd").getCell(2, 1));
}

// A string of width x height bytes is a byte a cell, as frames always were;
// otherwise UTF-8 of width x height code points is a code point a cell.
TEST(FrameCells, AStringIsReadAsBytesWhenTheyFitAndAsCodePointsOtherwise) {
  const struct {
    const char *name;
    int width;
    std::string text;
    bool bytes;
    std::u32string glyphs;
  } cases[] = {
      {"ascii", 3, "+-+", true, U"+-+"},
      {"box drawing", 3, "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", false, U"\u250C\u2500\u2510"},
      {"bytes that fit, UTF-8 or not", 2, "\xC3\xA9", true, {qf::REPLACEMENT_CHARACTER,
                                                          qf::REPLACEMENT_CHARACTER}},
      {"neither: kept as bytes", 3, "\xC3\xA9", true, {qf::REPLACEMENT_CHARACTER,
                                                    qf::REPLACEMENT_CHARACTER, U' '}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Frame frame(c.width, 1, c.text);
    EXPECT_EQ(c.bytes, frame.isBytes());
    EXPECT_FALSE(frame.isEmpty());
    std::u32string glyphs;
    for (int x = 0; x < c.width; x++)
      glyphs.push_back(frame.getCell(x, 0).glyph);
    EXPECT_EQ(c.glyphs, glyphs);
    EXPECT_EQ(c.text, frame.getString());
  }
}

TEST(FrameCells, CellsOfTheirOwnKeepEveryColourAndGlyph) {
  const std::vector<Cell> cells = {
      {U'\u2588', Rgba(255, 128, 0), Rgba(0, 0, 64)},
      {U'\U0010FFFF', Rgba(1, 2, 3, 4), NO_COLOR},
      {U'x', NO_COLOR, Rgba(9, 9, 9, 128)},
      {0xD800, Rgba(qf::RED), Rgba(qf::BLUE)}, // no character: kept as the replacement
  };
  const Frame frame(2, 2, cells);
  EXPECT_TRUE(frame.hasOwnColors());
  EXPECT_FALSE(frame.isBytes());
  EXPECT_EQ(cells[0], frame.getCell(0, 0));
  EXPECT_EQ(cells[1], frame.getCell(1, 0));
  EXPECT_EQ(cells[2], frame.getCell(0, 1));
  EXPECT_EQ((Cell{qf::REPLACEMENT_CHARACTER, Rgba(qf::RED), Rgba(qf::BLUE)}), frame.getCell(1, 1));
  EXPECT_EQ("\xE2\x96\x88\xF4\x8F\xBF\xBFx\xEF\xBF\xBD", frame.getString());
}

// A sprite's frames built from strings take its colour, whenever it is set.
TEST(FrameCells, ASpriteKeepsItsFramesInItsColour) {
  qf::Sprite sprite(2);
  sprite.setColor(qf::YELLOW);
  ASSERT_EQ(0, sprite.addFrame(Frame(1, 1, "a")));
  EXPECT_EQ(Rgba(qf::YELLOW), sprite.getFrame(0).getCell(0, 0).fg);
  sprite.setColor(qf::CYAN);
  ASSERT_EQ(0, sprite.addFrame(Frame(1, 1, "b")));
  EXPECT_EQ(Rgba(qf::CYAN), sprite.frameAt(0).getCell(0, 0).fg);
  EXPECT_EQ(Rgba(qf::CYAN), sprite.frameAt(1).getCell(0, 0).fg);
  // Cells of their own keep theirs.
  qf::Sprite coloured(1);
  coloured.addFrame(Frame(1, 1, std::vector<Cell>{{U'c', Rgba(1, 2, 3), NO_COLOR}}));
  coloured.setColor(qf::RED);
  EXPECT_EQ(Rgba(1, 2, 3), coloured.frameAt(0).getCell(0, 0).fg);
}

// Each cell of a frame with colours of its own is kept in eleven bytes.
TEST(FrameCells, ACellOfItsOwnColoursTakesElevenBytes) {
  const std::vector<Cell> cells(80 * 24, Cell{U'\u2593', Rgba(10, 20, 30), Rgba(40, 50, 60)});
  const Frame frame(80, 24, cells);
  EXPECT_EQ(11u * 80 * 24, frame.getCellBytes());
}

} // namespace
