// Which parts of a frame may have lost the colour it was cleared with.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

#include <quillfen/graphics/internal/FrameCoverage.h>

using qf::FrameCoverage;
using qf::PixelBox;

namespace qf {

void PrintTo(const PixelBox &box, std::ostream *out) {
  *out << "[" << box.left << ", " << box.right << ") x [" << box.top << ", " << box.bottom << ")";
}

bool operator==(const PixelBox &a, const PixelBox &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace qf

namespace {

// The default window: 1024 x 768 pixels in 80 x 24 cells of 12.8 x 32.
class Coverage : public ::testing::Test {
protected:
  void SetUp() override { coverage.clear(1024, 768, 80, 24); }

  // The background rectangle of the cell whose top-left pixel is (px, py).
  static PixelBox rectangleAt(float px, float py) {
    return {px + 1.4f, py + 4, px + 1.4f + 12.8f, py + 4 + 31};
  }

  FrameCoverage coverage;
};

TEST_F(Coverage, AFreshlyClearedFrameHoldsNothing) {
  EXPECT_TRUE(coverage.drawnWithin(rectangleAt(64, 96)).isEmpty());
  EXPECT_TRUE(coverage.drawnWithin({0, 0, 1024, 768}).isEmpty());
}

// A bold glyph reaches into the next cell's rectangle: only the strip it
// may have painted, a pixel wider on each side, is reported.
TEST_F(Coverage, AGlyphSpillingIntoTheNextCellGivesTheStripItReaches) {
  const PixelBox glyph = {64, 101, 81, 121}; // cell 5's glyph, 17 pixels wide
  coverage.mark(glyph);
  const PixelBox next = rectangleAt(76, 96); // cell 6 begins at pixel 76
  EXPECT_EQ((PixelBox{next.left, 100, 82, 122}), coverage.drawnWithin(next));
  // Cell 7 lies beyond its reach.
  EXPECT_TRUE(coverage.drawnWithin(rectangleAt(89, 96)).isEmpty());
}

// A part keeps one box around its marks: what lies between them counts as
// drawn, what lies outside the box does not.
TEST_F(Coverage, APartReportsTheBoxAroundItsMarks) {
  // Two small marks at opposite corners of cell (10, 10)'s part.
  coverage.mark({129, 321, 130, 322});
  coverage.mark({139, 349, 140, 350});
  const struct {
    PixelBox asked;
    PixelBox drawn;
  } cases[] = {
      {{128, 320, 141, 352}, {128, 320, 141, 351}}, // the whole cell: both, and between
      {{128, 320, 131, 323}, {128, 320, 131, 323}}, // the first alone
      {{133, 330, 136, 340}, {133, 330, 136, 340}}, // between them
      {{142, 320, 150, 330}, {0, 0, 0, 0}},         // right of both
      {{100, 300, 127.5f, 330}, {0, 0, 0, 0}},      // left of both
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.asked));
    const PixelBox drawn = coverage.drawnWithin(c.asked);
    if (c.drawn.isEmpty())
      EXPECT_TRUE(drawn.isEmpty()) << ::testing::PrintToString(drawn);
    else
      EXPECT_EQ(c.drawn, drawn);
  }
}

TEST_F(Coverage, ForgettingCountsEverythingAsDrawnUntilTheNextClear) {
  const PixelBox rectangle = rectangleAt(64, 96);
  coverage.forget();
  EXPECT_EQ(rectangle, coverage.drawnWithin(rectangle));
  coverage.mark({0, 0, 5, 5}); // no help while nothing is known
  coverage.clear(1024, 768, 80, 24);
  EXPECT_TRUE(coverage.drawnWithin(rectangle).isEmpty());
  EXPECT_TRUE(coverage.drawnWithin({0, 0, 5, 5}).isEmpty());
}

TEST_F(Coverage, AClearStartsAFreshFrame) {
  coverage.mark({60, 90, 90, 130});
  ASSERT_FALSE(coverage.drawnWithin(rectangleAt(64, 96)).isEmpty());
  coverage.clear(1024, 768, 80, 24);
  EXPECT_TRUE(coverage.drawnWithin(rectangleAt(64, 96)).isEmpty());
}

// What lies beyond the frame's edges is kept by the parts at the edges.
TEST_F(Coverage, MarksBeyondTheEdgesAreFound) {
  const struct {
    PixelBox marked;
    PixelBox asked;
  } cases[] = {
      {{-30, -40, -20, -30}, {-25, -35, -10, -10}},
      {{1030, 100, 1040, 120}, {1035, 110, 1100, 115}},
      {{500, 800, 510, 820}, {490, 810, 505, 900}},
      {{-1e6f, 10, -1e6f + 5, 20}, {-1e6f + 2, 0, -1e6f + 3, 40}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.marked));
    FrameCoverage fresh;
    fresh.clear(1024, 768, 80, 24);
    fresh.mark(c.marked);
    EXPECT_FALSE(fresh.drawnWithin(c.asked).isEmpty());
    EXPECT_TRUE(fresh.drawnWithin({400, 300, 420, 320}).isEmpty()) << "nothing in the middle";
  }
}

TEST(CoverageUntracked, AFrameThatCannotBeTrackedCountsEverythingAsDrawn) {
  const PixelBox box = {10, 10, 20, 20};
  FrameCoverage never_cleared;
  EXPECT_EQ(box, never_cleared.drawnWithin(box));
  const struct {
    float width;
    float height;
    int columns;
    int rows;
  } cases[] = {{0, 768, 80, 24},   {1024, 0, 80, 24},   {1024, 768, 0, 24},
               {1024, 768, 80, 0}, {1024, 768, -3, 24}, {NAN, 768, 80, 24}};
  for (const auto &c : cases) {
    FrameCoverage coverage;
    coverage.clear(c.width, c.height, c.columns, c.rows);
    EXPECT_EQ(box, coverage.drawnWithin(box))
        << c.width << " x " << c.height << ", " << c.columns << " x " << c.rows;
  }
}

// A grid of more cells than the coverage keeps parts for still answers
// exactly where nothing was drawn.
TEST(CoverageLargeGrid, AHugeGridIsTrackedInFewerParts) {
  FrameCoverage coverage;
  coverage.clear(32767, 32767, INT_MAX, INT_MAX);
  coverage.mark({100, 100, 110, 110});
  EXPECT_FALSE(coverage.drawnWithin({105, 105, 120, 120}).isEmpty());
  EXPECT_TRUE(coverage.drawnWithin({112, 100, 120, 110}).isEmpty());
  EXPECT_TRUE(coverage.drawnWithin({30000, 30000, 30010, 30010}).isEmpty());
}

TEST_F(Coverage, AnEmptyBoxNeitherMarksNorHoldsAnything) {
  coverage.mark({50, 50, 50, 60});
  coverage.mark({50, 60, 40, 70});
  EXPECT_TRUE(coverage.drawnWithin({40, 40, 60, 80}).isEmpty());
  coverage.forget();
  EXPECT_TRUE(coverage.drawnWithin({50, 50, 50, 60}).isEmpty());
}

} // namespace
