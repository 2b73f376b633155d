#ifndef WRAITHDRIFT_COMMAND_LINE_H
#define WRAITHDRIFT_COMMAND_LINE_H

// The game's command line:
//
//   wraithdrift [--record FILE] [--replay FILE [--fast]]
//   wraithdrift --help | --version
//
// --record and --replay ask the engine for what the environment variables
// QF_RECORD, QF_REPLAY and QF_REPLAY_FAST ask any game on it for.

#include <string>

// The game's name and version, as its recordings carry them.
extern const char *const GAME_NAME;    // "wraithdrift"
extern const char *const GAME_VERSION; // "4.0"

enum CommandLineAction : int {
  PLAY_GAME = 0,
  SHOW_HELP,
  SHOW_VERSION,
  USAGE_ERROR,
};

struct CommandLine {
  CommandLineAction action = PLAY_GAME;
  std::string record_file;
  std::string replay_file;
  bool fast = false;
  // What was wrong, for USAGE_ERROR.
  std::string error;
};

// Reads the arguments (argv[0], the program, is skipped).
CommandLine parseCommandLine(int argc, const char *const *argv);

// The usage text, ending in a newline.
std::string usageText();

// The version line, ending in a newline.
std::string versionText();

// Does what the command line asks short of playing: help or version on
// standard output (0), or the error and the usage on standard error (2).
// To play, it hands the record and replay options to the engine through
// its environment variables and answers -1.
int applyCommandLine(const CommandLine &command_line);

#endif
