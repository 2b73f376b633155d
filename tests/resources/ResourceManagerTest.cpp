#include <gtest/gtest.h>

#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>

#include "ResourceTestSupport.h"
#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

std::string example() { return qftest::fixturePath("sprites/example.txt"); }

} // namespace

TEST(ResourceManagerSprites, NothingLoadsBeforeStartUp) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  EXPECT_EQ("ResourceManager", rm.getType());
  EXPECT_EQ(-1, rm.loadSprite(example(), "ghost"));
  EXPECT_EQ(std::vector<std::string>{"ResourceManager not started!"}, qftest::readLogMessages());
  EXPECT_EQ(0, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("ghost"));
}

TEST(ResourceManagerSprites, SameFileUnderTwoLabelsGivesTwoSprites) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSprite(example(), "left"));
  ASSERT_EQ(0, rm.loadSprite(example(), "right"));
  qf::Sprite *p_left = rm.getSprite("left");
  qf::Sprite *p_right = rm.getSprite("right");
  ASSERT_NE(nullptr, p_left);
  ASSERT_NE(nullptr, p_right);
  EXPECT_NE(p_left, p_right);
  p_left->setColor(qf::RED);
  EXPECT_EQ(qf::GREEN, p_right->getColor());
  EXPECT_EQ("left", p_left->getLabel());
  EXPECT_EQ("right", p_right->getLabel());
  EXPECT_EQ(2, rm.getSpriteCount());
}

TEST(ResourceManagerSprites, LookupFindsTheEarliestExactLabel) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSprite(qftest::fixturePath("sprites/color-default.txt"), "ghost"));
  ASSERT_EQ(0, rm.loadSprite(example(), "ghost"));
  ASSERT_EQ(0, rm.loadSprite(example(), "Ghost"));
  EXPECT_EQ(3, rm.getSpriteCount());
  ASSERT_NE(nullptr, rm.getSprite("ghost"));
  EXPECT_EQ(qf::WHITE, rm.getSprite("ghost")->getColor()) << "the first one loaded";
  EXPECT_EQ(qf::GREEN, rm.getSprite("Ghost")->getColor());
  EXPECT_NE(rm.getSprite("ghost"), rm.getSprite("Ghost"));
  for (const char *label : {"ghos", "ghost ", "GHOST", ""})
    EXPECT_EQ(nullptr, rm.getSprite(label)) << "'" << label << "'";
  EXPECT_TRUE(qftest::readLogMessages().empty()) << "lookups log nothing";
}

TEST(ResourceManagerSprites, TableHoldsAThousandAndRefusesMore) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  for (int i = 0; i < qf::MAX_SPRITES; i++)
    ASSERT_EQ(0, rm.loadSprite(example(), "s" + std::to_string(i))) << i;
  EXPECT_EQ(1000, rm.getSpriteCount());
  EXPECT_EQ(-1, rm.loadSprite(example(), "one too many"));
  EXPECT_EQ(-1, rm.loadSprite("no-such-file.txt", "one too many"));
  const std::vector<std::string> expected = {
      "ResourceManager::loadSprite(): Unable to add more Sprites (max is 1000)", "",
      "ResourceManager::loadSprite(): Unable to add more Sprites (max is 1000)", ""};
  EXPECT_EQ(expected, qftest::readLogMessages());
  EXPECT_EQ(1000, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("one too many"));
  ASSERT_NE(nullptr, rm.getSprite("s999"));
  EXPECT_EQ("s999", rm.getSprite("s999")->getLabel());
}

TEST(ResourceManagerSprites, ShutDownForgetsEverySprite) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSprite(example(), "ghost"));
  rm.shutDown();
  EXPECT_FALSE(rm.isStarted());
  EXPECT_EQ(0, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("ghost"));
  EXPECT_EQ(-1, rm.loadSprite(example(), "ghost"));
  EXPECT_TRUE(qftest::logHas("ResourceManager not started!"));
}

// Starting again without a shut-down empties the table for new loads, but a
// sprite an object still draws stays valid until the shut-down.
TEST(ResourceManagerSprites, RestartWithoutShutDownKeepsOldSpritesAlive) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSprite(example(), "old"));
  qf::Sprite *p_old = rm.getSprite("old");
  rm.startUp();
  EXPECT_EQ(0, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("old"));
  ASSERT_EQ(0, rm.loadSprite(qftest::fixturePath("sprites/color-default.txt"), "new"));
  EXPECT_EQ("old", p_old->getLabel());
  EXPECT_EQ("_o_( )", p_old->getFrame(1).getString());
  EXPECT_EQ(qf::GREEN, p_old->getColor());
  rm.shutDown();
}

