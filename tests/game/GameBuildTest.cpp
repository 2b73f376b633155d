// A whole game built from the start screen with the game's own resources.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/WorldManager.h>

#include "GameStart.h"
#include "support/GameProcess.h"
#include "support/GameTestSupport.h"
#include "Player.h"
#include "Resources.h"

using qftest::GameStage;
using qftest::key;
using qftest::mouse;

namespace {

class GameBuildTest : public GameStage {
protected:
  // Passes numbered from 0; the random numbers left as they are.
  GameBuildTest() : GameStage(0, std::nullopt) {}

  void SetUp() override {
    GameStage::SetUp();
    std::string error;
    ASSERT_TRUE(qftest::linkGameData(error, {"sprites", "sounds"})) << error;
  }

  // The world's objects by type, the items of every kind counted together
  // as "item": which kinds lie about is the draw of the game.
  static std::map<std::string, int> countWithItemsTogether() {
    std::map<std::string, int> counts = qftest::countByType();
    for (const char *kind : {"HealthPack", "Rifle", "Shotgun", "Ammo"}) {
      const auto found = counts.find(kind);
      if (found == counts.end())
        continue;
      counts["item"] += found->second;
      counts.erase(found);
    }
    return counts;
  }
};

TEST_F(GameBuildTest, LoadsEveryResourceWithoutAComplaint) {
  loadResources();
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  EXPECT_EQ(21, resources.getSpriteCount());
  EXPECT_EQ(4, resources.getSoundCount());
  EXPECT_EQ(2, resources.getMusicCount());
  for (const std::string &message : qftest::readLogMessages())
    for (const char *complaint : {"Error", "Cannot", "Unrecognized", "not found"})
      EXPECT_EQ(std::string::npos, message.find(complaint)) << message;
  for (const char *label : {"player", "player-u", "player-ur", "player-ul", "player-l", "player-r",
                            "player-dl", "player-dr", "player-d", "bullet", "rifle", "shotgun",
                            "healthpack", "ammo", "gamestart", "megaghost", "ghost", "ruins1",
                            "ruins2", "ruins3", "gameover"})
    EXPECT_NE(nullptr, resources.getSprite(label)) << label;
  for (const char *label : {"fire", "ghost1", "ghost2", "game over"})
    EXPECT_NE(nullptr, resources.getSound(label)) << label;
  for (const char *label : {"game music", "start music"})
    EXPECT_NE(nullptr, resources.getMusic(label)) << label;
}

TEST_F(GameBuildTest, AKeyOnTheStartScreenBuildsAGameOfTheseObjects) {
  loadResources();
  GameStart *p_start = new GameStart;
  pass();
  ASSERT_EQ((std::map<std::string, int>{{"GameStart", 1}}), qftest::countByType());
  pass([] {
    key(qf::KEY_G, qf::KEY_PRESSED);
    key(qf::KEY_G, qf::KEY_DOWN);
  });
  // The player and its reticle, the points and lives displays, the weapon
  // display, 30 ghosts, 149 plants, 20 ruins and 5 items of any kinds.
  const std::map<std::string, int> expected = {
      {"GameStart", 1}, {"Player", 1}, {"Reticle", 1}, {"ViewObject", 2}, {"WeaponView", 1},
      {"ghost", 30},    {"Plant", 149}, {"Ruins", 20}, {"item", 5}};
  EXPECT_EQ(expected, countWithItemsTogether());
  EXPECT_FALSE(p_start->isActive());

  // Every object found its picture: nothing was reported missing.
  for (const std::string &message : qftest::readLogMessages())
    EXPECT_EQ(std::string::npos, message.find("not found")) << message;
  auto *p_player = dynamic_cast<Player *>(qftest::onlyObjectOfType("Player"));
  ASSERT_NE(nullptr, p_player);
  EXPECT_EQ(qf::ResourceManager::getInstance().getSprite("player"), p_player->getSprite());

  // The game runs: the player walks and shoots.
  passes(20, [] {
    key(qf::KEY_D, qf::KEY_DOWN);
    mouse(qf::PRESSED, qf::MOUSE_LEFT, qf::Position(70, 12));
  });
  EXPECT_EQ(qf::Position(145, 125), p_player->getPosition());
  EXPECT_EQ(1u, qftest::objectsOfType("Bullet").size());
  std::map<std::string, int> counts = countWithItemsTogether();
  counts.erase("Bullet");
  EXPECT_EQ(expected, counts);
}

} // namespace
