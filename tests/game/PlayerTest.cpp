// The player's rules, driven by keyboard, mouse and collision events and
// stepped passes of the loop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/WorldManager.h>

#include "support/GameTestSupport.h"
#include "Player.h"
#include "Reticle.h"
#include "Weapon.h"

using qftest::GameStage;
using qftest::key;
using qftest::loadFixtureSprite;
using qftest::loadSounds;
using qftest::mouse;
using qftest::Prop;

namespace {

// Log text written when a sound plays; the tests count its lines to learn how many sounds were
// played.
const char *const FIRE_PLAYED = "Sound::play(): Playing sound.";

// Base for the player's tests. Input is sent inside the function given to pass(), so that it falls
// in a numbered step, and settle() comes first wherever a refused move must not be put down to the
// cooldown.
class PlayerTest : public GameStage {
protected:
  // Passes numbered from 0; the random numbers left as they are.
  PlayerTest() : GameStage(0, std::nullopt) {}

  // A player that has already seen the step it was made in, as one built by
  // the start screen in the input phase of a pass has.
  Player *newPlayer() {
    Player *p_player = new Player;
    pass();
    return p_player;
  }

  // Passes without input until the move cooldown has run out.
  void settle() { passes(PLAYER_MOVE_SLOWDOWN); }

