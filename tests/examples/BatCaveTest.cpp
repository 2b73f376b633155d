// The bat cave, played headless: the explorer walks the cave with held keys
// while the view follows it, rocks stop it, a bat ends the game with the
// game-over picture, and the exit ends it with the way-out picture; a
// countdown under the picture shows the seconds until the game ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <quillfen/core/GameManager.h>
#include <quillfen/hud/TextView.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/Position.h>
#include <quillfen/world/WorldManager.h>

#include "ExampleStage.h"

// The example itself; its main is renamed so that the test program keeps
// its own.
#define main batCaveMain
#include "bat-cave/bat_cave.cpp"
#undef main

using qftest::objectsOfType;
using qftest::onlyObjectOfType;
using qftest::positionOf;

namespace {

class BatCaveTest : public qftest::ExampleStage {
protected:
  void SetUp() override {
    ExampleStage::SetUp();
    linkExampleData("bat-cave");
    ASSERT_TRUE(loadSprites());
    buildCave();
  }

  // Empties the cave of bats, for walks that would otherwise be races.
  void chaseOutTheBats() {
    for (qf::Object *p_bat : objectsOfType("Bat"))
      qf::WorldManager::getInstance().markForDelete(p_bat);
    pass();
  }

  // Holds a key for as many passes as walking cells takes: one cell every
  // second pass.
  void walk(qf::Key key, int cells) { hold(key, 2 * cells); }

  static qf::Position viewCorner() { return qf::WorldManager::getInstance().getView().getCorner(); }

  static bool gameOver() { return qf::GameManager::getInstance().getGameOver(); }
};

TEST_F(BatCaveTest, EverySpriteLoadsFromItsFile) {
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  const struct {
    const char *label;
    int frames;
    int width;
    int height;
    qf::Color color;
  } expected[] = {
      {"explorer", 2, 3, 3, qf::YELLOW}, {"bat", 2, 5, 1, qf::MAGENTA},
      {"rock", 1, 6, 3, qf::WHITE},      {"exit", 2, 6, 3, qf::GREEN},
      {"gameover", 1, 27, 6, qf::RED},   {"escaped", 1, 27, 6, qf::GREEN},
  };
  for (const auto &sprite : expected) {
    const qf::Sprite *p_sprite = resources.getSprite(sprite.label);
    ASSERT_NE(nullptr, p_sprite) << sprite.label;
    EXPECT_EQ(sprite.frames, p_sprite->getFrameCount()) << sprite.label;
    EXPECT_EQ(sprite.width, p_sprite->getWidth()) << sprite.label;
    EXPECT_EQ(sprite.height, p_sprite->getHeight()) << sprite.label;
    EXPECT_EQ(sprite.color, p_sprite->getColor()) << sprite.label;
  }
}

TEST_F(BatCaveTest, TheCaveIsLargerThanTheWindowAndTheViewStartsOnTheExplorer) {
  const qf::Box boundary = qf::WorldManager::getInstance().getBoundary();
  EXPECT_EQ(160, boundary.getHorizontal());
  EXPECT_EQ(48, boundary.getVertical());
  EXPECT_EQ(qf::Position(10, 24), positionOf("Explorer"));
  // Centred on the explorer as far as the cave's left edge allows.
  EXPECT_EQ(qf::Position(0, 12), viewCorner());
  EXPECT_EQ(7u, objectsOfType("Bat").size());
  EXPECT_EQ(1u, objectsOfType("Exit").size());
}

TEST_F(BatCaveTest, ARockWallStopsTheExplorer) {
  chaseOutTheBats();
  // The first wall's rocks take columns 37 to 42 at the explorer's row;
  // the explorer is three columns wide.
  walk(qf::KEY_RIGHT_ARROW, 40);
  EXPECT_EQ(qf::Position(35, 24), positionOf("Explorer"));
}

TEST_F(BatCaveTest, TheViewFollowsTheExplorerThroughTheGap) {
  chaseOutTheBats();
  walk(qf::KEY_UP_ARROW, 11);
  ASSERT_EQ(qf::Position(10, 13), positionOf("Explorer"));
  EXPECT_EQ(qf::Position(0, 1), viewCorner());
  walk(qf::KEY_RIGHT_ARROW, 50);
  ASSERT_EQ(qf::Position(60, 13), positionOf("Explorer"));
  EXPECT_EQ(qf::Position(20, 1), viewCorner());
}

TEST_F(BatCaveTest, ABatTouchingTheExplorerShowsGameOverAndEndsTheGameThreeSecondsLater) {
  // Into the path of the bat that flies along row 13 between columns 25
  // and 55, and wait there.
  walk(qf::KEY_UP_ARROW, 11);
  walk(qf::KEY_RIGHT_ARROW, 20);
  for (int waited = 0; waited < 240 && objectsOfType("EndScreen").empty(); waited++)
    pass();
  qf::Object *p_end = onlyObjectOfType("EndScreen");
  ASSERT_NE(nullptr, p_end);
  EXPECT_EQ("gameover", p_end->getSpriteName());
  EXPECT_TRUE(objectsOfType("Explorer").empty());
  EXPECT_EQ(1, qftest::logCount("Explorer::end(): the run ends with 'gameover'"));
  // In the middle of the view, above everything else.
  const qf::Box view = qf::WorldManager::getInstance().getView();
  EXPECT_EQ(qf::Position(view.getCorner().getX() + 40, view.getCorner().getY() + 12),
            p_end->getPosition());
  EXPECT_EQ(qf::MAX_ALTITUDE, p_end->getAltitude());

  // Along the bottom of the screen, the seconds left, counted down once a
  // second; the game ends as the last one runs out.
  const auto *p_countdown = dynamic_cast<const qf::TextView *>(onlyObjectOfType("Countdown"));
  ASSERT_NE(nullptr, p_countdown);
  EXPECT_EQ(qf::BOTTOM_CENTER, p_countdown->getLocation());
  const struct {
    int passes;
    const char *text;
    bool over;
  } moments[] = {
      {0, "The game ends in 3", false},  {29, "The game ends in 3", false},
      {30, "The game ends in 2", false}, {59, "The game ends in 2", false},
      {60, "The game ends in 1", false}, {89, "The game ends in 1", false},
      {90, "The game ends in 1", true},
  };
  int passed = 0;
  for (const auto &moment : moments) {
    passes(moment.passes - passed);
    passed = moment.passes;
    EXPECT_EQ(moment.text, p_countdown->getText()) << "after " << passed << " passes";
    EXPECT_EQ(moment.over, gameOver()) << "after " << passed << " passes";
  }
}

TEST_F(BatCaveTest, WalkingIntoTheExitShowsTheWayOut) {
  chaseOutTheBats();
  // Through the gap of each of the three walls, then right to the exit.
  walk(qf::KEY_UP_ARROW, 11);
  walk(qf::KEY_RIGHT_ARROW, 50);
  walk(qf::KEY_DOWN_ARROW, 21);
  walk(qf::KEY_RIGHT_ARROW, 40);
  walk(qf::KEY_UP_ARROW, 11);
  ASSERT_EQ(qf::Position(100, 23), positionOf("Explorer"));
  EXPECT_TRUE(objectsOfType("EndScreen").empty());
  walk(qf::KEY_RIGHT_ARROW, 60);
  qf::Object *p_end = onlyObjectOfType("EndScreen");
  ASSERT_NE(nullptr, p_end);
  EXPECT_EQ("escaped", p_end->getSpriteName());
  EXPECT_EQ(1, qftest::logCount("Explorer::end(): the run ends with 'escaped'"));
  EXPECT_TRUE(objectsOfType("Explorer").empty());
  // The view went as far right as the cave goes.
  EXPECT_EQ(qf::Position(80, 11), viewCorner());
}

TEST_F(BatCaveTest, BatsFlyBackAndForthAlongTheirRowOverThirtyColumns) {
  qf::Object *p_bat = objectsOfType("Bat").front();
  const qf::Position start = p_bat->getPosition();
  int least = start.getX();
  int most = start.getX();
  std::vector<int> turns;
  for (int i = 1; i <= 240; i++) {
    const float before = p_bat->getXVelocity();
    pass();
    if (p_bat->getXVelocity() != before)
      turns.push_back(i);
    least = std::min(least, p_bat->getPosition().getX());
    most = std::max(most, p_bat->getPosition().getX());
    ASSERT_EQ(start.getY(), p_bat->getPosition().getY());
  }
  // Every sixty passes, for as long as the bat flies.
  EXPECT_EQ((std::vector<int>{60, 120, 180, 240}), turns);
  EXPECT_EQ(30, most - least);
  EXPECT_LE(least, start.getX());
  EXPECT_GE(most, start.getX() + 29);
}

} // namespace

