// The coin room, played headless: held keys walk the @, walls stop it, coins
// it walks over are picked up with a sound and counted on the score display;
// a hint tells the keys for the first five seconds.

#include <gtest/gtest.h>

#include <quillfen/core/GameManager.h>
#include <quillfen/hud/TextView.h>
#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/Position.h>

#include "ExampleStage.h"

// The example itself; its main is renamed so that the test program keeps
// its own.
#define main coinRoomMain
#include "coin-room/coin_room.cpp"
#undef main

using qftest::logCount;
using qftest::objectsOfType;
using qftest::onlyObjectOfType;
using qftest::positionOf;

namespace {

const char *const SOUND_PLAYED = "Sound::play(): Playing sound.";

class CoinRoomTest : public qftest::ExampleStage {
protected:
  void SetUp() override {
    ExampleStage::SetUp();
    linkExampleData("coin-room");
    buildRoom();
  }

  static qf::ViewObject *score() {
    return static_cast<qf::ViewObject *>(onlyObjectOfType("ViewObject"));
  }

  // The hero's start, on the screen: row 6 of the room, column 26.
  const qf::Position start{36, 11};
};

TEST_F(CoinRoomTest, TheRoomHasItsCoinsAndTheHeroAndTheScoreShowsNone) {
  EXPECT_EQ(13u, objectsOfType("Coin").size());
  EXPECT_EQ(start, positionOf("Hero"));
  ASSERT_NE(nullptr, score());
  EXPECT_EQ("Coins", score()->getViewString());
  EXPECT_EQ(0, score()->getValue());
  EXPECT_EQ(qf::Position(13, 1), score()->getPosition());
  EXPECT_TRUE(qftest::logHas("ResourceManager::loadSound(): Sound 'coin' successfully loaded"));
}

TEST_F(CoinRoomTest, AHintAlongTheBottomTellsTheKeysForFiveSeconds) {
  const auto *p_hint = dynamic_cast<const qf::TextView *>(onlyObjectOfType("Hint"));
  ASSERT_NE(nullptr, p_hint);
  EXPECT_EQ("Arrow keys or W A S D walk, Escape ends the game", p_hint->getText());
  EXPECT_EQ(qf::CYAN, p_hint->getColor());
  // Centred on the bottom row, under the room.
  EXPECT_EQ(qf::Position(40, 23), p_hint->getPosition());
  EXPECT_EQ(qf::Position(16, 23), p_hint->getPlacement().text_start);
  passes(149);
  EXPECT_EQ(1u, objectsOfType("Hint").size());
  pass();
  EXPECT_TRUE(objectsOfType("Hint").empty());
  // The game goes on without it.
  hold(qf::KEY_RIGHT_ARROW, 4);
  EXPECT_EQ(qf::Position(38, 11), positionOf("Hero"));
}

TEST_F(CoinRoomTest, AWallStopsTheHero) {
  // Seven free cells to the right, then the wall of the middle box.
  hold(qf::KEY_D, 40);
  EXPECT_EQ(qf::Position(43, 11), positionOf("Hero"));
}

TEST_F(CoinRoomTest, TheHeroWalksWhileTheKeyIsHeldAndStopsWhenItIsLetGo) {
  // Half a cell a step across: two cells in four steps, none after.
  hold(qf::KEY_RIGHT_ARROW, 4);
  EXPECT_EQ(qf::Position(38, 11), positionOf("Hero"));
  passes(10);
  EXPECT_EQ(qf::Position(38, 11), positionOf("Hero"));
  // A quarter of a cell a step up or down: one row in four steps.
  hold(qf::KEY_UP_ARROW, 4);
  EXPECT_EQ(qf::Position(38, 10), positionOf("Hero"));
}

TEST_F(CoinRoomTest, CoinsWalkedOverArePickedUpCountedAndHeard) {
  // Down to the bottom row, then left along it over two coins to the wall.
  hold(qf::KEY_S, 40);
  ASSERT_EQ(qf::Position(36, 18), positionOf("Hero"));
  EXPECT_EQ(0, score()->getValue());
  hold(qf::KEY_A, 60);
  EXPECT_EQ(qf::Position(11, 18), positionOf("Hero"));
  EXPECT_EQ(11u, objectsOfType("Coin").size());
  EXPECT_EQ(2, score()->getValue());
  EXPECT_EQ(" Coins 2 ", score()->getPlacement().text);
  EXPECT_EQ(2, logCount(SOUND_PLAYED));
}

TEST_F(CoinRoomTest, EscapeEndsTheGame) {
  pass();
  EXPECT_FALSE(qf::GameManager::getInstance().getGameOver());
  tap(qf::KEY_ESCAPE);
  EXPECT_TRUE(qf::GameManager::getInstance().getGameOver());
}

} // namespace
