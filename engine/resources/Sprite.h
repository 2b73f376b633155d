#ifndef QF_SPRITE_H
#define QF_SPRITE_H

// A named, coloured sequence of equally sized frames that objects cycle
// through to animate.

#include <string>
#include <vector>

#include "quillfen/graphics/Color.h"
#include "quillfen/resources/Frame.h"

namespace qf {

class Sprite {
public:
  // A sprite that holds at most max_frames frames. Storage grows as frames are
  // added, so a large count costs nothing until frames arrive.
  explicit Sprite(int max_frames);

  Sprite(const Sprite &) = delete;
  Sprite &operator=(const Sprite &) = delete;

  // Width of every frame, in cells.
  int getWidth() const;
  void setWidth(int new_width);
  // Height of every frame, in rows.
  int getHeight() const;
  void setHeight(int new_height);
  // The colour every frame is drawn in, unless its cells have colours of
  // their own; WHITE unless set. Frames built from strings give their cells
  // in it (Frame::getColor follows it).
  Color getColor() const;
  void setColor(Color new_color);
  // The name the sprite is found by; "[Undefined]" until set.
  std::string getLabel() const;
  void setLabel(std::string new_label);

  // Frames added so far.
  int getFrameCount() const;
  // The most frames this sprite can hold.
  int getMaxFrameCount() const;

  // Appends a copy of frame, in the sprite's colour; -1 when the sprite is
  // full.
  int addFrame(Frame frame);

  // A copy of frame index, or the empty frame outside 0 .. count - 1.
  Frame getFrame(int index) const;

  // Frame index without a copy; the empty frame outside the range.
  const Frame &frameAt(int index) const;

private:
  int width;
  int height;
  int max_frame_count;
  Color color;
  std::vector<Frame> frames;
  std::string label;
};

} // namespace qf

#endif
