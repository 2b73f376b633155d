/*
 * Writes small configuration files into a scratch folder, loads them, and checks the resulting
 * settings and the log. Reading and applying are separate steps: readConfig() drops comments and
 * line ends and joins the rest into one string, and loadConfig() picks the known keys out of it
 * and sets them on the one shared Config. A word it does not know leaves the setting alone and is
 * named in the log. The later tests print the settings to the log instead, with the log level
 * raised through the environment before the log starts.
 */
#include <gtest/gtest.h>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>

#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

// The scratch folder is a member, so it exists before SetUp() starts the log and goes away only
// after TearDown() has closed it.
class ConfigTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
    // Tests read the log file while the log is still open, so each message has to reach the file
    // at once.
    qf::LogManager::getInstance().setFlush(true);
  }
  void TearDown() override { qf::LogManager::getInstance().shutDown(); }

  // Writes the configuration file and applies it.
  void load(const std::string &file_text) {
    dir.writeFile(qf::CONFIG_FILENAME, file_text);
    qf::loadConfig(qf::readConfig());
  }

  ScratchDir dir;
  // The same object that loadConfig() changes, so setters called here give the values a load
  // starts from.
  qf::Config &config = qf::Config::getInstance();
};

} // namespace

TEST_F(ConfigTest, DefaultsWhenThereIsNoFile) {
  // A missing file reads as empty text, and applying empty text changes nothing.
  EXPECT_EQ("", qf::readConfig());
  qf::loadConfig(qf::readConfig());
  EXPECT_EQ(1024, config.getWindowHorizontalPixels());
  EXPECT_EQ(768, config.getWindowVerticalPixels());
  EXPECT_EQ(80, config.getWindowHorizontalChars());
  EXPECT_EQ(24, config.getWindowVerticalChars());
  EXPECT_EQ(5, config.getWindowStyle());
  EXPECT_EQ(qf::SCALING_STRETCH, config.getWindowScaling());
  EXPECT_EQ(0, config.getWindowBackgroundColor());
  EXPECT_EQ(33, config.getFrameTime());
  EXPECT_EQ("Quillfen", config.getWindowTitle());
  EXPECT_FALSE(config.getShowMouse());
  EXPECT_FALSE(config.getHeadless());
  EXPECT_EQ("qf-font.ttf", config.getFontFile());
  EXPECT_EQ(0, config.getRandomSeed());
}

// Each value differs from its default, so a key that was skipped would show. The exception is
// frame_time, which is in the file to show that it has no effect.
TEST_F(ConfigTest, EveryKeyIsApplied) {
  load("window_horizontal_pixels:1280,\n"
       "window_vertical_pixels:840,\n"
       "window_horizontal_chars:100,\n"
       "window_vertical_chars:30,\n"
       "window_style:fullscreen,\n"
       "window_scaling:integer,\n"
       "window_background_color:yellow,\n"
       "window_title:Wraithdrift,\n"
       "show_mouse:true,\n"
       "headless:true,\n"
       "font_file:fonts/other.ttf,\n"
       "random_seed:42,\n"
       "frame_time:10,\n");
  EXPECT_EQ(1280, config.getWindowHorizontalPixels());
  EXPECT_EQ(840, config.getWindowVerticalPixels());
  EXPECT_EQ(100, config.getWindowHorizontalChars());
  EXPECT_EQ(30, config.getWindowVerticalChars());
  EXPECT_EQ(8, config.getWindowStyle());
  EXPECT_EQ(qf::SCALING_INTEGER, config.getWindowScaling());
  EXPECT_EQ(3, config.getWindowBackgroundColor());
  EXPECT_EQ("Wraithdrift", config.getWindowTitle());
  EXPECT_TRUE(config.getShowMouse());
  EXPECT_TRUE(config.getHeadless());
  EXPECT_EQ("fonts/other.ttf", config.getFontFile());
  EXPECT_EQ(42, config.getRandomSeed());
  EXPECT_EQ(33, config.getFrameTime()); // no key sets the frame time
}

TEST_F(ConfigTest, CommentsAndEmptyLinesLeaveTheDefaults) {
  // The commented line would set 100 columns if the # were overlooked; the last line holds nothing
  // but spaces.
  load("# a comment\n\n#window_horizontal_chars:100,\n   \n");
  EXPECT_EQ(80, config.getWindowHorizontalChars());
  EXPECT_EQ(24, config.getWindowVerticalChars());
  EXPECT_EQ("Quillfen", config.getWindowTitle());
}

