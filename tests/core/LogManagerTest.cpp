#include <gtest/gtest.h>

#include <regex>

#include "core/LogManager.h"
#include "core/TextHelpers.h"
#include "support/ScratchDir.h"

using qftest::ScratchDir;

TEST(LogManager, LineCarriesTimeAndStepCountPrefixes) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  EXPECT_EQ(10, log.writeLog("hello %d", 1234));
  log.shutDown();
  const auto lines = qftest::readLogLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d    0 hello 1234)")))
      << lines[0];
}
