#ifndef QF_BENCH_WINDOW_START_H
#define QF_BENCH_WINDOW_START_H

// The start, and the reading back of a picture, shared by the benchmarks
// that draw in a real window.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <SFML/Graphics.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>

namespace bench {

// Starts the log and the graphics manager with the repository's font. Many
// small draws can make the C library shrink and regrow its heap on every
// call; that cost is the heap's, not the drawing's, so it is kept out. On
// failure says why, naming program, and returns false.
inline bool startWindow(const char *program) {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    std::fprintf(stderr, "%s: needs a display (DISPLAY is not set)\n", program);
    return false;
  }
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
  qf::LogManager::getInstance().startUp();
  qf::Config::getInstance().setFontFile(std::string(QF_FONT_FILE));
  if (qf::GraphicsManager::getInstance().startUp() != 0) {
    std::fprintf(stderr, "%s: the graphics manager did not start (see quillfen.log)\n", program);
    return false;
  }
  return true;
}

// The picture in the window once what was drawn is flushed.
inline sf::Image windowPicture() {
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  graphics.flush();
  sf::RenderWindow &window = *graphics.getWindow();
  sf::Texture texture;
  texture.create(window.getSize().x, window.getSize().y);
  texture.update(window);
  return texture.copyToImage();
}

} // namespace bench

#endif
