// The example games' own programs, as a player or a CI job runs them: each
// answers --help, records a headless session run at full speed, stops
// cleanly on SIGTERM, and replays that session fast to a match.

#include <gtest/gtest.h>

#include <string>

#include <quillfen/replay/internal/Recording.h>

#include "support/Audio.h"
#include "support/Command.h"
#include "support/ScratchDir.h"

namespace {

#ifdef QF_EXAMPLE_PROGRAMS_DIR
const bool PROGRAMS_BUILT = true;
const char *const PROGRAMS_DIR = QF_EXAMPLE_PROGRAMS_DIR;
#else
const bool PROGRAMS_BUILT = false;
const char *const PROGRAMS_DIR = "";
#endif

class ExampleProgram : public ::testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    if (!PROGRAMS_BUILT)
      GTEST_SKIP() << "this build leaves the examples' programs out";
  }

  // A command line of the example's program, run through the shell from the
  // scratch folder, after wrapper (such as timeout) when one is given.
  std::string command(const std::string &arguments, const std::string &wrapper = "") const {
    return std::string("ALSOFT_DRIVERS=") + qftest::NO_AUDIO_DRIVER + " " + wrapper + " '" +
           PROGRAMS_DIR + "/" + GetParam() + "/" + GetParam() + "' " + arguments;
  }

  qftest::ScratchDir dir;
};

TEST_P(ExampleProgram, AnswersHelp) {
  const qftest::CommandRun run = qftest::runCommand(command("--help"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.out.find(std::string("Usage: ") + GetParam() + " [--record FILE]")) << run.out;
}

// Headless, the game runs without waiting between passes: in a second it
// plays far more passes than the 30 a window would show. SIGTERM ends it
// cleanly, with the recording's end line, and the recording replays.
TEST_P(ExampleProgram, RecordsAHeadlessRunAtFullSpeedAndReplaysItFast) {
  const qftest::CommandRun run = qftest::runCommand(
      command("--headless --record run.qfrec", "timeout --preserve-status -s TERM 1"));
  EXPECT_EQ(0, run.status) << qftest::readFile("quillfen.log");
  const qf::RecordingParse parse = qf::parseRecording(qftest::readFile("run.qfrec"));
  ASSERT_TRUE(parse.ok) << parse.error;
  EXPECT_TRUE(parse.recording.has_end);
  EXPECT_GT(parse.recording.end_passes, 300) << "passes in about a second";
  EXPECT_EQ(GetParam(), parse.recording.header.game);

  const qftest::CommandRun replay =
      qftest::runCommand(command("--replay run.qfrec --fast"));
  EXPECT_EQ(0, replay.status) << replay.out;
  EXPECT_EQ(0u, replay.out.find("replay: " + std::to_string(parse.recording.end_passes) +
                                 " passes and "))
      << replay.out;
  EXPECT_NE(std::string::npos, replay.out.find(" digests matched\n")) << replay.out;
}

INSTANTIATE_TEST_SUITE_P(Each, ExampleProgram,
                         ::testing::Values("first-game", "coin-room", "bat-cave"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           std::string name = info.param;
                           for (char &c : name)
                             if (c == '-')
                               c = '_';
                           return name;
                         });

} // namespace
