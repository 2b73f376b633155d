/*
 * Pins down the text form of an object: serialize() writes key:value items for the groups whose
 * flags are set and then clears the flags, serialize(true) writes every group, and deserialize()
 * feeds a text back into an object. Most tests change one object, read its text into a second one
 * or into a quiet one, and compare getters, flags and log lines. The objects, the world's lists,
 * the managers' interest tables, the journal and the log are shared within a test, so delivery
 * counts include each object still registered. Calling serialize() before deserialize() clears the
 * flags, so that what shows afterwards comes from the reading alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <quillfen/core/GameManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/EventView.h>
#include <quillfen/world/Object.h>

#include "SerializationTestSupport.h"
#include "support/ObjectTesting.h"

using qf::Box;
using qf::Object;
using qf::Position;
using qftest::boxText;
using qftest::logHas;
using qftest::manyInterests;
using qftest::positionText;

namespace {

class ObjectText : public qftest::SerializationWorld {};
// The line logged for each key read shows up under this level; the plain fixture sees refusals and
// errors but not those lines, which is why some tests there can expect a single "Object::"
// message.
class ObjectTextLevelTen : public qftest::SerializationWorldLevelTen {};
class ObjectTextLevelFifteen : public qftest::SerializationWorldLevelFifteen {};

// An object with its flags cleared, so a test sees only what it changes.
Object *quietObject() { return qftest::quiet<Object>(); }

// The object's items as written for every group, after the id.
const char *const FRESH_OBJECT_ITEMS =
    "is_active:true,is_visible:true,event_count:0,"
    "box-corner-x:0,box-corner-y:0,box-horizontal:1,box-vertical:1,pos-x:0,pos-y:0,"
    "type:Object,sprite_name:,sprite_center:true,sprite_transparency:0,sprite_index:0,"
    "sprite_slowdown:1,sprite_slowdown_count:0,altitude:2,solidness:0,no_soft:false,"
    "x_velocity:0,x_velocity_countdown:0,y_velocity:0,y_velocity_countdown:0,";

} // namespace

// A new object starts with its flags set, so the first plain call writes everything and the second
// nothing. Forcing with true ignores the flags and leaves them clear, which the last call checks.
TEST_F(ObjectText, AFreshObjectWritesEveryItemOnceThenNothing) {
  auto *p_o = new Object;
  const std::string expected = "id:" + std::to_string(p_o->getId()) + "," + FRESH_OBJECT_ITEMS;
  EXPECT_EQ(expected, p_o->serialize());
  EXPECT_FALSE(p_o->isModified());
  EXPECT_EQ("", p_o->serialize());
  EXPECT_EQ(expected, p_o->serialize(true));
  EXPECT_EQ("", p_o->serialize());
}

TEST_F(ObjectText, EachChangeWritesJustItsGroup) {
  // The whole output is compared, so a setter that flagged a second group would fail its case.
  struct Case {
    const char *what;
    std::function<void(Object *)> change;
    const char *text;
  };
  const Case cases[] = {
      {"inactive", [](Object *p) { p->setActive(false); }, "is_active:false,"},
      {"invisible", [](Object *p) { p->setVisible(false); }, "is_visible:false,"},
      {"interests",
       [](Object *p) {
         // The order of registration decides the index each name is written under.
         p->registerInterest(qf::STEP_EVENT);
         p->registerInterest("game::boom");
       },
       "event_count:2,event_name[0]:qf::step,event_name[1]:game::boom,"},
      {"box", [](Object *p) { p->setBox(Box(Position(-2, -1), 5, 3)); },
       "box-corner-x:-2,box-corner-y:-1,box-horizontal:5,box-vertical:3,"},
      {"position", [](Object *p) { p->setPosition(Position(3, 4)); }, "pos-x:3,pos-y:4,"},
      {"type", [](Object *p) { p->setType("Ghost"); }, "type:Ghost,"},
      {"sprite",
       [](Object *p) {
         // Two changes in one group give one copy of the group, and the items not touched, such as
         // sprite_index, are written along with it.
         p->setSpriteTransparency('#');
         p->setSpriteSlowdown(4);
       },
       "sprite_name:,sprite_center:true,sprite_transparency:#,sprite_index:0,sprite_slowdown:4,"
       "sprite_slowdown_count:0,"},
      {"altitude", [](Object *p) { p->setAltitude(0); }, "altitude:0,"},
      {"solidness", [](Object *p) { p->setSolidness(qf::SPECTRAL); }, "solidness:2,"},
      {"no soft", [](Object *p) { p->setNoSoft(true); }, "no_soft:true,"},
      {"velocity", [](Object *p) { p->setXVelocity(0.25f); },
       "x_velocity:0.25,x_velocity_countdown:1,y_velocity:0,y_velocity_countdown:0,"},
      {"a refused change", [](Object *p) { p->setAltitude(9); }, ""},
  };
  for (const Case &c : cases) {
    // A new quiet object for each case keeps one case's flags out of the next. The refused
    // altitude 9 lies outside 0 to 4, so it must set no flag and give an empty text.
    Object *p_o = quietObject();
    c.change(p_o);
    EXPECT_EQ(c.text, p_o->serialize()) << c.what;
    EXPECT_EQ("", p_o->serialize()) << c.what;
  }
}

TEST_F(ObjectText, FloatsAreWrittenWithSixSignificantDigits) {
  Object *p_o = quietObject();
  p_o->setXVelocity(-2.5f);
  p_o->setYVelocity(1.0f / 3.0f);
  // Taking a step changes the countdown that gets written. It starts at 1, the speed 2.5 brings it
  // to -1.5, and the two whole cells moved put 2 back, leaving 0.5. The y countdown, with no step
  // taken, is still 1.
  p_o->getXVelocityStep();
  EXPECT_EQ("x_velocity:-2.5,x_velocity_countdown:0.5,y_velocity:0.333333,y_velocity_countdown:1,",
            p_o->serialize());
}

// The round trip: every attribute of a changed object carried into another
// one, which then behaves as the first does.
TEST_F(ObjectText, AChangedObjectCarriedIntoAnotherLeavesTheSameState) {
  auto *p_a = new qftest::Probe("A", journal, Position(7, 9), qf::SOFT);
  ASSERT_EQ(0, p_a->registerInterest(qf::STEP_EVENT));
  ASSERT_EQ(0, p_a->registerInterest(qf::VIEW_EVENT));
  // These three interests lie with different managers: the step event with the game manager, the
  // view event and the custom one with the world. The delivery checks at the end rely on that
  // split.
  ASSERT_EQ(0, p_a->registerInterest("game::boom"));
  ASSERT_EQ(0, p_a->setVisible(false));
  p_a->setSprite(p_crate);
  // Setting the centre flag refits the box to the sprite, so it follows setSprite(). Drawn from
  // its corner, the 5 x 3 crate gets the box (0,0) 4x2 expected further down.
  p_a->setSpriteCenter(false);
  p_a->setSpriteTransparency('#');
  p_a->setSpriteIndex(1);
  p_a->setSpriteSlowdown(3);
  p_a->setSpriteSlowdownCount(2);
  ASSERT_EQ(0, p_a->setAltitude(1));
  p_a->setNoSoft(true);
  p_a->setXVelocity(0.5f);
  p_a->setYVelocity(-2.5f);
  p_a->setType("Crate");

  auto *p_b = new qftest::Probe("B", journal);
  // The target starts with interests of its own, one held by the world and one by the input
  // manager, so that the reading has something to remove from both.
  ASSERT_EQ(0, p_b->registerInterest("game::old"));
  ASSERT_EQ(0, p_b->registerInterest(qf::KEYBOARD_EVENT));

  const std::string text = p_a->serialize(true);
  EXPECT_EQ(0, p_b->deserialize(text));
  // Comparing full texts covers every written item at once; the getters below then check that the
  // values were really applied, not just echoed.
  EXPECT_EQ(text, p_b->serialize(true));

  EXPECT_EQ(p_a->getId(), p_b->getId());
  EXPECT_TRUE(p_b->isActive());
  EXPECT_FALSE(p_b->isVisible());
  EXPECT_EQ("(7,9)", positionText(p_b->getPosition()));
  EXPECT_EQ("(0,0) 4x2", boxText(p_b->getBox()));
  EXPECT_EQ("Crate", p_b->getType());
  EXPECT_EQ(p_crate, p_b->getSprite());
  EXPECT_EQ("crate", p_b->getSpriteName());
  EXPECT_FALSE(p_b->getSpriteCenter());
  EXPECT_EQ('#', p_b->getSpriteTransparency());
  EXPECT_EQ(1, p_b->getSpriteIndex());
  EXPECT_EQ(3, p_b->getSpriteSlowdown());
  EXPECT_EQ(2, p_b->getSpriteSlowdownCount());
  EXPECT_EQ(1, p_b->getAltitude());
  EXPECT_EQ(qf::SOFT, p_b->getSolidness());
  EXPECT_TRUE(p_b->getNoSoft());
  EXPECT_EQ(0.5f, p_b->getXVelocity());
  EXPECT_EQ(-2.5f, p_b->getYVelocity());
  // At -2.5 a step the number of cells varies from step to step, so several steps in a row agree
  // only if the countdown was carried over as well as the velocity.
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(p_a->getXVelocityStep(), p_b->getXVelocityStep()) << "step " << i;
    EXPECT_EQ(p_a->getYVelocityStep(), p_b->getYVelocityStep()) << "step " << i;
  }

  // The world's lists follow the setters.
  const qf::SceneGraph &graph = world.getSceneGraph();
  // The object was built with the default solidness and turned SOFT by the text, so it must be in
  // the solid list under its new state.
  EXPECT_TRUE(qftest::listHas(graph.solidObjects(), p_b));
  // Each altitude is searched, because an entry left behind at the altitude the object had before
  // reading would still get it drawn.
  for (int altitude = qf::MIN_ALTITUDE; altitude <= qf::MAX_ALTITUDE; altitude++)
    EXPECT_FALSE(qftest::listHas(graph.visibleObjects(altitude), p_b)) << altitude;

  // And so do the managers' interest tables: the old interests are gone, the
  // new ones are delivered by the managers that own their types.
  journal.clear();
  const qf::EventStep step(1);
  // onEvent() returns how many objects got the event: here 2, the source and the target. A count
  // of 1 would mean the target's text lists the interest but no manager knows of it.
  EXPECT_EQ(2, qf::GameManager::getInstance().onEvent(&step));
  const qf::EventView view("LIVES", 1, true);
  EXPECT_EQ(2, world.onEvent(&view));
  const qftest::CustomEvent boom("game::boom");
  EXPECT_EQ(2, world.onEvent(&boom));
  const qftest::CustomEvent old("game::old");
  EXPECT_EQ(0, world.onEvent(&old));
  const qf::EventKeyboard key;
  EXPECT_EQ(0, qf::InputManager::getInstance().onEvent(&key));
  // The journal tells the two receivers apart, and a count of 1 also rules out a target registered
  // twice for the same event.
  EXPECT_EQ(1, journal.count("B: qf::step"));
  EXPECT_EQ(1, journal.count("B: qf::view"));
  EXPECT_EQ(1, journal.count("B: game::boom"));
}

// Texts holding the separators of the form, and the escape's own codes.
const char *const AWKWARD_TEXTS[] = {
    "HUD,value:999,altitude:0,solidness:0",
    "a:b",
    "game:hit",
    ":lead",
    "trail:",
    "qf::",
    "::",
    ",",
    "%2C",
    "a%2C,b%25%",
    "%",
};

TEST_F(ObjectText, TypesLabelsAndInterestsWithSeparatorsComeBackExactly) {
  for (const char *awkward : AWKWARD_TEXTS) {
    // Each awkward text is used twice as an event name, once behind a prefix and once bare, so
    // separators are tried both inside a name and at its start.
    const std::string event = std::string("game::") + awkward;
    auto *p_a = new Object;
    p_a->setType(awkward);
    p_a->setSpriteName(awkward);
    ASSERT_EQ(0, p_a->registerInterest(event)) << awkward;
    ASSERT_EQ(0, p_a->registerInterest(awkward)) << awkward;
    const std::string text = p_a->serialize(true);
    Object *p_b = quietObject();
    p_b->deserialize(text);
    EXPECT_EQ(awkward, p_b->getType());
    EXPECT_EQ(awkward, p_b->getSpriteName());
    // Writing the copy again must give the same text, which shows that escaping and unescaping
    // undo each other without adding a layer at each pass.
    EXPECT_EQ(text, p_b->serialize(true)) << awkward;
    // Nothing else was read out of the values.
    EXPECT_EQ(2, p_b->getAltitude()) << awkward;
    // The first awkward text contains "altitude:0,solidness:0"; if its commas split the value, the
    // object would end up at altitude 0 with another solidness instead of the defaults.
    EXPECT_EQ(qf::HARD, p_b->getSolidness()) << awkward;
    // The interests are the ones registered, delivered by the world.
    const qftest::CustomEvent game_event(event);
    // The count is 2 because both the source and the copy are registered under the exact unescaped
    // name.
    EXPECT_EQ(2, world.onEvent(&game_event)) << awkward;
  }
}

TEST_F(ObjectText, AnInjectedItemIsNotRead) {
  auto *p_a = new Object;
  // The type holds what look like three further items. Reading must return them as part of the
  // type, leaving altitude 2 and HARD in place and taking the real id rather than 77.
  p_a->setType("Crate,altitude:0,solidness:2,id:77");
  Object *p_b = quietObject();
  p_b->deserialize(p_a->serialize(true));
  EXPECT_EQ("Crate,altitude:0,solidness:2,id:77", p_b->getType());
  EXPECT_EQ(2, p_b->getAltitude());
  EXPECT_EQ(qf::HARD, p_b->getSolidness());
  EXPECT_EQ(p_a->getId(), p_b->getId());
}

TEST_F(ObjectText, EveryTransparencyCharacterComesBack) {
  // The null character and the digit '0' need different texts, since a single 0 stands for no
  // transparency; the comma, colon and percent sign collide with the separators and the escape.
  for (const char transparency : {'\0', '0', ',', ':', '%', '#', ' '}) {
    auto *p_a = new Object;
    p_a->setSpriteTransparency(transparency);
    Object *p_b = quietObject();
    p_b->deserialize(p_a->serialize(true));
    EXPECT_EQ(transparency, p_b->getSpriteTransparency()) << static_cast<int>(transparency);
  }
}

// Texts that match reads back as they stand are written as before escaping
// existed, so earlier texts and the written form of ordinary objects do not
// change.
TEST_F(ObjectText, TextWithoutSeparatorsIsWrittenAsItStands) {
  struct Case {
    const char *type;
    const char *text;
  };
  // A value that needs escaping starts with an extra colon, and only behind that mark are %2C and
  // %25 codes. So "x,y" becomes ":x%2Cy", while "50%2C off" has no mark and its percent sign stays
  // literal. "a:b" gets the mark though nothing in it is replaced; the double and triple colons in
  // "qf::step" and "a:::b" need none.
  const Case cases[] = {
      {"Ghost", "type:Ghost,"},
      {"qf::step", "type:qf::step,"},
      {"a:::b", "type:a:::b,"},
      {"50%2C off", "type:50%2C off,"},
      {"two words", "type:two words,"},
      {"a:b", "type::a:b,"},
      {"x,y", "type::x%2Cy,"},
      {"%,", "type::%25%2C,"},
  };
  for (const Case &c : cases) {
    Object *p_o = quietObject();
    p_o->setType(c.type);
    EXPECT_EQ(c.text, p_o->serialize()) << c.type;
  }
  Object *p_o = quietObject();
  // The digit is doubled to 00, because a lone 0 is read back as no transparency at all.
  p_o->setSpriteTransparency('0');
  EXPECT_NE(std::string::npos, p_o->serialize().find(",sprite_transparency:00,"));
}

TEST_F(ObjectText, AnInactiveObjectCarriesItsStateIntoTheInactiveList) {
  auto *p_a = new Object;
  ASSERT_EQ(0, p_a->setActive(false));
  auto *p_b = new Object;
  // A plain serialize() is enough here: the source is new, so its flags are still set and the text
  // is complete.
  p_b->deserialize(p_a->serialize());
  EXPECT_FALSE(p_b->isActive());
  // Reading must move the object from one list to the other; being in both, or only changing the
  // flag, would leave the world updating an inactive object.
  EXPECT_TRUE(qftest::listHas(world.getSceneGraph().inactiveObjects(), p_b));
  EXPECT_FALSE(qftest::listHas(world.getSceneGraph().activeObjects(), p_b));
}

TEST_F(ObjectText, ABoxTheTextCarriesStandsAfterTheCentreFlag) {
  struct Case {
    const char *what;
    std::function<void(Object *)> change;
    const char *box;
  };
  // The first two boxes differ from what the centre flag would compute, so they survive only if
  // the reader applies the box after the flag. For the first, the sprite's own box is 5x3, but
  // reading sprite_center:true alone would leave 4x2.
  const Case cases[] = {
      {"the sprite's own box", [](Object *) {}, "(-2,-1) 5x3"},
      {"a custom box", [](Object *p) { p->setBox(Box(Position(-4, -4), 9, 9)); }, "(-4,-4) 9x9"},
      {"the centre flag's box", [](Object *p) { p->setSpriteCenter(true); }, "(-2,-1) 4x2"},
      {"drawn from the corner", [](Object *p) { p->setSpriteCenter(false); }, "(0,0) 4x2"},
  };
  for (const Case &c : cases) {
    auto *p_a = new Object;
    p_a->setSprite(p_crate);
    c.change(p_a);
    // Checks the source first, so that a failure further down points to the text and not to the
    // setters.
    ASSERT_EQ(c.box, boxText(p_a->getBox())) << c.what;
    auto *p_b = new Object;
    p_b->deserialize(p_a->serialize(true));
    EXPECT_EQ(c.box, boxText(p_b->getBox())) << c.what;
    EXPECT_EQ(p_a->getSpriteCenter(), p_b->getSpriteCenter()) << c.what;
  }
}

TEST_F(ObjectText, WithoutACompleteBoxTheCentreFlagFitsTheBoxToTheSprite) {
  struct Case {
    const char *text;
    const char *box;
  };
  // A box counts only when all four items are there. The second text lacks box-vertical, so its 7s
  // are dropped and the flag's box (0,0) 4x2 stands.
  const Case cases[] = {
      {"sprite_name:crate,sprite_center:true,", "(-2,-1) 4x2"},
      {"sprite_name:crate,box-corner-x:7,box-corner-y:7,box-horizontal:7,sprite_center:false,",
       "(0,0) 4x2"},
      // Without a centre flag the box items stand over the sprite's box.
      {"sprite_name:crate,box-corner-x:1,box-corner-y:2,box-horizontal:3,box-vertical:4,",
       "(1,2) 3x4"},
  };
  for (const Case &c : cases) {
    auto *p_o = new Object;
    p_o->deserialize(c.text);
    EXPECT_EQ(p_crate, p_o->getSprite()) << c.text;
    EXPECT_EQ(c.box, boxText(p_o->getBox())) << c.text;
  }
}

TEST_F(ObjectTextLevelTen, AnIncompleteBoxOrPositionIsIgnored) {
  Object *p_o = quietObject();
  p_o->setBox(Box(Position(5, 6), 7, 8));
  p_o->setPosition(Position(1, 1));
  // The text lacks box-vertical and pos-x. The groups are dropped whole: mixing in the items
  // present would give a box or position that neither the object nor the text had, such as (1,9).
  p_o->deserialize("box-corner-x:1,box-corner-y:2,box-horizontal:3,pos-y:9,");
  EXPECT_EQ("(5,6) 7x8", boxText(p_o->getBox()));
  EXPECT_EQ("(1,1)", positionText(p_o->getPosition()));
  EXPECT_TRUE(logHas("Object::deserialize(): box not complete, so ignoring."));
  EXPECT_TRUE(logHas("Object::deserialize(): position not complete, so ignoring."));
}

// Whatever the text's order, each key it holds is read once, logged with
// the value taken, and applied.
TEST_F(ObjectTextLevelTen, EachKeyReadIsLoggedOnceWhateverTheTextsOrder) {
  auto *p_o = new Object;
  // The keys stand roughly in reverse of the order the reader logs them, so a reader relying on
  // the text's order would miss some.
  p_o->deserialize("x_velocity:0.5,pos-y:2,pos-x:1,event_name[0]:game::a,event_count:1,"
                   "sprite_transparency:#,type:Rock,is_visible:false,id:5,");
  // The missing box is reported although the text holds no box key at all, while the complete
  // position gives one line for each coordinate. The velocity is logged with two decimals, so 0.5
  // shows as 0.50.
  const std::vector<std::string> logged = {
      "Object::deserialize(): id is 5",
      "Object::deserialize(): is_visible is false",
      "Object::deserialize(): event_count is 1",
      "Object::deserialize(): event_name[0] is 'game::a'",
      "Object::deserialize(): box not complete, so ignoring.",
      "Object::deserialize(): pos-x is 1",
      "Object::deserialize(): pos-y is 2",
      "Object::deserialize(): type is Rock",
      "Object::deserialize(): sprite_transparency is '#'",
      "Object::deserialize(): x_velocity is 0.50",
  };
  for (const std::string &line : logged)
    EXPECT_EQ(1, qftest::logCount(line)) << line;
  // The loop proves that each expected line is there once; comparing the totals proves there is no
  // eleventh, such as one for a key the text lacks.
  EXPECT_EQ(logged.size(), messagesStartingWith("Object::deserialize(): ").size());
  EXPECT_EQ(5, p_o->getId());
  EXPECT_FALSE(p_o->isVisible());
  EXPECT_EQ(1, p_o->getEventCount());
  EXPECT_EQ("game::a", p_o->getEventName(0));
  EXPECT_EQ("(1,2)", positionText(p_o->getPosition()));
  EXPECT_EQ("Rock", p_o->getType());
  EXPECT_EQ('#', p_o->getSpriteTransparency());
  EXPECT_FLOAT_EQ(0.5f, p_o->getXVelocity());
}

TEST_F(ObjectText, NamedInterestsReplaceEveryOldOneAndMissingNamesAreSkipped) {
  struct Case {
    const char *text;
    std::vector<std::string> interests;
  };
  // The count limits which indexes are read, 0 to count - 1, and the names found are packed. With
  // a count of 2 and only event_name[1] given, the object ends with one interest, written as
  // event_name[0]. For a repeated key the first value wins, and a zero or negative count clears
  // the list.
  const Case cases[] = {
      {"event_count:2,event_name[1]:game::b,", {"game::b"}},
      {"event_count:3,event_name[2]:game::c,event_name[0]:game::a,", {"game::a", "game::c"}},
      {"event_count:0,event_name[0]:game::a,", {}},
      {"event_count:-4,event_name[0]:game::a,", {}},
      {"event_count:1,event_name[1]:game::b,", {}},  // beyond the count
      {"event_count:2,event_name[01]:game::b,", {}}, // not a name the writer makes
      {"event_count:2,event_name[0]:,event_name[1]:game::b,", {"game::b"}},
      {"event_count:2,event_name[0]:game::a,event_name[0]:game::z,", {"game::a"}},
  };
  for (const Case &c : cases) {
    auto *p_o = new qftest::Probe("P", journal);
    ASSERT_EQ(0, p_o->registerInterest("game::old"));
    ASSERT_EQ(0, p_o->registerInterest(qf::STEP_EVENT));
    // Clears the flags set by construction and registration, so the later serialize() writes only
    // the interest group that the reading changed.
    p_o->serialize();
    p_o->deserialize(c.text);
    std::string expected = "event_count:" + std::to_string(c.interests.size()) + ",";
    for (std::size_t i = 0; i < c.interests.size(); i++)
      expected += "event_name[" + std::to_string(i) + "]:" + c.interests[i] + ",";
    // An emptied list is still a change, so it is written as event_count:0 rather than left out.
    EXPECT_EQ(expected, p_o->serialize()) << c.text;
    const qftest::CustomEvent old("game::old");
    const qf::EventStep step(1);
    // No case names either old interest, so both the world and the game manager must have let go
    // of it, even where the new list is empty.
    EXPECT_EQ(0, world.onEvent(&old)) << c.text;
    EXPECT_EQ(0, qf::GameManager::getInstance().onEvent(&step)) << c.text;
    // The object is removed before the next round, so each case begins without the last one's
    // interests in the tables.
    world.markForDelete(p_o);
    world.update();
  }
}

TEST_F(ObjectText, AnAbsurdInterestCountReadsOnlyTheNamesPresent) {
  auto *p_o = new qftest::Probe("P", journal);
  p_o->serialize();
  // The count sets a bound and is not a number of turns to loop. Index 1999999999 is the last one
  // under 2000000000 and is read; index 2000000000 equals the count and is left out.
  p_o->deserialize("event_count:2000000000,event_name[0]:qf::step,event_name[1999999999]:game::z,"
                   "event_name[2000000000]:game::no,");
  EXPECT_EQ("event_count:2,event_name[0]:qf::step,event_name[1]:game::z,", p_o->serialize());
  const qf::EventStep step(1);
  EXPECT_EQ(1, qf::GameManager::getInstance().onEvent(&step));
  // This count is too large for an int, yet it still admits index 5, and the single name found
  // replaces both earlier interests.
  p_o->deserialize("event_count:99999999999999999999,event_name[5]:game::five,");
  EXPECT_EQ("event_count:1,event_name[0]:game::five,", p_o->serialize());
}

TEST_F(ObjectText, NamesPastWhatAnObjectHoldsAreCountedInOneLine) {
  Object *p_o = quietObject();
  // Of 150 names the first 100 fit, game::e0 to game::e99, and the other 50 are reported together
  // instead of in a line each.
  p_o->deserialize(manyInterests(150));
  const std::string written = p_o->serialize();
  EXPECT_EQ(0u, written.find("event_count:100,"));
  EXPECT_NE(std::string::npos, written.find("event_name[99]:game::e99,"));
  EXPECT_EQ(std::string::npos, written.find("game::e100"));
  const std::vector<std::string> expected = {
      "Object::deserialize(): maximum (100) reached, 50 more event names refused"};
  EXPECT_EQ(expected, messagesStartingWith("Object::"));
}

TEST_F(ObjectText, NamesPastTheLimitAreCountedOnlyWhenPresent) {
  // Empty names and names the count leaves out are not refused, they are
  // not there.
  std::string text = manyInterests(100);
  // Swaps the leading count of 100 for 103, so indexes 100 to 102 are now in range. Of the names
  // added below, index 100 is empty and 103 is out of range, which leaves index 101 as the one
  // refusal counted.
  text.replace(0, text.find(','), "event_count:103");
  text += "event_name[100]:,event_name[101]:game::late,event_name[103]:game::out,";
  Object *p_o = quietObject();
  p_o->deserialize(text);
  EXPECT_TRUE(logHas("Object::deserialize(): maximum (100) reached, 1 more event names refused"));
}

TEST_F(ObjectText, RefusedInterestsLeaveRoomForLaterNames) {
  // Names a manager refuses do not take places: the next names still fit.
  std::string text = "event_count:102,event_name[0]:qf::collision,event_name[1]:qf::out,";
  for (int i = 2; i < 102; i++)
    text += "event_name[" + std::to_string(i) + "]:game::e" + std::to_string(i) + ",";
  Object *p_o = quietObject();
  p_o->deserialize(text);
  const std::string written = p_o->serialize();
  EXPECT_EQ(0u, written.find("event_count:100,event_name[0]:game::e2,"));
  EXPECT_NE(std::string::npos, written.find("event_name[99]:game::e101,"));
  EXPECT_TRUE(messagesStartingWith("Object::deserialize(): maximum").empty());
}

// The level-15 log shows every key the reader compares, so it shows the work:
// reading a long list of interests must cost a few lines per item, not a
// scan of the table for each name.
TEST_F(ObjectTextLevelFifteen, ReadingALongInterestListWorksInOnePass) {
  const int names = 2000;
  Object *p_o = quietObject();
  p_o->deserialize(manyInterests(names));
  const std::size_t lines = qftest::readLogMessages().size();
  // The bound is 64 lines per name, 128000 in all. Comparing each of 2000 names with 2000 keys
  // would take up to 4000000, so a quadratic reader is far over it.
  EXPECT_LT(lines, static_cast<std::size_t>(64 * names));
  EXPECT_TRUE(logHas("Object::deserialize(): maximum (100) reached, 1900 more event names "
                     "refused"));
}

TEST_F(ObjectText, OnlyTheExactWordTrueIsTrue) {
  for (const char *word : {"TRUE", "True", "1", "yes", " true", "truex"}) {
    Object *p_o = quietObject();
    // Any other word means false and is not ignored: is_active starts true, so its change shows
    // that the value was applied. The leading space counts too, unlike in numbers.
    p_o->deserialize(std::string("is_active:") + word + ",no_soft:" + word + ",");
    EXPECT_FALSE(p_o->isActive()) << word;
    EXPECT_FALSE(p_o->getNoSoft()) << word;
  }
  Object *p_o = quietObject();
  p_o->setNoSoft(false);
  p_o->deserialize("no_soft:true,is_visible:false,");
  EXPECT_TRUE(p_o->getNoSoft());
  EXPECT_FALSE(p_o->isVisible());
}

TEST_F(ObjectText, ADeserializedIdIsTakenEvenWhenAnotherObjectHasIt) {
  auto *p_a = new Object;
  Object *p_b = quietObject();
  // Ids are not checked for duplicates on reading, so two live objects can share one afterwards.
  // The id is flagged as changed like any other item and gets written once more.
  p_b->deserialize("id:" + std::to_string(p_a->getId()) + ",");
  EXPECT_EQ(p_a->getId(), p_b->getId());
  EXPECT_TRUE(p_b->isModified(qf::ID));
  EXPECT_EQ("id:" + std::to_string(p_a->getId()) + ",", p_b->serialize());
}

TEST_F(ObjectText, MissingAndEmptyValuesLeaveTheirAttributesAlone) {
  Object *p_o = quietObject();
  p_o->setType("Rock");
  p_o->setAltitude(3);
  // Clears the flags of the two setters above, so that the final isModified() check sees only what
  // the reading did.
  p_o->serialize();
  // An empty value and a key without a colon both count as missing. The empty pos-x also makes the
  // position incomplete, so pos-y:5 is dropped with it.
  p_o->deserialize("type:,altitude:,is_active:,pos-x:,pos-y:5,solidness,");
  EXPECT_EQ("Rock", p_o->getType());
  EXPECT_EQ(3, p_o->getAltitude());
  EXPECT_TRUE(p_o->isActive());
  EXPECT_EQ(qf::HARD, p_o->getSolidness());
  EXPECT_FALSE(p_o->isModified());
}

TEST_F(ObjectText, AnEmptyTextChangesNothingEvenAfterAnotherParse) {
  Object *p_o = quietObject();
  auto *p_other = new Object;
  // Another object is read first, so that items kept from that parse would show up here as a Ghost
  // at altitude 0.
  p_other->deserialize("type:Ghost,altitude:0,");
  p_o->deserialize("");
  EXPECT_EQ("Object", p_o->getType());
  EXPECT_EQ(2, p_o->getAltitude());
  EXPECT_FALSE(p_o->isModified());
}

TEST_F(ObjectText, AnUnknownSpriteIsLoggedAndOnlyItsNameIsTaken) {
  Object *p_o = quietObject();
  p_o->setSprite(p_crate);
  p_o->setType("Rock");
  // A failed lookup leaves the name and the sprite out of step: the label becomes boulder, while
  // the crate and its 5x3 box stay in use.
  p_o->deserialize("sprite_name:boulder,");
  EXPECT_TRUE(logHas("Object::Match(): Object " + std::to_string(p_o->getId()) +
                     " (Rock), Sprite 'boulder' not found"));
  EXPECT_EQ(p_crate, p_o->getSprite());
  EXPECT_EQ("boulder", p_o->getSpriteName());
  EXPECT_EQ("(-2,-1) 5x3", boxText(p_o->getBox()));
}

TEST_F(ObjectText, NoTransparencyIsWrittenAsZeroAndReadBackAsNone) {
  auto *p_a = new Object;
  p_a->setSpriteTransparency('#');
  auto *p_b = new Object;
  p_b->deserialize(p_a->serialize());
  EXPECT_EQ('#', p_b->getSpriteTransparency());
  p_b->deserialize("sprite_transparency:0,");
  EXPECT_EQ('\0', p_b->getSpriteTransparency());
  // Of a longer value only the first character is taken.
  p_b->deserialize("sprite_transparency:*+,");
  EXPECT_EQ('*', p_b->getSpriteTransparency());
}

TEST_F(ObjectText, AVelocityCountdownIsReadAsTheNumberWrittenWithoutAFlag) {
  Object *p_o = quietObject();
  // The countdown is taken as given, even 3, which is above the 1 that setting a velocity starts
  // it at. It must be applied after the velocity, or the setter would overwrite it.
  p_o->deserialize("x_velocity:0.5,x_velocity_countdown:0.75,y_velocity:-1,y_velocity_countdown:3,");
  EXPECT_EQ("x_velocity:0.5,x_velocity_countdown:0.75,y_velocity:-1,y_velocity_countdown:3,",
            p_o->serialize());
  // 0.75 left at 0.5 a step: still, then one cell.
  EXPECT_EQ(0, p_o->getXVelocityStep());
  // The first step takes 0.75 down to 0.25, so the object stays; the second takes it to -0.25,
  // which is worth one cell.
  EXPECT_EQ(1, p_o->getXVelocityStep());
  p_o->serialize();
  // A countdown alone sets no velocity flag, so a plain serialize() would not write it and the
  // check has to force the full text.
  p_o->deserialize("x_velocity_countdown:7,");
  EXPECT_FALSE(p_o->isModified(qf::VELOCITY));
  EXPECT_NE(std::string::npos, p_o->serialize(true).find(",x_velocity_countdown:7,"));
}

TEST_F(ObjectText, AFractionalCountdownComesBackAndTheObjectMovesOnTheSameSteps) {
  auto *p_a = new Object;
  p_a->setXVelocity(0.25f);
  p_a->setYVelocity(-0.4f);
  // One step leaves the countdowns at 0.75 and about 0.6. If the copy started again at 1, it would
  // move a step later than the source and the loop would catch it.
  p_a->getXVelocityStep();
  p_a->getYVelocityStep();
  auto *p_b = new Object;
  p_b->deserialize(p_a->serialize(true));
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(p_a->getXVelocityStep(), p_b->getXVelocityStep()) << "step " << i;
    EXPECT_EQ(p_a->getYVelocityStep(), p_b->getYVelocityStep()) << "step " << i;
  }
}

TEST_F(ObjectText, ACountdownThatIsNotAFiniteFloatIsRefused) {
  Object *p_o = quietObject();
  // Known countdowns go in first, so a refused value can be told from one replaced by 0.
  p_o->deserialize("x_velocity_countdown:0.5,y_velocity_countdown:0.25,");
  p_o->deserialize("x_velocity_countdown:nan,y_velocity_countdown:1e39,");
  EXPECT_NE(std::string::npos,
            p_o->serialize(true).find("x_velocity_countdown:0.5,y_velocity:0,"
                                      "y_velocity_countdown:0.25,"));
  EXPECT_TRUE(logHas("Object::deserialize(): x_velocity_countdown 'nan' is not a finite number, "
                     "so ignoring."));
  EXPECT_TRUE(logHas("Object::deserialize(): y_velocity_countdown '1e39' is not a finite number, "
                     "so ignoring."));
}

TEST_F(ObjectText, NumbersAreReadAsTheirLeadingDigitsAndHeldToTheIntRange) {
  Object *p_o = quietObject();
  // Reading stops at the first character that does not fit: " 3rd" gives 3, "1e3" gives 1, "0x10"
  // gives 0 and "abc" gives 0. Values beyond the int range are held at its ends, so 2147483648
  // becomes 2147483647.
  p_o->deserialize("pos-x:99999999999,pos-y:-99999999999,altitude: 3rd,sprite_index:-4,"
                   "sprite_slowdown:abc,box-corner-x:+7,box-corner-y:0x10,box-horizontal:1e3,"
                   "box-vertical:2147483648,");
  EXPECT_EQ("(2147483647,-2147483648)", positionText(p_o->getPosition()));
  EXPECT_EQ(3, p_o->getAltitude());
  EXPECT_EQ(-4, p_o->getSpriteIndex());
  EXPECT_EQ(0, p_o->getSpriteSlowdown());
  EXPECT_EQ("(7,0) 1x2147483647", boxText(p_o->getBox()));
}

TEST_F(ObjectText, ValuesTheSettersRefuseAreLoggedAndLeaveTheObjectAlone) {
  Object *p_o = quietObject();
  // Both numbers parse well, so it is the setters that refuse them; their own messages appear in
  // the log and no flag is set.
  p_o->deserialize("altitude:5,solidness:3,");
  EXPECT_EQ(2, p_o->getAltitude());
  EXPECT_EQ(qf::HARD, p_o->getSolidness());
  EXPECT_TRUE(logHas("Object::setAltitude(): Altitude 5 not in range [0,4].  Ignored."));
  EXPECT_TRUE(logHas("Object::setSolidness(): Solidness 3 not one of HARD, SOFT or SPECTRAL."));
  EXPECT_FALSE(p_o->isModified());
}

TEST_F(ObjectText, AVelocityThatIsNotAFiniteFloatIsRefused) {
  // Besides the spelled-out words, 1e39 and -1e300 are finite as doubles but too large for a
  // float, so the check has to be made against the float range.
  for (const char *bad : {"nan", "inf", "-infinity", "1e39", "-1e300"}) {
    Object *p_o = quietObject();
    p_o->setXVelocity(0.5f);
    p_o->setYVelocity(0.25f);
    p_o->serialize();
    p_o->deserialize(std::string("x_velocity:") + bad + ",y_velocity:" + bad + ",");
    EXPECT_EQ(0.5f, p_o->getXVelocity()) << bad;
    EXPECT_EQ(0.25f, p_o->getYVelocity()) << bad;
    EXPECT_FALSE(p_o->isModified(qf::VELOCITY)) << bad;
    EXPECT_TRUE(logHas(std::string("Object::deserialize(): x_velocity '") + bad +
                       "' is not a finite number, so ignoring."));
    EXPECT_TRUE(logHas(std::string("Object::deserialize(): y_velocity '") + bad +
                       "' is not a finite number, so ignoring."));
  }
}

TEST_F(ObjectText, AVelocityIsReadAsAtofReadsIt) {
  Object *p_o = quietObject();
  // Trailing letters are dropped, and a value with no number in it counts as 0 and is not refused.
  // This differs from nan or 1e39, which leave the old velocity alone.
  p_o->deserialize("x_velocity:-0.25cells,y_velocity:fast,");
  EXPECT_EQ(-0.25f, p_o->getXVelocity());
  EXPECT_EQ(0.0f, p_o->getYVelocity());
  EXPECT_TRUE(p_o->isModified(qf::VELOCITY));
}

// Object text comes from outside the program: whatever bytes it carries
// reach the log escaped, so none of them can act on the terminal showing it.

namespace {

class OutsideObjectText : public qftest::SerializationWorld {};

} // namespace

TEST_F(OutsideObjectText, ReachesTheLogWithUnprintableBytesEscaped) {
  auto *p_o = new qf::Object;
  p_o->deserialize("type:\x1b[2J,");
  // The unknown sprite name makes the reader log the object's type too, so the escape byte read in
  // the previous call reaches the log through this one.
  p_o->deserialize("sprite_name:\x07gone,x_velocity:inf\x1b,");
  EXPECT_TRUE(qftest::logHas("Object::Match(): Object " + std::to_string(p_o->getId()) +
                             " (\\x1b[2J), Sprite '\\x07gone' not found"));
  EXPECT_TRUE(qftest::logHas(
      "Object::deserialize(): x_velocity 'inf\\x1b' is not a finite number, so ignoring."));
  EXPECT_EQ("\x1b[2J", p_o->getType()) << "the text itself is kept as it came";
}

namespace {

class OutsideObjectTextLevelTen : public qftest::SerializationWorldLevelTen {};

} // namespace

TEST_F(OutsideObjectTextLevelTen, ATransparencyCharacterIsLoggedEscaped) {
  auto *p_o = new qf::Object;
  p_o->deserialize("sprite_transparency:\x1b,");
  EXPECT_TRUE(qftest::logHas("Object::deserialize(): sprite_transparency is '\\x1b'"));
  // Only the logged copy is escaped; the object keeps the raw byte.
  EXPECT_EQ('\x1b', p_o->getSpriteTransparency());
  p_o->deserialize("sprite_transparency:#,");
  EXPECT_TRUE(qftest::logHas("Object::deserialize(): sprite_transparency is '#'"));
}
