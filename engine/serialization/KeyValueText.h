#ifndef QF_KEY_VALUE_TEXT_H
#define QF_KEY_VALUE_TEXT_H

// Writing items of the key:value text form and reading their values back as
// free text, numbers and truth values.

#include <string>

namespace qf {

// Appends one item: key, a colon, value and a comma.
void appendItem(std::string &text, const std::string &key, const std::string &value);

// Appends one item whose value is free text (a type, a label, an event type):
// written as it stands when match reads it back unchanged, otherwise escaped so
// that matchText reads it back exactly. An escaped value starts with one more
// colon; inside it a comma is written %2C and a percent sign %25.
void appendTextItem(std::string &text, const std::string &key, const std::string &value);

// The value match reads from rest, the part of an item after its key's colon:
// leading colons skipped, then up to the next single colon or the end. A run
// of two or more colons followed by more text belongs to the value, so
// "qf::step" reads back whole.
std::string readPlainValue(const std::string &rest);

// The value matchText reads from rest: an escaped value exactly as it was
// before escaping, any other as readPlainValue reads it.
std::string readTextValue(const std::string &rest);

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
