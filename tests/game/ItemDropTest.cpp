// Item drops: their kinds and proportions, and who can take them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/WorldManager.h>

#include "ItemDrop.h"
#include "support/GameTestSupport.h"

using qftest::GameStage;
using qftest::Prop;

namespace {

// Items in these tests are made with a bare new and held by raw pointer. None is deleted directly:
// they leave through the world's delete marks, which take effect at the next update().
class ItemDropTest : public GameStage {
protected:
  // Passes numbered from 1; the random numbers seeded with 1.
  ItemDropTest() : GameStage(1, 1) {}

  qf::WorldManager &world = qf::WorldManager::getInstance();
};

// The shares 9, 25, 15 and 50 add up to 99, so 99000 items should give about 1000 for each point
// of share, such as 9000 health packs.
TEST_F(ItemDropTest, KindsComeNineTwentyFiveFifteenFiftyInNinetyNine) {
  qftest::loadSprite("sprites/example.txt", {"healthpack", "rifle", "shotgun", "ammo"});
  const std::map<std::string, std::string> sprite_of = {
      {"HealthPack", "healthpack"}, {"Rifle", "rifle"}, {"Shotgun", "shotgun"}, {"Ammo", "ammo"}};
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  // A fixed seed repeats the same draws on each run with the same C library, so the 4% margin
  // cannot pass one time and fail the next.
  std::srand(99);
  std::map<std::string, int> counts;
  const int total = 99000;
  for (int made = 0; made < total; made++) {
    auto *p_item = new ItemDrop;
    const std::string type = p_item->getType();
    counts[type]++;
    // An unknown kind must stop the test here by name, because at() on the next line would throw
    // for it.
    ASSERT_EQ(1u, sprite_of.count(type)) << type;
    ASSERT_EQ(resources.getSprite(sprite_of.at(type)), p_item->getSprite());
    // After each 1000 items, first when made is 999, all four kinds are marked and removed, so the
    // world does not have to hold 99000 objects at once.
    if (made % 1000 == 999) {
      for (const auto &kind : sprite_of)
        qftest::markAll(kind.first);
      world.update();
    }
  }
  // Within 4% of 9000, 25000, 15000 and 50000.
  const std::map<std::string, int> expected = {
      {"HealthPack", 9000}, {"Rifle", 25000}, {"Shotgun", 15000}, {"Ammo", 50000}};
  for (const auto &kind : expected) {
    // Multiplying before dividing keeps the integer bounds exact: 9000 gives 8640 to 9360. A kind
    // that never came counts as 0 and fails the lower bound.
    EXPECT_GE(counts[kind.first], kind.second * 96 / 100) << kind.first;
    EXPECT_LE(counts[kind.first], kind.second * 104 / 100) << kind.first;
  }
}

TEST_F(ItemDropTest, TheKindChangesExactlyAtTheTableBoundaries) {
  // For each draw of 1 to 99 that sits on a boundary, a seed whose first
  // draw gives it; the item made after that seed must be of the kind.
  const std::map<int, std::string> boundaries = {
      {1, "HealthPack"}, {9, "HealthPack"}, {10, "Rifle"},  {34, "Rifle"},
      {35, "Shotgun"},   {49, "Shotgun"},   {50, "Ammo"},   {99, "Ammo"}};
  std::map<int, unsigned int> seed_for;
  // The search stops once all eight draws have a seed; the first seed found for a draw is kept.
  for (unsigned int seed = 1; seed < 100000 && seed_for.size() < boundaries.size(); seed++) {
    std::srand(seed);
    // This must stay the same calculation as the item's own draw, and that draw must be the first
    // rand() its constructor makes, or the seeds found here would predict the wrong kinds.
    const int r = std::rand() % 99 + 1;
    if (boundaries.count(r) != 0 && seed_for.count(r) == 0)
      seed_for[r] = seed;
  }
  // Without this check, seed_for[] below would quietly insert seed 0 for a draw that was not
  // found.
  ASSERT_EQ(boundaries.size(), seed_for.size());
  for (const auto &boundary : boundaries) {
    std::srand(seed_for[boundary.first]);
    auto *p_item = new ItemDrop;
    EXPECT_EQ(boundary.second, p_item->getType()) << "draw " << boundary.first;
    EXPECT_EQ(qf::Position(0, 0), p_item->getPosition());
    EXPECT_EQ(qf::SOFT, p_item->getSolidness());
    EXPECT_EQ(2, p_item->getAltitude());
  }
}

TEST_F(ItemDropTest, OnlyThePlayersTouchTakesIt) {
  struct Case {
    const char *toucher;
    bool item_moves; // the item runs into the toucher, rather than the other way
    bool taken;
  };
  const Case cases[] = {
      {"Player", false, true}, {"Player", true, true},   {"ghost", false, false},
      {"ghost", true, false},  {"Bullet", false, false}, {"Rifle", true, false},
  };
  for (const Case &c : cases) {
    auto *p_item = new ItemDrop;
    p_item->setPosition(qf::Position(50, 50));
    Prop *p_toucher = new Prop(c.toucher, qf::SOFT, qf::Position(48, 50));
    if (c.item_moves)
      world.moveObject(p_item, qf::Position(48, 50));
    else
      world.moveObject(p_toucher, qf::Position(50, 50));
    // One collision on the toucher shows that the two really met, so an item left in the world was
    // refused and not merely missed.
    EXPECT_EQ(1, p_toucher->collisions) << c.toucher;
    world.update();
    // A taken item may be gone after update(), so p_item serves only as an address to look up from
    // here on, unless the case says it stays.
    EXPECT_EQ(!c.taken, qftest::inWorld(p_item)) << c.toucher << ", item moving " << c.item_moves;
    // The toucher itself is never removed by the item.
    EXPECT_TRUE(qftest::inWorld(p_toucher)) << c.toucher;
    // Both cells are emptied before the next case, which uses the same positions.
    world.markForDelete(p_toucher);
    if (!c.taken)
      world.markForDelete(p_item);
    world.update();
  }
}

// The handler is called directly. It answers 1 for a collision even with a ghost, so the result
// means the event was handled, not that the item was taken.
TEST_F(ItemDropTest, AnswersCollisionEventsOnly) {
  auto *p_item = new ItemDrop;
  const qf::EventStep step(1);
  EXPECT_EQ(0, p_item->eventHandler(&step));
  Prop *p_other = new Prop("ghost", qf::SOFT, qf::Position(0, 0));
  const qf::EventCollision collision(p_other, p_item, qf::Position(0, 0));
  EXPECT_EQ(1, p_item->eventHandler(&collision));
}

// No sprite is loaded here, so whatever kind the seed gives lacks its picture, and the item keeps
// a box of one cell.
TEST_F(ItemDropTest, AMissingPictureIsNamedByTheItemsKind) {
  std::srand(3);
  auto *p_item = new ItemDrop;
  EXPECT_TRUE(qftest::logHas("ItemDrop::ItemDrop(): Warning! Sprite '" + p_item->getType() +
                             "' not found"));
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 1, 1), p_item->getBox());
}

} // namespace
