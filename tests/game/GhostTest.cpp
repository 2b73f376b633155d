// Ghosts: where they enter, how they chase, what a bullet does to them, and
// what they do once the player has gone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/WorldManager.h>

#include "Bullet.h"
#include "Ghost.h"
#include "Points.h"
#include "support/GameTestSupport.h"

using qftest::GameStage;
using qftest::Prop;

namespace {

const qf::Position CENTRE(125, 125);

// Where a ghost made right after srand(seed) enters, worked out from the
// order of the draws: kind, side, then the cell, x first.
struct Entry {
  bool mega;
  int side;
  qf::Position at;
};

Entry expectedEntry(unsigned int seed) {
  std::srand(seed);
  Entry entry{};
  entry.mega = std::rand() % 5 == 3;
  entry.side = std::rand() % 4;
  const int first = std::rand();
  const int second = std::rand();
  switch (entry.side) {
  case 0:
    entry.at = qf::Position(first % 250, -(second % 15));
    break;
  case 1:
    entry.at = qf::Position(250 + first % 15, second % 250);
    break;
  case 2:
    entry.at = qf::Position(first % 250, 250 + second % 15);
    break;
  default:
    entry.at = qf::Position(-(first % 15), second % 250);
    break;
  }
  return entry;
}

class GhostTest : public GameStage {
protected:
  // Passes numbered from 1; the random numbers seeded with 1.
  GhostTest() : GameStage(1, 1) {}

  // The player, as far as a ghost is concerned: something with a position.
  // Spectral, so that nothing collides with it, and not of the player's
  // type, so that the points display gives no survival points.
  Prop *makePlayer(qf::Position at = CENTRE) {
    return new Prop("Target", qf::SPECTRAL, at);
  }

  // The first ghost of the kind asked for, made from successive seeds.
  Ghost *ghostOfKind(bool mega, qf::Object *p_player) {
    for (unsigned int seed = 1; seed < 1000; seed++) {
      std::srand(seed);
      Ghost *p_ghost = new Ghost(p_player);
      if (p_ghost->isMega() == mega)
        return p_ghost;
      world.markForDelete(p_ghost);
      world.update();
    }
    ADD_FAILURE() << "no ghost of the kind asked for";
    return nullptr;
  }

  // Stands a ghost on the player's cell, where it does not move, and sends a
  // bullet into it from the left.
  static Bullet *shootGhostAt(Ghost *p_ghost, qf::Position cell) {
    p_ghost->setPosition(cell);
    return new Bullet(qf::Position(cell.getX() - 1, cell.getY()));
  }

