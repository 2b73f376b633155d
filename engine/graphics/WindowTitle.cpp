#include "quillfen/graphics/internal/WindowTitle.h"

// After the window library's headers: the display server's headers define
// macros (None, Status, ...) that would clash with names in them.
#include <X11/Xlib.h>

namespace qf {

namespace {

// The property holding name on window, if it is text of 8-bit units of the
// given type.
std::string readTextProperty(Display *p_display, ::Window window, const char *name,
                             Atom type) {
  const Atom property = XInternAtom(p_display, name, False);
  Atom actual_type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char *p_data = nullptr;
  std::string text;
  const int status = XGetWindowProperty(p_display, window, property, 0, MAX_WINDOW_TITLE_BYTES / 4,
                                        False, type, &actual_type, &format, &count, &remaining,
                                        &p_data);
  if (status == Success && p_data != nullptr && actual_type == type && format == 8)
    text.assign(reinterpret_cast<const char *>(p_data), count);
  if (p_data != nullptr)
    XFree(p_data);
  return text;
}

} // namespace

std::string readWindowTitle(sf::WindowHandle window) {
  if (window == 0)
    return "";
  Display *p_display = XOpenDisplay(nullptr);
  if (p_display == nullptr)
    return "";
  // The window library writes the title in UTF-8 to the desktop's property
  // (and in the display's own encoding to an older one, not read here).
  const std::string title = readTextProperty(p_display, window, "_NET_WM_NAME",
                                             XInternAtom(p_display, "UTF8_STRING", False));
  XCloseDisplay(p_display);
  return title;
}

} // namespace qf
