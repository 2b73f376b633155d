#ifndef QF_GRAPHICS_MANAGER_H
#define QF_GRAPHICS_MANAGER_H

// The engine's only drawing layer: one window shown as a grid of character
// cells, each a background rectangle with one bold glyph in one of eight
// colours.

#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "quillfen/core/Manager.h"
#include "quillfen/graphics/Color.h"
#include "quillfen/graphics/FrameCoverage.h"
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

  // Draws one cell at a world position, through the view.
  int drawCh(Position world_pos, char ch, Color color);

  // Draws a string on one row, placed by its justification.
  int drawString(Position world_pos, const std::string &str, Justification just, Color color);

  // Draws a frame cell by cell; centred on world_pos or from its top-left.
  // Cells equal to transparent (when not 0) are left undrawn.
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

  // Draws the pending cells into the window.
  void drawPending();

  // Appends one cell's rectangle and glyph to the pending cells.
  void queueCell(float px, float py, char ch);

  // Appends the part of a cell's background rectangle that can change the
  // picture, and notes what it paints.
  void queueBackground(const PixelBox &where);

  // Appends a quad of two triangles.
  void queueQuad(const PixelBox &where, sf::FloatRect texture_rect, sf::Color color);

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