  qf::WorldManager &world = qf::WorldManager::getInstance();
};

TEST_F(GhostTest, EntersOutsideItsEdgeAtACellDrawnKindSideXThenY) {
  Prop *p_player = makePlayer();
  std::set<int> sides;
  std::set<bool> kinds;
  for (unsigned int seed = 1; seed <= 200; seed++) {
    const Entry entry = expectedEntry(seed);
    std::srand(seed);
    Ghost *p_ghost = new Ghost(p_player);
    EXPECT_EQ(entry.mega, p_ghost->isMega()) << "seed " << seed;
    EXPECT_EQ(entry.side, p_ghost->getSpawnSide()) << "seed " << seed;
    EXPECT_EQ(entry.at, p_ghost->getPosition()) << "seed " << seed;
    EXPECT_EQ("ghost", p_ghost->getType());
    EXPECT_EQ(qf::SOFT, p_ghost->getSolidness());
    sides.insert(entry.side);
    kinds.insert(entry.mega);
    world.markForDelete(p_ghost);
    world.update();
  }
  EXPECT_EQ(4u, sides.size());
  EXPECT_EQ(2u, kinds.size());
}

TEST_F(GhostTest, ChasesAtItsKindsSpeedOnEachAxisAndStopsWhereLevel) {
  Prop *p_player = makePlayer();
  struct Case {
    int dx, dy; // the ghost's place relative to the player
    float vx, vy_ghost, vy_mega;
  };
  const Case cases[] = {
      {-7, -4, 0.5f, 0.125f, 0.25f},   {0, -4, 0, 0.125f, 0.25f},  {7, -4, -0.5f, 0.125f, 0.25f},
      {-7, 0, 0.5f, 0, 0},             {0, 0, 0, 0, 0},            {7, 0, -0.5f, 0, 0},
      {-7, 4, 0.5f, -0.125f, -0.25f},  {0, 4, 0, -0.125f, -0.25f}, {7, 4, -0.5f, -0.125f, -0.25f},
      {-1, 1, 0.5f, -0.125f, -0.25f},
  };
  for (bool mega : {false, true}) {
    Ghost *p_ghost = ghostOfKind(mega, p_player);
    ASSERT_NE(nullptr, p_ghost);
    for (const Case &c : cases) {
      p_ghost->setPosition(qf::Position(CENTRE.getX() + c.dx, CENTRE.getY() + c.dy));
      p_ghost->chase();
      EXPECT_EQ(c.vx, p_ghost->getXVelocity()) << "mega " << mega << " at " << c.dx << "," << c.dy;
      EXPECT_EQ(mega ? c.vy_mega : c.vy_ghost, p_ghost->getYVelocity())
          << "mega " << mega << " at " << c.dx << "," << c.dy;
    }
  }
}

TEST_F(GhostTest, FromEightRowsAboveReachesThePlayersRowInSixtyFourStepsOrThirtyTwo) {
  Prop *p_player = makePlayer();
  for (bool mega : {false, true}) {
    Ghost *p_ghost = ghostOfKind(mega, p_player);
    ASSERT_NE(nullptr, p_ghost);
    p_ghost->setPosition(qf::Position(CENTRE.getX(), CENTRE.getY() - 8));
    const int expected = mega ? 32 : 64;
    int steps = 0;
    while (p_ghost->getPosition().getY() != CENTRE.getY() && steps < 200) {
      pass();
      steps++;
      // In the player's column it moves only up and down.
      EXPECT_EQ(CENTRE.getX(), p_ghost->getPosition().getX());
    }
    EXPECT_EQ(expected, steps) << "mega " << mega;
    // Level with the player it stays.
    passes(40);
    EXPECT_EQ(CENTRE, p_ghost->getPosition());
    world.markForDelete(p_ghost);
    pass();
  }
}

TEST_F(GhostTest, InThePlayersRowMovesOnlySidewaysAColumnEverySecondStep) {
  Prop *p_player = makePlayer();
  for (int side : {-1, 1}) {
    Ghost *p_ghost = ghostOfKind(false, p_player);
    ASSERT_NE(nullptr, p_ghost);
    p_ghost->setPosition(qf::Position(CENTRE.getX() + 6 * side, CENTRE.getY()));
    for (int step = 1; step <= 12; step++) {
      pass();
      EXPECT_EQ(CENTRE.getY(), p_ghost->getPosition().getY());
      EXPECT_EQ(CENTRE.getX() + (6 - step / 2) * side, p_ghost->getPosition().getX())
          << "step " << step;
    }
    passes(10);
    EXPECT_EQ(CENTRE, p_ghost->getPosition());
    world.markForDelete(p_ghost);
    pass();
  }
}

TEST_F(GhostTest, FollowsThePlayerWhenItMoves) {
  Prop *p_player = makePlayer();
  Ghost *p_ghost = ghostOfKind(false, p_player);
  ASSERT_NE(nullptr, p_ghost);
  p_ghost->setPosition(qf::Position(100, 125));
  passes(10);
  EXPECT_EQ(qf::Position(105, 125), p_ghost->getPosition());
  // The player steps behind the ghost: it turns round at the next step.
  p_player->setPosition(qf::Position(90, 125));
  passes(10);
  EXPECT_EQ(qf::Position(100, 125), p_ghost->getPosition());
}

TEST_F(GhostTest, SlidesRightPastSolidObjectsOnItsStartingCell) {
  Prop *p_player = makePlayer();
  struct Case {
    bool sprite;
    int shift; // where the ghost ends, from the cell it drew
  };
  // A hard wall three cells wide on the drawn cell, a soft object just right
  // of it and a spectral one right of that: a 1 by 1 ghost stops on the
  // spectral one; a ghost 3 wide (its box one column either side of its
  // position) must clear the soft one with its left column.
  for (const Case &c : {Case{false, 4}, Case{true, 5}}) {
    if (c.sprite)
      qftest::loadSprite("sprites/example.txt", {"ghost", "megaghost"});
    const unsigned int seed = 7;
    const qf::Position drawn = expectedEntry(seed).at;
    Prop *p_wall = new Prop("Ruins", qf::HARD, drawn);
    p_wall->setBox(qf::Box(qf::Position(0, 0), 3, 1));
    Prop *p_soft = new Prop("Item", qf::SOFT, qf::Position(drawn.getX() + 3, drawn.getY()));
    Prop *p_air = new Prop("Plant", qf::SPECTRAL, qf::Position(drawn.getX() + 4, drawn.getY()));
    std::srand(seed);
    Ghost *p_ghost = new Ghost(p_player);
    EXPECT_EQ(qf::Position(drawn.getX() + c.shift, drawn.getY()), p_ghost->getPosition())
        << "with sprite " << c.sprite;
    // Sliding in is not a collision.
    EXPECT_EQ(0, p_wall->collisions);
    EXPECT_EQ(0, p_soft->collisions);
    for (qf::Object *p_o : std::vector<qf::Object *>{p_wall, p_soft, p_air, p_ghost})
      world.markForDelete(p_o);
    world.update();
  }
}

TEST_F(GhostTest, OneGhostInFiveIsAMegaghostWithItsOwnPicture) {
  qftest::loadSprite("sprites/example.txt", {"ghost", "megaghost"});
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  Prop *p_player = makePlayer();
  std::srand(2024);
  int megas = 0;
  const int total = 5000;
  for (int made = 0; made < total; made++) {
    Ghost *p_ghost = new Ghost(p_player);
    if (p_ghost->isMega())
      megas++;
    EXPECT_EQ(resources.getSprite(p_ghost->isMega() ? "megaghost" : "ghost"),
              p_ghost->getSprite());
    EXPECT_EQ(5, p_ghost->getSpriteSlowdown());
    if (made % 100 == 99) {
      qftest::markAll("ghost");
      world.update();
    }
  }
  EXPECT_GE(megas, total * 18 / 100);
  EXPECT_LE(megas, total * 22 / 100);
}

TEST_F(GhostTest, ABulletEndsAGhostOnceAndANewOneComesInSoThirtyStay) {
  qftest::loadSounds({"ghost1", "ghost2"});
  Prop *p_player = makePlayer();
  auto *p_points = new Points;
  for (int i = 0; i < 30; i++)
    new Ghost(p_player);
  pass();
  int kills = 0;
  int mega_kills = 0;
  for (int round = 0; round < 60; round++) {
    auto *p_ghost = static_cast<Ghost *>(qftest::objectsOfType("ghost").front());
    const bool mega = p_ghost->isMega();
    Bullet *p_bullet = shootGhostAt(p_ghost, CENTRE);
    pass();
    // Both went, and the ghost was replaced once.
    ASSERT_EQ(30, qftest::countOf("ghost")) << "round " << round;
    EXPECT_EQ(0, qftest::countOf("Bullet"));
    for (qf::Object *p_o : qftest::objectsOfType("ghost")) {
      EXPECT_NE(p_ghost, p_o);
      EXPECT_EQ(p_player, static_cast<Ghost *>(p_o)->getPlayer());
    }
    (void)p_bullet;
    kills++;
    if (mega)
      mega_kills++;
  }
  EXPECT_EQ(10 * kills, p_points->getValue());
  // Each death sounds once, by kind.
  EXPECT_EQ(kills - mega_kills,
            qftest::logCount("ResourceManager::getSound(): Looking for sound 'ghost1'"));
  EXPECT_EQ(mega_kills,
            qftest::logCount("ResourceManager::getSound(): Looking for sound 'ghost2'"));
  EXPECT_GT(mega_kills, 0);
  EXPECT_EQ(kills, qftest::logCount("Sound::play(): Playing sound."));
}

TEST_F(GhostTest, TwoBulletsInOneGhostInOneStepEndItOnce) {
  qftest::loadSounds({"ghost1", "ghost2"});
  Prop *p_player = makePlayer();
  auto *p_points = new Points;
  for (int i = 0; i < 30; i++)
    new Ghost(p_player);
  pass();
  for (int round = 0; round < 20; round++) {
    auto *p_ghost = static_cast<Ghost *>(qftest::objectsOfType("ghost").front());
    shootGhostAt(p_ghost, CENTRE);
    Bullet *p_other = new Bullet(qf::Position(CENTRE.getX() + 1, CENTRE.getY()));
    p_other->setXVelocity(-1);
    pass();
    ASSERT_EQ(30, qftest::countOf("ghost")) << "round " << round;
    EXPECT_TRUE(qftest::objectsOfType("Bullet").empty());
  }
  EXPECT_EQ(20, qftest::logCount("Sound::play(): Playing sound."));
  EXPECT_EQ(200, p_points->getValue());
}

TEST_F(GhostTest, AboutOneKillInSixLeavesAnItemWhereTheGhostWas) {
  Prop *p_player = makePlayer();
  for (int i = 0; i < 30; i++)
    new Ghost(p_player);
  pass();
  const int kills = 600;
  for (int round = 0; round < kills; round++) {
    shootGhostAt(static_cast<Ghost *>(qftest::objectsOfType("ghost").front()), CENTRE);
    pass();
  }
  ASSERT_EQ(30, qftest::countOf("ghost"));
  int items = 0;
  for (const char *kind : {"HealthPack", "Rifle", "Shotgun", "Ammo"})
    for (qf::Object *p_item : qftest::objectsOfType(kind)) {
      EXPECT_EQ(CENTRE, p_item->getPosition());
      EXPECT_EQ(qf::SOFT, p_item->getSolidness());
      items++;
    }
  EXPECT_GE(items, kills / 6 - 30);
  EXPECT_LE(items, kills / 6 + 30);
}

TEST_F(GhostTest, GhostsPassThroughRuinsItemsAndEachOther) {
  Prop *p_player = makePlayer();
  Ghost *p_ghost = ghostOfKind(false, p_player);
  Ghost *p_other = ghostOfKind(false, p_player);
  ASSERT_NE(nullptr, p_ghost);
  ASSERT_NE(nullptr, p_other);
  p_ghost->setPosition(qf::Position(110, 125));
  p_other->setPosition(qf::Position(114, 125));
  Prop *p_ruins = new Prop("Ruins", qf::HARD, qf::Position(112, 125));
  Prop *p_item = new Prop("Rifle", qf::SOFT, qf::Position(116, 125));
  passes(40);
  // Both went all the way through to the player's cell, overlapping there.
  EXPECT_EQ(CENTRE, p_ghost->getPosition());
  EXPECT_EQ(CENTRE, p_other->getPosition());
  EXPECT_GT(p_ruins->collisions, 0);
  EXPECT_GT(p_item->collisions, 0);
  EXPECT_EQ(2, qftest::countOf("ghost"));
  EXPECT_FALSE(p_ghost->isTakenDown());
  EXPECT_FALSE(p_other->isTakenDown());
}

TEST_F(GhostTest, AnswersStepAndCollisionEventsOnly) {
  Prop *p_player = makePlayer();
  Ghost *p_ghost = new Ghost(p_player);
  const qf::EventStep step(3);
  EXPECT_EQ(1, p_ghost->eventHandler(&step));
  qf::EventKeyboard keyboard;
  EXPECT_EQ(0, p_ghost->eventHandler(&keyboard));
  // Drifting out of the world is nothing to a ghost.
  p_ghost->setPosition(qf::Position(0, 10));
  world.moveObject(p_ghost, qf::Position(-5, 10));
  EXPECT_EQ(1, qftest::countOf("ghost"));
}

TEST_F(GhostTest, OnceThePlayerHasGoneGhostsHeadForWhereItWasLast) {
  Prop *p_player = makePlayer(qf::Position(60, 40));
  for (int i = 0; i < 30; i++)
    new Ghost(p_player);
  passes(5);
  Ghost::forgetPlayer(p_player);
  world.markForDelete(p_player);
  pass();
  ASSERT_EQ(0, qftest::countOf("Target"));
  const qf::Position last(60, 40);
  std::vector<qf::Object *> ghosts = qftest::objectsOfType("ghost");
  for (qf::Object *p_o : ghosts) {
    auto *p_ghost = static_cast<Ghost *>(p_o);
    EXPECT_EQ(nullptr, p_ghost->getPlayer());
    EXPECT_TRUE(p_ghost->hasTarget());
    EXPECT_EQ(last, p_ghost->getTarget());
  }
  // A ghost shot now is replaced by one that heads for the same cell.
  shootGhostAt(static_cast<Ghost *>(ghosts.front()), last);
  pass();
  ASSERT_EQ(30, qftest::countOf("ghost"));
  for (qf::Object *p_o : qftest::objectsOfType("ghost")) {
    auto *p_ghost = static_cast<Ghost *>(p_o);
    EXPECT_EQ(nullptr, p_ghost->getPlayer());
    EXPECT_EQ(last, p_ghost->getTarget());
  }
  // Long enough for all of them to arrive: at most 265 columns and rows away.
  passes(265 * 8 + 8);
  for (qf::Object *p_o : qftest::objectsOfType("ghost"))
    EXPECT_EQ(last, p_o->getPosition());
}

TEST_F(GhostTest, WithNoPlayerAtAllAGhostStandsWhereItEntered) {
  Ghost *p_ghost = new Ghost(nullptr);
  const qf::Position entered = p_ghost->getPosition();
  EXPECT_FALSE(p_ghost->hasTarget());
  passes(50);
  EXPECT_EQ(entered, p_ghost->getPosition());
}

TEST_F(GhostTest, ForgettingOnePlayerLeavesGhostsOfAnotherAlone) {
  Prop *p_first = makePlayer(qf::Position(10, 10));
  Prop *p_second = makePlayer(qf::Position(200, 200));
  Ghost *p_mine = new Ghost(p_first);
  Ghost *p_theirs = new Ghost(p_second);
  Ghost::forgetPlayer(p_first);
  EXPECT_EQ(nullptr, p_mine->getPlayer());
  EXPECT_EQ(p_second, p_theirs->getPlayer());
  Ghost::forgetPlayer(nullptr);
  EXPECT_EQ(p_second, p_theirs->getPlayer());
}

TEST_F(GhostTest, EveryGhostThatGoesScoresTenWhateverTheCause) {
  auto *p_points = new Points;
  Prop *p_player = makePlayer();
  for (int i = 0; i < 4; i++)
    new Ghost(p_player);
  qftest::markAll("ghost");
  pass();
  EXPECT_EQ(40, p_points->getValue());
}

TEST_F(GhostTest, AMissingPictureIsNamedAndTheGhostStillChases) {
  Prop *p_player = makePlayer();
  Ghost *p_ghost = ghostOfKind(false, p_player);
  Ghost *p_mega = ghostOfKind(true, p_player);
  ASSERT_NE(nullptr, p_mega);
  EXPECT_TRUE(qftest::logHas("Ghost::Ghost(): Warning! Sprite 'ghost' not found"));
  EXPECT_TRUE(qftest::logHas("Ghost::Ghost(): Warning! Sprite 'megaghost' not found"));
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 1, 1), p_ghost->getBox());
  p_ghost->setPosition(qf::Position(120, 125));
  passes(10);
  EXPECT_EQ(qf::Position(125, 125), p_ghost->getPosition());
}

} // namespace
