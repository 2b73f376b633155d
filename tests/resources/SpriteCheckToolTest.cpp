// The sprite checker under tools/, run as its users run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "ResourceTestSupport.h"
#include "support/Command.h"
#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

// The checker is built beside this test program: build/tools/ and build/tests/.
std::string checkerPath() {
  std::error_code ignored;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return (self.parent_path().parent_path() / "tools" / "sprite_check").string();
}

using CheckerRun = qftest::CommandRun;

// Runs the checker through the shell with the given environment settings and
// arguments; its standard output and exit status.
CheckerRun runChecker(const std::string &environment, const std::string &arguments) {
  // A checker that hangs is ended after a minute, with status 124.
  return qftest::runCommand("env " + environment + " timeout 60 '" + checkerPath() + "' " +
                            arguments + " 2>/dev/null");
}

std::string sprite(const std::string &name) {
  return "'" + qftest::fixturePath("sprites/" + name) + "'";
}

// What the checker shows first of a fixture whose header says 2 frames of
// 3 x 2 cells in green: the file opened, then each header value.
std::string openedTwoGreenFramesOfThreeByTwo(const std::string &name) {
  return "ResourceManager::loadSprite(): Opened file '" + qftest::fixturePath("sprites/" + name) +
         "'\n"
         "                               Frames: 2\n"
         "                                Width: 3\n"
         "                               Height: 2\n"
         "                                Color: green\n";
}

// What the checker shows of a valid one-frame red sprite whose row is "a",
// a byte it will not show, then "b".
const char *const A_QUESTION_MARK_B = "Valid sprite: 1 frame of 3 x 1, colour red\n"
                                      "Frame 1 of 1 (3 x 1, red):\n"
                                      "+---+\n|a?b|\n+---+\n";

class SpriteCheckTool : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(checkerPath()))
        << checkerPath() << " is missing: build the sprite_check target";
  }
  ScratchDir dir;
};

} // namespace

