// The command line every game understands: what each set of arguments asks
// for, and what reaches the engine, standard output and standard error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <quillfen/core/CommandLine.h>
#include <quillfen/core/GameManager.h>

namespace {

// The description ends in its own newline, which the help test counts on when it looks for a blank
// line after it.
const qf::GameInfo SNAKE = {"snake", "1.2", "Eats apples.\n"};

// Takes the list by value so that the program name can go in front, where main finds it as
// argv[0]. No null pointer follows the last argument here, so the parser has to stop at the count.
qf::CommandLine parse(std::vector<const char *> arguments) {
  arguments.insert(arguments.begin(), "snake");
  return qf::parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// Arguments are read from left to right, and the first one that settles the matter wins: --version
// before --bogus shows the version, while --bogus before --help is an error. An option that takes
// a file name takes whatever comes next, so --replay --fast replays a file called "--fast" and
// leaves fast off.
TEST(CommandLine, EachArgumentListAsksForItsAction) {
  const struct {
    std::vector<const char *> arguments;
    qf::CommandLineAction action;
    const char *record;
    const char *replay;
    bool fast;
    bool headless;
    // Tells --seed 0 from no --seed, since seed is 0 in both.
    bool has_seed;
    // A number too big for an int, such as 99999999999, is refused as an error instead of being
    // cut down to fit.
    int seed;
    // The text the user typed is quoted with control bytes spelled out: the single escape byte in
    // the --b argument comes back as the four characters \x1b, so it cannot act on the terminal.
    const char *error;
  } cases[] = {
      {{}, qf::PLAY_GAME, "", "", false, false, false, 0, ""},
      {{"--record", "a.qfrec"}, qf::PLAY_GAME, "a.qfrec", "", false, false, false, 0, ""},
      {{"--replay", "b.qfrec", "--fast"}, qf::PLAY_GAME, "", "b.qfrec", true, false, false, 0, ""},
      {{"--fast", "--replay", "b.qfrec", "--record", "c.qfrec"}, qf::PLAY_GAME, "c.qfrec",
       "b.qfrec", true, false, false, 0, ""},
      {{"--replay", "--fast"}, qf::PLAY_GAME, "", "--fast", false, false, false, 0, ""},
      {{"--headless", "--seed", "-42"}, qf::PLAY_GAME, "", "", false, true, true, -42, ""},
      {{"--seed", "0"}, qf::PLAY_GAME, "", "", false, false, true, 0, ""},
      {{"--help"}, qf::SHOW_HELP, "", "", false, false, false, 0, ""},
      {{"--record", "x", "--version", "--bogus"}, qf::SHOW_VERSION, "", "", false, false, false,
       0, ""},
      {{"--bogus", "--help"}, qf::USAGE_ERROR, "", "", false, false, false, 0,
       "unknown option '--bogus'"},
      {{"-h"}, qf::USAGE_ERROR, "", "", false, false, false, 0, "unknown option '-h'"},
      {{"--b\x1b[2Jad"}, qf::USAGE_ERROR, "", "", false, false, false, 0,
       "unknown option '--b\\x1b[2Jad'"},
      {{"game.qfrec"}, qf::USAGE_ERROR, "", "", false, false, false, 0,
       "unexpected argument 'game.qfrec'"},
      {{"--record"}, qf::USAGE_ERROR, "", "", false, false, false, 0, "--record needs a file name"},
      {{"--replay", ""}, qf::USAGE_ERROR, "", "", false, false, false, 0,
       "--replay needs a file name"},
      {{"--fast"}, qf::USAGE_ERROR, "", "", false, false, false, 0, "--fast needs --replay"},
      {{"--seed"}, qf::USAGE_ERROR, "", "", false, false, false, 0, "--seed needs a number"},
      {{"--seed", "12ab"}, qf::USAGE_ERROR, "", "", false, false, false, 0,
       "--seed takes a whole number, not '12ab'"},
      {{"--seed", "99999999999"}, qf::USAGE_ERROR, "", "", false, false, false, 0,
       "--seed takes a whole number, not '99999999999'"},
  };
  for (const auto &c : cases) {
    std::string trace = "snake";
    for (const char *argument : c.arguments)
      trace += std::string(" ") + argument;
    // Names the failing row by its whole command line, as the table rows have no names.
    SCOPED_TRACE(trace);
    const qf::CommandLine command_line = parse(c.arguments);
    EXPECT_EQ(c.action, command_line.action);
    EXPECT_EQ(c.error, command_line.error);
    // The options mean something only when a game is to be played, so the other rows leave those
    // columns at their empty values unchecked.
    if (c.action != qf::PLAY_GAME)
      continue;
    EXPECT_EQ(c.record, command_line.record_file);
    EXPECT_EQ(c.replay, command_line.replay_file);
    EXPECT_EQ(c.fast, command_line.fast);
    EXPECT_EQ(c.headless, command_line.headless);
    EXPECT_EQ(c.has_seed, command_line.has_seed);
    EXPECT_EQ(c.seed, command_line.seed);
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, qf::applyCommandLine(parse({"--help"}), SNAKE));
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_EQ(qf::usageText(SNAKE), help);
  // Position 0 means that the text starts with the usage line, not just that it holds one.
  EXPECT_EQ(0u, help.find("Usage: snake [--record FILE]")) << help;
  EXPECT_NE(std::string::npos, help.find("\n\nEats apples.\n\n  --record")) << help;
  for (const char *option : {"--record FILE", "--replay FILE", "--fast", "--headless",
                             "--seed N", "--help", "--version"})
    EXPECT_NE(std::string::npos, help.find(option)) << option;

  // Fetching the captured text ended the first capture, so the version needs one of its own.
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, qf::applyCommandLine(parse({"--version"}), SNAKE));
  EXPECT_EQ("snake 1.2 on Quillfen 4.0, recording format 2\n",
            testing::internal::GetCapturedStdout());
}

TEST(CommandLine, AnUnknownOptionGetsTheUsageOnStandardErrorWithStatusTwo) {
  testing::internal::CaptureStdout();
  // Both streams are held, to show that an error leaves standard output empty for a program
  // reading it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(2, qf::applyCommandLine(parse({"--colour"}), SNAKE));
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_EQ("snake: unknown option '--colour'\n" + qf::usageText(SNAKE),
            testing::internal::GetCapturedStderr());
}

// A result of -1 means go on and play, where 0 and 2 are exit statuses. The options travel to the
// engine as environment variables, which the test reads back.
TEST(CommandLine, PlayingNamesTheGameAndHandsTheOptionsToTheEngine) {
  // The environment belongs to the whole process, so a value left from elsewhere could pass for
  // one set by the call.
  for (const char *variable : {"QF_RECORD", "QF_REPLAY", "QF_HEADLESS", "QF_SEED"})
    unsetenv(variable);
  // Set beforehand so that the replay below, asked for without --fast, has a 1 to replace with 0.
  setenv("QF_REPLAY_FAST", "1", 1);
  EXPECT_EQ(-1, qf::applyCommandLine(parse({"--record", "mine.qfrec"}), SNAKE));
  EXPECT_STREQ("mine.qfrec", std::getenv("QF_RECORD"));
  // An option that was not given leaves its variable unset, not empty.
  EXPECT_EQ(nullptr, std::getenv("QF_REPLAY"));
  EXPECT_EQ(nullptr, std::getenv("QF_HEADLESS"));
  EXPECT_EQ(nullptr, std::getenv("QF_SEED"));
  EXPECT_EQ("snake", qf::GameManager::getInstance().getGameName());
  EXPECT_EQ("1.2", qf::GameManager::getInstance().getGameVersion());

  // A replay asked for on the command line is fast only if the command
  // line says so.
  EXPECT_EQ(-1, qf::applyCommandLine(parse({"--replay", "theirs.qfrec"}), SNAKE));
  EXPECT_STREQ("theirs.qfrec", std::getenv("QF_REPLAY"));
  EXPECT_STREQ("0", std::getenv("QF_REPLAY_FAST"));
  EXPECT_EQ(-1, qf::applyCommandLine(parse({"--replay", "theirs.qfrec", "--fast"}), SNAKE));
  EXPECT_STREQ("1", std::getenv("QF_REPLAY_FAST"));

  EXPECT_EQ(-1, qf::applyCommandLine(parse({"--headless", "--seed", "77"}), SNAKE));
  EXPECT_STREQ("1", std::getenv("QF_HEADLESS"));
  EXPECT_STREQ("77", std::getenv("QF_SEED"));
}

} // namespace
