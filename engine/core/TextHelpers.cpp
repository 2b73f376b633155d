/*
 * Turns values into short display text. Apart from getTimeString, which hands out one shared
 * buffer, the functions return strings of their own and keep no state between calls.
 */
#include "quillfen/core/TextHelpers.h"

#include <climits>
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
  // A stream is used because std::to_string would give 0.250000 for 0.25.
  out << f;
  return out.str();
}

std::string toString(char c) {
  // A NUL inside the string would end it early for code that reads it as a C string.
  if (c == '\0')
    return "0";
  return std::string(1, c);
}

std::string boolToString(bool b) { return b ? "true" : "false"; }

std::string escapeText(const std::string &text) {
  static const char HEX[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, 0xe9 would be negative; as unsigned it is 233 and gives the HEX
    // indexes 14 and 9.
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += ch;
    } else if (ch == '\t') {
      shown += "\\t";
    } else if (ch == '\r') {
      shown += "\\r";
    } else if (ch == '\n') {
      shown += "\\n";
    } else {
      shown += "\\x";
      shown += HEX[byte >> 4];
      shown += HEX[byte & 0xf];
    }
  }
  return shown;
}

} // namespace qf
