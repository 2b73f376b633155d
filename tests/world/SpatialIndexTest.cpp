#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/world/internal/PlaceIndexing.h>
#include <quillfen/world/internal/SolidIndex.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/Geometry.h>
#include <quillfen/world/SceneGraph.h>

#include "AllocationCounter.h"
#include "WorldTestSupport.h"

using qf::Box;
using qf::Object;
using qf::Position;
using Objects = std::vector<Object *>;

namespace {

class SpatialIndex : public qftest::WorldTest {
protected:
  // The collisions of p_o standing at where, through the index and by the
  // scan of every solid object.
  Objects indexed(Object *p_o, Position where) {
    qf::engineSwitches().scan_every_solid = false;
    return qftest::itemsOf(world.getCollisions(p_o, where));
  }
  Objects scanned(Object *p_o, Position where) {
    qf::engineSwitches().scan_every_solid = true;
    const Objects items = qftest::itemsOf(world.getCollisions(p_o, where));
    qf::engineSwitches().scan_every_solid = false;
    return items;
  }
};

// A solid object whose world box is exactly box.
Object *objectCovering(Box box) {
  auto *p_o = new Object;
  p_o->setPosition(box.getCorner());
  p_o->setBox(Box(Position(0, 0), box.getHorizontal(), box.getVertical()));
  return p_o;
}

} // namespace

// Boxes up to 4 cells each way are listed in 4-cell buckets, boxes up to 32
// in 32-cell buckets, larger ones apart; each case puts the cells that
// decide the answer in a different bucket from the rest of the box, or far
// out in the coordinates. Boxes of no or negative extent still meet a box
// that holds their corner.
// Two cells share a bucket exactly when their buckets are the same, on
// either side of 0 and at the ends of the coordinates.
TEST(PlaceIndexing, CellsShareABucketExactlyWhenTheirBucketsAreTheSame) {
  const struct {
    long long a, b;
    bool same;
  } cases[] = {
      {0, 63, true},           {63, 64, false},          {-1, 0, false},
      {-1, -64, true},         {-64, -65, false},        {-65, -128, true},
      {LLONG_MIN, LLONG_MIN + 63, true}, {LLONG_MIN + 63, LLONG_MIN + 64, false},
      {LLONG_MAX, LLONG_MAX - 63, true}, {LLONG_MIN, LLONG_MAX, false},
      {INT_MIN, INT_MIN + 63, true},     {INT_MAX, INT_MAX - 64, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.same, qf::sameBucket(c.a, c.b, 6)) << c.a << " and " << c.b;
    EXPECT_EQ(c.same, qf::sameBucket(c.b, c.a, 6)) << c.b << " and " << c.a;
    EXPECT_EQ(qf::bucketOf(c.a, 6) == qf::bucketOf(c.b, 6), qf::sameBucket(c.a, c.b, 6))
        << c.a << " and " << c.b;
  }
}

