#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include <quillfen/core/LogManager.h>
#include <quillfen/core/TextHelpers.h>

#include "support/ScratchDir.h"

using qftest::ScratchDir;

TEST(LogManager, LineCarriesTimeAndStepCountPrefixes) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  EXPECT_EQ(10, log.writeLog("hello %d", 1234));
  log.shutDown();
  const auto lines = qftest::readLogLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d    0 hello 1234)")))
      << lines[0];
}

TEST(LogManager, LevelFormIsFilteredAtTheDefaultLevel) {
  unsetenv("QF_LOG_LEVEL");
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  EXPECT_EQ(0, log.getLogLevel());
  EXPECT_EQ(0, log.writeLog(1, "hidden"));
  EXPECT_EQ(5, log.writeLog("shown"));
  log.shutDown();
  EXPECT_EQ(std::vector<std::string>{"shown"}, qftest::readLogMessages());
}

TEST(LogManager, EnvironmentRaisesTheLevel) {
  setenv("QF_LOG_LEVEL", "5", 1);
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  EXPECT_EQ(5, log.getLogLevel());
  log.writeLog(5, "level five");
  log.writeLog(10, "level ten");
  log.shutDown();
  const std::vector<std::string> expected = {"LogManager::startUp(): successfully started.",
                                             "level five"};
  EXPECT_EQ(expected, qftest::readLogMessages());
}

TEST(LogManager, UnreadableLevelInTheEnvironmentMeansZero) {
  setenv("QF_LOG_LEVEL", "loud", 1);
  EXPECT_EQ(0, qf::LogManager::getInstance().getLogLevel());
}

TEST(LogManager, LinesGoToStandardErrorBeforeStartAndAfterStop) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  testing::internal::CaptureStderr();
  log.writeLog("before %s", "start");
  std::string before = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_match(before, std::regex(R"(\d\d:\d\d:\d\d    0 before start\n)")))
      << before;

  ASSERT_EQ(0, log.startUp());
  log.shutDown();
  testing::internal::CaptureStderr();
  log.writeLog("after stop");
  std::string after = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_search(after, std::regex("after stop\n$"))) << after;
}

TEST(LogManager, UncreatableFileFailsWithWarningAndEmptyLine) {
  // A working folder that has been removed cannot take a new file, even for root.
  ScratchDir dir;
  ASSERT_EQ(0, mkdir("gone", 0700));
  ASSERT_EQ(0, chdir("gone"));
  ASSERT_EQ(0, rmdir((dir.path() + "/gone").c_str()));
  testing::internal::CaptureStderr();
  EXPECT_EQ(-1, qf::LogManager::getInstance().startUp());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_match(
      err, std::regex(R"(\d\d:\d\d:\d\d    0 LogManager::startup\(\): Warning! Unable to open file 'quillfen.log'\.\n\n)")))
      << err;
  EXPECT_FALSE(qf::LogManager::getInstance().isStarted());
}

TEST(LogManager, SecondStartWarnsIntoTheOldFileThenTruncates) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.writeLog("first run");
  ASSERT_EQ(0, log.startUp());
  log.writeLog("second run");
  log.shutDown();
  EXPECT_EQ(std::vector<std::string>{"second run"}, qftest::readLogMessages());
  EXPECT_FALSE(log.isStarted());
}

TEST(LogManager, OutsideTextAsAnArgumentIsWrittenLiterally) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.writeLog("name '%s'", "%s%n%d");
  log.shutDown();
  EXPECT_TRUE(qftest::logHas("name '%s%n%d'"));
}

TEST(LogManager, FlushMakesEachLineVisibleAtOnce) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.setFlush(true);
  log.writeLog("visible now");
  EXPECT_TRUE(qftest::logHas("visible now"));
  log.shutDown();
}

// While echoing, a plain line goes to the file and to standard error alike;
// a levelled line the level lets through goes to the file only, and the
// echo ends with the log.
TEST(LogManager, EchoCopiesPlainLinesToStandardErrorUntilShutDown) {
  setenv("QF_LOG_LEVEL", "1", 1);
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(1, log.getLogLevel());
  ASSERT_EQ(0, log.startUp());
  log.setFlush(true);
  testing::internal::CaptureStderr();
  log.writeLog("not echoed yet");
  log.setEcho(true);
  log.writeLog("echoed %d", 1);
  log.writeLog(1, "levelled");
  const std::string echoed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_match(echoed, std::regex(R"(\d\d:\d\d:\d\d    0 echoed 1\n)")))
      << echoed;
  const std::vector<std::string> logged = {"LogManager::startUp(): successfully started.",
                                           "not echoed yet", "echoed 1", "levelled"};
  EXPECT_EQ(logged, qftest::readLogMessages());
  log.shutDown();
  ASSERT_EQ(0, log.startUp());
  testing::internal::CaptureStderr();
  log.writeLog("after a restart");
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  log.shutDown();
  const std::vector<std::string> restarted = {"LogManager::startUp(): successfully started.",
                                              "after a restart"};
  EXPECT_EQ(restarted, qftest::readLogMessages());
}

