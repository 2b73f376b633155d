#include "quillfen/graphics/GraphicsManager.h"

#include <climits>
#include <cmath>
#include <filesystem>

#include "quillfen/core/Config.h"
#include "quillfen/core/DataFiles.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/EngineSwitches.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/graphics/internal/GraphicsState.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/graphics/Utf8.h"
#include "quillfen/graphics/internal/WindowCheck.h"
#include "quillfen/graphics/internal/WindowTitle.h"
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

// The largest font file whose character map is read.
const std::size_t MAX_FONT_FILE_BYTES = 64 << 20;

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

// The most code points missing from the font that the log names; past
// them, one line says that more are missing.
const std::size_t MAX_NAMED_MISSING = 256;

// Box drawing: lines meant to meet the lines of the cells around.
bool isBoxDrawing(sf::Uint32 code) { return code >= 0x2500 && code <= 0x257F; }

// The shades, which are patterns of dots: drawn from the font, stretched.
bool isShade(sf::Uint32 code) { return code >= 0x2591 && code <= 0x2593; }

// A block element's rectangle in eighths of its cell: left, top, right,
// bottom.
struct Eighths {
  int left;
  int top;
  int right;
  int bottom;
};

// Each solid block element as the rectangles it fills (one or two).
struct BlockElement {
  sf::Uint32 code;
  Eighths parts[2];
  int count;
};

const Eighths UPPER_LEFT = {0, 0, 4, 4};
const Eighths UPPER_RIGHT = {4, 0, 8, 4};
const Eighths LOWER_LEFT = {0, 4, 4, 8};
const Eighths LOWER_RIGHT = {4, 4, 8, 8};
const Eighths NONE = {0, 0, 0, 0};

const BlockElement BLOCK_ELEMENTS[] = {
    {0x2580, {{0, 0, 8, 4}, NONE}, 1},        // upper half
    {0x2581, {{0, 7, 8, 8}, NONE}, 1},        // lower one eighth
    {0x2582, {{0, 6, 8, 8}, NONE}, 1},        // lower one quarter
    {0x2583, {{0, 5, 8, 8}, NONE}, 1},        // lower three eighths
    {0x2584, {{0, 4, 8, 8}, NONE}, 1},        // lower half
    {0x2585, {{0, 3, 8, 8}, NONE}, 1},        // lower five eighths
    {0x2586, {{0, 2, 8, 8}, NONE}, 1},        // lower three quarters
    {0x2587, {{0, 1, 8, 8}, NONE}, 1},        // lower seven eighths
    {0x2588, {{0, 0, 8, 8}, NONE}, 1},        // full block
    {0x2589, {{0, 0, 7, 8}, NONE}, 1},        // left seven eighths
    {0x258A, {{0, 0, 6, 8}, NONE}, 1},        // left three quarters
    {0x258B, {{0, 0, 5, 8}, NONE}, 1},        // left five eighths
    {0x258C, {{0, 0, 4, 8}, NONE}, 1},        // left half
    {0x258D, {{0, 0, 3, 8}, NONE}, 1},        // left three eighths
    {0x258E, {{0, 0, 2, 8}, NONE}, 1},        // left one quarter
    {0x258F, {{0, 0, 1, 8}, NONE}, 1},        // left one eighth
    {0x2590, {{4, 0, 8, 8}, NONE}, 1},        // right half
    {0x2594, {{0, 0, 8, 1}, NONE}, 1},        // upper one eighth
    {0x2595, {{7, 0, 8, 8}, NONE}, 1},        // right one eighth
    {0x2596, {LOWER_LEFT, NONE}, 1},          // quadrant lower left
    {0x2597, {LOWER_RIGHT, NONE}, 1},         // quadrant lower right
    {0x2598, {UPPER_LEFT, NONE}, 1},          // quadrant upper left
    {0x2599, {{0, 0, 4, 8}, LOWER_RIGHT}, 2}, // upper left, lower left and lower right
    {0x259A, {UPPER_LEFT, LOWER_RIGHT}, 2},   // upper left and lower right
    {0x259B, {{0, 0, 8, 4}, LOWER_LEFT}, 2},  // upper left, upper right and lower left
    {0x259C, {{0, 0, 8, 4}, LOWER_RIGHT}, 2}, // upper left, upper right and lower right
    {0x259D, {UPPER_RIGHT, NONE}, 1},         // quadrant upper right
    {0x259E, {UPPER_RIGHT, LOWER_LEFT}, 2},   // upper right and lower left
    {0x259F, {UPPER_RIGHT, {0, 4, 8, 8}}, 2}, // upper right, lower left and lower right
};