TEST_F(SpatialIndex, EveryShapeOfBoxIsFoundWhereverItIs) {
  const struct Case {
    const char *what;
    Box other;
    Box mover;
    bool hit;
  } cases[] = {
      {"corners at the largest cell", Box(Position(INT_MAX, INT_MAX), 1, 1),
       Box(Position(INT_MAX - 3, INT_MAX - 3), 4, 4), true},
      {"corners at the smallest cell", Box(Position(INT_MIN, INT_MIN), 1, 1),
       Box(Position(INT_MIN, INT_MIN), 1, 1), true},
      {"a box from the smallest cell up to -2", Box(Position(INT_MIN, INT_MIN), INT_MAX, INT_MAX),
       Box(Position(-2, -2), 1, 1), true},
      {"that box stops short of -1", Box(Position(INT_MIN, INT_MIN), INT_MAX, INT_MAX),
       Box(Position(-1, -1), 1, 1), false},
      {"no extent, corner inside the mover's last bucket", Box(Position(16, 3), 0, 0),
       Box(Position(10, 0), 8, 8), true},
      {"no extent, corner just past the mover", Box(Position(18, 3), 0, 0),
       Box(Position(10, 0), 8, 8), false},
      {"negative extent, corner on the mover", Box(Position(24, -9), -4, -4),
       Box(Position(24, -9), 1, 1), true},
      {"a mover of no extent on a box's first cell", Box(Position(30, 30), 1, 1),
       Box(Position(30, 30), 0, 0), true},
      {"a mover of no extent beside a box", Box(Position(30, 30), 1, 1),
       Box(Position(31, 30), 0, 0), false},
      {"a mover with negative extent inside a wide box", Box(Position(-20, 5), 40, 1),
       Box(Position(17, 5), -3, -3), true},
      {"a box of the largest small size reaching in from the bucket before",
       Box(Position(5, 2), 4, 1), Box(Position(8, 2), 1, 1), true},
      {"the same box one cell short", Box(Position(4, 2), 4, 1), Box(Position(8, 2), 1, 1), false},
      {"a tall box reaching down from the bucket above", Box(Position(2, 5), 1, 4),
       Box(Position(2, 8), 1, 1), true},
      {"a box of the largest large size reaching in from the bucket before",
       Box(Position(10, 40), 32, 3), Box(Position(41, 41), 1, 1), true},
      {"the same box one cell short", Box(Position(9, 40), 32, 3), Box(Position(41, 41), 1, 1),
       false},
      {"a box one cell too large for the buckets", Box(Position(-20, 7), 33, 1),
       Box(Position(12, 7), 1, 1), true},
      {"a box too large for buckets, met at its far end", Box(Position(-1000, -1000), 2000, 2000),
       Box(Position(999, 999), 1, 1), true},
      {"a mover too large for buckets", Box(Position(123456, -654321), 1, 1),
       Box(Position(INT_MIN, INT_MIN), INT_MAX, INT_MAX), false},
      {"a mover too large for buckets, covering the box", Box(Position(-123456, -654321), 1, 1),
       Box(Position(INT_MIN, INT_MIN), INT_MAX, INT_MAX), true},
  };
  for (const Case &c : cases) {
    Object *p_other = objectCovering(c.other);
    Object *p_mover = objectCovering(Box(Position(0, 0), 1, 1));
    p_mover->setSolidness(qf::SPECTRAL);
    p_mover->setBox(Box(Position(0, 0), c.mover.getHorizontal(), c.mover.getVertical()));
    const Objects expected = c.hit ? Objects{p_other} : Objects{};
    EXPECT_EQ(expected, indexed(p_mover, c.mover.getCorner())) << c.what;
    EXPECT_EQ(expected, scanned(p_mover, c.mover.getCorner())) << c.what;
    world.markForDelete(p_other);
    world.markForDelete(p_mover);
    world.update();
  }
}

// The solid list's order is the order objects were last added to it: a
// solidness change or a sleep moves an object to the end.
TEST_F(SpatialIndex, CollisionsComeInTheOrderObjectsLastBecameSolid) {
  Object *p_a = objectCovering(Box(Position(40, 40), 3, 3));
  Object *p_b = objectCovering(Box(Position(41, 41), 3, 3));
  Object *p_c = objectCovering(Box(Position(38, 38), 3, 3));
  Object *p_mover = objectCovering(Box(Position(0, 0), 2, 2));
  const Position onto_all(40, 40);
  EXPECT_EQ((Objects{p_a, p_b, p_c}), indexed(p_mover, onto_all));

  ASSERT_EQ(0, p_b->setSolidness(qf::SOFT));
  ASSERT_EQ(0, p_a->setActive(false));
  ASSERT_EQ(0, p_a->setActive(true));
  EXPECT_EQ((Objects{p_c, p_b, p_a}), indexed(p_mover, onto_all));

  ASSERT_EQ(0, p_c->setSolidness(qf::SPECTRAL));
  ASSERT_EQ(0, p_c->setSolidness(qf::HARD));
  EXPECT_EQ((Objects{p_b, p_a, p_c}), indexed(p_mover, onto_all));
  EXPECT_EQ(scanned(p_mover, onto_all), indexed(p_mover, onto_all));
}

