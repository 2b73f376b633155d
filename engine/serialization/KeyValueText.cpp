#include "quillfen/serialization/KeyValueText.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "quillfen/core/TextHelpers.h"
#include "quillfen/core/internal/ParseInt.h"

namespace qf {

namespace {

// An escaped value is written after one more colon. The plain reading skips
// the colons that start a value, so no value it reads back unchanged starts
// with one: nothing written without escaping looks escaped.
const char ESCAPE_MARK = ':';
// Inside an escaped value a comma, which would end the item, and the percent
// sign that starts these codes are written as codes.
const char *const COMMA_CODE = "%2C";
const char *const PERCENT_CODE = "%25";
const std::size_t CODE_LENGTH = 3;

std::string escape(const std::string &value) {
  std::string escaped(1, ESCAPE_MARK);
  for (char c : value) {
    if (c == ',')
      escaped += COMMA_CODE;
    else if (c == '%')
      escaped += PERCENT_CODE;
    else
      escaped += c;
  }
  return escaped;
}

// The value escape was given. A percent sign that starts no code stands for
// itself, so hand-written text is read as it looks.
std::string unescape(const std::string &escaped, std::size_t from) {
  std::string value;
  for (std::size_t i = from; i < escaped.size(); i++) {
    if (escaped.compare(i, CODE_LENGTH, COMMA_CODE) == 0) {
      value += ',';
      i += CODE_LENGTH - 1;
    } else if (escaped.compare(i, CODE_LENGTH, PERCENT_CODE) == 0) {
      value += '%';
      i += CODE_LENGTH - 1;
    } else {
      value += escaped[i];
    }
  }
  return value;
}

} // namespace

void appendItem(std::string &text, const std::string &key, const std::string &value) {
  text += key;
  text += ':';
  text += value;
  text += ',';
}

void appendTextItem(std::string &text, const std::string &key, const std::string &value) {
  const bool plain = value.find(',') == std::string::npos && readPlainValue(value) == value;
  appendItem(text, key, plain ? value : escape(value));
}

std::string readPlainValue(const std::string &rest) {
  std::string value;
  std::size_t i = rest.find_first_not_of(':');
  while (i < rest.size()) {
    const std::size_t colon = rest.find(':', i);
    if (colon == std::string::npos) {
      value.append(rest, i, std::string::npos);
      break;
    }
    value.append(rest, i, colon - i);
    const std::size_t run_end = rest.find_first_not_of(':', colon);
    if (run_end == std::string::npos || run_end - colon < 2)
      break;
    value.append(rest, colon, run_end - colon);
    i = run_end;
  }
  return value;
}

std::string readTextValue(const std::string &rest) {
  if (rest.empty() || rest[0] != ESCAPE_MARK)
    return readPlainValue(rest);
  return unescape(rest, 1);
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
