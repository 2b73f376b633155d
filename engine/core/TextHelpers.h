#ifndef QF_TEXT_HELPERS_H
#define QF_TEXT_HELPERS_H

// Small helpers that turn times, numbers, characters and truth values into text
// for log prefixes, the heads-up display and the key:value form of objects.

#include <string>

namespace qf {

// The local time of day as "HH:MM:SS", or "(time error)". The text lives in a
// static buffer that the next call overwrites: use it at once.
const char *getTimeString();

// Decimal text of an int, as a standard stream writes it.
std::string toString(int i);

// A float as a standard stream writes it: six significant digits, no trailing
// zeros (0.25 gives "0.25", 1 gives "1").
std::string toString(float f);

// The character itself; the NUL character gives "0".
std::string toString(char c);

// "true" or "false".
std::string boolToString(bool b);

} // namespace qf

#endif
