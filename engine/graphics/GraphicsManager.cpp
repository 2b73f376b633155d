#include "quillfen/graphics/GraphicsManager.h"

#include <climits>

#include "quillfen/core/Config.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/graphics/WindowCheck.h"
#include "quillfen/resources/Frame.h"
#include "quillfen/world/Geometry.h"

namespace qf {

namespace {

const sf::Color SFML_COLORS[] = {sf::Color::Black,  sf::Color::Red,  sf::Color::Green,
                                 sf::Color::Yellow, sf::Color::Blue, sf::Color::Magenta,
                                 sf::Color::Cyan,   sf::Color::White};

// The font's page keeps an opaque white square at its top-left corner; this
// texture point paints a solid rectangle from the same texture as the glyphs.
const sf::FloatRect SOLID_TEXEL(1, 1, 0, 0);

// Glyph quads reach one pixel beyond the glyph's box on every side, as the
// text drawing of the graphics library does, so edges are filtered alike.
const float GLYPH_PADDING = 1;

// Pending cells are drawn once this many vertices wait, so a program that
// never swaps does not grow the queue without bound.
const std::size_t MAX_PENDING_CELLS = 65536;
const std::size_t MAX_PENDING_VERTICES = 12 * MAX_PENDING_CELLS;

// The integer part of value, toward zero; 0 for not-a-number and the nearest
// int for values beyond the int range.
int truncateToInt(float value) {
  if (value != value)
    return 0;
  if (value >= 2147483648.0f)
    return INT_MAX;
  if (value < -2147483648.0f)
    return INT_MIN;
  return static_cast<int>(value);
}

// pixels / cells, or 0 when there are no cells to share the pixels.
float cellSize(int pixels, int cells) {
  if (cells <= 0)
    return 0;
  return static_cast<float>(pixels) / static_cast<float>(cells);
}

// Whether the text drawing of the graphics library leaves this character
// without a glyph (it only advances the pen).
bool isBlank(sf::Uint32 code) { return code == L' ' || code == L'\n' || code == L'\t'; }

LogManager &log() { return LogManager::getInstance(); }

// The glyphs' character size: twice the whole pixels of the cell's smaller
// side; 0 while cells have no size.
unsigned int characterSize() {
  const float width = charWidth();
  const float height = charHeight();
  const int smaller = truncateToInt(width < height ? width : height);
  return smaller > 0 ? 2 * static_cast<unsigned int>(smaller) : 0;
}

// How many cells the configured grid has; 0 if it has none.
std::size_t gridCells(int columns, int rows) {
  if (columns <= 0 || rows <= 0)
    return 0;
  return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

} // namespace

GraphicsManager::GraphicsManager()
    : window_horizontal_pixels(0), window_vertical_pixels(0), window_horizontal_chars(0),
      window_vertical_chars(0), background_color(sf::Color::Black), clear_color(sf::Color::Black),
      draw_every_background(false), glyph_color(sf::Color::White) {
  setType("GraphicsManager");
}

GraphicsManager::~GraphicsManager() = default;

GraphicsManager &GraphicsManager::getInstance() {
  static GraphicsManager instance;
  return instance;
}

int GraphicsManager::startUp() {
  if (p_window) {
    log().writeLog("GraphicsManager::startUp(): Already started.");
    return 0;
  }
  const Config &config = Config::getInstance();
  window_horizontal_pixels = config.getWindowHorizontalPixels();
  window_vertical_pixels = config.getWindowVerticalPixels();
  window_horizontal_chars = config.getWindowHorizontalChars();
  window_vertical_chars = config.getWindowVerticalChars();

  // Asked first: with no display the window library would end the process.
  const WindowCheck check;
  const std::string refusal =
      check.windowRefusal(window_horizontal_pixels, window_vertical_pixels);
  if (!refusal.empty()) {
    log().writeLog("GraphicsLayer::startUp(): Unable to alloate window!");
    log().writeLog("GraphicsManager::startUp(): Warning! %s.", refusal.c_str());
    return -1;
  }

  const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  log().writeLog(5, "GraphicsManager::startUp(): Window resolution (%d, %d) pixels",
                 static_cast<int>(desktop.width), static_cast<int>(desktop.height));
  setBackgroundColor(config.getWindowBackgroundColor());

  p_window = std::make_unique<sf::RenderWindow>(
      sf::VideoMode(static_cast<unsigned int>(window_horizontal_pixels),
                    static_cast<unsigned int>(window_vertical_pixels), 32),
      sf::String(config.getWindowTitle()), static_cast<sf::Uint32>(config.getWindowStyle()),
      sf::ContextSettings());
  if (!p_window->isOpen()) {
    p_window.reset();
    log().writeLog("GraphicsLayer::startUp(): Unable to alloate window!");
    return -1;
  }
  centerWindow();
  p_window->setMouseCursorVisible(config.getShowMouse());
  p_window->setVerticalSyncEnabled(true);

  const std::string font_file = config.getFontFile();
  if (!font.loadFromFile(font_file)) {
    log().writeLog("GraphicsManager::startUp(): Unable to load font from file '%s'.",
                   font_file.c_str());
    return -1;
  }
  pending.clear();
  // What the new window shows is unknown until its first clear.
  coverage.forget();
  // Room for a full screen, each cell a rectangle and a glyph of 6 vertices.
  const std::size_t cells = gridCells(window_horizontal_chars, window_vertical_chars);
  pending.reserve(12 * (cells < MAX_PENDING_CELLS ? cells : MAX_PENDING_CELLS));
  Manager::startUp();
  log().writeLog(1, "GraphicsManager::startUp(): successfully started.");
  return 0;
}

void GraphicsManager::shutDown() {
  pending.clear();
  coverage.forget();
  if (p_window) {
    p_window->close();
    p_window.reset();
  }
  Manager::shutDown();
}

int GraphicsManager::swapBuffers() {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_window)
    return -1;
  drawPending();
  p_window->display();
  p_window->clear(background_color);
  clear_color = background_color;
  coverage.clear(static_cast<float>(window_horizontal_pixels),
                 static_cast<float>(window_vertical_pixels), window_horizontal_chars,
                 window_vertical_chars);
  return 0;
}

int GraphicsManager::flush() {
  if (!p_window)
    return -1;
  drawPending();
  // The caller may now draw into the window directly, where the coverage
  // cannot see it.
  coverage.forget();
  return 0;
}

void GraphicsManager::drawPending() {
  if (pending.empty())
    return;
  sf::RenderStates states;
  states.texture = &font.getTexture(characterSize());
  p_window->draw(pending.data(), pending.size(), sf::Triangles, states);
  pending.clear();
}

int GraphicsManager::drawCh(Position world_pos, char ch, Color color) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_window)
    return -1;
  if (isSupportedColor(color))
    glyph_color = SFML_COLORS[color];
  else
    log().writeLog(5, "GraphicsManager::drawCh(): Color %d not supported.  Not changing color.",
                   static_cast<int>(color));
  const Position pixels = spacesToPixels(worldToView(world_pos));
  queueCell(static_cast<float>(pixels.getX()), static_cast<float>(pixels.getY()), ch);
  if (pending.size() >= MAX_PENDING_VERTICES)
    drawPending();
  return 0;
}

