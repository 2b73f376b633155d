/*
 * Tests how managers keep interest in events: a table with one row for each event type, holding
 * the objects to be told. registerInterest asks the manager's isValid and then adds to the row,
 * unregisterInterest takes one entry out and drops a row left empty, and onEvent calls the
 * handlers of the matching row and returns how many it called. The real managers show which types
 * they accept, while a permissive manager defined here tests the table's limits and changes made
 * during delivery. The fixture keeps the log and the world running around each test, so refusals
 * can be read back from the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/WorldManager.h>

#include "support/Recorder.h"
#include "support/ScratchDir.h"

using qftest::Recorder;
using qftest::ScratchDir;

namespace {

// A manager of our own that takes every event type, to test the base table.
class OpenManager : public qf::Manager {
public:
  // Accepting every name leaves refusals to the table itself. The class is used without ever being
  // started, which registering and delivery do not need.
  bool isValid(std::string) const override { return true; }
};

// A game event type of our own.
class Ping : public qf::Event {
public:
  // The type is a plain string set at run time, so this one class can address whichever row a test
  // has made.
  explicit Ping(const std::string &type) { setType(type); }
};

// Starts the log before the world and stops them in reverse, so that what the world writes on its
// way up or down still finds the log open.
class ManagerTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
    // The tests read the file while the log is still running, so each line has to be there at
    // once.
    qf::LogManager::getInstance().setFlush(true);
    ASSERT_EQ(0, qf::WorldManager::getInstance().startUp());
  }
  // The test's objects live on its stack and are gone before this.
  void TearDown() override {
    qf::WorldManager::getInstance().shutDown();
    qf::LogManager::getInstance().shutDown();
  }

  // As a member it is made before SetUp and destroyed after TearDown, so the log file is opened
  // and closed while the folder exists.
  ScratchDir dir;
};

} // namespace

TEST_F(ManagerTest, WorldManagerRefusesStepWithItsLineThenTheBaseLine) {
  Recorder r;
  EXPECT_EQ(-1, qf::WorldManager::getInstance().registerInterest(&r, qf::STEP_EVENT));
  // The world's isValid writes its own reason first; the base class then adds its line, naming the
  // manager and the event.
  const std::vector<std::string> expected = {
      "WorldManager::isValid(): WorldManager does not handle qf::step",
      "Manager(WorldManager)::registerInterest(): Event 'qf::step' not valid for this Manager"};
  EXPECT_EQ(expected, qftest::readLogMessages());
}

TEST_F(ManagerTest, WorldManagerRefusesCollisionAsHandledAutomatically) {
  Recorder r;
  EXPECT_EQ(-1, qf::WorldManager::getInstance().registerInterest(&r, qf::COLLISION_EVENT));
  EXPECT_TRUE(qftest::logHas("WorldManager::isValid(): Event qf::collision handled automatically."));
}

TEST_F(ManagerTest, LogManagerRefusesEveryTypeWithOnlyTheBaseLine) {
  Recorder r;
  EXPECT_EQ(-1, qf::LogManager::getInstance().registerInterest(&r, "qf::view"));
  // The log's isValid says nothing of its own, so the base line stands alone.
  const std::vector<std::string> expected = {
      "Manager(LogManager)::registerInterest(): Event 'qf::view' not valid for this Manager"};
  EXPECT_EQ(expected, qftest::readLogMessages());
}

TEST_F(ManagerTest, EachManagerAcceptsItsOwnTypes) {
  struct Case {
    qf::Manager *manager;
    const char *type;
    bool accepted;
  };
  // The names must match exactly: "qf::Keyboard" is refused although it resembles a known type.
  // The world takes names a game makes up, such as "ghost died", but not the types that belong to
  // others. The game and input managers answer here without having been started.
  const Case cases[] = {
      {&qf::GameManager::getInstance(), qf::STEP_EVENT, true},
      {&qf::GameManager::getInstance(), qf::VIEW_EVENT, false},
      {&qf::InputManager::getInstance(), qf::KEYBOARD_EVENT, true},
      {&qf::InputManager::getInstance(), qf::MOUSE_EVENT, true},
      {&qf::InputManager::getInstance(), "qf::Keyboard", false},
      {&qf::WorldManager::getInstance(), qf::VIEW_EVENT, true},
      {&qf::WorldManager::getInstance(), "ghost died", true},
      {&qf::WorldManager::getInstance(), qf::MOUSE_EVENT, false},
      {&qf::WorldManager::getInstance(), qf::OUT_EVENT, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.accepted, c.manager->isValid(c.type)) << c.manager->getType() << " " << c.type;
}

TEST_F(ManagerTest, FullTableRefusesANewTypeSilentlyButTakesMoreObjects) {
  OpenManager manager;
  Recorder a;
  Recorder b;
  // Each name makes a row of its own until the table holds MAX_EVENTS of them.
  for (int i = 0; i < qf::MAX_EVENTS; i++)
    ASSERT_EQ(0, manager.registerInterest(&a, "type " + std::to_string(i)));
  EXPECT_EQ(-1, manager.registerInterest(&a, "one too many"));
  // The limit is on types, not objects: "type 42" already has its row, so a second object still
  // fits.
  EXPECT_EQ(0, manager.registerInterest(&b, "type 42"));
  EXPECT_TRUE(qftest::readLogMessages().empty());

  Ping ping("type 42");
  // Both a and b sit in the row, so two handlers are called.
  EXPECT_EQ(2, manager.onEvent(&ping));
  // Emptying a row frees a place for the new type.
  ASSERT_EQ(0, manager.unregisterInterest(&a, "type 7"));
  EXPECT_EQ(0, manager.registerInterest(&a, "one too many"));
}

TEST_F(ManagerTest, EmptiedRowIsRemovedAndLaterRowsKeepWorking) {
  OpenManager manager;
  Recorder objects[5];
  for (int i = 0; i < 5; i++)
    ASSERT_EQ(0, manager.registerInterest(&objects[i], "row " + std::to_string(i)));
  // Row 2 of 0 to 4 is taken so that rows stand on both sides of the gap; those behind it must
  // still be found by name.
  ASSERT_EQ(0, manager.unregisterInterest(&objects[2], "row 2"));
  // The row went with its only object, so a second removal finds nothing.
  EXPECT_EQ(-1, manager.unregisterInterest(&objects[2], "row 2"));
  for (int i = 0; i < 5; i++) {
    Ping ping("row " + std::to_string(i));
    EXPECT_EQ(i == 2 ? 0 : 1, manager.onEvent(&ping)) << i;
  }
  EXPECT_EQ(0, objects[2].countOf("row 2"));
  EXPECT_EQ(1, objects[3].countOf("row 3"));
  EXPECT_EQ(1, objects[4].countOf("row 4"));
}

TEST_F(ManagerTest, UnregisteringAbsentThingsFailsAndChangesNothing) {
  OpenManager manager;
  Recorder a;
  Recorder b;
  EXPECT_EQ(-1, manager.unregisterInterest(&a, "never"));
  ASSERT_EQ(0, manager.registerInterest(&a, "row"));
  // Here the row exists but b is not in it; the row must keep a.
  EXPECT_EQ(-1, manager.unregisterInterest(&b, "row"));
  EXPECT_EQ(-1, manager.registerInterest(nullptr, "row"));
  // A null object is refused both for a row that exists and for one that would have to be made,
  // and the two events below show that neither counts as a listener.
  EXPECT_EQ(-1, manager.registerInterest(nullptr, "new row"));
  Ping ping("row");
  EXPECT_EQ(1, manager.onEvent(&ping));
  Ping none("new row");
  EXPECT_EQ(0, manager.onEvent(&none));
}

TEST_F(ManagerTest, ObjectRegisteredTwiceHearsTwiceUntilUnregisteredTwice) {
  qf::GameManager &game = qf::GameManager::getInstance();
  Recorder r;
  ASSERT_EQ(0, game.registerInterest(&r, qf::STEP_EVENT));
  // A second registration is not merged with the first but adds another entry, and each
  // unregisterInterest takes out just one. The three deliveries thus reach r 2, 1 and 0 times, 3
  // in all.
  ASSERT_EQ(0, game.registerInterest(&r, qf::STEP_EVENT));
  qf::EventStep step(0);
  EXPECT_EQ(2, game.onEvent(&step));
  ASSERT_EQ(0, game.unregisterInterest(&r, qf::STEP_EVENT));
  EXPECT_EQ(1, game.onEvent(&step));
  ASSERT_EQ(0, game.unregisterInterest(&r, qf::STEP_EVENT));
  EXPECT_EQ(0, game.onEvent(&step));
  EXPECT_EQ(3, r.countOf(qf::STEP_EVENT));
}

TEST_F(ManagerTest, DeliverySkipsInactiveObjectsAndCountsHandlers) {
  OpenManager manager;
  Recorder a;
  Recorder b;
  Recorder c;
  for (Recorder *r : {&a, &b, &c})
    ASSERT_EQ(0, manager.registerInterest(r, "ping"));
  // An inactive object keeps its place in the row but is passed over, so only a and c count
  // towards the result.
  ASSERT_EQ(0, b.setActive(false));
  Ping ping("ping");
  EXPECT_EQ(2, manager.onEvent(&ping));
  EXPECT_EQ(0, b.countOf("ping"));
  Ping nobody("nobody");
  EXPECT_EQ(0, manager.onEvent(&nobody));
}

namespace {

// Unregisters its neighbour and registers a newcomer while an event is delivered.
class Meddler : public Recorder {
public:
  // The test sets these three before the first event; the handler uses them unchecked and does not
  // own them.
  qf::Manager *manager = nullptr;
  Recorder *neighbour = nullptr;
  Recorder *newcomer = nullptr;
  // The changes are made on each event and their results ignored, since on the second event the
  // neighbour is already gone and the newcomer is merely entered once more.
  int eventHandler(const qf::Event *p_event) override {
    Recorder::eventHandler(p_event);
    manager->unregisterInterest(neighbour, "ping");
    manager->registerInterest(newcomer, "ping");
    return 1;
  }
};

} // namespace

TEST_F(ManagerTest, ChangesDuringDeliveryWaitForTheNextEvent) {
  OpenManager manager;
  Meddler meddler;
  Recorder neighbour;
  Recorder newcomer;
  meddler.manager = &manager;
  meddler.neighbour = &neighbour;
  meddler.newcomer = &newcomer;
  ASSERT_EQ(0, manager.registerInterest(&meddler, "ping"));
  ASSERT_EQ(0, manager.registerInterest(&neighbour, "ping"));
  Ping ping("ping");
  // The neighbour is unregistered before its turn but still hears this event, and the newcomer
  // does not yet.
  EXPECT_EQ(2, manager.onEvent(&ping));
  EXPECT_EQ(1, neighbour.countOf("ping"));
  EXPECT_EQ(0, newcomer.countOf("ping"));
  // Now the row is the meddler and the newcomer, so the count is 2 again with different listeners.
  EXPECT_EQ(2, manager.onEvent(&ping));
  EXPECT_EQ(1, neighbour.countOf("ping"));
  EXPECT_EQ(1, newcomer.countOf("ping"));
}

namespace {

// Takes every object of the "ping" row out of it, itself included, so the
// row goes and the rows after it move down, and registers for "ping" again
// at the end of the table; all while an event is delivered.
class RowEmptier : public Recorder {
public:
  qf::Manager *manager = nullptr;
  // Filled by the test with the objects to take out, and cleared after use, so that the emptying
  // happens only once.
  std::vector<Recorder *> row;
  int eventHandler(const qf::Event *p_event) override {
    Recorder::eventHandler(p_event);
    // The same event reaches this object again through the new row. The list is empty by then, so
    // it only records the event instead of registering itself once more.
    if (p_event->getType() != "ping" || row.empty())
      return 1;
    for (Recorder *r : row)
      manager->unregisterInterest(r, "ping");
    row.clear();
    // The old row is gone by now, so this makes a new one behind those that are left.
    manager->registerInterest(this, "ping");
    return 1;
  }
};

} // namespace

// Delivery walks the row as it was when it reached it: a handler that
// empties the row (which then goes, moving the later rows) does not keep
// the others of the row from hearing the event, and a row made anew for the
// type after it is reached again, as a row later in the table.
TEST_F(ManagerTest, AnEventReachesItsWholeRowWhenAHandlerEmptiesTheRow) {
  OpenManager manager;
  RowEmptier emptier;
  Recorder before;
  Recorder after;
  Recorder other;
  emptier.manager = &manager;
  ASSERT_EQ(0, manager.registerInterest(&before, "ping"));
  ASSERT_EQ(0, manager.registerInterest(&emptier, "ping"));
  ASSERT_EQ(0, manager.registerInterest(&after, "ping"));
  ASSERT_EQ(0, manager.registerInterest(&other, "pong"));
  // The emptier stands in the middle, so one object hears the event before the row is emptied and
  // one after.
  emptier.row = {&before, &emptier, &after};
  Ping ping("ping");
  // The table starts as ping, pong and becomes pong, ping during the call. The old row gives 3
  // calls, and the new one, now second, gives the emptier its fourth.
  EXPECT_EQ(4, manager.onEvent(&ping)) << "the whole row, then the new row again";
  EXPECT_EQ(1, before.countOf("ping"));
  EXPECT_EQ(1, after.countOf("ping"));
  EXPECT_EQ(2, emptier.countOf("ping"));
  // Only the emptier is left under "ping", so the others' counts stay at 1.
  EXPECT_EQ(1, manager.onEvent(&ping));
  EXPECT_EQ(1, before.countOf("ping"));
  Ping pong("pong");
  EXPECT_EQ(1, manager.onEvent(&pong));
  EXPECT_EQ(1, other.countOf("pong"));
}

TEST(ManagerStart, StartingTwiceWarnsOnceAndStoppingTwiceWarns) {
  // Lets lines of level 1 into the log. The value stays set for the rest of the process.
  setenv("QF_LOG_LEVEL", "1", 1);
  ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  qf::WorldManager &world = qf::WorldManager::getInstance();
  EXPECT_EQ(0, world.startUp());
  // A start on a running manager is no failure and does not nest: the first shutDown stops the
  // world, and the second finds it stopped.
  EXPECT_EQ(0, world.startUp());
  EXPECT_TRUE(world.isStarted());
  world.shutDown();
  world.shutDown();
  EXPECT_FALSE(world.isStarted());
  // Flushing is off in this test, so the log is closed before its lines are looked for.
  qf::LogManager::getInstance().shutDown();
  EXPECT_TRUE(qftest::logHas("Manager::startUp(): Warning! WorldManager already started."));
  EXPECT_TRUE(qftest::logHas("Manager::shutDown(): Warning! WorldManager not started."));
}
