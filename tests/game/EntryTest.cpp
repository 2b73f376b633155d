// The program's entry when the engine cannot start.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include <quillfen/core/GameManager.h>

#include "Entry.h"
#include "support/ScratchDir.h"

namespace {

TEST(Entry, AnEngineThatCannotStartIsReportedAndTheProgramEndsWithOne) {
  qftest::ScratchDir dir;
  // A folder where the log file should be: the log cannot be opened.
  ASSERT_EQ(0, mkdir("quillfen.log", 0755));
  testing::internal::CaptureStderr();
  const int status = runWraithdrift();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, status);
  EXPECT_NE(std::string::npos, errors.find("Error starting LogManager!")) << errors;
  EXPECT_NE(std::string::npos, errors.find("Error starting game manager!")) << errors;
  EXPECT_FALSE(qf::GameManager::getInstance().isStarted());
}

} // namespace