namespace {

// The bat cave as its program starts it: the title screen first.
class BatCaveTitleTest : public qftest::ExampleStage {
protected:
  void SetUp() override {
    ExampleStage::SetUp();
    linkExampleData("bat-cave");
    ASSERT_TRUE(loadSprites());
    showTitle();
  }
};

TEST_F(BatCaveTitleTest, TheTitleIsRexpaintArtThatFillsTheWindow) {
  const qf::Sprite *p_title = qf::ResourceManager::getInstance().getSprite("title");
  ASSERT_NE(nullptr, p_title);
  EXPECT_EQ(80, p_title->getWidth());
  EXPECT_EQ(24, p_title->getHeight());
  ASSERT_EQ(1, p_title->getFrameCount());
  const qf::Frame &picture = p_title->frameAt(0);
  EXPECT_TRUE(picture.hasOwnColors());
  // Its bottom layer is a picture of half blocks; its top layer holds text.
  EXPECT_EQ(U'\u2580', picture.getCell(0, 0).glyph);
  EXPECT_EQ(U'L', picture.getCell(17, 17).glyph);
  qf::Object *p_screen = onlyObjectOfType("TitleScreen");
  ASSERT_NE(nullptr, p_screen);
  EXPECT_EQ(qf::Position(0, 0), p_screen->getPosition());
  EXPECT_FALSE(p_screen->getSpriteCenter());
  EXPECT_TRUE(objectsOfType("Explorer").empty());
}

TEST_F(BatCaveTitleTest, AKeyLeavesTheTitleForTheCave) {
  pass();
  EXPECT_TRUE(objectsOfType("Explorer").empty());
  tap(qf::KEY_SPACE);
  EXPECT_TRUE(objectsOfType("TitleScreen").empty());
  EXPECT_EQ(qf::Position(10, 24), positionOf("Explorer"));
  EXPECT_EQ(7u, objectsOfType("Bat").size());
}

// The rocks are drawn in many colours: shaded stone, in blocks.
TEST_F(BatCaveTitleTest, TheRockIsASpriteOfManyColours) {
  const qf::Frame &rock = qf::ResourceManager::getInstance().getSprite("rock")->frameAt(0);
  ASSERT_TRUE(rock.hasOwnColors());
  EXPECT_EQ(U'\u2588', rock.getCell(2, 1).glyph);
  EXPECT_NE(rock.getCell(0, 1).fg, rock.getCell(5, 1).fg);
  // Its corners are spaces with no background: what lies behind shows there.
  EXPECT_EQ(U' ', rock.getCell(0, 0).glyph);
  EXPECT_EQ(qf::NO_COLOR, rock.getCell(0, 0).bg);
}

} // namespace
