#ifndef QF_GRAPHICS_MANAGER_H
#define QF_GRAPHICS_MANAGER_H

// The engine's only drawing layer: one window shown as a grid of character
// cells, each a background rectangle with one bold glyph in one of eight
// colours.

#include <memory>
#include <string>

#include <SFML/Graphics.hpp>

#include "core/Manager.h"
#include "graphics/Color.h"
#include "world/Position.h"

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
  static GraphicsManager &getInstance();
  ~GraphicsManager() override;

  // Opens the window from the configuration and loads the font; 0 or -1.
  int startUp() override;

  // Closes and destroys the window.
  void shutDown() override;

  // Shows what was drawn since the last call, then clears to the background.
  int swapBuffers();

  // Draws one cell at a world position, through the view.
  int drawCh(Position world_pos, char ch, Color color) const;

  // Draws a string on one row, placed by its justification.
  int drawString(Position world_pos, std::string str, Justification just, Color color) const;

  // Draws a frame cell by cell; centred on world_pos or from its top-left.
  // Cells equal to transparent (when not 0) are left undrawn.
  int drawFrame(Position world_pos, const Frame &frame, bool centered, Color color,
                char transparent = 0) const;

  // Sets the background colour; false (and unchanged) if not supported.
  bool setBackgroundColor(int new_color);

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

  sf::Font font;
  std::unique_ptr<sf::RenderWindow> p_window;
  int window_horizontal_pixels;
  int window_vertical_pixels;
  int window_horizontal_chars;
  int window_vertical_chars;
  sf::Color background_color;
  // Shared by all character drawing; created at the first drawCh.
  mutable std::unique_ptr<sf::Text> p_text;
};

// Width of one cell in pixels: window pixels / window cells.
float charWidth();

// Height of one cell in pixels.
float charHeight();

// The top-left pixel of a cell.
Position spacesToPixels(Position spaces);

// The cell that holds a pixel.
Position pixelsToSpaces(Position pixels);

} // namespace qf

#endif
