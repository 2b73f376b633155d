#ifndef QF_WINDOW_CHECK_H
#define QF_WINDOW_CHECK_H

// What the display and the graphics driver can give a window, asked before
// one is made: the window library ends the whole process when there is no
// display, and a window larger than the driver draws into can crash it.

#include <string>

struct _XDisplay;

namespace qf {

// A connection to the display, opened at construction and held until
// destruction. Hold it until the window exists: a display server that resets
// when its last client leaves would otherwise refuse the window library's
// own connection, made a moment after this one closed.
class WindowCheck {
public:
  WindowCheck();
  ~WindowCheck();
  WindowCheck(const WindowCheck &) = delete;
  WindowCheck &operator=(const WindowCheck &) = delete;

  // Why no window of this size in pixels can be had here, as a sentence
  // without its full stop ("Cannot open the display ':5'"); empty when one
  // can. Looks, in this order, for the display, a size within 1 to
  // MAX_WINDOW_PIXELS, and a size within the driver's largest viewport and
  // texture.
  std::string windowRefusal(int horizontal_pixels, int vertical_pixels) const;

private:
  _XDisplay *p_display; // owned: closed by the destructor; null without a display
};

} // namespace qf

#endif
