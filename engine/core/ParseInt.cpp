#include "quillfen/core/internal/ParseInt.h"

#include <climits>

namespace qf {

namespace {

bool isBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

} // namespace

ParsedInt parseInt(const std::string &text) {
  ParsedInt parsed;
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i]))
    i++;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    i++;
  }
  // A magnitude in wide arithmetic, stopped at the first digit that would
  // pass the range, so no count of digits can overflow it.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  for (; i < text.size() && isDigit(text[i]); i++) {
    parsed.has_digits = true;
    if (magnitude > (limit - (text[i] - '0')) / 10) {
      parsed.overflowed = true;
      magnitude = limit;
    } else if (!parsed.overflowed) {
      magnitude = magnitude * 10 + (text[i] - '0');
    }
  }
  parsed.value = static_cast<int>(negative ? -magnitude : magnitude);
  while (i < text.size() && isBlank(text[i]))
    i++;
  parsed.whole = parsed.has_digits && i == text.size();
  return parsed;
}

} // namespace qf