  // Sends a single key-down event, so a key held for several steps needs one call in each pass.
  static void hold(qf::Key held) { key(held, qf::KEY_DOWN); }

  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  qf::WorldManager &world = qf::WorldManager::getInstance();
};

// No sprite is loaded, so this also shows that a player without its picture is still complete,
// with only a warning in the log.
TEST_F(PlayerTest, StartsAtTheCentreOfTheWorldWithItsReticleRevolverAndThreeLives) {
  Player *p_player = newPlayer();
  EXPECT_EQ(qf::Position(125, 125), p_player->getPosition());
  EXPECT_EQ("Player", p_player->getType());
  EXPECT_EQ(qf::HARD, p_player->getSolidness());
  EXPECT_EQ(3, p_player->getLives());
  ASSERT_NE(nullptr, p_player->getWeapon());
  EXPECT_EQ("Space Revolver", p_player->getWeapon()->getName());
  EXPECT_EQ(0, p_player->getWeapon()->getAmmo());
  // The reticle the player hands out must be the one in the world, and there must be just one.
  EXPECT_EQ(p_player->getReticle(), qftest::onlyObjectOfType("Reticle"));
  EXPECT_TRUE(qftest::logHas("Player::Player(): Warning! Sprite 'player' not found"));
}

TEST_F(PlayerTest, TakesItsSpriteWithTransparentBlanks) {
  loadFixtureSprite({"player"});
  Player *p_player = newPlayer();
  EXPECT_EQ(resources.getSprite("player"), p_player->getSprite());
  EXPECT_EQ(3, p_player->getSpriteSlowdown());
  EXPECT_EQ(' ', p_player->getSpriteTransparency());
  EXPECT_FALSE(qftest::logHas("Player::Player(): Warning! Sprite 'player' not found"));
}

// The first step moves nothing, because the single pass in newPlayer() does not use up a new
// player's cooldown. Then every second step moves two columns: five moves, 125 to 135.
TEST_F(PlayerTest, HoldingDForTenStepsMovesTenColumnsTwoEverySecondStep) {
  Player *p_player = newPlayer();
  std::vector<int> columns;
  for (int i = 0; i < 10; i++) {
    pass([] { hold(qf::KEY_D); });
    columns.push_back(p_player->getPosition().getX());
  }
  EXPECT_EQ((std::vector<int>{125, 127, 127, 129, 129, 131, 131, 133, 133, 135}), columns);
  EXPECT_EQ(qf::Position(135, 125), p_player->getPosition());
}

// A step is two columns sideways but one row up or down. The cases run on one player, so each
// compares with the position read just before it: A leads to column 123, D back to 125, W to row
// 124 and S back to 125.
TEST_F(PlayerTest, EachMovementKeyMovesItsWayOnlyWhileHeld) {
  struct Case {
    qf::Key key;
    int dx;
    int dy;
  };
  const Case cases[] = {{qf::KEY_A, -2, 0}, {qf::KEY_D, 2, 0}, {qf::KEY_W, 0, -1}, {qf::KEY_S, 0, 1}};
  Player *p_player = newPlayer();
  for (const Case &c : cases) {
    settle();
    const qf::Position before = p_player->getPosition();
    pass([&] {
      key(c.key, qf::KEY_PRESSED);
      key(c.key, qf::KEY_RELEASED);
    });
    EXPECT_EQ(before, p_player->getPosition()) << "a press or release alone moves nothing";
    settle();
    pass([&] { hold(c.key); });
    EXPECT_EQ(qf::Position(before.getX() + c.dx, before.getY() + c.dy), p_player->getPosition())
        << "key " << c.key;
  }
}

// The D event moves the player and restarts the cooldown, so the W event in the same step is
// refused. The row stays 125.
TEST_F(PlayerTest, WithTwoKeysHeldOnlyTheFirstEventOfTheStepMoves) {
  Player *p_player = newPlayer();
  settle();
  pass([] {
    hold(qf::KEY_D);
    hold(qf::KEY_W);
  });
  EXPECT_EQ(qf::Position(127, 125), p_player->getPosition());
}

// The player may stand in columns 1 to 248 and rows 4 to 248. A move that would end outside is
// refused whole, not shortened: from column 2, A would reach 0, so the player stays at 2, while
// from 3 it reaches 1.
TEST_F(PlayerTest, StaysInsideThePlayAreaAndARefusedMoveStillRestartsTheCooldown) {
  struct Case {
    qf::Position start;
    qf::Key key;
    qf::Position expected;
  };
  const Case cases[] = {
      {{1, 125}, qf::KEY_A, {1, 125}},     {{2, 125}, qf::KEY_A, {2, 125}},
      {{3, 125}, qf::KEY_A, {1, 125}},     {{248, 125}, qf::KEY_D, {248, 125}},
      {{247, 125}, qf::KEY_D, {247, 125}}, {{246, 125}, qf::KEY_D, {248, 125}},
      {{125, 4}, qf::KEY_W, {125, 4}},     {{125, 5}, qf::KEY_W, {125, 4}},
      {{125, 248}, qf::KEY_S, {125, 248}}, {{125, 247}, qf::KEY_S, {125, 248}},
  };
  Player *p_player = newPlayer();
  for (const Case &c : cases) {
    p_player->setPosition(c.start);
    settle();
    // With the cooldown at 0, only the edge of the play area can be the reason for a refused move.
    ASSERT_EQ(0, p_player->getMoveCountdown());
    pass([&] { hold(c.key); });
    EXPECT_EQ(c.expected, p_player->getPosition())
        << "from (" << c.start.getX() << "," << c.start.getY() << ") key " << c.key;
    // The value is one below the full cooldown because the pass that took the key has already
    // counted one step.
    EXPECT_EQ(PLAYER_MOVE_SLOWDOWN - 1, p_player->getMoveCountdown())
        << "the cooldown restarts whether or not the move is made";
  }
}

// The ruins stand on the very cell where a move of two columns would land. Being hard they stop
// it, and the cooldown restarts as it does at the edge.
TEST_F(PlayerTest, RuinsInTheWayRefuseTheMove) {
  Player *p_player = newPlayer();
  new Prop("Ruins", qf::HARD, qf::Position(127, 125));
  settle();
  pass([] { hold(qf::KEY_D); });
  EXPECT_EQ(qf::Position(125, 125), p_player->getPosition());
  EXPECT_EQ(PLAYER_MOVE_SLOWDOWN - 1, p_player->getMoveCountdown());
}

// Up to one row above or below the player, a pointer to the side gives plain left or right; from
// two rows on it gives a diagonal, however far sideways it is. In the player's own column it gives
// up or down, and on the player itself the plain sprite.
TEST_F(PlayerTest, FacesThePointerByTheTableRowsIncludingTheBoundaryRows) {
  const std::vector<std::string> labels = {"player",    "player-u",  "player-ur",
                                           "player-ul", "player-l",  "player-r",
                                           "player-dl", "player-dr", "player-d"};
  loadFixtureSprite(labels);
  Player *p_player = newPlayer();
  // The pointer's cell is in the window: the view's corner makes it a world cell.
  const qf::Position corner(100, 110);
  world.setView(qf::Box(corner, 80, 24));
  struct Case {
    int dx;
    int dy;
    const char *label;
  };
  const Case cases[] = {
      {1, -2, "player-ur"}, {1, -1, "player-r"},  {1, 0, "player-r"},   {1, 1, "player-r"},
      {1, 2, "player-dr"},  {30, -9, "player-ur"}, {-1, -2, "player-ul"}, {-1, -1, "player-l"},
      {-1, 0, "player-l"},  {-1, 1, "player-l"},  {-1, 2, "player-dl"},  {-7, 9, "player-dl"},
      {0, -1, "player-u"},  {0, -9, "player-u"},  {0, 1, "player-d"},    {0, 0, "player"},
  };
  for (const Case &c : cases) {
    // Turns an offset from the player at (125, 125) into a window cell. For (1, -2) that is (26,
    // 13), which the view's corner (100, 110) makes world cell (126, 123).
    const qf::Position cell(125 + c.dx - corner.getX(), 125 + c.dy - corner.getY());
    mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, cell);
    EXPECT_EQ(resources.getSprite(c.label), p_player->getSprite())
        << "pointer at (" << c.dx << "," << c.dy << ") from the player should show " << c.label
        << ", shows " << p_player->getSpriteName();
    // Each change of sprite must keep the blanks transparent and the animation speed, not just the
    // first sprite.
    EXPECT_EQ(' ', p_player->getSpriteTransparency());
    EXPECT_EQ(3, p_player->getSpriteSlowdown());
  }
}

