// Draws a test card through the engine's graphics manager and saves the
// window's picture as an image, to check by eye that the window shows
// coloured glyphs where they belong.
//
//   snapshot OUT.png [SECONDS]
//
// Run from the folder holding qf-font.ttf (and qf-config.txt, if any), with
// DISPLAY set. With SECONDS the window stays shown that long, its id printed,
// so it can also be captured from outside (import -window ID).
// Exit status 0 when the image was saved, 1 otherwise.

#include <SFML/Graphics.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/resources/Frame.h>

namespace {

const char *const COLOR_NAMES[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};

void drawCard(qf::GraphicsManager &graphics) {
  const int columns = graphics.getHorizontal();
  graphics.drawString(qf::Position(columns / 2, 1), "Quillfen test card", qf::JUSTIFY_CENTER,
                      qf::WHITE);
  for (int c = qf::RED; c <= qf::WHITE; c++) {
    const std::string line =
        std::string(COLOR_NAMES[c]) + " ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 #@*";
    graphics.drawString(qf::Position(2, 2 + 2 * c), line, qf::JUSTIFY_LEFT,
                        static_cast<qf::Color>(c));
  }
  const qf::Frame ghost(5, 3, " ___ (o o)/VVV\\");
  graphics.drawFrame(qf::Position(columns - 8, 19), ghost, true, qf::CYAN, ' ');
  graphics.drawString(qf::Position(columns - 2, 22), "right", qf::JUSTIFY_RIGHT, qf::YELLOW);
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT.png [SECONDS]\n", argv[0]);
    return 1;
  }
  const int hold_seconds = argc == 3 ? std::atoi(argv[2]) : 0;
  qf::LogManager::getInstance().startUp();
  qf::loadConfig(qf::readConfig());
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  if (graphics.startUp() != 0) {
    std::fprintf(stderr, "%s: the window did not open (see quillfen.log)\n", argv[0]);
    return 1;
  }
  sf::RenderWindow &window = *graphics.getWindow();
  graphics.swapBuffers();
  drawCard(graphics);
  graphics.flush();
  sf::Texture texture;
  texture.create(window.getSize().x, window.getSize().y);
  texture.update(window);
  const bool saved = texture.copyToImage().saveToFile(argv[1]);
  if (!saved)
    std::fprintf(stderr, "%s: cannot save %s\n", argv[0], argv[1]);

  if (hold_seconds > 0) {
    graphics.swapBuffers(); // shows the card
    std::printf("%lu\n", static_cast<unsigned long>(window.getSystemHandle()));
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(hold_seconds);
    while (std::chrono::steady_clock::now() < end) {
      sf::Event event;
      while (window.pollEvent(event)) {
      }
      drawCard(graphics);
      graphics.swapBuffers();
      std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
  }
  graphics.shutDown();
  qf::LogManager::getInstance().shutDown();
  return saved ? 0 : 1;
}
