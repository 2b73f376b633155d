// Firing: cooldowns, ammunition, the shotgun's spread, the weapon display,
// and where bullets start and how they fly.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/WorldManager.h>

#include "Bullet.h"
#include "support/GameTestSupport.h"
#include "Player.h"
#include "Weapon.h"

using qftest::GameStage;
using qftest::loadSounds;
using qftest::mouse;

namespace {

// Fires weapons through the player and watches three results: the bullets that appear, the sounds
// logged and the number on the weapon display. Most tests hold the left button for a number of
// passes and note the passes in which new bullets turned up, which shows cooldown and ammunition
// at work. Others catch bullets before they move, to check start cells and velocities. Counting
// depends on bullets staying in the world, so the fixture makes the world very wide. This text is
// what the log shows for each sound played.
const char *const FIRE_PLAYED = "Sound::play(): Playing sound.";

// What a bullet looked like when it was made.
struct Shot {
  qf::Position start;
  float x_velocity;
  float y_velocity;
};

class WeaponTest : public GameStage {
protected:
  // Passes numbered from 0; the random numbers left as they are.
  WeaponTest() : GameStage(0, std::nullopt) {}

  void SetUp() override {
    GameStage::SetUp();
    // A world so wide that no bullet leaves it during a test: every bullet
    // made is still there to be counted.
    qf::WorldManager::getInstance().setBoundary(qf::Box(qf::Position(0, 0), 2000, 2000));
    loadSounds({"fire"});
    p_display = qftest::makeDisplay("Space Revolver", 0, "WeaponView");
    p_player = new Player;
    // This pass already takes one step off the new revolver's cooldown of 14, and the pass numbers
    // expected by the tests include it.
    pass();
    here = p_player->getPosition();
  }

  int bulletCount() const { return static_cast<int>(qftest::objectsOfType("Bullet").size()); }

  // Holds the left button on the world cell (dx, dy) from the player for n
  // passes; the bullets made in each pass.
  std::vector<int> holdFire(int n, int dx = 10, int dy = 0) {
    const qf::Position corner = qf::WorldManager::getInstance().getView().getCorner();
    // Mouse events carry positions counted from the view's corner, so the corner is taken off the
    // world cell. With the player at column 125, dx 10 and a corner at column 85, the pointer is
    // at column 50.
    const qf::Position cell(here.getX() + dx - corner.getX(), here.getY() + dy - corner.getY());
    std::vector<int> made;
    for (int i = 0; i < n; i++) {
      const int before = bulletCount();
      pass([&] { mouse(qf::PRESSED, qf::MOUSE_LEFT, cell); });
      // A difference of counts, so a bullet that left the world during the same pass would hide a
      // shot.
      made.push_back(bulletCount() - before);
    }
    return made;
  }

  // The passes (counted from 1) in which bullets were made.
  static std::vector<int> shotPasses(const std::vector<int> &made) {
    std::vector<int> passes_with_shots;
    for (std::size_t i = 0; i < made.size(); i++)
      if (made[i] > 0)
        passes_with_shots.push_back(static_cast<int>(i) + 1);
    return passes_with_shots;
  }

  // The bullets made by one call of shoot, as they were made.
  template <typename Fn> std::vector<Shot> newShots(Fn shoot) {
    // Bullets are told apart by address: those not in this earlier list are new. The call to shoot
    // should not run a pass, or the bullets would have moved before they are recorded.
    const std::vector<qf::Object *> before = qftest::objectsOfType("Bullet");
    shoot();
    std::vector<Shot> shots;
    for (qf::Object *p_o : qftest::objectsOfType("Bullet"))
      if (std::find(before.begin(), before.end(), p_o) == before.end())
        shots.push_back({p_o->getPosition(), p_o->getXVelocity(), p_o->getYVelocity()});
    return shots;
  }

  void expectDisplay(const std::string &name, int value) const {
    EXPECT_EQ(name, p_display->getViewString());
    EXPECT_EQ(value, p_display->getValue());
  }

