// Cost of drawing a screen of cells, per frame, three ways in one run:
//   - each cell on its own, a rectangle and then a text, as plain drawing
//     with the graphics library does it;
//   - the engine's drawCh drawing every cell's background rectangle whole;
//   - the engine's drawCh as it is, drawing only the parts of background
//     rectangles that can change the picture.
// Then a screen of cells in colours of their own, every one with its own
// glyph colour, its own background and a glyph outside ASCII, two ways:
// each cell on its own (its background rectangle, then its text) and the
// engine's drawCh with Rgba colours.
// Frames of the three are interleaved, so a machine that gets busier or
// quieter during the run weighs on all three alike; the figures that count
// are the ratios to drawing each cell on its own. The two drawCh ways must
// give the same picture, and the program checks that they do.
//
// Needs a display: under the suite's virtual display,
//
//   tests/support/xvfb.sh start /tmp/qf-display
//   DISPLAY=$(cat /tmp/qf-display/xvfb-display) build/bench/bench_draw
//   tests/support/xvfb.sh stop /tmp/qf-display
//
// Exit status 1 if the pictures differ.


#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>

#include "Timing.h"
#include "WindowStart.h"

namespace {

const int WARM_UP_FRAMES = 20;
const int MEASURED_FRAMES = 300;
const char CHARACTERS[] =
    "The quick brown fox jumps over the lazy dog! @#$%&*()[]{}<>|/~0123456789";

struct Cell {
  int x;
  int y;
  char ch;
  qf::Color color;
};

// A cell in colours of its own.
struct RichCell {
  int x;
  int y;
  char32_t glyph;
  qf::Rgba fg;
  qf::Rgba bg;
};

// Every cell of the screen a different colour on a different background,
// with glyphs from box drawing, blocks, shades, Latin-1, Greek and symbols.
std::vector<RichCell> fullScreenOfColours() {
  static const char32_t glyphs[] = {0x2500, 0x2502, 0x250C, 0x2591, 0x2592, 0x263A,
                                    0x00E9, 0x03A9, 0x2665, 0x2192, 0x221E, 0x00C7,
                                    0x2588, 0x2580, 0x256C, 0x00BF};
  std::vector<RichCell> cells;
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 80; x++)
      cells.push_back({x, y, glyphs[(x * 7 + y * 13) % 16],
                       qf::Rgba(static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(255 - y * 10),
                                static_cast<std::uint8_t>(128 + x)),
                       qf::Rgba(static_cast<std::uint8_t>(255 - x * 3), static_cast<std::uint8_t>(y * 10),
                                static_cast<std::uint8_t>(60 + y))});
  return cells;
}

std::vector<Cell> fullScreen() {
  std::vector<Cell> cells;
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 80; x++)
      cells.push_back({x, y, CHARACTERS[(x * 7 + y * 13) % (sizeof CHARACTERS - 1)],
                       static_cast<qf::Color>((x + 2 * y) % 8)});
  return cells;
}

std::vector<Cell> scattered() {
  std::vector<Cell> cells;
  std::srand(1);
  for (int i = 0; i < 200; i++)
    cells.push_back({std::rand() % 80, std::rand() % 24,
                     CHARACTERS[std::rand() % (sizeof CHARACTERS - 1)],
                     static_cast<qf::Color>(1 + std::rand() % 7)});
  return cells;
}

// Each cell as the plain drawing does it: a rectangle, then the one shared
// text object, each drawn on its own.
// The pixel corner of the cell at column x, row y.
sf::Vector2f cellCorner(int x, int y) {
  const qf::Position pixels = qf::spacesToPixels(qf::Position(x, y));
  return sf::Vector2f(static_cast<float>(pixels.getX()), static_cast<float>(pixels.getY()));
}

class EachCellOnItsOwn {
public:
  explicit EachCellOnItsOwn(const sf::Font &font) : text("", font, 30) {}

