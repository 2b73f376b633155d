/*
 * Turns the program's arguments into a CommandLine and then acts on it. parseCommandLine only
 * collects choices and touches nothing outside its result; applyCommandLine prints the help,
 * version or error text, or passes the file names to the engine through environment variables. It
 * therefore has to run before the engine reads those variables.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include <quillfen/core/GameManager.h>
#include <quillfen/core/TextHelpers.h>
#include <quillfen/replay/Recording.h>
#include <quillfen/replay/ReplayManager.h>

const char *const GAME_NAME = "wraithdrift";
const char *const GAME_VERSION = "4.0";

namespace {

const int EXIT_USAGE = 2;

CommandLine usageError(const std::string &error) {
  // Starts from a fresh CommandLine, so options read before the mistake are dropped.
  CommandLine command_line;
  command_line.action = USAGE_ERROR;
  command_line.error = error;
  return command_line;
}

} // namespace

CommandLine parseCommandLine(int argc, const char *const *argv) {
  CommandLine command_line;
  for (int i = 1; i < argc; i++) {
    const std::string argument = argv[i];
    // Arguments are read left to right and this returns at once: "--help --bogus" shows the help,
    // while "--bogus --help" is a usage error.
    if (argument == "--help") {
      command_line.action = SHOW_HELP;
      return command_line;
    }
    if (argument == "--version") {
      command_line.action = SHOW_VERSION;
      return command_line;
    }
    if (argument == "--fast") {
      command_line.fast = true;
      continue;
    }
    if (argument != "--record" && argument != "--replay") {
      // Shown escaped: a terminal takes no control sequence from an argument.
      if (argument.compare(0, 1, "-") == 0)
        return usageError("unknown option '" + qf::escapeText(argument) + "'");
      return usageError("unexpected argument '" + qf::escapeText(argument) + "'");
    }
    // An empty name is refused because an empty string later means that the option was not given.
    // Any other next argument is taken as the name, even one with dashes: "--record --fast"
    // records into a file called "--fast". A repeated option keeps its last name.
    if (i + 1 >= argc || argv[i + 1][0] == '\0')
      return usageError(argument + " needs a file name");
    (argument == "--record" ? command_line.record_file : command_line.replay_file) = argv[++i];
  }
  // Checked after the loop so that order does not matter: "--fast --replay a" is accepted.
  if (command_line.fast && command_line.replay_file.empty())
    return usageError("--fast needs --replay");
  return command_line;
}

std::string usageText() {
  return "Usage: wraithdrift [--record FILE] [--replay FILE [--fast]]\n"
         "       wraithdrift --help | --version\n"
         "\n"
         "Plays Wraithdrift: walk with W, A, S and D, aim with the mouse, hold the\n"
         "left button to shoot; Q gives up a game, and Q on the start screen quits.\n"
         "\n"
         "  --record FILE  write the session into FILE as it is played (a file there\n"
         "                 is replaced once the game has started); exit status 4 when\n"
         "                 the disk fills up and the recording stops\n"
         "  --replay FILE  play FILE back instead of the keyboard and mouse, check the\n"
         "                 game against it, and print one line starting \"replay:\";\n"
         "                 exit status 0 when everything matched, 3 when the game\n"
         "                 diverged, 2 when FILE cannot be read\n"
         "  --fast         with --replay: no window, no waiting between passes\n"
         "  --help         show this and exit\n"
         "  --version      show the versions and exit\n"
         "\n"
         "The environment variables QF_RECORD=FILE, QF_REPLAY=FILE and QF_REPLAY_FAST=1\n"
         "ask the same of any Quillfen game.\n";
}

std::string versionText() {
  char line[128];
  std::snprintf(line, sizeof(line), "%s %s on Quillfen %.1f, recording format %d\n", GAME_NAME,
                GAME_VERSION, static_cast<double>(qf::QF_VERSION), qf::RECORDING_VERSION);
  return line;
}

int applyCommandLine(const CommandLine &command_line) {
  switch (command_line.action) {
  case SHOW_HELP:
    std::fputs(usageText().c_str(), stdout);
    return 0;
  case SHOW_VERSION:
    std::fputs(versionText().c_str(), stdout);
    return 0;
  case USAGE_ERROR:
    std::fprintf(stderr, "wraithdrift: %s\n", command_line.error.c_str());
    std::fputs(usageText().c_str(), stderr);
    return EXIT_USAGE;
  case PLAY_GAME:
    break;
  }
  // The final 1 makes setenv overwrite, so an option wins over a variable already set; without the
  // option, an inherited variable stays in force.
  if (!command_line.record_file.empty())
    setenv(qf::RECORD_VARIABLE, command_line.record_file.c_str(), 1);
  if (!command_line.replay_file.empty()) {
    setenv(qf::REPLAY_VARIABLE, command_line.replay_file.c_str(), 1);
    // Written as "0" too, so that an inherited "1" cannot speed up a replay asked for without
    // --fast.
    setenv(qf::REPLAY_FAST_VARIABLE, command_line.fast ? "1" : "0", 1);
  }
  // No exit status is negative here, so -1 tells the caller to go on and play.
  return -1;
}