void GraphicsManager::queueCell(float px, float py, char ch) {
  const float width = charWidth();
  const float height = charHeight();
  // The background rectangle sits a little right of and below the cell's
  // corner, where the glyph's ink is.
  const float left = px + width * 0.5f - 5;
  const float top = py + height * 0.5f - 12;
  queueBackground({left, top, left + width, top + (height - 1)});

  const unsigned int size = characterSize();
  if (size == 0)
    return;
  // Through the default locale, as text strings are built from chars.
  const sf::String text(ch);
  const sf::Uint32 code = text.isEmpty() ? 0 : text[0];
  if (isBlank(code))
    return;
  const sf::Glyph &glyph = font.getGlyph(code, size, true, 0);
  const sf::FloatRect &bounds = glyph.bounds;
  const sf::IntRect &texels = glyph.textureRect;
  // The glyph's box is placed on a baseline one character size below the
  // cell's top; its texels come from the page, padded alike.
  const float glyph_left = px + bounds.left - GLYPH_PADDING;
  const float glyph_top = py + static_cast<float>(size) + bounds.top - GLYPH_PADDING;
  const PixelBox where = {glyph_left, glyph_top, glyph_left + (bounds.width + 2 * GLYPH_PADDING),
                          glyph_top + (bounds.height + 2 * GLYPH_PADDING)};
  coverage.mark(where);
  queueQuad(where,
            sf::FloatRect(static_cast<float>(texels.left) - GLYPH_PADDING,
                          static_cast<float>(texels.top) - GLYPH_PADDING,
                          static_cast<float>(texels.width) + 2 * GLYPH_PADDING,
                          static_cast<float>(texels.height) + 2 * GLYPH_PADDING),
            glyph_color);
}

void GraphicsManager::queueBackground(const PixelBox &where) {
  // A rectangle in another colour than the clear one changes every pixel it
  // covers.
  if (background_color != clear_color) {
    coverage.mark(where);
    queueQuad(where, SOLID_TEXEL, background_color);
    return;
  }
  const PixelBox part = draw_every_background ? where : coverage.drawnWithin(where);
  if (!part.isEmpty())
    queueQuad(part, SOLID_TEXEL, background_color);
}

void GraphicsManager::queueQuad(const PixelBox &where, sf::FloatRect texture_rect,
                                sf::Color color) {
  const float left = where.left;
  const float top = where.top;
  const float right = where.right;
  const float bottom = where.bottom;
  const float u1 = texture_rect.left;
  const float v1 = texture_rect.top;
  const float u2 = texture_rect.left + texture_rect.width;
  const float v2 = texture_rect.top + texture_rect.height;
  pending.emplace_back(sf::Vector2f(left, top), color, sf::Vector2f(u1, v1));
  pending.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
  pending.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
  pending.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
  pending.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
  pending.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
}

