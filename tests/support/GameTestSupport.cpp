/*
 * Builds a world without a window and drives it by hand for the tests of game objects. GameStage
 * starts the log, resource and world managers in that order, steps the passes one by one and shuts
 * the managers down in reverse. The query helpers each ask the world for its objects afresh and
 * walk the list, so the pointers they return are good only until an update deletes the objects.
 * The input helpers build an event and hand it straight to the input manager, and the loaders
 * register one fixture file under several labels.
 */
#include "support/GameTestSupport.h"

#include <cstdlib>
#include <set>

#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/hud/ViewObject.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/Timer.h>
#include <quillfen/world/WorldManager.h>

namespace qftest {

namespace {

// The props made and not yet deleted.
std::set<const Prop *> &liveProps() {
  // Built on first use, so the set is ready for whichever Prop is made first.
  static std::set<const Prop *> live;
  return live;
}

} // namespace

Prop::Prop(const std::string &type, qf::Solidness solidness, qf::Position at) {
  setType(type);
  setSolidness(solidness);
  setPosition(at);
  liveProps().insert(this);
}

Prop::~Prop() { liveProps().erase(this); }

// Collisions are counted and answered with 1; other event types return 0 and leave the count
// alone.
int Prop::eventHandler(const qf::Event *p_event) {
  if (p_event->getType() != qf::COLLISION_EVENT)
    return 0;
  collisions++;
  return 1;
}

// Only the pointer's value is looked up, so a test may ask about a prop already deleted. A new
// Prop made at the same address would count as alive again.
bool Prop::alive(const Prop *p_prop) { return liveProps().count(p_prop) > 0; }

// A type met for the first time starts at 0 through operator[], and a type with no objects gets no
// entry.
std::map<std::string, int> countByType() {
  std::map<std::string, int> counts;
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    counts[li.currentObject()->getType()]++;
  return counts;
}

// The result is a separate vector, so callers such as markAll can change the world while walking
// it.
std::vector<qf::Object *> objectsOfType(const std::string &type) {
  std::vector<qf::Object *> found;
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    if (li.currentObject()->getType() == type)
      found.push_back(li.currentObject());
  return found;
}

int countOf(const std::string &type) { return static_cast<int>(objectsOfType(type).size()); }

qf::Object *onlyObjectOfType(const std::string &type) {
  const std::vector<qf::Object *> found = objectsOfType(type);
  if (found.size() != 1) {
    // None and several both fail. The failure is not fatal, so the caller goes on and must be
    // ready for the null.
    ADD_FAILURE() << found.size() << " objects of type " << type << ", expected 1";
    return nullptr;
  }
  return found.front();
}

// Compares addresses without touching p_o, which may therefore point to an object already deleted.
bool inWorld(const qf::Object *p_o) {
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    if (li.currentObject() == p_o)
      return true;
  return false;
}

void markAll(const std::string &type) {
  for (qf::Object *p_o : objectsOfType(type))
    qf::WorldManager::getInstance().markForDelete(p_o);
}

qf::ViewObject *makeDisplay(const std::string &view_string, int value, const std::string &type) {
  auto *p_display = new qf::ViewObject;
  p_display->setViewString(view_string);
  p_display->setValue(value);
  p_display->setType(type);
  return p_display;
}

// Each frame is '#' and the last digit of its index, so the width stays 2: frame 12 reads "#2".
std::string spriteText(int frames) {
  std::string text = "frames " + std::to_string(frames) + "\nwidth 2\nheight 1\ncolor red\n";
  for (int i = 0; i < frames; i++)
    text += "#" + std::to_string(i % 10) + "\nend\n";
  return text + "eof\n";
}

std::string fixturePath(const std::string &relative) {
  return std::string(QF_FIXTURE_DIR) + "/" + relative;
}

void key(qf::Key key, qf::KeyboardAction action) {
  qf::EventKeyboard event;
  event.setKey(key);
  event.setKeyboardAction(action);
  qf::InputManager::getInstance().onEvent(&event);
}

void mouse(qf::MouseAction action, qf::MouseButton button, qf::Position cell) {
  qf::EventMouse event;
  event.setMouseAction(action);
  event.setMouseButton(button);
  event.setMousePosition(cell);
  qf::InputManager::getInstance().onEvent(&event);
}

// ASSERT_EQ returns from this function, not from the calling test: a failed load skips the
// remaining labels, and the test itself goes on.
void loadSprite(const std::string &fixture, const std::vector<std::string> &labels) {
  for (const std::string &label : labels)
    ASSERT_EQ(0, qf::ResourceManager::getInstance().loadSprite(fixturePath(fixture), label));
}

void loadFixtureSprite(const std::vector<std::string> &labels) {
  loadSprite("sprites/example.txt", labels);
}

void loadSounds(const std::vector<std::string> &labels) {
  for (const std::string &label : labels)
    ASSERT_EQ(0, qf::ResourceManager::getInstance().loadSound(fixturePath("sounds/beep.wav"),
                                                               label));
}

void loadMusics(const std::vector<std::string> &labels) {
  for (const std::string &label : labels)
    ASSERT_EQ(0, qf::ResourceManager::getInstance().loadMusic(fixturePath("sounds/hum.ogg"),
                                                               label));
}

GameStage::GameStage(int first_step, std::optional<unsigned> seed)
    : step_count(first_step), seed(seed) {
  // The log level is read once, when the log manager is made: before that.
  setenv("QF_LOG_LEVEL", "5", 1);
  // Sounds play into OpenAL's null output: no test needs a sound card.
  unsetenv("ALSOFT_CONF");
  setenv("ALSOFT_DRIVERS", "null", 1);
}

void GameStage::SetUp() {
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(5, log.getLogLevel()) << "the log level of this process was fixed earlier";
  // After a fatal failure here googletest skips the test's body but still calls TearDown.
  ASSERT_EQ(0, log.startUp());
  log.setFlush(true);
  ASSERT_EQ(0, qf::ResourceManager::getInstance().startUp());
  qf::WorldManager &world = qf::WorldManager::getInstance();
  ASSERT_EQ(0, world.startUp());
  world.setBoundary(qf::Box(qf::Position(0, 0), 250, 250));
  world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  // Seeded last, so random numbers drawn during start-up cannot shift the sequence a test sees.
  if (seed)
    std::srand(*seed);
}

// The log goes last, so the other managers can still write to it while they shut down.
void GameStage::TearDown() {
  qf::WorldManager::getInstance().shutDown();
  qf::ResourceManager::getInstance().shutDown();
  qf::LogManager::getInstance().shutDown();
}

// An empty input is skipped, since calling an empty std::function throws. The number goes up only
// after the update: with a first step of 1, the third pass sends step 3 and leaves step_count at
// 4.
void GameStage::pass(const std::function<void()> &input) {
  qf::Timer::advanceAll();
  if (input)
    input();
  const qf::EventStep step(step_count);
  qf::GameManager::getInstance().onEvent(&step);
  qf::WorldManager::getInstance().update();
  step_count++;
}

void GameStage::passes(int n, const std::function<void()> &input) {
  for (int i = 0; i < n; i++)
    pass(input);
}

} // namespace qftest
