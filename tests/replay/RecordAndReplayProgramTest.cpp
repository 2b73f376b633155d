// Recording and replaying through the game's own program, against what
// loses data, hangs or misreports elsewhere: full disks, FIFOs, signals, a
// display that is not there, damaged and foreign recordings, and names that
// hold control characters. No window is opened: the game runs headless, or
// fails to start before it would open one.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <quillfen/replay/internal/Recording.h>
#include <quillfen/replay/internal/Replayer.h>

#include "support/Audio.h"
#include "support/Command.h"
#include "support/GameProcess.h"
#include "support/GameTestSupport.h"
#include "support/ScratchDir.h"
#include "support/Skipping.h"

namespace {

using Clock = std::chrono::steady_clock;

using qftest::LOOP_STARTED;

std::string wholeGame() { return qftest::fixturePath("recordings/whole-game.qfrec"); }

// Whether text holds a control character other than the line ends.
bool holdsControlCharacters(const std::string &text) {
  for (char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f)
      return true;
  return false;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A game played headless in the scratch folder: it sits at its start screen
// until something stops it.
class HeadlessGame : public ::testing::Test {
protected:
  void SetUp() override {
    dir.writeFile("qf-config.txt", "headless:true,\nrandom_seed:7,\n");
    game.setAudioDriver(qftest::NO_AUDIO_DRIVER);
  }

  // Starts the game with arguments and waits for its loop.
  void start(const std::vector<std::string> &arguments) {
    std::string error;
    ASSERT_TRUE(game.start(error, arguments)) << error;
    ASSERT_TRUE(game.waitForLog(LOOP_STARTED, 1, 20)) << game.errors();
  }

  qftest::ScratchDir dir;
  qftest::GameProcess game;
};

// Each stop signal ends the game as a window close does: a clean exit, the
// log closed, the recording's end line written; and the recording replays.
TEST_F(HeadlessGame, EachStopSignalEndsTheGameCleanlyWithItsRecording) {
  const struct {
    int number;
    const char *name;
  } signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
  for (const auto &stop : signals) {
    SCOPED_TRACE(stop.name);
    unlink("quillfen.log");
    const std::string recording = std::string("stopped-") + stop.name + ".qfrec";
    start({"--record", recording});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(game.signal(stop.number));
    EXPECT_EQ(0, game.waitForExit(10));
    EXPECT_EQ("", game.errors());
    EXPECT_TRUE(qftest::logHas(std::string("GameManager::run(): ") + stop.name +
                               " came: shutting down."));
    EXPECT_TRUE(qftest::logHas("** Game stopped **"));
    const qf::RecordingParse parse = qf::parseRecording(qftest::readFile(recording));
    ASSERT_TRUE(parse.ok) << parse.error;
    EXPECT_TRUE(parse.recording.has_end);
    EXPECT_EQ("wraithdrift", parse.recording.header.game);

    const qftest::GameRun replay = qftest::runGame({"--replay", recording, "--fast"});
    EXPECT_EQ(0, replay.status) << replay.out << replay.err;
  }
}

// timeout(1) signals the program and then its whole process group: the
// second signal comes just after the first was handled. Both are one stop,
// and the game ends as cleanly as after one.
TEST_F(HeadlessGame, TwoStopSignalsTogetherAreOneStop) {
  start({"--record", "twice.qfrec"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(game.signal(SIGTERM));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(game.signal(SIGTERM));
  EXPECT_EQ(0, game.waitForExit(10));
  EXPECT_EQ(1, qftest::logCount("GameManager::run(): SIGTERM came: shutting down."));
  const qf::RecordingParse parse = qf::parseRecording(qftest::readFile("twice.qfrec"));
  ASSERT_TRUE(parse.ok) << parse.error;
  EXPECT_TRUE(parse.recording.has_end);
}

// A headless game writes each of its repeated lines a few times, then
// counts them: its log stays small however long it runs.
TEST_F(HeadlessGame, AHeadlessRunsLogStaysSmall) {
  start({});
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_TRUE(game.signal(SIGTERM));
  EXPECT_EQ(0, game.waitForExit(10));
  const std::string log = qftest::readFile("quillfen.log");
  EXPECT_LT(log.size(), 12u * 1024) << "three seconds of passes";
  // The line every pass writes is there, and so is how often it came.
  EXPECT_GE(qftest::logCount("InputManager::getInput(): GraphicsManager unexpectedly returned "
                             "null window!"),
            1);
  EXPECT_NE(std::string::npos, log.find("LogManager::writeLog(): 'InputManager::getInput(): "
                                        "GraphicsManager unexpectedly returned null window!' "
                                        "came "))
      << log;
}

// A FIFO is written to when something reads it, and refused at once when
// nothing does; the log alike.
TEST_F(HeadlessGame, AFifoIsWrittenWithAReaderAndRefusedAtOnceWithout) {
  ASSERT_EQ(0, mkfifo("pipe.qfrec", 0600));
  const Clock::time_point begun = Clock::now();
  const qftest::GameRun refused = qftest::runGame({"--record", "pipe.qfrec"});
  EXPECT_LT(secondsSince(begun), 10.0);
  EXPECT_EQ(2, refused.status);
  EXPECT_NE(std::string::npos, refused.err.find("record: cannot write 'pipe.qfrec': it is a FIFO "
                                                "that nothing reads from"))
      << refused.err;

  std::string read_back;
  std::thread reader([&] {
    const int fd = open("pipe.qfrec", O_RDONLY);
    char chunk[4096];
    ssize_t got = 0;
    while (fd >= 0 && (got = read(fd, chunk, sizeof chunk)) > 0)
      read_back.append(chunk, static_cast<std::size_t>(got));
    if (fd >= 0)
      close(fd);
  });
  // The reader waits in its open, and so counts as a reader when the game
  // opens the FIFO.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  start({"--record", "pipe.qfrec"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(game.signal(SIGTERM));
  EXPECT_EQ(0, game.waitForExit(10));
  reader.join();
  const qf::RecordingParse parse = qf::parseRecording(read_back);
  ASSERT_TRUE(parse.ok) << parse.error;
  EXPECT_TRUE(parse.recording.has_end);
}

TEST(ProgramLog, ALogThatIsAFifoNothingReadsFailsTheStartAtOnce) {
  qftest::ScratchDir dir;
  dir.writeFile("qf-config.txt", "headless:true,\n");
  ASSERT_EQ(0, mkfifo("quillfen.log", 0600));
  const Clock::time_point begun = Clock::now();
  const qftest::GameRun run = qftest::runGame({});
  EXPECT_LT(secondsSince(begun), 10.0);
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos,
            run.err.find("LogManager::startup(): Warning! 'quillfen.log' is a FIFO that nothing "
                         "reads from."))
      << run.err;
}

// A start that fails (here, no display to open a window on) touches no
// recording that is there, and a watched replay that cannot start is a
// failed start, not a divergence.
TEST(ProgramStart, AFailedStartLeavesAnExistingRecordingAndExitsOne) {
  qftest::ScratchDir dir;
  setenv("DISPLAY", ":4242", 1);
  dir.writeFile("earlier.qfrec", "an earlier recording\n");
  const qftest::GameRun recorded = qftest::runGame({"--record", "earlier.qfrec"});
  EXPECT_EQ(1, recorded.status) << recorded.err;
  EXPECT_EQ("an earlier recording\n", qftest::readFile("earlier.qfrec"));
  for (const std::string &name : qftest::listFolder("."))
    EXPECT_EQ(std::string::npos, name.find("unfinished")) << name;

  const qftest::GameRun watched = qftest::runGame({"--replay", wholeGame()});
  EXPECT_EQ(1, watched.status) << watched.out << watched.err;
  EXPECT_EQ("replay: not played: the engine could not start\n", watched.out);
}

// A recording onto a disk that fills up ends at its last whole line; the
// game goes on, standard error says so, the status is 4, and the recording
// replays as far as it goes.
TEST(ProgramRecording, AFullDiskEndsTheRecordingAtAWholeLineAndTheStatusSaysSo) {
  if (geteuid() != 0)
    QF_SKIP_UNLESS_CI("mounting a small file system needs root");
  qftest::ScratchDir dir;
  ASSERT_EQ(0, mkdir("small", 0755));
  ASSERT_EQ(0, mount("tmpfs", "small", "tmpfs", 0, "size=4k")) << std::strerror(errno);
  // Re-recording the whole game's replay writes over 13 KB into 4 KB.
  const qftest::GameRun run =
      qftest::runGame({"--replay", wholeGame(), "--fast", "--record", "small/again.qfrec"});
  const std::string recorded = qftest::readFile("small/again.qfrec");
  umount("small");
  EXPECT_EQ(qf::OUTPUT_FAILED, run.status) << run.out << run.err;
  EXPECT_EQ(0u, run.out.find("replay: 667 passes and 24 digests matched")) << run.out;
  EXPECT_NE(std::string::npos, run.err.find("record: cannot write 'small/again.qfrec': No space "
                                            "left on device; the recording ends at pass "))
      << run.err;
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ('\n', recorded.back()) << "the recording ends with a whole line";
  EXPECT_LE(recorded.size(), 4096u);

  dir.writeFile("again.qfrec", recorded);
  const qftest::GameRun replay = qftest::runGame({"--replay", "again.qfrec", "--fast"});
  EXPECT_EQ(0, replay.status) << replay.out << replay.err;
  EXPECT_NE(std::string::npos, replay.out.find("the recording breaks off after pass")) << replay.out;
}

TEST(ProgramRecording, ADeviceThatTakesNothingEndsTheRecordingWithStatusFour) {
  qftest::ScratchDir dir;
  const qftest::GameRun run =
      qftest::runGame({"--replay", wholeGame(), "--fast", "--record", "/dev/full"});
  EXPECT_EQ(qf::OUTPUT_FAILED, run.status) << run.out << run.err;
  EXPECT_NE(std::string::npos, run.err.find("record: cannot write '/dev/full': No space left on "
                                            "device"))
      << run.err;
}

// A replay whose report cannot be written did not tell its result: its
// status says so instead of 0.
TEST(ProgramReplay, AReportThatCannotBeWrittenIsNotASuccess) {
  qftest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qftest::linkGameData(error)) << error;
  const qftest::CommandRun run = qftest::runCommand(
      std::string("ALSOFT_DRIVERS=") + qftest::NO_AUDIO_DRIVER + " '" + QF_GAME_BINARY +
      "' --replay '" + wholeGame() + "' --fast > /dev/full 2>/dev/null");
  EXPECT_EQ(qf::OUTPUT_FAILED, run.status);
  EXPECT_TRUE(qftest::logHas("ReplayManager::shutDown(): Error! Cannot write the report to "
                             "standard output: No space left on device"));
}

// What the file holds sets what a replay costs: a short file cannot ask for
// billions of passes.
TEST(ProgramReplay, AnEndFarPastTheLastLineIsRefusedAtOnce) {
  qftest::ScratchDir dir;
  dir.writeFile("endless.qfrec", "quillfen-recording 1\nseed 1\nview 0 0 80 24\n"
                                 "boundary 0 0 80 24\nframe_time 33\nend 2147483647\n");
  const Clock::time_point begun = Clock::now();
  const qftest::GameRun run = qftest::runGame({"--replay", "endless.qfrec", "--fast"});
  EXPECT_LT(secondsSince(begun), 10.0);
  EXPECT_EQ(2, run.status);
  EXPECT_NE(std::string::npos, run.err.find("line 6: 'end' counts 2147483647 passes, more than 30 "
                                            "after the last pass the recording holds"))
      << run.err;
}

TEST(ProgramReplay, AnotherGamesRecordingIsRefusedNamingBoth) {
  qftest::ScratchDir dir;
  std::string text = qftest::readFile(wholeGame());
  text.replace(0, text.find('\n'), "quillfen-recording 2\ngame snake 1.0");
  dir.writeFile("snake.qfrec", text);
  const qftest::GameRun run = qftest::runGame({"--replay", "snake.qfrec", "--fast"});
  EXPECT_EQ(2, run.status);
  EXPECT_NE(std::string::npos, run.err.find("replay: 'snake.qfrec' is a recording of snake 1.0, "
                                            "not of wraithdrift 4.0"))
      << run.err;
}

// Names and options from the command line reach the terminal and the log
// escaped: none can forge a line or act on the terminal.
TEST(ProgramNames, NamesAndOptionsAreShownEscapedEverywhere) {
  qftest::ScratchDir dir;
  const std::string name = "no-such-folder/a\nb\x1b]0;owned\x07.qfrec";
  const struct {
    std::vector<std::string> arguments;
    const char *says;
  } cases[] = {
      {{"--record", name},
       "record: cannot write 'no-such-folder/a\\nb\\x1b]0;owned\\x07.qfrec': No such file"},
      {{"--replay", name, "--fast"},
       "replay: 'no-such-folder/a\\nb\\x1b]0;owned\\x07.qfrec' cannot be opened"},
      {{"--b\x1b[2Jad"}, "unknown option '--b\\x1b[2Jad'"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.says);
    const qftest::GameRun run = qftest::runGame(c.arguments);
    EXPECT_EQ(2, run.status);
    EXPECT_NE(std::string::npos, run.err.find(c.says)) << run.err;
    EXPECT_FALSE(holdsControlCharacters(run.err)) << run.err;
    EXPECT_FALSE(holdsControlCharacters(qftest::readFile("quillfen.log")));
  }
}

} // namespace
