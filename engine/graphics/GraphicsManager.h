#ifndef QF_GRAPHICS_MANAGER_H
#define QF_GRAPHICS_MANAGER_H

// The engine's only drawing layer: one window shown as a grid of character
// cells, each a background with one bold glyph: in one of eight colours on
// the window's background, or in colours of its own (Rgba). The window may
// be resized and switched to full screen; the configured scaling says how
// the grid then fills it.

#include <cstdint>
#include <memory>
#include <string>


#include "quillfen/core/Config.h"
#include "quillfen/core/Manager.h"
#include "quillfen/graphics/Color.h"
#include "quillfen/graphics/Justification.h"
#include "quillfen/graphics/Rgba.h"
#include "quillfen/world/Position.h"

namespace sf {
class Color;
class RenderWindow;
template <typename T> class Rect;
template <typename T> class Vector2;
} // namespace sf

namespace qf {

class Frame;
struct GraphicsState;
struct GridLayout;
struct PixelBox;

class GraphicsManager : public Manager {
public:
  // The one graphics manager, made on first use.
  static GraphicsManager &getInstance();
  ~GraphicsManager() override;

  // Opens the window from the configuration, centred on the desktop, and
  // loads the font; 0 or -1.
  int startUp() override;

  // Closes and destroys the window.
  void shutDown() override;

  // Shows what was drawn since the last call, then clears to the background.
  int swapBuffers();

  // Draws the cells queued since the last flush into the window. swapBuffers
  // does this itself; call it before reading the window back or drawing into
  // it directly, so that the cells come first. Cells drawn after it, until
  // the next swapBuffers, paint their whole background rectangles over what
  // may have been drawn directly. 0, or -1 with no window.
  int flush();

  // Draws one cell at a world position, through the view: the window's
  // background colour under the glyph ch in color.
  int drawCh(Position world_pos, char ch, Color color);

  // Draws one cell at a world position, through the view, in colours of its
  // own: the background bg fills the cell, then glyph, one Unicode code
  // point, is drawn in fg. Each colour's alpha says how it covers what lies
  // beneath: 255 paints over it, 0 leaves it as it is, a value between
  // blends over it in proportion alpha / 255. The glyph stays inside its
  // cell; box drawing (U+2500 to U+257F) and block elements (U+2580 to
  // U+259F) fill the cell, so that they meet their neighbours'. A code point
  // the font lacks is drawn as REPLACEMENT_CHARACTER (Utf8.h) and named in
  // the log the first time.
  int drawCh(Position world_pos, char32_t glyph, Rgba fg, Rgba bg);

  // Draws a string on one row, placed by its justification. The string is
  // UTF-8, one code point a cell, on the window's background colour; a
  // malformed sequence is drawn as REPLACEMENT_CHARACTER.
  int drawString(Position world_pos, const std::string &str, Justification just, Color color);

  // Draws UTF-8 text on one row, placed by its justification, each code
  // point a cell drawn as drawCh draws it in fg over bg; a malformed
  // sequence is drawn as REPLACEMENT_CHARACTER.
  int drawString(Position world_pos, const std::string &utf8, Justification just, Rgba fg,
                 Rgba bg);

  // Draws a frame cell by cell; centred on world_pos or from its top-left.
  // A frame built from a string is drawn in color on the window's
  // background, like drawCh; a frame whose cells have colours of their own
  // is drawn in those (color is not used). Cells whose glyph equals
  // transparent (when not 0) are left undrawn.
  int drawFrame(Position world_pos, const Frame &frame, bool centered, Color color,
                char transparent = 0);

  // Sets the background colour; false (and unchanged) if not supported.
  bool setBackgroundColor(int new_color);

  // Resizes the window and centres it on the desktop; the grid fills it as
  // the configured scaling says, and keeps its cells. In full screen, sets
  // the size the window takes when it leaves full screen instead. 0, or -1
  // with no window or a side outside 1 .. MAX_WINDOW_PIXELS (Config.h).
  int setWindowSize(int horizontal_pixels, int vertical_pixels);

  // Switches between the window and full screen on the desktop's
  // resolution, keeping the grid, the scaling and everything drawn through
  // them; the window comes back at the size and place it had. The window is
  // made anew, with its title (the window's id changes); cells queued for
  // the frame being drawn are dropped, so switch between frames, as the
  // input manager does for Alt+Enter and F11. 0 (also when already so), or
  // -1 when not started or the window cannot be made.
  int setFullscreen(bool fullscreen);

  // Whether the window covers the screen: configured so, or switched.
  bool isFullscreen() const;

  // How the grid fills the window, from the configuration at startUp.
  WindowScaling getScaling() const;

  // The pixels of the window the grid covers: the whole window when
  // stretched, the grid between its bars in SCALING_FIT and SCALING_INTEGER.
  // Without a window, the configured size.
  sf::Rect<int> getGridArea() const;

  // The size in pixels the grid is drawn at, which is what spacesToPixels,
  // charWidth and charHeight measure: the configured size when stretched
  // (the window stretches the picture), the grid's size on the screen in
  // SCALING_FIT and SCALING_INTEGER. Without a window, the configured size.
  sf::Vector2<int> getGridPixels() const;

