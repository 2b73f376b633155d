/*
 * Checks the labelled number of a heads-up display without opening a window: its starting state,
 * where it is placed, how it answers view events, which changes it flags and which cells its text
 * and bars take. Constructing a view object is enough for the world to list it and pass events to
 * it, so the tests just create one and act on it. Places are worked out from the world's view at
 * the moment a location or border is set, so the order of setView, setLocation and setBorder
 * decides the result. Flags build up until serialize() clears them, which is why many tests call
 * it before the step they examine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/EventView.h>

#include "support/ObjectTesting.h"
#include "world/WorldTestSupport.h"

using qf::Position;
using qf::ViewObject;
using qftest::logHas;
using qftest::positionText;
using qftest::quietViewObject;

namespace {

// Adds nothing to its base, which supplies the world member the tests use; it gives the tests here
// a suite name of their own.
class HudWorld : public qftest::WorldTest {};

} // namespace

TEST_F(HudWorld, ANewViewObjectIsASpectralTopLayerLabelAtTheTopCentre) {
  auto *p_v = new ViewObject;
  EXPECT_EQ("(40,1)", positionText(p_v->getPosition()));
  EXPECT_EQ(qf::SPECTRAL, p_v->getSolidness());
  EXPECT_EQ(qf::MAX_ALTITUDE, p_v->getAltitude());
  EXPECT_EQ("ViewObject", p_v->getType());
  EXPECT_EQ("", p_v->getViewString());
  EXPECT_EQ(0, p_v->getValue());
  EXPECT_EQ(qf::WHITE, p_v->getColor());
  EXPECT_TRUE(p_v->getBorder());
  EXPECT_EQ(qf::TOP_CENTER, p_v->getLocation());
  EXPECT_TRUE(p_v->isViewObject());
  // The world's lists follow: never among the solid objects, drawn on top.
  const qf::SceneGraph &graph = world.getSceneGraph();
  EXPECT_FALSE(qftest::listHas(graph.solidObjects(), p_v));
  EXPECT_TRUE(qftest::listHas(graph.visibleObjects(qf::MAX_ALTITUDE), p_v));
  EXPECT_FALSE(qftest::listHas(graph.visibleObjects(2), p_v));
  // Registered with the world for view events, and only once.
  const qf::EventView points("", 5, false);
  // One handler answered. Were the object registered twice, the count would be 2 and the delta of
  // 5 would be added twice, giving 10.
  EXPECT_EQ(1, world.onEvent(&points));
  EXPECT_EQ(5, p_v->getValue());
  // A new object starts with every view flag set, so a test that looks for one change must clear
  // the flags first.
  for (int a = 0; a < qf::VIEW_OBJECT_ATTRIBUTE_COUNT; a++)
    EXPECT_TRUE(p_v->isModified(static_cast<qf::ViewObjectAttribute>(a))) << "view flag " << a;
}

TEST_F(HudWorld, EachLocationPlacesTheObjectOnAnEightyByTwentyFourView) {
  struct Case {
    qf::ViewObjectLocation location;
    const char *with_border;
    const char *without_border;
  };
  // On 80 columns the left, middle and right places are 80 / 6 = 13, 80 / 2 = 40 and 80 * 5 / 6 =
  // 66, rounded down. A border needs a row above and below the text, so bordered text keeps one
  // row away from the top and bottom edges: rows 1 and 22 instead of 0 and 23.
  const Case cases[] = {
      {qf::TOP_LEFT, "(13,1)", "(13,0)"},       {qf::TOP_CENTER, "(40,1)", "(40,0)"},
      {qf::TOP_RIGHT, "(66,1)", "(66,0)"},      {qf::CENTER_CENTER, "(40,12)", "(40,11)"},
      {qf::BOTTOM_LEFT, "(13,22)", "(13,23)"},  {qf::BOTTOM_CENTER, "(40,22)", "(40,23)"},
      {qf::BOTTOM_RIGHT, "(66,22)", "(66,23)"},
  };
  for (const Case &c : cases) {
    ViewObject *p_v = quietViewObject();
    p_v->setLocation(c.location);
    EXPECT_EQ(c.location, p_v->getLocation());
    EXPECT_EQ(c.with_border, positionText(p_v->getPosition())) << "location " << c.location;
    EXPECT_TRUE(p_v->isModified(qf::LOCATION));
    EXPECT_TRUE(p_v->isModified(qf::POSITION));

    // Taking the border away places it again for the same location.
    p_v->setBorder(false);
    EXPECT_EQ(c.without_border, positionText(p_v->getPosition())) << "location " << c.location;
    EXPECT_EQ(c.location, p_v->getLocation());
    // And a location set while unbordered uses the unbordered rows.
    ViewObject *p_plain = quietViewObject();
    p_plain->setBorder(false);
    p_plain->setLocation(c.location);
    EXPECT_EQ(c.without_border, positionText(p_plain->getPosition())) << "location " << c.location;
  }
}

TEST_F(HudWorld, SettingTheBorderItAlreadyHasChangesNothing) {
  ViewObject *p_v = quietViewObject();
  p_v->setLocation(qf::BOTTOM_RIGHT);
  p_v->serialize();
  // Moves the object off its location's place while the stored location stays BOTTOM_RIGHT. If
  // setBorder(true) placed it again, it would jump back to (66,22) and the check of (3,3) would
  // fail.
  p_v->setPosition(Position(3, 3));
  p_v->serialize();
  p_v->setBorder(true);
  EXPECT_EQ("(3,3)", positionText(p_v->getPosition()));
  EXPECT_FALSE(p_v->isModified(qf::BORDER));
  EXPECT_FALSE(p_v->isModified(qf::POSITION));
  EXPECT_FALSE(p_v->isModified(qf::LOCATION));
}

TEST_F(HudWorld, ALocationOutOfRangeIsLoggedAndIgnored) {
  for (int bad : {7, -1, INT_MIN}) {
    ViewObject *p_v = quietViewObject();
    // A valid location other than the default comes first, so that an ignored call can be told
    // from one that falls back to TOP_CENTER.
    p_v->setLocation(qf::BOTTOM_LEFT);
    p_v->serialize();
    p_v->setLocation(bad);
    EXPECT_TRUE(logHas("ViewObject::setLocation(): Location out of range (" + std::to_string(bad) +
                       ").  Ignored."));
    EXPECT_EQ(qf::BOTTOM_LEFT, p_v->getLocation());
    EXPECT_EQ("(13,22)", positionText(p_v->getPosition()));
    EXPECT_FALSE(p_v->isModified(qf::LOCATION));
    EXPECT_FALSE(p_v->isModified(qf::POSITION));
  }
}

// The object keeps its location but not a link to the view. Growing the view to 120 x 40 leaves it
// at (66,22); the border change then gives column 120 * 5 / 6 = 100 and the last row, 39.
TEST_F(HudWorld, ThePlaceIsWorkedOutWhenSetAndNotWhenTheViewLaterChanges) {
  auto *p_v = new ViewObject;
  p_v->setLocation(qf::BOTTOM_RIGHT);
  world.setView(qf::Box(Position(0, 0), 120, 40));
  EXPECT_EQ("(66,22)", positionText(p_v->getPosition()));
  // A change of border places it again, for the view as it is now.
  p_v->setBorder(false);
  EXPECT_EQ("(100,39)", positionText(p_v->getPosition()));
}

TEST_F(HudWorld, WithoutAScreenTheObjectSitsAtTheFirstColumnOfRowOne) {
  // The view must be empty before the object is constructed, since the constructor works out the
  // place. Column 0 comes from the zero width and row 1 from the border; restoring the view
  // afterwards does not move it.
  world.setView(qf::Box(Position(0, 0), 0, 0));
  auto *p_v = new ViewObject;
  EXPECT_EQ("(0,1)", positionText(p_v->getPosition()));
  world.setView(qf::Box(Position(0, 0), 80, 24));
  EXPECT_EQ("(0,1)", positionText(p_v->getPosition()));
}

TEST_F(HudWorld, ViewEventsAreSelectedByTagAndAddOrSetTheValue) {
  struct Case {
    const char *tag;
    int event_value;
    bool delta;
    int handled;
    int value_after;
  };
  // Each case starts from 120: a delta adds (120 - 200 = -80), otherwise the event's value
  // replaces it. Tags must match the label exactly, so another case or a trailing space leaves the
  // object alone and returns 0.
  const Case cases[] = {
      {"POINTS", 10, true, 1, 130},   {"POINTS", 10, false, 1, 10}, {"POINTS", -200, true, 1, -80},
      {"LIVES", 10, true, 0, 120},    {"LIVES", 10, false, 0, 120}, {"points", 10, false, 0, 120},
      {"POINTS ", 10, false, 0, 120}, {"", 10, false, 0, 120},
  };
  for (const Case &c : cases) {
    auto *p_v = new ViewObject;
    p_v->setViewString("POINTS");
    p_v->setValue(120);
    // Clears the flag that setValue(120) raised, so that VALUE can only be set by the event.
    p_v->serialize();
    const qf::EventView event(c.tag, c.event_value, c.delta);
    EXPECT_EQ(c.handled, p_v->eventHandler(&event)) << "tag '" << c.tag << "'";
    EXPECT_EQ(c.value_after, p_v->getValue()) << "tag '" << c.tag << "'";
    EXPECT_EQ(c.value_after != 120, p_v->isModified(qf::VALUE)) << "tag '" << c.tag << "'";
  }
}

TEST_F(HudWorld, AnEventOfAnotherTypeIsNotHandled) {
  auto *p_v = new ViewObject;
  const qf::EventStep step(3);
  EXPECT_EQ(0, p_v->eventHandler(&step));
  const qftest::CustomEvent game_event("game::score");
  EXPECT_EQ(0, p_v->eventHandler(&game_event));
  EXPECT_EQ(0, p_v->getValue());
}

TEST_F(HudWorld, EveryObjectWithTheLabelFollowsTheSameEventsThroughTheWorld) {
  auto *p_a = new ViewObject;
  auto *p_b = new ViewObject;
  auto *p_lives = new ViewObject;
  p_a->setViewString("POINTS");
  p_b->setViewString("POINTS");
  p_lives->setViewString("LIVES");
  p_lives->setValue(3);
  const qf::EventView add("POINTS", 25, true);
  // Sent twice through the world: both POINTS objects go 0, 25, 50, so one object handling the
  // event does not keep it from the next.
  world.onEvent(&add);
  world.onEvent(&add);
  EXPECT_EQ(50, p_a->getValue());
  EXPECT_EQ(50, p_b->getValue());
  EXPECT_EQ(3, p_lives->getValue());
}

// INT_MAX - 1 + 5 does not fit in an int, and signed overflow is undefined in C++, so the sum has
// to be limited rather than wrapped. The same holds at the lower end.
TEST_F(HudWorld, ADeltaPastTheIntRangeStopsAtItsEnd) {
  auto *p_v = new ViewObject;
  p_v->setViewString("POINTS");
  p_v->setValue(INT_MAX - 1);
  const qf::EventView up("POINTS", 5, true);
  p_v->eventHandler(&up);
  EXPECT_EQ(INT_MAX, p_v->getValue());
  p_v->setValue(INT_MIN + 1);
  const qf::EventView down("POINTS", -5, true);
  p_v->eventHandler(&down);
  EXPECT_EQ(INT_MIN, p_v->getValue());
}

TEST_F(HudWorld, SettersFlagOnlyARealChange) {
  ViewObject *p_v = quietViewObject();
  // These repeat the values the object already has, so no flag may appear.
  p_v->setViewString("");
  p_v->setValue(0);
  p_v->setColor(qf::WHITE);
  p_v->setBorder(true);
  EXPECT_FALSE(p_v->isModified());

  p_v->setViewString("LIVES");
  p_v->setValue(3);
  p_v->setColor(qf::RED);
  EXPECT_TRUE(p_v->isModified(qf::VIEW_STRING));
  EXPECT_TRUE(p_v->isModified(qf::VALUE));
  EXPECT_TRUE(p_v->isModified(qf::COLOR));
  EXPECT_FALSE(p_v->isModified(qf::BORDER));
  EXPECT_EQ("LIVES", p_v->getViewString());
  EXPECT_EQ(3, p_v->getValue());
  EXPECT_EQ(qf::RED, p_v->getColor());
  // Location is placed again whenever it is set, even to the place it has.
  p_v->serialize();
  p_v->setLocation(qf::TOP_CENTER);
  EXPECT_TRUE(p_v->isModified(qf::LOCATION));
}

// Either kind of flag makes the view object modified: one of the object's
// alone, one of the view object's alone, or both.
TEST_F(HudWorld, IsModifiedIsTrueWhileAnyObjectOrViewFlagIsSet) {
  ViewObject *p_v = quietViewObject();
  EXPECT_FALSE(p_v->isModified());
  // Sets a flag of the underlying object only: the object counts as modified although the view
  // flag COLOR stays clear.
  p_v->setNoSoft(true);
  EXPECT_TRUE(p_v->isModified());
  EXPECT_FALSE(p_v->isModified(qf::COLOR));
  p_v->serialize();
  EXPECT_FALSE(p_v->isModified());
  p_v->setColor(qf::BLUE);
  EXPECT_TRUE(p_v->isModified());
  EXPECT_TRUE(p_v->isModified(qf::COLOR));
  // Now both kinds are set at once; the single serialize() below must clear both.
  p_v->setNoSoft(false);
  EXPECT_TRUE(p_v->isModified());
  p_v->serialize();
  EXPECT_FALSE(p_v->isModified());
}

TEST_F(HudWorld, ABorderedLabelSitsInTheColumnsAroundItsPosition) {
  auto *p_v = new ViewObject;
  p_v->setViewString("POINTS");
  p_v->setValue(120);
  p_v->setLocation(qf::TOP_RIGHT);
  ASSERT_EQ("(66,1)", positionText(p_v->getPosition()));

  // The text with its padding is 12 cells, so it starts at 66 - 12 / 2 = 60 and ends at 71; the
  // bars take the columns just outside, 59 and 72.
  qf::ViewObjectPlacement placement = p_v->getPlacement();
  EXPECT_EQ(" POINTS 120 ", placement.text);
  EXPECT_TRUE(placement.border);
  EXPECT_EQ("(60,1)", positionText(placement.text_start)); // columns 60 to 71
  EXPECT_EQ("(59,1)", positionText(placement.left_bar));
  EXPECT_EQ("(72,1)", positionText(placement.right_bar));

  // With the view's corner moved, the same screen cells in world terms.
  world.setView(qf::Box(Position(30, 5), 80, 24));
  // The position is in screen cells and the placement in world cells, so the view's corner is
  // added: 60 + 30 = 90 and 1 + 5 = 6.
  placement = p_v->getPlacement();
  EXPECT_EQ("(90,6)", positionText(placement.text_start));
  EXPECT_EQ("(89,6)", positionText(placement.left_bar));
  EXPECT_EQ("(102,6)", positionText(placement.right_bar));
}

TEST_F(HudWorld, AnUnborderedLabelIsJustTheTextCentredOnItsPosition) {
  auto *p_v = new ViewObject;
  p_v->setViewString("POINTS");
  p_v->setValue(120);
  p_v->setLocation(qf::TOP_RIGHT);
  p_v->setBorder(false);
  // Removing the border moved the object to row 0; this puts it back on row 1. Without padding the
  // text is 10 cells and starts at 66 - 10 / 2 = 61.
  p_v->setPosition(Position(66, 1));
  const qf::ViewObjectPlacement placement = p_v->getPlacement();
  EXPECT_EQ("POINTS 120", placement.text);
  EXPECT_FALSE(placement.border);
  EXPECT_EQ("(61,1)", positionText(placement.text_start)); // columns 61 to 70
}

TEST_F(HudWorld, AnOddLengthTextAndANegativeValueAreCentredTheSameWay) {
  auto *p_v = new ViewObject;
  p_v->setViewString("HP");
  p_v->setValue(-5);
  p_v->setPosition(Position(10, 4));
  const qf::ViewObjectPlacement placement = p_v->getPlacement();
  EXPECT_EQ(" HP -5 ", placement.text);
  // Seven cells centred on column 10 start at 10 - 7 / 2 = 7.
  EXPECT_EQ("(7,4)", positionText(placement.text_start));
  // The seven cells fill columns 7 to 13, three on each side of column 10, which puts the bars at
  // 6 and 14. The minus sign counts as a cell like any other.
  EXPECT_EQ("(6,4)", positionText(placement.left_bar));
  EXPECT_EQ("(14,4)", positionText(placement.right_bar));
}
