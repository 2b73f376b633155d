// Whole games with the game's own resources: how the start screen lays a
// game out, and how a game ends and the next one begins.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/resources/Music.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "Bullet.h"
#include "GameOver.h"
#include "GameStart.h"
#include "Ghost.h"
#include "Player.h"
#include "Plant.h"
#include "Resources.h"
#include "Ruins.h"
#include "support/GameProcess.h"
#include "support/GameTestSupport.h"

using qftest::GameStage;
using qftest::spriteText;

namespace {

const std::set<std::string> ITEM_TYPES = {"HealthPack", "Rifle", "Shotgun", "Ammo"};

// The world's objects whose type is one of types, in the order they joined.
std::vector<qf::Object *> inOrder(const std::set<std::string> &types) {
  std::vector<qf::Object *> found;
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    if (types.count(li.currentObject()->getType()) != 0)
      found.push_back(li.currentObject());
  return found;
}

// The one view object showing view_string, or null.
qf::ViewObject *display(const std::string &view_string) {
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  qf::ViewObject *p_found = nullptr;
  for (li.first(); !li.isDone(); li.next()) {
    auto *p_view = dynamic_cast<qf::ViewObject *>(li.currentObject());
    if (p_view == nullptr || p_view->getViewString() != view_string)
      continue;
    EXPECT_EQ(nullptr, p_found) << "two displays show " << view_string;
    p_found = p_view;
  }
  return p_found;
}

class WholeGameTest : public GameStage {
protected:
  // Passes numbered from 1; the random numbers seeded with 1.
  WholeGameTest() : GameStage(1, 1) {}

  void SetUp() override {
    GameStage::SetUp();
    std::string error;
    ASSERT_TRUE(qftest::linkGameData(error, {"sprites", "sounds"})) << error;
  }

  // The centre of the view, in world cells.
  qf::Position viewCentre() const {
    const qf::Box view = world.getView();
    return qf::Position(view.getCorner().getX() + view.getHorizontal() / 2,
                        view.getCorner().getY() + view.getVertical() / 2);
  }

  static qf::Music *music(const char *label) {
    return qf::ResourceManager::getInstance().getMusic(label);
  }

  // Starts a game from the start screen with a key.
  void startGame() {
    pass([] {
      qftest::key(qf::KEY_SPACE, qf::KEY_PRESSED);
      qftest::key(qf::KEY_SPACE, qf::KEY_DOWN);
    });
  }

  // Every ghost chases p_player (none once it has gone).
  static void expectGhostsChase(const qf::Object *p_player) {
    for (qf::Object *p_o : qftest::objectsOfType("ghost"))
      ASSERT_EQ(p_player, static_cast<Ghost *>(p_o)->getPlayer());
  }

  // A game's displays read 0 points, 3 lives and the revolver with 0.
  static void expectFreshDisplays() {
    qf::ViewObject *p_points = display("Points");
    ASSERT_NE(nullptr, p_points);
    EXPECT_EQ(0, p_points->getValue());
    EXPECT_EQ(qf::TOP_RIGHT, p_points->getLocation());
    qf::ViewObject *p_lives = display("LIVES");
    ASSERT_NE(nullptr, p_lives);
    EXPECT_EQ(3, p_lives->getValue());
    const std::vector<qf::Object *> weapons = qftest::objectsOfType("WeaponView");
    ASSERT_EQ(1u, weapons.size());
    auto *p_weapon = static_cast<qf::ViewObject *>(weapons.front());
    EXPECT_EQ("Space Revolver", p_weapon->getViewString());
    EXPECT_EQ(0, p_weapon->getValue());
  }