TEST_F(ConfigTest, CarriageReturnLineEndingsGiveTheSameSettings) {
  // The last line has no line end, which must not cost it its setting.
  const std::string lf = "# settings\nwindow_horizontal_chars:100,\nwindow_title:Crlf,\nheadless:true,";
  std::string crlf;
  // Puts a carriage return before each of the three line feeds and leaves the other characters as
  // they are.
  for (char c : lf) {
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  dir.writeFile("lf.txt", lf);
  dir.writeFile(qf::CONFIG_FILENAME, crlf);
  const std::string from_crlf = qf::readConfig();
  // Replaces the same file, since readConfig() takes no name and reads CONFIG_FILENAME.
  dir.writeFile(qf::CONFIG_FILENAME, lf);
  EXPECT_EQ(qf::readConfig(), from_crlf);
  // The comment line is gone and the settings stand end to end, kept apart only by their commas.
  EXPECT_EQ("window_horizontal_chars:100,window_title:Crlf,headless:true,", from_crlf);
  qf::loadConfig(from_crlf);
  EXPECT_EQ(100, config.getWindowHorizontalChars());
  EXPECT_EQ("Crlf", config.getWindowTitle());
  EXPECT_TRUE(config.getHeadless());
}

// Words are matched letter for letter: "True" and "yes" do not turn headless on, only "true" does.
TEST_F(ConfigTest, ValueWordsAreExact) {
  struct Case {
    const char *line;
    bool headless;
    int style;
    int color;
    qf::WindowScaling scaling;
  };
  const Case cases[] = {
      {"headless:yes,", false, 5, 0, qf::SCALING_STRETCH},
      {"headless:True,", false, 5, 0, qf::SCALING_STRETCH},
      {"headless:true,", true, 5, 0, qf::SCALING_STRETCH},
      {"window_style:default,", false, 5, 0, qf::SCALING_STRETCH},
      {"window_style:fullscreen,", false, 8, 0, qf::SCALING_STRETCH},
      {"window_style:resizable,", false, 7, 0, qf::SCALING_STRETCH},
      {"window_background_color:cyan,", false, 5, 6, qf::SCALING_STRETCH},
      {"window_background_color:white,", false, 5, 7, qf::SCALING_STRETCH},
      {"window_scaling:fit,", false, 5, 0, qf::SCALING_FIT},
      {"window_scaling:integer,", false, 5, 0, qf::SCALING_INTEGER},
      {"window_scaling:stretch,", false, 5, 0, qf::SCALING_STRETCH},
  };
  for (const Case &c : cases) {
    // All rows share one Config, and a load changes only what its line names. Without the reset,
    // the true set by the third row would still be there in the fourth, which expects false.
    config.setHeadless(false);
    config.setWindowStyle(5);
    config.setWindowBackgroundColor(0);
    config.setWindowScaling(qf::SCALING_STRETCH);
    load(c.line);
    EXPECT_EQ(c.headless, config.getHeadless()) << c.line;
    EXPECT_EQ(c.style, config.getWindowStyle()) << c.line;
    EXPECT_EQ(c.color, config.getWindowBackgroundColor()) << c.line;
    EXPECT_EQ(c.scaling, config.getWindowScaling()) << c.line;
  }
}

TEST_F(ConfigTest, UnsupportedWordsAreReportedAndTheRestStillRead) {
  load("window_style:Fullscreen,\nwindow_background_color:grey,\nwindow_horizontal_chars:90,\n");
  EXPECT_EQ(5, config.getWindowStyle());
  EXPECT_EQ(0, config.getWindowBackgroundColor());
  EXPECT_EQ(90, config.getWindowHorizontalChars());
  // The colour comes before the style though the file has them the other way round: messages
  // follow the order in which the loader looks for its keys, not the order of the lines.
  const std::vector<std::string> expected = {"loadConfig(): Unsupported window color 'grey'",
                                             "loadConfig(): Unsupported window style 'Fullscreen'"};
  // Compares the whole log, so the accepted width of 90 must not write a line either.
  EXPECT_EQ(expected, qftest::readLogMessages());
}

// A scaling or style word that is not one of the engine's is named in the
// log, and the setting keeps what it had: here what an earlier line set.
TEST_F(ConfigTest, UnsupportedScalingAndStyleWordsKeepTheValueTheSettingHad) {
  // Both values differ from the defaults, 5 and stretch, so falling back to a default would be
  // noticed as well as taking the bad word.
  config.setWindowStyle(qf::WINDOW_STYLE_RESIZABLE);
  config.setWindowScaling(qf::SCALING_FIT);
  // The escape byte after Integer makes the word unknown and has to appear in the log as the
  // visible text \x1b.
  load("window_scaling:Integer\x1b,\nwindow_style:resizeable,\nwindow_horizontal_chars:90,\n");
  EXPECT_EQ(qf::WINDOW_STYLE_RESIZABLE, config.getWindowStyle());
  EXPECT_EQ(qf::SCALING_FIT, config.getWindowScaling());
  EXPECT_EQ(90, config.getWindowHorizontalChars());
  const std::vector<std::string> expected = {
      "loadConfig(): Unsupported window style 'resizeable'",
      "loadConfig(): Unsupported window scaling 'Integer\\x1b'"};
  EXPECT_EQ(expected, qftest::readLogMessages());
}

// With the line end dropped, the loader sees window_title:Ghostsheadless:true, as one run. The
// title ends at the next colon or comma, giving "Ghostsheadless", and no headless key is left to
// find.
TEST_F(ConfigTest, LineWithoutItsCommaRunsIntoTheNextKey) {
  load("window_title:Ghosts\nheadless:true,\n");
  EXPECT_EQ("Ghostsheadless", config.getWindowTitle());
  EXPECT_FALSE(config.getHeadless());
}

// The word from the file must be logged as an argument, never as the format itself, where %s and
// %n would read or write through arguments that are not there.
TEST_F(ConfigTest, TitleWithFormatDirectivesIsReportedLiterally) {
  load("window_background_color:%s%n%x,\n");
  EXPECT_TRUE(qftest::logHas("loadConfig(): Unsupported window color '%s%n%x'"));
}

TEST(ConfigDump, ListsEverySettingAtLevelOne) {
  // Has to come before startUp() for the log to take the level from it; the dump is expected at
  // this level.
  setenv("QF_LOG_LEVEL", "1", 1);
  ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  qf::Config &config = qf::Config::getInstance();
  // 3 has no word of its own, so the dump below calls it fullscreen.
  config.setWindowStyle(3);
  config.setShowMouse(true);
  config.printConfig();
  // Flushing is not turned on in this test, so the log is closed before its file is read.
  qf::LogManager::getInstance().shutDown();
  const std::vector<std::string> expected = {
      "LogManager::startUp(): successfully started.",
      "-----------------------------------",
      "Quillfen configuration:",
      "  Window horizontal pixels: 1024",
      "  Window vertical pixels: 768",
      "  Window horizontal characters: 80",
      "  Window vertical characters: 24",
      "  Window background color: 0",
      "  Frame time: 33",
      "  Window style: fullscreen",
      "  Window scaling: stretch",
      "  Window title: Quillfen",
      "  Show mouse: true",
      "  Headless: false",
      "  Font file: qf-font.ttf",
      "  Random seed: 0",
      "-----------------------------------",
  };
  EXPECT_EQ(expected, qftest::readLogMessages());
}

// The dump names each style and scaling by its word in the file; a style
// that is neither the default nor the resizable window shows as full screen.
TEST(ConfigDump, NamesEveryStyleAndScaling) {
  setenv("QF_LOG_LEVEL", "1", 1);
  ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  qf::Config &config = qf::Config::getInstance();
  const struct {
    int style;
    qf::WindowScaling scaling;
    const char *style_line;
    const char *scaling_line;
  } cases[] = {
      {5, qf::SCALING_STRETCH, "  Window style: default", "  Window scaling: stretch"},
      {7, qf::SCALING_FIT, "  Window style: resizable", "  Window scaling: fit"},
      {8, qf::SCALING_INTEGER, "  Window style: fullscreen", "  Window scaling: integer"},
      {6, qf::SCALING_FIT, "  Window style: fullscreen", "  Window scaling: fit"},
  };
  // All four dumps go into one log, in the order of the table, and are matched up by position
  // afterwards.
  for (const auto &c : cases) {
    config.setWindowStyle(c.style);
    config.setWindowScaling(c.scaling);
    config.printConfig();
  }
  qf::LogManager::getInstance().shutDown();
  const std::vector<std::string> messages = qftest::readLogMessages();
  std::vector<std::string> styles;
  std::vector<std::string> scalings;
  // Stops one short of the end because the body reads the line after the current one. Written as i
  // + 1 < size, it also holds for an empty log, where size - 1 would wrap round.
  for (std::size_t i = 0; i + 1 < messages.size(); i++) {
    // rfind() with position 0 can match only at the start of the line, so this skips lines that do
    // not begin with the label.
    if (messages[i].rfind("  Window style: ", 0) != 0)
      continue;
    styles.push_back(messages[i]);
    scalings.push_back(messages[i + 1]); // the scaling follows the style
  }
  // Must stop the test when it fails, as the loop below indexes four entries. The scalings need no
  // check: one is added with each style.
  ASSERT_EQ(4u, styles.size());
  for (std::size_t i = 0; i < 4; i++) {
    EXPECT_EQ(cases[i].style_line, styles[i]);
    EXPECT_EQ(cases[i].scaling_line, scalings[i]);
  }
}

// The caller gets the same empty text as for an empty file, so the log line is what tells the two
// apart.
TEST(ConfigDump, MissingFileLineAppearsAtLevelOne) {
  setenv("QF_LOG_LEVEL", "1", 1);
  ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  EXPECT_EQ("", qf::readConfig());
  qf::LogManager::getInstance().shutDown();
  EXPECT_TRUE(
      qftest::logHas("readConfig(): Cannot open Quillfen configuration file 'qf-config.txt'."));
}
