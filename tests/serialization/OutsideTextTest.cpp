// Object text comes from outside the program: whatever bytes it carries
// reach the log escaped, so none of them can act on the terminal showing it.

#include <gtest/gtest.h>

#include <string>

#include <quillfen/world/Object.h>

#include "SerializationTestSupport.h"

namespace {

class OutsideObjectText : public qftest::SerializationWorld {};

} // namespace

TEST_F(OutsideObjectText, ReachesTheLogWithUnprintableBytesEscaped) {
  auto *p_o = new qf::Object;
  p_o->deserialize("type:\x1b[2J,");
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
  EXPECT_EQ('\x1b', p_o->getSpriteTransparency());
  p_o->deserialize("sprite_transparency:#,");
  EXPECT_TRUE(qftest::logHas("Object::deserialize(): sprite_transparency is '#'"));
}
