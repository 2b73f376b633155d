#ifndef QF_TEST_COMMAND_H
#define QF_TEST_COMMAND_H

// Running a program of ours (a tool, the game, another test program) through
// the shell, as its users run it.

#include <string>

namespace qftest {

// What a command did: its exit status (-1 if it did not exit normally) and
// what it wrote to standard output.
struct CommandRun {
  int status = -1;
  std::string out;
};

// Runs command through the shell and waits for it to end.
CommandRun runCommand(const std::string &command);

} // namespace qftest

#endif