  qf::WorldManager &world = qf::WorldManager::getInstance();
};

TEST_F(WholeGameTest, AKeyLaysOutAGameFromTheSeedInTheOrderOfItsDraws) {
  loadResources();
  auto *p_start = new GameStart;
  const unsigned int seed = 4321;
  const int draw_count = 5 * 3 + 30 * 4 + 149 * 3 + 20 * 3;
  std::srand(seed);
  std::vector<int> draws;
  for (int i = 0; i < draw_count; i++)
    draws.push_back(std::rand());
  const int after = std::rand();
  std::srand(seed);
  p_start->start();

  std::map<std::string, int> expected_counts = {
      {"GameStart", 1}, {"Player", 1}, {"Reticle", 1}, {"ViewObject", 2}, {"WeaponView", 1},
      {"ghost", 30},    {"Plant", 149}, {"Ruins", 20}};
  std::size_t next = 0;
  const std::vector<qf::Object *> items = inOrder(ITEM_TYPES);
  ASSERT_EQ(5u, items.size());
  for (qf::Object *p_item : items) {
    const int r = draws[next++] % 99 + 1;
    const char *type = r <= 9 ? "HealthPack" : r <= 34 ? "Rifle" : r <= 49 ? "Shotgun" : "Ammo";
    EXPECT_EQ(type, p_item->getType());
    const int y = draws[next++] % 250;
    const int x = draws[next++] % 250;
    EXPECT_EQ(qf::Position(x, y), p_item->getPosition());
    expected_counts[type]++;
  }
  const std::vector<qf::Object *> ghosts = inOrder({"ghost"});
  ASSERT_EQ(30u, ghosts.size());
  for (qf::Object *p_o : ghosts) {
    auto *p_ghost = static_cast<Ghost *>(p_o);
    EXPECT_EQ(draws[next++] % 5 == 3, p_ghost->isMega());
    EXPECT_EQ(draws[next++] % 4, p_ghost->getSpawnSide());
    next += 2;
  }
  const std::vector<qf::Object *> plants = inOrder({"Plant"});
  ASSERT_EQ(149u, plants.size());
  for (qf::Object *p_o : plants) {
    EXPECT_EQ(draws[next++] % 20, static_cast<Plant *>(p_o)->getKind());
    const int y = draws[next++] % 250;
    const int x = draws[next++] % 250;
    EXPECT_EQ(qf::Position(x, y), p_o->getPosition());
  }
  const std::vector<qf::Object *> ruins = inOrder({"Ruins"});
  ASSERT_EQ(20u, ruins.size());
  for (qf::Object *p_o : ruins) {
    EXPECT_EQ(draws[next++] % 3 + 1, static_cast<Ruins *>(p_o)->getVariant());
    const int y = draws[next++] % 250;
    const int x = draws[next++] % 250;
    EXPECT_EQ(qf::Position(x, y), p_o->getPosition());
  }
  // Nothing else drew.
  EXPECT_EQ(after, std::rand());
  EXPECT_EQ(expected_counts, qftest::countByType());
  expectFreshDisplays();
  expectGhostsChase(qftest::objectsOfType("Player").front());
}

TEST_F(WholeGameTest, GivingUpEndsTheGameAndTheStartScreenReturnsForTheNextOne) {
  loadResources();
  auto *p_start = new GameStart;
  startGame();
  // Shoot about for a while, so that bullets are in flight at the end.
  qftest::mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, qf::Position(70, 3));
  passes(100, [] { qftest::mouse(qf::PRESSED, qf::MOUSE_LEFT, qf::Position(70, 3)); });
  ASSERT_EQ(1, qftest::countOf("Player"));
  ASSERT_GT(qftest::countOf("Bullet"), 0);
  const qf::Object *p_player = qftest::objectsOfType("Player").front();
  const qf::Position last = p_player->getPosition();
  qf::ViewObject *p_points = display("Points");
  ASSERT_NE(nullptr, p_points);

  pass([] { qftest::key(qf::KEY_Q, qf::KEY_PRESSED); });
  EXPECT_EQ(0, qftest::countOf("Player"));
  EXPECT_EQ(0, qftest::countOf("Reticle"));
  const std::vector<qf::Object *> screens = qftest::objectsOfType("GameOver");
  ASSERT_EQ(1u, screens.size());
  auto *p_over = static_cast<GameOver *>(screens.front());
  EXPECT_EQ(viewCentre(), p_over->getPosition());
  EXPECT_EQ(180, p_over->getTimeToLive());
  EXPECT_TRUE(qftest::logHas("ResourceManager::getSound(): Looking for sound 'game over'"));
  // The ghosts have forgotten the player and make for where it stood.
  expectGhostsChase(nullptr);
  for (qf::Object *p_o : qftest::objectsOfType("ghost"))
    EXPECT_EQ(last, static_cast<Ghost *>(p_o)->getTarget());
  // The view no longer follows: it stays put.
  const qf::Box view = world.getView();

  const int score = p_points->getValue();
  passes(179);
  ASSERT_EQ(1, qftest::countOf("GameOver"));
  EXPECT_FALSE(p_start->isActive());
  EXPECT_EQ(30, qftest::countOf("ghost"));
  EXPECT_EQ(view, world.getView());
  // No survival points without a player; only ghosts shot by bullets still
  // in flight score.
  EXPECT_EQ(0, (p_points->getValue() - score) % 10);
  EXPECT_TRUE(music("game music")->isPlaying());

  pass();
  for (const auto &kind : qftest::countByType())
    EXPECT_TRUE(kind.first == "GameStart" || kind.first == "Bullet") << kind.first;
  EXPECT_TRUE(p_start->isActive());
  EXPECT_EQ(viewCentre(), p_start->getPosition());
  EXPECT_TRUE(music("start music")->isPlaying());
  EXPECT_FALSE(music("game music")->isPlaying());

