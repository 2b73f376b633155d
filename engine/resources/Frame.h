#ifndef QF_FRAME_H
#define QF_FRAME_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quillfen/graphics/Cell.h"
#include "quillfen/graphics/Color.h"

namespace qf {

// One picture of character cells, row after row: the cell for column x of
// row y is cell y * width + x. A frame is built either from a string, whose
// cells are drawn in the colour the drawer gives (a sprite's), or from cells
// with colours of their own. The empty frame (0 by 0, no cells) stands for
// "no frame".
class Frame {
public:
  Frame() = default;

  // A frame of width by height cells in one colour. frame_str holds the
  // cells row after row: one byte a cell when it has width x height bytes,
  // as frames always had; otherwise, when it is UTF-8 of width x height
  // code points, one code point a cell. Any other string is kept as bytes,
  // unchecked.
  Frame(int width, int height, std::string frame_str);

  // A frame whose cells have colours of their own: width x height cells,
  // row after row.
  Frame(int width, int height, const std::vector<Cell> &cells);

  // Cells in a row.
  int getWidth() const { return width; }
  // Rows.
  int getHeight() const { return height; }

  // A copy of the glyphs, row after row: the string of a frame of bytes as
  // it was given, the glyphs of any other frame in UTF-8.
  std::string getString() const;

  // The bytes of a frame of bytes, without a copy, for drawing; empty for a
  // frame of code points (getCell reads every frame).
  const std::string &getCells() const { return frame_str; }

  // The cell at column x of row y; the empty cell outside the frame. A
  // frame built from a string gives its glyphs in its colour (getColor), with
  // no background. A byte outside ASCII in a frame of bytes is no character:
  // it reads as REPLACEMENT_CHARACTER.
  Cell getCell(int x, int y) const;

  // Whether the cells have colours of their own; false for a frame built
  // from a string.
  bool hasOwnColors() const { return own_colors; }

  // Whether the cells are kept one byte each (a frame built from a string of
  // width x height bytes, like every frame before code points).
  bool isBytes() const { return !frame_str.empty(); }

  // The colour getCell gives the glyphs of a frame built from a string. A
  // sprite keeps it equal to its own colour; WHITE unless set.
  Color getColor() const { return color; }
  void setColor(Color new_color) { color = new_color; }

  // Whether this is the empty frame, which stands for no frame.
  bool isEmpty() const { return frame_str.empty() && cells.empty(); }

  // The bytes that hold this frame's cells: one a cell for a frame of
  // bytes, eleven for a frame of code points (the frame object itself not
  // counted).
  std::size_t getCellBytes() const;

private:
  // A cell as a frame keeps it: the code point in three bytes (it needs 21
  // bits), low byte first, then the two colours; 11 bytes in all.
  struct StoredCell {
    std::uint8_t glyph[3];
    Rgba fg;
    Rgba bg;
  };
  static_assert(sizeof(StoredCell) == 11, "a kept cell takes eleven bytes");

  static StoredCell store(const Cell &cell);
  static char32_t glyphOf(const StoredCell &stored);

  int width = 0;
  int height = 0;
  // A frame of bytes: one byte a cell. Empty otherwise.
  std::string frame_str;
  // A frame of code points: one entry a cell. Empty otherwise.
  std::vector<StoredCell> cells;
  bool own_colors = false;
  Color color = COLOR_DEFAULT;
};

} // namespace qf

#endif
