#ifndef QF_FRAME_H
#define QF_FRAME_H

#include <string>

namespace qf {

// One picture of character cells: row after row, the character for column x
// of row y at index y * width + x. The empty frame (0 by 0, no characters)
// stands for "no frame".
class Frame {
public:
  Frame() = default;
  // A frame of width by height cells; frame_str holds width x height
  // characters, row after row.
  Frame(int width, int height, std::string frame_str)
      : width(width), height(height), frame_str(std::move(frame_str)) {}

  // Cells in a row.
  int getWidth() const { return width; }
  // Rows.
  int getHeight() const { return height; }
  // A copy of the characters, row after row.
  std::string getString() const { return frame_str; }
  // The characters without a copy, for drawing.
  const std::string &getCells() const { return frame_str; }
  // Whether this is the empty frame, which stands for no frame.
  bool isEmpty() const { return frame_str.empty(); }

private:
  int width = 0;
  int height = 0;
  std::string frame_str;
};

} // namespace qf

#endif
