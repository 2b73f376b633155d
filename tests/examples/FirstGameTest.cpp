// The guide's first game, played headless: the player walks a cell per key
// press, catches stars for points and stays on the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/Position.h>

#include "ExampleStage.h"

// The example itself; its main is renamed so that the test program keeps
// its own.
#define main firstGameMain
#include "first-game/first_game.cpp"
#undef main

using qftest::onlyObjectOfType;
using qftest::positionOf;

namespace {

class FirstGameTest : public qftest::ExampleStage {
protected:
  // Taps arrow keys until the player stands on target, one cell per tap. A
  // star that came up under the player is caught by stepping off and back.
  void walkOnto(qf::Position target) {
    if (positionOf("Player") == target)
      tap(target.getX() > 0 ? qf::KEY_LEFT_ARROW : qf::KEY_RIGHT_ARROW);
    for (int taps = 0; taps < 200 && positionOf("Player") != target; taps++) {
      const qf::Position here = positionOf("Player");
      if (here.getX() != target.getX())
        tap(here.getX() < target.getX() ? qf::KEY_RIGHT_ARROW : qf::KEY_LEFT_ARROW);
      else
        tap(here.getY() < target.getY() ? qf::KEY_DOWN_ARROW : qf::KEY_UP_ARROW);
    }
    ASSERT_EQ(target, positionOf("Player"));
  }

  static qf::ViewObject *score() {
    return static_cast<qf::ViewObject *>(onlyObjectOfType("ViewObject"));
  }
};

TEST_F(FirstGameTest, EachStarCaughtScoresAPointAndBringsTheNextStar) {
  std::srand(7);
  startGame();
  EXPECT_EQ(qf::Position(40, 12), positionOf("Player"));
  ASSERT_NE(nullptr, score());
  EXPECT_EQ("Stars", score()->getViewString());
  EXPECT_EQ(qf::TOP_LEFT, score()->getLocation());
  EXPECT_EQ(0, score()->getValue());
  for (int caught = 1; caught <= 3; caught++) {
    qf::Object *p_star = onlyObjectOfType("Star");
    ASSERT_NE(nullptr, p_star);
    const int star_id = p_star->getId();
    const qf::Position star = p_star->getPosition();
    // Stars come up on the screen, below the score.
    EXPECT_TRUE(star.getX() >= 0 && star.getX() < 80 && star.getY() >= 3 && star.getY() < 24)
        << star.getX() << "," << star.getY();
    walkOnto(star);
    qf::Object *p_next = onlyObjectOfType("Star");
    ASSERT_NE(nullptr, p_next);
    EXPECT_NE(star_id, p_next->getId());
    EXPECT_EQ(caught, score()->getValue());
  }
}

TEST_F(FirstGameTest, AKeyHeldDownMovesThePlayerOneCellOnly) {
  startGame();
  hold(qf::KEY_RIGHT_ARROW, 10);
  EXPECT_EQ(qf::Position(41, 12), positionOf("Player"));
}

TEST_F(FirstGameTest, KeysOtherThanTheArrowsLeaveThePlayerWhereItIs) {
  startGame();
  for (qf::Key other : {qf::KEY_A, qf::KEY_W, qf::KEY_SPACE, qf::KEY_ESCAPE})
    tap(other);
  EXPECT_EQ(qf::Position(40, 12), positionOf("Player"));
}

// Walking far towards each edge leaves the player on the edge of the screen.
struct EdgeCase {
  const char *name;
  qf::Key key;
  qf::Position stops_at;
};

void PrintTo(const EdgeCase &edge, std::ostream *p_out) { *p_out << edge.name; }

class FirstGameEdgeTest : public FirstGameTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FirstGameEdgeTest, ThePlayerStopsAtTheEdgeOfTheScreen) {
  startGame();
  for (int taps = 0; taps < 50; taps++)
    tap(GetParam().key);
  EXPECT_EQ(GetParam().stops_at, positionOf("Player"));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, FirstGameEdgeTest,
    ::testing::Values(EdgeCase{"Left", qf::KEY_LEFT_ARROW, qf::Position(0, 12)},
                      EdgeCase{"Right", qf::KEY_RIGHT_ARROW, qf::Position(79, 12)},
                      EdgeCase{"Top", qf::KEY_UP_ARROW, qf::Position(40, 0)},
                      EdgeCase{"Bottom", qf::KEY_DOWN_ARROW, qf::Position(40, 23)}),
    [](const ::testing::TestParamInfo<EdgeCase> &info) { return std::string(info.param.name); });

} // namespace
