#ifndef QF_GRID_LAYOUT_H
#define QF_GRID_LAYOUT_H

// Where the grid of cells lies in a window of any size, for each scaling:
// plain arithmetic, shared by the drawing and by the pointer, so that a
// pointer names the cell drawn under it.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "quillfen/core/Config.h"

namespace qf {

// The grid's place in a window.
struct GridLayout {
  // The window's pixels the grid covers: the whole window when stretched;
  // in SCALING_FIT and SCALING_INTEGER a centred rectangle, with bars of
  // background beside or above and below it.
  sf::IntRect area;
  // The size in pixels the grid is drawn at: the configured size when
  // stretched (the window then stretches the picture over area), the size of
  // area otherwise (the picture is drawn pixel for pixel).
  sf::Vector2i drawn;
};

// Lays out a grid configured at configured pixels in a window of window
// pixels. SCALING_FIT gives the largest area of the grid's proportions that
// fits, rounded to whole pixels; SCALING_INTEGER the largest whole multiple
// of the configured size that fits, or the fit when not even one does. An
// area that cannot be split (the window or the grid without pixels, or a
// scaling that is none of the three) is laid out stretched.
GridLayout layOutGrid(WindowScaling scaling, sf::Vector2i configured, sf::Vector2u window);

// The pixel of the drawn grid under a pixel of the window, rounded down:
// outside 0 .. drawn - 1 for a pixel outside area.
sf::Vector2i gridPixelAt(const GridLayout &layout, sf::Vector2i window_pixel);

// numerator / denominator rounded toward minus infinity; 0 for a
// denominator of 0 or less.
long long floorDivide(long long numerator, long long denominator);

} // namespace qf

#endif
