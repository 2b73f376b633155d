// The start screen: its picture and music, Q to quit, and any other key to
// build a game.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <quillfen/core/GameManager.h>
#include <quillfen/hud/ViewObject.h>
#include <quillfen/resources/Music.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/WorldManager.h>

#include "GameStart.h"
#include "support/GameTestSupport.h"
#include "Player.h"

using qftest::GameStage;
using qftest::key;
using qftest::loadFixtureSprite;

namespace {

class GameStartTest : public GameStage {
protected:
  // Passes numbered from 0; the random numbers left as they are.
  GameStartTest() : GameStage(0, std::nullopt) {}

  static void loadMusics() {
    qf::ResourceManager &resources = qf::ResourceManager::getInstance();
    ASSERT_EQ(0, resources.loadMusic(qftest::fixturePath("sounds/hum.ogg"), "game music"));
    ASSERT_EQ(0, resources.loadMusic(qftest::fixturePath("sounds/hum.ogg"), "start music"));
  }

  static qf::Music *music(const char *label) {
    return qf::ResourceManager::getInstance().getMusic(label);
  }

  static qf::ViewObject *display(const std::string &type) {
    return dynamic_cast<qf::ViewObject *>(qftest::onlyObjectOfType(type));
  }

  // The one display of type "ViewObject" showing view_string, or null.
  static qf::ViewObject *displayShowing(const std::string &view_string) {
    qf::ViewObject *p_found = nullptr;
    for (qf::Object *p_o : qftest::objectsOfType("ViewObject")) {
      auto *p_view = dynamic_cast<qf::ViewObject *>(p_o);
      if (p_view == nullptr || p_view->getViewString() != view_string)
        continue;
      EXPECT_EQ(nullptr, p_found) << "two displays show " << view_string;
      p_found = p_view;
    }
    return p_found;
  }

  // Counts by type without the items, whose kinds are the game's draw.
  static std::map<std::string, int> countWithoutItems() {
    std::map<std::string, int> counts = qftest::countByType();
    for (const char *kind : {"HealthPack", "Rifle", "Shotgun", "Ammo"})
      counts.erase(kind);
    return counts;
  }

  qf::WorldManager &world = qf::WorldManager::getInstance();
};

TEST_F(GameStartTest, ShowsItsPictureInTheMiddleOfTheViewWithTheStartMusic) {
  loadFixtureSprite({"gamestart"});
  loadMusics();
  GameStart *p_start = new GameStart;
  EXPECT_EQ("GameStart", p_start->getType());
  EXPECT_EQ(qf::Position(40, 12), p_start->getPosition());
  EXPECT_EQ(qf::SPECTRAL, p_start->getSolidness());
  EXPECT_EQ(qf::MAX_ALTITUDE, p_start->getAltitude());
  EXPECT_EQ(qf::ResourceManager::getInstance().getSprite("gamestart"), p_start->getSprite());
  EXPECT_EQ(30, p_start->getSpriteSlowdown());
  EXPECT_EQ('#', p_start->getSpriteTransparency());
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 250, 250), world.getBoundary());
  EXPECT_EQ(music("start music"), p_start->getMusic());
  EXPECT_TRUE(music("start music")->isPlaying());
  EXPECT_FALSE(music("game music")->isPlaying());
  EXPECT_EQ(1, qftest::logCount("Music::play(): Playing music."));
}

TEST_F(GameStartTest, QEndsTheProgramWithoutBuildingAGame) {
  GameStart *p_start = new GameStart;
  qf::GameManager::getInstance().setGameOver(false);
  pass([] { key(qf::KEY_Q, qf::KEY_PRESSED); });
  EXPECT_TRUE(qf::GameManager::getInstance().getGameOver());
  EXPECT_EQ((std::map<std::string, int>{{"GameStart", 1}}), qftest::countByType());
  EXPECT_TRUE(p_start->isActive());
}

TEST_F(GameStartTest, AnyOtherKeyBuildsOneGameAndHidesTheScreen) {
  loadMusics();
  GameStart *p_start = new GameStart;
  pass([] {
    // A press gives a press and a held report in the same pass.
    key(qf::KEY_SPACE, qf::KEY_PRESSED);
    key(qf::KEY_SPACE, qf::KEY_DOWN);
  });
  EXPECT_FALSE(p_start->isActive());
  // The player and its reticle, the points and lives displays, the weapon
  // display, 30 ghosts, 149 plants and 20 ruins (and 5 items).
  const std::map<std::string, int> expected = {
      {"GameStart", 1}, {"Player", 1}, {"Reticle", 1}, {"ViewObject", 2}, {"WeaponView", 1},
      {"ghost", 30},    {"Plant", 149}, {"Ruins", 20}};
  EXPECT_EQ(expected, countWithoutItems());

  // The points start at 0; this pass was step 0, a multiple of 30 with a
  // player in play, so one survival point has come already.
  qf::ViewObject *p_points = displayShowing("Points");
  ASSERT_NE(nullptr, p_points);
  EXPECT_EQ(1, p_points->getValue());
  qf::ViewObject *p_lives = displayShowing("LIVES");
  ASSERT_NE(nullptr, p_lives);
  EXPECT_EQ("LIVES", p_lives->getViewString());
  EXPECT_EQ(3, p_lives->getValue());
  EXPECT_EQ(qf::TOP_CENTER, p_lives->getLocation());
  EXPECT_EQ(qf::WHITE, p_lives->getColor());
  qf::ViewObject *p_weapon = display("WeaponView");
  ASSERT_NE(nullptr, p_weapon);
  EXPECT_EQ("Space Revolver", p_weapon->getViewString());
  EXPECT_EQ(0, p_weapon->getValue());
  EXPECT_EQ(qf::TOP_LEFT, p_weapon->getLocation());
  EXPECT_EQ(qf::WHITE, p_weapon->getColor());

  // The view follows the player at the centre of the world.
  EXPECT_EQ(qf::Position(125, 125), qftest::onlyObjectOfType("Player")->getPosition());
  EXPECT_EQ(qf::Position(85, 113), world.getView().getCorner());

  EXPECT_FALSE(music("start music")->isPlaying());
  EXPECT_TRUE(music("game music")->isPlaying());
  EXPECT_EQ(music("game music"), p_start->getMusic());

  // Later keys reach the player, not the hidden start screen.
  passes(3, [] { key(qf::KEY_SPACE, qf::KEY_DOWN); });
  EXPECT_EQ(expected, countWithoutItems());
}

