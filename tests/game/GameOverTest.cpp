// The game-over screen: how long it lasts, and how its end clears the game
// and brings back the start screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/resources/Music.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/WorldManager.h>

#include "Bullet.h"
#include "GameOver.h"
#include "GameStart.h"
#include "Ghost.h"
#include "ItemDrop.h"
#include "Plant.h"
#include "Points.h"
#include "Ruins.h"
#include "support/GameTestSupport.h"

using qftest::GameStage;
using qftest::Prop;
using qftest::spriteText;

namespace {

// Drives a game to its game-over screen and then counts passes to see what the screen's end
// changes. The tests about clearing go through populate(), which leaves the screen freshly opened;
// the others build a GameOver directly in a world without a game. World, resources and log are
// shared engine state, so counts taken from them cover everything a test has done so far.
class GameOverTest : public GameStage {
protected:
  // Passes numbered from 1; the random numbers seeded with 1.
  GameOverTest() : GameStage(1, 1) {}

  // The tests dereference the result directly, so the label must have been loaded first, as
  // populate() does.
  static qf::Music *music(const char *label) {
    return qf::ResourceManager::getInstance().getMusic(label);
  }

  // A game whose player has just gone, with more items lying about and
  // bullets in flight: the game-over screen has opened.
  GameStart *populate() {
    // Loaded before the start screen is built, because its constructor already looks up the start
    // music.
    qftest::loadMusics({"game music", "start music"});
    auto *p_start = new GameStart;
    p_start->start();
    for (int i = 0; i < 12; i++)
      new ItemDrop;
    // Bullets high in the sky, flying away from everything.
    for (int i = 0; i < 3; i++) {
      auto *p_bullet = new Bullet(qf::Position(10 + 5 * i, 2));
      p_bullet->setXVelocity(0);
      // At a hundredth of a row a step, the 45 passes of the screen move a bullet less than half a
      // row, so none can leave the world from row 2 before it is counted.
      p_bullet->setYVelocity(-0.01f);
    }
    // Marking only schedules the deletion; the pass that follows removes the player, and that
    // opens the screen.
    qftest::markAll("Player");
    pass();
    EXPECT_EQ(1, qftest::countOf("GameOver"));
    return p_start;
  }

  qf::WorldManager &world = qf::WorldManager::getInstance();
};

TEST_F(GameOverTest, LastsFortyFiveStepsForEachFrameOfItsPictureOrFortyFiveWithout) {
  struct Case {
    int frames; // 0: no picture
    int steps;
  };
  // The length is 45 times the frame count, with no picture counting as one frame: 4 frames give
  // 180 steps, 0 frames still give 45.
  for (const Case &c : {Case{0, 45}, Case{1, 45}, Case{2, 90}, Case{4, 180}}) {
    qf::ResourceManager &resources = qf::ResourceManager::getInstance();
    // Restarting the resources drops the previous round's sprite, so the same label can be loaded
    // with another number of frames.
    resources.shutDown();
    ASSERT_EQ(0, resources.startUp());
    if (c.frames > 0) {
      dir.writeFile("gameover.txt", spriteText(c.frames));
      ASSERT_EQ(0, resources.loadSprite("gameover.txt", "gameover"));
    }
    auto *p_over = new GameOver;
    EXPECT_EQ(c.steps, p_over->getTimeToLive()) << c.frames << " frames";
    // Stops one step short, so the single pass below pins the exact step on which the screen goes.
    passes(c.steps - 1);
    ASSERT_TRUE(qftest::inWorld(p_over)) << c.frames << " frames";
    EXPECT_EQ(1, p_over->getTimeToLive());
    pass();
    EXPECT_FALSE(qftest::inWorld(p_over)) << c.frames << " frames";
  }
  // Only the round with 0 frames lacks the sprite, hence one warning over all four rounds.
  EXPECT_EQ(1, qftest::logCount("GameOver::GameOver(): Warning! Sprite 'gameover' not found"));
}

TEST_F(GameOverTest, ShowsItsPictureInTheMiddleOfTheViewWithItsSound) {
  qftest::loadSprite("sprites/example.txt", {"gameover"});
  qftest::loadSounds({"game over"});
  auto *p_over = new GameOver;
  EXPECT_EQ("GameOver", p_over->getType());
  EXPECT_EQ(qf::ResourceManager::getInstance().getSprite("gameover"), p_over->getSprite());
  EXPECT_EQ(15, p_over->getSpriteSlowdown());
  EXPECT_EQ('#', p_over->getSpriteTransparency());
  EXPECT_EQ(qf::CENTER_CENTER, p_over->getLocation());
  EXPECT_EQ(qf::SPECTRAL, p_over->getSolidness());
  EXPECT_EQ(qf::MAX_ALTITUDE, p_over->getAltitude());
  EXPECT_EQ(1, qftest::logCount("ResourceManager::getSound(): Looking for sound 'game over'"));
  EXPECT_EQ(1, qftest::logCount("Sound::play(): Playing sound."));
  const qf::EventKeyboard keyboard;
  // An event the screen does not handle returns 0, a step returns 1.
  EXPECT_EQ(0, p_over->eventHandler(&keyboard));
  const qf::EventStep step(1);
  EXPECT_EQ(1, p_over->eventHandler(&step));
}

TEST_F(GameOverTest, ItsEndLeavesOnlyTheStartScreenAndTheBulletsInFlight) {
  GameStart *p_start = populate();
  EXPECT_EQ(0, qftest::countOf("Reticle"));
  EXPECT_EQ(30, qftest::countOf("ghost"));
  // The start screen comes back wherever the view is then.
  world.setView(qf::Box(qf::Position(31, 57), 80, 24));
  // No picture is loaded here, so the screen lasts 45 steps; after 44 the old game must still be
  // whole.
  passes(44);
  EXPECT_FALSE(p_start->isActive());
  EXPECT_EQ(30, qftest::countOf("ghost"));
  EXPECT_TRUE(music("game music")->isPlaying());
  // Ghosts drifting by may have met a bullet or two.
  const int bullets = qftest::countOf("Bullet");
  // With no bullets left, the map below would expect a zero entry that a count by type need not
  // contain.
  EXPECT_GT(bullets, 0);
  pass();
  // Comparing the whole map makes any leftover type fail, not just the ones a game is known to
  // create.
  EXPECT_EQ((std::map<std::string, int>{{"GameStart", 1}, {"Bullet", bullets}}),
            qftest::countByType());
  EXPECT_TRUE(p_start->isActive());
  // The view's corner plus half its 80 by 24 size: (71, 69).
  EXPECT_EQ(qf::Position(31 + 40, 57 + 12), p_start->getPosition());
  EXPECT_FALSE(music("game music")->isPlaying());
  EXPECT_TRUE(music("start music")->isPlaying());
  EXPECT_EQ(music("start music"), p_start->getMusic());
}

TEST_F(GameOverTest, ShuttingDownDuringTheScreenClearsNothingAndPlaysNothing) {
  GameStart *p_start = populate();
  passes(10);
  // Building and starting the game has already played music, so the check compares with this
  // count, not with zero.
  const int plays = qftest::logCount("Music::play(): Playing music.");
  // Only 10 of the 45 steps have passed, so the screen is removed by the shutdown and not by
  // running out of time.
  world.shutDown();
  EXPECT_EQ(0, world.getAllObjects(true).getCount());
  EXPECT_EQ(plays, qftest::logCount("Music::play(): Playing music."));
  (void)p_start;
}

} // namespace
