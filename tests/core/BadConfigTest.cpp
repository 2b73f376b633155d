// Configuration files with mistakes in them, read as the game manager reads
// them. Every setting that reads keeps reading as it did; what is dropped,
// mangled or out of range is said in a warning, and every setting ends in
// its range.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>

#include "support/BadFiles.h"
#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

// Every setting the file can set.
struct Settings {
  // These values are the expected defaults. Each row's expectation starts from a fresh Settings,
  // so a changed default in the library has to be changed here too.
  int horizontal_pixels = 1024;
  int vertical_pixels = 768;
  int horizontal_chars = 80;
  int vertical_chars = 24;
  int style = 5;
  qf::WindowScaling scaling = qf::SCALING_STRETCH;
  int background = 0;
  std::string title = "Quillfen";
  bool show_mouse = false;
  bool headless = false;
  std::string font = "qf-font.ttf";
  int seed = 0;

  // Compares all twelve fields. A new setting has to be added here, in PrintTo and in current(),
  // or a wrong value for it would go unnoticed.
  bool operator==(const Settings &other) const {
    return horizontal_pixels == other.horizontal_pixels &&
           vertical_pixels == other.vertical_pixels &&
           horizontal_chars == other.horizontal_chars && vertical_chars == other.vertical_chars &&
           style == other.style && scaling == other.scaling && background == other.background &&
           title == other.title &&
           show_mouse == other.show_mouse && headless == other.headless && font == other.font &&
           seed == other.seed;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Settings; without it a failed comparison would show only raw bytes.
void PrintTo(const Settings &s, std::ostream *out) {
  *out << s.horizontal_pixels << "x" << s.vertical_pixels << " pixels, " << s.horizontal_chars
       << "x" << s.vertical_chars << " cells, style " << s.style << ", scaling " << s.scaling
       << ", background "
       << s.background << ", title '" << s.title << "', mouse " << s.show_mouse << ", headless "
       << s.headless << ", font '" << s.font << "', seed " << s.seed;
}

// Takes a copy of what the Config holds now, so that one comparison covers all the settings.
Settings current() {
  const qf::Config &config = qf::Config::getInstance();
  Settings s;
  s.horizontal_pixels = config.getWindowHorizontalPixels();
  s.vertical_pixels = config.getWindowVerticalPixels();
  s.horizontal_chars = config.getWindowHorizontalChars();
  s.vertical_chars = config.getWindowVerticalChars();
  s.style = config.getWindowStyle();
  s.scaling = config.getWindowScaling();
  s.background = config.getWindowBackgroundColor();
  s.title = config.getWindowTitle();
  s.show_mouse = config.getShowMouse();
  s.headless = config.getHeadless();
  s.font = config.getFontFile();
  s.seed = config.getRandomSeed();
  return s;
}

struct BadConfig {
  const char *name;
  // Makes "qf-config.txt" in the working folder.
  qftest::MakeBadFile make;
  // What the settings are then: the defaults, changed by this.
  std::function<void(Settings &)> expect;
  // The whole log at level 0.
  std::vector<std::string> messages;
};

void PrintTo(const BadConfig &bad, std::ostream *out) { *out << bad.name; }

// Gives the row a maker for a configuration file with this text; the test calls it later with its
// own folder.
qftest::MakeBadFile file(const std::string &text) {
  return qftest::fileWith(qf::CONFIG_FILENAME, text);
}

// For rows whose file changes nothing, because each of its lines is dropped or reads as the
// default.
void defaults(Settings &) {}

std::string warning(const std::string &text) { return "loadConfig(): Warning! " + text; }

// For a file refused as a whole: one message and no setting read from it.
std::string unreadable(const std::string &why) {
  return qftest::refusalWarning("readConfig()", qf::CONFIG_FILENAME,
                                why + "; using the settings as they are");
}

// The table is a local static, built on the first call, so it does not depend on the order in
// which globals of other source files are set up. Each row stands for one kind of mistake and
// names the full log expected for it.
const std::vector<BadConfig> &badConfigs() {
  static const char junk_bytes[] = "\x1b[2Jgone:\x07,\n\xff\xfe\x00zz\n";
  // The length is given because the bytes include a zero, at which a string built from the pointer
  // alone would end. The 1 taken off is the terminator that the compiler adds.
  static const std::string junk(junk_bytes, sizeof junk_bytes - 1);
  // Some values are chosen to catch a particular slip. 4294967376 is 2 to the 32nd plus 80, so
  // cutting it to 32 bits would give a believable 80 instead of a warning. In "missing_comma" the
  // joined lines give the value '100headless', so 100 is kept and headless stays false. The last
  // row has 70000 characters, over the limit of 65536, so even its good final line is not read.
  static const std::vector<BadConfig> rows = {
      {"binary_junk", file(junk), defaults,
       {warning("Unknown key '\\x1b[2Jgone' ignored."),
        warning("Unknown key '\\xff\\xfe\\x00zz' ignored.")}},
      {"huge_numbers",
       file("window_horizontal_pixels:99999999999,\nwindow_vertical_pixels:4294967376,\n"
            "random_seed:99999999999,\n"),
       defaults,
       {warning("window_horizontal_pixels '99999999999' is out of range (1 to 32767); keeping "
                "1024."),
        warning("window_vertical_pixels '4294967376' is out of range (1 to 32767); keeping 768."),
        warning("random_seed '99999999999' is out of range (-2147483648 to 2147483647); keeping "
                "0.")}},
      {"negative_numbers",
       file("window_horizontal_pixels:-1024,\nwindow_vertical_chars:-5,\nrandom_seed:-3,\n"),
       [](Settings &s) { s.seed = -3; },
       {warning("window_horizontal_pixels '-1024' is out of range (1 to 32767); keeping 1024."),
        warning("window_vertical_chars '-5' is out of range (1 to 768); keeping 24.")}},
      {"zero_sizes",
       file("window_vertical_pixels:0,\nwindow_horizontal_chars:0,\nwindow_vertical_chars:0,\n"),
       defaults,
       {warning("window_vertical_pixels '0' is out of range (1 to 32767); keeping 768."),
        warning("window_horizontal_chars '0' is out of range (1 to 1024); keeping 80."),
        warning("window_vertical_chars '0' is out of range (1 to 768); keeping 24.")}},
      {"more_cells_than_pixels",
       file("window_horizontal_pixels:100,\nwindow_horizontal_chars:2000000000,\n"
            "window_vertical_pixels:10,\n"),
       [](Settings &s) {
         // The upper limit for columns is the pixel width from the same file, hence "1 to 100" in
         // the warning. The default of 80 columns still fits and is kept.
         s.horizontal_pixels = 100;
         s.vertical_pixels = 10;
         // The file does not mention rows, yet the default of 24 no longer fits into 10 pixels and
         // is lowered to 10.
         s.vertical_chars = 10;
       },
       {warning("window_horizontal_chars '2000000000' is out of range (1 to 100); keeping 80."),
        warning("window_vertical_chars 24 is more than window_vertical_pixels 10; using 10.")}},
      {"unknown_keys", file("windows_title:Ghosts,\nframe_time:10,\nHeadless:true,\n"), defaults,
       {warning("Unknown key 'windows_title' ignored."), warning("Unknown key 'frame_time' ignored."),
        warning("Unknown key 'Headless' ignored.")}},
      {"missing_comma", file("window_horizontal_chars:100\nheadless:true,\n"),
       [](Settings &s) { s.horizontal_chars = 100; },
       {"readConfig(): Warning! Line 1 does not end with a comma, so it runs into line 2.",
        warning("window_horizontal_chars '100headless' is not entirely a number; it reads as "
                "100.")}},
      {"crlf", file("# settings\r\nwindow_horizontal_chars:100,\r\nwindow_title:Crlf,\r\n"
                    "headless:true,\r\n"),
       [](Settings &s) {
         // The same file with plain line ends would give the same settings: no carriage return
         // ends up in the title, and nothing is logged.
         s.horizontal_chars = 100;
         s.title = "Crlf";
         s.headless = true;
       },
       {}},
      {"not_numbers",
       file("window_horizontal_chars:many,\nwindow_vertical_chars: 12cells,\nrandom_seed: 7 ,\n"),
       [](Settings &s) {
         // The leading space is skipped and the 12 is used; the letters after it cause the
         // warning.
         s.vertical_chars = 12;
         // Spaces on both sides of a number are accepted without a message.
         s.seed = 7;
       },
       {warning("window_horizontal_chars 'many' is not a number; keeping 80."),
        warning("window_vertical_chars ' 12cells' is not entirely a number; it reads as 12.")}},
      {"window_words",
       file("window_style:Resizable,\nwindow_scaling:letterbox,\n"),
       defaults,
       {"loadConfig(): Unsupported window style 'Resizable'",
        "loadConfig(): Unsupported window scaling 'letterbox'"}},
      {"truth_words", file("show_mouse:maybe,\nheadless:yes,\n"), defaults,
       {warning("show_mouse 'maybe' is neither true nor false; it reads as false."),
        warning("headless 'yes' is neither true nor false; it reads as false.")}},
      {"no_values", file("window_title:,\nheadless,\n"), defaults,
       {warning("Key 'window_title' has no value; ignored."),
        warning("Key 'headless' has no value; ignored.")}},
      {"folder", qftest::folderAt(qf::CONFIG_FILENAME), defaults,
       {unreadable("is a folder, not a regular file")}},
      {"fifo", qftest::fifoAt(qf::CONFIG_FILENAME), defaults,
       {unreadable("is a FIFO, not a regular file")}},
      {"endless_device", qftest::endlessDeviceAt(qf::CONFIG_FILENAME), defaults,
       {unreadable("is a device, not a regular file")}},
      {"larger_than_any_configuration", file(std::string(70000, '#') + "\nheadless:true,\n"),
       defaults, {unreadable("is larger than 65536 bytes")}},
  };
  return rows;
}

// Adds nothing to GoogleTest's class but the row type and a suite name; all set-up is in the test
// body.
class BadConfigLoad : public ::testing::TestWithParam<BadConfig> {};

} // namespace

TEST_P(BadConfigLoad, SaysWhatItDropsAndKeepsEverySettingInRange) {
  const BadConfig &bad = GetParam();
  // The row's file is made in here, so the folder has to last until the load is done.
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  // Stops the test at once, since at another level the log could not be compared with the row's
  // messages.
  ASSERT_EQ(0, log.getLogLevel()) << "the messages below are those of level 0";
  ASSERT_EQ(0, log.startUp());
  // Lets the messages be read back below while the log is still open.
  log.setFlush(true);
  bad.make(dir);
  // The time limit is for rows such as the FIFO and the endless device, where a reader that opened
  // them could wait or read for ever.
  qftest::loadWithinAMinute([] { qf::loadConfig(qf::readConfig()); });

  // The expectation is built from the defaults, and nothing in this body restores them, so the
  // Config must hold its defaults when a row starts.
  Settings expected;
  bad.expect(expected);
  EXPECT_EQ(expected, current());
  // Asks the library's own range check as well, which the ConfigRanges test below tries out by
  // itself.
  EXPECT_TRUE(qf::Config::getInstance().inRange());
  // Compares the whole list in order, so an extra, missing or misplaced message fails the row too.
  EXPECT_EQ(bad.messages, qftest::readLogMessages());
  // The checks above are EXPECTs, which carry on after a failure, so the log is shut down for a
  // failed row as well.
  log.shutDown();
}

// Makes one test per row, so a failure names the kind of file that caused it.
INSTANTIATE_TEST_SUITE_P(Made, BadConfigLoad, ::testing::ValuesIn(badConfigs()),
                         qftest::rowName<BadConfig>);

// The check of the ranges itself: each setting just outside its range.
TEST(ConfigRanges, EachSettingJustOutsideItsRangeIsOutOfRange) {
  qf::Config &config = qf::Config::getInstance();
  ASSERT_TRUE(config.inRange()) << "the defaults";
  // Each entry breaks a single rule, mostly by one step: 769 rows against 768 pixels, or colour 8.
  // The setters have to store such values unchanged, or there would be nothing for inRange to
  // find.
  const std::vector<std::pair<const char *, std::function<void(qf::Config &)>>> outside = {
      {"no horizontal pixels", [](qf::Config &c) { c.setWindowHorizontalPixels(0); }},
      {"too many vertical pixels",
       [](qf::Config &c) { c.setWindowVerticalPixels(qf::MAX_WINDOW_PIXELS + 1); }},
      {"no horizontal cells", [](qf::Config &c) { c.setWindowHorizontalChars(0); }},
      {"more vertical cells than pixels", [](qf::Config &c) { c.setWindowVerticalChars(769); }},
      {"a style of neither kind", [](qf::Config &c) { c.setWindowStyle(3); }},
      {"a scaling past integer",
       [](qf::Config &c) { c.setWindowScaling(static_cast<qf::WindowScaling>(3)); }},
      {"a scaling below stretch",
       [](qf::Config &c) { c.setWindowScaling(static_cast<qf::WindowScaling>(-1)); }},
      {"a colour past white", [](qf::Config &c) { c.setWindowBackgroundColor(8); }},
  };
  for (const auto &change : outside) {
    // Puts back the seven settings that the entries change, so that only the entry's own change
    // can make inRange false. An entry for another setting needs its reset here.
    config.setWindowHorizontalPixels(1024);
    config.setWindowVerticalPixels(768);
    config.setWindowHorizontalChars(80);
    config.setWindowVerticalChars(24);
    config.setWindowStyle(qf::WINDOW_STYLE_DEFAULT);
    config.setWindowScaling(qf::SCALING_STRETCH);
    config.setWindowBackgroundColor(0);
    // Shows that the starting point is good; otherwise the check after the change could pass for
    // the wrong reason.
    ASSERT_TRUE(config.inRange());
    change.second(config);
    EXPECT_FALSE(config.inRange()) << change.first;
  }
}
