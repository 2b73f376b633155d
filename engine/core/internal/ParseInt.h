#ifndef QF_PARSE_INT_H
#define QF_PARSE_INT_H

// Reading a decimal int from outside text (settings, recordings, the
// command line) the way atoi does, but saying what was found instead of
// overflowing.

#include <string>

namespace qf {

// What reading text as a decimal int found.
struct ParsedInt {
  int value = 0;          // as atoi reads it, held to the int range
  bool has_digits = false; // at least one digit after the optional sign
  bool overflowed = false; // the digits passed the int range (value is clamped)
  bool whole = false;      // nothing but the number and white space around it
};

// Reads text like atoi: leading white space, an optional sign, then decimal
// digits up to the first other character; no digits gives 0. Beyond the int
// range the value stops at INT_MAX or INT_MIN instead of overflowing.
ParsedInt parseInt(const std::string &text);

} // namespace qf

#endif