const BlockElement *findBlockElement(sf::Uint32 code) {
  if (code < 0x2580 || code > 0x259F)
    return nullptr;
  for (const BlockElement &block : BLOCK_ELEMENTS)
    if (block.code == code)
      return &block;
  return nullptr;
}

// The column where a run of length cells begins, placed at x by just; in
// wide arithmetic, so that a run near the edge of the int range cannot
// overflow.
long long runStart(int x, long long length, Justification just) {
  long long start = x;
  if (just == JUSTIFY_CENTER)
    start -= length / 2;
  else if (just == JUSTIFY_RIGHT)
    start -= length;
  return start;
}

// Calls draw(column, code point) for each code point of utf8 along a row
// placed by just, skipping columns beyond the int range. Decodes as it goes,
// so drawing text allocates nothing.
template <class Draw>
void forEachCodePoint(const std::string &utf8, int x, Justification just, Draw draw) {
  long long column = runStart(x, static_cast<long long>(countCodePoints(utf8)), just);
  std::size_t at = 0;
  bool valid = true;
  for (; at < utf8.size(); column++) {
    const char32_t code_point = nextCodePoint(utf8, at, valid);
    if (column >= INT_MIN && column <= INT_MAX)
      draw(static_cast<int>(column), code_point);
  }
}

sf::Color libraryColor(const Rgba &color) { return sf::Color(color.r, color.g, color.b, color.a); }

// The part of box inside cell; the texture rectangle shrinks with it.
void clipToCell(PixelBox &box, sf::FloatRect &texels, const PixelBox &cell) {
  if (box.isEmpty())
    return;
  const float x_scale = texels.width / (box.right - box.left);
  const float y_scale = texels.height / (box.bottom - box.top);
  if (box.left < cell.left) {
    texels.left += (cell.left - box.left) * x_scale;
    texels.width -= (cell.left - box.left) * x_scale;
    box.left = cell.left;
  }
  if (box.right > cell.right) {
    texels.width -= (box.right - cell.right) * x_scale;
    box.right = cell.right;
  }
  if (box.top < cell.top) {
    texels.top += (cell.top - box.top) * y_scale;
    texels.height -= (cell.top - box.top) * y_scale;
    box.top = cell.top;
  }
  if (box.bottom > cell.bottom) {
    texels.height -= (box.bottom - cell.bottom) * y_scale;
    box.bottom = cell.bottom;
  }
}

LogManager &log() { return LogManager::getInstance(); }

// The top-left pixel of a cell of width x height pixels: the products
// truncated, in single precision.
Position cornerOf(Position cell, float width, float height) {
  return Position(truncateToInt(width * static_cast<float>(cell.getX())),
                  truncateToInt(height * static_cast<float>(cell.getY())));
}

// How many cells the configured grid has; 0 if it has none.
std::size_t gridCells(int columns, int rows) {
  if (columns <= 0 || rows <= 0)
    return 0;
  return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

// What keeps an existing file from being read as a font, in words that
// follow its name; empty when it can be handed to the font reader, which is
// given only a regular file: a FIFO or a device could block it or never end.
std::string fontFileProblem(const std::string &path) {
  std::string why;
  if (checkRegularFile(path, why) != 0)
    return why;
  std::error_code error;
  if (std::filesystem::file_size(path, error) == 0)
    return "is empty";
  return "";
}

} // namespace

GraphicsManager::GraphicsManager()
    : window_horizontal_pixels(0), window_vertical_pixels(0), window_horizontal_chars(0),
      window_vertical_chars(0), scaling(SCALING_STRETCH), cell_width(0), cell_height(0),
      fullscreen(false), key_repeat(true), windowed_position_known(false),
      p_state(std::make_unique<GraphicsState>()) {
  setType("GraphicsManager");
}

GraphicsManager::~GraphicsManager() = default;

GraphicsManager &GraphicsManager::getInstance() {
  static GraphicsManager instance;
  return instance;
}

