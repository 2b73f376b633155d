/*
 * Holds an animation's frames up to a limit fixed at construction and hands them out by index. The
 * sprite's colour is copied into the frames already present when it changes and into each one
 * added later.
 */
#include "quillfen/resources/Sprite.h"

namespace qf {

namespace {

// Lets frameAt return a reference for a bad index, since this object outlives the call.
const Frame EMPTY_FRAME;

} // namespace

// A negative limit becomes 0, so addFrame then always answers -1.
Sprite::Sprite(int max_frames)
    : width(0), height(0), max_frame_count(max_frames > 0 ? max_frames : 0), color(COLOR_DEFAULT),
      label("[Undefined]") {}

int Sprite::getWidth() const { return width; }
void Sprite::setWidth(int new_width) { width = new_width; }
int Sprite::getHeight() const { return height; }
void Sprite::setHeight(int new_height) { height = new_height; }
Color Sprite::getColor() const { return color; }
void Sprite::setColor(Color new_color) {
  color = new_color;
  for (Frame &frame : frames)
    frame.setColor(color);
}
std::string Sprite::getLabel() const { return label; }
void Sprite::setLabel(std::string new_label) { label = std::move(new_label); }

int Sprite::getFrameCount() const { return static_cast<int>(frames.size()); }

int Sprite::getMaxFrameCount() const { return max_frame_count; }

int Sprite::addFrame(Frame frame) {
  if (getFrameCount() >= max_frame_count)
    return -1;
  frame.setColor(color);
  frames.push_back(std::move(frame));
  return 0;
}

Frame Sprite::getFrame(int index) const { return frameAt(index); }

// The reference may dangle after a later addFrame, which can reallocate the vector.
const Frame &Sprite::frameAt(int index) const {
  if (index < 0 || index >= getFrameCount())
    return EMPTY_FRAME;
  return frames[static_cast<std::size_t>(index)];
}

} // namespace qf
