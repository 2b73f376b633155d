// Bullets in flight: what stops them, what they pass, and the world's edge.

#include <gtest/gtest.h>

#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/WorldManager.h>

#include "Bullet.h"
#include "support/GameTestSupport.h"

using qftest::GameStage;
using qftest::loadFixtureSprite;
using qftest::Prop;

namespace {

class BulletTest : public GameStage {
protected:
  // Passes numbered from 0; the random numbers left as they are.
  BulletTest() : GameStage(0, std::nullopt) {}

  // A bullet at start flying (vx, vy) cells a step.
  static Bullet *fly(qf::Position start, float vx, float vy) {
    // The bullet joins the world as it is constructed, so callers may drop the returned pointer
    // and still find the bullet by type.
    Bullet *p_bullet = new Bullet(start);
    // A new bullet already flies at (1, 0), so both parts are set; a shot straight up, (0, -1),
    // would otherwise drift right.
    p_bullet->setXVelocity(vx);
    p_bullet->setYVelocity(vy);
    return p_bullet;
  }

  // Asks the world by type, so a test can check for a removed bullet without touching its old
  // pointer.
  static bool exists(const char *type) { return !qftest::objectsOfType(type).empty(); }
};

TEST_F(BulletTest, StartsWhereItIsMadeFlyingRightAsASoftObject) {
  Bullet *p_bullet = new Bullet(qf::Position(40, 30));
  EXPECT_EQ("Bullet", p_bullet->getType());
  EXPECT_EQ(qf::SOFT, p_bullet->getSolidness());
  EXPECT_EQ(qf::Position(40, 30), p_bullet->getPosition());
  EXPECT_FLOAT_EQ(1, p_bullet->getXVelocity());
  EXPECT_FLOAT_EQ(0, p_bullet->getYVelocity());
  EXPECT_TRUE(qftest::logHas("Bullet::Bullet(): Warning! Sprite 'bullet' not found"));
  pass();
  EXPECT_EQ(qf::Position(41, 30), p_bullet->getPosition());
}

TEST_F(BulletTest, WearsTheBulletSprite) {
  loadFixtureSprite({"bullet"});
  Bullet *p_bullet = new Bullet(qf::Position(40, 30));
  EXPECT_EQ(qf::ResourceManager::getInstance().getSprite("bullet"), p_bullet->getSprite());
  EXPECT_EQ(5, p_bullet->getSpriteSlowdown());
  EXPECT_EQ(0, p_bullet->getSpriteTransparency());
  EXPECT_FALSE(qftest::logHas("Bullet::Bullet(): Warning! Sprite 'bullet' not found"));
}

TEST_F(BulletTest, RuinsStopABulletAndStay) {
  Prop *p_ruins = new Prop("Ruins", qf::HARD, qf::Position(103, 50));
  fly(qf::Position(100, 50), 1, 0);
  // Two steps take the bullet from x = 100 to 102, one cell short of the ruins at 103; the third
  // is the step that meets them.
  passes(2);
  ASSERT_TRUE(exists("Bullet"));
  pass();
  EXPECT_FALSE(exists("Bullet")) << "removed in the step it reaches the ruins";
  EXPECT_TRUE(Prop::alive(p_ruins));
}

TEST_F(BulletTest, ItemsLetABulletPassOverThem) {
  for (const char *item : {"HealthPack", "Rifle", "Ammo", "Shotgun"}) {
    Prop *p_item = new Prop(item, qf::SOFT, qf::Position(103, 50));
    Bullet *p_bullet = fly(qf::Position(100, 50), 1, 0);
    passes(5);
    EXPECT_EQ(qf::Position(105, 50), p_bullet->getPosition()) << item;
    EXPECT_TRUE(Prop::alive(p_item)) << item;
    // The mark takes effect in the pass that follows, so the next round starts without this
    // bullet. The items stay, so the fourth bullet crosses four of them on the same cell.
    qf::WorldManager::getInstance().markForDelete(p_bullet);
    pass();
  }
}

TEST_F(BulletTest, ABulletAndTheGhostItReachesGoInTheSameStep) {
  Prop *p_ghost = new Prop("ghost", qf::SOFT, qf::Position(103, 50));
  fly(qf::Position(100, 50), 1, 0);
  passes(2);
  ASSERT_TRUE(Prop::alive(p_ghost));
  pass();
  EXPECT_FALSE(exists("Bullet"));
  EXPECT_FALSE(Prop::alive(p_ghost));
}

// The bullets start four cells apart, share x = 102 after two steps, and after four each stands
// where the other began.
TEST_F(BulletTest, TwoBulletsMeetingFlyOn) {
  Bullet *p_right = fly(qf::Position(100, 50), 1, 0);
  Bullet *p_left = fly(qf::Position(104, 50), -1, 0);
  passes(4);
  EXPECT_EQ(qf::Position(104, 50), p_right->getPosition());
  EXPECT_EQ(qf::Position(100, 50), p_left->getPosition());
}

TEST_F(BulletTest, ABulletPassesThroughThePlayer) {
  Prop *p_player = new Prop("Player", qf::HARD, qf::Position(103, 50));
  // The box is relative to the player's position, so it spans x = 101 to 105 and y = 49 to 51. The
  // bullet starts just outside it at 100 and is past it at 108 after eight steps.
  p_player->setBox(qf::Box(qf::Position(-2, -1), 5, 3));
  Bullet *p_bullet = fly(qf::Position(100, 50), 1, 0);
  passes(8);
  EXPECT_EQ(qf::Position(108, 50), p_bullet->getPosition());
  EXPECT_TRUE(Prop::alive(p_player));
}

TEST_F(BulletTest, ABulletLeavingTheWorldOnAnySideIsRemovedInThatStep) {
  struct Case {
    qf::Position last_inside;
    float vx, vy;
  };
  // Cells run from 0 to 249 on both axes. The last case crosses two edges at once, through the
  // corner.
  const Case cases[] = {{{249, 100}, 1, 0}, {{0, 100}, -1, 0}, {{100, 0}, 0, -1},
                        {{100, 249}, 0, 1}, {{249, 249}, 1, 1}};
  for (const Case &c : cases) {
    // Starting one step back makes the bullet fly onto the edge cell before it leaves: for (249,
    // 249) at (1, 1) it starts at (248, 248). The velocities are whole numbers, so the casts lose
    // nothing.
    const qf::Position one_before(c.last_inside.getX() - static_cast<int>(c.vx),
                                  c.last_inside.getY() - static_cast<int>(c.vy));
    Bullet *p_bullet = fly(one_before, c.vx, c.vy);
    pass();
    // Stops the test before the next line would read a bullet that was removed too early.
    ASSERT_TRUE(exists("Bullet"));
    EXPECT_EQ(c.last_inside, p_bullet->getPosition());
    pass();
    EXPECT_FALSE(exists("Bullet")) << "leaving from (" << c.last_inside.getX() << ","
                                   << c.last_inside.getY() << ")";
  }
}

} // namespace
