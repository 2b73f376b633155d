/*
 * Collects a shell command's standard output through a pipe, then decodes its exit status.
 */
#include "support/Command.h"

#include <sys/wait.h>

#include <cstdio>

namespace qftest {

CommandRun runCommand(const std::string &command) {
  CommandRun run;
  std::FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return run;
  char chunk[4096];
  std::size_t got;
  // Reading to the end before pclose() keeps the command from blocking on a full pipe.
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
    run.out.append(chunk, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

} // namespace qftest
