#ifndef QF_GRAPHICS_MANAGER_H
#define QF_GRAPHICS_MANAGER_H

// The engine's only drawing layer: one window shown as a grid of character
// cells, each a background with one bold glyph: in one of eight colours on
// the window's background, or in colours of its own (Rgba).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "quillfen/core/Manager.h"
#include "quillfen/graphics/Color.h"
#include "quillfen/graphics/FontCharacters.h"
#include "quillfen/graphics/FrameCoverage.h"
#include "quillfen/graphics/Rgba.h"
#include "quillfen/world/Position.h"

namespace qf {

class Frame;

// Where drawString places a string relative to its position.
enum Justification : int {
  JUSTIFY_LEFT = 0,
  JUSTIFY_CENTER = 1,
  JUSTIFY_RIGHT = 2,
};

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

  // Whether every cell's background rectangle is drawn whole (true), or
  // only the part of it that can change the picture (false, the default):
  // a rectangle in the colour the frame was cleared with changes only the
  // pixels drawn on earlier in the frame. The picture is the same either
  // way; the switch lets the two be compared.
  void setDrawEveryBackground(bool every);

  // Resizes the window (the picture stretches to fill it; cells and pointer
  // positions keep the configured grid) and centres it on the desktop.
  // 0, or -1 with no window or a side outside 1 .. MAX_WINDOW_PIXELS (Config.h).
  int setWindowSize(int horizontal_pixels, int vertical_pixels);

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

  // The pixels of the cell at view_pos, from its top-left corner to the next
  // cell's.
  PixelBox cellBox(Position view_pos) const;

  // Appends one cell's rectangle, in the window's background colour, and
  // its glyph, code, in the glyph colour.
  void queueCell(Position view_pos, sf::Uint32 code);

  // Appends the part of a cell's background rectangle that can change the
  // picture, and notes what it paints.
  void queueBackground(const PixelBox &where);

  // Appends a cell's own background, the whole cell in color.
  void queueCellBackground(const PixelBox &cell, const sf::Color &color);

  // Appends the glyph code in color for the cell: placed on the cell's
  // baseline, kept inside it when clip is set; box drawing stretched and
  // block elements made to fill it.
  void queueGlyph(sf::Uint32 code, const sf::Color &color, const PixelBox &cell, bool clip);

  // Appends a block element as the rectangles it is made of; false for any
  // other code point.
  bool queueBlockElement(sf::Uint32 code, const sf::Color &color, const PixelBox &cell);

  // The code point to draw for glyph: itself, or the replacement when the
  // font lacks it (named in the log the first time).
  sf::Uint32 glyphToDraw(char32_t glyph);

  // Appends a quad of two triangles to the pending cells, in order.
  void queueQuad(const PixelBox &where, sf::FloatRect texture_rect, sf::Color color);

  // Draws the pending cells once too many wait.
  void limitPending();

  sf::Font font;
  std::unique_ptr<sf::RenderWindow> p_window;
  int window_horizontal_pixels;
  int window_vertical_pixels;
  int window_horizontal_chars;
  int window_vertical_chars;
  sf::Color background_color;
  // The colour the window was last cleared with.
  sf::Color clear_color;
  // What the frame being drawn may have painted over its clear colour.
  FrameCoverage coverage;
  bool draw_every_background;
  // The colour of the next glyph; an unsupported colour leaves it unchanged.
  sf::Color glyph_color;
  // Cells drawn since the last flush, in drawing order: each cell's
  // rectangle, then its glyph, textured from the font's page.
  std::vector<sf::Vertex> pending;
  // Opaque cell backgrounds that go beneath everything pending: drawn
  // first, untextured and without blending, which fills pixels fastest. A
  // background joins them only while nothing pending lies where it goes.
  std::vector<sf::Vertex> pending_backgrounds;
  // Where the pending cells lie, exactly (no margin).
  FrameCoverage pending_ink;
  // The characters the font holds.
  FontCharacters font_characters;
  // Code points not in the font that the log has named.
  std::set<char32_t> missing_named;
};

// Width of one cell in pixels: window pixels / window cells; 0 while the
// grid has no columns.
float charWidth();

// Height of one cell in pixels; 0 while the grid has no rows.
float charHeight();

// The top-left pixel of a cell.
Position spacesToPixels(Position spaces);

// The cell that holds a pixel; cell 0 while cells have no size.
Position pixelsToSpaces(Position pixels);

} // namespace qf

#endif
