/*
 * Checks how a text view's text form extends that of the objects beneath it: the object's items
 * come first, then the view object's, then its own text and justification. The tests write one
 * view, read the text into a quiet one, and compare getters, flags and the full text. As with
 * plain objects, serialize() clears the flags it has written, so its calls must be read in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/hud/TextView.h>

#include "SerializationTestSupport.h"
#include "support/ObjectTesting.h"

using qf::TextView;

namespace {

class TextViewText : public qftest::SerializationWorld {};
class TextViewTextLevelTen : public qftest::SerializationWorldLevelTen {};

// A text view with its flags cleared, so that isModified() and serialize() show only what a test
// does to it.
TextView *quietTextView() { return qftest::quiet<TextView>(); }

// An object's text from its first item after the id on.
std::string withoutId(const std::string &text) { return text.substr(text.find(",is_active")); }

} // namespace

TEST_F(TextViewText, AFreshTextViewWritesTheViewObjectItemsThenItsOwn) {
  auto *p_t = new TextView("GAME OVER");
  const std::string expected =
      "id:" + std::to_string(p_t->getId()) +
      ",is_active:true,is_visible:true,event_count:0,"
      "box-corner-x:0,box-corner-y:0,box-horizontal:1,box-vertical:1,pos-x:40,pos-y:11,"
      "type:TextView,sprite_name:,sprite_center:true,sprite_transparency:0,sprite_index:0,"
      "sprite_slowdown:1,sprite_slowdown_count:0,altitude:4,solidness:2,no_soft:false,"
      "x_velocity:0,x_velocity_countdown:0,y_velocity:0,y_velocity_countdown:0,"
      "view_string:,value:0,border:false,color:7,location:3,text:GAME OVER,justification:1,";
  // The first call relies on the flags a new view starts with, and the fourth forces the same text
  // after they are cleared.
  EXPECT_EQ(expected, p_t->serialize());
  EXPECT_FALSE(p_t->isModified());
  EXPECT_EQ("", p_t->serialize());
  EXPECT_EQ(expected, p_t->serialize(true));

  p_t->setText("YOU WIN");
  EXPECT_EQ("text:YOU WIN,", p_t->serialize());
  p_t->setJustification(qf::JUSTIFY_LEFT);
  // The colour is set last but written first, because the view object's items come before the text
  // view's own, whatever the order of the setters.
  p_t->setColor(qf::GREEN);
  EXPECT_EQ("color:2,justification:0,", p_t->serialize());
}

TEST_F(TextViewText, ATextWithSeparatorsIsCarriedIntoAnotherExactly) {
  for (const char *line : {"GAME OVER - Space to play again", "Score: 10, lives: 3",
                           "text:gone,justification:2", "%2C", "tab\there"}) {
    // Location, justification and colour all differ from the defaults, so a target that kept its
    // own values would fail.
    auto *p_a = new TextView(line, qf::BOTTOM_LEFT);
    p_a->setJustification(qf::JUSTIFY_RIGHT);
    p_a->setColor(qf::YELLOW);
    const std::string text = p_a->serialize(true);
    TextView *p_b = quietTextView();
    EXPECT_EQ(0, p_b->deserialize(text));
    EXPECT_EQ(line, p_b->getText());
    EXPECT_EQ(qf::JUSTIFY_RIGHT, p_b->getJustification()) << line;
    EXPECT_EQ(qf::YELLOW, p_b->getColor()) << line;
    EXPECT_EQ(qf::BOTTOM_LEFT, p_b->getLocation()) << line;
    EXPECT_EQ(p_a->getPosition(), p_b->getPosition()) << line;
    // The comparison starts at is_active, so it covers each item except the id.
    EXPECT_EQ(withoutId(text), withoutId(p_b->serialize(true))) << line;
  }
}

TEST_F(TextViewText, AJustificationOutOfRangeInTheTextIsLoggedAndIgnored) {
  TextView *p_t = quietTextView();
  // 7 parses as a number and is turned down by the setter, which leaves the default of centre and
  // sets no flag.
  p_t->deserialize("justification:7,");
  EXPECT_TRUE(
      qftest::logHas("TextView::setJustification(): Justification out of range (7). Ignored."));
  EXPECT_EQ(qf::JUSTIFY_CENTER, p_t->getJustification());
  EXPECT_FALSE(p_t->isModified());
}

// The text view's keys, and the view object's it holds, are each logged
// once with the value taken, the text escaped; the text itself is kept
// exactly.
TEST_F(TextViewTextLevelTen, TextKeysAreLoggedOnceEachWithTheTextEscaped) {
  TextView *p_t = quietTextView();
  // The keys stand out of writing order, and location belongs to the view object, so that its
  // reader has to find it among the text view's keys. The space after \x07 also ends the escape in
  // the literal; a hex digit there would be taken into it.
  p_t->deserialize("justification:2,text:bell\x07 here,location:4,");
  for (const char *line : {"ViewObject::deserialize(): location is 4",
                           "TextView::deserialize(): text is bell\\x07 here",
                           "TextView::deserialize(): justification is 2"})
    EXPECT_EQ(1, qftest::logCount(line)) << line;
  // Two lines, for text and justification, and none for location, which is logged under the view
  // object's name instead.
  EXPECT_EQ(2u, messagesStartingWith("TextView::deserialize(): ").size());
  EXPECT_FALSE(qftest::logHas("TextView::deserialize(): text is bell\x07 here"))
      << "the bell reaches the log escaped";
  // The escaping applies to the log alone, so the view would still show the raw byte it was given.
  EXPECT_EQ("bell\x07 here", p_t->getText());
  EXPECT_EQ(2, static_cast<int>(p_t->getJustification()));
  EXPECT_EQ(4, static_cast<int>(p_t->getLocation()));
}
