/*
 * Checks that events report their type strings and fields, and that eventAs tells one event class
 * from another. EngineEvents holds one object of each engine class, and both the type string test
 * and the eventAs test walk that set. classesOf runs eventAs for eight classes and writes the
 * answers as a row of marks, so one string comparison checks the match and the refusals together.
 * The last test builds an event whose type string and class disagree, which shows that eventAs
 * goes by the class.
 */
#include <gtest/gtest.h>

#include <quillfen/world/Event.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/EventOut.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/EventTimer.h>
#include <quillfen/world/EventView.h>

#include "world/WorldTestSupport.h"

namespace {

// One event of each of the engine's classes.
struct EngineEvents {
  const qf::Event base;
  const qf::EventStep step{3};
  // Null objects are enough here: the tests that use this set look at the event's type and class,
  // not at the objects.
  const qf::EventCollision collision{nullptr, nullptr, qf::Position(5, 7)};
  const qf::EventOut out;
  const qf::EventKeyboard keyboard;
  const qf::EventMouse mouse;
  const qf::EventView view{"Points", 10, true};
  const qf::EventTimer timer{nullptr};
};

} // namespace

TEST(Event, EachClassCarriesItsTypeString) {
  const EngineEvents e;
  const std::pair<const qf::Event *, const char *> cases[] = {
      {&e.base, "qf::undefined"}, {&e.step, "qf::step"},         {&e.collision, "qf::collision"},
      {&e.out, "qf::out"},        {&e.keyboard, "qf::keyboard"}, {&e.mouse, "qf::mouse"},
      {&e.view, "qf::view"},      {&e.timer, "qf::timer"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.second, c.first->getType());
}

TEST(Event, FreshInputEventsAreUndefined) {
  const qf::EventKeyboard keyboard;
  // -1 lies outside the key table, which starts at 0 with KEY_SPACE, so an event with no key set
  // cannot pass for a space.
  EXPECT_EQ(-1, keyboard.getKey());
  EXPECT_EQ(-1, keyboard.getKeyboardAction());
  const qf::EventMouse mouse;
  EXPECT_EQ(-1, mouse.getMouseAction());
  EXPECT_EQ(-1, mouse.getMouseButton());
  EXPECT_EQ(qf::Position(0, 0), mouse.getMousePosition());
}

TEST(Event, FieldsReadBackAsBuilt) {
  int a = 0;
  int b = 0;
  // The addresses of two ints stand in for objects. The test compares the pointers and must not
  // call anything through them.
  auto *p1 = reinterpret_cast<qf::Object *>(&a);
  auto *p2 = reinterpret_cast<qf::Object *>(&b);
  const qf::EventCollision collision(p1, p2, qf::Position(5, 7));
  EXPECT_EQ(p1, collision.getObject1());
  EXPECT_EQ(p2, collision.getObject2());
  EXPECT_EQ(qf::Position(5, 7), collision.getPosition());

  const qf::EventView view("Lives", -1, false);
  EXPECT_EQ("Lives", view.getTag());
  EXPECT_EQ(-1, view.getValue());
  EXPECT_FALSE(view.getDelta());

  EXPECT_EQ(12, qf::EventStep(12).getStepCount());

  qf::EventKeyboard keyboard;
  keyboard.setKey(qf::KEY_Q);
  keyboard.setKeyboardAction(qf::KEY_RELEASED);
  EXPECT_EQ(qf::KEY_Q, keyboard.getKey());
  EXPECT_EQ(qf::KEY_RELEASED, keyboard.getKeyboardAction());
}

TEST(Event, KeyNumbersFollowTheKeyTable) {
  // Checking both ends of a run pins its length: 19 to 30 is twelve function keys, 31 to 56 is 26
  // letters and 57 to 65 is nine digits. The digit 0 comes after 9, not before 1.
  EXPECT_EQ(0, qf::KEY_SPACE);
  EXPECT_EQ(18, qf::KEY_RIGHT_SHIFT);
  EXPECT_EQ(19, qf::KEY_F1);
  EXPECT_EQ(30, qf::KEY_F12);
  EXPECT_EQ(31, qf::KEY_A);
  EXPECT_EQ(56, qf::KEY_Z);
  EXPECT_EQ(57, qf::KEY_1);
  EXPECT_EQ(65, qf::KEY_9);
  EXPECT_EQ(66, qf::KEY_0);
}

namespace {

// A game's own event, as a game declares one.
class EventLanternLit : public qf::Event {
public:
  // Without setType the event would keep the base class's string, "qf::undefined". eventAs does
  // not depend on this string.
  explicit EventLanternLit(int brightness) : brightness(brightness) { setType("lantern-lit"); }
  int getBrightness() const { return brightness; }

private:
  int brightness;
};

// A game's own kind of keyboard event: still a keyboard event.
class EventRepeatedKey : public qf::EventKeyboard {};

// Which of the classes below eventAs finds p_event to be, as a row of
// marks: S(tep), C(ollision), O(ut), K(eyboard), M(ouse), V(iew), T(imer),
// L(antern), each '-' when it is not that class.
std::string classesOf(const qf::Event *p_event) {
  // The expected rows in the tests go by position, so a new class needs its mark at the end or
  // every row changes.
  std::string marks;
  marks += qf::eventAs<qf::EventStep>(p_event) != nullptr ? 'S' : '-';
  marks += qf::eventAs<qf::EventCollision>(p_event) != nullptr ? 'C' : '-';
  marks += qf::eventAs<qf::EventOut>(p_event) != nullptr ? 'O' : '-';
  // A class derived from EventKeyboard earns this mark too, as the EventRepeatedKey case expects.
  marks += qf::eventAs<qf::EventKeyboard>(p_event) != nullptr ? 'K' : '-';
  marks += qf::eventAs<qf::EventMouse>(p_event) != nullptr ? 'M' : '-';
  marks += qf::eventAs<qf::EventView>(p_event) != nullptr ? 'V' : '-';
  marks += qf::eventAs<qf::EventTimer>(p_event) != nullptr ? 'T' : '-';
  marks += qf::eventAs<EventLanternLit>(p_event) != nullptr ? 'L' : '-';
  return marks;
}

} // namespace

TEST(EventAs, EachEventIsFoundToBeItsOwnClassAndNoOther) {
  const EngineEvents e;
  const EventLanternLit lit(3);
  const EventRepeatedKey repeated;
  // The null entry expects a row of dashes: eventAs has to accept a null event and answer null.
  const std::pair<const qf::Event *, const char *> cases[] = {
      {&e.base, "--------"},   {&e.step, "S-------"},     {&e.collision, "-C------"},
      {&e.out, "--O-----"},    {&e.keyboard, "---K----"}, {&e.mouse, "----M---"},
      {&e.view, "-----V--"},   {&e.timer, "------T-"},    {&lit, "-------L"},
      {&repeated, "---K----"}, {nullptr, "--------"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.second, classesOf(c.first)) << (c.first ? c.first->getType() : "null");
}

TEST(EventAs, GivesTheEventItselfWithItsFields) {
  qf::EventKeyboard keyboard;
  keyboard.setKey(qf::KEY_SPACE);
  keyboard.setKeyboardAction(qf::KEY_PRESSED);
  const qf::Event *p_event = &keyboard;
  const auto *p_key = qf::eventAs<qf::EventKeyboard>(p_event);
  // An assertion that stops the test, because the next line reads through p_key.
  ASSERT_EQ(&keyboard, p_key);
  EXPECT_EQ(qf::KEY_SPACE, p_key->getKey());

  const EventLanternLit lit(7);
  p_event = &lit;
  const auto *p_lit = qf::eventAs<EventLanternLit>(p_event);
  ASSERT_EQ(&lit, p_lit);
  EXPECT_EQ(7, p_lit->getBrightness());
  EXPECT_EQ("lantern-lit", p_lit->getType());
}

TEST(EventAs, ATypeStringAloneDoesNotMakeAnEventOfThatClass) {
  // Built with the keyboard's type string, but carrying no key: comparing
  // strings and casting would read fields it does not have.
  const qftest::CustomEvent impostor(qf::KEYBOARD_EVENT);
  // Shows first that the strings really are equal, so the refusal below cannot come from a
  // difference in spelling.
  EXPECT_EQ(qf::KEYBOARD_EVENT, impostor.getType());
  EXPECT_EQ(nullptr, qf::eventAs<qf::EventKeyboard>(&impostor));
  EXPECT_EQ("--------", classesOf(&impostor));
}
