// A text view: a line of text placed like a view object, justified against
// its position, changed at any time.

#include <gtest/gtest.h>

#include <string>

#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/hud/TextView.h>
#include <quillfen/world/EventView.h>

#include "support/ObjectTesting.h"
#include "world/WorldTestSupport.h"

using qf::Position;
using qf::TextView;
using qftest::logHas;
using qftest::positionText;

namespace {

class TextViewWorld : public qftest::WorldTest {};

} // namespace

TEST_F(TextViewWorld, ANewTextViewIsAnUnborderedLineInTheMiddleOfTheScreen) {
  auto *p_t = new TextView("GAME OVER");
  EXPECT_EQ("GAME OVER", p_t->getText());
  EXPECT_EQ("TextView", p_t->getType());
  EXPECT_EQ(qf::CENTER_CENTER, p_t->getLocation());
  EXPECT_FALSE(p_t->getBorder());
  EXPECT_EQ("(40,11)", positionText(p_t->getPosition()));
  EXPECT_EQ(qf::JUSTIFY_CENTER, p_t->getJustification());
  EXPECT_EQ(qf::WHITE, p_t->getColor());
  EXPECT_EQ(qf::SPECTRAL, p_t->getSolidness());
  EXPECT_EQ(qf::MAX_ALTITUDE, p_t->getAltitude());
  EXPECT_TRUE(p_t->isViewObject());
  // It shows no number: view events, even with its (empty) label, pass it by.
  EXPECT_EQ(0, p_t->getEventCount());
  const qf::EventView count("", 5, false);
  EXPECT_EQ(0, world.onEvent(&count));
  EXPECT_EQ(0, p_t->getValue());
  for (int a = 0; a < qf::TEXT_VIEW_ATTRIBUTE_COUNT; a++)
    EXPECT_TRUE(p_t->isModified(static_cast<qf::TextViewAttribute>(a))) << "text view flag " << a;

  // Made for another place, it is there from the start.
  auto *p_hint = new TextView("Space to play again", qf::BOTTOM_CENTER);
  EXPECT_EQ("(40,23)", positionText(p_hint->getPosition()));
  EXPECT_EQ("", (new TextView)->getText());
}

TEST_F(TextViewWorld, TheJustificationSaysWhereTheTextLiesAgainstThePosition) {
  // Nine characters at (40, 11); with a border, the bars just outside.
  const struct {
    qf::Justification justification;
    bool border;
    const char *start;
    const char *left_bar;
    const char *right_bar;
  } cases[] = {
      {qf::JUSTIFY_CENTER, false, "(36,11)", "", ""},
      {qf::JUSTIFY_LEFT, false, "(40,11)", "", ""},
      {qf::JUSTIFY_RIGHT, false, "(31,11)", "", ""},
      {qf::JUSTIFY_CENTER, true, "(36,11)", "(35,11)", "(45,11)"},
      {qf::JUSTIFY_LEFT, true, "(40,11)", "(39,11)", "(49,11)"},
      {qf::JUSTIFY_RIGHT, true, "(31,11)", "(30,11)", "(40,11)"},
  };
  for (const auto &c : cases) {
    auto *p_t = new TextView("GAME OVER");
    p_t->setBorder(c.border);
    p_t->setPosition(Position(40, 11));
    ASSERT_EQ(0, p_t->setJustification(c.justification));
    const qf::ViewObjectPlacement placement = p_t->getPlacement();
    EXPECT_EQ("GAME OVER", placement.text);
    EXPECT_EQ(c.border, placement.border);
    EXPECT_EQ(c.start, positionText(placement.text_start)) << c.justification;
    if (c.border) {
      EXPECT_EQ(c.left_bar, positionText(placement.left_bar)) << c.justification;
      EXPECT_EQ(c.right_bar, positionText(placement.right_bar)) << c.justification;
    }
  }
}

TEST_F(TextViewWorld, TextColourAndPlaceChangeAtRunTimeAndStayOnTheScreen) {
  auto *p_t = new TextView("Find the exit", qf::TOP_LEFT);
  p_t->serialize(); // clears the flags
  p_t->setText("GAME OVER - Space to play again");
  p_t->setColor(qf::RED);
  p_t->setLocation(qf::CENTER_CENTER);
  EXPECT_TRUE(p_t->isModified(qf::TEXT_VIEW_TEXT));
  EXPECT_FALSE(p_t->isModified(qf::TEXT_VIEW_JUSTIFICATION));
  // 31 characters centred on column 40 start at 40 - 31 / 2 = 25.
  qf::ViewObjectPlacement placement = p_t->getPlacement();
  EXPECT_EQ("GAME OVER - Space to play again", placement.text);
  EXPECT_EQ("(25,11)", positionText(placement.text_start));
  EXPECT_EQ(qf::RED, p_t->getColor());

  // The view's corner moved: the same screen cells in world terms.
  world.setView(qf::Box(Position(30, 5), 80, 24));
  placement = p_t->getPlacement();
  EXPECT_EQ("(55,16)", positionText(placement.text_start));

  // The same text again is no change.
  p_t->serialize();
  p_t->setText("GAME OVER - Space to play again");
  ASSERT_EQ(0, p_t->setJustification(qf::JUSTIFY_CENTER));
  EXPECT_FALSE(p_t->isModified());
}

TEST_F(TextViewWorld, AJustificationOutOfRangeIsLoggedAndIgnored) {
  auto *p_t = new TextView("HELLO");
  ASSERT_EQ(0, p_t->setJustification(qf::JUSTIFY_RIGHT));
  p_t->serialize();
  for (int bad : {3, -1}) {
    EXPECT_EQ(-1, p_t->setJustification(static_cast<qf::Justification>(bad)));
    EXPECT_TRUE(logHas("TextView::setJustification(): Justification out of range (" +
                       std::to_string(bad) + "). Ignored."));
  }
  EXPECT_EQ(qf::JUSTIFY_RIGHT, p_t->getJustification());
  EXPECT_FALSE(p_t->isModified());
}

TEST_F(TextViewWorld, ALabelledNumberStillDrawsItsLabelAndNumber) {
  // The text view's placement is its own; a plain view object's is not
  // touched by it.
  auto *p_v = new qf::ViewObject;
  p_v->setViewString("POINTS");
  p_v->setValue(120);
  p_v->setLocation(qf::TOP_RIGHT);
  qf::ViewObject *p_as_view = new TextView("POINTS 120", qf::TOP_RIGHT);
  p_as_view->setBorder(true);
  // Through the base class too, the text view places its own text.
  EXPECT_EQ("POINTS 120", p_as_view->getPlacement().text);
  EXPECT_EQ(" POINTS 120 ", p_v->getPlacement().text);
  EXPECT_EQ("(61,1)", positionText(p_as_view->getPlacement().text_start));
  EXPECT_EQ("(60,1)", positionText(p_v->getPlacement().text_start));
}
