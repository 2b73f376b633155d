#ifndef QF_RGBA_H
#define QF_RGBA_H

// A colour of 24 bits with an opacity: the colour of a cell's glyph or of its
// background when the eight colours of Color are not enough.

#include <cstdint>

#include "quillfen/graphics/Color.h"

namespace qf {

// Red, green, blue and alpha, each 0 to 255. Alpha 255 is opaque, 0 draws
// nothing; a value between blends the colour over what lies beneath it, in
// proportion alpha / 255.
struct Rgba {
  // Red.
  std::uint8_t r = 0;
  // Green.
  std::uint8_t g = 0;
  // Blue.
  std::uint8_t b = 0;
  // Opacity: 255 opaque, 0 invisible.
  std::uint8_t a = 255;

  // Opaque black.
  constexpr Rgba() = default;

  // The colour red, green, blue, opaque unless alpha says otherwise.
  constexpr Rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                 std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  // One of the eight colours, with exactly the pixels it has always drawn;
  // a value that is not one of them gives the default colour, white.
  constexpr Rgba(Color color) : Rgba(fromColor(color)) {}

  // Whether all four parts are equal.
  constexpr bool operator==(const Rgba &other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
  // Whether any part differs.
  constexpr bool operator!=(const Rgba &other) const { return !(*this == other); }

private:
  static constexpr Rgba fromColor(Color color) {
    switch (color) {
    case BLACK:
      return Rgba(0, 0, 0);
    case RED:
      return Rgba(255, 0, 0);
    case GREEN:
      return Rgba(0, 255, 0);
    case YELLOW:
      return Rgba(255, 255, 0);
    case BLUE:
      return Rgba(0, 0, 255);
    case MAGENTA:
      return Rgba(255, 0, 255);
    case CYAN:
      return Rgba(0, 255, 255);
    case WHITE:
      break;
    }
    return Rgba(255, 255, 255);
  }
};

// No colour at all: a background of this colour leaves what lies beneath.
constexpr Rgba NO_COLOR(0, 0, 0, 0);

} // namespace qf

#endif
