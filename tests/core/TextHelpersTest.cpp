// The text helpers every manager logs through: values written as a stream
// would write them, the clock as two-digit fields, and outside text made safe
// for a terminal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <utility>

#include <quillfen/core/TextHelpers.h>

// Compares what the helpers return with fixed strings where the result is fixed, and with a
// pattern and ranges for the clock, whose value changes from run to run. The tests share no
// fixture, but the clock test changes the time zone of the whole process and does not put it back.
TEST(TextHelpers, ConvertValuesAsAStreamWould) {
  EXPECT_EQ("-7", qf::toString(-7));
  EXPECT_EQ("0", qf::toString(0));
  EXPECT_EQ("2147483647", qf::toString(2147483647));
  EXPECT_EQ("0.25", qf::toString(0.25f));
  EXPECT_EQ("1", qf::toString(1.0f));
  EXPECT_EQ("-2.5", qf::toString(-2.5f));
  // With a stream's default six significant digits, an exponent of 7 switches to scientific form.
  EXPECT_EQ("1e+07", qf::toString(1.0e7f));
  EXPECT_EQ("0.333333", qf::toString(1.0f / 3.0f));
  // A zero character gives the visible digit, so its text equals that of '0'.
  EXPECT_EQ("0", qf::toString('\0'));
  EXPECT_EQ("0", qf::toString('0'));
  EXPECT_EQ("#", qf::toString('#'));
  EXPECT_EQ("false", qf::boolToString(false));
  EXPECT_EQ("true", qf::boolToString(true));
}

TEST(TextHelpers, TimeStringIsTwoDigitFields) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string text = qf::getTimeString();
  // Stops here on a mismatch, because stoi throws on text that is not a number.
  ASSERT_TRUE(std::regex_match(text, std::regex(R"(\d\d:\d\d:\d\d)"))) << text;
  const int hours = std::stoi(text.substr(0, 2));
  const int minutes = std::stoi(text.substr(3, 2));
  EXPECT_LT(hours, 24);
  EXPECT_LT(minutes, 60);
}

TEST(TextHelpers, OutsideTextShowsEveryUnprintableByteAsAnEscape) {
  // The row that starts with a zero byte passes its length, 5; built from the bare literal, the
  // string would end at once and be empty.
  const std::pair<std::string, std::string> texts[] = {
      {"sprites/ghost.txt", "sprites/ghost.txt"},
      {"%s%n and \\ stay", "%s%n and \\ stay"},
      {"a\tb\r\n", "a\\tb\\r\\n"},
      {"\x1b[2J\x07", "\\x1b[2J\\x07"},
      {std::string("\0\x01\x7f\x80\xff", 5), "\\x00\\x01\\x7f\\x80\\xff"},
      {"", ""},
  };
  for (const auto &text : texts)
    EXPECT_EQ(text.second, qf::escapeText(text.first)) << text.second;
}
