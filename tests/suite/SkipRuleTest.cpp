// The suite's own rule for tests that cannot run here: they skip, saying
// why, except under CI (CI=true), where a skip would hide a missing part
// behind a green suite and is a failure instead. Checked by running other
// test programs of the suite as CI runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/ScratchDir.h"

namespace {

// The suite's programs are built beside this one.
std::string program(const std::string &name) {
  std::error_code ignored;
  return (std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / name).string();
}

struct MissingPart {
  const char *name;
  // The environment (before the program) and the program with its test.
  std::string command;
};

void PrintTo(const MissingPart &part, std::ostream *out) { *out << part.name; }

const std::string WINDOW_TEST =
    "'" + program("test_graphics_window") +
    "' --gtest_filter=GraphicsConversion.DefaultCellsAre12Point8By32Pixels";

const std::vector<MissingPart> &missingParts() {
  static const std::vector<MissingPart> parts = {
      // What the display script writes when Xvfb is not installed.
      {"virtual_display_unavailable",
       "QF_DISPLAY_FILE=unavailable-display.txt DISPLAY= " + WINDOW_TEST},
      {"display_pointing_nowhere",
       "QF_DISPLAY_FILE=no-such-file.txt DISPLAY=:65000 " + WINDOW_TEST},
      // Two tests at two log levels in one process: the second cannot have
      // its level.
      {"log_level_already_fixed",
       "QF_LOG_LEVEL= '" + program("test_resources") +
           "' '--gtest_filter=Fixtures/SpriteFileLoad.LogsExactlyTheExpectedLines/"
           "example_at_level_0:Fixtures/SpriteFileLoad.LogsExactlyTheExpectedLines/"
           "example_at_level_10'"},
  };
  return parts;
}

class SkipRule : public ::testing::TestWithParam<MissingPart> {};

std::string partName(const ::testing::TestParamInfo<MissingPart> &info) {
  return info.param.name;
}

} // namespace

TEST_P(SkipRule, AMissingPartSkipsButFailsUnderCi) {
  const MissingPart &part = GetParam();
  qftest::ScratchDir dir;
  dir.writeFile("unavailable-display.txt", "unavailable: Xvfb is not installed\n");

  const qftest::CommandRun skipped = qftest::runCommand("env -u CI " + part.command + " 2>&1");
  EXPECT_EQ(0, skipped.status) << skipped.out;
  EXPECT_NE(std::string::npos, skipped.out.find("[  SKIPPED ]")) << skipped.out;

  const qftest::CommandRun failed = qftest::runCommand("env CI=true " + part.command + " 2>&1");
  EXPECT_EQ(1, failed.status) << failed.out;
  EXPECT_NE(std::string::npos, failed.out.find("[  FAILED  ]")) << failed.out;
  EXPECT_NE(std::string::npos, failed.out.find("(CI=true: this test may not be skipped)"))
      << failed.out;
}

INSTANTIATE_TEST_SUITE_P(Suite, SkipRule, ::testing::ValuesIn(missingParts()), partName);
