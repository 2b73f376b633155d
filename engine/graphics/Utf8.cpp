/*
 * Turns UTF-8 bytes into code points and back. Decoding rests on one step that reads a character
 * at a byte position and moves the position on by at least one byte, so the loops that decode,
 * count or look for malformed text end, and agree on where characters begin. Encoding writes one
 * to four bytes. Nothing is kept between calls.
 */
#include "quillfen/graphics/Utf8.h"

namespace qf {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What a lead byte allows: how many continuation bytes follow it, the range
// of the first of them (which rules out overlong forms, surrogates and
// values past U+10FFFF) and the lead's own bits of the code point.
struct Lead {
  int continuations;
  unsigned char first_low;
  unsigned char first_high;
  char32_t bits;
};

// False for a byte that cannot begin a character.
bool leadOf(unsigned char byte, Lead &lead) {
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of values below 0x80.
  if (byte >= 0xC2 && byte <= 0xDF) {
    lead = {1, 0x80, 0xBF, static_cast<char32_t>(byte & 0x1F)};
    return true;
  }
  if (byte >= 0xE0 && byte <= 0xEF) {
    // After 0xE0 a second byte below 0xA0 would spell a value under 0x800; after 0xED one above
    // 0x9F would spell a surrogate.
    const unsigned char low = byte == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = byte == 0xED ? 0x9F : 0xBF;
    lead = {2, low, high, static_cast<char32_t>(byte & 0x0F)};
    return true;
  }
  if (byte >= 0xF0 && byte <= 0xF4) {
    const unsigned char low = byte == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = byte == 0xF4 ? 0x8F : 0xBF;
    lead = {3, low, high, static_cast<char32_t>(byte & 0x07)};
    return true;
  }
  return false;
}

} // namespace

bool isCharacter(char32_t code_point) {
  return code_point <= MAX_CODE_POINT && (code_point < 0xD800 || code_point > 0xDFFF);
}

char32_t nextCodePoint(const std::string &text, std::size_t &at, bool &valid) {
  const unsigned char first = static_cast<unsigned char>(text[at]);
  at++;
  valid = true;
  if (first < 0x80)
    return first;
  Lead lead;
  valid = leadOf(first, lead);
  if (!valid)
    return REPLACEMENT_CHARACTER;
  char32_t code_point = lead.bits;
  for (int i = 0; i < lead.continuations; i++) {
    // Past the end the byte counts as 0, which is below every first_low, so a cut-off sequence is
    // malformed.
    const unsigned char byte = at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
    const bool fits = i == 0 ? byte >= lead.first_low && byte <= lead.first_high
                             : at < text.size() && isContinuation(byte);
    // The position stays on the byte that does not fit, which is decoded next: E2 41 gives the
    // replacement character, then A.
    if (!fits) {
      valid = false;
      return REPLACEMENT_CHARACTER;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code_point = (code_point << 6) | (byte & 0x3F);
    at++;
  }
  return code_point;
}

std::u32string decodeUtf8(const std::string &text) {
  std::u32string code_points;
  code_points.reserve(text.size());
  std::size_t at = 0;
  bool valid = true;
  while (at < text.size())
    code_points.push_back(nextCodePoint(text, at, valid));
  return code_points;
}

std::size_t countCodePoints(const std::string &text) {
  std::size_t count = 0;
  std::size_t at = 0;
  bool valid = true;
  while (at < text.size()) {
    nextCodePoint(text, at, valid);
    count++;
  }
  return count;
}

std::size_t findMalformedUtf8(const std::string &text) {
  std::size_t at = 0;
  bool valid = true;
  while (at < text.size()) {
    const std::size_t begin = at;
    nextCodePoint(text, at, valid);
    if (!valid)
      return begin;
  }
  return std::string::npos;
}

void appendUtf8(std::string &text, char32_t code_point) {
  if (!isCharacter(code_point))
    code_point = REPLACEMENT_CHARACTER;
  if (code_point < 0x80) {
    text.push_back(static_cast<char>(code_point));
    return;
  }
  if (code_point < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
  } else if (code_point < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    text.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
  }
  text.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
}

std::string toUtf8(char32_t code_point) {
  std::string text;
  appendUtf8(text, code_point);
  return text;
}

bool isAscii(const std::string &text) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as ASCII.
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x80)
      return false;
  return true;
}

} // namespace qf