// A crowd on one cell fills its bucket's bin and the bins after it, which
// other buckets' objects also use; every change keeps each found, in order.
TEST_F(SpatialIndex, ACrowdOnOneCellIsFoundWholeThroughEveryChange) {
  std::vector<Object *> crowd;
  for (int i = 0; i < 40; i++)
    crowd.push_back(objectCovering(Box(Position(50, 50), 1, 1)));
  for (int i = 0; i < 64; i++)
    objectCovering(Box(Position(35 + 4 * (i % 8), 35 + 4 * (i / 8)), 2, 2));
  Object *p_mover = objectCovering(Box(Position(0, 0), 3, 3));
  p_mover->setSolidness(qf::SPECTRAL);
  const auto crowdFound = [&](const char *when, std::size_t expected) {
    for (int dx = -3; dx <= 3; dx += 3) {
      const Position where(49 + dx, 49);
      const Objects found = indexed(p_mover, where);
      EXPECT_EQ(scanned(p_mover, where), found) << when;
    }
    const Objects found = indexed(p_mover, Position(49, 49));
    EXPECT_EQ(expected, static_cast<std::size_t>(std::count_if(
                            found.begin(), found.end(),
                            [](const Object *p_o) { return p_o->getPosition() == Position(50, 50); })))
        << when;
  };
  crowdFound("all in", 40);
  for (std::size_t i = 0; i < crowd.size(); i += 3)
    world.markForDelete(crowd[i]);
  world.update();
  crowdFound("a third deleted", 26);
  for (std::size_t i = 1; i < crowd.size(); i += 3)
    crowd[i]->setPosition(Position(70, 50));
  crowdFound("a third moved away", 13);
  for (std::size_t i = 1; i < crowd.size(); i += 3)
    crowd[i]->setPosition(Position(50, 50));
  crowdFound("moved back", 26);
  for (std::size_t i = 2; i < crowd.size(); i += 3) {
    ASSERT_EQ(0, crowd[i]->setSolidness(qf::SPECTRAL));
    ASSERT_EQ(0, crowd[i]->setSolidness(qf::SOFT));
  }
  crowdFound("made solid again, last in order", 26);
}

// Objects that keep crossing into buckets no one else is in leave no empty
// buckets behind: the one each leaves is the one the next crossing takes,
// with its room, so after the first crossings the index allocates nothing.
// Each is found where it is and nowhere it was.
TEST_F(SpatialIndex, TravellersAcrossManyBucketsAllocateNothingAndAreFoundWhereTheyAre) {
  Object *p_near = objectCovering(Box(Position(0, 0), 1, 1));
  std::vector<Object *> travellers;
  for (int i = 0; i < 3; i++)
    travellers.push_back(objectCovering(Box(Position(0, 200 * i), 2, 2)));
  const auto travelTo = [&](int step) {
    for (std::size_t i = 0; i < travellers.size(); i++)
      travellers[i]->setPosition(Position(130 * step, 200 * static_cast<int>(i)));
  };
  for (int step = 1; step <= 4; step++)
    travelTo(step);
  const long before = qftest::allocationCount();
  for (int step = 5; step <= 2000; step++)
    travelTo(step);
  EXPECT_EQ(before, qftest::allocationCount());

  qf::SceneGraph &graph = world.getSceneGraph();
  const int altitude = p_near->getAltitude();
  Objects found;
  ASSERT_TRUE(graph.visibleObjectsIn(Box(Position(130 * 2000 - 10, -10), 40, 600), altitude, found));
  EXPECT_EQ(travellers, found);
  ASSERT_TRUE(graph.visibleObjectsIn(Box(Position(-10, -10), 40, 600), altitude, found));
  EXPECT_EQ((Objects{p_near}), found);
  ASSERT_TRUE(graph.visibleObjectsIn(Box(Position(130 * 1000 - 10, -10), 40, 600), altitude, found));
  EXPECT_TRUE(found.empty());
}

// When the stamps run out, the listings are numbered again in their order:
// the objects still come in the order they were indexed, in either grid
// and in the list of large ones, and a later one still comes last.
TEST_F(SpatialIndex, StampsRunningOutAreNumberedAgainInTheSameOrder) {
  qf::SolidIndex index;
  const Box boxes[] = {Box(Position(0, 0), 1, 1), Box(Position(-5, -5), 10, 10),
                       Box(Position(-20, -20), 40, 40)};
  Objects made;
  for (int i = 0; i < 9; i++) {
    Object *p_o = objectCovering(boxes[i % 3]);
    // Out of the world's lists, so that only this index keeps its place.
    ASSERT_EQ(0, p_o->setActive(false));
    made.push_back(p_o);
  }
  index.setNextStamp(qf::SolidIndex::STAMP_LIMIT - 4);
  for (Object *p_o : made)
    index.insert(p_o);
  const Box at_origin(Position(0, 0), 1, 1);
  Objects found;
  ASSERT_TRUE(index.collect(at_origin, nullptr, found));
  EXPECT_EQ(made, found);

  index.insert(made[0]);
  Objects expected(made.begin() + 1, made.end());
  expected.push_back(made[0]);
  found.clear();
  ASSERT_TRUE(index.collect(at_origin, nullptr, found));
  EXPECT_EQ(expected, found);

  for (Object *p_o : made)
    index.remove(p_o);
  EXPECT_EQ(0, index.getCount());
}