int GraphicsManager::drawString(Position world_pos, const std::string &str, Justification just,
                                Color color) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  const int length = str.size() > INT_MAX ? INT_MAX : static_cast<int>(str.size());
  // In wide arithmetic, so a string near the edge of the int range cannot
  // overflow the column.
  long long start = world_pos.getX();
  if (just == JUSTIFY_CENTER)
    start -= length / 2;
  else if (just == JUSTIFY_RIGHT)
    start -= length;
  for (int i = 0; i < length; i++) {
    const long long column = start + i;
    if (column < INT_MIN || column > INT_MAX)
      continue;
    drawCh(Position(static_cast<int>(column), world_pos.getY()), str[static_cast<std::size_t>(i)],
           color);
  }
  return 0;
}

int GraphicsManager::drawFrame(Position world_pos, const Frame &frame, bool centered, Color color,
                               char transparent) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (frame.isEmpty())
    return -1;
  const int width = frame.getWidth();
  const int height = frame.getHeight();
  const int x_offset = centered ? width / 2 : 0;
  const int y_offset = centered ? height / 2 : 0;
  const std::string &cells = frame.getCells();
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x);
      if (index >= cells.size()) // a frame shorter than its size: draw what there is
        return 0;
      const char ch = cells[index];
      if (transparent != 0 && ch == transparent)
        continue;
      drawCh(Position(world_pos.getX() - x_offset + x, world_pos.getY() - y_offset + y), ch, color);
    }
  }
  return 0;
}

bool GraphicsManager::setBackgroundColor(int new_color) {
  if (!isSupportedColor(new_color)) {
    log().writeLog(
        5, "GraphicsManager::setBackgroundColor(): Color %d not supported.  Not changing color.",
        new_color);
    return false;
  }
  background_color = SFML_COLORS[new_color];
  return true;
}

void GraphicsManager::setDrawEveryBackground(bool every) { draw_every_background = every; }

int GraphicsManager::setWindowSize(int horizontal_pixels, int vertical_pixels) {
  if (!p_window)
    return -1;
  if (horizontal_pixels < 1 || horizontal_pixels > MAX_WINDOW_PIXELS || vertical_pixels < 1 ||
      vertical_pixels > MAX_WINDOW_PIXELS) {
    log().writeLog("GraphicsManager::setWindowSize(): Size (%d, %d) not supported.",
                   horizontal_pixels, vertical_pixels);
    return -1;
  }
  p_window->setSize(sf::Vector2u(static_cast<unsigned int>(horizontal_pixels),
                                 static_cast<unsigned int>(vertical_pixels)));
  // What the resized window holds is unknown until its next clear.
  coverage.forget();
  centerWindow();
  return 0;
}

void GraphicsManager::centerWindow() {
  if (Config::getInstance().getWindowStyle() & sf::Style::Fullscreen)
    return;
  // The window library centres a new window using the desktop's width for
  // both axes, which puts it partly below a wide screen's bottom edge.
  const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  const sf::Vector2u size = p_window->getSize();
  const long long x = (static_cast<long long>(desktop.width) - size.x) / 2;
  const long long y = (static_cast<long long>(desktop.height) - size.y) / 2;
  // A window larger than the desktop keeps its top-left corner on it.
  p_window->setPosition(
      sf::Vector2i(x > 0 ? static_cast<int>(x) : 0, y > 0 ? static_cast<int>(y) : 0));
}

sf::RenderWindow *GraphicsManager::getWindow() const { return p_window.get(); }

int GraphicsManager::getHorizontal() const { return window_horizontal_chars; }
int GraphicsManager::getVertical() const { return window_vertical_chars; }
int GraphicsManager::getHorizontalPixels() const { return window_horizontal_pixels; }
int GraphicsManager::getVerticalPixels() const { return window_vertical_pixels; }

float charWidth() {
  const GraphicsManager &gm = GraphicsManager::getInstance();
  return cellSize(gm.getHorizontalPixels(), gm.getHorizontal());
}

float charHeight() {
  const GraphicsManager &gm = GraphicsManager::getInstance();
  return cellSize(gm.getVerticalPixels(), gm.getVertical());
}

Position spacesToPixels(Position spaces) {
  const Position pixels(truncateToInt(charWidth() * static_cast<float>(spaces.getX())),
                        truncateToInt(charHeight() * static_cast<float>(spaces.getY())));
  log().writeLog(15, "spacesToPixels(): spaces (%d,%d) = pixels (%d,%d)", spaces.getX(),
                 spaces.getY(), pixels.getX(), pixels.getY());
  return pixels;
}

Position pixelsToSpaces(Position pixels) {
  const float width = charWidth();
  const float height = charHeight();
  // A cell of no width holds no pixel; every pixel then reads as cell 0.
  const Position spaces(width > 0 ? truncateToInt(static_cast<float>(pixels.getX()) / width) : 0,
                        height > 0 ? truncateToInt(static_cast<float>(pixels.getY()) / height) : 0);
  log().writeLog(15, "pixelsToSpaces(): pixels (%d,%d) = spaces (%d,%d)", pixels.getX(),
                 pixels.getY(), spaces.getX(), spaces.getY());
  return spaces;
}

} // namespace qf