int GraphicsManager::startUp() {
  if (p_state->p_window) {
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

  p_state->p_window = std::make_unique<sf::RenderWindow>(
      sf::VideoMode(static_cast<unsigned int>(window_horizontal_pixels),
                    static_cast<unsigned int>(window_vertical_pixels), 32),
      sf::String(config.getWindowTitle()), static_cast<sf::Uint32>(config.getWindowStyle()),
      sf::ContextSettings());
  if (!p_state->p_window->isOpen()) {
    p_state->p_window.reset();
    log().writeLog("GraphicsLayer::startUp(): Unable to alloate window!");
    return -1;
  }
  scaling = config.getWindowScaling();
  fullscreen = (config.getWindowStyle() & sf::Style::Fullscreen) != 0;
  p_state->windowed_size = sf::Vector2u(static_cast<unsigned int>(window_horizontal_pixels),
                               static_cast<unsigned int>(window_vertical_pixels));
  windowed_position_known = false;
  key_repeat = true;
  centerWindow();
  dressWindow();

  if (loadFont(config.getFontFile()) != 0)
    return -1;
  p_state->pending.clear();
  p_state->pending_backgrounds.clear();
  p_state->missing_named.clear();
  layOut();
  // What the new window shows is unknown until its first clear.
  p_state->coverage.forget();
  // Room for a full screen, each cell a rectangle and a glyph of 6 vertices.
  const std::size_t cells = gridCells(window_horizontal_chars, window_vertical_chars);
  const std::size_t room = cells < MAX_PENDING_CELLS ? cells : MAX_PENDING_CELLS;
  p_state->pending.reserve(12 * room);
  p_state->pending_backgrounds.reserve(6 * room);
  Manager::startUp();
  log().writeLog(1, "GraphicsManager::startUp(): successfully started.");
  return 0;
}

int GraphicsManager::loadFont(const std::string &font_file) {
  const auto unable = [&font_file] {
    log().writeLog("GraphicsManager::startUp(): Unable to load font from file '%s'.",
                   escapeText(font_file).c_str());
  };
  const DataSearch search = findData({font_file}, engineDataFolders());
  if (!search.found) {
    unable();
    log().writeLog("GraphicsManager::startUp(): Warning! No such file; looked for:");
    std::vector<std::string> places;
    for (const std::string &folder : search.looked)
      places.push_back(inFolder(folder, font_file));
    logPlaces(places);
    return -1;
  }
  const std::string path = inFolder(search.folder, font_file);
  std::string problem = fontFileProblem(path);
  if (problem.empty() && !p_state->font.loadFromFile(path))
    problem = "is not a font the engine can read (TrueType or OpenType)";
  if (!problem.empty()) {
    unable();
    log().writeLog("GraphicsManager::startUp(): Warning! '%s' %s.", escapeText(path).c_str(),
                   problem.c_str());
    return -1;
  }
  if (!search.folder.empty())
    log().writeLog("GraphicsManager::startUp(): Using font file '%s'.",
                   escapeText(path).c_str());
  readFontCharacters(path);
  return 0;
}

void GraphicsManager::readFontCharacters(const std::string &path) {
  std::string data;
  std::string why;
  if (readTextFile(path, MAX_FONT_FILE_BYTES, data, why) == 0 && p_state->font_characters.read(data) == 0)
    return;
  p_state->font_characters = FontCharacters();
  log().writeLog("GraphicsManager::startUp(): Warning! Cannot tell which characters '%s' holds; "
                 "glyphs it lacks are not replaced.",
                 escapeText(path).c_str());
}

void GraphicsManager::shutDown() {
  p_state->pending.clear();
  p_state->pending_backgrounds.clear();
  p_state->coverage.forget();
  if (p_state->p_window) {
    p_state->p_window->close();
    p_state->p_window.reset();
  }
  Manager::shutDown();
}

int GraphicsManager::swapBuffers() {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_state->p_window)
    return -1;
  drawPending();
  p_state->p_window->display();
  followWindow();
  p_state->p_window->clear(p_state->background_color);
  p_state->clear_color = p_state->background_color;
  p_state->coverage.clear(static_cast<float>(p_state->layout.drawn.x), static_cast<float>(p_state->layout.drawn.y),
                 window_horizontal_chars, window_vertical_chars);
  return 0;
}