TEST_F(PlayerTest, OnlyAMovingPointerTurnsIt) {
  loadFixtureSprite({"player", "player-r", "player-l"});
  Player *p_player = newPlayer();
  const qf::Position right_of_player(125 + 5, 125); // view corner (0, 0)
  const qf::Position left_of_player(125 - 5, 125);
  mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, right_of_player);
  // The player starts out facing right, so a turn caused by the events on its left would show as
  // player-l.
  ASSERT_EQ(resources.getSprite("player-r"), p_player->getSprite());
  mouse(qf::CLICKED, qf::MOUSE_LEFT, left_of_player);
  mouse(qf::PRESSED, qf::MOUSE_RIGHT, left_of_player);
  mouse(qf::PRESSED, qf::MOUSE_LEFT, left_of_player);
  settle();
  pass([] { hold(qf::KEY_A); });
  // Confirms that the step to the left was really made; otherwise the unchanged sprite would prove
  // nothing about moving.
  ASSERT_EQ(qf::Position(123, 125), p_player->getPosition());
  EXPECT_EQ(resources.getSprite("player-r"), p_player->getSprite())
      << "clicks, held buttons and moves do not turn the player";
}

// The first pointer is to the right and its sprite is loaded. The second is straight above, where
// player-u is missing, so the player goes on showing player-r.
TEST_F(PlayerTest, AMissingDirectionSpriteIsNamedAndTheSpriteKept) {
  loadFixtureSprite({"player", "player-r"});
  Player *p_player = newPlayer();
  mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, qf::Position(130, 125));
  mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, qf::Position(125, 100));
  EXPECT_EQ(resources.getSprite("player-r"), p_player->getSprite());
  EXPECT_TRUE(qftest::logHas("Player::Player(): Warning! Sprite 'player-u' not found"));
}