namespace {

// An object that writes its id to a list when it is drawn; some answer that
// they are drawn wherever they are, as heads-up-display items do.
class Marker : public Object {
public:
  Marker(std::vector<int> &drawn, bool anywhere) : drawn(drawn), anywhere(anywhere) {}
  void draw() override { drawn.push_back(getId()); }
  bool isViewObject() const override { return anywhere; }

private:
  std::vector<int> &drawn;
  bool anywhere;
};

// Makes random changes of every kind that can move an object, resize it or
// change whether it collides or is drawn, on a world of thousands of objects.
class Shaker {
public:
  Shaker(qf::WorldManager &world, unsigned seed) : world(world), rng(seed) {
    const int sizes[][2] = {{1, 1}, {3, 2}, {5, 3}, {9, 4}, {20, 12}, {120, 90}};
    for (const auto &size : sizes) {
      auto sprite = std::make_unique<qf::Sprite>(1);
      sprite->setWidth(size[0]);
      sprite->setHeight(size[1]);
      sprite->setLabel("s" + std::to_string(size[0]));
      sprites.push_back(std::move(sprite));
    }
  }

  void create() {
    auto *p_o = new Marker(drawn, pick(200) == 0);
    p_o->setPosition(somePlace());
    p_o->setBox(someBox());
    p_o->setSolidness(static_cast<qf::Solidness>(pick(3)));
    live.push_back(p_o);
  }

  // One change of a random kind to a random object.
  void change() {
    if (live.empty()) {
      create();
      return;
    }
    const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(live.size())));
    Object *p_o = live[at];
    switch (pick(12)) {
    case 0:
      p_o->setPosition(somePlace());
      break;
    case 10:
      p_o->setAltitude(pick(qf::MAX_ALTITUDE + 1));
      break;
    case 11:
      p_o->setVisible(!p_o->isVisible());
      break;
    case 1:
      p_o->setBox(someBox());
      break;
    case 2:
      p_o->setSolidness(static_cast<qf::Solidness>(pick(3)));
      break;
    case 3:
      p_o->setActive(!p_o->isActive());
      break;
    case 4:
      p_o->setSprite(pick(4) == 0 ? nullptr : sprites[static_cast<std::size_t>(pick(6))].get());
      break;
    case 5:
      p_o->setSpriteCenter(pick(2) == 0);
      break;
    case 6: {
      const Position at_place = somePlace();
      const Box box = someBox();
      p_o->deserialize("pos-x:" + std::to_string(at_place.getX()) +
                       ",pos-y:" + std::to_string(at_place.getY()) +
                       ",box-corner-x:" + std::to_string(box.getCorner().getX()) +
                       ",box-corner-y:" + std::to_string(box.getCorner().getY()) +
                       ",box-horizontal:" + std::to_string(box.getHorizontal()) +
                       ",box-vertical:" + std::to_string(box.getVertical()) + ",");
      break;
    }
    case 7:
      world.markForDelete(p_o);
      live[at] = live.back();
      live.pop_back();
      break;
    default:
      create();
      break;
    }
  }

  // A view somewhere in the world, mostly of a window's size, sometimes too
  // large for the index.
  Box someView() {
    const Position corner(pick(290) - 40, pick(290) - 40);
    if (pick(8) == 0)
      return Box(corner, 2000 + pick(3000), 1000 + pick(3000));
    return Box(corner, 20 + pick(140), 10 + pick(50));
  }

  // The ids of the objects drawn since the list was last emptied.
  std::vector<int> drawn;

  // A random object and a place a few cells from it (sometimes anywhere).
  Object *someMover() { return live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))]; }
  Position near(Object *p_o) {
    if (pick(10) == 0)
      return somePlace();
    const Position at = p_o->getPosition();
    return Position(qf::addClamped(at.getX(), pick(7) - 3), qf::addClamped(at.getY(), pick(7) - 3));
  }