  void draw(sf::RenderWindow &window, const std::vector<Cell> &cells) {
    static const sf::Color colors[] = {sf::Color::Black,  sf::Color::Red,  sf::Color::Green,
                                       sf::Color::Yellow, sf::Color::Blue, sf::Color::Magenta,
                                       sf::Color::Cyan,   sf::Color::White};
    const float width = qf::charWidth();
    const float height = qf::charHeight();
    for (const Cell &cell : cells) {
      const sf::Vector2f corner = cellCorner(cell.x, cell.y);
      const float px = corner.x;
      const float py = corner.y;
      sf::RectangleShape rectangle(sf::Vector2f(width, height - 1));
      rectangle.setFillColor(sf::Color::Black);
      rectangle.setPosition(px + width * 0.5f - 5, py + height * 0.5f - 12);
      window.draw(rectangle);
      text.setString(sf::String(cell.ch));
      text.setStyle(sf::Text::Bold);
      text.setCharacterSize(2 * static_cast<unsigned int>(std::min(width, height)));
      text.setFillColor(colors[cell.color]);
      text.setPosition(px, py);
      window.draw(text);
    }
  }

private:
  sf::Text text;
};

// Each cell in colours of its own, as plain drawing does it: one shared
// rectangle in its background over the whole cell, then the one shared text
// object.
class EachRichCellOnItsOwn {
public:
  explicit EachRichCellOnItsOwn(const sf::Font &font)
      : text("", font, 30), rectangle(sf::Vector2f(qf::charWidth(), qf::charHeight())) {}

  void draw(sf::RenderWindow &window, const std::vector<RichCell> &cells) {
    const float width = qf::charWidth();
    const float height = qf::charHeight();
    for (const RichCell &cell : cells) {
      const sf::Vector2f corner = cellCorner(cell.x, cell.y);
      const float px = corner.x;
      const float py = corner.y;
      rectangle.setFillColor(sf::Color(cell.bg.r, cell.bg.g, cell.bg.b, cell.bg.a));
      rectangle.setPosition(px, py);
      window.draw(rectangle);
      text.setString(sf::String(static_cast<sf::Uint32>(cell.glyph)));
      text.setStyle(sf::Text::Bold);
      text.setCharacterSize(2 * static_cast<unsigned int>(std::min(width, height)));
      text.setFillColor(sf::Color(cell.fg.r, cell.fg.g, cell.fg.b, cell.fg.a));
      text.setPosition(px, py);
      window.draw(text);
    }
  }

private:
  sf::Text text;
  sf::RectangleShape rectangle;
};

// One way of drawing a frame, with the times of its frames (drawing, then
// swapBuffers) and of its drawing calls alone.
struct Way {
  std::string name;
  std::function<void()> draw;
  std::vector<double> frames;
  std::vector<double> calls;
};

void timeFrame(Way &way, bool keep) {
  const auto start = std::chrono::steady_clock::now();
  way.draw();
  const double drawn = bench::millisecondsSince(start);
  qf::GraphicsManager::getInstance().swapBuffers();
  const double shown = bench::millisecondsSince(start);
  if (!keep)
    return;
  way.frames.push_back(shown);
  way.calls.push_back(drawn);
}

// Draws the cells with drawCh on a fresh frame and reads the picture back.
sf::Image pictureOf(const std::vector<Cell> &cells) {
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  graphics.swapBuffers();
  for (const Cell &cell : cells)
    graphics.drawCh(qf::Position(cell.x, cell.y), cell.ch, cell.color);
  return bench::windowPicture();
}

