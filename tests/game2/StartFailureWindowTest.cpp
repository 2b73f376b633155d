// The game's own program when the engine cannot start: no log (a working
// folder it cannot write), no display, a window larger than the graphics
// driver can draw, no font. Each run must say why on standard error (and in
// the log, when there is one) and end with status 1, not 0.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/ScratchDir.h"
#include "support/WindowTesting.h"

namespace {

// Where the program's standard error goes: made beforehand and writable by
// anyone, so that a program run as another user can still fill it.
const char *const ERRORS_FILE = "stderr.txt";

struct StartFailure {
  const char *name;
  // Lays out the working folder; answers the words put before the program's
  // path on the shell's command line.
  std::function<std::string(const qftest::ScratchDir &)> prepare;
  // Lines that must reach standard error, in this order (see stage::inOrder).
  std::vector<std::string> errors;
  // Whether the log file is made (and then holds the same lines).
  bool log_made;
};

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const StartFailure &failure, std::ostream *out) { *out << failure.name; }

// The messages of text's lines, without the log's time and step prefixes.
std::vector<std::string> messagesOf(const std::string &text) {
  std::vector<std::string> messages;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    messages.push_back(qftest::messageOf(text.substr(at, end - at)));
    at = end + 1;
  }
  return messages;
}

// Makes the working folder one the program cannot write in. Root may write
// anywhere, so as root the program is run as the ordinary user "nobody".
std::string unwritableFolder(const qftest::ScratchDir &) {
  chmod(".", 0555);
  if (geteuid() != 0)
    return "";
  return "setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp ";
}

std::string noDisplay(const qftest::ScratchDir &) { return "env -u DISPLAY "; }

// The largest window side the window system takes, on both sides: more than
// the software driver of the test display draws into (16384).
std::string hugeWindow(const qftest::ScratchDir &dir) {
  dir.writeFile("qf-config.txt", "window_horizontal_pixels:32767,\nwindow_vertical_pixels:32767,\n");
  return "";
}

std::string missingFont(const qftest::ScratchDir &dir) {
  dir.writeFile("qf-config.txt", "font_file:no-such-font.ttf,\n");
  return "";
}

const std::vector<StartFailure> &startFailures() {
  static const std::vector<StartFailure> failures = {
      {"unwritable_folder",
       unwritableFolder,
       {"LogManager::startup(): Warning! Unable to open file 'quillfen.log'.", "",
        "Error starting LogManager!", "Error starting game manager!"},
       false},
      {"no_display",
       noDisplay,
       {"GraphicsLayer::startUp(): Unable to alloate window!",
        "GraphicsManager::startUp(): Warning! Cannot open a display: DISPLAY is not set.",
        "Error starting graphics manager!", "Error starting game manager!"},
       true},
      {"window_larger_than_the_driver_draws",
       hugeWindow,
       {"GraphicsLayer::startUp(): Unable to alloate window!",
        "GraphicsManager::startUp(): Warning! Window size 32767 x 32767 pixels is more than the "
        "graphics driver supports (*",
        "Error starting graphics manager!", "Error starting game manager!"},
       true},
      {"missing_font",
       missingFont,
       {"GraphicsManager::startUp(): Unable to load font from file 'no-such-font.ttf'.",
        "Error starting graphics manager!", "Error starting game manager!"},
       true},
  };
  return failures;
}

class StartFailureRun : public ::testing::TestWithParam<StartFailure> {};

std::string failureName(const ::testing::TestParamInfo<StartFailure> &info) {
  return info.param.name;
}

} // namespace

TEST_P(StartFailureRun, SaysWhyOnStandardErrorAndEndsWithStatusOne) {
  QF_REQUIRE_DISPLAY();
  const StartFailure &failure = GetParam();
  qftest::ScratchDir dir;
  dir.writeFile(ERRORS_FILE, "");
  chmod(ERRORS_FILE, 0666);
  const std::string prefix = failure.prepare(dir);
  const std::string command = "ALSOFT_DRIVERS=null timeout 60 " + prefix + "'" + QF_GAME_BINARY +
                              "' 2>>" + ERRORS_FILE + " </dev/null >/dev/null";
  const int status = std::system(command.c_str());
  chmod(".", 0755);

  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(1, WEXITSTATUS(status)) << command;
  const std::string errors = qftest::readFile(ERRORS_FILE);
  EXPECT_TRUE(stage::inOrder(failure.errors, messagesOf(errors)))
      << "wanted on standard error:\n"
      << stage::joined(failure.errors) << "got:\n"
      << errors;
  EXPECT_EQ(failure.log_made, std::filesystem::exists("quillfen.log"));
  if (failure.log_made) {
    EXPECT_TRUE(stage::inOrder(failure.errors, qftest::readLogMessages()))
        << "wanted in the log:\n"
        << stage::joined(failure.errors);
  }
}

INSTANTIATE_TEST_SUITE_P(Program, StartFailureRun, ::testing::ValuesIn(startFailures()),
                         failureName);