private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // Mostly inside a 250 by 250 world, now and then far outside it.
  Position somePlace() {
    switch (pick(20)) {
    case 0:
      return Position(INT_MAX - pick(20), INT_MIN + pick(20));
    case 1:
      return Position(pick(2000001) - 1000000, pick(2000001) - 1000000);
    default:
      return Position(pick(290) - 20, pick(290) - 20);
    }
  }

  // Mostly small, sometimes empty, negative, too large for buckets or huge.
  Box someBox() {
    const Position corner(pick(9) - 6, pick(9) - 6);
    switch (pick(100)) {
    case 0:
      return Box(corner, pick(300), pick(300));
    case 1:
      return Box(corner, INT_MAX, pick(3));
    case 2:
    case 3:
    case 4:
      return Box(corner, -pick(5), pick(5) - 2);
    default:
      return Box(corner, pick(12), pick(12));
    }
  }

  qf::WorldManager &world;
  std::mt19937 rng;
  std::vector<std::unique_ptr<qf::Sprite>> sprites;
  // Objects in the world and not marked for deletion.
  Objects live;
};

} // namespace

namespace {

// Whether an object's box is small enough for the buckets.
bool isSmall(const Object *p_o) {
  return p_o->getBox().getHorizontal() <= 12 && p_o->getBox().getVertical() <= 12;
}

} // namespace

TEST_F(SpatialIndex, GivesTheScansObjectsInTheScansOrderThroughEveryKindOfChange) {
  Shaker shaker(world, 20240607);
  for (int i = 0; i < 3000; i++)
    shaker.create();
  const int compared = 30 * 400;
  int with_collisions = 0;
  int with_several = 0;
  int with_small = 0;
  for (int round = 0; round < 30; round++) {
    for (int i = 0; i < 400; i++)
      shaker.change();
    world.update(); // deletes the marked objects
    for (int i = 0; i < 400; i++) {
      Object *p_mover = shaker.someMover();
      const Position where = shaker.near(p_mover);
      const Objects expected = scanned(p_mover, where);
      ASSERT_EQ(expected, indexed(p_mover, where))
          << "round " << round << ", move " << i << " of object " << p_mover->getId();
      with_collisions += expected.empty() ? 0 : 1;
      with_several += expected.size() > 1 ? 1 : 0;
      with_small += std::any_of(expected.begin(), expected.end(), isSmall) ? 1 : 0;
      world.moveObject(p_mover, where);
    }
  }
  // The worlds are crowded enough for the comparisons to mean something.
  EXPECT_GT(with_collisions, compared / 4);
  EXPECT_GT(with_several, compared / 20);
  EXPECT_GT(with_small, compared / 4) << "objects found through the buckets";
}

namespace {

// The ids a world draw gives, through the index or by testing every visible
// object.
std::vector<int> drawnBy(qf::WorldManager &world, Shaker &shaker, bool indexing) {
  qf::engineSwitches().scan_every_visible = !indexing;
  shaker.drawn.clear();
  world.draw();
  qf::engineSwitches().scan_every_visible = false;
  return shaker.drawn;
}

} // namespace

// Creations, deletions, moves, box, solidness, activity, altitude and
// visibility changes between draws; the view wanders and is now and then too
// large for the index.
TEST_F(SpatialIndex, DrawsWhatTheScanDrawsInTheScansOrderThroughEveryKindOfChange) {
  Shaker shaker(world, 20261218);
  for (int i = 0; i < 3000; i++)
    shaker.create();
  int drawn = 0;
  for (int round = 0; round < 300; round++) {
    for (int i = 0; i < 40; i++)
      shaker.change();
    for (int i = 0; i < 20; i++) {
      Object *p_mover = shaker.someMover();
      world.moveObject(p_mover, shaker.near(p_mover));
    }
    world.update(); // deletes the marked objects
    world.setView(shaker.someView());
    const std::vector<int> expected = drawnBy(world, shaker, false);
    ASSERT_EQ(expected, drawnBy(world, shaker, true))
        << "round " << round << ", view " << world.getView().getCorner().getX() << ","
        << world.getView().getCorner().getY() << " " << world.getView().getHorizontal() << " by "
        << world.getView().getVertical();
    drawn += static_cast<int>(expected.size());
  }
  // The views hold enough objects for the comparisons to mean something.
  EXPECT_GT(drawn, 300 * 50);
}

