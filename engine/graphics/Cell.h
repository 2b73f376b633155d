#ifndef QF_CELL_H
#define QF_CELL_H

// One character cell: a glyph with its own colour and background.

#include "quillfen/graphics/Rgba.h"

namespace qf {

// What one cell shows: one Unicode code point drawn in fg over bg. The empty
// cell, a space with no colours, shows nothing at all.
struct Cell {
  // The code point drawn.
  char32_t glyph = U' ';
  // The glyph's colour.
  Rgba fg = NO_COLOR;
  // The cell's background; NO_COLOR leaves what lies beneath.
  Rgba bg = NO_COLOR;

  // Whether glyph and both colours are equal.
  bool operator==(const Cell &other) const {
    return glyph == other.glyph && fg == other.fg && bg == other.bg;
  }
  // Whether anything differs.
  bool operator!=(const Cell &other) const { return !(*this == other); }
};

} // namespace qf

#endif