TEST(LogManager, CollapsingCountsARunOfEqualMessagesInOneLine) {
  unsetenv("QF_LOG_LEVEL");
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.setCollapseRepeats(true);
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(28, log.writeLog("%s not started!", "GraphicsManager"));
  log.writeLog("other");
  log.writeLog("%s not started!", "GraphicsManager");
  log.writeLog("%s not started!", "GraphicsManager");
  log.writeLog("other");
  log.writeLog("other");
  log.writeLog("other");
  log.writeLog(1, "filtered lines are not messages and do not end a run");
  log.writeLog("other");
  // A long message is compared whole.
  const std::string long_text(1000, 'x');
  log.writeLog("%s", long_text.c_str());
  log.writeLog("%s", (long_text + "y").c_str());
  log.shutDown();
  const std::vector<std::string> expected = {
      "GraphicsManager not started!",
      "LogManager::writeLog(): last message repeated 2 times",
      "other",
      "GraphicsManager not started!",
      "LogManager::writeLog(): last message repeated 1 time",
      "other",
      "LogManager::writeLog(): last message repeated 3 times",
      long_text,
      long_text + "y",
  };
  EXPECT_EQ(expected, qftest::readLogMessages());
}

TEST(LogManager, CollapsingIsOffUntilAskedAndTurningItOffWritesTheCount) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  EXPECT_FALSE(log.getCollapseRepeats());
  log.writeLog("same");
  log.writeLog("same");
  log.setCollapseRepeats(true);
  log.writeLog("same");
  log.writeLog("same");
  log.setCollapseRepeats(false);
  log.writeLog("same");
  log.shutDown();
  const std::vector<std::string> expected = {
      "same", "same", "same", "LogManager::writeLog(): last message repeated 1 time", "same"};
  EXPECT_EQ(expected, qftest::readLogMessages());
}

TEST(TextHelpers, ConvertValuesAsAStreamWould) {
  EXPECT_EQ("-7", qf::toString(-7));
  EXPECT_EQ("0", qf::toString(0));
  EXPECT_EQ("2147483647", qf::toString(2147483647));
  EXPECT_EQ("0.25", qf::toString(0.25f));
  EXPECT_EQ("1", qf::toString(1.0f));
  EXPECT_EQ("-2.5", qf::toString(-2.5f));
  EXPECT_EQ("1e+07", qf::toString(1.0e7f));
  EXPECT_EQ("0.333333", qf::toString(1.0f / 3.0f));
  EXPECT_EQ("0", qf::toString('\0'));
  EXPECT_EQ("0", qf::toString('0'));
  EXPECT_EQ("#", qf::toString('#'));
  EXPECT_EQ("false", qf::boolToString(false));
  EXPECT_EQ("true", qf::boolToString(true));
}

TEST(TextHelpers, TimeStringIsTwoDigitFields) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string text = qf::getTimeString();
  ASSERT_TRUE(std::regex_match(text, std::regex(R"(\d\d:\d\d:\d\d)"))) << text;
  const int hours = std::stoi(text.substr(0, 2));
  const int minutes = std::stoi(text.substr(3, 2));
  EXPECT_LT(hours, 24);
  EXPECT_LT(minutes, 60);
}

TEST(TextHelpers, OutsideTextShowsEveryUnprintableByteAsAnEscape) {
  const std::pair<std::string, std::string> texts[] = {
      {"sprites/ghost.txt", "sprites/ghost.txt"},
      {"%s%n and \\ stay", "%s%n and \\ stay"},
      {"a\tb\r\n", "a\\tb\\r\\n"},
      {"\x1b[2J\x07", "\\x1b[2J\\x07"},
      {std::string("\0\x01\x7f\x80\xff", 5), "\\x00\\x01\\x7f\\x80\\xff"},
      {"", ""},
  };
  for (const auto &text : texts)
    EXPECT_EQ(text.second, qf::escapeText(text.first)) << text.second;
}

TEST(TextHelpers, IntegersReadLikeAtoiButSayWhatTheyFound) {
  struct Case {
    const char *text;
    int value;
    bool has_digits;
    bool overflowed;
    bool whole;
  };
  const Case cases[] = {
      {"42", 42, true, false, true},
      {" -7 \t", -7, true, false, true},
      {"+5", 5, true, false, true},
      {"12cells", 12, true, false, false},
      {"1 2", 1, true, false, false},
      {"many", 0, false, false, false},
      {"", 0, false, false, false},
      {"-", 0, false, false, false},
      {"2147483647", 2147483647, true, false, true},
      {"-2147483648", -2147483647 - 1, true, false, true},
      {"2147483648", 2147483647, true, true, true},
      {"-2147483649", -2147483647 - 1, true, true, true},
      // What atoi turned into 80 and 1215752191.
      {"4294967376", 2147483647, true, true, true},
      {"99999999999", 2147483647, true, true, true},
      {"000000000000000000000012", 12, true, false, true},
  };
  for (const Case &c : cases) {
    const qf::ParsedInt parsed = qf::parseInt(c.text);
    EXPECT_EQ(c.value, parsed.value) << "'" << c.text << "'";
    EXPECT_EQ(c.has_digits, parsed.has_digits) << "'" << c.text << "'";
    EXPECT_EQ(c.overflowed, parsed.overflowed) << "'" << c.text << "'";
    EXPECT_EQ(c.whole, parsed.whole) << "'" << c.text << "'";
  }
}
