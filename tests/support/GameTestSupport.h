#ifndef WRAITHDRIFT_GAME_TEST_SUPPORT_H
#define WRAITHDRIFT_GAME_TEST_SUPPORT_H

// A headless stage for the game's objects: the log (at level 5, so sounds and
// music report each play), the resource manager and the world started in a
// scratch folder, with a 250 by 250 world seen through an 80 by 24 view.
// Input is delivered the way the input manager delivers it, and passes of
// the game loop are stepped by hand: the timers, input, then the step event,
// then the world's update. Every test of the game's classes stands on it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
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

// A stand-in for a game object made elsewhere (a ghost, an item, ruins, or
// the player): an object with a type string and a solidness that counts the
// collisions it is told of, and nothing else to do.
class Prop : public qf::Object {
public:
  Prop(const std::string &type, qf::Solidness solidness, qf::Position at);
  ~Prop() override;

  int eventHandler(const qf::Event *p_event) override;

  // Whether p_prop has been made and not yet deleted.
  static bool alive(const Prop *p_prop);

  // The collision events delivered to this prop.
  int collisions = 0;
};

// Counts of the world's objects, inactive ones included, by type string.
std::map<std::string, int> countByType();

// The world's objects of one type, inactive ones included.
std::vector<qf::Object *> objectsOfType(const std::string &type);

// How many objects of one type the world holds, inactive ones included.
int countOf(const std::string &type);

// The one object of a type; fails the test and answers null when there is
// not exactly one.
qf::Object *onlyObjectOfType(const std::string &type);

// Whether p_o is one of the world's objects, inactive ones included.
bool inWorld(const qf::Object *p_o);

// Marks every object of the given type for deletion; the next update
// deletes them.
void markAll(const std::string &type);

// A plain display as the start screen makes them: a view object with a
// view string and a value.
qf::ViewObject *makeDisplay(const std::string &view_string, int value,
                            const std::string &type = "ViewObject");

// The text of a sprite file of n frames, each a red 2 by 1 picture.
std::string spriteText(int frames);

// The path of a file under tests/fixtures.
std::string fixturePath(const std::string &relative);

// Delivers a key event to the objects that want the keyboard.
void key(qf::Key key, qf::KeyboardAction action);

// Delivers a mouse event with the pointer at a window cell.
void mouse(qf::MouseAction action, qf::MouseButton button, qf::Position cell);

// Loads a fixture sprite file under each label (each its own copy).
void loadSprite(const std::string &fixture, const std::vector<std::string> &labels);

// Loads the small fixture sprite under each label.
void loadFixtureSprite(const std::vector<std::string> &labels);

// Loads the short fixture sound under each label.
void loadSounds(const std::vector<std::string> &labels);

// Loads the fixture music under each label.
void loadMusics(const std::vector<std::string> &labels);

// A headless stage for the game's objects. Each fixture says how its
// passes are numbered and whether the random number generator is seeded.
class GameStage : public ::testing::Test {
protected:
  // The first pass sends the step event numbered first_step; with a seed,
  // std::srand(seed) is called once everything is started.
  GameStage(int first_step, std::optional<unsigned> seed);
  void SetUp() override;
  void TearDown() override;

  // One pass of the loop: the timers, input, the step event, the world's
  // update.
  void pass(const std::function<void()> &input = {});

  // n passes with the same input each time.
  void passes(int n, const std::function<void()> &input = {});

  ScratchDir dir;
  int step_count;

private:
  std::optional<unsigned> seed;
};

} // namespace qftest

#endif