int GraphicsManager::flush() {
  if (!p_state->p_window)
    return -1;
  followWindow();
  drawPending();
  // The caller may now draw into the window directly, where the coverage
  // cannot see it.
  p_state->coverage.forget();
  return 0;
}

void GraphicsManager::drawPending() {
  if (!p_state->pending_backgrounds.empty()) {
    sf::RenderStates states;
    states.blendMode = sf::BlendNone;
    p_state->p_window->draw(p_state->pending_backgrounds.data(), p_state->pending_backgrounds.size(), sf::Triangles, states);
    p_state->pending_backgrounds.clear();
  }
  if (!p_state->pending.empty()) {
    sf::RenderStates states;
    states.texture = &p_state->font.getTexture(characterSize());
    p_state->p_window->draw(p_state->pending.data(), p_state->pending.size(), sf::Triangles, states);
    p_state->pending.clear();
  }
  forgetPending();
}

void GraphicsManager::forgetPending() {
  p_state->pending_ink.clear(static_cast<float>(p_state->layout.drawn.x), static_cast<float>(p_state->layout.drawn.y),
                    window_horizontal_chars, window_vertical_chars);
}

void GraphicsManager::limitPending() {
  if (p_state->pending.size() + p_state->pending_backgrounds.size() >= MAX_PENDING_VERTICES)
    drawPending();
}

void GraphicsManager::takeGlyphColor(Color color) {
  if (isSupportedColor(color))
    p_state->glyph_color = SFML_COLORS[color];
  else
    log().writeLog(5, "GraphicsManager::drawCh(): Color %d not supported.  Not changing color.",
                   static_cast<int>(color));
}

int GraphicsManager::drawCh(Position world_pos, char ch, Color color) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_state->p_window)
    return -1;
  followWindow();
  takeGlyphColor(color);
  // Through the default locale, as text strings are built from chars.
  const sf::String text(ch);
  queueCell(worldToView(world_pos), text.isEmpty() ? 0 : text[0]);
  limitPending();
  return 0;
}

int GraphicsManager::drawGlyph(Position world_pos, char32_t glyph, Color color) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_state->p_window)
    return -1;
  followWindow();
  takeGlyphColor(color);
  queueCell(worldToView(world_pos), glyphToDraw(glyph));
  limitPending();
  return 0;
}

int GraphicsManager::drawCh(Position world_pos, char32_t glyph, Rgba fg, Rgba bg) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_state->p_window)
    return -1;
  followWindow();
  const PixelBox cell = cellBox(worldToView(world_pos));
  if (bg.a != 0)
    queueCellBackground(cell, libraryColor(bg));
  const sf::Uint32 code = glyphToDraw(glyph);
  if (fg.a != 0)
    queueGlyph(code, libraryColor(fg), cell, true);
  limitPending();
  return 0;
}

Position GraphicsManager::cellCorner(Position view_pos) const {
  const Position pixels = cornerOf(view_pos, cell_width, cell_height);
  log().writeLog(15, "spacesToPixels(): spaces (%d,%d) = pixels (%d,%d)", view_pos.getX(),
                 view_pos.getY(), pixels.getX(), pixels.getY());
  return pixels;
}

PixelBox GraphicsManager::cellBox(Position view_pos) const {
  const float width = cell_width;
  const float height = cell_height;
  const float x = static_cast<float>(view_pos.getX());
  const float y = static_cast<float>(view_pos.getY());
  // The same truncation as spacesToPixels, so the cell begins where it does.
  return {static_cast<float>(truncateToInt(width * x)), static_cast<float>(truncateToInt(height * y)),
          static_cast<float>(truncateToInt(width * (x + 1))),
          static_cast<float>(truncateToInt(height * (y + 1)))};
}

unsigned int GraphicsManager::characterSize() const {
  const int smaller = truncateToInt(cell_width < cell_height ? cell_width : cell_height);
  return smaller > 0 ? 2 * static_cast<unsigned int>(smaller) : 0;
}

