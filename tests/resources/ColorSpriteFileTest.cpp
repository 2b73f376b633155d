// Sprite files with UTF-8 rows, and with a palette and rows of colours.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>

#include "ResourceTestSupport.h"
#include "support/ScratchDir.h"

using qf::Cell;
using qf::NO_COLOR;
using qf::Rgba;
using qftest::ScratchDir;

namespace {

// Writes a small sprite text to a scratch folder, loads it through the resource manager, and
// checks either the cells it gives or the exact messages it logs. load() does this for the tests
// here and hands back the sprite with just the messages of that one load. The log has to be
// running at level 0 before load() is called, which the fixture's SetUp sees to. Loads share one
// manager, one file name and one label, so load() starts the manager again to clear what the last
// case left.
const char *const FILE_NAME = "sprite.txt";
const std::string IN_FILE = std::string("ResourceManager::loadSprite(): In file '") + FILE_NAME + "':";
// Logged last, and just for a fault inside a frame: a bad palette line ends the load without it.
const std::string CANNOT_ADD_FRAME = "ResourceManager::loadSprite(): Cannot add frame!";

// The header of a 3 by 2 sprite of one frame in green, and a palette of a
// red and a translucent blue key (lines 5 to 7).
const std::string HEADER = "frames 1\nwidth 3\nheight 2\ncolor green\n";
const std::string PALETTE = "palette 2\nr #ff0000\nb #0000ff80\n";

// A sprite loaded from a file, or null, and what loading it logged (at
// level 0).
struct Loaded {
  // Belongs to the resource manager; the tests read through it and never delete it.
  const qf::Sprite *p_sprite;
  std::vector<std::string> messages;
};

// The return code of loadSprite() is left aside: a failed load shows as a null pointer, because
// the table was emptied just before and 's' can find nothing older.
Loaded load(const ScratchDir &dir, const std::string &text) {
  dir.writeFile(FILE_NAME, text);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and would not compile
  // in a function that returns one.
  EXPECT_EQ(0, rm.startUp());
  // Counted after the start, so that neither its messages nor those of earlier cases in a loop are
  // taken for this load's.
  const std::size_t before = qftest::readLogMessages().size();
  rm.loadSprite(FILE_NAME, "s");
  std::vector<std::string> messages = qftest::readLogMessages();
  messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(before));
  return {rm.getSprite("s"), messages};
}

std::u32string glyphsOf(const qf::Frame &frame) {
  std::u32string glyphs;
  for (int y = 0; y < frame.getHeight(); y++)
    for (int x = 0; x < frame.getWidth(); x++)
      glyphs.push_back(frame.getCell(x, y).glyph);
  return glyphs;
}

class ColorSpriteFile : public ::testing::Test {
protected:
  void SetUp() override { QF_START_LOG_AT(0); }
  ScratchDir dir;
};

// A space means different things in the two blocks: the sprite's own colour under 'fg', no
// background under 'bg'. The top right cell has ' ' in 'rr ' and 'b' in ' bb', so it is green on
// blue; the one below it has 'b' and ' ', blue on nothing.
TEST_F(ColorSpriteFile, APaletteColoursEachCellAndASpaceKeyGivesTheDefault) {
  const Loaded loaded = load(dir, "frames 2\nwidth 3\nheight 2\ncolor green\n" + PALETTE +
                                      "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n"      // ┌─┐
                                      "\xE2\x96\x88 \xE2\x96\x91\n"                 // █ ░
                                      "fg\nrr \nr b\nbg\n bb\nr  \nend\n"
                                      "-o-\n/ )\nend\neof\n");
  ASSERT_NE(nullptr, loaded.p_sprite) << ::testing::PrintToString(loaded.messages);
  EXPECT_EQ(std::vector<std::string>{}, loaded.messages);
  const Rgba red(255, 0, 0);
  const Rgba blue(0, 0, 255, 128);
  const qf::Frame &first = loaded.p_sprite->frameAt(0);
  EXPECT_TRUE(first.hasOwnColors());
  // Indexed by row and then column, the other way round from getCell(x, y).
  const Cell expected[2][3] = {
      {{U'\u250C', red, NO_COLOR}, {U'\u2500', red, blue}, {U'\u2510', Rgba(qf::GREEN), blue}},
      {{U'\u2588', red, red}, {U' ', Rgba(qf::GREEN), NO_COLOR}, {U'\u2591', blue, NO_COLOR}},
  };
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 3; x++)
      EXPECT_TRUE(expected[y][x] == first.getCell(x, y)) << x << "," << y;
  // A frame without rows of colours is drawn in the sprite's colour.
  const qf::Frame &second = loaded.p_sprite->frameAt(1);
  EXPECT_FALSE(second.hasOwnColors());
  EXPECT_EQ("-o-/ )", second.getString());
  EXPECT_EQ(Rgba(qf::GREEN), second.getCell(0, 0).fg);
}

