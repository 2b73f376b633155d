/*
 * Checks the arithmetic of boxes and positions: when two boxes overlap, where an object's box lies
 * in the world, and how view and world positions convert. The overlap test runs a table of plain
 * boxes, while the others use the WorldTest fixture because they create objects or set the world's
 * view. Some cases sit at INT_MAX and INT_MIN, where plain int addition would overflow.
 */
#include <gtest/gtest.h>

#include <climits>

#include <quillfen/world/Geometry.h>

#include "WorldTestSupport.h"

using qf::Box;
using qf::Position;

namespace {

struct OverlapCase {
  const char *what;
  Box a;
  Box b;
  bool overlap;
};

Box box(int x, int y, int horizontal, int vertical) {
  return Box(Position(x, y), horizontal, vertical);
}

} // namespace

TEST(Geometry, BoxesOverlapOnlyWhenTheyShareACellWhicheverComesFirst) {
  // On each axis the later corner must lie before the other box's end. A box at 0 with width 3
  // covers columns 0 to 2, so one at 3 touches it without overlapping. A box without width at 2
  // still counts inside columns 0 to 4, but two such boxes at 2 do not overlap.
  const OverlapCase cases[] = {
      {"touching along an edge", box(0, 0, 3, 1), box(3, 0, 2, 1), false},
      {"touching along the bottom", box(0, 0, 3, 2), box(0, 2, 3, 2), false},
      {"one column shared", box(0, 0, 3, 1), box(2, 0, 2, 1), true},
      {"inside the other", box(0, 0, 10, 10), box(3, 4, 2, 2), true},
      {"same 1 by 1 cell", box(7, 7, 1, 1), box(7, 7, 1, 1), true},
      {"neighbouring 1 by 1 cells", box(7, 7, 1, 1), box(8, 7, 1, 1), false},
      {"diagonal 1 by 1 cells", box(7, 7, 1, 1), box(8, 8, 1, 1), false},
      {"columns meet, rows do not", box(0, 0, 5, 2), box(1, 5, 2, 2), false},
      {"no width, corner inside the other", box(2, 0, 0, 1), box(0, 0, 5, 1), true},
      {"no width, corner outside the other", box(5, 0, 0, 1), box(0, 0, 5, 1), false},
      {"both without width", box(2, 0, 0, 1), box(2, 0, 0, 1), false},
      {"no height, corner inside the other", box(0, 1, 1, 0), box(0, 0, 1, 3), true},
      {"both without height", box(0, 1, 1, 0), box(0, 1, 1, 0), false},
      {"at the top of the coordinates", box(INT_MAX - 1, 0, 5, 1), box(INT_MAX, 0, 1, 1), true},
      {"no wrap from the top to the bottom", box(INT_MAX, 0, 10, 1), box(INT_MIN, 0, 1, 1), false},
  };
  for (const OverlapCase &c : cases) {
    EXPECT_EQ(c.overlap, qf::boxesOverlap(c.a, c.b)) << c.what;
    EXPECT_EQ(c.overlap, qf::boxesOverlap(c.b, c.a)) << c.what << " (reversed)";
  }
}

class GeometryWorld : public qftest::WorldTest {};

TEST_F(GeometryWorld, WorldBoxMovesTheObjectsBoxByItsPositionOrByWhere) {
  auto *p_o = new qf::Object;
  p_o->setPosition(Position(10, 5));
  p_o->setBox(box(-2, -1, 5, 3));
  // The corner is the sum of both offsets: 10 - 2 = 8 and 5 - 1 = 4. The size stays 5 by 3.
  EXPECT_EQ(box(8, 4, 5, 3), qf::worldBox(p_o));
  EXPECT_EQ(box(-2, 99, 5, 3), qf::worldBox(p_o, Position(0, 100)));
  EXPECT_EQ(box(-2, -1, 5, 3), p_o->getBox()) << "the object's own box is untouched";
}

TEST_F(GeometryWorld, WorldBoxAtTheEdgeOfTheCoordinatesStaysThereInsteadOfWrapping) {
  auto *p_o = new qf::Object;
  p_o->setBox(box(5, -5, 1, 1));
  // The exact sums would be INT_MAX + 3 and INT_MIN - 3, so each is held at its limit.
  EXPECT_EQ(box(INT_MAX, INT_MIN, 1, 1), qf::worldBox(p_o, Position(INT_MAX - 2, INT_MIN + 2)));
}

TEST_F(GeometryWorld, ViewAndWorldPositionsDifferByTheViewsCorner) {
  world.setView(box(20, 0, 80, 24));
  // The view's corner is added going to the world, 20 + 3 = 23, and subtracted coming back.
  EXPECT_EQ(Position(23, 1), qf::viewToWorld(Position(3, 1)));
  EXPECT_EQ(Position(3, 1), qf::worldToView(Position(23, 1)));
  world.setView(box(-7, 30, 80, 24));
  EXPECT_EQ(Position(-4, 31), qf::viewToWorld(Position(3, 1)));
  EXPECT_EQ(Position(3, 1), qf::worldToView(qf::viewToWorld(Position(3, 1))));
}
