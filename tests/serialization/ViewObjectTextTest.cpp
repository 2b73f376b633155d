/*
 * Pins down the text form of a ViewObject, as written by serialize() and read back by
 * deserialize(). A plain serialize() gives only the items changed since the last one and clears
 * their marks, so the order of calls within a test matters; serialize(true) gives the whole state
 * whatever the marks. The tests compare written text literally, carry a full text from one object
 * into another, and feed hand-written texts to check how single keys are applied, refused and
 * logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/EventView.h>

#include "SerializationTestSupport.h"
#include "support/ObjectTesting.h"

using qf::Position;
using qf::ViewObject;
using qftest::logHas;
using qftest::positionText;
using qftest::quietViewObject;

namespace {

class ViewObjectText : public qftest::SerializationWorld {};
// Only the test that counts logged lines uses this fixture.
class ViewObjectTextLevelTen : public qftest::SerializationWorldLevelTen {};

} // namespace

TEST_F(ViewObjectText, AFreshViewObjectWritesTheObjectItemsThenItsOwn) {
  // A new object counts as wholly modified, so its first plain serialize() already equals the full
  // text. The id differs from object to object, so it is taken from the object rather than written
  // out.
  auto *p_v = new ViewObject;
  const std::string expected =
      "id:" + std::to_string(p_v->getId()) +
      ",is_active:true,is_visible:true,event_count:1,event_name[0]:qf::view,"
      "box-corner-x:0,box-corner-y:0,box-horizontal:1,box-vertical:1,pos-x:40,pos-y:1,"
      "type:ViewObject,sprite_name:,sprite_center:true,sprite_transparency:0,sprite_index:0,"
      "sprite_slowdown:1,sprite_slowdown_count:0,altitude:4,solidness:2,no_soft:false,"
      "x_velocity:0,x_velocity_countdown:0,y_velocity:0,y_velocity_countdown:0,"
      "view_string:,value:0,border:true,color:7,location:1,";
  EXPECT_EQ(expected, p_v->serialize());
  EXPECT_FALSE(p_v->isModified());
  // The first call cleared the marks, so nothing is left to write, while the forced form still
  // gives everything.
  EXPECT_EQ("", p_v->serialize());
  EXPECT_EQ(expected, p_v->serialize(true));
}

TEST_F(ViewObjectText, EachViewChangeWritesJustItsItemAfterTheObjectOnes) {
  // The object must start with no marks pending, or the first text would hold more than the value.
  ViewObject *p_v = quietViewObject();
  p_v->setValue(5);
  EXPECT_EQ("value:5,", p_v->serialize());
  p_v->setViewString("LIVES");
  p_v->setColor(qf::CYAN);
  p_v->setType("Lives");
  // Items come in the writer's fixed order, not in the order of the setter calls: type was set
  // last but is written first.
  EXPECT_EQ("type:Lives,view_string:LIVES,color:6,", p_v->serialize());
  // The border moves the object: its position is written too.
  p_v->setBorder(false);
  // Without a border the object moves up from row 1 to row 0. The location is marked again
  // although it is still 1.
  EXPECT_EQ("pos-x:40,pos-y:0,border:false,location:1,", p_v->serialize());
  p_v->setLocation(qf::BOTTOM_RIGHT);
  EXPECT_EQ("pos-x:66,pos-y:23,location:6,", p_v->serialize());
  EXPECT_EQ("", p_v->serialize());
}

TEST_F(ViewObjectText, AChangedViewObjectCarriedIntoAnotherLeavesTheSameState) {
  auto *p_a = new ViewObject;
  p_a->setViewString("LIVES");
  p_a->setValue(3);
  p_a->setColor(qf::RED);
  p_a->setBorder(false);
  p_a->setLocation(qf::BOTTOM_LEFT);
  p_a->setType("Lives");
  auto *p_b = new ViewObject;

  // The full text includes the id, so the equality below also means that p_b has taken over p_a's
  // id.
  const std::string text = p_a->serialize(true);
  EXPECT_EQ(0, p_b->deserialize(text));
  EXPECT_EQ(text, p_b->serialize(true));
  EXPECT_EQ("LIVES", p_b->getViewString());
  EXPECT_EQ(3, p_b->getValue());
  EXPECT_EQ(qf::RED, p_b->getColor());
  EXPECT_FALSE(p_b->getBorder());
  EXPECT_EQ(qf::BOTTOM_LEFT, p_b->getLocation());
  EXPECT_EQ("(13,23)", positionText(p_b->getPosition()));
  EXPECT_EQ("Lives", p_b->getType());

  // Still registered for view events exactly once.
  const qf::EventView lose("LIVES", -1, true);
  // Both objects now carry the label LIVES, so two of them handle the event and each goes from 3
  // to 2. A second registration of p_b, made while loading the event items, would upset the count
  // or take its value down twice.
  EXPECT_EQ(2, world.onEvent(&lose));
  EXPECT_EQ(2, p_b->getValue());
  EXPECT_EQ(2, p_a->getValue());
}

TEST_F(ViewObjectText, AViewStringWithSeparatorsComesBackExactly) {
  // The second label holds what look like further items: read back unescaped, it would set the
  // value to 999 and the location to 6, which the checks on 3 and TOP_CENTER would catch. The last
  // one looks like an escape already and must not come back as a comma.
  for (const char *label : {"Ammo: left, now", "LIVES,value:999,location:6", "::", "%2C"}) {
    auto *p_a = new ViewObject;
    p_a->setViewString(label);
    p_a->setValue(3);
    const std::string text = p_a->serialize(true);
    ViewObject *p_b = quietViewObject();
    p_b->deserialize(text);
    EXPECT_EQ(label, p_b->getViewString());
    EXPECT_EQ(3, p_b->getValue()) << label;
    EXPECT_EQ(qf::TOP_CENTER, p_b->getLocation()) << label;
    EXPECT_EQ(text, p_b->serialize(true)) << label;
    // View events with that label reach it.
    const qf::EventView more(label, 2, true);
    world.onEvent(&more);
    // The value was 3 and the event adds 2, so 5 shows that the label matched in full and was
    // handled once.
    EXPECT_EQ(5, p_b->getValue()) << label;
  }
}

TEST_F(ViewObjectText, ViewKeysGoThroughTheSetters) {
  ViewObject *p_v = quietViewObject();
  // A number is read up to the first character that does not belong to it, so 12abc gives 12.
  p_v->deserialize("view_string:POINTS,value:12abc,color:12,border:false,");
  EXPECT_EQ("POINTS", p_v->getViewString());
  EXPECT_EQ(12, p_v->getValue());
  EXPECT_EQ(12, static_cast<int>(p_v->getColor())); // no range check on colour
  EXPECT_FALSE(p_v->getBorder());
  EXPECT_EQ("(40,0)", positionText(p_v->getPosition())); // placed again without border
  EXPECT_TRUE(p_v->isModified(qf::VIEW_STRING));
  EXPECT_TRUE(p_v->isModified(qf::BORDER));

  // Clears the marks left by the first text, so that the last check sees only what the refused
  // location did.
  p_v->serialize();
  p_v->deserialize("location:9,");
  EXPECT_TRUE(logHas("ViewObject::setLocation(): Location out of range (9).  Ignored."));
  EXPECT_EQ(qf::TOP_CENTER, p_v->getLocation());
  EXPECT_FALSE(p_v->isModified());
}

TEST_F(ViewObjectText, TheLocationPlacesTheObjectAfterAnyPositionInTheText) {
  ViewObject *p_v = quietViewObject();
  // Were the position items applied last, the object would end at (5,5) instead of the place that
  // location 3 stands for.
  p_v->deserialize("pos-x:5,pos-y:5,location:3,");
  EXPECT_EQ("(40,12)", positionText(p_v->getPosition()));
  // Without a location the position items stand.
  p_v->deserialize("pos-x:5,pos-y:5,");
  EXPECT_EQ("(5,5)", positionText(p_v->getPosition()));
}

TEST_F(ViewObjectText, AnEmptyTextChangesNothingEvenAfterAnotherParse) {
  ViewObject *p_v = quietViewObject();
  auto *p_other = new ViewObject;
  // Another object reads the same keys first, so values left over from that parse would show up in
  // p_v as POINTS, 9 or 6.
  p_other->deserialize("view_string:POINTS,value:9,location:6,");
  p_v->deserialize("");
  EXPECT_EQ("", p_v->getViewString());
  EXPECT_EQ(0, p_v->getValue());
  EXPECT_EQ(qf::TOP_CENTER, p_v->getLocation());
  EXPECT_FALSE(p_v->isModified());
}

// Each key the text holds is read once, logged with the value taken, and
// applied; keys it does not hold are neither logged nor applied.
TEST_F(ViewObjectTextLevelTen, EachViewKeyReadIsLoggedOnceWithItsValue) {
  ViewObject *p_v = quietViewObject();
  // The keys stand in another order than the writer uses, and each value differs from the default,
  // so an item that was not applied would be noticed.
  p_v->deserialize("location:2,color:3,border:false,value:-7,view_string:HP,type:Hp,");
  for (const char *line : {"Object::deserialize(): type is Hp",
                           "ViewObject::deserialize(): view_string is HP",
                           "ViewObject::deserialize(): value is -7",
                           "ViewObject::deserialize(): border is false",
                           "ViewObject::deserialize(): color is 3",
                           "ViewObject::deserialize(): location is 2"})
    EXPECT_EQ(1, qftest::logCount(line)) << line;
  // Five and not six, since the type is read and logged by Object::deserialize().
  EXPECT_EQ(5u, messagesStartingWith("ViewObject::deserialize(): ").size());
  EXPECT_EQ("Hp", p_v->getType());
  EXPECT_EQ("HP", p_v->getViewString());
  EXPECT_EQ(-7, p_v->getValue());
  EXPECT_FALSE(p_v->getBorder());
  EXPECT_EQ(3, static_cast<int>(p_v->getColor()));
  EXPECT_EQ(2, static_cast<int>(p_v->getLocation()));
}
