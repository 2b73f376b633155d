/*
 * Drives the world manager through moves, updates, deletions, view changes and draws, and checks
 * the positions, object lists and view they leave, along with the lines the probes write to the
 * journal. A probe joins the world as it is constructed, so the tests often drop the pointer that
 * new returns, and objects go through markForDelete() and update(), or through shutDown().
 * Handlers such as on_event and on_delete call back into the world in the middle of a move, an
 * update or a deletion, which is where order matters most. The expected numbers rest on a boundary
 * of columns and rows 0 to 249 and a view of 80 by 24 cells, unless a test sets its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstddef>
#include <cstdlib>

#include <quillfen/world/Geometry.h>

#include "WorldTestSupport.h"

using qf::Box;
using qf::Object;
using qf::Position;
using qftest::Journal;
using qftest::logHas;
using qftest::Probe;
using Lines = std::vector<std::string>;

namespace {

// These add nothing to the fixture; they give the tests separate suite names, so that one group
// can be run by a filter.
class WorldMove : public qftest::WorldTest {};
class WorldDelete : public qftest::WorldTest {};
class WorldView : public qftest::WorldTest {};
class WorldDraw : public qftest::WorldTest {};
class WorldUpdate : public qftest::WorldTest {};

// Used only in failure messages; the default branch stands for SPECTRAL.
const char *solidnessName(qf::Solidness solidness) {
  switch (solidness) {
  case qf::HARD:
    return "hard";
  case qf::SOFT:
    return "soft";
  default:
    return "spectral";
  }
}

} // namespace

// The table amounts to two grounds for refusal: both objects are hard, or the mover has no-soft
// set and the other is soft. A spectral object on either side means that the move succeeds and
// nobody is told. Being told does not depend on the result: a hard object moving onto a soft one
// gets 0, and both still hear of it.
TEST_F(WorldMove, EachCollisionRuleDecidesTheMoveAndWhoIsTold) {
  struct Case {
    qf::Solidness mover;
    bool no_soft;
    qf::Solidness other;
    int result;
    bool told;
  };
  const Case cases[] = {
      {qf::HARD, false, qf::HARD, -1, true},      {qf::HARD, true, qf::HARD, -1, true},
      {qf::HARD, false, qf::SOFT, 0, true},       {qf::HARD, true, qf::SOFT, -1, true},
      {qf::SOFT, false, qf::HARD, 0, true},       {qf::SOFT, true, qf::HARD, 0, true},
      {qf::SOFT, false, qf::SOFT, 0, true},       {qf::SOFT, true, qf::SOFT, -1, true},
      {qf::SPECTRAL, false, qf::HARD, 0, false},  {qf::SPECTRAL, true, qf::SOFT, 0, false},
      {qf::HARD, false, qf::SPECTRAL, 0, false},  {qf::SOFT, true, qf::SPECTRAL, 0, false},
  };
  int row = 0;
  for (const Case &c : cases) {
    // Each case gets its own row of the world, and its pair is deleted at the end, so no case can
    // collide with what another left.
    const int y = 10 * row++;
    const std::string what = std::string(solidnessName(c.mover)) + (c.no_soft ? " no-soft" : "") +
                             " onto " + solidnessName(c.other);
    auto *p_mover = new Probe("M", journal, Position(10, y), c.mover);
    p_mover->setNoSoft(c.no_soft);
    auto *p_other = new Probe("O", journal, Position(11, y), c.other);
    // Drops the "deleted" lines that the previous case's update wrote, so the comparison below
    // sees this move alone.
    journal.clear();
    EXPECT_EQ(c.result, world.moveObject(p_mover, Position(11, y))) << what;
    EXPECT_EQ(c.result == 0 ? Position(11, y) : Position(10, y), p_mover->getPosition()) << what;
    const std::string at = "at (11," + std::to_string(y) + ")";
    const Lines told = {"M: collision M->O " + at, "O: collision M->O " + at};
    EXPECT_EQ(c.told ? told : Lines{}, journal.all()) << what;
    world.markForDelete(p_mover);
    world.markForDelete(p_other);
    world.update();
  }
}

// At (10,0) the mover's box covers columns 10 to 12, so soft, hard and soft2 are in the way, far
// is not, and ghost overlaps but is spectral. The lines follow the order of creation, not of
// columns. The hard object settles the refusal, yet soft2, which comes after it, is still told.
// The position in each event is the one the mover asked for, even for the object at column 12.
TEST_F(WorldMove, EveryObjectInTheWayIsToldInListOrderEvenAfterTheMoveIsRefused) {
  auto *p_mover = new Probe("M", journal, Position(0, 0));
  p_mover->setBox(Box(Position(0, 0), 3, 1));
  new Probe("soft", journal, Position(12, 0), qf::SOFT);
  new Probe("hard", journal, Position(10, 0), qf::HARD);
  new Probe("far", journal, Position(20, 0), qf::HARD);
  new Probe("ghost", journal, Position(11, 0), qf::SPECTRAL);
  new Probe("soft2", journal, Position(11, 0), qf::SOFT);
  journal.clear();
  EXPECT_EQ(-1, world.moveObject(p_mover, Position(10, 0)));
  EXPECT_EQ((Lines{"M: collision M->soft at (10,0)", "soft: collision M->soft at (10,0)",
                   "M: collision M->hard at (10,0)", "hard: collision M->hard at (10,0)",
                   "M: collision M->soft2 at (10,0)", "soft2: collision M->soft2 at (10,0)"}),
            journal.all());
  EXPECT_EQ(Position(0, 0), p_mover->getPosition());
}

// Two hard objects would refuse this move. The bullet turns spectral while it is being told, and
// the move then succeeds, so the mover's solidness has to be read after its handler has run. The
// wall is told all the same.
TEST_F(WorldMove, AHandlerThatMakesItsObjectSpectralIsNotStopped) {
  auto *p_bullet = new Probe("bullet", journal, Position(5, 5));
  new Probe("wall", journal, Position(6, 5));
  p_bullet->on_event = [](Probe &self, const qf::Event *p_event) {
    if (p_event->getType() == qf::COLLISION_EVENT)
      self.setSolidness(qf::SPECTRAL);
  };
  EXPECT_EQ(0, world.moveObject(p_bullet, Position(6, 5)));
  EXPECT_EQ(Position(6, 5), p_bullet->getPosition());
  EXPECT_EQ(1, journal.count("wall: collision bullet->wall at (6,5)"));
}

TEST_F(WorldMove, TheRulesReadTheObjectInTheWayAsItsHandlerLeftIt) {
  auto *p_mover = new Probe("M", journal, Position(5, 5), qf::HARD);
  p_mover->setNoSoft(true);
  auto *p_other = new Probe("O", journal, Position(6, 5), qf::HARD);
  p_other->on_event = [](Probe &self, const qf::Event *) { self.setSolidness(qf::SOFT); };
  EXPECT_EQ(-1, world.moveObject(p_mover, Position(6, 5))) << "soft by the time of the check";
  EXPECT_EQ(Position(5, 5), p_mover->getPosition());
}

TEST_F(WorldMove, AnObjectIsToldOnceEachTimeItLeavesTheBoundary) {
  auto *p_o = new Probe("P", journal, Position(249, 10), qf::SPECTRAL);
  // outs is the running total of out events, not the number for that step: it rises only when a
  // move goes from inside the boundary to outside.
  const struct {
    Position to;
    int outs;
  } moves[] = {
      {Position(250, 10), 1}, // leaves
      {Position(251, 10), 1}, // already out
      {Position(249, 10), 1}, // back in
      {Position(249, -1), 2}, // leaves over the top
      {Position(-5, -5), 2},  // still out
  };
  for (const auto &move : moves) {
    EXPECT_EQ(0, world.moveObject(p_o, move.to));
    EXPECT_EQ(move.outs, journal.count("P: qf::out"))
        << "after moving to (" << move.to.getX() << "," << move.to.getY() << ")";
  }
}

// The box is relative to the object's position. At 251 it covers columns 249 to 253 and still
// touches the boundary; at 252 it starts at column 250 and is wholly out, which gives the one
// event.
TEST_F(WorldMove, AWideBoxLeavesOnlyWhenItsLastCellDoes) {
  auto *p_o = new Probe("P", journal, Position(248, 0), qf::SPECTRAL);
  p_o->setBox(Box(Position(-2, 0), 5, 1)); // columns 246 to 250
  EXPECT_EQ(0, world.moveObject(p_o, Position(251, 0)));
  EXPECT_EQ(0, journal.count("P: qf::out")) << "column 249 is still inside";
  EXPECT_EQ(0, world.moveObject(p_o, Position(252, 0)));
  EXPECT_EQ(1, journal.count("P: qf::out"));
}

// The walker's half steps add up across updates, so it moves in the second and the fourth: 0, 1,
// 1, 2. The diagonal reaches (4,2) in the first update and is then refused at (5,1) in each of the
// other three, hence three collisions with the rock.
TEST_F(WorldUpdate, VelocitiesMoveActiveObjectsOnlyAndCollideOnTheWay) {
  auto *p_walker = new Probe("walker", journal, Position(0, 0), qf::SPECTRAL);
  p_walker->setXVelocity(0.5f);
  auto *p_sleeper = new Probe("sleeper", journal, Position(0, 2), qf::SPECTRAL);
  p_sleeper->setYVelocity(1);
  ASSERT_EQ(0, p_sleeper->setActive(false));
  auto *p_diagonal = new Probe("diagonal", journal, Position(3, 3));
  p_diagonal->setXVelocity(1);
  p_diagonal->setYVelocity(-1);
  new Probe("rock", journal, Position(5, 1));

  std::vector<Position> walked;
  for (int i = 0; i < 4; i++) {
    world.update();
    walked.push_back(p_walker->getPosition());
  }
  EXPECT_EQ((std::vector<Position>{Position(0, 0), Position(1, 0), Position(1, 0), Position(2, 0)}),
            walked);
  EXPECT_EQ(Position(0, 2), p_sleeper->getPosition());
  EXPECT_EQ(Position(4, 2), p_diagonal->getPosition()) << "stopped by the rock at (5,1)";
  EXPECT_EQ(3, journal.count("rock: collision diagonal->rock at (5,1)"));
}

TEST_F(WorldUpdate, ObjectsCreatedDuringAnUpdateFirstMoveInTheNext) {
  auto *p_mover = new Probe("M", journal, Position(0, 0));
  p_mover->setXVelocity(1);
  auto *p_wall = new Probe("W", journal, Position(1, 0));
  Probe *p_spawned = nullptr;
  p_wall->on_event = [&](Probe &, const qf::Event *) {
    // The mover is refused by the wall, so it collides again in the second update and this handler
    // runs again; without the check a second object would replace the one being watched.
    if (p_spawned != nullptr)
      return;
    p_spawned = new Probe("S", journal, Position(50, 50), qf::SPECTRAL);
    p_spawned->setXVelocity(1);
  };
  world.update();
  ASSERT_NE(nullptr, p_spawned);
  EXPECT_EQ(Position(50, 50), p_spawned->getPosition());
  world.update();
  EXPECT_EQ(Position(51, 50), p_spawned->getPosition());
}

// The update walks the active objects as they were when it began: one put
// to sleep by an earlier object's handler still moves in that update, and
// one put to sleep and woken again (so now last in the list) moves once.
TEST_F(WorldUpdate, AnUpdateMovesTheObjectsThatWereActiveWhenItBegan) {
  auto *p_mover = new Probe("M", journal, Position(0, 0));
  p_mover->setXVelocity(1);
  auto *p_wall = new Probe("W", journal, Position(1, 0), qf::SOFT);
  auto *p_sleeper = new Probe("sleeper", journal, Position(50, 50), qf::SPECTRAL);
  p_sleeper->setXVelocity(1);
  auto *p_woken = new Probe("woken", journal, Position(60, 60), qf::SPECTRAL);
  p_woken->setXVelocity(1);
  // Runs while the mover is being moved, before the turn of the sleeper and the woken object,
  // since those were created later. The ASSERT macros leave only this lambda when they fail, not
  // the test.
  p_wall->on_event = [&](Probe &, const qf::Event *) {
    ASSERT_EQ(0, p_sleeper->setActive(false));
    ASSERT_EQ(0, p_woken->setActive(false));
    ASSERT_EQ(0, p_woken->setActive(true));
  };
  world.update();
  EXPECT_EQ(Position(1, 0), p_mover->getPosition());
  EXPECT_EQ(Position(51, 50), p_sleeper->getPosition()) << "asleep only after the update began";
  EXPECT_EQ(Position(61, 60), p_woken->getPosition()) << "moved once, not again from the end";
  // Called without an argument, getAllObjects() leaves out the sleeping object.
  EXPECT_EQ((std::vector<Object *>{p_mover, p_wall, p_woken}),
            qftest::itemsOf(world.getAllObjects()));
  p_wall->on_event = nullptr;
  world.update();
  EXPECT_EQ(Position(51, 50), p_sleeper->getPosition());
  EXPECT_EQ(Position(62, 60), p_woken->getPosition());
}

// The mark does not take the object out of the update: it makes its move, collides, and is deleted
// after that. The one object left at the end is W.
TEST_F(WorldDelete, AnObjectMarkedTwiceIsDeletedOnceAfterItsLastMove) {
  auto *p_o = new Probe("P", journal, Position(0, 0));
  p_o->setXVelocity(1);
  new Probe("W", journal, Position(1, 0), qf::SOFT);
  EXPECT_EQ(0, world.markForDelete(p_o));
  EXPECT_EQ(0, world.markForDelete(p_o));
  EXPECT_TRUE(qftest::listHas(world.getAllObjects(), p_o)) << "not deleted before the update";
  world.update();
  EXPECT_EQ((Lines{"P: collision P->W at (1,0)", "W: collision P->W at (1,0)", "P: deleted"}),
            journal.all());
  world.update();
  EXPECT_EQ(1, journal.count("P: deleted"));
  EXPECT_EQ(1, world.getAllObjects().getCount());
}

TEST_F(WorldDelete, MarkingNoObjectIsRefusedAndLogged) {
  EXPECT_EQ(-1, world.markForDelete(nullptr));
  // The text that %p gives for a null pointer differs between C libraries, so the expected message
  // is formatted here instead of being written out.
  char expected[128];
  std::snprintf(expected, sizeof expected,
                "WorldManager::markForDelete(): unable to add object %p to deletions list",
                static_cast<void *>(nullptr));
  EXPECT_TRUE(logHas(expected));
}

// One update has to take in marks made while it is deleting: A's deletion brings in B, and B's
// brings in C, while D stays.
TEST_F(WorldDelete, ObjectsMarkedByADestructorGoInTheSamePassAndNoneTwice) {
  auto *p_a = new Probe("A", journal);
  auto *p_b = new Probe("B", journal);
  auto *p_c = new Probe("C", journal);
  new Probe("D", journal);
  p_a->on_delete = [&](Probe &self) {
    world.markForDelete(&self); // already queued
    world.markForDelete(p_b);
  };
  p_b->on_delete = [&](Probe &) {
    // The pointer no longer leads to a live object here; the mark must not bring a second deletion
    // of it.
    world.markForDelete(p_a); // deleted already in this pass
    world.markForDelete(p_c);
  };
  world.markForDelete(p_a);
  world.update();
  EXPECT_EQ((Lines{"A: deleted", "B: deleted", "C: deleted"}), journal.all());
  world.update();
  EXPECT_EQ(3u, journal.all().size());
  EXPECT_EQ(1, world.getAllObjects(true).getCount());
}

TEST_F(WorldDelete, ObjectsGoInTheOrderTheyWereFirstMarked) {
  auto *p_a = new Probe("A", journal);
  auto *p_b = new Probe("B", journal);
  auto *p_c = new Probe("C", journal);
  auto *p_d = new Probe("D", journal);
  // The marks run C, A, C, D, A, C. A repeated mark returns 0 like the first but does not change
  // the object's place, which gives C, A, D; B was not marked and stays.
  for (Object *p_o : {p_c, p_a, p_c, p_d, p_a, p_c})
    EXPECT_EQ(0, world.markForDelete(p_o));
  world.update();
  EXPECT_EQ((Lines{"C: deleted", "A: deleted", "D: deleted"}), journal.all());
  EXPECT_EQ(std::vector<Object *>{p_b}, qftest::itemsOf(world.getAllObjects(true)));
}

// startUp() empties the queue but keeps the object, which lives through the next update. The
// second mark must then count as a new one, not as a repeat of the forgotten one.
TEST_F(WorldDelete, AStartUpForgetsTheQueueSoAnObjectCanBeMarkedAgain) {
  auto *p_a = new Probe("A", journal);
  ASSERT_EQ(0, world.markForDelete(p_a));
  ASSERT_EQ(0, world.startUp());
  world.update();
  EXPECT_TRUE(journal.all().empty()) << "the queue went with the start-up";
  ASSERT_EQ(0, world.markForDelete(p_a));
  world.update();
  EXPECT_EQ((Lines{"A: deleted"}), journal.all());
}

// A is both in the queue and in the world, and B is inactive; each must be deleted just once.
TEST_F(WorldDelete, ShutDownDeletesEveryObjectAndForgetsTheQueue) {
  auto *p_a = new Probe("A", journal);
  auto *p_b = new Probe("B", journal);
  ASSERT_EQ(0, p_b->setActive(false));
  world.markForDelete(p_a);
  world.shutDown();
  EXPECT_EQ((Lines{"A: deleted", "B: deleted"}), journal.all());
  world.update(); // the queue must not still hold the deleted object
  EXPECT_EQ(2u, journal.all().size());
  EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

// The nested update moves L from (0,9) to (1,9), and the outer one, which still has L ahead of it,
// moves it on to (2,9). If the nested update carried out the deletion, the outer walk would reach
// a deleted object.
TEST_F(WorldDelete, AnUpdateCalledFromAHandlerLeavesTheDeletionsToTheOuterUpdate) {
  auto *p_mover = new Probe("M", journal, Position(0, 0));
  p_mover->setXVelocity(1);
  auto *p_wall = new Probe("W", journal, Position(1, 0));
  auto *p_later = new Probe("L", journal, Position(0, 9));
  p_later->setXVelocity(1);
  p_later->on_delete = [&](Probe &self) {
    const Position at = self.getPosition();
    journal.add("L: left at (" + std::to_string(at.getX()) + "," + std::to_string(at.getY()) + ")");
  };
  bool nested_done = false;
  p_wall->on_event = [&](Probe &, const qf::Event *) {
    if (nested_done)
      return;
    // Set before the nested update, because that update moves M against the wall again and so
    // calls this handler again; set afterwards, the calls would nest without end.
    nested_done = true;
    world.markForDelete(p_later);
    world.update();
    journal.add("nested update returned");
  };
  world.update();
  ASSERT_TRUE(nested_done);
  const Lines &lines = journal.all();
  const auto returned = std::find(lines.begin(), lines.end(), "nested update returned");
  const auto deleted = std::find(lines.begin(), lines.end(), "L: deleted");
  ASSERT_NE(lines.end(), deleted);
  EXPECT_LT(returned, deleted) << "L was deleted while the outer update still held it";
  EXPECT_EQ(1, journal.count("L: deleted"));
  EXPECT_EQ(1, journal.count("L: left at (2,9)")) << "moved by both updates before going";
}

// The wall's own handler asks for the shutdown, so deleting at once would destroy the wall while
// its handler runs, and L while the update still has to move it. The "shut down" line is added
// once shutDown() has returned, and the deletions must come after it.
TEST_F(WorldDelete, AShutDownFromAHandlerDeletesOnlyOnceTheWalkIsOver) {
  auto *p_mover = new Probe("M", journal, Position(0, 0));
  p_mover->setXVelocity(1);
  auto *p_wall = new Probe("W", journal, Position(1, 0));
  new Probe("L", journal, Position(0, 9));
  p_wall->on_event = [&](Probe &, const qf::Event *) {
    world.shutDown();
    journal.add("shut down");
  };
  world.update();
  const Lines &lines = journal.all();
  // Makes sure that the iterator three places before the end exists.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ((Lines{"M: deleted", "W: deleted", "L: deleted"}),
            Lines(lines.end() - 3, lines.end()));
  EXPECT_EQ(1, journal.count("shut down"));
  EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

// The corner is the object's position less half the view, (40,12), held between (0,0) and
// (170,226). For example, (240,200) gives (200,188), and the column is cut to 170; (-40,300) gives
// (-80,288), and both are cut, to (0,226).
TEST_F(WorldView, FollowingAnObjectCentresTheViewInsideTheBoundary) {
  const struct {
    Position at;
    Position corner;
  } cases[] = {
      {Position(10, 5), Position(0, 0)},
      {Position(240, 200), Position(170, 188)},
      {Position(100, 100), Position(60, 88)},
      {Position(-40, 300), Position(0, 226)},
  };
  for (const auto &c : cases) {
    auto *p_o = new Probe("P", journal, c.at);
    ASSERT_EQ(0, world.setViewFollowing(p_o));
    EXPECT_EQ(Box(c.corner, 80, 24), world.getView()) << c.at.getX() << "," << c.at.getY();
  }
}

// Centring asks for column 60, but the furthest corner column would be 50 - 80 = -30. Zero has to
// win over that limit. The row, 100 - 12 = 88, fits and is unchanged.
TEST_F(WorldView, AViewWiderThanTheBoundaryIsPinnedAtZero) {
  world.setBoundary(Box(Position(0, 0), 50, 250));
  world.setViewPosition(Position(100, 100));
  EXPECT_EQ(Box(Position(0, 88), 80, 24), world.getView());
}

TEST_F(WorldView, TheViewMovesWithTheFollowedObjectOnlyWhenItMoves) {
  auto *p_player = new Probe("player", journal, Position(100, 100));
  auto *p_other = new Probe("other", journal, Position(120, 120), qf::SPECTRAL);
  new Probe("rock", journal, Position(101, 100));
  ASSERT_EQ(0, world.setViewFollowing(p_player));
  EXPECT_EQ(-1, world.moveObject(p_player, Position(101, 100)));
  EXPECT_EQ(Position(60, 88), world.getView().getCorner()) << "a refused move keeps the view";
  EXPECT_EQ(0, world.moveObject(p_other, Position(130, 130)));
  EXPECT_EQ(Position(60, 88), world.getView().getCorner()) << "another object's move";
  EXPECT_EQ(0, world.moveObject(p_player, Position(110, 95)));
  EXPECT_EQ(Position(70, 83), world.getView().getCorner());
  ASSERT_EQ(0, world.setViewFollowing(nullptr));
  EXPECT_EQ(Position(70, 83), world.getView().getCorner()) << "stopping leaves the view";
  EXPECT_EQ(0, world.moveObject(p_player, Position(150, 150)));
  EXPECT_EQ(Position(70, 83), world.getView().getCorner());
}

// A refused request keeps the object followed so far. Had the sleeper been accepted, the corner
// would have gone to (160,188).
TEST_F(WorldView, OnlyAnActiveObjectOfTheWorldCanBeFollowed) {
  auto *p_player = new Probe("player", journal, Position(100, 100));
  auto *p_sleeper = new Probe("sleeper", journal, Position(200, 200));
  ASSERT_EQ(0, p_sleeper->setActive(false));
  ASSERT_EQ(0, world.setViewFollowing(p_player));
  EXPECT_EQ(-1, world.setViewFollowing(p_sleeper));
  EXPECT_EQ(Position(60, 88), world.getView().getCorner());
  EXPECT_EQ(0, world.moveObject(p_player, Position(110, 100)));
  EXPECT_EQ(Position(70, 88), world.getView().getCorner()) << "still following the player";
}

namespace {

// Objects that always live in the same storage, so a new one takes the
// address of the last one deleted.
alignas(std::max_align_t) unsigned char reused_storage[4096];

class Reused : public Probe {
public:
  using Probe::Probe;
  // Every object gets the same address, so only one may be alive at a time; a second would be
  // built over the first. An object too large for the storage ends the program instead of writing
  // past it.
  static void *operator new(std::size_t size) {
    if (size > sizeof reused_storage)
      std::abort();
    return reused_storage;
  }
  // The storage is static, so there is nothing to give back; the destructor has already run by
  // this point.
  static void operator delete(void *) {}
};

} // namespace

TEST_F(WorldView, AnObjectBornWhereTheFollowedObjectDiedIsNotFollowed) {
  auto *p_player = new Reused("player", journal, Position(100, 100));
  ASSERT_EQ(0, world.setViewFollowing(p_player));
  world.markForDelete(p_player);
  world.update();
  auto *p_newcomer = new Reused("newcomer", journal, Position(100, 100));
  // Without the same address the test would show nothing: a world that kept the old pointer would
  // pass too. With it, such a world would follow the newcomer and put the corner at (160,188).
  ASSERT_EQ(static_cast<void *>(p_player), static_cast<void *>(p_newcomer));
  EXPECT_EQ(0, world.moveObject(p_newcomer, Position(200, 200)));
  EXPECT_EQ(Position(60, 88), world.getView().getCorner());
}

// Ground at altitude 0 comes first and top at altitude 4 last, though top was created first; the
// probes left at the default altitude come between them in the order of creation. Middle stands on
// the view's bottom left cell, while the probes at column 9 and row 34 are each one cell outside.
TEST_F(WorldDraw, LowAltitudesAreDrawnFirstAndOnlyWhatTheViewShows) {
  world.setView(Box(Position(10, 10), 80, 24)); // columns 10 to 89, rows 10 to 33
  auto *p_top = new Probe("top", journal, Position(20, 20));
  p_top->setAltitude(4);
  auto *p_ground = new Probe("ground", journal, Position(20, 20));
  p_ground->setAltitude(0);
  new Probe("middle", journal, Position(10, 33));
  new Probe("left of view", journal, Position(9, 20));
  new Probe("below view", journal, Position(20, 34));
  // Its position is left of the view, but the box covers columns 5 to 10, and column 10 is the
  // first one shown.
  auto *p_wide = new Probe("wide, reaching in", journal, Position(5, 20));
  p_wide->setBox(Box(Position(0, 0), 6, 1));
  auto *p_hidden = new Probe("hidden", journal, Position(20, 20));
  p_hidden->setVisible(false);
  auto *p_asleep = new Probe("asleep", journal, Position(20, 20));
  p_asleep->setActive(false);
  // Far outside the view and drawn nevertheless, because view_object exempts it from the test
  // against the view.
  auto *p_display = new Probe("display", journal, Position(-500, -500));
  p_display->view_object = true;
  journal.clear();
  world.draw();
  EXPECT_EQ((Lines{"ground: drawn", "middle: drawn", "wide, reaching in: drawn", "display: drawn",
                   "top: drawn"}),
            journal.all());
}

namespace {

// Moves another object, or the view, when it is drawn.
class Shifter : public Probe {
public:
  Shifter(std::string name, Journal &journal, Position at) : Probe(std::move(name), journal, at) {}
  // The journal line is written first, so the shifter counts as drawn before its changes affect
  // the objects after it.
  void draw() override {
    Probe::draw();
    if (p_moved != nullptr)
      p_moved->setPosition(moved_to);
    if (view_to_corner)
      qf::WorldManager::getInstance().setView(Box(Position(0, 0), 80, 24));
  }
  Object *p_moved = nullptr;
  Position moved_to;
  bool view_to_corner = false;
};

} // namespace

// Each object is tested against the view when its turn comes, as it stands
// then: a draw that moves a later object, or the view, changes what the rest
// of the altitude draws, and an object moved away before its turn is not
// drawn.
TEST_F(WorldDraw, ADrawThatMovesObjectsOrTheViewChangesWhatIsDrawnAfterIt) {
  world.setView(Box(Position(100, 100), 80, 24));
  // Created first, so that at the shared altitude it is drawn before the objects it moves.
  auto *p_shifter = new Shifter("shifter", journal, Position(110, 110));
  auto *p_outside = new Probe("outside", journal, Position(10, 10));
  auto *p_leaving = new Probe("leaving", journal, Position(120, 110));
  p_shifter->p_moved = p_outside;
  p_shifter->moved_to = Position(111, 111);
  journal.clear();
  world.draw();
  EXPECT_EQ((Lines{"shifter: drawn", "outside: drawn", "leaving: drawn"}), journal.all());

  // The first draw left "outside" at (111,111), within the view, so it is drawn again without
  // being moved.
  p_shifter->p_moved = p_leaving;
  p_shifter->moved_to = Position(500, 500);
  journal.clear();
  world.draw();
  EXPECT_EQ((Lines{"shifter: drawn", "outside: drawn"}), journal.all());

  // The shifter passes the test under the old view and then moves the view to columns 0 to 79 and
  // rows 0 to 23. That leaves "outside" at (111,111) out of sight and brings in the new probe at
  // (5,5).
  p_shifter->p_moved = nullptr;
  p_shifter->view_to_corner = true;
  new Probe("in the corner", journal, Position(5, 5));
  journal.clear();
  world.draw();
  EXPECT_EQ((Lines{"shifter: drawn", "in the corner: drawn"}), journal.all());
}
