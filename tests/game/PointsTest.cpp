// The points display: ghosts' view events and the survival point.

#include <gtest/gtest.h>

#include <quillfen/core/GameManager.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/EventView.h>
#include <quillfen/world/WorldManager.h>

#include "Points.h"
#include "support/GameTestSupport.h"

using qftest::GameStage;
using qftest::Prop;

namespace {

class PointsTest : public GameStage {
protected:
  // Passes numbered from 1; the random numbers seeded with 1.
  PointsTest() : GameStage(1, 1) {}

  // Delivers one step event with the given count, as the game loop does.
  static void step(int count) {
    const qf::EventStep event(count);
    qf::GameManager::getInstance().onEvent(&event);
  }

  qf::WorldManager &world = qf::WorldManager::getInstance();
};

TEST_F(PointsTest, StartsAtZeroAtTheTopRight) {
  auto *p_points = new Points;
  EXPECT_EQ("Points", p_points->getViewString());
  EXPECT_EQ(0, p_points->getValue());
  EXPECT_EQ(qf::TOP_RIGHT, p_points->getLocation());
  EXPECT_EQ(qf::Position(66, 1), p_points->getPosition());
  EXPECT_EQ(qf::WHITE, p_points->getColor());
  EXPECT_EQ("ViewObject", p_points->getType());
  EXPECT_EQ(qf::SPECTRAL, p_points->getSolidness());
}

TEST_F(PointsTest, ASurvivalPointComesAtEveryThirtiethStepWhileAPlayerIsInPlay) {
  struct Case {
    int step_count;
    int added;
  };
  const Case cases[] = {{0, 1}, {1, 0}, {29, 0}, {30, 1}, {59, 0}, {60, 1}, {61, 0}, {900, 1}};
  auto *p_points = new Points;
  new Prop("Player", qf::HARD, qf::Position(125, 125));
  for (const Case &c : cases) {
    const int before = p_points->getValue();
    step(c.step_count);
    EXPECT_EQ(before + c.added, p_points->getValue()) << "step " << c.step_count;
  }
}

TEST_F(PointsTest, NoSurvivalPointWithoutAnActivePlayer) {
  auto *p_points = new Points;
  step(30);
  EXPECT_EQ(0, p_points->getValue());
  // Something else, and a player put out of play, do not count.
  new Prop("Ghost", qf::SOFT, qf::Position(1, 1));
  Prop *p_player = new Prop("Player", qf::HARD, qf::Position(125, 125));
  p_player->setActive(false);
  step(60);
  EXPECT_EQ(0, p_points->getValue());
  // A player marked for deletion is still in play until the world deletes it.
  p_player->setActive(true);
  world.markForDelete(p_player);
  step(90);
  EXPECT_EQ(1, p_points->getValue());
  world.update();
  step(120);
  EXPECT_EQ(1, p_points->getValue());
}

TEST_F(PointsTest, ViewEventsTaggedPointsChangeTheScoreAndOthersDoNot) {
  auto *p_points = new Points;
  const qf::EventView add("Points", 10, true);
  world.onEvent(&add);
  world.onEvent(&add);
  EXPECT_EQ(20, p_points->getValue());
  const qf::EventView lives("LIVES", 5, true);
  EXPECT_EQ(0, p_points->eventHandler(&lives));
  EXPECT_EQ(20, p_points->getValue());
  const qf::EventView set("Points", 7, false);
  EXPECT_EQ(1, p_points->eventHandler(&set));
  EXPECT_EQ(7, p_points->getValue());
}

} // namespace
