#ifndef QF_WINDOW_TITLE_H
#define QF_WINDOW_TITLE_H

// The title a window shows, read back from the display server. The window
// library sets a title but cannot tell it, and a window made anew (to go to
// full screen or to come back from it) must carry the title it had, however
// the game set it.

#include <string>

#include <SFML/Window/WindowHandle.hpp>

namespace qf {

// The longest title read back, in bytes of UTF-8.
const long MAX_WINDOW_TITLE_BYTES = 4096;

// The title of window in UTF-8 (at most MAX_WINDOW_TITLE_BYTES of it); empty
// when it has none or the display server cannot be asked.
std::string readWindowTitle(sf::WindowHandle window);

} // namespace qf

#endif
