/*
 * Opens the library's real window on an X display and measures what appears there. useTestDisplay
 * has to run before a window is made, because it may change DISPLAY; DrawingWindow then creates a
 * WindowScratch, which sets the configuration, and starts the graphics manager. captureWindow
 * takes a picture, which countPixels, inkBounds, cropImage and compareImages examine without
 * needing the window. Sizes and positions are asked of the display server over a separate
 * connection, so they can be checked against what the window object reports.
 */
#include "support/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>

// Last: the X library's macros would clash with names in the headers above.
#include <X11/Xlib.h>

namespace qftest {

namespace {

// The file naming the suite's virtual display: QF_DISPLAY_FILE from the
// environment when set (so a test can point a window program elsewhere),
// otherwise the one the build names.
std::string displayFile() {
  const char *file = std::getenv("QF_DISPLAY_FILE");
  // A variable that is set but empty counts as unset. The last QF_DISPLAY_FILE is the macro from
  // the build, not the environment variable.
  return file != nullptr && file[0] != '\0' ? file : QF_DISPLAY_FILE;
}

// Whether the display named by DISPLAY answers.
bool displayOpens() {
  Display *p_display = XOpenDisplay(nullptr);
  if (p_display == nullptr)
    return false;
  XCloseDisplay(p_display);
  return true;
}

} // namespace

bool useTestDisplay(std::string &reason) {
  // Under ctest the suite's own Xvfb is named in this file; run by hand, the
  // test program may use the display it was given.
  std::ifstream in(displayFile());
  std::string name;
  if (in && std::getline(in, name) && !name.empty()) {
    // A usable name starts with a colon, such as ":99"; other text in the file is passed on as the
    // reason why there is no display.
    if (name[0] != ':') {
      reason = "no virtual display for window tests: " + name;
      return false;
    }
    // Programs started from this process, such as xdotool, inherit this display.
    setenv("DISPLAY", name.c_str(), 1);
  }
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    reason = "no display: run through ctest, which starts Xvfb for the window tests, or set DISPLAY";
    return false;
  }
  // A name alone does not show that a server is listening, so a connection is tried.
  if (!displayOpens()) {
    reason = std::string("the display ") + display + " cannot be opened";
    return false;
  }
  return true;
}

void DrawingWindow::SetUp() {
  QF_REQUIRE_DISPLAY();
  // Made before startUp so that the graphics manager starts with the configuration set there.
  scratch = std::make_unique<WindowScratch>();
  ASSERT_EQ(0, graphics().startUp());
  graphics().swapBuffers();
}

WindowScratch::WindowScratch() {
  qf::LogManager::getInstance().startUp();
  // Tests read the log while the manager still runs.
  qf::LogManager::getInstance().setFlush(true);
  qf::Config &config = qf::Config::getInstance();
  // 80 columns in 1024 pixels make cells 12.8 pixels wide, and 24 rows in 768 make them 32 high.
  config.setWindowHorizontalPixels(1024);
  config.setWindowVerticalPixels(768);
  config.setWindowHorizontalChars(80);
  config.setWindowVerticalChars(24);
  config.setFontFile(std::string(QF_SOURCE_DIR) + "/qf-font.ttf");
}

WindowScratch::~WindowScratch() {
  // Graphics stops first, while the log can still take its messages.
  qf::GraphicsManager::getInstance().shutDown();
  qf::LogManager::getInstance().shutDown();
}

sf::Image captureWindow() {
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  sf::RenderWindow *p_window = graphics.getWindow();
  if (p_window == nullptr) {
    ADD_FAILURE() << "no window to capture";
    return sf::Image();
  }
  graphics.flush();
  sf::Texture texture;
  // The texture must be at least as large as the window it is updated from.
  texture.create(p_window->getSize().x, p_window->getSize().y);
  texture.update(*p_window);
  return texture.copyToImage();
}

// Gives the handle in decimal, the form windowGeometry parses. "0" means no window, which
// windowGeometry answers with an empty rectangle.
std::string windowId() {
  sf::RenderWindow *p_window = qf::GraphicsManager::getInstance().getWindow();
  if (p_window == nullptr)
    return "0";
  return std::to_string(static_cast<unsigned long>(p_window->getSystemHandle()));
}