std::uint32_t GraphicsManager::glyphToDraw(char32_t glyph) {
  if (isBlank(glyph) || findBlockElement(glyph) != nullptr)
    return glyph;
  if (isCharacter(glyph) && p_state->font_characters.has(glyph))
    return glyph;
  const sf::Uint32 replacement =
      p_state->font_characters.has(REPLACEMENT_CHARACTER) ? REPLACEMENT_CHARACTER : U'?';
  if (p_state->missing_named.size() < MAX_NAMED_MISSING && p_state->missing_named.insert(glyph).second) {
    log().writeLog("GraphicsManager::drawCh(): Warning! Glyph U+%04X is not in the font; drawn "
                   "as U+%04X.",
                   static_cast<unsigned int>(glyph), static_cast<unsigned int>(replacement));
    if (p_state->missing_named.size() == MAX_NAMED_MISSING)
      log().writeLog("GraphicsManager::drawCh(): Warning! More glyphs missing from the font "
                     "are not named.");
  }
  return replacement;
}

void GraphicsManager::queueCell(Position view_pos, sf::Uint32 code) {
  const Position pixels = cellCorner(view_pos);
  const float px = static_cast<float>(pixels.getX());
  const float py = static_cast<float>(pixels.getY());
  const float width = cell_width;
  const float height = cell_height;
  // The background rectangle sits a little right of and below the cell's
  // corner, where the glyph's ink is.
  const float left = px + width * 0.5f - 5;
  const float top = py + height * 0.5f - 12;
  queueBackground({left, top, left + width, top + (height - 1)});
  queueGlyph(code, p_state->glyph_color, cellBox(view_pos), false);
}

void GraphicsManager::queueGlyph(sf::Uint32 code, const sf::Color &color, const PixelBox &cell,
                                 bool clip) {
  const unsigned int size = characterSize();
  if (size == 0 || isBlank(code))
    return;
  if (queueBlockElement(code, color, cell))
    return;
  const sf::Glyph &glyph = p_state->font.getGlyph(code, size, true, 0);
  const sf::FloatRect &bounds = glyph.bounds;
  const sf::IntRect &texels = glyph.textureRect;
  // The glyph's box is placed on a baseline one character size below the
  // cell's top; its texels come from the page, padded alike.
  float glyph_left = cell.left + bounds.left - GLYPH_PADDING;
  float glyph_top = cell.top + static_cast<float>(size) + bounds.top - GLYPH_PADDING;
  float glyph_width = bounds.width + 2 * GLYPH_PADDING;
  float glyph_height = bounds.height + 2 * GLYPH_PADDING;
  if (isBoxDrawing(code) || isShade(code)) {
    // The font's full block marks out its cell. Ours is as wide or a little
    // narrower: the glyph is centred on it by whole pixels, so that upright
    // lines stay sharp and across lines reach past both edges, where they
    // are cut. Ours is taller: the glyph is stretched to its height, less a
    // pixel each side, so that upright lines too reach past the edges with
    // no faint pixels where they meet the next cell's.
    const sf::FloatRect block = p_state->font.getGlyph(0x2588, size, true, 0).bounds;
    if (block.height > 2) {
      const float y_scale = (cell.bottom - cell.top) / (block.height - 2);
      const float block_middle = block.left + block.width / 2;
      const float shift = std::round((cell.right - cell.left) / 2 - block_middle);
      glyph_left = cell.left + shift + bounds.left - GLYPH_PADDING;
      glyph_top = cell.top + (bounds.top - GLYPH_PADDING - block.top - 1) * y_scale;
      glyph_height *= y_scale;
      clip = true;
    }
  }
  PixelBox where = {glyph_left, glyph_top, glyph_left + glyph_width, glyph_top + glyph_height};
  sf::FloatRect texture_rect(static_cast<float>(texels.left) - GLYPH_PADDING,
                             static_cast<float>(texels.top) - GLYPH_PADDING,
                             static_cast<float>(texels.width) + 2 * GLYPH_PADDING,
                             static_cast<float>(texels.height) + 2 * GLYPH_PADDING);
  if (clip)
    clipToCell(where, texture_rect, cell);
  if (where.isEmpty())
    return;
  p_state->coverage.mark(where);
  queueQuad(where, texture_rect, color);
}

bool GraphicsManager::queueBlockElement(sf::Uint32 code, const sf::Color &color,
                                        const PixelBox &cell) {
  const BlockElement *p_block = findBlockElement(code);
  if (p_block == nullptr)
    return false;
  const float width = cell.right - cell.left;
  const float height = cell.bottom - cell.top;
  for (int i = 0; i < p_block->count; i++) {
    const Eighths &part = p_block->parts[i];
    const PixelBox where = {cell.left + width * static_cast<float>(part.left) / 8,
                            cell.top + height * static_cast<float>(part.top) / 8,
                            cell.left + width * static_cast<float>(part.right) / 8,
                            cell.top + height * static_cast<float>(part.bottom) / 8};
    p_state->coverage.mark(where);
    queueQuad(where, SOLID_TEXEL, color);
  }
  return true;
}

