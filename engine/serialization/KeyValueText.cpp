#include "quillfen/serialization/KeyValueText.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace qf {

void appendItem(std::string &text, const std::string &key, const std::string &value) {
  text += key;
  text += ':';
  text += value;
  text += ',';
}

int readInt(const std::string &value) {
  std::size_t i = 0;
  while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i])))
    i++;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    i++;
  }
  // Accumulated as a magnitude in wide arithmetic and stopped at the first
  // digit that would pass the int range, so no count of digits overflows.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); i++) {
    magnitude = magnitude * 10 + (value[i] - '0');
    if (magnitude >= limit) {
      magnitude = limit;
      break;
    }
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

bool readFloat(const std::string &value, float &result) {
  const double wide = std::strtod(value.c_str(), nullptr);
  if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(FLT_MAX))
    return false;
  result = static_cast<float>(wide);
  return true;
}

bool readBool(const std::string &value) { return value == "true"; }

} // namespace qf
