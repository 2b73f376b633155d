#include "quillfen/graphics/internal/GridLayout.h"

#include <algorithm>
#include <climits>

namespace qf {

namespace {

// a * b / c rounded to the nearest whole number, for a, b and c above 0.
long long scaleRounded(long long a, long long b, long long c) { return (2 * a * b + c) / (2 * c); }

GridLayout stretched(sf::Vector2i configured, sf::Vector2u window) {
  return {sf::IntRect(0, 0, static_cast<int>(window.x), static_cast<int>(window.y)), configured};
}

// The area of size width x height in the middle of the window.
GridLayout centred(long long width, long long height, sf::Vector2u window) {
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  return {sf::IntRect((static_cast<int>(window.x) - w) / 2, (static_cast<int>(window.y) - h) / 2,
                      w, h),
          sf::Vector2i(w, h)};
}

// value, held to the int range.
int clampToInt(long long value) {
  return static_cast<int>(std::min<long long>(INT_MAX, std::max<long long>(INT_MIN, value)));
}

} // namespace

long long floorDivide(long long numerator, long long denominator) {
  if (denominator <= 0)
    return 0;
  const long long quotient = numerator / denominator;
  return numerator % denominator < 0 ? quotient - 1 : quotient;
}

GridLayout layOutGrid(WindowScaling scaling, sf::Vector2i configured, sf::Vector2u window) {
  const bool splittable = configured.x > 0 && configured.y > 0 && window.x > 0 && window.y > 0 &&
                          (scaling == SCALING_FIT || scaling == SCALING_INTEGER);
  // Window sides are well within the int range; one beyond it is not laid out.
  if (!splittable || window.x > MAX_WINDOW_PIXELS || window.y > MAX_WINDOW_PIXELS)
    return stretched(configured, window);
  const long long grid_x = configured.x;
  const long long grid_y = configured.y;
  const long long window_x = window.x;
  const long long window_y = window.y;
  if (scaling == SCALING_INTEGER) {
    const long long times = std::min(window_x / grid_x, window_y / grid_y);
    if (times >= 1)
      return centred(times * grid_x, times * grid_y, window);
  }
  // The side that runs out first sets the size; the other follows in
  // proportion, never past the window.
  if (window_x * grid_y <= window_y * grid_x) {
    const long long height = std::min(window_y, scaleRounded(grid_y, window_x, grid_x));
    return centred(window_x, std::max(1LL, height), window);
  }
  const long long width = std::min(window_x, scaleRounded(grid_x, window_y, grid_y));
  return centred(std::max(1LL, width), window_y, window);
}

sf::Vector2i gridPixelAt(const GridLayout &layout, sf::Vector2i window_pixel) {
  const long long x = static_cast<long long>(window_pixel.x) - layout.area.left;
  const long long y = static_cast<long long>(window_pixel.y) - layout.area.top;
  return sf::Vector2i(clampToInt(floorDivide(x * layout.drawn.x, layout.area.width)),
                      clampToInt(floorDivide(y * layout.drawn.y, layout.area.height)));
}

} // namespace qf
