#ifndef QF_TEST_WINDOW_TESTING_H
#define QF_TEST_WINDOW_TESTING_H

// Helpers for tests that open the engine's window on the suite's virtual
// display, read it back and drive it from outside with xdotool.

#include <SFML/Graphics.hpp>

#include <functional>
#include <memory>
#include <string>

#include <quillfen/graphics/Color.h>
#include <quillfen/graphics/GraphicsManager.h>

#include "support/ScratchDir.h"
#include "support/Skipping.h"

namespace qftest {

// Points DISPLAY at the suite's virtual display (named in the file that
// QF_DISPLAY_FILE names, from the environment or else from the build). False,
// with the reason, when there is none to use or it does not answer.
bool useTestDisplay(std::string &reason);

// Skips the current test, saying why, unless a display can be used; under
// CI a missing display fails the test instead.
#define QF_REQUIRE_DISPLAY()                                                                       \
  do {                                                                                             \
    std::string qf_reason;                                                                         \
    if (!qftest::useTestDisplay(qf_reason))                                                        \
      QF_SKIP_UNLESS_CI(qf_reason);                                                                \
  } while (0)

// A scratch folder with the log started, and the configuration set for a
// window test: the default 1024 x 768 window of 80 x 24 cells and the
// repository's font.
class WindowScratch {
public:
  WindowScratch();
  ~WindowScratch();
  WindowScratch(const WindowScratch &) = delete;
  WindowScratch &operator=(const WindowScratch &) = delete;

  // The scratch folder, the working folder while this lasts.
  const ScratchDir &folder() const { return dir; }

private:
  ScratchDir dir;
};

// A fixture for drawing tests: the default window opened on the test
// display (the test skips without one), a fresh frame started on its black
// background.
class DrawingWindow : public ::testing::Test {
protected:
  void SetUp() override;

  static qf::GraphicsManager &graphics() { return qf::GraphicsManager::getInstance(); }

  std::unique_ptr<WindowScratch> scratch;
};

// The window's current picture, with the cells drawn so far.
sf::Image captureWindow();

// The window's id on the display, for xdotool and closewindow.
std::string windowId();

// Runs xdotool with args on the test display; its exit status.
int xdotool(const std::string &args);

// Waits until the events caused by earlier xdotool runs have reached this
// process, so the next getInput sees all of them.
void settleInput();

// The colour of the engine's colour number.
sf::Color libraryColor(qf::Color color);

// Pixels of image inside [left, right) x [top, bottom) equal to color.
int countPixels(const sf::Image &image, int left, int top, int right, int bottom, sf::Color color);

// The smallest rectangle holding every pixel equal to color; empty (width 0)
// when there is none.
sf::IntRect inkBounds(const sf::Image &image, sf::Color color);

// Calls pump (by default: drains the engine's window of its events, so the
// window library learns of a resize) until the display server and the
// window library both give the engine's window this size, for up to
// seconds. False if they never do.
bool waitForWindowSize(sf::Vector2u size, double seconds = 5,
                       const std::function<void()> &pump = nullptr);

// Where the display server has the window of this id, relative to the
// screen's top-left corner, and its size; empty when it cannot tell.
sf::IntRect windowGeometry(const std::string &id);

// The part of image inside area, as an image of its own.
sf::Image cropImage(const sf::Image &image, const sf::IntRect &area);

// How two images of the same size differ: the pixels that differ at all,
// and the largest difference of one channel.
struct ImageDifference {
  long pixels = 0;
  int largest = 0;
};
ImageDifference compareImages(const sf::Image &a, const sf::Image &b);

} // namespace qftest

#endif
