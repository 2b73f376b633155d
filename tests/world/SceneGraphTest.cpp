/*
 * Checks which of the scene graph's lists hold an object, and in what order, as its activity,
 * visibility, solidness and altitude change. The fixture tests change objects through their
 * setters, then compare the graph's lists or the log's text with what is expected. An Object made
 * with new enters a started world's lists by itself, so these tests insert nothing, and they
 * delete an object themselves only when no list holds it. The last test does without the fixture
 * because its object must exist before the world starts, so it starts and stops the log and the
 * world itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <quillfen/world/SceneGraph.h>

#include "WorldTestSupport.h"

using qf::Object;
using qftest::itemsOf;
using qftest::listHas;
using qftest::logHas;

namespace {

class SceneGraphWorld : public qftest::WorldTest {
protected:
  // The lists that hold p_o, as "active solid visible2", "inactive" or "none".
  std::string membership(const Object *p_o) {
    qf::SceneGraph &graph = world.getSceneGraph();
    std::string lists;
    // Puts a space before every name but the first, so the result can be compared whole with
    // strings such as "active solid visible2".
    auto add = [&lists](const std::string &name) { lists += (lists.empty() ? "" : " ") + name; };
    if (listHas(graph.activeObjects(), p_o))
      add("active");
    if (listHas(graph.solidObjects(), p_o))
      add("solid");
    // Asks every altitude rather than the object's own, so an object left behind in its old list
    // would show up as "visible2 visible4".
    for (int altitude = qf::MIN_ALTITUDE; altitude <= qf::MAX_ALTITUDE; altitude++)
      if (listHas(graph.visibleObjects(altitude), p_o))
        add("visible" + std::to_string(altitude));
    if (listHas(graph.inactiveObjects(), p_o))
      add("inactive");
    return lists.empty() ? "none" : lists;
  }
};

} // namespace

TEST_F(SceneGraphWorld, ListsFollowEveryChangeOfActivityVisibilitySolidnessAndAltitude) {
  auto *p_o = new Object;
  struct Change {
    const char *what;
    std::function<int()> apply;
    const char *lists;
  };
  // Each row starts from the state the row before it left, so the order of rows matters. Changes
  // made while inactive touch no list but are remembered: altitude 3, visible and HARD together
  // give "active solid visible3" on activation.
  const Change changes[] = {
      {"constructed", [] { return 0; }, "active solid visible2"},
      {"made invisible", [p_o] { return p_o->setVisible(false); }, "active solid"},
      {"made invisible again", [p_o] { return p_o->setVisible(false); }, "active solid"},
      {"made spectral", [p_o] { return p_o->setSolidness(qf::SPECTRAL); }, "active"},
      {"raised while invisible", [p_o] { return p_o->setAltitude(4); }, "active"},
      {"made visible", [p_o] { return p_o->setVisible(true); }, "active visible4"},
      {"made soft", [p_o] { return p_o->setSolidness(qf::SOFT); }, "active solid visible4"},
      {"lowered", [p_o] { return p_o->setAltitude(0); }, "active solid visible0"},
      {"deactivated", [p_o] { return p_o->setActive(false); }, "inactive"},
      {"raised while inactive", [p_o] { return p_o->setAltitude(3); }, "inactive"},
      {"made spectral while inactive", [p_o] { return p_o->setSolidness(qf::SPECTRAL); },
       "inactive"},
      {"made invisible while inactive", [p_o] { return p_o->setVisible(false); }, "inactive"},
      {"made visible while inactive", [p_o] { return p_o->setVisible(true); }, "inactive"},
      {"made hard while inactive", [p_o] { return p_o->setSolidness(qf::HARD); }, "inactive"},
      {"deactivated again", [p_o] { return p_o->setActive(false); }, "inactive"},
      {"activated", [p_o] { return p_o->setActive(true); }, "active solid visible3"},
      {"made spectral, then deactivated and activated",
       [p_o] {
         return p_o->setSolidness(qf::SPECTRAL) + p_o->setVisible(false) +
                p_o->setActive(false) + p_o->setActive(true);
       },
       "active"},
  };
  for (const Change &change : changes) {
    EXPECT_EQ(0, change.apply()) << change.what;
    EXPECT_EQ(change.lists, membership(p_o)) << change.what;
  }
  // The lists show only "active" by now, so the getters confirm that the object itself still holds
  // the settings.
  EXPECT_EQ(qf::SPECTRAL, p_o->getSolidness());
  EXPECT_EQ(3, p_o->getAltitude());
  EXPECT_FALSE(p_o->isVisible());
}

TEST_F(SceneGraphWorld, AChangeThatReaddsAnObjectMovesItToTheEndOfThatList) {
  auto *p_a = new Object;
  auto *p_b = new Object;
  auto *p_c = new Object;
  qf::SceneGraph &graph = world.getSceneGraph();
  // SOFT is solid too, so p_a stays in the list, but the change takes it out and adds it again
  // behind p_c.
  ASSERT_EQ(0, p_a->setSolidness(qf::SOFT));
  EXPECT_EQ((std::vector<Object *>{p_b, p_c, p_a}), itemsOf(graph.solidObjects()));
  ASSERT_EQ(0, p_b->setAltitude(3));
  ASSERT_EQ(0, p_c->setAltitude(3));
  // The altitude 3 list is p_b, p_c here; hiding and showing p_b turns it into p_c, p_b.
  ASSERT_EQ(0, p_b->setVisible(false));
  ASSERT_EQ(0, p_b->setVisible(true));
  EXPECT_EQ((std::vector<Object *>{p_c, p_b}), itemsOf(graph.visibleObjects(3)));
  ASSERT_EQ(0, p_c->setActive(false));
  ASSERT_EQ(0, p_c->setActive(true));
  // p_c was already last, so its sleep leaves the order as it was, and the earlier changes to p_a
  // and p_b did not touch this list.
  EXPECT_EQ((std::vector<Object *>{p_a, p_b, p_c}), itemsOf(graph.activeObjects()));
  EXPECT_EQ((std::vector<Object *>{p_a, p_b, p_c}), itemsOf(world.getAllObjects()));
}

TEST_F(SceneGraphWorld, AllObjectsListsTheActiveOnesBeforeTheInactiveOnes) {
  auto *p_a = new Object;
  auto *p_b = new Object;
  auto *p_c = new Object;
  ASSERT_EQ(0, p_a->setActive(false));
  EXPECT_EQ((std::vector<Object *>{p_b, p_c}), itemsOf(world.getAllObjects()));
  EXPECT_EQ((std::vector<Object *>{p_b, p_c, p_a}), itemsOf(world.getAllObjects(true)));
}

TEST_F(SceneGraphWorld, VisibleObjectsOutsideTheAltitudesIsEmptyAndLogged) {
  new Object;
  // One step beyond either end of the range 0 to 4.
  for (int altitude : {5, -1}) {
    EXPECT_TRUE(world.getSceneGraph().visibleObjects(altitude).isEmpty()) << altitude;
    EXPECT_TRUE(logHas("SceneGraph::visibleObjects(): Altitude " + std::to_string(altitude) +
                       " not in [0,4]!"));
  }
}

TEST_F(SceneGraphWorld, RemovingAnObjectThatIsInNoListIsLoggedWithItsAddress) {
  auto *p_o = new Object;
  qf::SceneGraph &graph = world.getSceneGraph();
  ASSERT_EQ(0, graph.removeObject(p_o));
  EXPECT_EQ("none", membership(p_o));
  EXPECT_EQ(-1, graph.removeObject(p_o));
  char expected[128];
  // The text %p gives depends on the C library, so the expected message is formatted here instead
  // of written out.
  std::snprintf(expected, sizeof expected,
                "SceneGraph::removeObject(): error removing object!  Pointer is %p.",
                static_cast<void *>(p_o));
  const std::vector<std::string> messages = qftest::readLogMessages();
  const auto found = std::find(messages.begin(), messages.end(), expected);
  ASSERT_NE(messages.end(), found);
  const std::vector<std::string> lines = qftest::readLogLines();
  // Uses the message's index as its line number, which relies on both vectors having one entry per
  // log line.
  const auto line = lines.begin() + (found - messages.begin());
  ASSERT_NE(lines.end(), line + 1);
  EXPECT_EQ("", *(line + 1)) << "the message ends in a newline of its own";
  delete p_o; // the world no longer knows it
}

TEST(SceneGraphUnstarted, AnObjectMadeBeforeTheWorldStartsIsInNoList) {
  setenv("QF_LOG_LEVEL", "2", 1); // read when the log manager is first used
  qftest::ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  // The log is read back below while it is still running.
  log.setFlush(true);
  qf::WorldManager &world = qf::WorldManager::getInstance();
  auto *p_o = new Object;
  EXPECT_EQ(-1, world.insertObject(p_o));
  if (log.getLogLevel() >= 2) { // only when this process started with the log
    const std::string id = std::to_string(p_o->getId());
    EXPECT_TRUE(logHas("WorldManager::insertObject(): Not adding Object " + id));
    EXPECT_TRUE(logHas("                              because WorldManager not started."));
  }
  // Starting the world does not pick up the object made earlier, even among the inactive ones.
  world.startUp();
  EXPECT_TRUE(world.getAllObjects(true).isEmpty());
  for (int altitude = qf::MIN_ALTITUDE; altitude <= qf::MAX_ALTITUDE; altitude++)
    EXPECT_TRUE(world.getSceneGraph().visibleObjects(altitude).isEmpty());
  world.shutDown();
  // No list holds the object, so the test still owns it after the world has shut down.
  delete p_o;
  log.shutDown();
}
