#include "ResourceTestSupport.h"

#include <cstdlib>

#include <quillfen/core/LogManager.h>

namespace qftest {

bool startLogAtLevel(int level) {
  setenv("QF_LOG_LEVEL", std::to_string(level).c_str(), 1);
  qf::LogManager &log = qf::LogManager::getInstance();
  if (log.getLogLevel() != level)
    return false;
  // Every line reaches the file at once, so a test can read the log any time.
  log.setFlush(true);
  // A log that cannot start is a fault of the test's folder, not a reason to
  // skip.
  EXPECT_EQ(0, log.startUp()) << "the log cannot be started in the working folder";
  return true;
}

void useSilentAudio() {
  unsetenv("ALSOFT_CONF");
  setenv("ALSOFT_DRIVERS", "null", 1);
}

std::string fixturePath(const std::string &relative) {
  return std::string(QF_FIXTURE_DIR) + "/" + relative;
}

std::vector<std::string> visibleAt(int level, const std::vector<LeveledLine> &lines) {
  std::vector<std::string> visible;
  for (const LeveledLine &line : lines)
    if (line.first <= level)
      visible.push_back(line.second);
  return visible;
}

} // namespace qftest
