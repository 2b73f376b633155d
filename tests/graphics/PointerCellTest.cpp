// The pointer names the cell drawn under it in every scaling, at the
// configured size and after the window is resized or made full screen:
// moved with xdotool to the middle of cells, to the grid's four corners and
// onto the bars, the events, and a recording of them, carry exactly those
// cells; the middles are checked against the picture too.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/replay/internal/Recorder.h>
#include <quillfen/replay/internal/Recording.h>

#include "support/InputEvents.h"
#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::InputManager;
using qf::Position;
using qftest::Events;
using qftest::WindowScratch;

namespace {

const int COLUMNS = 80;
const int ROWS = 24;

GraphicsManager &graphics() { return GraphicsManager::getInstance(); }

struct PointerCase {
  const char *name;
  qf::WindowScaling scaling;
  // The window's size after the resize; the desktop's for full screen.
  sf::Vector2u window;
  bool fullscreen;
  // Where the grid then lies, worked out by hand.
  sf::IntRect area;
};

void PrintTo(const PointerCase &c, std::ostream *p_out) { *p_out << c.name; }

const PointerCase CASES[] = {
    {"stretch_as_configured", qf::SCALING_STRETCH, {1024, 768}, false, {0, 0, 1024, 768}},
    {"stretch_as_the_game_resizes", qf::SCALING_STRETCH, {1280, 840}, false, {0, 0, 1280, 840}},
    {"stretch_narrower_and_taller", qf::SCALING_STRETCH, {700, 900}, false, {0, 0, 700, 900}},
    {"stretch_full_screen", qf::SCALING_STRETCH, {2560, 1600}, true, {0, 0, 2560, 1600}},
    {"fit_wider", qf::SCALING_FIT, {1920, 1080}, false, {240, 0, 1440, 1080}},
    {"fit_taller", qf::SCALING_FIT, {1000, 1100}, false, {0, 175, 1000, 750}},
    {"fit_full_screen", qf::SCALING_FIT, {2560, 1600}, true, {213, 0, 2133, 1600}},
    {"integer_twice", qf::SCALING_INTEGER, {2100, 1600}, false, {26, 32, 2048, 1536}},
    {"integer_smaller_fits", qf::SCALING_INTEGER, {900, 700}, false, {0, 12, 900, 675}},
};

// A pixel of the window and the cell the pointer there must name.
struct Spot {
  int x;
  int y;
  Position cell;
};

// The pixel at the middle of cell (column, row) of a grid covering area.
Spot middleOf(const sf::IntRect &area, int column, int row) {
  return {area.left + (2 * column + 1) * area.width / (2 * COLUMNS),
          area.top + (2 * row + 1) * area.height / (2 * ROWS), Position(column, row)};
}

// The middles of a few cells, the grid's four corner pixels, and the bars
// beside the grid, if any.
std::vector<Spot> spotsOf(const sf::IntRect &area) {
  std::vector<Spot> spots = {middleOf(area, 0, 0),  middleOf(area, 40, 12),
                             middleOf(area, 79, 23), middleOf(area, 7, 2),
                             middleOf(area, 63, 5),  middleOf(area, 12, 20)};
  const int right = area.left + area.width - 1;
  const int bottom = area.top + area.height - 1;
  spots.push_back({area.left, area.top, Position(0, 0)});
  spots.push_back({right, area.top, Position(COLUMNS - 1, 0)});
  spots.push_back({area.left, bottom, Position(0, ROWS - 1)});
  spots.push_back({right, bottom, Position(COLUMNS - 1, ROWS - 1)});
  const Spot middle = middleOf(area, 40, 12);
  if (area.left > 0) {
    spots.push_back({area.left - 1, middle.y, Position(-1, 12)});
    spots.push_back({right + 1, middle.y, Position(COLUMNS, 12)});
    // The window's first pixel: as many cells left of the grid as fit there.
    spots.push_back(
        {0, middle.y, Position(-((area.left * COLUMNS + area.width - 1) / area.width), 12)});
  }
  if (area.top > 0) {
    spots.push_back({middle.x, area.top - 1, Position(40, -1)});
    spots.push_back({middle.x, bottom + 1, Position(40, ROWS)});
  }
  return spots;
}

std::string cellText(Position cell) {
  return std::to_string(cell.getX()) + "," + std::to_string(cell.getY());
}

// A colour of its own for each cell.
qf::Rgba colourOf(Position cell) {
  return qf::Rgba(static_cast<std::uint8_t>(3 * cell.getX()), static_cast<std::uint8_t>(10 * cell.getY()),
                  200);
}

class PointerCell : public ::testing::TestWithParam<PointerCase> {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    scratch = std::make_unique<WindowScratch>();
    qf::Config::getInstance().setWindowStyle(qf::WINDOW_STYLE_RESIZABLE);
    qf::Config::getInstance().setWindowScaling(GetParam().scaling);
    ASSERT_EQ(0, graphics().startUp());
    ASSERT_EQ(0, InputManager::getInstance().startUp());
    started = true;
    events = std::make_unique<qftest::InputEvents>();
    std::string error;
    ASSERT_EQ(0, recorder.open("pointer.qfrec", error)) << error;
    InputManager::getInstance().setInputListener(&recorder);
    pass();
  }

