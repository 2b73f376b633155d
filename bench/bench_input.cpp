// Cost of one pass of input (InputManager::getInput), two ways in one run:
// held keys and buttons asked of the window library one by one, which asks
// the display server once for each, and read from the server at once. W and
// D and the left button are held (with xdotool) and the pointer rests in
// the window, as in play. Passes of the two ways are interleaved, so a
// machine that gets busier or quieter weighs on both alike; both must
// deliver the same events, and the program checks that they do.
//
// Needs a display and xdotool: under the suite's virtual display,
//
//   tests/support/xvfb.sh start /tmp/qf-display
//   DISPLAY=$(cat /tmp/qf-display/xvfb-display) build/bench/bench_input
//   tests/support/xvfb.sh stop /tmp/qf-display
//
// Exit status 1 if the events differ or the input cannot be set up.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

#include "Timing.h"

namespace {

const int WARM_UP_PASSES = 20;
const int MEASURED_PASSES = 500;

// Writes down the events of a pass, as the game's player would receive
// them.
class Listener : public qf::Object {
public:
  Listener() {
    registerInterest(qf::KEYBOARD_EVENT);
    registerInterest(qf::MOUSE_EVENT);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() == qf::KEYBOARD_EVENT) {
      const auto *p_key = static_cast<const qf::EventKeyboard *>(p_event);
      heard.push_back("key " + std::to_string(p_key->getKeyboardAction()) + " " +
                      std::to_string(p_key->getKey()));
      return 1;
    }
    const auto *p_mouse = static_cast<const qf::EventMouse *>(p_event);
    heard.push_back("mouse " + std::to_string(p_mouse->getMouseAction()) + " " +
                    std::to_string(p_mouse->getMouseButton()) + " " +
                    std::to_string(p_mouse->getMousePosition().getX()) + "," +
                    std::to_string(p_mouse->getMousePosition().getY()));
    return 1;
  }

  std::vector<std::string> heard;
};

bool xdotool(const std::string &args) {
  return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// One way of reading held input, with the times of its passes and the
// events of its last pass.
struct Way {
  const char *name;
  bool each_alone;
  std::vector<double> times;
  std::vector<std::string> events;
};

void timePass(Way &way, Listener &listener, bool keep) {
  qf::InputManager &input = qf::InputManager::getInstance();
  qf::engineSwitches().ask_each_key_alone = way.each_alone;
  listener.heard.clear();
  const auto start = std::chrono::steady_clock::now();
  input.getInput();
  const double took = bench::millisecondsSince(start);
  if (!keep)
    return;
  way.times.push_back(took);
  way.events = listener.heard;
}

} // namespace

int main() {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    std::fprintf(stderr, "bench_input: needs a display (DISPLAY is not set)\n");
    return 1;
  }
  qf::LogManager::getInstance().startUp();
  qf::Config::getInstance().setFontFile(std::string(QF_FONT_FILE));
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  qf::InputManager &input = qf::InputManager::getInstance();
  qf::WorldManager &world = qf::WorldManager::getInstance();
  if (graphics.startUp() != 0 || input.startUp() != 0 || world.startUp() != 0) {
    std::fprintf(stderr, "bench_input: the managers did not start (see quillfen.log)\n");
    return 1;
  }
  const std::string window =
      std::to_string(static_cast<unsigned long>(graphics.getWindow()->getSystemHandle()));
  if (!xdotool("windowfocus --sync " + window) ||
      !xdotool("mousemove --window " + window + " 400 300") ||
      !xdotool("keydown w keydown d mousedown 1")) {
    std::fprintf(stderr, "bench_input: xdotool could not drive the window\n");
    return 1;
  }
  // Owned by the world, which deletes it at shut-down.
  Listener &listener = *new Listener;
  Way ways[] = {{"each key and button asked alone", true, {}, {}}, {"getInput", false, {}, {}}};
  for (int pass = 0; pass < WARM_UP_PASSES + MEASURED_PASSES; pass++)
    for (Way &way : ways)
      timePass(way, listener, pass >= WARM_UP_PASSES);
  xdotool("keyup w keyup d mouseup 1");

  std::printf("getInput with W, D and the left button held:\n");
  for (const Way &way : ways)
    std::printf("  %-34s median %6.3f ms  p90 %6.3f ms  ratio to asking alone %.2f\n", way.name,
                bench::median(way.times), bench::percentile90(way.times),
                bench::median(way.times) / bench::median(ways[0].times));
  const bool same = ways[0].events == ways[1].events;
  std::printf("  events of a pass: %zu, the two ways: %s\n", ways[1].events.size(),
              same ? "equal" : "DIFFERENT");
  world.shutDown();
  input.shutDown();
  graphics.shutDown();
  qf::LogManager::getInstance().shutDown();
  return same && !ways[1].events.empty() ? 0 : 1;
}
