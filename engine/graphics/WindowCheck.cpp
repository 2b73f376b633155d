#include "quillfen/graphics/internal/WindowCheck.h"

#include <algorithm>
#include <cstdlib>

#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include "quillfen/core/Config.h"
#include "quillfen/core/TextHelpers.h"

// Last: the X library's macros (None, Status, ...) would clash with names in
// the headers above.
#include <X11/Xlib.h>

namespace qf {

namespace {

// The largest window side the driver draws into, per axis, in pixels.
struct DriverLimit {
  int horizontal = 0;
  int vertical = 0;
};

// Why the display named by DISPLAY cannot be opened.
std::string displayRefusal() {
  const char *name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0')
    return "Cannot open a display: DISPLAY is not set";
  return "Cannot open the display '" + escapeText(name) + "'";
}

// The driver's largest viewport, held to its largest texture (the picture of
// a window is read back through one). 0 where it does not say.
DriverLimit driverLimit() {
  const sf::Context context;
  using GetIntegers = void (*)(GLenum, GLint *);
  const auto get_integers =
      reinterpret_cast<GetIntegers>(sf::Context::getFunction("glGetIntegerv"));
  GLint viewport[2] = {0, 0};
  if (get_integers != nullptr)
    get_integers(GL_MAX_VIEWPORT_DIMS, viewport);
  const int texture = static_cast<int>(std::min<unsigned int>(sf::Texture::getMaximumSize(),
                                                              MAX_WINDOW_PIXELS));
  DriverLimit limit;
  limit.horizontal = std::min(static_cast<int>(viewport[0]), texture);
  limit.vertical = std::min(static_cast<int>(viewport[1]), texture);
  return limit;
}

std::string sizeText(int horizontal, int vertical) {
  return toString(horizontal) + " x " + toString(vertical) + " pixels";
}

} // namespace

WindowCheck::WindowCheck() : p_display(XOpenDisplay(nullptr)) {}

WindowCheck::~WindowCheck() {
  if (p_display != nullptr)
    XCloseDisplay(p_display);
}

std::string WindowCheck::windowRefusal(int horizontal_pixels, int vertical_pixels) const {
  if (p_display == nullptr)
    return displayRefusal();
  const std::string size = "Window size " + sizeText(horizontal_pixels, vertical_pixels);
  if (horizontal_pixels < MIN_WINDOW_PIXELS || horizontal_pixels > MAX_WINDOW_PIXELS ||
      vertical_pixels < MIN_WINDOW_PIXELS || vertical_pixels > MAX_WINDOW_PIXELS)
    return size + " is outside " + toString(MIN_WINDOW_PIXELS) + " to " +
           toString(MAX_WINDOW_PIXELS) + " per side";
  const DriverLimit limit = driverLimit();
  // A driver that names no limit is taken at its word when the window opens.
  if (limit.horizontal <= 0 || limit.vertical <= 0)
    return std::string();
  if (horizontal_pixels > limit.horizontal || vertical_pixels > limit.vertical)
    return size + " is more than the graphics driver supports (" +
           sizeText(limit.horizontal, limit.vertical) + ")";
  return std::string();
}

} // namespace qf