void GraphicsManager::queueBackground(const PixelBox &where) {
  // A rectangle in another colour than the clear one changes every pixel it
  // covers.
  if (p_state->background_color != p_state->clear_color) {
    p_state->coverage.mark(where);
    queueQuad(where, SOLID_TEXEL, p_state->background_color);
    return;
  }
  const PixelBox part =
      engineSwitches().draw_every_background ? where : p_state->coverage.drawnWithin(where);
  if (!part.isEmpty())
    queueQuad(part, SOLID_TEXEL, p_state->background_color);
}

void GraphicsManager::queueCellBackground(const PixelBox &cell, const sf::Color &color) {
  if (cell.isEmpty())
    return;
  p_state->coverage.mark(cell);
  // A translucent background blends over what lies beneath, in order.
  if (color.a != 255) {
    queueQuad(cell, SOLID_TEXEL, color);
    return;
  }
  // An opaque one may go beneath everything pending, unless something
  // pending lies where it goes: then that is drawn first.
  if (!p_state->pending.empty() && !p_state->pending_ink.drawnWithin(cell).isEmpty())
    drawPending();
  p_state->pending_backgrounds.emplace_back(sf::Vector2f(cell.left, cell.top), color);
  p_state->pending_backgrounds.emplace_back(sf::Vector2f(cell.right, cell.top), color);
  p_state->pending_backgrounds.emplace_back(sf::Vector2f(cell.left, cell.bottom), color);
  p_state->pending_backgrounds.emplace_back(sf::Vector2f(cell.left, cell.bottom), color);
  p_state->pending_backgrounds.emplace_back(sf::Vector2f(cell.right, cell.top), color);
  p_state->pending_backgrounds.emplace_back(sf::Vector2f(cell.right, cell.bottom), color);
}

void GraphicsManager::queueQuad(const PixelBox &where, const sf::FloatRect &texture_rect,
                                const sf::Color &color) {
  const float left = where.left;
  const float top = where.top;
  const float right = where.right;
  const float bottom = where.bottom;
  const float u1 = texture_rect.left;
  const float v1 = texture_rect.top;
  const float u2 = texture_rect.left + texture_rect.width;
  const float v2 = texture_rect.top + texture_rect.height;
  p_state->pending.emplace_back(sf::Vector2f(left, top), color, sf::Vector2f(u1, v1));
  p_state->pending.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
  p_state->pending.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
  p_state->pending.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
  p_state->pending.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
  p_state->pending.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
  p_state->pending_ink.mark(where);
}

int GraphicsManager::drawString(Position world_pos, const std::string &str, Justification just,
                                Color color) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  const int y = world_pos.getY();
  if (!isAscii(str)) {
    forEachCodePoint(str, world_pos.getX(), just, [&](int column, char32_t glyph) {
      drawGlyph(Position(column, y), glyph, color);
    });
    return 0;
  }
  const int length = str.size() > INT_MAX ? INT_MAX : static_cast<int>(str.size());
  const long long start = runStart(world_pos.getX(), length, just);
  for (int i = 0; i < length; i++) {
    const long long column = start + i;
    if (column < INT_MIN || column > INT_MAX)
      continue;
    drawCh(Position(static_cast<int>(column), y), str[static_cast<std::size_t>(i)], color);
  }
  return 0;
}

int GraphicsManager::drawString(Position world_pos, const std::string &utf8, Justification just,
                                Rgba fg, Rgba bg) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  const int y = world_pos.getY();
  forEachCodePoint(utf8, world_pos.getX(), just, [&](int column, char32_t glyph) {
    drawCh(Position(column, y), glyph, fg, bg);
  });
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
  const auto place = [&](int x, int y) {
    return Position(world_pos.getX() - x_offset + x, world_pos.getY() - y_offset + y);
  };
  if (frame.isBytes()) {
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
        drawCh(place(x, y), ch, color);
      }
    }
    return 0;
  }
  const char32_t skipped = static_cast<unsigned char>(transparent);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const Cell cell = frame.getCell(x, y);
      if (transparent != 0 && cell.glyph == skipped)
        continue;
      if (frame.hasOwnColors())
        drawCh(place(x, y), cell.glyph, cell.fg, cell.bg);
      else
        drawGlyph(place(x, y), cell.glyph, color);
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
  p_state->background_color = SFML_COLORS[new_color];
  return true;
}