// Adds a lives display, the fire sound and a ready player. The player is held by raw pointer, so
// once its last life is lost or it gives up, tests must look it up by type and no longer use
// p_player.
class PlayerGhostTest : public PlayerTest {
protected:
  void SetUp() override {
    // The base set-up comes first, since the sounds, the display and the player are made on the
    // stage it prepares.
    PlayerTest::SetUp();
    loadSounds({"fire"});
    // Starts at 3 to agree with a new player's lives; the tests then expect it to follow each
    // change.
    p_lives = qftest::makeDisplay("LIVES", 3);
    p_player = newPlayer();
  }

  // Puts n ghosts on the cell right of the player and walks the player onto
  // them; the ghosts.
  std::vector<Prop *> walkIntoGhosts(int n) {
    // The ghosts go two columns to the right, exactly one move of D away. The player must still be
    // alive, as its position is read first. The pointers returned may be to removed ghosts and are
    // meant for anyAlive() only.
    const qf::Position here = p_player->getPosition();
    std::vector<Prop *> ghosts;
    for (int i = 0; i < n; i++)
      ghosts.push_back(new Prop("ghost", qf::SOFT, qf::Position(here.getX() + 2, here.getY())));
    settle();
    pass([] { hold(qf::KEY_D); });
    return ghosts;
  }

  static bool anyAlive(const std::vector<Prop *> &props) {
    for (const Prop *p_prop : props)
      if (Prop::alive(p_prop))
        return true;
    return false;
  }

  qf::ViewObject *p_lives = nullptr;
  Player *p_player = nullptr;
};

// The pass includes the end of the step, where marked objects are removed, so the ghost is already
// gone when the checks run.
TEST_F(PlayerGhostTest, ATouchingGhostIsRemovedAndCostsALife) {
  const std::vector<Prop *> ghosts = walkIntoGhosts(1);
  ASSERT_EQ(qf::Position(127, 125), p_player->getPosition()) << "ghosts are soft: the move is made";
  EXPECT_EQ(2, p_player->getLives());
  EXPECT_EQ(2, p_lives->getValue());
  EXPECT_EQ(1, qftest::logCount(FIRE_PLAYED));
  EXPECT_FALSE(anyAlive(ghosts)) << "removed at the end of the step";
  EXPECT_EQ(1u, qftest::objectsOfType("Player").size());
}

// Here the ghost is the one that moves, so the player must handle a collision whichever of the two
// ran into the other.
TEST_F(PlayerGhostTest, AGhostMovingOntoThePlayerCostsALifeToo) {
  Prop *p_ghost = new Prop("ghost", qf::SOFT, qf::Position(140, 125));
  world.moveObject(p_ghost, p_player->getPosition());
  pass();
  EXPECT_EQ(2, p_player->getLives());
  EXPECT_EQ(2, p_lives->getValue());
  EXPECT_FALSE(Prop::alive(p_ghost));
}

// Three walks take the lives from 3 to 0 as the player goes from column 125 to 131. After the last
// one p_player is not used again; the player and its reticle are looked for by type.
TEST_F(PlayerGhostTest, TheLastLifeLostRemovesThePlayerAndItsReticleAtTheEndOfTheStep) {
  walkIntoGhosts(1);
  walkIntoGhosts(1);
  ASSERT_EQ(1, p_player->getLives());
  const std::vector<Prop *> last = walkIntoGhosts(1);
  EXPECT_EQ(0, p_lives->getValue());
  EXPECT_EQ(3, qftest::logCount(FIRE_PLAYED));
  EXPECT_TRUE(qftest::objectsOfType("Player").empty());
  EXPECT_TRUE(qftest::objectsOfType("Reticle").empty());
  EXPECT_FALSE(anyAlive(last));
}

