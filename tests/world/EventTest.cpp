#include <gtest/gtest.h>

#include <quillfen/world/Event.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/EventOut.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/EventView.h>

TEST(Event, EachClassCarriesItsTypeString) {
  const qf::Event base;
  const qf::EventStep step(3);
  const qf::EventCollision collision(nullptr, nullptr, qf::Position(5, 7));
  const qf::EventOut out;
  const qf::EventKeyboard keyboard;
  const qf::EventMouse mouse;
  const qf::EventView view("Points", 10, true);
  const std::pair<const qf::Event *, const char *> cases[] = {
      {&base, "qf::undefined"},  {&step, "qf::step"},   {&collision, "qf::collision"},
      {&out, "qf::out"},         {&keyboard, "qf::keyboard"}, {&mouse, "qf::mouse"},
      {&view, "qf::view"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.second, c.first->getType());
}

TEST(Event, FreshInputEventsAreUndefined) {
  const qf::EventKeyboard keyboard;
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
