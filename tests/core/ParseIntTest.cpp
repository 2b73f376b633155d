// Whole numbers read from text: as atoi reads them, held to the int range,
// and saying what was found.

#include <gtest/gtest.h>

#include <quillfen/core/internal/ParseInt.h>

// Runs each text through parseInt and checks the value and the three flags separately, so that a
// zero for want of digits cannot pass for a number read.
TEST(TextHelpers, IntegersReadLikeAtoiButSayWhatTheyFound) {
  struct Case {
    const char *text;
    int value;
    bool has_digits;
    // Past either end the value stays at the nearer int limit and whole stays true; leading zeros
    // alone do not overflow.
    bool overflowed;
    // Blanks around the number are allowed, so " -7 \t" is whole but "12cells" is not; without
    // digits it is false.
    bool whole;
  };
  const Case cases[] = {
      {"42", 42, true, false, true},
      {" -7 \t", -7, true, false, true},
      {"+5", 5, true, false, true},
      {"12cells", 12, true, false, false},
      {"1 2", 1, true, false, false},
      {"many", 0, false, false, false},
      {"", 0, false, false, false},
      {"-", 0, false, false, false},
      {"2147483647", 2147483647, true, false, true},
      {"-2147483648", -2147483647 - 1, true, false, true},
      {"2147483648", 2147483647, true, true, true},
      {"-2147483649", -2147483647 - 1, true, true, true},
      // What atoi turned into 80 and 1215752191.
      {"4294967376", 2147483647, true, true, true},
      {"99999999999", 2147483647, true, true, true},
      {"000000000000000000000012", 12, true, false, true},
  };
  for (const Case &c : cases) {
    const qf::ParsedInt parsed = qf::parseInt(c.text);
    // A mismatch does not stop the remaining rows, and the quotes make an empty text visible.
    EXPECT_EQ(c.value, parsed.value) << "'" << c.text << "'";
    EXPECT_EQ(c.has_digits, parsed.has_digits) << "'" << c.text << "'";
    EXPECT_EQ(c.overflowed, parsed.overflowed) << "'" << c.text << "'";
    EXPECT_EQ(c.whole, parsed.whole) << "'" << c.text << "'";
  }
}
