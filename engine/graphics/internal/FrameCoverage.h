#ifndef QF_FRAME_COVERAGE_H
#define QF_FRAME_COVERAGE_H

// Which parts of the frame being drawn may no longer show the colour the
// window was cleared with. A cell's background rectangle in that colour
// changes only those parts, so the rest of it need not be drawn.

#include <cstddef>
#include <vector>

namespace qf {

// A box of pixels by its edges: left and top inside it, right and bottom
// just past it. Empty unless left < right and top < bottom.
struct PixelBox {
  // The first column of pixels inside the box.
  float left;
  // The first row of pixels inside the box.
  float top;
  // The column just past the box.
  float right;
  // The row just past the box.
  float bottom;

  // Whether the box holds no pixel at all.
  bool isEmpty() const { return !(left < right && top < bottom); }
};

// The frame is split into a grid of parts, each remembering one box around
// everything marked on it. Answers are conservative: a pixel is reported
// clear only when nothing marked can reach it.
class FrameCoverage {
public:
  // Knows nothing until the first clear. Marks reach margin pixels beyond
  // what was drawn (see mark); 0 keeps them exact, so that boxes that only
  // share an edge do not meet.
  explicit FrameCoverage(float margin = DEFAULT_MARGIN);

  // A frame just cleared: width x height pixels tracked in columns x rows
  // parts (at most MAX_PARTS_PER_SIDE a side). A frame without width or
  // height, or without parts, cannot be tracked: everything counts as drawn.
  void clear(float width, float height, int columns, int rows);

  // Nothing is known of the frame until the next clear: everything counts
  // as drawn (for the window drawn on directly, or resized).
  void forget();

  // Notes that the pixels inside box may have lost the clear colour.
  void mark(const PixelBox &box);

  // The smallest box holding every part of box that may have lost the clear
  // colour; empty when box is still all in it.
  PixelBox drawnWithin(const PixelBox &box) const;

  // Parts a side, so that a huge grid of cells costs no more to track.
  static constexpr int MAX_PARTS_PER_SIDE = 256;

  // How far marks reach beyond what was drawn unless told otherwise: far
  // enough that a pixel drawn on lies well inside its mark whatever the
  // rasteriser rounds, also when the window stretches the picture.
  static constexpr float DEFAULT_MARGIN = 1;

private:
  // The rows and columns of parts a box lies on, first and last included.
  struct PartRange {
    int first_row;
    int last_row;
    int first_column;
    int last_column;
  };

  PartRange partsUnder(const PixelBox &box) const;

  // Where a part is kept in parts.
  std::size_t partIndex(int row, int column) const;

  // The part column or row holding a coordinate; coordinates beyond the
  // frame belong to the parts at its edges.
  static int partOf(float coordinate, float part_size, int parts);

  float margin;
  bool known;
  int columns;
  int rows;
  float part_width;
  float part_height;
  // Row by row, the box around what was marked on each part.
  std::vector<PixelBox> parts;
};

} // namespace qf

#endif
