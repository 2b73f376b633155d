#ifndef QF_KEY_VALUE_TEXT_H
#define QF_KEY_VALUE_TEXT_H

// Writing items of the key:value text form and reading their values back as
// numbers and truth values.

#include <string>

namespace qf {

// Appends one item: key, a colon, value and a comma.
void appendItem(std::string &text, const std::string &key, const std::string &value);

// The integer at the start of value as atoi reads it (leading white space, a
// sign, digits up to the first other character; 0 when there are none), held
// to the int range instead of overflowing.
int readInt(const std::string &value);

// The number at the start of value as atof reads it, in single precision;
// false (result untouched) when that is not a finite float.
bool readFloat(const std::string &value, float &result);

// True exactly for the word "true".
bool readBool(const std::string &value);

} // namespace qf

#endif
