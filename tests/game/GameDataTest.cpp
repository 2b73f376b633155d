// Where the game finds its sprites/ and sounds/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <quillfen/resources/ResourceManager.h>

#include "support/GameTestSupport.h"
#include "Resources.h"

using qftest::GameStage;

namespace {

const std::string USING_SOURCE_TREE =
    std::string("ResourceManager::findDataFolder(): Using the game's data in '") + QF_SOURCE_DIR +
    "'.";

class GameData : public GameStage {
public:
  GameData() : GameStage(0, std::nullopt) {}
};

} // namespace

// With nothing in the working folder, the game's data is looked for in the
// folders QF_DATA_DIR names (here the source tree, after one that is not
// there), and the folder found is logged.
TEST_F(GameData, WithoutDataInTheWorkingFolderTheGameLoadsItFromWhereQfDataDirSays) {
  setenv("QF_DATA_DIR", (std::string("/no/such/folder:") + QF_SOURCE_DIR).c_str(), 1);
  loadResources();
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  EXPECT_EQ(21, resources.getSpriteCount());
  EXPECT_EQ(4, resources.getSoundCount());
  EXPECT_EQ(2, resources.getMusicCount());
  EXPECT_TRUE(qftest::logHas(USING_SOURCE_TREE));
  EXPECT_EQ(QF_SOURCE_DIR, resources.getDataFolder());
}

// Nowhere: every place looked is named, and each file's failure follows.
TEST_F(GameData, WithoutDataAnywhereEveryPlaceLookedIsNamed) {
  setenv("QF_DATA_DIR", "/no/such/folder", 1);
  loadResources();
  EXPECT_EQ(0, qf::ResourceManager::getInstance().getSpriteCount());
  EXPECT_TRUE(qftest::logHas("ResourceManager::findDataFolder(): Warning! No folder holding "
                             "sprites/, sounds/; looked in:"));
  EXPECT_TRUE(qftest::logHas("    '/no/such/folder'"));
  EXPECT_TRUE(qftest::logHas(
      "ResourceManager::loadSprite(): Cannot open file 'sprites/player/player-spr.txt'"));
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