  // The cell drawn under a pixel of the window (from its top-left corner),
  // in every scaling and at every size. Stretched, as pixelsToSpaces reads
  // the pixel of the grid under it; in SCALING_FIT and SCALING_INTEGER a
  // pixel on a bar gives a cell outside the grid: a negative column or row
  // left of or above it, the column or row count or more right of or below
  // it. Cell 0 while cells have no size.
  Position cellAtPixel(int x, int y) const;

  // Whether a held key repeats its press; kept when the window is made anew
  // for full screen. The input manager turns it off.
  void setKeyRepeat(bool repeat);

  // The window, or null before startUp and after shutDown.
  sf::RenderWindow *getWindow() const;

  // The window size in cells, as configured at startUp; 0 before it.
  int getHorizontal() const;
  int getVertical() const;

  // The window size in pixels, as configured at startUp; 0 before it.
  int getHorizontalPixels() const;
  int getVerticalPixels() const;

private:
  GraphicsManager();

  // Moves the window to the middle of the desktop (not in full screen).
  void centerWindow();

  // Gives a newly made window what every window of the engine has: the
  // pointer shown or hidden as configured, vertical sync, key repeat.
  void dressWindow();

  // The grid's place in the window at its size now.
  GridLayout currentLayout() const;

  // Lays the grid out for the window's size now: the view, the cell size,
  // and a frame begun afresh in the background colour (cells queued for the
  // old size are dropped).
  void layOut();

  // Lays the grid out again if the window's size has changed since the last
  // time; drawing calls this first.
  void followWindow();

  // The style the window has when it is not full screen: the configured
  // one, or the default when full screen is configured.
  std::uint32_t windowedStyle() const;

  // Draws the pending cells into the window: the opaque cell backgrounds
  // that go beneath, then the rest in order.
  void drawPending();

  // Starts tracking anew where pending cells lie, with nothing pending.
  void forgetPending();

  // Reads which characters the font file at path holds; logs when it cannot
  // tell.
  void readFontCharacters(const std::string &path);

  // Loads the font named font_file: from the working directory, or else from
  // the engine's data folders. Logs the file used when it is not the one
  // given, and what is wrong when none can be used; 0 or -1.
  int loadFont(const std::string &font_file);

  // Draws a code point in color on the window's background, as drawCh
  // draws a char.
  int drawGlyph(Position world_pos, char32_t glyph, Color color);

  // Sets the glyph colour to color, or logs that it is not supported and
  // keeps the one it had.
  void takeGlyphColor(Color color);

  // The top-left pixel of the cell at view_pos, as drawn; spacesToPixels
  // with the cells as drawn.
  Position cellCorner(Position view_pos) const;

  // The pixels of the cell at view_pos, from its top-left corner to the next
  // cell's.
  PixelBox cellBox(Position view_pos) const;

  // The glyphs' character size: twice the whole pixels of the drawn cell's
  // smaller side; 0 while cells have no size.
  unsigned int characterSize() const;

  // Appends one cell's rectangle, in the window's background colour, and
  // its glyph, code, in the glyph colour.
  void queueCell(Position view_pos, std::uint32_t code);

  // Appends the part of a cell's background rectangle that can change the
  // picture, and notes what it paints.
  void queueBackground(const PixelBox &where);

  // Appends a cell's own background, the whole cell in color.
  void queueCellBackground(const PixelBox &cell, const sf::Color &color);

  // Appends the glyph code in color for the cell: placed on the cell's
  // baseline, kept inside it when clip is set; box drawing stretched and
  // block elements made to fill it.
  void queueGlyph(std::uint32_t code, const sf::Color &color, const PixelBox &cell, bool clip);

  // Appends a block element as the rectangles it is made of; false for any
  // other code point.
  bool queueBlockElement(std::uint32_t code, const sf::Color &color, const PixelBox &cell);

  // The code point to draw for glyph: itself, or the replacement when the
  // font lacks it (named in the log the first time).
  std::uint32_t glyphToDraw(char32_t glyph);

  // Appends a quad of two triangles to the pending cells, in order.
  void queueQuad(const PixelBox &where, const sf::Rect<float> &texture_rect, const sf::Color &color);

  // Draws the pending cells once too many wait.
  void limitPending();

  int window_horizontal_pixels;
  int window_vertical_pixels;
  int window_horizontal_chars;
  int window_vertical_chars;
  WindowScaling scaling;
  // One cell as drawn, in the pixels the grid is drawn at.
  float cell_width;
  float cell_height;
  bool fullscreen;
  bool key_repeat;
  // Whether the place to go back to from full screen is known.
  bool windowed_position_known;
  // The window, the font and the cells waiting to be drawn.
  std::unique_ptr<GraphicsState> p_state;
};

// Width of one cell in pixels: the pixels the grid is drawn at (see
// GraphicsManager::getGridPixels, the configured window size unless the grid
// is fitted to a resized window) / window cells; 0 while the grid has no
// columns.
float charWidth();

// Height of one cell in pixels; 0 while the grid has no rows.
float charHeight();

// The top-left pixel of a cell, in the pixels the grid is drawn at (see
// GraphicsManager::getGridPixels), from the grid's top-left corner.
Position spacesToPixels(Position spaces);

// The cell that holds a pixel of the grid as drawn, truncating toward 0;
// cell 0 while cells have no size. For a pixel of the window, with the
// pointer, see GraphicsManager::cellAtPixel.
Position pixelsToSpaces(Position pixels);

} // namespace qf

#endif
