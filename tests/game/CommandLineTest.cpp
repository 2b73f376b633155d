// The game's command line: what each set of arguments asks for, and what
// reaches the engine, standard output and standard error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

// Takes the list by value, so putting the program name in front leaves the caller's list as it
// was. No null pointer ends the array; its length is passed as the count.
CommandLine parse(std::vector<const char *> arguments) {
  arguments.insert(arguments.begin(), "wraithdrift");
  return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// Arguments are read from left to right and the first one that settles the action wins: --version
// hides a later --bogus, while --bogus before --help is an error. An option that needs a file
// takes the next word whatever it looks like, so "--replay --fast" replays a file named "--fast"
// at normal speed. An empty name counts as none. Since --fast may come before --replay, its need
// for a replay can be judged only after the whole list is read.
TEST(CommandLine, EachArgumentListAsksForItsAction) {
  const struct {
    std::vector<const char *> arguments;
    CommandLineAction action;
    const char *record;
    const char *replay;
    bool fast;
    const char *error;
  } cases[] = {
      {{}, PLAY_GAME, "", "", false, ""},
      {{"--record", "a.qfrec"}, PLAY_GAME, "a.qfrec", "", false, ""},
      {{"--replay", "b.qfrec", "--fast"}, PLAY_GAME, "", "b.qfrec", true, ""},
      {{"--fast", "--replay", "b.qfrec", "--record", "c.qfrec"}, PLAY_GAME, "c.qfrec", "b.qfrec",
       true, ""},
      {{"--replay", "--fast"}, PLAY_GAME, "", "--fast", false, ""},
      {{"--help"}, SHOW_HELP, "", "", false, ""},
      {{"--record", "x", "--version", "--bogus"}, SHOW_VERSION, "", "", false, ""},
      {{"--bogus", "--help"}, USAGE_ERROR, "", "", false, "unknown option '--bogus'"},
      {{"-h"}, USAGE_ERROR, "", "", false, "unknown option '-h'"},
      {{"game.qfrec"}, USAGE_ERROR, "", "", false, "unexpected argument 'game.qfrec'"},
      {{"--record"}, USAGE_ERROR, "", "", false, "--record needs a file name"},
      {{"--replay", ""}, USAGE_ERROR, "", "", false, "--replay needs a file name"},
      {{"--fast"}, USAGE_ERROR, "", "", false, "--fast needs --replay"},
  };
  for (const auto &c : cases) {
    std::string trace = "wraithdrift";
    for (const char *argument : c.arguments)
      trace += std::string(" ") + argument;
    // Names the command line in each failure of this round, as the rows share the same checks.
    SCOPED_TRACE(trace);
    const CommandLine command_line = parse(c.arguments);
    EXPECT_EQ(c.action, command_line.action);
    EXPECT_EQ(c.error, command_line.error);
    // The file and speed columns count only for a game to be played. The --version row, for one,
    // leaves its record column empty although "--record x" came first.
    if (c.action != PLAY_GAME)
      continue;
    EXPECT_EQ(c.record, command_line.record_file);
    EXPECT_EQ(c.replay, command_line.replay_file);
    EXPECT_EQ(c.fast, command_line.fast);
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, applyCommandLine(parse({"--help"})));
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_EQ(usageText(), help);
  for (const char *option : {"--record FILE", "--replay FILE", "--fast", "--help", "--version"})
    EXPECT_NE(std::string::npos, help.find(option)) << option;

  // Fetching the captured text ended the first capture, so the second command needs its own.
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, applyCommandLine(parse({"--version"})));
  EXPECT_EQ("wraithdrift 4.0 on Quillfen 4.0, recording format 2\n",
            testing::internal::GetCapturedStdout());
}

TEST(CommandLine, AnUnknownOptionGetsTheUsageOnStandardErrorWithStatusTwo) {
  // Both streams are captured to show that the usage text goes to standard error alone and leaves
  // standard output empty.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(2, applyCommandLine(parse({"--colour"})));
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_EQ("wraithdrift: unknown option '--colour'\n" + usageText(),
            testing::internal::GetCapturedStderr());
}

TEST(CommandLine, PlayingHandsRecordAndReplayToTheEngine) {
  unsetenv("QF_RECORD");
  unsetenv("QF_REPLAY");
  // A value left in the environment beforehand, so that the "0" expected below can only come from
  // the command line's own setting.
  setenv("QF_REPLAY_FAST", "1", 1);
  // The result -1 means there is no exit status yet and the game should go on to play, unlike the
  // 0 and 2 of the tests above.
  EXPECT_EQ(-1, applyCommandLine(parse({"--record", "mine.qfrec"})));
  EXPECT_STREQ("mine.qfrec", std::getenv("QF_RECORD"));
  EXPECT_EQ(nullptr, std::getenv("QF_REPLAY"));

  // A replay asked for on the command line is fast only if the command
  // line says so.
  EXPECT_EQ(-1, applyCommandLine(parse({"--replay", "theirs.qfrec"})));
  EXPECT_STREQ("theirs.qfrec", std::getenv("QF_REPLAY"));
  EXPECT_STREQ("0", std::getenv("QF_REPLAY_FAST"));
  EXPECT_EQ(-1, applyCommandLine(parse({"--replay", "theirs.qfrec", "--fast"})));
  EXPECT_STREQ("1", std::getenv("QF_REPLAY_FAST"));
}

} // namespace