TEST_F(GameStartTest, TheKeyThatEndedTheSplashNeitherStartsAGameNorQuits) {
  GameStart *p_start = new GameStart;
  qf::GameManager::getInstance().setGameOver(false);
  // Keys that went down before the screen showed: only their held reports
  // and their release reach it.
  pass([] { key(qf::KEY_SPACE, qf::KEY_DOWN); });
  pass([] {
    key(qf::KEY_SPACE, qf::KEY_RELEASED);
    key(qf::KEY_Q, qf::KEY_DOWN);
  });
  pass([] { key(qf::KEY_Q, qf::KEY_RELEASED); });
  EXPECT_TRUE(p_start->isActive());
  EXPECT_TRUE(qftest::objectsOfType("Player").empty());
  EXPECT_FALSE(qf::GameManager::getInstance().getGameOver());

  // A key pressed on the screen starts the game.
  pass([] {
    key(qf::KEY_SPACE, qf::KEY_PRESSED);
    key(qf::KEY_SPACE, qf::KEY_DOWN);
  });
  EXPECT_FALSE(p_start->isActive());
  EXPECT_EQ(1u, qftest::objectsOfType("Player").size());
}

TEST_F(GameStartTest, OnItsReturnAPressAReleaseOrAHeldKeyEachStartTheNextGame) {
  GameStart *p_start = new GameStart;
  pass([] { key(qf::KEY_RETURN, qf::KEY_PRESSED); });
  ASSERT_EQ(1u, qftest::objectsOfType("Player").size());
  std::size_t games = 1;
  for (qf::KeyboardAction action : {qf::KEY_PRESSED, qf::KEY_RELEASED, qf::KEY_DOWN}) {
    // Back after a game, as the game-over screen brings it.
    p_start->setActive(true);
    pass([&] { key(qf::KEY_RETURN, action); });
    games++;
    EXPECT_FALSE(p_start->isActive()) << "action " << action;
    EXPECT_EQ(games, qftest::objectsOfType("Player").size()) << "action " << action;
  }
  // A Q held when the screen comes back ends the program.
  p_start->setActive(true);
  qf::GameManager::getInstance().setGameOver(false);
  pass([] { key(qf::KEY_Q, qf::KEY_DOWN); });
  EXPECT_TRUE(qf::GameManager::getInstance().getGameOver());
  EXPECT_EQ(games, qftest::objectsOfType("Player").size());
}

TEST_F(GameStartTest, AnswersKeyboardEventsOnly) {
  GameStart *p_start = new GameStart;
  const qf::EventStep step(1);
  EXPECT_EQ(0, p_start->eventHandler(&step));
  qf::EventKeyboard q;
  q.setKey(qf::KEY_Q);
  q.setKeyboardAction(qf::KEY_RELEASED);
  EXPECT_EQ(1, p_start->eventHandler(&q));
}

TEST_F(GameStartTest, PlayMusicStopsTheGameMusicAndLoopsTheStartMusic) {
  loadMusics();
  GameStart *p_start = new GameStart;
  p_start->start();
  ASSERT_TRUE(music("game music")->isPlaying());
  p_start->playMusic();
  EXPECT_FALSE(music("game music")->isPlaying());
  EXPECT_TRUE(music("start music")->isPlaying());
  EXPECT_TRUE(music("start music")->isLooping());
  EXPECT_EQ(music("start music"), p_start->getMusic());
}

TEST_F(GameStartTest, WithoutItsPictureAndMusicsItWarnsAndStillWorks) {
  GameStart *p_start = new GameStart;
  EXPECT_TRUE(qftest::logHas("GameStart::GameStart(): Warning! Sprite 'gamestart' not found"));
  EXPECT_TRUE(qftest::logHas("ResourceManager::getMusic(): Music 'start music' not found"));
  EXPECT_EQ(nullptr, p_start->getMusic());
  pass([] { key(qf::KEY_E, qf::KEY_PRESSED); });
  EXPECT_TRUE(qftest::logHas("ResourceManager::getMusic(): Music 'game music' not found"));
  EXPECT_EQ(1u, qftest::objectsOfType("Player").size());
  p_start->playMusic();
  EXPECT_EQ(nullptr, p_start->getMusic());
  EXPECT_EQ(0, qftest::logCount("Music::play(): Playing music."));
}

TEST_F(GameStartTest, WithOnlyTheStartMusicTheGameIsSilentAndTheStartMusicReturns) {
  ASSERT_EQ(0, qf::ResourceManager::getInstance().loadMusic(qftest::fixturePath("sounds/hum.ogg"),
                                                             "start music"));
  GameStart *p_start = new GameStart;
  p_start->start();
  EXPECT_FALSE(music("start music")->isPlaying());
  EXPECT_EQ(nullptr, p_start->getMusic());
  p_start->playMusic();
  EXPECT_TRUE(music("start music")->isPlaying());
}

} // namespace