// Returns the raw status of std::system, so compare it with 0 only: on Linux an exit status of 1
// arrives as 256. The shell parses args, so words holding spaces need quotes.
int xdotool(const std::string &args) {
  const std::string command = "xdotool " + args + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

void settleInput() {
  // A query answered by the display server: every event it sent before the
  // answer is read (and queued) on the way.
  sf::Mouse::getPosition();
}

// Indexed by the colour's numeric value, so the table must follow the enum's order and color must
// lie in 0 to 7.
sf::Color libraryColor(qf::Color color) {
  static const sf::Color colors[] = {sf::Color::Black,  sf::Color::Red,  sf::Color::Green,
                                     sf::Color::Yellow, sf::Color::Blue, sf::Color::Magenta,
                                     sf::Color::Cyan,   sf::Color::White};
  return colors[color];
}

// right and bottom are exclusive, and the area is clipped to the image: left -5 with right 3 looks
// at columns 0, 1 and 2. A pixel counts only if it matches exactly, alpha included.
int countPixels(const sf::Image &image, int left, int top, int right, int bottom, sf::Color color) {
  const int width = static_cast<int>(image.getSize().x);
  const int height = static_cast<int>(image.getSize().y);
  int count = 0;
  for (int y = top < 0 ? 0 : top; y < bottom && y < height; y++)
    for (int x = left < 0 ? 0 : left; x < right && x < width; x++)
      if (image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == color)
        count++;
  return count;
}

sf::IntRect inkBounds(const sf::Image &image, sf::Color color) {
  // These starting values let the first matching pixel set all four edges; right still at -1
  // afterwards means that none matched.
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++) {
      if (image.getPixel(x, y) != color)
        continue;
      left = std::min(left, static_cast<int>(x));
      right = std::max(right, static_cast<int>(x));
      top = std::min(top, static_cast<int>(y));
      bottom = std::max(bottom, static_cast<int>(y));
    }
  if (right < 0)
    return sf::IntRect();
  // Both edges are inclusive, hence the added 1: ink in columns 3 to 5 is 3 wide.
  return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

namespace {

// The size the display server gives the window of this handle; 0 x 0 when
// it cannot tell.
sf::Vector2u serverSize(sf::WindowHandle handle) {
  const sf::IntRect geometry = windowGeometry(std::to_string(static_cast<unsigned long>(handle)));
  return sf::Vector2u(static_cast<unsigned>(geometry.width), static_cast<unsigned>(geometry.height));
}

} // namespace

// The size is checked before the clock, so even 0 seconds allows one check. A pump must take the
// window's events itself, as the loop does without one.
bool waitForWindowSize(sf::Vector2u size, double seconds, const std::function<void()> &pump) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  for (;;) {
    sf::RenderWindow *p_window = qf::GraphicsManager::getInstance().getWindow();
    if (p_window == nullptr)
      return false;
    if (pump) {
      pump();
    } else {
      sf::Event event;
      // SFML updates the size that getSize reports when a resize event is polled, so the queue has
      // to be drained even though the events are dropped.
      while (p_window->pollEvent(event)) {
      }
    }
    // Both must agree, since the window object and the server can learn of a new size at different
    // moments.
    if (p_window->getSize() == size && serverSize(p_window->getSystemHandle()) == size)
      return true;
    if (std::chrono::steady_clock::now() >= end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

sf::IntRect windowGeometry(const std::string &id) {
  // Text that is not a number parses to 0 and is treated as no window.
  const ::Window window = std::strtoul(id.c_str(), nullptr, 10);
  Display *p_display = XOpenDisplay(nullptr);
  if (p_display == nullptr || window == 0) {
    if (p_display != nullptr)
      XCloseDisplay(p_display);
    return sf::IntRect();
  }
  XWindowAttributes attributes;
  sf::IntRect geometry;
  if (XGetWindowAttributes(p_display, window, &attributes) != 0) {
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // The position in attributes is relative to the parent, which may be a window manager's frame.
    // Translating the window's own (0,0) to the root gives its place on the screen.
    XTranslateCoordinates(p_display, window, DefaultRootWindow(p_display), 0, 0, &x, &y, &child);
    geometry = sf::IntRect(x, y, attributes.width, attributes.height);
  }
  XCloseDisplay(p_display);
  return geometry;
}

sf::Image cropImage(const sf::Image &image, const sf::IntRect &area) {
  sf::Image part;
  // A negative extent would become a huge unsigned number, so it is raised to 0.
  part.create(static_cast<unsigned>(std::max(0, area.width)),
              static_cast<unsigned>(std::max(0, area.height)));
  // Where area reaches past the right or bottom edge, the part keeps its full size and the opaque
  // black that create gave it.
  part.copy(image, 0, 0, area);
  return part;
}

ImageDifference compareImages(const sf::Image &a, const sf::Image &b) {
  ImageDifference difference;
  if (a.getSize() != b.getSize()) {
    ADD_FAILURE() << "images of different sizes";
    // -1 keeps a size mismatch apart from 0, which means identical pictures.
    difference.pixels = -1;
    return difference;
  }
  const sf::Uint8 *p_a = a.getPixelsPtr();
  const sf::Uint8 *p_b = b.getPixelsPtr();
  const std::size_t count = static_cast<std::size_t>(a.getSize().x) * a.getSize().y;
  for (std::size_t i = 0; i < count; i++) {
    // A pixel's difference is its widest channel gap, alpha included: (10,20,30,255) against
    // (12,15,30,255) gives 5 and adds one to pixels.
    int largest = 0;
    for (std::size_t channel = 0; channel < 4; channel++)
      largest = std::max(largest, std::abs(p_a[4 * i + channel] - p_b[4 * i + channel]));
    if (largest > 0)
      difference.pixels++;
    difference.largest = std::max(difference.largest, largest);
  }
  return difference;
}

} // namespace qftest