int GraphicsManager::setWindowSize(int horizontal_pixels, int vertical_pixels) {
  if (!p_state->p_window)
    return -1;
  if (horizontal_pixels < 1 || horizontal_pixels > MAX_WINDOW_PIXELS || vertical_pixels < 1 ||
      vertical_pixels > MAX_WINDOW_PIXELS) {
    log().writeLog("GraphicsManager::setWindowSize(): Size (%d, %d) not supported.",
                   horizontal_pixels, vertical_pixels);
    return -1;
  }
  const sf::Vector2u size(static_cast<unsigned int>(horizontal_pixels),
                          static_cast<unsigned int>(vertical_pixels));
  if (fullscreen) {
    // Full screen stays full screen; the window comes back at this size,
    // centred.
    p_state->windowed_size = size;
    windowed_position_known = false;
    return 0;
  }
  p_state->p_window->setSize(size);
  // What the resized window holds is unknown until its next clear.
  p_state->coverage.forget();
  centerWindow();
  return 0;
}

int GraphicsManager::setFullscreen(bool new_fullscreen) {
  if (!isStarted()) {
    log().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_state->p_window)
    return -1;
  if (new_fullscreen == fullscreen)
    return 0;
  // The new window carries the title of the old, however it was set.
  const std::string utf8_title = readWindowTitle(p_state->p_window->getSystemHandle());
  const sf::String title = utf8_title.empty()
                               ? sf::String(Config::getInstance().getWindowTitle())
                               : sf::String::fromUtf8(utf8_title.begin(), utf8_title.end());
  if (new_fullscreen) {
    p_state->windowed_size = p_state->p_window->getSize();
    p_state->windowed_position = p_state->p_window->getPosition();
    windowed_position_known = true;
    p_state->p_window->create(sf::VideoMode::getDesktopMode(), title, sf::Style::Fullscreen,
                     sf::ContextSettings());
  } else {
    p_state->p_window->create(sf::VideoMode(p_state->windowed_size.x, p_state->windowed_size.y, 32), title, windowedStyle(),
                     sf::ContextSettings());
  }
  if (!p_state->p_window->isOpen()) {
    log().writeLog("GraphicsManager::setFullscreen(): Unable to make the window anew!");
    return -1;
  }
  fullscreen = new_fullscreen;
  if (!fullscreen) {
    if (windowed_position_known)
      p_state->p_window->setPosition(p_state->windowed_position);
    else
      centerWindow();
  }
  dressWindow();
  layOut();
  const sf::Vector2u size = p_state->p_window->getSize();
  log().writeLog(1, "GraphicsManager::setFullscreen(): %s, %u x %u pixels.",
                 fullscreen ? "Full screen" : "Window", size.x, size.y);
  return 0;
}

bool GraphicsManager::isFullscreen() const { return fullscreen; }

WindowScaling GraphicsManager::getScaling() const { return scaling; }

std::uint32_t GraphicsManager::windowedStyle() const {
  const int style = Config::getInstance().getWindowStyle();
  if (style & sf::Style::Fullscreen)
    return static_cast<sf::Uint32>(WINDOW_STYLE_DEFAULT);
  return static_cast<sf::Uint32>(style);
}

void GraphicsManager::dressWindow() {
  p_state->p_window->setMouseCursorVisible(Config::getInstance().getShowMouse());
  p_state->p_window->setVerticalSyncEnabled(true);
  p_state->p_window->setKeyRepeatEnabled(key_repeat);
}

void GraphicsManager::setKeyRepeat(bool repeat) {
  key_repeat = repeat;
  if (p_state->p_window)
    p_state->p_window->setKeyRepeatEnabled(repeat);
}

GridLayout GraphicsManager::currentLayout() const {
  const sf::Vector2i configured(window_horizontal_pixels, window_vertical_pixels);
  if (!p_state->p_window)
    return {sf::IntRect(0, 0, configured.x, configured.y), configured};
  return layOutGrid(scaling, configured, p_state->p_window->getSize());
}

