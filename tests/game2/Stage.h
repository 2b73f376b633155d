#ifndef WRAITHDRIFT_TEST_STAGE_H
#define WRAITHDRIFT_TEST_STAGE_H

// A headless stage for the game's objects: the log (at level 5, so sounds,
// music and resource look-ups report themselves), the resource manager and
// the world started in a scratch folder, with a 250 by 250 world seen
// through an 80 by 24 view. Passes of the game loop are stepped by hand:
// input, the step event, the world's update.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/Position.h>

#include "support/GameTestSupport.h"
#include "support/ScratchDir.h"

namespace stage {

// The world and log queries shared with the first part's game tests.
using qftest::countByType;
using qftest::fixturePath;
using qftest::linkGameData;
using qftest::logCount;
using qftest::objectsOfType;

// An object with a type string and a solidness and nothing to do: it stands
// in for the player or for an obstacle, and counts the collisions it is told
// of.
class Prop : public qf::Object {
public:
  Prop(const std::string &type, qf::Solidness solidness, qf::Position at);
  int eventHandler(const qf::Event *p_event) override;
  int collisions = 0;
};



// Whether p_o is one of the world's objects, inactive ones included.
bool inWorld(const qf::Object *p_o);

// How many objects of one type the world holds, inactive ones included.
int countOf(const std::string &type);




// Delivers a key event to the objects that want the keyboard.
void key(qf::Key key, qf::KeyboardAction action);

// Delivers a mouse event with the pointer at a window cell.
void mouse(qf::MouseAction action, qf::MouseButton button, qf::Position cell);

// Loads a fixture sprite file under each label (each its own copy).
void loadSprite(const std::string &fixture, const std::vector<std::string> &labels);

// Loads the short fixture sound under each label.
void loadSounds(const std::vector<std::string> &labels);

// Loads the fixture music under each label.
void loadMusics(const std::vector<std::string> &labels);

// Marks every object of the given type for deletion; the next update
// deletes them.
void markAll(const std::string &type);

class Stage : public ::testing::Test {
protected:
  Stage();
  void SetUp() override;
  void TearDown() override;

  // One pass of the loop: input, the step event, the world's update.
  void pass(const std::function<void()> &input = {});

  // n passes with the same input each time.
  void passes(int n, const std::function<void()> &input = {});

  qftest::ScratchDir dir;
  int step_count = 1;
};

} // namespace stage

#endif