TEST_F(SpriteCheckTool, ValidFileShowsItsMessagesThenEachFrame) {
  const CheckerRun run = runChecker("-u QF_LOG_LEVEL", sprite("example-crlf.txt"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(openedTwoGreenFramesOfThreeByTwo("example-crlf.txt") +
                "Valid sprite: 2 frames of 3 x 2, colour green\n"
                "Frame 1 of 2 (3 x 2, green):\n"
                "+---+\n|-o-|\n|/ )|\n+---+\n"
                "Frame 2 of 2 (3 x 2, green):\n"
                "+---+\n|_o_|\n|( )|\n+---+\n",
            run.out);
  EXPECT_FALSE(std::filesystem::exists("quillfen.log")) << "the checker leaves no log behind";
}

TEST_F(SpriteCheckTool, InvalidFileShowsTheEngineMessagesAndFails) {
  const CheckerRun run = runChecker("-u QF_LOG_LEVEL", sprite("row-short.txt"));
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(openedTwoGreenFramesOfThreeByTwo("row-short.txt") +
                "ResourceManager::loadSprite(): In file '" +
                qftest::fixturePath("sprites/row-short.txt") +
                "':\n"
                "\tError line 8.  Width 2 of 3.\n"
                "\tLine is '_o'\n"
                "ResourceManager::loadSprite(): Cannot add frame!\n"
                "Not a valid sprite file.\n",
            run.out);
}

// A refused header value is only logged at level 10: the checker shows it
// unless told to use another level.
TEST_F(SpriteCheckTool, ShowsWhyAHeaderValueWasRefusedUnlessTheLevelSaysNot) {
  const CheckerRun verbose = runChecker("-u QF_LOG_LEVEL", sprite("width-negative.txt"));
  EXPECT_EQ(1, verbose.status);
  EXPECT_EQ("ResourceManager::loadSprite(): Opened file '" +
                qftest::fixturePath("sprites/width-negative.txt") +
                "'\n"
                "ResourceManager::loadSprite(): error readLineInt().  width -2\n"
                "Not a valid sprite file.\n",
            verbose.out);
  const CheckerRun quiet = runChecker("QF_LOG_LEVEL=0", sprite("width-negative.txt"));
  EXPECT_EQ(1, quiet.status);
  EXPECT_EQ("Not a valid sprite file.\n", quiet.out);
}

TEST_F(SpriteCheckTool, UnreadableFileOrNoFileFails) {
  const CheckerRun missing = runChecker("QF_LOG_LEVEL=0", "'no such sprite.txt'");
  EXPECT_EQ(1, missing.status);
  EXPECT_EQ("ResourceManager::loadSprite(): Cannot open file 'no such sprite.txt'\n"
            "ResourceManager::loadSprite(): Warning! 'no such sprite.txt' cannot be opened: No "
            "such file or directory.\n"
            "Not a valid sprite file.\n",
            missing.out);
  EXPECT_EQ(1, runChecker("", "").status);
  EXPECT_EQ(1, runChecker("", sprite("example.txt") + " extra").status);
}

TEST_F(SpriteCheckTool, ControlCharactersInARowShowAsQuestionMarks) {
  dir.writeFile("tab.txt", "frames 1\nwidth 3\nheight 1\ncolor red\na\tb\nend\neof\n");
  const CheckerRun run = runChecker("QF_LOG_LEVEL=0", "tab.txt");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(A_QUESTION_MARK_B, run.out);
}

// What never ends or never opens must not hang the checker either.
TEST_F(SpriteCheckTool, AnEndlessDeviceOrAFifoIsRefusedAtOnce) {
  ASSERT_EQ(0, mkfifo("fifo.txt", 0644));
  const std::pair<const char *, const char *> files[] = {
      {"/dev/zero", "is a device, not a regular file"},
      {"fifo.txt", "is a FIFO, not a regular file"},
  };
  for (const auto &file : files) {
    const CheckerRun run = runChecker("QF_LOG_LEVEL=0", file.first);
    EXPECT_EQ(1, run.status) << file.first;
    EXPECT_EQ(std::string("ResourceManager::loadSprite(): Cannot open file '") + file.first +
                  "'\n"
                  "ResourceManager::loadSprite(): Warning! '" +
                  file.first + "' " + file.second +
                  ".\n"
                  "Not a valid sprite file.\n",
              run.out);
  }
}

// Off a terminal, a frame of colours of its own is followed by its rows of
// palette keys, after one palette for the sprite (its colours as first met,
// cell by cell, glyph before background), as a sprite file writes them;
// glyphs show in UTF-8.
TEST_F(SpriteCheckTool, ColoursShowAsAPaletteAndRowsOfKeys) {
  dir.writeFile("lamp.txt", "frames 2\nwidth 3\nheight 1\ncolor yellow\npalette 2\n"
                            "r #ff0000\nb #0000ff80\n\xE2\x94\x80*\xE2\x94\x80\nfg\nr b\nbg\nbb \n"
                            "end\n\xE2\x95\x90\xC3\xA9\xE2\x95\x90\nend\neof\n");
  const CheckerRun run = runChecker("QF_LOG_LEVEL=0", "lamp.txt");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("Valid sprite: 2 frames of 3 x 1, colour yellow\n"
            "palette 3\n"
            "a #ff0000\n"
            "b #0000ff80\n"
            "c #ffff00\n"
            "Frame 1 of 2 (3 x 1, colours of its own):\n"
            "+---+\n|\xE2\x94\x80*\xE2\x94\x80|\n+---+\n"
            "fg\nacb\n"
            "bg\nbb \n"
            "Frame 2 of 2 (3 x 1, yellow):\n"
            "+---+\n|\xE2\x95\x90\xC3\xA9\xE2\x95\x90|\n+---+\n",
            run.out);
}

// A row read a byte a cell shows a byte that is no character as '?', so no
// byte of a file reaches the terminal as it is.
TEST_F(SpriteCheckTool, AByteThatIsNoCharacterShowsAsAQuestionMark) {
  dir.writeFile("bytes.txt", "frames 1\nwidth 3\nheight 1\ncolor red\na\x9b" "b\nend\neof\n");
  const CheckerRun run = runChecker("QF_LOG_LEVEL=0", "bytes.txt");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(A_QUESTION_MARK_B, run.out);
}

// --xp writes the first frame as REXPaint art, which reads back the same.
TEST_F(SpriteCheckTool, WritesTheFirstFrameAsRexpaintArt) {
  dir.writeFile("box.txt", "frames 1\nwidth 2\nheight 2\ncolor cyan\npalette 2\nd #102030\n"
                           "l #f0e0d0\n\xE2\x95\x94\xE2\x95\x97\n\xE2\x95\x9A\xE2\x95\x9D\nfg\n"
                           "ll\nll\nbg\ndd\ndd\nend\neof\n");
  const CheckerRun written = runChecker("QF_LOG_LEVEL=0", "--xp box.xp box.txt");
  EXPECT_EQ(0, written.status);
  EXPECT_NE(std::string::npos,
            written.out.find("Wrote frame 1 of 1 to 'box.xp' as REXPaint art.\n"));
  const CheckerRun read = runChecker("QF_LOG_LEVEL=0", "box.xp");
  EXPECT_EQ(0, read.status);
  EXPECT_EQ("Valid sprite: 1 frame of 2 x 2, colour white\n"
            "palette 2\n"
            "a #f0e0d0\n"
            "b #102030\n"
            "Frame 1 of 1 (2 x 2, colours of its own):\n"
            "+--+\n|\xE2\x95\x94\xE2\x95\x97|\n|\xE2\x95\x9A\xE2\x95\x9D|\n+--+\n"
            "fg\naa\naa\nbg\nbb\nbb\n",
            read.out);
  // A file that cannot be written is a failure.
  EXPECT_EQ(1, runChecker("QF_LOG_LEVEL=0", "--xp no-such-folder/box.xp box.txt").status);
}
