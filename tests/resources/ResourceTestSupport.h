#ifndef QF_RESOURCE_TEST_SUPPORT_H
#define QF_RESOURCE_TEST_SUPPORT_H

// Helpers for the resource tests: the log at a chosen level, silent audio and
// the paths of fixture files.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Skipping.h"

namespace qftest {

// Sets this process's log level and starts the log in the working folder,
// flushed after every line.
// The level is read once per process, so this answers false when an earlier
// test in the same process fixed another one (ctest runs each test alone).
// A log that cannot be started fails the test.
bool startLogAtLevel(int level);

// Lets OpenAL mix into nothing, so no test depends on a sound card. Must come
// before the first sound or music is loaded in the process.
void useSilentAudio();

// The path of a file under tests/fixtures.
std::string fixturePath(const std::string &relative);

// A log message and the level it is written at (0 for the plain form).
using LeveledLine = std::pair<int, std::string>;

// The messages of lines that a log at level shows, in order.
std::vector<std::string> visibleAt(int level, const std::vector<LeveledLine> &lines);

} // namespace qftest

// Starts the log at level, or skips the test when the process has another
// (under CI: fails it).
#define QF_START_LOG_AT(level)                                                                     \
  do {                                                                                             \
    if (!qftest::startLogAtLevel(level))                                                           \
      QF_SKIP_UNLESS_CI("the log level of this process is already fixed; run this test alone");  \
  } while (0)

#endif