// The first pair takes the lives from 3 to 1. In the second pair one ghost already brings them to
// 0, so the other must neither lower the display to -1 nor play another sound, yet both ghosts are
// removed.
TEST_F(PlayerGhostTest, TwoGhostsInOneStepCostTwoLivesButTheDisplayNeverGoesBelowZero) {
  walkIntoGhosts(2);
  ASSERT_EQ(1, p_player->getLives());
  ASSERT_EQ(1, p_lives->getValue());
  // Only the sounds of the second walk matter, so the count is taken relative to this one.
  const int sounds_before = qftest::logCount(FIRE_PLAYED);
  const std::vector<Prop *> last = walkIntoGhosts(2);
  EXPECT_EQ(0, p_lives->getValue());
  EXPECT_EQ(sounds_before + 1, qftest::logCount(FIRE_PLAYED))
      << "only the life that reaches 0 is shown and sounded";
  EXPECT_TRUE(qftest::objectsOfType("Player").empty());
  EXPECT_FALSE(anyAlive(last));
}

// The pack is a plain prop without an item's own removal, so it would vanish only if the player
// removed it.
TEST_F(PlayerGhostTest, AHealthPackAddsALifeAndTheDisplayFollows) {
  Prop *p_pack = new Prop("HealthPack", qf::SOFT, qf::Position(127, 125));
  settle();
  pass([] { hold(qf::KEY_D); });
  EXPECT_EQ(4, p_player->getLives());
  EXPECT_EQ(4, p_lives->getValue());
  EXPECT_TRUE(Prop::alive(p_pack)) << "the item removes itself, not the player";
}

TEST_F(PlayerGhostTest, WeaponsAndAmmunitionAreTakenByWalkingOntoThem) {
  // The display starts out as the revolver's, with 0 rounds, and must change its name and value
  // with each pick-up.
  qftest::makeDisplay("Space Revolver", 0, "WeaponView");
  struct Case {
    const char *item;
    const char *weapon;
    int ammo;
  };
  // Each pick-up adds to what the weapon held carries.
  const Case cases[] = {{"Ammo", "Space Revolver", 10},
                        {"Rifle", "Space Rifle", 50},
                        {"Ammo", "Space Rifle", 60},
                        {"Shotgun", "Space Shotgun", 90}};
  // The order of the cases matters, since ammunition carries over to the next weapon: 0 + 10 is
  // 10, the rifle brings 40 to make 50, ammunition again 10 to make 60, and the shotgun 30 to make
  // 90.
  for (const Case &c : cases) {
    // The props stay where they were taken, so each new one is placed two columns beyond the
    // player's present cell, ahead of those left behind.
    const qf::Position here = p_player->getPosition();
    new Prop(c.item, qf::SOFT, qf::Position(here.getX() + 2, here.getY()));
    settle();
    pass([] { hold(qf::KEY_D); });
    EXPECT_EQ(c.weapon, p_player->getWeapon()->getName()) << c.item;
    EXPECT_EQ(c.ammo, p_player->getWeapon()->getAmmo()) << c.item;
    auto *p_display = dynamic_cast<qf::ViewObject *>(qftest::onlyObjectOfType("WeaponView"));
    // The cast gives null if the object is not a view object, so this must hold before the display
    // is read.
    ASSERT_NE(nullptr, p_display);
    EXPECT_EQ(c.weapon, p_display->getViewString()) << c.item;
    EXPECT_EQ(c.ammo, p_display->getValue()) << c.item;
  }
  // Touching items must not be treated like touching ghosts: four pick-ups cost no life.
  EXPECT_EQ(3, p_player->getLives());
}

// A held or released Q does nothing; only the press removes the player and its reticle. Unlike a
// death by ghosts, it leaves the display at 3 and plays no sound.
TEST_F(PlayerGhostTest, QGivesUpWithoutTouchingTheLivesDisplay) {
  pass([] {
    key(qf::KEY_Q, qf::KEY_DOWN);
    key(qf::KEY_Q, qf::KEY_RELEASED);
  });
  ASSERT_EQ(1u, qftest::objectsOfType("Player").size()) << "only a press of Q gives up";
  pass([] { key(qf::KEY_Q, qf::KEY_PRESSED); });
  EXPECT_TRUE(qftest::objectsOfType("Player").empty());
  EXPECT_TRUE(qftest::objectsOfType("Reticle").empty());
  EXPECT_EQ(3, p_lives->getValue());
  EXPECT_EQ(0, qftest::logCount(FIRE_PLAYED));
}

} // namespace
