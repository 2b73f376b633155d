#include "quillfen/serialization/KeyValueText.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "quillfen/core/TextHelpers.h"

namespace qf {

void appendItem(std::string &text, const std::string &key, const std::string &value) {
  text += key;
  text += ':';
  text += value;
  text += ',';
}

int readInt(const std::string &value) { return parseInt(value).value; }

bool readFloat(const std::string &value, float &result) {
  const double wide = std::strtod(value.c_str(), nullptr);
  if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(FLT_MAX))
    return false;
  result = static_cast<float>(wide);
  return true;
}

bool readBool(const std::string &value) { return value == "true"; }

} // namespace qf