  void TearDown() override {
    if (!started)
      return;
    qftest::xdotool("mouseup 1");
    InputManager::getInstance().setInputListener(nullptr);
    events.reset();
    InputManager::getInstance().shutDown();
  }

  // One pass of input, recorded: the events received in it.
  Events pass() {
    qftest::settleInput();
    events->events.clear();
    recorder.beginPass(passes);
    InputManager::getInstance().getInput();
    recorder.endPass(passes);
    passes++;
    return events->events;
  }

  // Moves the pointer to the spot; the pass must bring that cell.
  void pointAt(const Spot &spot) {
    SCOPED_TRACE("pixel " + std::to_string(spot.x) + "," + std::to_string(spot.y));
    ASSERT_EQ(0, qftest::xdotool("mousemove --window " + qftest::windowId() + " " +
                                 std::to_string(spot.x) + " " + std::to_string(spot.y)));
    EXPECT_EQ((Events{"mouse moved undefined " + cellText(spot.cell)}), pass());
    expected.push_back(spot.cell);
  }

  std::unique_ptr<WindowScratch> scratch;
  std::unique_ptr<qftest::InputEvents> events;
  qf::Recorder recorder;
  int passes = 0;
  std::vector<Position> expected;
  bool started = false;
};

std::string caseName(const ::testing::TestParamInfo<PointerCase> &info) { return info.param.name; }

} // namespace

TEST_P(PointerCell, EventsAndTheRecordingCarryTheCellDrawnUnderThePointer) {
  const PointerCase &c = GetParam();
  // Before the resize: the configured window.
  pointAt(middleOf(sf::IntRect(0, 0, 1024, 768), 10, 10));

  if (c.fullscreen) {
    ASSERT_EQ(0, graphics().setFullscreen(true));
  } else {
    ASSERT_EQ(0, graphics().setWindowSize(static_cast<int>(c.window.x),
                                          static_cast<int>(c.window.y)));
  }
  ASSERT_TRUE(qftest::waitForWindowSize(c.window, 5, [this] { pass(); }));
  ASSERT_EQ(c.area, graphics().getGridArea());

  // Each cell in a colour of its own, so the picture tells which cell is
  // drawn at each middle.
  graphics().swapBuffers();
  for (int y = 0; y < ROWS; y++)
    for (int x = 0; x < COLUMNS; x++)
      graphics().drawCh(Position(x, y), U' ', qf::Rgba(0, 0, 0), colourOf(Position(x, y)));
  const sf::Image picture = qftest::captureWindow();

  for (const Spot &spot : spotsOf(c.area)) {
    pointAt(spot);
    const bool on_grid = spot.cell.getX() >= 0 && spot.cell.getX() < COLUMNS &&
                         spot.cell.getY() >= 0 && spot.cell.getY() < ROWS;
    const sf::Color drawn =
        picture.getPixel(static_cast<unsigned>(spot.x), static_cast<unsigned>(spot.y));
    if (!on_grid) {
      EXPECT_EQ(sf::Color::Black, drawn) << "a bar, in the background colour";
      continue;
    }
    const bool corner = spot.x == c.area.left || spot.y == c.area.top ||
                        spot.x == c.area.left + c.area.width - 1 ||
                        spot.y == c.area.top + c.area.height - 1;
    // A corner pixel may be the grid's last, which a cell's edge, rounded
    // down, can leave undrawn; a middle is always drawn.
    if (!corner) {
      const qf::Rgba colour = colourOf(spot.cell);
      EXPECT_EQ(sf::Color(colour.r, colour.g, colour.b), drawn)
          << "at the middle of cell " << cellText(spot.cell);
    }
  }

  // A click on a cell, held: the click and the held button name it too.
  const Spot held = middleOf(c.area, 33, 17);
  pointAt(held);
  ASSERT_EQ(0, qftest::xdotool("mousedown 1"));
  EXPECT_EQ((Events{"mouse clicked left 33,17", "mouse pressed left 33,17"}), pass());
  ASSERT_EQ(0, qftest::xdotool("mouseup 1"));
  pass();

  // The recording holds the same cells, in order.
  recorder.finish(passes);
  const qf::RecordingParse parse = qf::parseRecording(qftest::readFile("pointer.qfrec"));
  ASSERT_TRUE(parse.ok) << parse.error;
  std::vector<Position> moved;
  for (const qf::RecordedEvent &event : parse.recording.events)
    if (event.input == qf::RECORDED_MOUSE && event.action == qf::MOVED)
      moved.push_back(event.cell);
  ASSERT_EQ(expected.size(), moved.size());
  for (std::size_t i = 0; i < moved.size(); i++)
    EXPECT_EQ(cellText(expected[i]), cellText(moved[i])) << "move " << i;
}

INSTANTIATE_TEST_SUITE_P(Windows, PointerCell, ::testing::ValuesIn(CASES), caseName);