// Pixels that differ between the picture with every background drawn and
// the one with only what can change the picture.
long differingPixels(const std::vector<Cell> &cells) {
  qf::engineSwitches().draw_every_background = true;
  const sf::Image every = pictureOf(cells);
  qf::engineSwitches().draw_every_background = false;
  const sf::Image needed = pictureOf(cells);
  const sf::Uint8 *a = every.getPixelsPtr();
  const sf::Uint8 *b = needed.getPixelsPtr();
  long differing = 0;
  for (std::size_t i = 0; i < every.getSize().x * every.getSize().y; i++)
    if (!std::equal(a + 4 * i, a + 4 * i + 4, b + 4 * i))
      differing++;
  return differing;
}

} // namespace

int main() {
  if (!bench::startWindow("bench_draw"))
    return 1;
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  sf::Font font;
  if (!font.loadFromFile(QF_FONT_FILE)) {
    std::fprintf(stderr, "bench_draw: cannot load %s\n", QF_FONT_FILE);
    return 1;
  }
  EachCellOnItsOwn each(font);
  sf::RenderWindow &window = *graphics.getWindow();

  const struct {
    const char *name;
    std::vector<Cell> cells;
  } scenes[] = {{"80 x 24 cells", fullScreen()},
                {"200 scattered cells", scattered()},
                {"no cells (show and clear only)", {}}};
  bool all_equal = true;
  for (const auto &scene : scenes) {
    const std::vector<Cell> &cells = scene.cells;
    auto drawCells = [&] {
      for (const Cell &cell : cells)
        graphics.drawCh(qf::Position(cell.x, cell.y), cell.ch, cell.color);
    };
    Way ways[] = {
        {"each cell on its own", [&] { each.draw(window, cells); }, {}, {}},
        {"drawCh, every background drawn",
         [&] {
           qf::engineSwitches().draw_every_background = true;
           drawCells();
         },
         {},
         {}},
        {"drawCh",
         [&] {
           qf::engineSwitches().draw_every_background = false;
           drawCells();
         },
         {},
         {}},
    };
    for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; frame++)
      for (Way &way : ways)
        timeFrame(way, frame >= WARM_UP_FRAMES);
    qf::engineSwitches().draw_every_background = false;

    std::printf("%s:\n", scene.name);
    const double base = bench::median(ways[0].frames);
    for (const Way &way : ways)
      std::printf("  %-32s frame median %6.2f ms  p90 %6.2f ms  calls alone %5.2f ms  "
                  "ratio to each cell %.2f\n",
                  way.name.c_str(), bench::median(way.frames), bench::percentile90(way.frames),
                  bench::median(way.calls), bench::median(way.frames) / base);
    const long differing = differingPixels(cells);
    std::printf("  pictures of the two drawCh ways: %s\n",
                differing == 0 ? "equal" : (std::to_string(differing) + " pixels differ").c_str());
    all_equal = all_equal && differing == 0;
  }
  {
    const std::vector<RichCell> cells = fullScreenOfColours();
    EachRichCellOnItsOwn each_rich(font);
    Way ways[] = {
        {"each cell on its own", [&] { each_rich.draw(window, cells); }, {}, {}},
        {"drawCh with Rgba colours",
         [&] {
           for (const RichCell &cell : cells)
             graphics.drawCh(qf::Position(cell.x, cell.y), cell.glyph, cell.fg, cell.bg);
         },
         {},
         {}},
    };
    for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; frame++)
      for (Way &way : ways)
        timeFrame(way, frame >= WARM_UP_FRAMES);
    std::printf("80 x 24 cells, each its own glyph colour, background and a glyph outside "
                "ASCII:\n");
    const double base = bench::median(ways[0].frames);
    for (const Way &way : ways)
      std::printf("  %-32s frame median %6.2f ms  p90 %6.2f ms  calls alone %5.2f ms  "
                  "ratio to each cell %.2f\n",
                  way.name.c_str(), bench::median(way.frames), bench::percentile90(way.frames),
                  bench::median(way.calls), bench::median(way.frames) / base);
  }
  graphics.shutDown();
  qf::LogManager::getInstance().shutDown();
  return all_equal ? 0 : 1;
}
