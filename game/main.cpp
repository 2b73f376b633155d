#include "CommandLine.h"
#include "Entry.h"

int main(int argc, char **argv) {
  const int status = applyCommandLine(parseCommandLine(argc, argv));
  if (status >= 0)
    return status;
  return runWraithdrift();
}