void GraphicsManager::layOut() {
  const sf::Vector2u size = p_state->p_window->getSize();
  p_state->layout = currentLayout();
  p_state->laid_out_size = size;
  cell_width = cellSize(p_state->layout.drawn.x, window_horizontal_chars);
  cell_height = cellSize(p_state->layout.drawn.y, window_vertical_chars);
  // The view is the grid as drawn; the viewport puts it on its area, which
  // clips what lies beyond the grid (as the window's edges do when
  // stretched).
  sf::View view(sf::FloatRect(0, 0, static_cast<float>(p_state->layout.drawn.x),
                              static_cast<float>(p_state->layout.drawn.y)));
  if (size.x > 0 && size.y > 0) {
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    view.setViewport(sf::FloatRect(static_cast<float>(p_state->layout.area.left) / width,
                                   static_cast<float>(p_state->layout.area.top) / height,
                                   static_cast<float>(p_state->layout.area.width) / width,
                                   static_cast<float>(p_state->layout.area.height) / height));
  }
  p_state->p_window->setView(view);
  // The frame begins again at the new size: the window's pixels there are
  // unknown, and cells queued at the old size would land in the wrong place.
  p_state->pending.clear();
  p_state->pending_backgrounds.clear();
  forgetPending();
  p_state->p_window->clear(p_state->background_color);
  p_state->clear_color = p_state->background_color;
  p_state->coverage.clear(static_cast<float>(p_state->layout.drawn.x), static_cast<float>(p_state->layout.drawn.y),
                 window_horizontal_chars, window_vertical_chars);
}

void GraphicsManager::followWindow() {
  if (p_state->p_window->getSize() != p_state->laid_out_size)
    layOut();
}

sf::IntRect GraphicsManager::getGridArea() const { return currentLayout().area; }

sf::Vector2i GraphicsManager::getGridPixels() const { return currentLayout().drawn; }

Position GraphicsManager::cellAtPixel(int x, int y) const {
  const GridLayout here = currentLayout();
  const sf::Vector2i pixel = gridPixelAt(here, sf::Vector2i(x, y));
  // Stretched, a pixel off the window reads as pixelsToSpaces reads it.
  if (scaling != SCALING_FIT && scaling != SCALING_INTEGER)
    return pixelsToSpaces(Position(pixel.x, pixel.y));
  const auto cellOf = [](int grid_pixel, int cells, int pixels) {
    if (cells <= 0)
      return 0;
    return static_cast<int>(
        floorDivide(static_cast<long long>(grid_pixel) * cells, pixels));
  };
  return Position(cellOf(pixel.x, window_horizontal_chars, here.drawn.x),
                  cellOf(pixel.y, window_vertical_chars, here.drawn.y));
}

void GraphicsManager::centerWindow() {
  if (fullscreen)
    return;
  // The window library centres a new window using the desktop's width for
  // both axes, which puts it partly below a wide screen's bottom edge.
  const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  const sf::Vector2u size = p_state->p_window->getSize();
  const long long x = (static_cast<long long>(desktop.width) - size.x) / 2;
  const long long y = (static_cast<long long>(desktop.height) - size.y) / 2;
  // A window larger than the desktop keeps its top-left corner on it.
  p_state->p_window->setPosition(
      sf::Vector2i(x > 0 ? static_cast<int>(x) : 0, y > 0 ? static_cast<int>(y) : 0));
}

sf::RenderWindow *GraphicsManager::getWindow() const { return p_state->p_window.get(); }

int GraphicsManager::getHorizontal() const { return window_horizontal_chars; }
int GraphicsManager::getVertical() const { return window_vertical_chars; }
int GraphicsManager::getHorizontalPixels() const { return window_horizontal_pixels; }
int GraphicsManager::getVerticalPixels() const { return window_vertical_pixels; }

float charWidth() {
  const GraphicsManager &gm = GraphicsManager::getInstance();
  return cellSize(gm.getGridPixels().x, gm.getHorizontal());
}

float charHeight() {
  const GraphicsManager &gm = GraphicsManager::getInstance();
  return cellSize(gm.getGridPixels().y, gm.getVertical());
}

Position spacesToPixels(Position spaces) {
  const Position pixels = cornerOf(spaces, charWidth(), charHeight());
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
