#ifndef WRAITHDRIFT_GAME_TEST_SUPPORT_H
#define WRAITHDRIFT_GAME_TEST_SUPPORT_H

// A headless stage for the game's objects: the log (at level 5, so sounds and
// music report each play), the resource manager and the world started in a
// scratch folder, with a 250 by 250 world seen through an 80 by 24 view.
// Input is delivered the way the input manager delivers it, and passes of
// the game loop are stepped by hand: input, then the step event, then the
// world's update.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/Position.h>

#include "support/ScratchDir.h"

namespace qf {
class ViewObject;
}

namespace qftest {

// A stand-in for a game object made elsewhere (a ghost, an item, ruins): an
// object with a type string and solidness, and nothing else to do.
class Prop : public qf::Object {
public:
  Prop(const std::string &type, qf::Solidness solidness, qf::Position at);
  ~Prop() override;

  // Whether p_prop has been made and not yet deleted.
  static bool alive(const Prop *p_prop);
};

// Counts of the world's objects, inactive ones included, by type string.
std::map<std::string, int> countByType();

// The world's objects of one type, inactive ones included.
std::vector<qf::Object *> objectsOfType(const std::string &type);

// The one object of a type; fails the test and answers null when there is
// not exactly one.
qf::Object *onlyObjectOfType(const std::string &type);

// A plain display as the start screen makes them: a view object with a
// view string and a value.
qf::ViewObject *makeDisplay(const std::string &view_string, int value,
                            const std::string &type = "ViewObject");

// The number of log messages equal to text.
int logCount(const std::string &text);

// The path of a file under tests/fixtures.
std::string fixturePath(const std::string &relative);

// Links the game's own sprites/ and sounds/ folders into the working folder.
void linkGameData();

class GameStage : public ::testing::Test {
protected:
  GameStage();
  void SetUp() override;
  void TearDown() override;

  // One pass of the loop: input, the step event, the world's update.
  void pass(const std::function<void()> &input = {});

  // n passes with the same input each time.
  void passes(int n, const std::function<void()> &input = {});

  // Delivers a key event to the objects that want the keyboard.
  static void key(qf::Key key, qf::KeyboardAction action);

  // Delivers a mouse event with the pointer at a window cell.
  static void mouse(qf::MouseAction action, qf::MouseButton button, qf::Position cell);

  // Loads the small fixture sprite under each label.
  static void loadFixtureSprite(const std::vector<std::string> &labels);

  // Loads the short fixture sound under label.
  static void loadFixtureSound(const std::string &label);

  ScratchDir dir;
  int step_count = 0;
};

} // namespace qftest

#endif
