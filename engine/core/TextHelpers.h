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

// Outside text (file contents, file names, labels, settings) as a log line
// may show it: printable ASCII as it is, every other byte as an escape ("\t",
// "\r", "\n", otherwise "\x1b" and the like), so no byte of a file can act
// on the terminal that shows the log.
std::string escapeText(const std::string &text);

} // namespace qf

#endif
