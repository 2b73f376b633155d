#include "quillfen/core/TextHelpers.h"

#include <cstdio>
#include <ctime>
#include <sstream>

namespace qf {

const char *getTimeString() {
  static char buffer[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    std::snprintf(buffer, sizeof buffer, "%s", "(time error)");
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                local.tm_sec);
  return buffer;
}

std::string toString(int i) { return std::to_string(i); }

std::string toString(float f) {
  std::ostringstream out;
  out << f;
  return out.str();
}

std::string toString(char c) {
  if (c == '\0')
    return "0";
  return std::string(1, c);
}

std::string boolToString(bool b) { return b ? "true" : "false"; }

} // namespace qf
