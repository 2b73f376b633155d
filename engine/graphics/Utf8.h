#ifndef QF_UTF8_H
#define QF_UTF8_H

// Text as UTF-8: every string of the engine that a cell's glyphs come from
// (sprite rows, drawn strings) holds one Unicode code point per cell.

#include <cstddef>
#include <string>

namespace qf {

// The code point drawn, and kept, for whatever is not a character: a
// malformed byte sequence, a surrogate, a value past U+10FFFF.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The largest Unicode code point.
constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

// Whether code_point is a Unicode scalar value: at most U+10FFFF and not a
// surrogate.
bool isCharacter(char32_t code_point);

// Decodes the code point that begins at byte at of text and moves at past
// it; at must be inside text. A malformed sequence gives
// REPLACEMENT_CHARACTER with valid false, and at moves past the longest part
// of it that could have begun a character (at least one byte), so that what
// follows decodes as far as it can.
char32_t nextCodePoint(const std::string &text, std::size_t &at, bool &valid);

// The code points of text, a malformed sequence as one REPLACEMENT_CHARACTER.
std::u32string decodeUtf8(const std::string &text);

// How many code points decodeUtf8 finds in text.
std::size_t countCodePoints(const std::string &text);

// The byte where the first malformed sequence of text begins, or
// std::string::npos when text is all UTF-8.
std::size_t findMalformedUtf8(const std::string &text);

// Appends code_point in UTF-8; what is not a character is appended as
// REPLACEMENT_CHARACTER.
void appendUtf8(std::string &text, char32_t code_point);

// code_point alone in UTF-8.
std::string toUtf8(char32_t code_point);

// Whether every byte of text is ASCII (below 0x80).
bool isAscii(const std::string &text);

} // namespace qf

#endif
