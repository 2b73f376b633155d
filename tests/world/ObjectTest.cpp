/*
 * Checks a game object from creation to deletion: its starting values, refused settings, movement
 * steps, sprite box and animation, and its interests in events. The tests act through the object's
 * setters, world.update() and the managers' onEvent. They read the outcome from getters, from the
 * log, where refusals leave their message, and from the journal, where Probe objects note the
 * events they receive. The order of calls matters in many tests, since step and draw calls advance
 * counters that the object keeps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <quillfen/core/GameManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventStep.h>

#include "WorldTestSupport.h"

using qf::Box;
using qf::Position;
using qftest::logHas;

namespace {

class ObjectWorld : public qftest::WorldTest {};

// A sprite of frames width by height, each filled with its own digit.
std::unique_ptr<qf::Sprite> makeSprite(int width, int height, int frames, const char *label) {
  // The returned pointer owns the sprite. Tests hand objects the bare pointer from get(), so they
  // must keep this one while the object draws.
  auto sprite = std::make_unique<qf::Sprite>(frames);
  sprite->setWidth(width);
  sprite->setHeight(height);
  sprite->setLabel(label);
  // A 5 by 3 frame gets a string of 15 equal characters. The characters are digits for up to ten
  // frames; the tests here ask for four at most.
  for (int i = 0; i < frames; i++)
    sprite->addFrame(qf::Frame(width, height,
                               std::string(static_cast<std::size_t>(width * height),
                                           static_cast<char>('0' + i))));
  return sprite;
}

// The x steps (or y steps) of n updates at velocity, on a still object.
std::vector<int> steps(float velocity, int n, bool along_y) {
  // A fresh object for each run, so that the countdown starts at 1 and no fraction is left over
  // from an earlier run.
  auto *p_o = new qf::Object;
  std::vector<int> result;
  if (along_y)
    p_o->setYVelocity(velocity);
  else
    p_o->setXVelocity(velocity);
  for (int i = 0; i < n; i++) {
    // Asking for a step also advances that axis's countdown, so each axis is asked exactly once a
    // round.
    const int x = p_o->getXVelocityStep();
    const int y = p_o->getYVelocityStep();
    EXPECT_EQ(0, along_y ? x : y) << "the other axis must stay still";
    result.push_back(along_y ? y : x);
  }
  return result;
}

// Listed by hand: an attribute added to the engine is not covered by the test below until it is
// added here.
const qf::ObjectAttribute ALL_ATTRIBUTES[] = {
    qf::ID,   qf::ACTIVE, qf::VISIBLE,  qf::EVENTS,    qf::BOX,     qf::POSITION,
    qf::TYPE, qf::SPRITE, qf::ALTITUDE, qf::SOLIDNESS, qf::NO_SOFT, qf::VELOCITY};

} // namespace

TEST_F(ObjectWorld, IdsCountUpFromZeroAndANewObjectIsModifiedEverywhere) {
  auto *p_first = new qf::Object;
  auto *p_second = new qf::Object;
  // These are exact numbers, so an object created earlier in the same world would shift them.
  EXPECT_EQ(0, p_first->getId());
  EXPECT_EQ(1, p_second->getId());
  EXPECT_TRUE(p_first->isModified());
  for (qf::ObjectAttribute attribute : ALL_ATTRIBUTES)
    EXPECT_TRUE(p_first->isModified(attribute)) << attribute;
}

TEST_F(ObjectWorld, ANewObjectIsAOneCellHardObjectAtAltitudeTwo) {
  auto *p_o = new qf::Object;
  // Later tests lean on these values: a refused altitude must leave 2 in place and a refused
  // solidness must leave HARD.
  EXPECT_EQ(Box(Position(0, 0), 1, 1), p_o->getBox());
  EXPECT_EQ(Position(0, 0), p_o->getPosition());
  EXPECT_EQ("Object", p_o->getType());
  EXPECT_EQ(2, p_o->getAltitude());
  EXPECT_EQ(qf::HARD, p_o->getSolidness());
  EXPECT_TRUE(p_o->isSolid());
  EXPECT_TRUE(p_o->isActive());
  EXPECT_TRUE(p_o->isVisible());
  EXPECT_FALSE(p_o->getNoSoft());
  EXPECT_FALSE(p_o->isViewObject());
  EXPECT_EQ(nullptr, p_o->getSprite());
  EXPECT_TRUE(p_o->getSpriteCenter());
  EXPECT_EQ(1, p_o->getSpriteSlowdown());
  EXPECT_EQ(0, p_o->getXVelocityStep());
}

TEST_F(ObjectWorld, AltitudeOutsideZeroToFourIsRefusedAndLogged) {
  auto *p_o = new qf::Object;
  // The nearest values outside each end of the range. The limit itself, 4, is accepted below.
  for (int altitude : {5, -1}) {
    EXPECT_EQ(-1, p_o->setAltitude(altitude));
    EXPECT_TRUE(logHas("Object::setAltitude(): Altitude " + std::to_string(altitude) +
                       " not in range [0,4].  Ignored."))
        << altitude;
    EXPECT_EQ(2, p_o->getAltitude());
  }
  EXPECT_EQ(0, p_o->setAltitude(4));
  EXPECT_EQ(4, p_o->getAltitude());
}

TEST_F(ObjectWorld, SolidnessThatIsNotOneOfTheThreeIsRefusedAndLogged) {
  auto *p_o = new qf::Object;
  // The cast makes a value that none of the three names has.
  EXPECT_EQ(-1, p_o->setSolidness(static_cast<qf::Solidness>(3)));
  EXPECT_TRUE(logHas("Object::setSolidness(): Solidness 3 not one of HARD, SOFT or SPECTRAL."));
  EXPECT_EQ(qf::HARD, p_o->getSolidness());
  // The scene graph keeps solid objects in a list of their own, so a refused value must not take
  // the object out of it either.
  EXPECT_TRUE(qftest::listHas(world.getSceneGraph().solidObjects(), p_o));
}

TEST_F(ObjectWorld, FractionalVelocitiesMoveWholeCellsAtTheirAverageRate) {
  struct Case {
    float velocity;
    std::vector<int> expected;
  };
  // At 0.5 the countdown goes 1, 0.5, 0, and the second update moves one cell. At 2.5 it falls to
  // -1.5, which gives 2 cells and carries 0.5; the next update reaches -2 and gives 3. The sign of
  // the velocity sets the direction, not the rate.
  const Case cases[] = {
      {0.5f, {0, 1, 0, 1, 0, 1}},
      {1.0f, {1, 1, 1, 1}},
      {2.5f, {2, 3, 2, 3, 2, 3}},
      {-2.5f, {-2, -3, -2, -3, -2, -3}},
      {-0.25f, {0, 0, 0, -1, 0, 0, 0, -1}},
      {0.0f, {0, 0, 0}},
  };
  for (const Case &c : cases) {
    for (bool along_y : {false, true}) {
      EXPECT_EQ(c.expected, steps(c.velocity, static_cast<int>(c.expected.size()), along_y))
          << "velocity " << c.velocity << (along_y ? " along y" : " along x");
    }
  }
}

// Long runs keep to the rule exactly, fraction for fraction, whichever way
// each step is worked out: the countdown falls by the speed; once it is at 0
// or below, the step is the whole cells it passed below 1, and what is left
// over carries into the next countdown. Recordings replay only if every
// step of every run comes out the same.
TEST_F(ObjectWorld, LongRunsOfStepsFollowTheCountdownRuleExactly) {
  // Fractions such as 0.3 have no exact float value, so rounding errors build up over a long run.
  // The expected steps match only if the loop below rounds as the engine does.
  const float velocities[] = {0.3f, 0.7f, 0.9999f, 1.0f, -0.1f, 1.3f, 2.0f, 2.75f, -3.2f};
  for (float velocity : velocities) {
    float countdown = 1.0f;
    std::vector<int> expected;
    for (int i = 0; i < 5000; i++) {
      countdown -= std::fabs(velocity);
      int step = 0;
      // Exactly 0 counts as run out: at velocity 1.0 the first update reaches 0 and moves one
      // cell.
      if (!(countdown > 0)) {
        // The step and the carry are worked out in double, and the carry is then rounded back to
        // float. At -3.2 the countdown falls to about -2.2, so the step is floor(3.2) = 3. fmod
        // keeps the sign and gives about -0.2, and adding 1 carries 0.8 into the next round.
        const double left = countdown;
        step = static_cast<int>(std::floor(1.0 - left));
        countdown = static_cast<float>(std::fmod(left, 1.0) + 1.0);
      }
      expected.push_back(velocity < 0 ? -step : step);
    }
    EXPECT_EQ(expected, steps(velocity, 5000, false)) << "velocity " << velocity;
  }
}

TEST_F(ObjectWorld, ARunningCountdownIsKeptWhenTheVelocityChangesAndClearedByZero) {
  auto *p_o = new qf::Object;
  p_o->setXVelocity(0.75f);
  EXPECT_EQ(0, p_o->getXVelocityStep()); // countdown 1 - 0.75 = 0.25
  p_o->setXVelocity(0.5f);
  // 0.25 - 0.5 is below 0, so the object moves at once. A countdown restarted at 1 would have
  // given 0 here.
  EXPECT_EQ(1, p_o->getXVelocityStep()) << "the kept countdown of 0.25 runs out at once";

  auto *p_other = new qf::Object;
  p_other->setXVelocity(0.75f);
  EXPECT_EQ(0, p_other->getXVelocityStep());
  p_other->setXVelocity(0);
  EXPECT_EQ(0, p_other->getXVelocityStep());
  p_other->setXVelocity(0.5f);
  // From 1 the countdown reaches 0.5 and then 0, so the cell comes with the second call.
  EXPECT_EQ(0, p_other->getXVelocityStep()) << "zero cleared the countdown: it starts again at 1";
  EXPECT_EQ(1, p_other->getXVelocityStep());
}

TEST_F(ObjectWorld, AVelocityTooLargeForAnIntStepIsHeldToTheLargestStep) {
  const float huge = 1e30f;
  const float infinite = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two steps are asked for because the first must leave a usable countdown behind. For an
  // infinite speed, the plain fmod rule would carry NaN into the second step.
  EXPECT_EQ((std::vector<int>{qf::MAX_VELOCITY_STEP, qf::MAX_VELOCITY_STEP}), steps(huge, 2, false));
  EXPECT_EQ((std::vector<int>{-qf::MAX_VELOCITY_STEP, -qf::MAX_VELOCITY_STEP}),
            steps(-huge, 2, true));
  EXPECT_EQ((std::vector<int>{qf::MAX_VELOCITY_STEP, qf::MAX_VELOCITY_STEP}),
            steps(infinite, 2, false));
  // A velocity that is not a number counts as standing still.
  EXPECT_EQ((std::vector<int>{0, 0}), steps(nan, 2, false));
}

TEST_F(ObjectWorld, AHugeVelocityStopsAtTheEdgeOfTheCoordinatesInsteadOfWrapping) {
  auto *p_o = new qf::Object;
  p_o->setSolidness(qf::SPECTRAL);
  p_o->setPosition(Position(10, -10));
  p_o->setXVelocity(1e30f);
  p_o->setYVelocity(-1e30f);
  // One update goes from 10 and -10 to the two limits. The second starts at the limits, where
  // adding any further step would overflow, and must leave the position alone.
  world.update();
  EXPECT_EQ(Position(INT_MAX, INT_MIN), p_o->getPosition());
  world.update();
  EXPECT_EQ(Position(INT_MAX, INT_MIN), p_o->getPosition());
}

TEST_F(ObjectWorld, ASpriteSizesTheBoxCentredAndRecentringShrinksItByOne) {
  auto sprite = makeSprite(5, 3, 1, "ship");
  auto *p_o = new qf::Object;
  p_o->setSpriteCenter(false); // no sprite yet: the box stays
  EXPECT_EQ(Box(Position(0, 0), 1, 1), p_o->getBox());
  // An index beyond the sprite's single frame, so that the 0 checked below shows that setSprite
  // resets it.
  p_o->setSpriteIndex(3);
  p_o->setSprite(sprite.get());
  // Half the size, rounded down, lies left of and above the position: 5 / 2 = 2 and 3 / 2 = 1.
  EXPECT_EQ(Box(Position(-2, -1), 5, 3), p_o->getBox()) << "centred whatever sprite_center says";
  EXPECT_EQ("ship", p_o->getSpriteName());
  EXPECT_EQ(sprite.get(), p_o->getSprite());
  EXPECT_EQ(0, p_o->getSpriteIndex());
  p_o->setSpriteCenter(false);
  // Each side loses one cell, 5 by 3 becoming 4 by 2, and the corner returns to the object's
  // position.
  EXPECT_EQ(Box(Position(0, 0), 4, 2), p_o->getBox());
  p_o->setSpriteCenter(true);
  // Still 4 by 2: a second call does not shrink the box again. The corner is half of this size, 4
  // / 2 = 2 and 2 / 2 = 1.
  EXPECT_EQ(Box(Position(-2, -1), 4, 2), p_o->getBox());
}

TEST_F(ObjectWorld, RemovingTheSpriteKeepsBoxAndNameAndThenDrawingDoesNothing) {
  auto sprite = makeSprite(5, 3, 2, "ship");
  auto *p_o = new qf::Object;
  p_o->setSprite(sprite.get());
  // Set to 1 so that the index of 0 below can be told from one that was left alone.
  p_o->setSpriteIndex(1);
  p_o->setSprite(nullptr);
  EXPECT_EQ(nullptr, p_o->getSprite());
  EXPECT_EQ(Box(Position(-2, -1), 5, 3), p_o->getBox());
  EXPECT_EQ("ship", p_o->getSpriteName());
  EXPECT_EQ(0, p_o->getSpriteIndex());
  p_o->draw();
  EXPECT_EQ(0, p_o->getSpriteSlowdownCount()) << "the animation does not advance";
  // There is no window here, so a frame passed on for drawing would have left this message, as it
  // does in the next test.
  EXPECT_FALSE(logHas("GraphicsManager not started!")) << "nothing was handed to the graphics";
}

TEST_F(ObjectWorld, EachFrameShowsForSlowdownDrawsAndTheIndexWraps) {
  auto sprite = makeSprite(2, 2, 4, "spin");
  auto *p_o = new qf::Object;
  p_o->setSprite(sprite.get());
  p_o->setSpriteSlowdown(3);
  std::vector<int> shown;
  for (int i = 0; i < 13; i++) {
    // Read before the draw, so the list holds the frame that each draw shows.
    shown.push_back(p_o->getSpriteIndex());
    p_o->draw();
  }
  // Four frames for three draws each take 12 draws, so the thirteenth entry is the first frame
  // again.
  EXPECT_EQ((std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0}), shown);
  // With no window the graphics manager refuses, which shows the frame was handed to it.
  EXPECT_TRUE(logHas("GraphicsManager not started!"));

  // A slowdown of 0 stops the animation. The thirteenth draw left the index at 0 and the count at
  // 1, and five more draws change neither.
  p_o->setSpriteSlowdown(0);
  for (int i = 0; i < 5; i++)
    p_o->draw();
  EXPECT_EQ(0, p_o->getSpriteIndex());
  EXPECT_EQ(1, p_o->getSpriteSlowdownCount());
}

TEST_F(ObjectWorld, AnIndexBeyondTheFramesWrapsToTheFirstAtTheNextAdvance) {
  auto sprite = makeSprite(2, 2, 4, "spin");
  auto *p_o = new qf::Object;
  p_o->setSprite(sprite.get());
  // Adding 1 to this index would overflow an int. With the starting slowdown of 1, a single draw
  // is enough to advance, and the index wraps to 0.
  p_o->setSpriteIndex(INT_MAX);
  p_o->draw();
  EXPECT_EQ(0, p_o->getSpriteIndex());
  p_o->setSpriteSlowdown(INT_MAX);
  // The count is already at the slowdown, and counting once more would overflow. The draw must
  // take it as reached: the count returns to 0 and the frame moves from 0 to 1.
  p_o->setSpriteSlowdownCount(INT_MAX);
  p_o->draw();
  EXPECT_EQ(0, p_o->getSpriteSlowdownCount());
  EXPECT_EQ(1, p_o->getSpriteIndex());
}

TEST_F(ObjectWorld, InterestsGoToTheManagerThatDeliversTheirType) {
  qftest::Journal &j = journal;
  auto *p_o = new qftest::Probe("P", j);
  // The object takes all three through the same call, and the type decides the manager: step
  // events go to the GameManager, keyboard events to the InputManager and the game's own type to
  // the world.
  ASSERT_EQ(0, p_o->registerInterest(qf::STEP_EVENT));
  ASSERT_EQ(0, p_o->registerInterest(qf::KEYBOARD_EVENT));
  ASSERT_EQ(0, p_o->registerInterest("game::boom"));

  const qf::EventStep step(7);
  // onEvent returns the number of deliveries, so 1 means that the interest arrived at this
  // manager.
  EXPECT_EQ(1, qf::GameManager::getInstance().onEvent(&step));
  qf::EventKeyboard key;
  EXPECT_EQ(1, qf::InputManager::getInstance().onEvent(&key));
  const qftest::CustomEvent boom("game::boom");
  EXPECT_EQ(1, world.onEvent(&boom));
  EXPECT_EQ((std::vector<std::string>{"P: qf::step", "P: qf::keyboard", "P: game::boom"}),
            j.all());
}

TEST_F(ObjectWorld, AnInterestTheWorldRefusesIsNotRecorded) {
  auto *p_o = new qf::Object;
  EXPECT_EQ(-1, p_o->registerInterest(qf::COLLISION_EVENT));
  EXPECT_TRUE(logHas("WorldManager::isValid(): Event qf::collision handled automatically."));
  EXPECT_TRUE(logHas(
      "Manager(WorldManager)::registerInterest(): Event 'qf::collision' not valid for this Manager"));
  // Fails because the refused type was not put on the object's own list, as the log line below
  // confirms.
  EXPECT_EQ(-1, p_o->unregisterInterest(qf::COLLISION_EVENT));
  EXPECT_TRUE(logHas("Object::unregisterInterest(): event 'qf::collision' not previously registered"));
}

TEST_F(ObjectWorld, TheHundredAndFirstInterestIsRefusedAndTheHundredStay) {
  auto *p_o = new qf::Object;
  for (int i = 0; i < qf::MAX_OBJECT_EVENTS; i++)
    ASSERT_EQ(0, p_o->registerInterest("game::e" + std::to_string(i))) << i;
  EXPECT_EQ(-1, p_o->registerInterest("game::one-too-many"));
  // The message spells out 100, and "game::e99" below counts on the same limit, so a change of
  // MAX_OBJECT_EVENTS needs both changed.
  EXPECT_TRUE(logHas("Object::registerInterest(): maximum (100) reached, cannot register for "
                     "event 'game::one-too-many'"));
  const qftest::CustomEvent first("game::e0");
  const qftest::CustomEvent last("game::e99");
  // The first and the last of the hundred are still delivered, so the refusal pushed neither out.
  EXPECT_EQ(1, world.onEvent(&first));
  EXPECT_EQ(1, world.onEvent(&last));
}

TEST_F(ObjectWorld, EachRegistrationNeedsItsOwnUnregistration) {
  auto *p_o = new qftest::Probe("P", journal);
  ASSERT_EQ(0, p_o->registerInterest("game::tick"));
  ASSERT_EQ(0, p_o->registerInterest("game::tick"));
  const qftest::CustomEvent tick("game::tick");
  // Registrations are counted, not merged. Each unregistration below takes one delivery away, and
  // the third finds nothing left to remove.
  EXPECT_EQ(2, world.onEvent(&tick)) << "registered twice, delivered twice";
  EXPECT_EQ(0, p_o->unregisterInterest("game::tick"));
  EXPECT_EQ(1, world.onEvent(&tick));
  EXPECT_EQ(0, p_o->unregisterInterest("game::tick"));
  EXPECT_EQ(0, world.onEvent(&tick));
  EXPECT_EQ(-1, p_o->unregisterInterest("game::tick"));
  EXPECT_TRUE(logHas("Object::unregisterInterest(): event 'game::tick' not previously registered"));
}

namespace {

// The event types p_o is registered for, earliest first.
std::vector<std::string> interestsOf(const qf::Object *p_o) {
  std::vector<std::string> names;
  // Goes by index from 0 to the count, so the result shows the order in which the object keeps its
  // interests.
  for (int i = 0; i < p_o->getEventCount(); i++)
    names.push_back(p_o->getEventName(i));
  return names;
}

} // namespace

TEST_F(ObjectWorld, UnregisteringTakesTheFirstMatchAndKeepsTheOthersInOrder) {
  auto *p_o = new qf::Object;
  for (const char *type : {"game::a", "game::b", "game::c", "game::b", "game::d"})
    ASSERT_EQ(0, p_o->registerInterest(type));
  // The list a, b, c, b, d loses its first b. Taking out the second would leave a, b, c, d
  // instead.
  ASSERT_EQ(0, p_o->unregisterInterest("game::b"));
  EXPECT_EQ((std::vector<std::string>{"game::a", "game::c", "game::b", "game::d"}),
            interestsOf(p_o));
  // Removing from the front and then adding checks that the new type goes to the back, not into
  // the freed place.
  ASSERT_EQ(0, p_o->unregisterInterest("game::a"));
  ASSERT_EQ(0, p_o->registerInterest("game::e"));
  EXPECT_EQ((std::vector<std::string>{"game::c", "game::b", "game::d", "game::e"}),
            interestsOf(p_o));
  // Four interests are left at places 0 to 3, so 4 and -1 are the nearest places outside the list.
  EXPECT_EQ("", p_o->getEventName(4));
  EXPECT_EQ("", p_o->getEventName(-1));
}

TEST_F(ObjectWorld, AFreedPlaceUnderTheLimitCanBeTakenAgainButNoMore) {
  auto *p_o = new qf::Object;
  for (int i = 0; i < qf::MAX_OBJECT_EVENTS; i++)
    ASSERT_EQ(0, p_o->registerInterest("game::e" + std::to_string(i))) << i;
  // Taken from the middle of a full list, so the later types each move down one place: e51 goes
  // from 51 to 50, and the new type gets the last place, 99.
  ASSERT_EQ(0, p_o->unregisterInterest("game::e50"));
  EXPECT_EQ(0, p_o->registerInterest("game::again"));
  EXPECT_EQ(-1, p_o->registerInterest("game::one-too-many"));
  EXPECT_TRUE(logHas("Object::registerInterest(): maximum (100) reached, cannot register for "
                     "event 'game::one-too-many'"));
  EXPECT_EQ(qf::MAX_OBJECT_EVENTS, p_o->getEventCount());
  EXPECT_EQ("game::e51", p_o->getEventName(50));
  EXPECT_EQ("game::again", p_o->getEventName(qf::MAX_OBJECT_EVENTS - 1));
}

TEST_F(ObjectWorld, DestroyingAnObjectUnregistersItsInterestsAndTakesItOutOfTheWorld) {
  auto *p_o = new qftest::Probe("P", journal);
  auto *p_stays = new qftest::Probe("S", journal);
  // One interest with the GameManager and one with the world, so that both managers have to let go
  // of the object.
  ASSERT_EQ(0, p_o->registerInterest(qf::STEP_EVENT));
  ASSERT_EQ(0, p_o->registerInterest("game::tick"));
  ASSERT_EQ(0, p_stays->registerInterest("game::tick"));
  ASSERT_EQ(0, world.markForDelete(p_o));
  // p_o is destroyed by the end of this update and must not be used afterwards.
  world.update();
  ASSERT_EQ(1, journal.count("P: deleted"));

  const qf::EventStep step;
  const qftest::CustomEvent tick("game::tick");
  EXPECT_EQ(0, qf::GameManager::getInstance().onEvent(&step));
  EXPECT_EQ(1, world.onEvent(&tick)) << "only the object that stays";
  EXPECT_EQ(std::vector<qf::Object *>{p_stays}, qftest::itemsOf(world.getAllObjects(true)));
  // 2 is the altitude a new object starts with, so this is the list that held both objects.
  EXPECT_TRUE(qftest::itemsOf(world.getSceneGraph().visibleObjects(2)) ==
              std::vector<qf::Object *>{p_stays});
  // Destruction must take each interest off once; a second attempt would have logged this.
  EXPECT_FALSE(logHas("Object::unregisterInterest(): event 'game::tick' not previously registered"));
}
