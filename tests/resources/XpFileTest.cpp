// REXPaint art: built here byte by byte and compressed with zlib itself,
// read as a one-frame sprite, refused with a reason when wrong, and written
// back.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include <quillfen/resources/Frame.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/resources/XpFile.h>

#include "ResourceTestSupport.h"
#include "support/BadFiles.h"
#include "support/ScratchDir.h"

using qf::Cell;
using qf::NO_COLOR;
using qf::Rgba;
using qftest::ScratchDir;

namespace {

const char *const FILE_NAME = "art.xp";

// One cell as REXPaint writes it.
struct XpCell {
  std::int32_t glyph;
  Rgba fg;
  Rgba bg;
};

const Rgba MAGENTA_MARK(255, 0, 255);

// A layer: its size and its cells given row by row (as they are easier to
// read here); written column by column, as the format has them.
struct XpLayer {
  std::int32_t width;
  std::int32_t height;
  std::vector<XpCell> rows;
};

void putInt(std::string &data, std::int32_t value) {
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; i++)
    data.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

std::string xpData(std::int32_t layer_count, const std::vector<XpLayer> &layers) {
  std::string data;
  putInt(data, -1);
  putInt(data, layer_count);
  for (const XpLayer &layer : layers) {
    putInt(data, layer.width);
    putInt(data, layer.height);
    for (int x = 0; x < layer.width; x++)
      for (int y = 0; y < layer.height; y++) {
        const std::size_t at = static_cast<std::size_t>(y * layer.width + x);
        if (at >= layer.rows.size())
          continue; // a layer that claims more cells than it gives
        const XpCell &cell = layer.rows[at];
        putInt(data, cell.glyph);
        for (const Rgba &color : {cell.fg, cell.bg}) {
          data.push_back(static_cast<char>(color.r));
          data.push_back(static_cast<char>(color.g));
          data.push_back(static_cast<char>(color.b));
        }
      }
  }
  return data;
}

// data as one gzip member, by zlib alone.
std::string gzipped(const std::string &data) {
  z_stream stream = {};
  EXPECT_EQ(Z_OK, deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                               Z_DEFAULT_STRATEGY));
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(Z_STREAM_END, deflate(&stream, Z_FINISH));
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A bottom layer of 3 x 2 and a top layer of 4 x 1 over it: the frame is
// 4 x 2. The top layer's magenta cells let the bottom show; the bottom's
// magenta cell is empty. Glyphs above 127 become their Unicode code points.
std::vector<XpLayer> twoLayers() {
  const Rgba red(200, 0, 0);
  const Rgba navy(0, 0, 90);
  const Rgba gold(250, 200, 10);
  return {
      {3, 2,
       {{219, red, navy}, {'a', red, navy}, {176, gold, navy},       // █ a ░
        {130, red, navy}, {'b', red, MAGENTA_MARK}, {196, gold, navy}}}, // é (empty) ─
      {4, 1,
       {{'X', gold, MAGENTA_MARK}, {'Y', navy, gold}, {'Z', gold, MAGENTA_MARK}, {205, red, gold}}},
  };
}

class XpFile : public ::testing::Test {
protected:
  void SetUp() override {
    QF_START_LOG_AT(0);
    ASSERT_EQ(0, qf::ResourceManager::getInstance().startUp());
  }

  // Loads the file under "art"; the sprite, or null.
  const qf::Sprite *load(const std::string &file_text, const char *name = FILE_NAME) {
    dir.writeFile(name, file_text);
    before = qftest::readLogMessages().size();
    qf::ResourceManager &resources = qf::ResourceManager::getInstance();
    resources.loadSprite(name, "art");
    return resources.getSprite("art");
  }

  // What the last load logged.
  std::vector<std::string> logged() const {
    std::vector<std::string> messages = qftest::readLogMessages();
    messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(before));
    return messages;
  }

  ScratchDir dir;
  std::size_t before = 0;
};

TEST_F(XpFile, LayersStackAndMagentaLetsTheLayerBeneathShow) {
  const qf::Sprite *p_sprite = load(gzipped(xpData(2, twoLayers())));
  ASSERT_NE(nullptr, p_sprite) << ::testing::PrintToString(logged());
  EXPECT_EQ(std::vector<std::string>{}, logged());
  EXPECT_EQ(4, p_sprite->getWidth());
  EXPECT_EQ(2, p_sprite->getHeight());
  ASSERT_EQ(1, p_sprite->getFrameCount());
  const qf::Frame &frame = p_sprite->frameAt(0);
  EXPECT_TRUE(frame.hasOwnColors());
  const Rgba red(200, 0, 0);
  const Rgba navy(0, 0, 90);
  const Rgba gold(250, 200, 10);
  const Cell expected[2][4] = {
      {{U'\u2588', red, navy}, {U'Y', navy, gold}, {U'\u2591', gold, navy}, {U'\u2550', red, gold}},
      {{U'\u00E9', red, navy}, Cell(), {U'\u2500', gold, navy}, Cell()},
  };
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 4; x++)
      EXPECT_TRUE(expected[y][x] == frame.getCell(x, y)) << x << "," << y;
}

