/*
 * Checks the number readers and the text writers behind key:value items. Numbers are read from the
 * front of the text, with unreadable text giving zero. Free text is written as an item, then read
 * back through the match functions to show that nothing is lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include <quillfen/serialization/KeyValueText.h>
#include <quillfen/serialization/Match.h>

// Out-of-range values stop at the nearest limit: 2147483648, one past INT_MAX, reads as INT_MAX.
TEST(KeyValueText, IntegersAreReadAsAtoiReadsThemAndHeldToTheIntRange) {
  struct Case {
    const char *text;
    int value;
  };
  const Case cases[] = {
      {"42", 42},
      {" \t\n42", 42},
      {"-7", -7},
      {"+5", 5},
      {"12abc", 12},
      {"3.9", 3},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 4", 0},
      {"0x10", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999999", INT_MAX},
      {"-99999999999999999999999999", INT_MIN},
      {"000000000000000000000000007", 7},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.value, qf::readInt(c.text)) << "\"" << c.text << "\"";
}

TEST(KeyValueText, FloatsAreReadAsAtofReadsThemWhenTheyFitAFloat) {
  struct Case {
    const char *text;
    bool finite;
    float value;
  };
  const Case cases[] = {
      {"0.5", true, 0.5f},       {"-2.5", true, -2.5f}, {" 1e2", true, 100.0f},
      {"0.25x", true, 0.25f},    {"abc", true, 0.0f},   {"", true, 0.0f},
      {"3.4e38", true, 3.4e38f}, {"1e39", false, 0.0f}, {"-1e39", false, 0.0f},
      {"inf", false, 0.0f},      {"nan", false, 0.0f},  {"1e-50", true, 0.0f},
  };
  for (const Case &c : cases) {
    // A value no case expects, so a refused text such as "1e39" must leave it at 123, while
    // "1e-50" is accepted and overwrites it with zero.
    float value = 123.0f;
    EXPECT_EQ(c.finite, qf::readFloat(c.text, value)) << "\"" << c.text << "\"";
    EXPECT_EQ(c.finite ? c.value : 123.0f, value) << "\"" << c.text << "\"";
  }
}

TEST(KeyValueText, FreeTextReadsBackExactlyAndEndsItsItem) {
  // The explicit length of 6 keeps the characters after the embedded null, which a plain literal
  // would lose.
  const std::string values[] = {
      "",    "Ghost", "qf::step", "a:b",  ":",   "::", ":::x", "x:",  "x::", ",",
      ",,:", "%",     "%2C",      "%25",  "%%2C", "a, b: c", std::string("nul\0in", 6),
  };
  for (const std::string &value : values) {
    std::string text;
    qf::appendTextItem(text, "k", value);
    qf::appendItem(text, "next", "1");
    EXPECT_EQ(value, qf::matchText(text, "k")) << text;
    // Empty text looks in the table the matchText call above just parsed, so this must follow it.
    EXPECT_EQ("1", qf::match("", "next")) << text;
    // One comma ends each of the two items, so even the value ",,:" may add none of its own.
    EXPECT_EQ(2, std::count(text.begin(), text.end(), ',')) << text;
  }
}
