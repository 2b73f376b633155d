/*
 * Runs the game unless the command line yields a status of 0 or more.
 */
#include <quillfen/core/CommandLine.h>

#include "About.h"
#include "Entry.h"

int main(int argc, char **argv) {
  const int status = qf::applyCommandLine(argc, argv, wraithdriftInfo());
  if (status >= 0)
    return status;
  return runWraithdrift();
}