  qf::ViewObject *p_display = nullptr;
  Player *p_player = nullptr;
  // Read once in SetUp. Targets and start cells are measured from it, which holds as long as a
  // test does not move the player.
  qf::Position here;
};

TEST_F(WeaponTest, TheRevolverFiresOnceItsCooldownHasRunOutThenEvery14Steps) {
  const std::vector<int> made = holdFire(45);
  // The mouse event comes before the step within a pass. After SetUp's pass, 13 more bring the
  // countdown from 13 to 0, and the press in pass 14 fires. Each shot then starts another 14
  // steps.
  EXPECT_EQ((std::vector<int>{14, 28, 42}), shotPasses(made));
  EXPECT_EQ(3, bulletCount()) << "one bullet a shot";
  EXPECT_EQ(3, qftest::logCount(FIRE_PLAYED)) << "one sound a shot, none for a refused one";
  expectDisplay("Space Revolver", 0);
}

TEST_F(WeaponTest, ACooledDownWeaponFiresAtOnceWhenTheButtonIsPressed) {
  passes(30);
  const std::vector<int> made = holdFire(16);
  EXPECT_EQ((std::vector<int>{1, 15}), shotPasses(made));
}

TEST_F(WeaponTest, OnlyTheLeftButtonHeldFires) {
  const qf::Position cell(here.getX() + 10, here.getY());
  // Forty passes are far more than the cooldown of 14, so the silence is due to the buttons and
  // not to a weapon still cooling.
  passes(40, [&] {
    mouse(qf::PRESSED, qf::MOUSE_RIGHT, cell);
    mouse(qf::PRESSED, qf::MOUSE_MIDDLE, cell);
    mouse(qf::CLICKED, qf::MOUSE_LEFT, cell);
  });
  EXPECT_EQ(0, bulletCount());
  EXPECT_EQ(0, qftest::logCount(FIRE_PLAYED));
}

TEST_F(WeaponTest, ARifleFiresItsFortyRoundsThenTurnsBackIntoTheRevolver) {
  p_player->takeRifle();
  expectDisplay("Space Rifle", 40);
  // A rifle just taken needs five steps to cool, so it first fires in pass 6 and then in every
  // fifth. The fortieth shot falls in pass 6 + 5 * 39 = 201, the last one held here.
  std::vector<int> made = holdFire(201);
  std::vector<int> expected;
  for (int shot = 0; shot < 40; shot++)
    expected.push_back(6 + 5 * shot);
  EXPECT_EQ(expected, shotPasses(made));
  EXPECT_EQ(40, bulletCount());
  expectDisplay("Space Rifle", 0);
  EXPECT_EQ("Space Rifle", p_player->getWeapon()->getName());

  // The next attempt fires nothing and brings the revolver back.
  made = holdFire(1);
  EXPECT_EQ(0, made[0]);
  EXPECT_EQ("Space Revolver", p_player->getWeapon()->getName());
  EXPECT_EQ(14, p_player->getWeapon()->getFireRate());
  expectDisplay("Space Revolver", 0);

  made = holdFire(15);
  EXPECT_EQ((std::vector<int>{14}), shotPasses(made)) << "the revolver fires 14 steps later";
  expectDisplay("Space Revolver", 0);
}

TEST_F(WeaponTest, AShotgunTakenWithARifleHoldingTwelveRoundsHasFortyTwo) {
  p_player->takeRifle();
  // The shots fall in passes 6, 11 and so on up to 141, which makes 28 of them in 145 passes and
  // leaves 40 - 28 = 12 rounds. The shotgun then adds its own 30.
  holdFire(5 + 5 * 28);
  ASSERT_EQ(12, p_player->getWeapon()->getAmmo());
  expectDisplay("Space Rifle", 12);
  p_player->takeShotgun();
  EXPECT_EQ("Space Shotgun", p_player->getWeapon()->getName());
  EXPECT_EQ(42, p_player->getWeapon()->getAmmo());
  EXPECT_EQ(17, p_player->getWeapon()->getFireRate());
  expectDisplay("Space Shotgun", 42);
}

TEST_F(WeaponTest, AmmunitionTakenWithTheRevolverIsKeptAndCarriedIntoARifle) {
  p_player->takeAmmo();
  expectDisplay("Space Revolver", 10);
  holdFire(14);
  ASSERT_EQ(1, bulletCount());
  EXPECT_EQ(10, p_player->getWeapon()->getAmmo()) << "the revolver uses no ammunition";
  p_player->takeRifle();
  // The 10 rounds picked up with the revolver are added to the rifle's 40.
  EXPECT_EQ(50, p_player->getWeapon()->getAmmo());
  expectDisplay("Space Rifle", 50);
}

TEST_F(WeaponTest, AShotgunFiresThreeBulletsAShotWhileTwoRoundsRemainAfterTheFirst) {
  struct Case {
    int rounds;
    std::vector<int> bullets_per_shot;
  };
  // The first bullet takes one round, and the other two follow only if two rounds are left after
  // it. So 31 rounds give ten full shots and a single bullet, and 2 rounds give two single ones.
  const Case cases[] = {
      {30, std::vector<int>(10, 3)},
      {31, [] {
         std::vector<int> v(10, 3);
         v.push_back(1);
         return v;
       }()},
      {3, {3}},
      {2, {1, 1}},
      {1, {1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("shotgun with " + std::to_string(c.rounds) + " rounds");
    p_player->takeShotgun();
    p_player->getWeapon()->setAmmo(c.rounds);
    // Shows the count set by hand on the display, which would otherwise still hold the number from
    // taking the shotgun.
    p_player->getWeapon()->showOnDisplays();
    std::vector<int> per_shot;
    int rounds = c.rounds;
    // Fire until a shot is refused at a cooled-down weapon: it has run dry.
    for (int shot = 0; shot < 20; shot++) {
      // A full cooldown before each press means that a refusal can only come from an empty weapon.
      // The refused press is also what brings the revolver back for the checks after the loop.
      passes(17);
      const std::vector<int> made = holdFire(1);
      if (made[0] == 0)
        break;
      per_shot.push_back(made[0]);
      rounds -= made[0];
      EXPECT_EQ(rounds, p_player->getWeapon()->getAmmo());
      EXPECT_EQ(rounds, p_display->getValue()) << "the display follows every shot";
    }
    EXPECT_EQ(c.bullets_per_shot, per_shot);
    EXPECT_EQ("Space Revolver", p_player->getWeapon()->getName()) << "empty: the revolver again";
    expectDisplay("Space Revolver", 0);
  }
}

TEST_F(WeaponTest, TheShotgunSpreadsItsBulletsThreeColumnsAndOneRowEitherSideOfThePointer) {
  p_player->takeShotgun();
  passes(17);
  const qf::Position cell(here.getX() + 10, here.getY());
  const std::vector<Shot> shots =
      newShots([&] { mouse(qf::PRESSED, qf::MOUSE_LEFT, cell); });
  ASSERT_EQ(3u, shots.size());
  // A set, so the order in which the three bullets are made does not matter.
  std::set<std::vector<float>> seen;
  for (const Shot &s : shots)
    seen.insert({static_cast<float>(s.start.getX() - here.getX()),
                 static_cast<float>(s.start.getY() - here.getY()), s.x_velocity, s.y_velocity});
  const std::set<std::vector<float>> expected = {
      {2, 0, 1, 0},           // at the pointer
      {2, -1, 1, -1.0f / 7},  // three columns left and one row up of it
      {2, 1, 1, 1.0f / 13}};  // three columns right and one row down
  EXPECT_EQ(expected, seen);
  EXPECT_EQ(27, p_player->getWeapon()->getAmmo());
}

TEST_F(WeaponTest, ABulletStartsBesideThePlayerOnTheTargetsSideAndFliesAlongTheSlope) {
  struct Case {
    int dx, dy;         // target from the player
    int start_dx, start_dy;
    float x_velocity, y_velocity;
  };
  // The start is two columns towards the target and one row up or down if the target is off the
  // player's row. The x velocity is one column a step, and the y velocity is dy divided by the
  // distance in columns: target (-4, 2) gives start (-2, 1) and velocity (-1, 0.5). Straight up or
  // down there is no sideways part and y is one row. A target on the player itself sends the
  // bullet down.
  const Case cases[] = {
      {1, 0, 2, 0, 1, 0},        {1, -10, 2, -1, 1, -10},  {5, 5, 2, 1, 1, 1},
      {-4, 2, -2, 1, -1, 0.5f},  {-3, 0, -2, 0, -1, 0},    {-1, -1, -2, -1, -1, -1},
      {0, -3, 0, -1, 0, -1},     {0, 4, 0, 1, 0, 1},       {0, 0, 0, 0, 0, 1},
      {3, -1, 2, -1, 1, -1.0f / 3},
  };
  for (const Case &c : cases) {
    const int a = here.getX() + c.dx;
    const int b = here.getY() + c.dy;
    EXPECT_EQ(qf::Position(here.getX() + c.start_dx, here.getY() + c.start_dy),
              p_player->bulletStart(a, b))
        << "target (" << c.dx << "," << c.dy << ")";
    // Calling shootAt directly goes round the cooldown, so all the cases can fire without a pass
    // between them.
    const std::vector<Shot> shots = newShots([&] { p_player->shootAt(a, b); });
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(p_player->bulletStart(a, b), shots[0].start);
    EXPECT_FLOAT_EQ(c.x_velocity, shots[0].x_velocity) << "target (" << c.dx << "," << c.dy << ")";
    EXPECT_FLOAT_EQ(c.y_velocity, shots[0].y_velocity) << "target (" << c.dx << "," << c.dy << ")";
  }
}

TEST_F(WeaponTest, AShotOneColumnRightFliesRightOneColumnAStep) {
  passes(14);
  const std::vector<Shot> shots = newShots(
      [&] { mouse(qf::PRESSED, qf::MOUSE_LEFT, qf::Position(here.getX() + 1, here.getY())); });
  ASSERT_EQ(1u, shots.size());
  qf::Object *p_bullet = qftest::onlyObjectOfType("Bullet");
  ASSERT_NE(nullptr, p_bullet);
  pass();
  // The bullet starts two columns right of the player, already past its target, and flies on:
  // column 3 after one pass and 4 after the next.
  EXPECT_EQ(qf::Position(here.getX() + 3, here.getY()), p_bullet->getPosition());
  pass();
  EXPECT_EQ(qf::Position(here.getX() + 4, here.getY()), p_bullet->getPosition());
}

TEST_F(WeaponTest, ANewWeaponWaitsItsFireRateBeforeItsFirstShot) {
  struct Case {
    const char *name;
    int rate;
  };
  for (const Case &c : {Case{"Space Revolver", 14}, Case{"Space Rifle", 5},
                        Case{"Space Shotgun", 17}}) {
    Weapon weapon(c.rate, 5, c.name);
    int attempts = 0;
    // The question has a side effect: when canFire answers yes it also winds the countdown back to
    // the fire rate, which is why the countdown reads the full rate after the loop. The limit of
    // 100 ends the loop if a weapon never cools.
    while (!weapon.canFire() && attempts < 100) {
      weapon.coolDown();
      attempts++;
    }
    EXPECT_EQ(c.rate, attempts) << c.name;
    EXPECT_EQ(c.rate, weapon.getFireCountdown()) << c.name;
  }
  Weapon revolver;
  EXPECT_EQ("Space Revolver", revolver.getName());
  EXPECT_EQ(14, revolver.getFireCountdown());
  EXPECT_EQ(0, revolver.getAmmo());
  revolver.setFireCountdown(0);
  revolver.coolDown();
  EXPECT_EQ(0, revolver.getFireCountdown()) << "never below 0";
}

} // namespace
