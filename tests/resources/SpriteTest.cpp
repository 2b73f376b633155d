/*
 * Checks how a sprite stores frames up to its capacity and hands them back by index. Most tests
 * fill a sprite with small lettered frames, so the text read back tells which frame sits at an
 * index. Reads outside the added frames give an empty frame, and a refused add returns -1 and
 * leaves the count alone.
 */
#include <gtest/gtest.h>

#include <climits>

#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>

namespace {

// Six consecutive characters from first fill a 3 x 2 frame, so 'a' gives "abcdef" and 'g' gives
// "ghijkl".
qf::Frame letters(char first) {
  std::string cells;
  for (int i = 0; i < 6; i++)
    cells.push_back(static_cast<char>(first + i));
  return qf::Frame(3, 2, cells);
}

} // namespace

TEST(SpriteNew, StartsEmptyWhiteAndUndefined) {
  qf::Sprite sprite(4);
  EXPECT_EQ(0, sprite.getWidth());
  EXPECT_EQ(0, sprite.getHeight());
  EXPECT_EQ(0, sprite.getFrameCount());
  EXPECT_EQ(4, sprite.getMaxFrameCount());
  EXPECT_EQ(qf::WHITE, sprite.getColor());
  EXPECT_EQ("[Undefined]", sprite.getLabel());
  EXPECT_TRUE(sprite.getFrame(0).isEmpty());
}

TEST(SpriteAddFrame, FullSpriteRefusesAndKeepsItsFrames) {
  qf::Sprite sprite(4);
  for (int i = 0; i < 4; i++)
    ASSERT_EQ(0, sprite.addFrame(letters(static_cast<char>('a' + i))));
  EXPECT_EQ(-1, sprite.addFrame(letters('z')));
  EXPECT_EQ(4, sprite.getFrameCount());
  // Index 3 was added with 'a' + 3, hence "defghi"; reading it shows that the refused 'z' frame
  // did not replace the last one.
  EXPECT_EQ("defghi", sprite.getFrame(3).getString());
}

TEST(SpriteGetFrame, OutsideTheAddedFramesIsTheEmptyFrame) {
  qf::Sprite sprite(4);
  sprite.addFrame(letters('a'));
  sprite.addFrame(letters('g'));
  EXPECT_TRUE(sprite.getFrame(-1).isEmpty());
  // Two frames were added to a capacity of 4, so index 2 is the first one past the end.
  EXPECT_TRUE(sprite.getFrame(2).isEmpty()) << "added frames only, not the capacity";
  EXPECT_TRUE(sprite.getFrame(INT_MIN).isEmpty());
  const qf::Frame last = sprite.getFrame(1);
  EXPECT_EQ(3, last.getWidth());
  EXPECT_EQ(2, last.getHeight());
  EXPECT_EQ("ghijkl", last.getString());
  EXPECT_EQ("abcdef", sprite.getFrame(0).getString());
}

TEST(SpriteGetFrame, CopyIsIndependentOfTheSprite) {
  qf::Sprite sprite(1);
  qf::Frame source = letters('a');
  sprite.addFrame(source);
  // Were the sprite still tied to source, this reassignment would make frame 0 read "mnopqr".
  source = letters('m');
  EXPECT_EQ("abcdef", sprite.getFrame(0).getString());
}

// Storage follows the frames added, not the capacity: a sprite that may hold
// every int's worth of frames costs nothing until frames arrive.
TEST(SpriteCapacity, HugeCapacityIsNotReservedUpFront) {
  qf::Sprite sprite(INT_MAX);
  EXPECT_EQ(INT_MAX, sprite.getMaxFrameCount());
  EXPECT_EQ(0, sprite.addFrame(letters('a')));
  EXPECT_EQ(1, sprite.getFrameCount());
  EXPECT_EQ("abcdef", sprite.getFrame(0).getString());
}

TEST(SpriteCapacity, NoCapacityRefusesEveryFrame) {
  // A negative capacity is held to 0, so both values behave alike.
  for (int max_frames : {0, -3}) {
    qf::Sprite sprite(max_frames);
    EXPECT_EQ(0, sprite.getMaxFrameCount()) << max_frames;
    EXPECT_EQ(-1, sprite.addFrame(letters('a'))) << max_frames;
    EXPECT_EQ(0, sprite.getFrameCount()) << max_frames;
  }
}

TEST(FrameNew, DefaultIsTheEmptyFrame) {
  const qf::Frame frame;
  EXPECT_EQ(0, frame.getWidth());
  EXPECT_EQ(0, frame.getHeight());
  EXPECT_TRUE(frame.getString().empty());
  EXPECT_TRUE(frame.isEmpty());
}
