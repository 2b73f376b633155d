// Cost of drawing a screen of cells, per frame: the engine's drawCh (cells
// batched and drawn at swapBuffers) against drawing each cell on its own as
// a rectangle and a text. Needs a display: under the suite's virtual display,
//
//   tests/support/xvfb.sh start /tmp/qf-display
//   DISPLAY=$(cat /tmp/qf-display/xvfb-display) build/bench/bench_draw
//   tests/support/xvfb.sh stop /tmp/qf-display
//
// Prints the median and 90th percentile milliseconds per frame for a full
// 80 x 24 screen, for 200 scattered cells and for an empty frame.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>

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

// Median and 90th percentile of times in milliseconds.
void report(const std::string &what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-52s median %6.2f ms   p90 %6.2f ms\n", what.c_str(), times[times.size() / 2],
              times[times.size() * 9 / 10]);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Times whole frames (drawing, then swapBuffers) and, apart, the drawing
// calls alone.
void timeFrames(const std::string &what, const std::function<void()> &draw_frame) {
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  std::vector<double> frames;
  std::vector<double> calls;
  for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; frame++) {
    const auto start = std::chrono::steady_clock::now();
    draw_frame();
    const double drawn = millisecondsSince(start);
    graphics.swapBuffers();
    const double shown = millisecondsSince(start);
    if (frame >= WARM_UP_FRAMES) {
      frames.push_back(shown);
      calls.push_back(drawn);
    }
  }
  report(what + ": frame", frames);
  report(what + ": drawing calls alone", calls);
}

// Each cell as the plain drawing does it: a rectangle, then the one shared
// text object, each drawn on its own.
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
      const qf::Position pixels = qf::spacesToPixels(qf::Position(cell.x, cell.y));
      const float px = static_cast<float>(pixels.getX());
      const float py = static_cast<float>(pixels.getY());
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

} // namespace

int main() {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    std::fprintf(stderr, "bench_draw: needs a display (DISPLAY is not set)\n");
    return 1;
  }
  qf::LogManager::getInstance().startUp();
  qf::Config::getInstance().setFontFile(std::string(QF_FONT_FILE));
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  if (graphics.startUp() != 0) {
    std::fprintf(stderr, "bench_draw: the graphics manager did not start (see quillfen.log)\n");
    return 1;
  }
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
  for (const auto &scene : scenes) {
    const std::vector<Cell> &cells = scene.cells;
    timeFrames(std::string(scene.name) + ", drawCh", [&] {
      for (const Cell &cell : cells)
        graphics.drawCh(qf::Position(cell.x, cell.y), cell.ch, cell.color);
    });
    timeFrames(std::string(scene.name) + ", each cell on its own",
               [&] { each.draw(window, cells); });
  }
  graphics.shutDown();
  qf::LogManager::getInstance().shutDown();
  return 0;
}