namespace {

// Drifters are made 2000 at the start and a few more by collisions.
const int MOST_DRIFTERS = 2500;

// A moving object that writes what it meets and reacts to some of it: it
// changes its solidness, its box or its place, marks what it hit, or drops a
// new object, so the moves of a pass change the world the later moves see.
class Drifter : public Object {
public:
  Drifter(std::vector<std::string> &journal, int &made, Position at, int seed)
      : journal(journal), made(made), number(made++), seed(seed) {
    setPosition(at);
    setBox(Box(Position(-(seed % 3), -(seed % 2)), 1 + seed % 4, 1 + seed % 3));
    setSolidness(seed % 5 == 0 ? qf::SOFT : qf::HARD);
    const float speeds[] = {-1.0f, -0.5f, 0.25f, 0.5f, 1.0f, 2.0f};
    setXVelocity(speeds[seed % 6]);
    setYVelocity(speeds[(seed / 6) % 6]);
  }

  ~Drifter() override { journal.push_back(std::to_string(number) + " deleted"); }

  void draw() override { journal.push_back(std::to_string(number) + " drawn"); }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() == qf::OUT_EVENT) {
      journal.push_back(std::to_string(number) + " out");
      setXVelocity(-getXVelocity());
      setYVelocity(-getYVelocity());
      return 1;
    }
    if (p_event->getType() != qf::COLLISION_EVENT)
      return 0;
    const auto *p_collision = static_cast<const qf::EventCollision *>(p_event);
    auto *p_first = static_cast<Drifter *>(p_collision->getObject1());
    auto *p_second = static_cast<Drifter *>(p_collision->getObject2());
    const Position at = p_collision->getPosition();
    journal.push_back(std::to_string(number) + " saw " + std::to_string(p_first->number) + "->" +
                      std::to_string(p_second->number) + " at " + std::to_string(at.getX()) + "," +
                      std::to_string(at.getY()));
    react(p_first == this ? p_second : p_first);
    return 1;
  }

private:
  void react(Drifter *p_other) {
    seen++;
    qf::WorldManager &world = qf::WorldManager::getInstance();
    switch ((seed + seen) % 11) {
    case 0:
      setSolidness(getSolidness() == qf::HARD ? qf::SOFT : qf::HARD);
      break;
    case 1:
      setBox(Box(getBox().getCorner(), getBox().getHorizontal() % 4 + 1, 2));
      break;
    case 2:
      setPosition(Position(getPosition().getX() + 5, getPosition().getY() - 3));
      break;
    case 3:
      world.markForDelete(p_other);
      break;
    case 4:
      if (made < MOST_DRIFTERS)
        new Drifter(journal, made, Position(getPosition().getX() - 2, getPosition().getY()),
                    seed + 7 * seen);
      break;
    case 5:
      setActive(false);
      setActive(true);
      break;
    case 6:
      setAltitude((getAltitude() + 1) % (qf::MAX_ALTITUDE + 1));
      break;
    case 7:
      setVisible(!isVisible());
      break;
    default:
      break;
    }
  }

  std::vector<std::string> &journal;
  int &made;
  int number;
  int seed;
  int seen = 0;
};

// What the drifters of one seeded world write in passes updates, each
// followed by a draw through a view that moves about.
std::vector<std::string> drift(qf::WorldManager &world, bool indexing, int passes) {
  qf::engineSwitches().scan_every_solid = !indexing;
  qf::engineSwitches().scan_every_visible = !indexing;
  std::vector<std::string> journal;
  int made = 0;
  std::mt19937 rng(77);
  for (int i = 0; i < 2000; i++)
    new Drifter(journal, made, Position(static_cast<int>(rng() % 120), static_cast<int>(rng() % 120)),
                static_cast<int>(rng() % 1000));
  for (int pass = 0; pass < passes; pass++) {
    world.update();
    world.setView(Box(Position(pass * 2 % 100, pass * 3 % 100), 40, 20));
    world.draw();
  }
  world.shutDown();
  world.startUp();
  qf::engineSwitches().scan_every_visible = false;
  return journal;
}

} // namespace

TEST_F(SpatialIndex, AWorldOfMovingObjectsHearsTheSameCollisionsInTheSameOrder) {
  world.setBoundary(Box(Position(0, 0), 120, 120));
  const std::vector<std::string> with_index = drift(world, true, 40);
  world.setBoundary(Box(Position(0, 0), 120, 120));
  const std::vector<std::string> with_scan = drift(world, false, 40);
  ASSERT_EQ(with_scan.size(), with_index.size());
  for (std::size_t i = 0; i < with_scan.size(); i++)
    ASSERT_EQ(with_scan[i], with_index[i]) << "line " << i;
  EXPECT_GT(with_scan.size(), 20000u) << "a busy world";
}
