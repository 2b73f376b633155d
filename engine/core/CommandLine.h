#ifndef QF_COMMAND_LINE_H
#define QF_COMMAND_LINE_H

// The command line every game on the engine understands:
//
//   GAME [--record FILE] [--replay FILE [--fast]] [--headless] [--seed N]
//   GAME --help | --version
//
// A game's main hands its arguments, name and version to applyCommandLine
// before it starts the engine: --help and --version are answered there, a
// wrong command line is refused there, and the rest is handed to the
// engine through the environment variables any game is asked through
// (QF_RECORD, QF_REPLAY, QF_REPLAY_FAST, QF_HEADLESS, QF_SEED).

#include <string>

namespace qf {

// Who the game is: what --help and --version show, and what its recordings
// carry.
struct GameInfo {
  // The game's name, one word: the program's name in the usage
  // ("wraithdrift").
  std::string name;
  // Its version ("4.0"); may be empty.
  std::string version;
  // A paragraph --help shows between the usage and the options (how to
  // play, say), ending in a newline; may be empty.
  std::string about;
};

// What a command line asks for.
enum CommandLineAction : int {
  PLAY_GAME = 0,
  SHOW_HELP,
  SHOW_VERSION,
  USAGE_ERROR,
};

// A command line, read.
struct CommandLine {
  // What to do.
  CommandLineAction action = PLAY_GAME;
  // --record's file, or empty.
  std::string record_file;
  // --replay's file, or empty.
  std::string replay_file;
  // Whether --fast was given.
  bool fast = false;
  // Whether --headless was given.
  bool headless = false;
  // Whether --seed was given, and its number.
  bool has_seed = false;
  int seed = 0;
  // What was wrong, for USAGE_ERROR, with the arguments shown escaped.
  std::string error;
};

// Reads the arguments (argv[0], the program, is skipped). --help and
// --version win over what comes before them; the first wrong argument
// stops the reading.
CommandLine parseCommandLine(int argc, const char *const *argv);

// The usage and the options, for --help, ending in a newline.
std::string usageText(const GameInfo &game);

// The version line, for --version, ending in a newline: the game's name and
// version, the engine's version and the recording format's.
std::string versionText(const GameInfo &game);

// Does what the command line asks short of playing: --help or --version on
// standard output (0), or the error and the usage on standard error
// (USAGE_STATUS). To play, it names the game to the game manager, hands the
// options to the engine through its environment variables and answers -1.
int applyCommandLine(const CommandLine &command_line, const GameInfo &game);

// Both steps at once, as a game's main calls it:
//
//   const int status = qf::applyCommandLine(argc, argv, {"snake", "1.0", ""});
//   if (status >= 0)
//     return status;
int applyCommandLine(int argc, const char *const *argv, const GameInfo &game);

} // namespace qf

#endif
