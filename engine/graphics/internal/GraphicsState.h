#ifndef QF_GRAPHICS_STATE_H
#define QF_GRAPHICS_STATE_H

// What the graphics manager keeps of the window library's: the window, the
// font, the colours, and the cells waiting to be drawn. Held by the
// graphics manager alone, so that its public header needs none of the
// window library's graphics headers.

#include <memory>
#include <set>
#include <vector>

#include <SFML/Graphics.hpp>

#include "quillfen/graphics/internal/FontCharacters.h"
#include "quillfen/graphics/internal/FrameCoverage.h"
#include "quillfen/graphics/internal/GridLayout.h"

namespace qf {

struct GraphicsState {
  sf::Font font;
  std::unique_ptr<sf::RenderWindow> p_window;
  // The window size the grid was last laid out for, and how.
  sf::Vector2u laid_out_size;
  GridLayout layout;
  // Where the window goes back to when it leaves full screen; centred on
  // the desktop when the place is not known.
  sf::Vector2u windowed_size;
  sf::Vector2i windowed_position;
  sf::Color background_color = sf::Color::Black;
  // The colour the window was last cleared with.
  sf::Color clear_color = sf::Color::Black;
  // What the frame being drawn may have painted over its clear colour.
  FrameCoverage coverage;
  // The colour of the next glyph; an unsupported colour leaves it unchanged.
  sf::Color glyph_color = sf::Color::White;
  // Cells drawn since the last flush, in drawing order: each cell's
  // rectangle, then its glyph, textured from the font's page.
  std::vector<sf::Vertex> pending;
  // Opaque cell backgrounds that go beneath everything pending: drawn
  // first, untextured and without blending, which fills pixels fastest. A
  // background joins them only while nothing pending lies where it goes.
  std::vector<sf::Vertex> pending_backgrounds;
  // Where the pending cells lie, exactly (no margin).
  FrameCoverage pending_ink{0};
  // The characters the font holds.
  FontCharacters font_characters;
  // Code points not in the font that the log has named.
  std::set<char32_t> missing_named;
};

} // namespace qf

#endif
