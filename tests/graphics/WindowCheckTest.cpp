// What the window check says before a window is made: no display, a size
// outside the engine's range, a size past what the graphics driver draws
// into, each in its own words; nothing for a window that can be had.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include <quillfen/core/Config.h>
#include <quillfen/graphics/internal/WindowCheck.h>

#include "support/WindowTesting.h"

using qf::WindowCheck;

TEST(WindowCheck, WithoutADisplayEverySizeIsRefusedNamingTheDisplay) {
  const struct {
    const char *display; // null: DISPLAY not set
    const char *refusal;
  } cases[] = {
      {nullptr, "Cannot open a display: DISPLAY is not set"},
      {"", "Cannot open a display: DISPLAY is not set"},
      {":9731", "Cannot open the display ':9731'"},
      // The name comes from outside: shown escaped.
      {":97\x1b[2J", "Cannot open the display ':97\\x1b[2J'"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.refusal);
    if (c.display == nullptr)
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", c.display, 1);
    const WindowCheck check;
    EXPECT_EQ(c.refusal, check.windowRefusal(1024, 768));
    EXPECT_EQ(c.refusal, check.windowRefusal(0, 0)) << "the display is looked for first";
  }
}

TEST(WindowCheck, ASizeOutsideTheEnginesRangeIsRefusedWithTheSize) {
  QF_REQUIRE_DISPLAY();
  const WindowCheck check;
  const int max = qf::MAX_WINDOW_PIXELS;
  const struct {
    int horizontal;
    int vertical;
    std::string size;
  } cases[] = {
      {0, 768, "0 x 768"},
      {1024, -1, "1024 x -1"},
      {max + 1, 768, std::to_string(max + 1) + " x 768"},
      {1024, max + 1, "1024 x " + std::to_string(max + 1)},
  };
  for (const auto &c : cases)
    EXPECT_EQ("Window size " + c.size + " pixels is outside " +
                  std::to_string(qf::MIN_WINDOW_PIXELS) + " to " + std::to_string(max) +
                  " per side",
              check.windowRefusal(c.horizontal, c.vertical));
  EXPECT_EQ("", check.windowRefusal(1024, 768));
  EXPECT_EQ("", check.windowRefusal(qf::MIN_WINDOW_PIXELS, qf::MIN_WINDOW_PIXELS));
}

// The driver's limit is found from the largest window, then held to exactly:
// a window of the limit passes, one pixel more on either side does not.
TEST(WindowCheck, ASizePastTheDriversLimitIsRefusedAndTheLimitItselfPasses) {
  QF_REQUIRE_DISPLAY();
  const WindowCheck check;
  const int max = qf::MAX_WINDOW_PIXELS;
  const std::string refusal = check.windowRefusal(max, max);
  if (refusal.empty())
    GTEST_SKIP() << "this driver draws into windows of " << max << " x " << max << " pixels";
  std::smatch found;
  ASSERT_TRUE(std::regex_match(refusal, found,
                               std::regex("Window size " + std::to_string(max) + " x " +
                                          std::to_string(max) +
                                          " pixels is more than the graphics driver supports "
                                          "\\(([0-9]+) x ([0-9]+) pixels\\)")))
      << refusal;
  const int horizontal = std::stoi(found[1]);
  const int vertical = std::stoi(found[2]);
  ASSERT_GE(horizontal, 1024);
  ASSERT_GE(vertical, 768);
  EXPECT_EQ("", check.windowRefusal(horizontal, vertical));
  const std::string limit =
      " pixels is more than the graphics driver supports (" + std::to_string(horizontal) + " x " +
      std::to_string(vertical) + " pixels)";
  if (horizontal < max) {
    EXPECT_EQ("Window size " + std::to_string(horizontal + 1) + " x 768" + limit,
              check.windowRefusal(horizontal + 1, 768));
  }
  if (vertical < max) {
    EXPECT_EQ("Window size 1024 x " + std::to_string(vertical + 1) + limit,
              check.windowRefusal(1024, vertical + 1));
  }
}