  startGame();
  EXPECT_FALSE(p_start->isActive());
  EXPECT_EQ(1, qftest::countOf("Player"));
  EXPECT_EQ(30, qftest::countOf("ghost"));
  expectFreshDisplays();
  expectGhostsChase(qftest::objectsOfType("Player").front());
  EXPECT_TRUE(music("game music")->isPlaying());
}

TEST_F(WholeGameTest, ALongGameOverWithBulletsInFlightKeepsThirtyGhostsThatNeverReadThePlayer) {
  // The game's resources, but a game-over picture of 40 frames: 1800 steps.
  dir.writeFile("long-gameover.txt", spriteText(40));
  ASSERT_EQ(0, qf::ResourceManager::getInstance().loadSprite("long-gameover.txt", "gameover"));
  loadResources();
  new GameStart;
  startGame();
  passes(30, [] { qftest::mouse(qf::PRESSED, qf::MOUSE_LEFT, qf::Position(5, 20)); });
  const qf::Position last = qftest::objectsOfType("Player").front()->getPosition();
  // Slow bullets all round where the player falls: the ghosts gather there
  // and meet them long after the player has gone.
  for (int i = 0; i < 40; i++) {
    auto *p_bullet = new Bullet(qf::Position(last.getX() + i % 9 - 4, last.getY() + i % 5 - 2));
    p_bullet->setXVelocity(i % 2 == 0 ? 0.02f : -0.02f);
    p_bullet->setYVelocity(i % 3 == 0 ? 0.01f : -0.01f);
  }
  pass([] { qftest::key(qf::KEY_Q, qf::KEY_PRESSED); });
  ASSERT_EQ(1, qftest::countOf("GameOver"));
  qf::ViewObject *p_points = display("Points");
  ASSERT_NE(nullptr, p_points);
  const int score = p_points->getValue();
  for (int step = 1; step < 1800; step++) {
    pass();
    ASSERT_EQ(30, qftest::countOf("ghost")) << "step " << step;
    ASSERT_EQ(1, qftest::countOf("GameOver")) << "step " << step;
    if (step % 100 == 0)
      expectGhostsChase(nullptr);
  }
  // Bullets in flight did shoot ghosts after the player had gone, and their
  // successors too made for where it fell.
  EXPECT_GT(p_points->getValue(), score);
  for (qf::Object *p_o : qftest::objectsOfType("ghost"))
    EXPECT_EQ(last, static_cast<Ghost *>(p_o)->getTarget());
  pass();
  EXPECT_EQ(0, qftest::countOf("GameOver"));
  EXPECT_EQ(0, qftest::countOf("ghost"));
}

TEST_F(WholeGameTest, AGhostFeltTwiceOrFeltAndShotInOneStepCostsOneLifeAndIsReplacedOnce) {
  loadResources();
  new GameStart;
  startGame();
  auto *p_player = static_cast<Player *>(qftest::objectsOfType("Player").front());
  const qf::Position at = p_player->getPosition();
  // Nothing in the way of the moves below.
  qftest::markAll("Ruins");
  for (const std::string &type : ITEM_TYPES)
    qftest::markAll(type);
  world.update();
  std::vector<Ghost *> ghosts;
  for (qf::Object *p_o : qftest::objectsOfType("ghost"))
    if (!static_cast<Ghost *>(p_o)->isMega())
      ghosts.push_back(static_cast<Ghost *>(p_o));
  ASSERT_GE(ghosts.size(), 2u);
  // Felt twice: the player steps onto the ghost, and the ghost onto the
  // player, before the world deletes it.
  Ghost *p_ghost = ghosts[0];
  p_ghost->setPosition(qf::Position(at.getX() + 6, at.getY()));
  world.moveObject(p_player, qf::Position(at.getX() + 3, at.getY()));
  world.moveObject(p_ghost, qf::Position(at.getX() + 4, at.getY()));
  world.update();
  EXPECT_EQ(2, p_player->getLives());
  EXPECT_EQ(2, display("LIVES")->getValue());
  EXPECT_EQ(30, qftest::countOf("ghost"));
  // Felt and shot: the touch comes first and takes the life; the bullet
  // finds the ghost already ended.
  p_ghost = ghosts[1];
  const qf::Position here = p_player->getPosition();
  p_ghost->setPosition(qf::Position(here.getX() + 8, here.getY()));
  world.moveObject(p_player, qf::Position(here.getX() + 5, here.getY()));
  new Bullet(qf::Position(here.getX() + 8, here.getY() - 4));
  auto *p_bullet = qftest::objectsOfType("Bullet").back();
  p_bullet->setXVelocity(0);
  p_bullet->setYVelocity(4);
  world.update();
  EXPECT_EQ(1, p_player->getLives());
  EXPECT_EQ(30, qftest::countOf("ghost"));
  EXPECT_EQ(0, qftest::countOf("Bullet"));
}

} // namespace
