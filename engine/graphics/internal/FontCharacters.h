#ifndef QF_FONT_CHARACTERS_H
#define QF_FONT_CHARACTERS_H

// Which characters a TrueType or OpenType font holds, read from the font's
// character map, so that a code point the font lacks can be drawn as the
// replacement glyph instead of whatever the font draws for nothing.

#include <string>
#include <utility>
#include <vector>

namespace qf {

class FontCharacters {
public:
  // Knows no font: every character counts as held.
  FontCharacters() = default;

  // Reads the character map of the font whose whole file is font_data:
  // 0, or -1 when it has none that can be read (every character then
  // counts as held, since nothing can be said against any).
  int read(const std::string &font_data);

  // Whether the font holds code_point (always true when no map was read).
  bool has(char32_t code_point) const;

  // Whether a character map was read.
  bool isKnown() const { return known; }

private:
  // Adds the code points first to last, in any order; ranges are merged
  // when reading ends.
  void add(char32_t first, char32_t last);
  void merge();

  bool readFormat4(const std::string &data, std::size_t table);
  bool readFormat12(const std::string &data, std::size_t table);

  bool known = false;
  // Sorted, not overlapping: each a first and last code point held.
  std::vector<std::pair<char32_t, char32_t>> ranges;
};

} // namespace qf

#endif
