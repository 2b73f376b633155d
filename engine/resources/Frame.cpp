/*
 * Keeps a frame's cells in one of two stores: plain bytes in frame_str, or packed code points with
 * their colours in cells. The constructors choose the store, and getString and getCell test
 * frame_str first to tell which one is in use. Reading a cell outside the frame, or past the end
 * of its stored data, gives an empty cell.
 */
#include "quillfen/resources/Frame.h"

#include "quillfen/graphics/Utf8.h"

namespace qf {

namespace {

// width x height, or 0 when either is not positive.
std::size_t cellCount(int width, int height) {
  if (width <= 0 || height <= 0)
    return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Whether text is read as count code points rather than as bytes: only when
// its bytes do not fit count and it is UTF-8 of exactly count code points, so
// that every frame that was ever made of bytes stays as it was.
bool holdsCodePoints(const std::string &text, std::size_t count) {
  // The size test comes first: in a 2 by 1 frame the two bytes of "é" stay two byte cells, while
  // the three bytes of "éa" become two code points.
  if (text.size() == count || isAscii(text))
    return false;
  return findMalformedUtf8(text) == std::string::npos && countCodePoints(text) == count;
}

} // namespace

Frame::Frame(int width, int height, std::string frame_str) : width(width), height(height) {
  const std::size_t count = cellCount(width, height);
  if (!holdsCodePoints(frame_str, count)) {
    this->frame_str = std::move(frame_str);
    return;
  }
  cells.reserve(count);
  for (char32_t glyph : decodeUtf8(frame_str))
    cells.push_back(store(Cell{glyph, NO_COLOR, NO_COLOR}));
}

Frame::Frame(int width, int height, const std::vector<Cell> &new_cells)
    : width(width), height(height), own_colors(true) {
  cells.reserve(new_cells.size());
  for (const Cell &cell : new_cells)
    cells.push_back(store(cell));
}

Frame::StoredCell Frame::store(const Cell &cell) {
  // Whatever isCharacter refuses is replaced before packing. U+2588 is kept as the bytes 88, 25
  // and 00 in hexadecimal, which glyphOf joins again.
  const char32_t glyph = isCharacter(cell.glyph) ? cell.glyph : REPLACEMENT_CHARACTER;
  return StoredCell{{static_cast<std::uint8_t>(glyph & 0xFF),
                     static_cast<std::uint8_t>((glyph >> 8) & 0xFF),
                     static_cast<std::uint8_t>(glyph >> 16)},
                    cell.fg, cell.bg};
}

char32_t Frame::glyphOf(const StoredCell &stored) {
  return static_cast<char32_t>(stored.glyph[0]) | static_cast<char32_t>(stored.glyph[1]) << 8 |
         static_cast<char32_t>(stored.glyph[2]) << 16;
}

std::string Frame::getString() const {
  if (!frame_str.empty() || cells.empty())
    return frame_str;
  std::string text;
  text.reserve(cells.size());
  for (const StoredCell &stored : cells)
    appendUtf8(text, glyphOf(stored));
  return text;
}

Cell Frame::getCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return Cell();
  const std::size_t index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  if (!frame_str.empty()) {
    // The constructor does not check the length of a byte string, so one shorter than width x
    // height runs out here.
    if (index >= frame_str.size())
      return Cell();
    const unsigned char byte = static_cast<unsigned char>(frame_str[index]);
    return Cell{byte < 0x80 ? byte : REPLACEMENT_CHARACTER, Rgba(color), NO_COLOR};
  }
  if (index >= cells.size())
    return Cell();
  const StoredCell &stored = cells[index];
  // The colour is taken at each read, so a later setColor recolours the glyphs without touching
  // the stored cells.
  if (!own_colors)
    return Cell{glyphOf(stored), Rgba(color), NO_COLOR};
  return Cell{glyphOf(stored), stored.fg, stored.bg};
}

std::size_t Frame::getCellBytes() const {
  return frame_str.size() + cells.size() * sizeof(StoredCell);
}

static_assert(sizeof(Rgba) == 4, "a colour takes four bytes");

} // namespace qf
