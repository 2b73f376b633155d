/*
 * Drives the log through its whole life: start, lines with and without a level, flushing, echoing
 * to standard error, collapsing of repeats, and stop. A typical test enters a scratch folder,
 * starts the log, writes, shuts it down and reads quillfen.log back, since without flushing the
 * lines may still sit in a buffer until the file closes. The log is one instance shared by the
 * whole process, so the tests stop what they start. The environment is shared too: a QF_LOG_LEVEL
 * set by one test stays for those after it, and from level 1 up the log's own start line joins the
 * expected messages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <regex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <quillfen/core/LogManager.h>

#include "support/ScratchDir.h"

using qftest::ScratchDir;

TEST(LogManager, LineCarriesTimeAndStepCountPrefixes) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  // The result counts the message alone, without the prefix or the line end: "hello 1234" is 10
  // characters.
  EXPECT_EQ(10, log.writeLog("hello %d", 1234));
  log.shutDown();
  const auto lines = qftest::readLogLines();
  ASSERT_EQ(1u, lines.size());
  // No game loop runs here, so the step count is 0; with the blanks before it, it fills five
  // columns after the time.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d    0 hello 1234)")))
      << lines[0];
}

TEST(LogManager, LevelFormIsFilteredAtTheDefaultLevel) {
  // The variable may come from the shell or from an earlier test, so it is cleared to reach the
  // default.
  unsetenv("QF_LOG_LEVEL");
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  EXPECT_EQ(0, log.getLogLevel());
  // A line above the level returns 0 and leaves nothing in the file, while a written one returns
  // its length, 5 for "shown".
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
  // The level is an inclusive limit: with 5 set, a line of level 5 is written and one of level 10
  // is dropped.
  log.writeLog(5, "level five");
  log.writeLog(10, "level ten");
  log.shutDown();
  // The start line is itself levelled, so it shows here but not in the tests that run at level 0.
  const std::vector<std::string> expected = {"LogManager::startUp(): successfully started.",
                                             "level five"};
  EXPECT_EQ(expected, qftest::readLogMessages());
}

TEST(LogManager, UnreadableLevelInTheEnvironmentMeansZero) {
  // Text that is no number counts as level 0. The log is not started here, so the level has to
  // follow the environment without a start in between.
  setenv("QF_LOG_LEVEL", "loud", 1);
  EXPECT_EQ(0, qf::LogManager::getInstance().getLogLevel());
}

TEST(LogManager, LinesGoToStandardErrorBeforeStartAndAfterStop) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  testing::internal::CaptureStderr();
  log.writeLog("before %s", "start");
  std::string before = testing::internal::GetCapturedStderr();
  // A log that is not started still formats the line in full, with the same time and step count
  // prefix as in the file.
  EXPECT_TRUE(std::regex_match(before, std::regex(R"(\d\d:\d\d:\d\d    0 before start\n)")))
      << before;

  ASSERT_EQ(0, log.startUp());
  log.shutDown();
  testing::internal::CaptureStderr();
  log.writeLog("after stop");
  std::string after = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_search(after, std::regex("after stop\n$"))) << after;
}

// A log file that cannot be opened: the start fails at once (never waiting
// on a FIFO), and standard error has the warning, an empty line, and why.
struct UnopenableLog {
  // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
  // underscores.
  const char *name;
  // Prepares the working folder.
  void (*make)(const ScratchDir &dir);
  // The end of the second warning, without its full stop. It is pasted into a regular expression,
  // so a character special there would have to be escaped.
  const char *why;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its output;
// otherwise it would fall back to dumping the bytes of the struct, pointers included.
void PrintTo(const UnopenableLog &row, std::ostream *out) { *out << row.name; }

class LogFileUnopenable : public ::testing::TestWithParam<UnopenableLog> {};

TEST_P(LogFileUnopenable, StartFailsAtOnceWithTheWarningAndWhy) {
  ScratchDir dir;
  GetParam().make(dir);
  testing::internal::CaptureStderr();
  // Opening a FIFO for writing can block until a reader comes. Should the start hang that way,
  // SIGALRM ends the process after 20 seconds instead of stalling the whole run; alarm(0) calls it
  // off once the start has returned.
  alarm(20);
  EXPECT_EQ(-1, qf::LogManager::getInstance().startUp());
  alarm(0);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string expected =
      R"(\d\d:\d\d:\d\d    0 LogManager::startup\(\): Warning! Unable to open file 'quillfen.log'\.\n\n)"
      R"(\d\d:\d\d:\d\d    0 LogManager::startup\(\): Warning! 'quillfen.log' )" +
      std::string(GetParam().why) + R"(\.\n)";
  // The match covers all that was captured, so an extra or missing line fails as well as a wrong
  // reason.
  EXPECT_TRUE(std::regex_match(err, std::regex(expected))) << err;
  EXPECT_FALSE(qf::LogManager::getInstance().isStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Made, LogFileUnopenable,
    ::testing::Values(
        // A working folder that has been removed cannot take a new file,
        // even for root.
        UnopenableLog{"folder_removed",
                      [](const ScratchDir &dir) {
                        ASSERT_EQ(0, mkdir("gone", 0700));
                        ASSERT_EQ(0, chdir("gone"));
                        // The path is absolute because the process now stands inside "gone". It
                        // stays there after the removal, so creating a file by relative name gives
                        // "No such file or directory".
                        ASSERT_EQ(0, rmdir((dir.path() + "/gone").c_str()));
                      },
                      "cannot be opened: No such file or directory"},
        UnopenableLog{"a_folder", [](const ScratchDir &) { ASSERT_EQ(0, mkdir("quillfen.log", 0700)); },
                      "is a folder"},
        UnopenableLog{"fifo_nobody_reads",
                      [](const ScratchDir &) { ASSERT_EQ(0, mkfifo("quillfen.log", 0600)); },
                      "is a FIFO that nothing reads from"}),
    [](const ::testing::TestParamInfo<UnopenableLog> &info) { return std::string(info.param.name); });

// A FIFO that something reads from is written as a file would be.
TEST(LogManager, AFifoWithAReaderTakesTheLog) {
  // The order matters: the FIFO is made first, then its reading end is opened, and only then does
  // the log start, since a start without a reader fails.
  ScratchDir dir;
  ASSERT_EQ(0, mkfifo("quillfen.log", 0600));
  // Without O_NONBLOCK this open would wait for a writer, which is this same thread further down,
  // and the test would never go on.
  const int reader = open("quillfen.log", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.writeLog("through the pipe");
  log.shutDown();
  // Zero-filled, with one byte kept back from read, so that strstr always finds an end to the
  // text.
  char buffer[256] = {};
  // The line waits in the pipe after the log has closed its end, because the reader was open all
  // along.
  const ssize_t got = read(reader, buffer, sizeof(buffer) - 1);
  close(reader);
  ASSERT_GT(got, 0);
  EXPECT_NE(nullptr, std::strstr(buffer, "through the pipe")) << buffer;
}

// Turning flushing on puts what was written before on disk at once: a game
// that crashes later loses none of it.
TEST(LogManager, TurningFlushOnFlushesWhatWasWrittenBefore) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.writeLog("written before");
  // One short line does not fill the output buffer, so the file exists but is still empty.
  EXPECT_EQ("", qftest::readFile("quillfen.log")) << "buffered until now";
  log.setFlush(true);
  EXPECT_NE(std::string::npos, qftest::readFile("quillfen.log").find("written before"));
  log.shutDown();
}

TEST(LogManager, SecondStartWarnsIntoTheOldFileThenTruncates) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.writeLog("first run");
  // Starting again without a stop succeeds and empties the file, so neither "first run" nor a line
  // written to the old file during the restart is left. One shutDown is enough after both starts.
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
  // Only the first argument is a format. Were the second read as one too, its %n would write
  // through a pointer nobody passed.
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
  // Read while the log is still open, so only the flush after each line can have brought the text
  // to the file.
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
  // The file is read below before the log stops, so its lines must not wait in the buffer.
  log.setFlush(true);
  testing::internal::CaptureStderr();
  log.writeLog("not echoed yet");
  log.setEcho(true);
  log.writeLog("echoed %d", 1);
  log.writeLog(1, "levelled");
  const std::string echoed = testing::internal::GetCapturedStderr();
  // The whole capture has to match, which also proves that the line before setEcho and the
  // levelled one stayed out of standard error.
  EXPECT_TRUE(std::regex_match(echoed, std::regex(R"(\d\d:\d\d:\d\d    0 echoed 1\n)")))
      << echoed;
  const std::vector<std::string> logged = {"LogManager::startUp(): successfully started.",
                                           "not echoed yet", "echoed 1", "levelled"};
  EXPECT_EQ(logged, qftest::readLogMessages());
  log.shutDown();
  // The new start must not bring the echo back; it also empties the file, so only this run's two
  // messages are expected at the end.
  ASSERT_EQ(0, log.startUp());
  testing::internal::CaptureStderr();
  log.writeLog("after a restart");
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  log.shutDown();
  const std::vector<std::string> restarted = {"LogManager::startUp(): successfully started.",
                                              "after a restart"};
  EXPECT_EQ(restarted, qftest::readLogMessages());
}

// A headless game writes the same few lines every pass: each is written a
// few times, then only counted, with a line at each power of ten and the
// rest told when the log stops, in the order the messages first came.
TEST(LogManager, CollapsingWritesEachMessageAFewTimesThenCountsIt) {
  unsetenv("QF_LOG_LEVEL");
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  log.setCollapseRepeats(true);
  for (int i = 0; i < 250; i++) {
    // The result is the length of the formatted text, 15 for the name and 13 for the rest, even in
    // passes where nothing is written.
    EXPECT_EQ(28, log.writeLog("%s not started!", "GraphicsManager")) << "counted or not";
    log.writeLog("null window!");
    log.writeLog(1, "filtered lines are not messages and are not counted");
  }
  // Three times is below the limit of lines written in full, so "other" gets no count line and no
  // total.
  for (int i = 0; i < 3; i++)
    log.writeLog("other");
  // A long message is compared whole.
  const std::string long_text(1000, 'x');
  log.writeLog("%s", long_text.c_str());
  log.writeLog("%s", (long_text + "y").c_str());
  log.shutDown();

  const std::string a = "GraphicsManager not started!";
  const std::string b = "null window!";
  std::vector<std::string> expected;
  // The two messages alternate in the loop, so their written lines alternate too.
  for (int i = 0; i < qf::REPEATS_WRITTEN; i++) {
    expected.push_back(a);
    expected.push_back(b);
  }
  // 250 passes cross 10 and 100 but not 1000. The tenth and the hundredth time give a count line
  // in place of the message.
  for (const char *count : {"10", "100"}) {
    expected.push_back("LogManager::writeLog(): '" + a + "' has come " + count + " times");
    expected.push_back("LogManager::writeLog(): '" + b + "' has come " + count + " times");
  }
  expected.insert(expected.end(), {"other", "other", "other", long_text, long_text + "y"});
  // The totals come at shutDown, after everything else, and quote the text as formatted, not the
  // format string.
  expected.push_back("LogManager::writeLog(): '" + a + "' came 250 times in all");
  expected.push_back("LogManager::writeLog(): '" + b + "' came 250 times in all");
  EXPECT_EQ(expected, qftest::readLogMessages());
}

TEST(LogManager, CollapsingIsOffUntilAskedAndTurningItOffTellsTheCounts) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  EXPECT_FALSE(log.getCollapseRepeats());
  for (int i = 0; i < 7; i++)
    log.writeLog("before");
  log.setCollapseRepeats(true);
  // Five of these are written and two only counted; seven does not reach ten, so no count line
  // comes in between.
  for (int i = 0; i < 7; i++)
    log.writeLog("same");
  log.setCollapseRepeats(false);
  log.writeLog("same");
  // Counting starts afresh.
  log.setCollapseRepeats(true);
  // Once the total of 7 is told, the count restarts at one, so this line is written in full and
  // shutDown adds no second total.
  log.writeLog("same");
  log.shutDown();
  std::vector<std::string> expected(7, "before");
  expected.insert(expected.end(), 5, "same");
  expected.push_back("LogManager::writeLog(): 'same' came 7 times in all");
  expected.insert(expected.end(), 2, "same");
  EXPECT_EQ(expected, qftest::readLogMessages());
}