// The four keys are tried as backgrounds. Hex digits count in either case, and a fourth pair is
// the alpha. The frame has 'bg' rows but no 'fg' rows, so its glyphs stay in the header's red.
TEST_F(ColorSpriteFile, PaletteColoursAreHexWordsOrNone) {
  const Loaded loaded =
      load(dir, "frames 1\nwidth 4\nheight 1\ncolor red\npalette 4\na #A0b1C2\nb #01020304\n"
                "c cyan\nd none\nabcd\nbg\nabcd\nend\neof\n");
  ASSERT_NE(nullptr, loaded.p_sprite) << ::testing::PrintToString(loaded.messages);
  const qf::Frame &frame = loaded.p_sprite->frameAt(0);
  EXPECT_EQ(Rgba(0xA0, 0xB1, 0xC2), frame.getCell(0, 0).bg);
  EXPECT_EQ(Rgba(1, 2, 3, 4), frame.getCell(1, 0).bg);
  EXPECT_EQ(Rgba(qf::CYAN), frame.getCell(2, 0).bg);
  EXPECT_EQ(NO_COLOR, frame.getCell(3, 0).bg);
  EXPECT_EQ(Rgba(qf::RED), frame.getCell(3, 0).fg);
}

// Without a palette, rows are UTF-8 or, as always, a byte a cell.
TEST_F(ColorSpriteFile, RowsWithoutAPaletteAreCodePointsOrBytes) {
  const struct {
    const char *name;
    std::string rows;
    // Settled for the frame as a whole. C3 A9 'a' is three bytes but two characters, so it fits a
    // width of 3 just as bytes; C3 A9 'ab' is four bytes and three characters, so it fits as
    // characters, and the stray FF in the row after it then becomes U+FFFD.
    bool bytes;
    std::string text;
  } cases[] = {
      {"UTF-8 rows", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D\n",
       false, "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D"},
      {"bytes that are not UTF-8", "\xE9" "ab\nabc\n", true, "\xE9" "ababc"},
      {"bytes that are UTF-8 of fewer cells", "\xC3\xA9" "a\nabc\n", true, "\xC3\xA9" "aabc"},
      {"a UTF-8 row and a row of bytes", "\xC3\xA9" "ab\n\xFF" "bc\n", false,
       "\xC3\xA9" "ab\xEF\xBF\xBD" "bc"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded loaded = load(dir, HEADER + c.rows + "end\neof\n");
    ASSERT_NE(nullptr, loaded.p_sprite) << ::testing::PrintToString(loaded.messages);
    EXPECT_EQ(c.bytes, loaded.p_sprite->frameAt(0).isBytes());
    EXPECT_EQ(c.text, loaded.p_sprite->frameAt(0).getString());
    EXPECT_EQ(3u * 2, glyphsOf(loaded.p_sprite->frameAt(0)).size());
  }
}

TEST_F(ColorSpriteFile, EachFaultIsNamedWithItsLine) {
  const struct {
    const char *name;
    // Several texts stop at the faulty line, as the load gives up at the first fault and never
    // gets to what would follow.
    std::string text;
    std::vector<std::string> messages;
  } cases[] = {
      {"malformed UTF-8 without a palette", HEADER + "ab\xE2\x94\n",
       {IN_FILE, "\tError line 5.  Not UTF-8 at byte 3.", "\tLine is 'ab\\xe2\\x94'", CANNOT_ADD_FRAME}},
      {"UTF-8 of the wrong width", HEADER + "\xE2\x94\x80\xE2\x94\x80\nabc\nend\neof\n",
       {IN_FILE, "\tError line 5.  Width 2 of 3.", "\tLine is '\\xe2\\x94\\x80\\xe2\\x94\\x80'",
        CANNOT_ADD_FRAME}},
      {"bytes that fit, with a palette", HEADER + PALETTE + "\xE9" "ab\nabc\nend\neof\n",
       {IN_FILE, "\tError line 8.  Not UTF-8 at byte 1.", "\tLine is '\\xe9ab'", CANNOT_ADD_FRAME}},
      {"a key not in the palette", HEADER + PALETTE + "abc\nabc\nfg\nrxr\n",
       {IN_FILE, "\tError line 11.  Key 'x' in column 2 is not in the palette.", CANNOT_ADD_FRAME}},
      {"a row of keys too short", HEADER + PALETTE + "abc\nabc\nbg\nrb\n",
       {IN_FILE, "\tError line 11.  Width 2 of 3.", "\tLine is 'rb'", CANNOT_ADD_FRAME}},
      {"rows of keys given twice", HEADER + PALETTE + "abc\nabc\nfg\nrrr\nrrr\nfg\n",
       {IN_FILE, "\tError line 13.  Expected 'fg', 'bg' or 'end'.", "\tLine is 'fg'.",
        CANNOT_ADD_FRAME}},
      {"rows of keys without a palette", HEADER + "abc\nabc\nfg\n",
       {IN_FILE, "\tError line 7.  Expected 'end'.", "\tLine is 'fg'.", CANNOT_ADD_FRAME}},
      {"the file ends in the rows of keys", HEADER + PALETTE + "abc\nabc\nbg\nrrr\n",
       {IN_FILE, "\tError line 12.  End of file inside frame 1 of 1.", CANNOT_ADD_FRAME}},
      {"an entry without its space", HEADER + "palette 1\nr#ff0000\n",
       {IN_FILE, "\tError line 6.  Expected a key, a space and a color, such as 'r #ff0000'.",
        "\tLine is 'r#ff0000'."}},
      {"a space for a key", HEADER + "palette 1\n  #ff0000\n",
       {IN_FILE, "\tError line 6.  Expected a key, a space and a color, such as 'r #ff0000'.",
        "\tLine is '  #ff0000'."}},
      {"a colour of five digits", HEADER + "palette 1\nr #ff000\n",
       {IN_FILE, "\tError line 6.  Unknown color '#ff000'.",
        "\tA color is #rrggbb, #rrggbbaa, none or one of the color words."}},
      {"a colour that is not hex", HEADER + "palette 1\nr #ff00zz\n",
       {IN_FILE, "\tError line 6.  Unknown color '#ff00zz'.",
        "\tA color is #rrggbb, #rrggbbaa, none or one of the color words."}},
      {"a key given twice", HEADER + "palette 2\n\xE2\x96\x88 red\n\xE2\x96\x88 blue\n",
       {IN_FILE, "\tError line 7.  Key '\\xe2\\x96\\x88' is given twice."}},
      {"a palette of none", HEADER + "palette 0\n",
       {IN_FILE, "\tError line 5.  Palette of 0 colors; 1 to 1024 may be given."}},
      {"a palette too large", HEADER + "palette 1025\n",
       {IN_FILE, "\tError line 5.  Palette of 1025 colors; 1 to 1024 may be given."}},
      {"a palette cut short", HEADER + "palette 2\nr red\n",
       {IN_FILE, "\tError line 7.  Unexpected end of file."}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded loaded = load(dir, c.text);
    EXPECT_EQ(nullptr, loaded.p_sprite);
    EXPECT_EQ(c.messages, loaded.messages);
  }
}

} // namespace
