// Text as UTF-8, one code point a cell; and the colours that cells take.

#include <gtest/gtest.h>

#include <string>

#include <quillfen/graphics/Rgba.h>
#include <quillfen/graphics/Utf8.h>

#include "support/WindowTesting.h"

namespace {

// Holds decoding, counting and the search for malformed bytes to one table of texts, then
// round-trips single code points through the encoder, and compares the channels of an Rgba built
// from a Color with the window library's colour.
const char32_t BAD = qf::REPLACEMENT_CHARACTER;

TEST(Utf8, DecodesEachCodePointAndReplacesEachMalformedSequenceOnce) {
  const struct {
    const char *name;
    // Literals are split after some escapes, as in "\x80" "b", because a hex escape would
    // otherwise take the b as another digit.
    std::string text;
    // E2 94 is a valid start cut short, so it gives one BAD; in E0 80 AF the 80 cannot follow E0,
    // so each byte gives its own.
    std::u32string code_points;
    std::size_t first_malformed;
  } cases[] = {
      {"ascii", "ab c", U"ab c", std::string::npos},
      {"two, three and four bytes", "\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80", U"\u00E9\u2500\U0001F600",
       std::string::npos},
      {"a continuation byte alone", "a\x80" "b", {U'a', BAD, U'b'}, 1},
      {"a lead byte cut short by ASCII", "\xE2\x94" "b", {BAD, U'b'}, 0},
      {"a lead byte at the end", "ab\xC3", {U'a', U'b', BAD}, 2},
      {"an overlong slash", "\xC0\xAF", {BAD, BAD}, 0},
      {"an overlong three-byte form", "\xE0\x80\xAF", {BAD, BAD, BAD}, 0},
      {"a surrogate", "\xED\xA0\x80", {BAD, BAD, BAD}, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}, 0},
      {"the largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", std::string::npos},
      {"a byte that never begins one", "\xFF" "a", {BAD, U'a'}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code_points, qf::decodeUtf8(c.text));
    EXPECT_EQ(c.code_points.size(), qf::countCodePoints(c.text));
    EXPECT_EQ(c.first_malformed, qf::findMalformedUtf8(c.text));
  }
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatIsNoCharacter) {
  // Both sides of each change in encoded length: 7F takes one byte and 80 two, 7FF two and 800
  // three, 10000 four.
  for (char32_t code_point : {U'A', char32_t(0x7F), char32_t(0x80), char32_t(0x7FF),
                              char32_t(0x800), char32_t(0xFFFD), char32_t(0x10000),
                              char32_t(0x10FFFF)}) {
    SCOPED_TRACE(static_cast<unsigned long>(code_point));
    EXPECT_EQ(std::u32string(1, code_point), qf::decodeUtf8(qf::toUtf8(code_point)));
  }
  // A surrogate, then one past the last code point: both become the bytes of U+FFFD.
  EXPECT_EQ("\xEF\xBF\xBD", qf::toUtf8(0xD800));
  EXPECT_EQ("\xEF\xBF\xBD", qf::toUtf8(0x110000));
}

// Each of the eight colours, as an Rgba, is the colour it has always drawn.
TEST(Rgba, EachColourGivesTheLibrarysPixels) {
  for (int c = qf::BLACK; c <= qf::WHITE; c++) {
    SCOPED_TRACE(c);
    const qf::Rgba rgba(static_cast<qf::Color>(c));
    const sf::Color expected = qftest::libraryColor(static_cast<qf::Color>(c));
    EXPECT_EQ(expected, sf::Color(rgba.r, rgba.g, rgba.b, rgba.a));
  }
  // 8 lies outside the eight colours and must fall back to white.
  EXPECT_EQ(qf::Rgba(qf::WHITE), qf::Rgba(static_cast<qf::Color>(8)));
  EXPECT_EQ(qf::Rgba(0, 0, 0, 255), qf::Rgba());
  EXPECT_EQ(255, qf::Rgba(1, 2, 3).a);
  EXPECT_EQ(0, qf::NO_COLOR.a);
}

} // namespace
