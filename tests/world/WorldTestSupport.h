#ifndef QF_TEST_WORLD_SUPPORT_H
#define QF_TEST_WORLD_SUPPORT_H

// Shared pieces of the world tests: a fixture with the log and the world
// started inside a scratch folder, a journal of what objects saw, and a probe
// object that writes to it and can run a reaction from its handler, its draw
// or its destructor.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <quillfen/core/LogManager.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "support/ScratchDir.h"

namespace qftest {

// The items of a list, in order.
inline std::vector<qf::Object *> itemsOf(const qf::ObjectList &list) {
  std::vector<qf::Object *> items;
  qf::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next())
    items.push_back(li.currentObject());
  return items;
}

inline bool listHas(const qf::ObjectList &list, const qf::Object *p_o) {
  const std::vector<qf::Object *> items = itemsOf(list);
  return std::find(items.begin(), items.end(), p_o) != items.end();
}

// What happened, in order, as short lines such as "B: collision A->B at (3,4)".
class Journal {
public:
  void add(const std::string &line) { lines.push_back(line); }
  const std::vector<std::string> &all() const { return lines; }
  int count(const std::string &line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  void clear() { lines.clear(); }

private:
  std::vector<std::string> lines;
};

// An event of any type, for interest and delivery tests.
class CustomEvent : public qf::Event {
public:
  explicit CustomEvent(const std::string &type) { setType(type); }
};

// An object with a name that records the events it gets, its draws and its
// deletion, and runs optional reactions.
class Probe : public qf::Object {
public:
  Probe(std::string name, Journal &journal, qf::Position at = qf::Position(),
        qf::Solidness solidness = qf::HARD)
      : name(std::move(name)), journal(journal) {
    setType("Probe");
    setPosition(at);
    setSolidness(solidness);
  }

  ~Probe() override {
    if (on_delete)
      on_delete(*this);
    journal.add(name + ": deleted");
  }

  int eventHandler(const qf::Event *p_event) override {
    const std::string type = p_event->getType();
    if (type == qf::COLLISION_EVENT) {
      const auto *p_collision = static_cast<const qf::EventCollision *>(p_event);
      const qf::Position at = p_collision->getPosition();
      journal.add(name + ": collision " + nameOf(p_collision->getObject1()) + "->" +
                  nameOf(p_collision->getObject2()) + " at (" + std::to_string(at.getX()) + "," +
                  std::to_string(at.getY()) + ")");
    } else {
      journal.add(name + ": " + type);
    }
    if (on_event)
      on_event(*this, p_event);
    return 1;
  }

  void draw() override { journal.add(name + ": drawn"); }

  bool isViewObject() const override { return view_object; }

  static std::string nameOf(const qf::Object *p_o) {
    const auto *p_probe = dynamic_cast<const Probe *>(p_o);
    return p_probe != nullptr ? p_probe->name : p_o->getType();
  }

  std::string name;
  Journal &journal;
  bool view_object = false;
  std::function<void(Probe &, const qf::Event *)> on_event;
  std::function<void(Probe &)> on_delete;
};

// The log and the world started in a fresh working folder, the boundary 250
// by 250 and the view 80 by 24; the world is shut down (deleting every object
// left) before the log closes.
class WorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(0, log.startUp());
    log.setFlush(true);
    ASSERT_EQ(0, world.startUp());
    world.setBoundary(qf::Box(qf::Position(0, 0), 250, 250));
    world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  }

  void TearDown() override {
    world.shutDown();
    log.shutDown();
  }

  ScratchDir dir;
  Journal journal;
  qf::LogManager &log = qf::LogManager::getInstance();
  qf::WorldManager &world = qf::WorldManager::getInstance();
};

} // namespace qftest

#endif