// Every code page 437 index reads as its Unicode code point and writes back
// as itself.
TEST_F(XpFile, EveryGlyphIndexGoesBothWays) {
  std::vector<XpCell> cells;
  for (int index = 0; index < 256; index++)
    cells.push_back({index, Rgba(1, 2, 3), Rgba(4, 5, 6)});
  qf::Frame frame;
  std::string why;
  ASSERT_EQ(0, qf::decodeXp(xpData(1, {{16, 16, cells}}), frame, why)) << why;
  EXPECT_EQ(U'\u263A', frame.getCell(1, 0).glyph);
  EXPECT_EQ(U'\u2302', frame.getCell(15, 7).glyph);
  EXPECT_EQ(U'\u00C7', frame.getCell(0, 8).glyph);
  EXPECT_EQ(U'\u2588', frame.getCell(11, 13).glyph);
  EXPECT_EQ(U'\u00A0', frame.getCell(15, 15).glyph);
  int replaced = -1;
  const std::string written = qf::encodeXp(frame, replaced);
  EXPECT_EQ(0, replaced);
  // Index 0 reads as a space, which writes as 32; every other is as given.
  std::vector<XpCell> expected = cells;
  expected[0].glyph = ' ';
  EXPECT_EQ(xpData(1, {{16, 16, expected}}), written);
}

TEST_F(XpFile, AFrameWrittenReadsBackTheSame) {
  const std::vector<Cell> cells = {
      {U'\u2554', Rgba(1, 2, 3), Rgba(4, 5, 6)},  {U'\u2557', Rgba(7, 8, 9), Rgba(10, 11, 12)},
      {U'a', Rgba(13, 14, 15), Rgba(16, 17, 18)}, {U'\u263A', Rgba(19, 20, 21), Rgba(0, 0, 0)},
      Cell(),                                     {U'\u00FF', Rgba(255, 255, 255), Rgba(1, 1, 1)},
  };
  const qf::Frame frame(2, 3, cells);
  int replaced = -1;
  std::string why;
  ASSERT_EQ(0, qf::writeXpFile(frame, FILE_NAME, replaced, why)) << why;
  EXPECT_EQ(0, replaced);
  const qf::Sprite *p_sprite = load(qftest::readFile(FILE_NAME));
  ASSERT_NE(nullptr, p_sprite) << ::testing::PrintToString(logged());
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 2; x++)
      EXPECT_TRUE(frame.getCell(x, y) == p_sprite->frameAt(0).getCell(x, y)) << x << "," << y;
}

// What the format cannot say is written as near as it comes: a glyph code
// page 437 lacks as '?', a glyph with no background on black, alpha opaque.
TEST_F(XpFile, WhatTheFormatCannotSayIsWrittenAsNearAsItComes) {
  const qf::Frame frame(3, 1, std::vector<Cell>{{U'\u4E2D', Rgba(9, 9, 9), Rgba(1, 1, 1)},
                                                {U'x', Rgba(9, 9, 9, 100), NO_COLOR},
                                                {U'y', Rgba(9, 9, 9), Rgba(5, 5, 5, 7)}});
  int replaced = 0;
  qf::Frame back;
  std::string why;
  ASSERT_EQ(0, qf::decodeXp(qf::encodeXp(frame, replaced), back, why)) << why;
  EXPECT_EQ(1, replaced);
  EXPECT_TRUE((Cell{U'?', Rgba(9, 9, 9), Rgba(1, 1, 1)}) == back.getCell(0, 0));
  EXPECT_TRUE((Cell{U'x', Rgba(9, 9, 9), Rgba(0, 0, 0)}) == back.getCell(1, 0));
  EXPECT_TRUE((Cell{U'y', Rgba(9, 9, 9), Rgba(5, 5, 5)}) == back.getCell(2, 0));
}

