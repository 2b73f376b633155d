// Plants and ruins: where they go, and what passes them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/WorldManager.h>

#include "Bullet.h"
#include "Ghost.h"
#include "Plant.h"
#include "Player.h"
#include "Ruins.h"
#include "support/GameTestSupport.h"

using qftest::GameStage;
using qftest::Prop;

namespace {

// Places ruins and plants in the world and checks two things: that their random places follow from
// the seed, and which objects they hold up. The placement tests repeat the constructor's draws by
// hand and compare. The movement tests put a piece on a chosen cell, run passes of the game loop
// and look at where the player, bullet or ghost has ended up.
class SceneryTest : public GameStage {
protected:
  // Passes numbered from 1; the random numbers seeded with 1.
  SceneryTest() : GameStage(1, 1) {}

  // Ruins of any variant standing on one cell.
  static Ruins *ruinsAt(qf::Position at) {
    auto *p_ruins = new Ruins;
    // The constructor has already drawn a random place, and this overrides it. The variant stays
    // random, so callers must not count on one.
    p_ruins->setPosition(at);
    return p_ruins;
  }

  qf::WorldManager &world = qf::WorldManager::getInstance();
};

TEST_F(SceneryTest, RuinsDrawTheirVariantThenTheirRowThenTheirColumn) {
  // The pictures have to be loaded before any ruins are made, because the constructor looks its
  // sprite up by name.
  qftest::loadSprite("sprites/example.txt", {"ruins1", "ruins2", "ruins3"});
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  std::set<int> variants;
  for (unsigned int seed = 1; seed <= 30; seed++) {
    std::srand(seed);
    const int variant = std::rand() % 3 + 1;
    const int y = std::rand() % 250;
    const int x = std::rand() % 250;
    // Seeding again rewinds the generator, so the constructor meets the same three numbers that
    // were just drawn. The row is drawn before the column; swapping the two lines above would
    // exchange x and y.
    std::srand(seed);
    auto *p_ruins = new Ruins;
    EXPECT_EQ(variant, p_ruins->getVariant()) << "seed " << seed;
    EXPECT_EQ(qf::Position(x, y), p_ruins->getPosition()) << "seed " << seed;
    EXPECT_EQ(resources.getSprite("ruins" + std::to_string(variant)), p_ruins->getSprite());
    EXPECT_EQ("Ruins", p_ruins->getType());
    EXPECT_EQ(qf::HARD, p_ruins->getSolidness());
    EXPECT_EQ(0, p_ruins->getAltitude());
    variants.insert(variant);
  }
  // Guards the loop itself: thirty seeds that gave only one or two variants would leave a sprite
  // name untested.
  EXPECT_EQ(3u, variants.size());
}

TEST_F(SceneryTest, PlantsDrawTheirRowThenTheirColumnAndLieSpectralOnTheGround) {
  for (unsigned int seed = 1; seed <= 10; seed++) {
    std::srand(seed);
    const int y = std::rand() % 250;
    const int x = std::rand() % 250;
    std::srand(seed);
    auto *p_plant = new Plant;
    EXPECT_EQ(qf::Position(x, y), p_plant->getPosition()) << "seed " << seed;
    EXPECT_EQ("Plant", p_plant->getType());
    EXPECT_EQ(qf::SPECTRAL, p_plant->getSolidness());
    EXPECT_EQ(0, p_plant->getAltitude());
    EXPECT_EQ(nullptr, p_plant->getSprite());
  }
}

TEST_F(SceneryTest, RuinsStopThePlayer) {
  auto *p_player = new Player;
  ASSERT_EQ(qf::Position(125, 125), p_player->getPosition());
  Ruins *p_ruins = ruinsAt(qf::Position(127, 125));
  passes(10, [] { qftest::key(qf::KEY_D, qf::KEY_DOWN); });
  EXPECT_EQ(qf::Position(125, 125), p_player->getPosition());
  EXPECT_EQ(qf::Position(127, 125), p_ruins->getPosition());
  // Round the other way nothing is in the way.
  passes(10, [] { qftest::key(qf::KEY_A, qf::KEY_DOWN); });
  EXPECT_EQ(qf::Position(115, 125), p_player->getPosition());
}

TEST_F(SceneryTest, RuinsStopBulletsAndStay) {
  Ruins *p_ruins = ruinsAt(qf::Position(123, 125));
  new Bullet(qf::Position(120, 125));
  passes(2);
  // The bullet has three columns to cover, from 120 to 123. It is still in flight after two passes
  // and meets the ruins in the third.
  EXPECT_EQ(1, qftest::countOf("Bullet"));
  pass();
  EXPECT_EQ(0, qftest::countOf("Bullet"));
  EXPECT_EQ(1, qftest::countOf("Ruins"));
  EXPECT_EQ(qf::Position(123, 125), p_ruins->getPosition());
}

TEST_F(SceneryTest, GhostsDriftThroughRuins) {
  Prop *p_target = new Prop("Target", qf::SPECTRAL, qf::Position(125, 125));
  Ruins *p_ruins = ruinsAt(qf::Position(120, 125));
  p_ruins->setBox(qf::Box(qf::Position(0, 0), 3, 1));
  // Fixes what the ghost draws when it is made, so each run gets the same one. Its own starting
  // place is replaced below.
  std::srand(4);
  auto *p_ghost = new Ghost(p_target);
  p_ghost->setPosition(qf::Position(116, 125));
  passes(18);
  // The ghost starts left of the ruins and its target lies to their right in the same row, so it
  // can only arrive by crossing them.
  EXPECT_EQ(qf::Position(125, 125), p_ghost->getPosition());
  EXPECT_EQ(1, qftest::countOf("Ruins"));
}

TEST_F(SceneryTest, NothingCollidesWithAPlant) {
  auto *p_player = new Player;
  auto *p_plant = new Plant;
  p_plant->setPosition(qf::Position(127, 125));
  passes(4, [] { qftest::key(qf::KEY_D, qf::KEY_DOWN); });
  EXPECT_EQ(qf::Position(127, 125), p_player->getPosition());
  auto *p_other = new Plant;
  p_other->setPosition(qf::Position(140, 130));
  Prop *p_soft = new Prop("Item", qf::SOFT, qf::Position(139, 130));
  // The item moves onto the plant's own cell. The answer 0 and the untouched collision count
  // together show that the move was neither refused nor reported as a hit.
  EXPECT_EQ(0, world.moveObject(p_soft, qf::Position(140, 130)));
  EXPECT_EQ(0, p_soft->collisions);
}

TEST_F(SceneryTest, MissingRuinsPicturesAreNamedAndTheRuinsStillBlockOneCell) {
  std::srand(11);
  const int variant = std::rand() % 3 + 1;
  // The variant is worked out first and the seed set again, so that the expected warning names the
  // picture these ruins will ask for.
  std::srand(11);
  Ruins *p_ruins = new Ruins;
  EXPECT_TRUE(qftest::logHas("Ruins::Ruins(): Warning! Sprite 'ruins" + std::to_string(variant) +
                             "' not found"));
  // Without a picture the box falls back to a single cell, which is still enough to block the
  // player below.
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 1, 1), p_ruins->getBox());
  p_ruins->setPosition(qf::Position(127, 125));
  auto *p_player = new Player;
  passes(4, [] { qftest::key(qf::KEY_D, qf::KEY_DOWN); });
  EXPECT_EQ(qf::Position(125, 125), p_player->getPosition());
}

} // namespace
