// Where the game finds its sprites/ and sounds/.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <quillfen/resources/ResourceManager.h>

#include "support/GameTestSupport.h"
#include "Resources.h"

using qftest::GameStage;

namespace {

const std::string USING_SOURCE_TREE =
    std::string("loadResources(): Using the game's data in '") + QF_SOURCE_DIR + "'.";

class GameData : public GameStage {
public:
  GameData() : GameStage(0, std::nullopt) {}
};

} // namespace

// This program runs from the build tree, where the source tree holds the
// game's data: an empty working folder is no obstacle.
TEST_F(GameData, WithoutDataInTheWorkingFolderTheGameLoadsItFromTheSourceTree) {
  loadResources();
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  EXPECT_EQ(21, resources.getSpriteCount());
  EXPECT_EQ(4, resources.getSoundCount());
  EXPECT_EQ(2, resources.getMusicCount());
  EXPECT_TRUE(qftest::logHas(USING_SOURCE_TREE));
}

// sprites/ and sounds/ in the working folder are the game's data, as they
// stand: here empty, so every file fails to load there and nothing is taken
// from elsewhere.
TEST_F(GameData, DataInTheWorkingFolderIsUsedEvenWhenFilesAreMissing) {
  std::filesystem::create_directory("sprites");
  std::filesystem::create_directory("sounds");
  loadResources();
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  EXPECT_EQ(0, resources.getSpriteCount());
  EXPECT_EQ(0, resources.getSoundCount());
  EXPECT_EQ(0, resources.getMusicCount());
  EXPECT_FALSE(qftest::logHas(USING_SOURCE_TREE));
  EXPECT_TRUE(qftest::logHas(
      "ResourceManager::loadSprite(): Cannot open file 'sprites/player/player-spr.txt'"));
  EXPECT_TRUE(qftest::logHas(
      "ResourceManager::loadSound(): Cannot load sound from file 'sounds/fire.wav'"));
}
