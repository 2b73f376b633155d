/*
 * Turns a game's arguments into a CommandLine, then acts on it. Parsing changes nothing outside
 * its result and stops at the first error or at a request for help or versions. Applying either
 * prints a text and returns an exit status, or hands the options on as environment variables, so
 * it has to run before whatever reads those variables.
 */
#include "quillfen/core/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include "quillfen/core/Environment.h"
#include "quillfen/core/GameManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/core/internal/ParseInt.h"
#include "quillfen/replay/internal/Recording.h"
#include "quillfen/replay/ReplayManager.h"

namespace qf {

namespace {

// Starts from a fresh CommandLine, so options read before the error are dropped.
CommandLine usageError(const std::string &error) {
  CommandLine command_line;
  command_line.action = USAGE_ERROR;
  command_line.error = error;
  return command_line;
}

// Whether argument is an option that takes a value.
bool takesValue(const std::string &argument) {
  return argument == "--record" || argument == "--replay" || argument == "--seed";
}

// Reads the value of an option into command_line; false when it is no value
// the option takes.
bool readValue(const std::string &option, const std::string &value, CommandLine &command_line) {
  if (option == "--record")
    command_line.record_file = value;
  else if (option == "--replay")
    command_line.replay_file = value;
  if (option != "--seed")
    return true;
  const ParsedInt seed = parseInt(value);
  if (!seed.has_digits || !seed.whole || seed.overflowed)
    return false;
  // has_seed tells --seed 0, a valid request, from no --seed at all.
  command_line.seed = seed.value;
  command_line.has_seed = true;
  return true;
}

} // namespace

CommandLine parseCommandLine(int argc, const char *const *argv) {
  CommandLine command_line;
  for (int i = 1; i < argc; i++) {
    const std::string argument = argv[i];
    // Wins over whatever follows, but not over an earlier error: "--help --bogus" shows the help,
    // "--bogus --help" is a usage error.
    if (argument == "--help" || argument == "--version") {
      command_line.action = argument == "--help" ? SHOW_HELP : SHOW_VERSION;
      return command_line;
    }
    if (argument == "--fast" || argument == "--headless") {
      (argument == "--fast" ? command_line.fast : command_line.headless) = true;
      continue;
    }
    // Shown escaped: a terminal takes no control sequence from an argument.
    if (!takesValue(argument)) {
      // An empty argument has no first character to match, so it is reported as unexpected, not as
      // an unknown option.
      if (argument.compare(0, 1, "-") == 0)
        return usageError("unknown option '" + escapeText(argument) + "'");
      return usageError("unexpected argument '" + escapeText(argument) + "'");
    }
    // An empty value counts as missing, since an empty file name in CommandLine means the option
    // was not given. A value may start with a dash: the -5 of "--seed -5" goes to parseInt and is
    // not looked up as an option.
    if (i + 1 >= argc || argv[i + 1][0] == '\0')
      return usageError(argument + (argument == "--seed" ? " needs a number" : " needs a file name"));
    // The increment steps over the value, so argv[i] in the message is the value itself. Only
    // --seed can refuse one, which is why the message names it.
    if (!readValue(argument, argv[++i], command_line))
      return usageError("--seed takes a whole number, not '" + escapeText(argv[i]) + "'");
  }
  // Checked after the loop so that --fast may stand before or after --replay.
  if (command_line.fast && command_line.replay_file.empty())
    return usageError("--fast needs --replay");
  return command_line;
}

std::string usageText(const GameInfo &game) {
  const std::string &name = game.name;
  // The seven spaces of the second line match the width of "Usage: ", so both lines start the name
  // in the same column.
  std::string text = "Usage: " + name +
                     " [--record FILE] [--replay FILE [--fast]] [--headless] [--seed N]\n"
                     "       " +
                     name + " --help | --version\n\n";
  if (!game.about.empty())
    text += game.about + "\n";
  text += "  --record FILE  write the session into FILE as it is played (a file there\n"
          "                 is replaced once the game has started); exit status 4 when\n"
          "                 the disk fills up and the recording stops\n"
          "  --replay FILE  play FILE back instead of the keyboard and mouse, check the\n"
          "                 game against it, and print one line starting \"replay:\";\n"
          "                 exit status 0 when everything matched, 3 when the game\n"
          "                 diverged, 2 when FILE cannot be read\n"
          "  --fast         with --replay: no window, no waiting between passes\n"
          "  --headless     no window, no waiting between passes\n"
          "  --seed N       seed the random generator with N (0: from the clock)\n"
          "  --help         show this and exit\n"
          "  --version      show the versions and exit\n"
          "\n"
          "The environment variables QF_RECORD=FILE, QF_REPLAY=FILE, QF_REPLAY_FAST=1,\n"
          "QF_HEADLESS=1 and QF_SEED=N ask the same of any Quillfen game.\n";
  return text;
}

std::string versionText(const GameInfo &game) {
  char engine[96];
  std::snprintf(engine, sizeof(engine), " on Quillfen %.1f, recording format %d\n",
                static_cast<double>(QF_VERSION), RECORDING_VERSION);
  return game.name + (game.version.empty() ? "" : " " + game.version) + engine;
}

int applyCommandLine(const CommandLine &command_line, const GameInfo &game) {
  switch (command_line.action) {
  case SHOW_HELP:
    std::fputs(usageText(game).c_str(), stdout);
    return 0;
  case SHOW_VERSION:
    std::fputs(versionText(game).c_str(), stdout);
    return 0;
  case USAGE_ERROR:
    // The name is escaped here; the error is not, as usageError's callers escape the arguments
    // they quote.
    std::fprintf(stderr, "%s: %s\n", escapeText(game.name).c_str(), command_line.error.c_str());
    std::fputs(usageText(game).c_str(), stderr);
    return USAGE_STATUS;
  case PLAY_GAME:
    break;
  }
  GameManager::getInstance().setGame(game.name, game.version);
  // The last argument of setenv lets an option replace a value inherited from the environment;
  // without the option, the inherited value stays.
  if (!command_line.record_file.empty())
    setenv(RECORD_VARIABLE, command_line.record_file.c_str(), 1);
  if (!command_line.replay_file.empty()) {
    setenv(REPLAY_VARIABLE, command_line.replay_file.c_str(), 1);
    // Written as "0" too, so that a fast setting inherited from the environment does not apply to
    // a --replay given without --fast.
    setenv(REPLAY_FAST_VARIABLE, command_line.fast ? "1" : "0", 1);
  }
  if (command_line.headless)
    setenv(HEADLESS_VARIABLE, "1", 1);
  if (command_line.has_seed)
    setenv(SEED_VARIABLE, std::to_string(command_line.seed).c_str(), 1);
  // Not an exit status: tells the caller that nothing was printed and the game is to be played.
  return -1;
}

int applyCommandLine(int argc, const char *const *argv, const GameInfo &game) {
  return applyCommandLine(parseCommandLine(argc, argv), game);
}

} // namespace qf
