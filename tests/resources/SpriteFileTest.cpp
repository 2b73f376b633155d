/*
 * Checks the sprite file reader from two sides. Fixture files go through
 * ResourceManager::loadSprite(), and the whole log is compared with a table that gives the result,
 * colour and levelled log lines for each file. The reading functions beneath it are called
 * directly, mostly on string streams, to pin down values and line counts. Small builders assemble
 * the expected lines, and the parameterized test puts the real path into them and drops those
 * above the run's level. The log level is fixed once per process, so tests that start the log at
 * different levels need separate processes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/resources/internal/SpriteFile.h>

#include "ResourceTestSupport.h"
#include "support/ScratchDir.h"

using qftest::LeveledLine;
using qftest::ScratchDir;

namespace {

// Passed to loadSprite(), then expected in its success line and used to look the sprite up again.
const char *const LABEL = "ghost";
// Stands in for the path because the table is built without it; withPath() swaps it in for each
// test.
const char *const FILE_MARK = "%FILE%";

// One sprite file and everything loading it must log, at the level each line
// is written at. FILE_MARK stands for the path passed to the loader.
struct SpriteFileCase {
  // Name under the sprites fixtures. The part before the first dot also becomes the test name, so
  // it must be unique in the table.
  const char *file;
  // 0 for a loaded sprite, -1 for a refused file; it also decides whether the manager must hold
  // one sprite or none afterwards.
  int result;
  // Compared only when a sprite was loaded, so WHITE in the rows with result -1 has no effect.
  qf::Color color;
  // In the order they are written, without the two start-up lines, which the test adds itself.
  std::vector<LeveledLine> lines;
};

LeveledLine opened() { return {1, std::string("ResourceManager::loadSprite(): Opened file '") + FILE_MARK + "'"}; }

// The padding is part of the exact comparison. The colour is the word as the file has it, not the
// colour chosen: "Red" is shown here even though the sprite ends up white.
std::vector<LeveledLine> header(int frames, int width, int height, const std::string &color) {
  return {
      {5, "                               Frames: " + std::to_string(frames)},
      {5, "                                Width: " + std::to_string(width)},
      {5, "                               Height: " + std::to_string(height)},
      {5, "                                Color: " + color},
  };
}

LeveledLine loaded() { return {1, std::string("ResourceManager::loadSprite(): Sprite '") + LABEL + "' successfully loaded"}; }

// Appears only in the level 10 run. A file refused for this reason alone, such as frames-zero.txt,
// must leave an empty log at level 0. The value is 0 where no number follows the tag and -1 where
// the line itself could not be used.
LeveledLine refused(const std::string &what) {
  return {10, "ResourceManager::loadSprite(): error readLineInt().  " + what};
}

// Follows the level 0 lines that say what was wrong with the frame.
LeveledLine cannotAddFrame() { return {0, "ResourceManager::loadSprite(): Cannot add frame!"}; }

// The line naming the file, once, before the first message about it.
LeveledLine inFile() {
  return {0, std::string("ResourceManager::loadSprite(): In file '") + FILE_MARK + "':"};
}

std::vector<LeveledLine> join(std::vector<std::vector<LeveledLine>> parts) {
  std::vector<LeveledLine> all;
  for (auto &part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<LeveledLine> validExample(const std::string &color) {
  return join({{opened()}, header(2, 3, 2, color), {loaded()}});
}

// For files whose four header lines are accepted and whose first problem comes later.
std::vector<LeveledLine> exampleHeaderThen(std::vector<LeveledLine> rest) {
  return join({{opened()}, header(2, 3, 2, "green"), rest});
}

const std::vector<SpriteFileCase> &spriteFileCases() {
  static const std::vector<SpriteFileCase> cases = {
      {"example.txt", 0, qf::GREEN, validExample("green")},
      {"example-crlf.txt", 0, qf::GREEN, validExample("green")},
      {"text-after-eof.txt", 0, qf::GREEN, validExample("green")},
      {"color-default.txt", 0, qf::WHITE, validExample("default")},
      {"color-capitalised.txt", 0, qf::WHITE,
       join({{opened()},
             header(2, 3, 2, "Red"),
             {inFile(),
              {0, "ResourceManager::loadSprite(): Unrecognized color 'Red'"},
              {0, "  Valid colors are: black, red, green, yellow,"},
              {0, "                    blue, magenta, cyan and white."},
              loaded()}})},
      {"eof-without-newline.txt", -1, qf::WHITE,
       exampleHeaderThen({inFile(), {0, "\tError line 11. End of file reached or missing newline."}})},
      {"eof-misspelt-crlf.txt", -1, qf::WHITE,
       exampleHeaderThen(
           {inFile(), {0, "\tError line 11.  Expected 'eof'."}, {0, "\tLine is 'EOF'."}})},
      {"frames-zero.txt", -1, qf::WHITE, {opened(), refused("frames 0")}},
      {"frames-tag-only.txt", -1, qf::WHITE, {opened(), refused("frames 0")}},
      {"width-negative.txt", -1, qf::WHITE, {opened(), refused("width -2")}},
      {"height-not-a-number.txt", -1, qf::WHITE, {opened(), refused("height 0")}},
      {"width-first.txt", -1, qf::WHITE,
       {opened(),
        inFile(),
        {0, "\tError line 1.  Expected 'frames #'"},
        {0, "\tHave 'width 3'"},
        refused("frames -1")}},
      {"header-cut-short.txt", -1, qf::WHITE,
       {opened(), inFile(), {0, "\tError line 3.  Unexpected end of file."}, refused("height -1")}},
      {"empty.txt", -1, qf::WHITE,
       {opened(), inFile(), {0, "\tError line 1.  Unexpected end of file."}, refused("frames -1")}},
      {"color-empty.txt", -1, qf::WHITE,
       {opened(), {10, "ResourceManager::loadSprite(): error readLineStr().  Color ''"}}},
      {"color-tag-only.txt", -1, qf::WHITE,
       {opened(), {10, "ResourceManager::loadSprite(): error readLineStr().  Color ''"}}},
      {"row-short.txt", -1, qf::WHITE,
       exampleHeaderThen(
           {inFile(), {0, "\tError line 8.  Width 2 of 3."}, {0, "\tLine is '_o'"}, cannotAddFrame()})},
      {"row-short-crlf.txt", -1, qf::WHITE,
       exampleHeaderThen(
           {inFile(), {0, "\tError line 8.  Width 2 of 3."}, {0, "\tLine is '_o'"}, cannotAddFrame()})},
      {"blank-line-between-frames.txt", -1, qf::WHITE,
       exampleHeaderThen(
           {inFile(), {0, "\tError line 8.  Width 0 of 3."}, {0, "\tLine is ''"}, cannotAddFrame()})},
      {"end-misspelt.txt", -1, qf::WHITE,
       exampleHeaderThen(
           {inFile(), {0, "\tError line 7.  Expected 'end'."}, {0, "\tLine is 'ned'."}, cannotAddFrame()})},
      // The third frame's rows run into "eof" (a row of the right width) and
      // then the end of the file.
      {"frames-more-than-file.txt", -1, qf::WHITE,
       join({{opened()},
             header(3, 3, 2, "green"),
             {inFile(), {0, "\tError line 12.  End of file inside frame 3 of 3."}, cannotAddFrame()}})},
      {"frames-huge.txt", -1, qf::WHITE,
       join({{opened()},
             header(999999999, 3, 2, "green"),
             {inFile(),
              {0, "\tError line 12.  End of file inside frame 3 of 999999999."},
              cannotAddFrame()}})},
      {"no-such-file.txt", -1, qf::WHITE,
       {{0, std::string("ResourceManager::loadSprite(): Cannot open file '") + FILE_MARK + "'"},
        {0, std::string("ResourceManager::loadSprite(): Warning! '") + FILE_MARK +
                "' cannot be opened: No such file or directory."}}},
  };
  return cases;
}

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SpriteFileCase &c, std::ostream *out) { *out << c.file; }

// Replaces the first marker only, so an expected line may hold it once; lines without one come
// back unchanged.
std::string withPath(std::string text, const std::string &path) {
  const std::size_t at = text.find(FILE_MARK);
  if (at != std::string::npos)
    text.replace(at, std::string(FILE_MARK).size(), path);
  return text;
}

class SpriteFileLoad : public ::testing::TestWithParam<std::tuple<SpriteFileCase, int>> {};

// GoogleTest allows only letters, digits and underscores here, so the extension is cut and dashes
// are replaced: row-short.txt at level 10 becomes row_short_at_level_10. The level keeps the two
// runs of a file apart.
std::string caseName(const ::testing::TestParamInfo<std::tuple<SpriteFileCase, int>> &info) {
  std::string name = std::get<0>(info.param).file;
  name = name.substr(0, name.find('.'));
  for (char &ch : name)
    if (ch == '-')
      ch = '_';
  return name + "_at_level_" + std::to_string(std::get<1>(info.param));
}

} // namespace

// Each file is loaded at level 0 (what a player's log shows) and at level 10
// (where the reasons for a refused header value appear); the whole log must
// be exactly the expected lines at that level.
TEST_P(SpriteFileLoad, LogsExactlyTheExpectedLines) {
  const SpriteFileCase &c = std::get<0>(GetParam());
  const int level = std::get<1>(GetParam());
  // Comes before the log is started, because the log is written in the working folder.
  ScratchDir dir;
  QF_START_LOG_AT(level);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  ASSERT_EQ(0, rm.startUp());
  const std::string path = qftest::fixturePath(std::string("sprites/") + c.file);

  EXPECT_EQ(c.result, rm.loadSprite(path, LABEL));

  // Both are level 1 lines, so the level 0 run expects neither. Their order follows the two
  // startUp() calls above.
  std::vector<LeveledLine> expected = {
      {1, "LogManager::startUp(): successfully started."},
      {1, "ResourceManager::startUp(): successfully started."},
  };
  for (const LeveledLine &line : c.lines)
    expected.push_back({line.first, withPath(line.second, path)});
  // Compares whole vectors, so a missing, extra or reordered line fails. For row-short.txt that
  // means 4 lines at level 0 and 11 at level 10: 2 for start-up, 1 for opening, 4 for the header
  // and 4 for the error.
  EXPECT_EQ(qftest::visibleAt(level, expected), qftest::readLogMessages());

  qf::Sprite *p_sprite = rm.getSprite(LABEL);
  // A refused file must leave nothing behind in the manager.
  EXPECT_EQ(c.result == 0 ? 1 : 0, rm.getSpriteCount());
  ASSERT_EQ(c.result == 0, p_sprite != nullptr);
  if (p_sprite != nullptr) {
    EXPECT_EQ(c.color, p_sprite->getColor());
    EXPECT_EQ(LABEL, p_sprite->getLabel());
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SpriteFileLoad,
                         ::testing::Combine(::testing::ValuesIn(spriteFileCases()),
                                            ::testing::Values(0, 10)),
                         caseName);

// Calls readSpriteFile() without the manager, so the label is still the placeholder that
// loadSprite() would have replaced.
TEST(SpriteFileExample, LoadsBothFramesWithSizeColourAndLabel) {
  for (const char *file : {"example.txt", "example-crlf.txt"}) {
    SCOPED_TRACE(file);
    std::unique_ptr<qf::Sprite> sprite =
        qf::readSpriteFile(qftest::fixturePath(std::string("sprites/") + file));
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(3, sprite->getWidth());
    EXPECT_EQ(2, sprite->getHeight());
    EXPECT_EQ(qf::GREEN, sprite->getColor());
    EXPECT_EQ("[Undefined]", sprite->getLabel());
    // Asserted, not just expected, because the frames are fetched by index below.
    ASSERT_EQ(2, sprite->getFrameCount());
    EXPECT_EQ(2, sprite->getMaxFrameCount());
    // A frame's string is its rows joined without line breaks: "-o-" and "/ )" give "-o-/ )".
    EXPECT_EQ("-o-/ )", sprite->getFrame(0).getString());
    EXPECT_EQ("_o_( )", sprite->getFrame(1).getString());
    EXPECT_EQ(3, sprite->getFrame(1).getWidth());
    EXPECT_EQ(2, sprite->getFrame(1).getHeight());
  }
}

TEST(SpriteFileColors, EveryColourWordNamesItsColour) {
  const std::pair<const char *, qf::Color> words[] = {
      {"black", qf::BLACK}, {"red", qf::RED},         {"green", qf::GREEN}, {"yellow", qf::YELLOW},
      {"blue", qf::BLUE},   {"magenta", qf::MAGENTA}, {"cyan", qf::CYAN},   {"white", qf::WHITE},
      {"default", qf::WHITE},
  };
  for (const auto &word : words) {
    // Starts from a colour other than the expected one, so the check passes only if the call
    // really set it.
    qf::Color color = qf::BLACK == word.second ? qf::WHITE : qf::BLACK;
    EXPECT_TRUE(qf::colorFromWord(word.first, color)) << word.first;
    EXPECT_EQ(word.second, color) << word.first;
  }
  // Matching is exact: a capital, a trailing space, an unknown word and an empty one are refused,
  // and the caller's colour must stay as it was.
  for (const char *word : {"Red", "green ", "grey", ""}) {
    qf::Color color = qf::MAGENTA;
    EXPECT_FALSE(qf::colorFromWord(word, color)) << "'" << word << "'";
    EXPECT_EQ(qf::MAGENTA, color) << "'" << word << "'";
  }
}

TEST(SpriteFileHeader, NumbersReadLikeAtoiWithoutOverflow) {
  // One character after the tag is skipped whatever it is, so "width:9" gives 9 and "widths 4"
  // gives 4. Text without leading digits gives 0, the same as a missing value, and numbers too
  // large for an int stop at INT_MAX or INT_MIN.
  const std::pair<const char *, int> lines[] = {
      {"width 12\n", 12},
      {"width 12abc\n", 12},
      {"width   12\n", 12},
      {"width x12\n", 0},
      {"width -7\n", -7},
      {"width +5\n", 5},
      {"width\t9\r\n", 9},
      {"width:9\n", 9},
      {"width 0012\n", 12},
      {"width 2147483647\n", INT_MAX},
      {"width 99999999999999999999\n", INT_MAX},
      {"width -99999999999999999999\n", INT_MIN},
      {"width -\n", 0},
      {"width \n", 0},
      {"width\n", 0},
      {"width\r\n", 0},
      {"widths 4\n", 4},
  };
  for (const auto &line : lines) {
    std::istringstream in(line.first);
    int line_number = 6;
    EXPECT_EQ(line.second, qf::readLineInt(in, line_number, "width")) << line.first;
    EXPECT_EQ(7, line_number) << line.first;
  }
}

TEST(SpriteFileHeader, TextValueIsTheRestOfTheLineUnchanged) {
  // Exactly one separator is dropped, so a second space stays in the value. A carriage return goes
  // only when it ends the line; one inside the text is kept.
  const std::pair<const char *, const char *> lines[] = {
      {"color green\n", "green"},
      {"color  green\n", " green"},
      {"color green \r\n", "green "},
      {"color\tred\n", "red"},
      {"color\n", ""},
      {"color a\rb\n", "a\rb"},
  };
  for (const auto &line : lines) {
    std::istringstream in(line.first);
    int line_number = 0;
    EXPECT_EQ(line.second, qf::readLineStr(in, line_number, "color")) << line.first;
    EXPECT_EQ(1, line_number);
  }
}

TEST(SpriteFileFrame, ReadsRowsAndEndAndCountsTheirLines) {
  std::istringstream in("ab\ncd\nef\nend\nnext\n");
  int line_number = 4;
  const qf::Frame frame = qf::readFrame(in, line_number, 2, 3);
  EXPECT_EQ("abcdef", frame.getString());
  EXPECT_EQ(2, frame.getWidth());
  EXPECT_EQ(3, frame.getHeight());
  // 4 lines before the call, 3 rows and the "end" line make 8.
  EXPECT_EQ(8, line_number);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ("next", rest) << "the reader stops right after the end line";
}

// A row far longer than any sprite is counted to its end but only its start
// is kept; the message reports the whole length.
TEST(SpriteFileFrame, VeryLongRowIsMeasuredButNotKeptWhole) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  const std::string row(100000, '#');
  std::istringstream in(row + "\nend\n");
  int line_number = 4;
  // A bad row is reported through an empty frame and the log.
  EXPECT_TRUE(qf::readFrame(in, line_number, 3, 1).isEmpty());
  const auto messages = qftest::readLogMessages();
  // Just the two error lines: a bare stream has no path, so no line naming a file comes first.
  ASSERT_EQ(2u, messages.size());
  EXPECT_EQ("\tError line 5.  Width 100000 of 3.", messages[0]);
  // The quoted text is cut at MAX_KEPT_LINE characters, while the width in the message above still
  // counts all 100000.
  EXPECT_EQ("\tLine is '" + std::string(qf::MAX_KEPT_LINE, '#') + "'", messages[1]);
}
