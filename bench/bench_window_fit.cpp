// Cost of a frame with the grid fitted to a large window, against the same
// frame at the configured size: 80 x 24 cells, each drawn with drawCh, then
// swapBuffers, as the engine draws every frame, with the input manager's
// pass before it. The window is 1024 x 768 as configured, then 1920 x 1080
// (a common screen) with window_scaling fit: the grid becomes 1440 x 1080,
// its glyphs drawn from the font at 36 pixels instead of 24, and the pixels
// filled grow 1.98 times for the grid, 2.6 times for the window. Blocks of
// frames at the two sizes alternate, so a machine that gets busier or
// quieter weighs on both alike; the figure that counts is the ratio of the
// median frames.
//
// It also counts the allocations (operator new) of each pass. A pass at a
// size the grid is already laid out for must make no more after a resize
// than before it: the layout is worked out once a resize, not once a pass.
// (The graphics library itself allocates twice a pass, when the font's
// texture is bound for drawing and unbound for the clear, at any size.) The
// passes just after a resize, which rasterise the glyphs at their new size
// once, are counted apart.
//
// Needs a display: under the suite's virtual display,
//
//   tests/support/xvfb.sh start /tmp/qf-display
//   DISPLAY=$(cat /tmp/qf-display/xvfb-display) build/bench/bench_window_fit
//   tests/support/xvfb.sh stop /tmp/qf-display
//
// Exit status 1 if the window cannot be had at either size, or if a settled
// pass allocates more after the resize than before.

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Graphics.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/InputManager.h>

#include "Timing.h"

namespace {

std::atomic<long> allocations(0);

} // namespace

// Every allocation of the program is counted.
void *operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  void *p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr)
    throw std::bad_alloc();
  return p;
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

const int BLOCKS = 6;
const int FRAMES_PER_BLOCK = 50;
// Passes after each resize that are not timed: the window settles, and the
// glyphs are drawn from the font at their new size once.
const int SETTLING_PASSES = 5;
const char CHARACTERS[] =
    "The quick brown fox jumps over the lazy dog! @#$%&*()[]{}<>|/~0123456789";

struct Size {
  const char *name;
  sf::Vector2u window;
  std::vector<double> frames;
  long settled_allocations = 0;
  long settled_passes = 0;
  long settling_allocations = 0;
};

qf::GraphicsManager &graphics() { return qf::GraphicsManager::getInstance(); }

// One pass as the game loop makes it, less the world: input, every cell,
// show.
void pass() {
  qf::InputManager::getInstance().getInput();
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 80; x++)
      graphics().drawCh(qf::Position(x, y), CHARACTERS[(x * 7 + y * 13) % (sizeof CHARACTERS - 1)],
                        static_cast<qf::Color>(1 + (x + 2 * y) % 7));
  graphics().swapBuffers();
}

// Resizes the window and waits until the window library has it so.
bool resize(sf::Vector2u size) {
  if (graphics().setWindowSize(static_cast<int>(size.x), static_cast<int>(size.y)) != 0)
    return false;
  for (int i = 0; i < 250; i++) {
    qf::InputManager::getInstance().getInput();
    if (graphics().getWindow()->getSize() == size)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

} // namespace

int main() {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    std::fprintf(stderr, "bench_window_fit: needs a display (DISPLAY is not set)\n");
    return 1;
  }
  // As the draw benchmark: the heap's trimming is kept out of the figures.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TOP_PAD, 16 * 1024 * 1024);
  qf::LogManager::getInstance().startUp();
  qf::Config &config = qf::Config::getInstance();
  config.setFontFile(std::string(QF_FONT_FILE));
  config.setWindowStyle(qf::WINDOW_STYLE_RESIZABLE);
  config.setWindowScaling(qf::SCALING_FIT);
  if (graphics().startUp() != 0 || qf::InputManager::getInstance().startUp() != 0) {
    std::fprintf(stderr, "bench_window_fit: the managers did not start (see quillfen.log)\n");
    return 1;
  }
  Size sizes[] = {{"configured 1024 x 768", {1024, 768}, {}},
                  {"fit in 1920 x 1080", {1920, 1080}, {}}};
  for (int block = 0; block < BLOCKS; block++) {
    for (Size &size : sizes) {
      if (!resize(size.window)) {
        std::fprintf(stderr, "bench_window_fit: the window did not become %u x %u\n",
                     size.window.x, size.window.y);
        return 1;
      }
      long before = allocations.load();
      for (int i = 0; i < SETTLING_PASSES; i++)
        pass();
      size.settling_allocations += allocations.load() - before;
      before = allocations.load();
      for (int frame = 0; frame < FRAMES_PER_BLOCK; frame++) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        size.frames.push_back(bench::millisecondsSince(start));
      }
      size.settled_allocations += allocations.load() - before;
      size.settled_passes += FRAMES_PER_BLOCK;
    }
  }
  std::printf("80 x 24 cells, drawCh and swapBuffers, %d blocks of %d frames each size:\n", BLOCKS,
              FRAMES_PER_BLOCK);
  for (const Size &size : sizes)
    std::printf("  %-24s frame median %6.2f ms  p90 %6.2f ms  allocations a settled pass %.2f  "
                "in the %d passes after each resize %.1f\n",
                size.name, bench::median(size.frames), bench::percentile90(size.frames),
                static_cast<double>(size.settled_allocations) / size.settled_passes,
                SETTLING_PASSES, static_cast<double>(size.settling_allocations) / BLOCKS);
  std::printf("ratio fit in 1920 x 1080 / configured: %.2f\n",
              bench::median(sizes[1].frames) / bench::median(sizes[0].frames));
  const bool no_more_after_resize = sizes[1].settled_allocations <= sizes[0].settled_allocations;
  qf::InputManager::getInstance().shutDown();
  graphics().shutDown();
  qf::LogManager::getInstance().shutDown();
  if (!no_more_after_resize)
    std::printf("a settled pass allocates more after the resize than before\n");
  return no_more_after_resize ? 0 : 1;
}