TEST_F(XpFile, EachBadFileIsRefusedNamingTheFileAndWhy) {
  const XpLayer one = {1, 1, {{'a', Rgba(1, 1, 1), Rgba(2, 2, 2)}}};
  const std::string valid = gzipped(xpData(1, {one}));
  const struct {
    const char *name;
    std::string file;
    std::string why;
  } cases[] = {
      {"not gzip", xpData(1, {one}), "is not gzip-compressed"},
      {"compressed data cut short", valid.substr(0, valid.size() / 2),
       "is cut short: its compressed data ends early"},
      {"corrupt compressed data", valid.substr(0, 10) + std::string(40, '\xff'),
       "holds corrupt compressed data (invalid block type)"},
      {"header cut short", gzipped(std::string("\xff\xff\xff\xff\x01\x00", 6)),
       "is cut short: it ends inside its header"},
      {"no layers", gzipped(xpData(0, {})), "has 0 layers; 1 to 16 can be read"},
      {"a negative layer count", gzipped(xpData(-3, {})), "has -3 layers; 1 to 16 can be read"},
      {"too many layers", gzipped(xpData(17, {})), "has 17 layers; 1 to 16 can be read"},
      {"a layer of no width", gzipped(xpData(1, {{0, 5, {}}})),
       "has a layer (1 of 1) of 0 x 5 cells; each side must be 1 to 1024"},
      {"a layer too high", gzipped(xpData(2, {one, {3, 1025, {}}})),
       "has a layer (2 of 2) of 3 x 1025 cells; each side must be 1 to 1024"},
      {"a layer count beyond the layers given", gzipped(xpData(2, {one})),
       "is cut short: it ends before the size of layer 2 of 2"},
      {"more cells claimed than given", gzipped(xpData(1, {{80, 25, {}}})),
       "is cut short: layer 1 of 1 claims 80 x 25 cells, but the data ends after 0 of them"},
      {"a glyph past code page 437", gzipped(xpData(1, {{1, 1, {{256, Rgba(), Rgba()}}}})),
       "has glyph 256 in layer 1 at column 0, row 0; code page 437 has 0 to 255"},
      {"a negative glyph", gzipped(xpData(1, {{2, 1, {one.rows[0], {-1, Rgba(), Rgba()}}}})),
       "has glyph -1 in layer 1 at column 1, row 0; code page 437 has 0 to 255"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nullptr, load(c.file));
    EXPECT_EQ((std::vector<std::string>{
                  std::string("ResourceManager::loadSprite(): Cannot read REXPaint art from file '") +
                      FILE_NAME + "'",
                  qftest::refusalWarning("ResourceManager::loadSprite()", FILE_NAME, c.why)}),
              logged());
  }
}

// A few kilobytes of gzip that would grow to 256 MB are refused once the
// bound is passed, without the memory they claim.
TEST_F(XpFile, AGzipBombIsRefusedWithoutTakingItsMemory) {
  z_stream stream = {};
  ASSERT_EQ(Z_OK, deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9,
                               Z_DEFAULT_STRATEGY));
  std::string bomb;
  const std::string zeros(1 << 20, '\0');
  char out[1 << 16];
  for (int megabyte = 0; megabyte < 256; megabyte++) {
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    const int flush = megabyte == 255 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef *>(out);
      stream.avail_out = sizeof out;
      deflate(&stream, flush);
      bomb.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  ASSERT_LT(bomb.size(), 512u * 1024);

  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  const long before_kb = usage.ru_maxrss;
  EXPECT_EQ(nullptr, load(bomb));
  getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss - before_kb, 100 * 1024) << "kilobytes taken";
  EXPECT_EQ(std::string("ResourceManager::loadSprite(): Warning! '") + FILE_NAME +
                "' decompresses to more than 33554432 bytes.",
            logged().back());
}

// A sprite text file that happens to be named .xp still reads as text.
TEST_F(XpFile, ATextSpriteNamedXpReadsAsText) {
  const qf::Sprite *p_sprite = load("frames 1\nwidth 2\nheight 1\ncolor red\nab\nend\neof\n");
  ASSERT_NE(nullptr, p_sprite) << ::testing::PrintToString(logged());
  EXPECT_EQ("ab", p_sprite->frameAt(0).getString());
  EXPECT_EQ(qf::RED, p_sprite->getColor());
}

// Art is art whatever its name: a file that begins like gzip is read so.
TEST_F(XpFile, ArtUnderAnotherNameIsReadByItsFirstBytes) {
  const qf::Sprite *p_sprite = load(gzipped(xpData(2, twoLayers())), "title.txt");
  ASSERT_NE(nullptr, p_sprite) << ::testing::PrintToString(logged());
  EXPECT_EQ(4, p_sprite->getWidth());
}

} // namespace
