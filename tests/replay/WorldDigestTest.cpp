// The world's digest: each kind of change shows in its own part, and
// nothing else (object ids) does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <quillfen/core/LogManager.h>
#include <quillfen/hud/ViewObject.h>
#include <quillfen/replay/internal/WorldDigest.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

#include "support/ScratchDir.h"

namespace {

// A small world: a hard block, a spectral drifter and a points display.
struct SmallWorld {
  // The members below are initialised before this body runs, so the pointers are ready to use
  // here.
  SmallWorld() {
    block->setType("block");
    block->setPosition(qf::Position(10, 5));
    drifter->setSolidness(qf::SPECTRAL);
    drifter->setXVelocity(0.5f);
    display->setViewString("POINTS");
    display->setValue(120);
  }

  // These three objects are what the objects part counts in the id test. SmallWorld deletes none
  // of them when it goes out of scope.
  qf::Object *block = new qf::Object;
  qf::Object *drifter = new qf::Object;
  qf::ViewObject *display = new qf::ViewObject;
};

class WorldDigestTest : public testing::Test {
protected:
  void SetUp() override {
    // The log starts before the world and, in TearDown, stops after it.
    qf::LogManager::getInstance().startUp();
    restartWorld();
  }
  void TearDown() override {
    qf::WorldManager::getInstance().shutDown();
    qf::LogManager::getInstance().shutDown();
  }

  // An empty world with an 80 by 24 view.
  static void restartWorld() {
    qf::WorldManager &world = qf::WorldManager::getInstance();
    // Shutting down first lets a test call this again for a fresh world, without the changes of
    // the case before.
    world.shutDown();
    world.startUp();
    world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  }

  // As a member, the folder is there before SetUp starts the log and goes only after TearDown has
  // stopped it.
  qftest::ScratchDir dir;
};

// Names come out in the order of DigestPart, so expected lists must be written in that order.
// Equal digests give an empty list.
std::vector<std::string> differingParts(const qf::Digest &a, const qf::Digest &b) {
  std::vector<std::string> parts;
  for (int i = 0; i < qf::DIGEST_PART_COUNT; i++)
    if (a.parts[i] != b.parts[i])
      parts.push_back(qf::digestPartName(static_cast<qf::DigestPart>(i)));
  return parts;
}

TEST_F(WorldDigestTest, EachChangeShowsInItsOwnPart) {
  using Parts = std::vector<std::string>;
  // A new plain object adds to each of these parts but not to the displays or the view.
  const Parts everything_of_an_object = {"objects", "types", "positions", "velocities", "sprites"};
  const struct {
    const char *what;
    std::function<void(SmallWorld &)> change;
    // The complete list of parts that may differ: a change that shows in one part too many fails
    // just like one that does not show.
    Parts parts;
  } cases[] = {
      {"a move", [](SmallWorld &w) { w.block->setPosition(qf::Position(11, 5)); }, {"positions"}},
      {"a box", [](SmallWorld &w) { w.block->setBox(qf::Box(qf::Position(0, 0), 2, 1)); },
       {"positions"}},
      {"a velocity", [](SmallWorld &w) { w.drifter->setYVelocity(-0.25f); }, {"velocities"}},
      {"a type", [](SmallWorld &w) { w.block->setType("Block"); }, {"types"}},
      {"a solidness", [](SmallWorld &w) { w.block->setSolidness(qf::SOFT); }, {"types"}},
      {"an altitude", [](SmallWorld &w) { w.drifter->setAltitude(3); }, {"types"}},
      {"going inactive", [](SmallWorld &w) { w.display->setActive(false); }, {"types"}},
      {"an animation frame", [](SmallWorld &w) { w.block->setSpriteIndex(1); }, {"sprites"}},
      {"a display's value", [](SmallWorld &w) { w.display->setValue(130); }, {"displays"}},
      {"a display's colour", [](SmallWorld &w) { w.display->setColor(qf::RED); }, {"displays"}},
      {"a scrolled view",
       [](SmallWorld &) { qf::WorldManager::getInstance().setView(qf::Box(qf::Position(1, 0), 80, 24)); },
       {"view"}},
      {"one more object", [](SmallWorld &) { new qf::Object; }, everything_of_an_object},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same world, so a difference can come only from its own change.
    restartWorld();
    SmallWorld world;
    const qf::Digest before = qf::digestWorld();
    EXPECT_EQ(before, qf::digestWorld()) << "a digest must not change what it digests";
    c.change(world);
    EXPECT_EQ(c.parts, differingParts(before, qf::digestWorld()));
  }
}

TEST_F(WorldDigestTest, TheSameWorldWithOtherObjectIdsHasTheSameDigest) {
  SmallWorld first;
  const qf::Digest digest = qf::digestWorld();
  EXPECT_EQ("3", digest.parts[qf::DIGEST_OBJECTS]);
  EXPECT_EQ("0,0,80,24", digest.parts[qf::DIGEST_VIEW]);
  // Kept as a number, since the objects of the first world are not used after the restart.
  const int first_id = first.block->getId();

  restartWorld();
  delete new qf::Object; // uses up an id
  SmallWorld second;
  // With equal ids the comparison below would prove nothing, so the test stops here if the deleted
  // object did not shift them.
  ASSERT_NE(first_id, second.block->getId());
  EXPECT_EQ(digest, qf::digestWorld());
}

} // namespace
