#include "quillfen/graphics/internal/FontCharacters.h"

#include <algorithm>
#include <cstdint>

namespace qf {

namespace {

// Big-endian numbers at an offset; false when the data ends first.
bool read16(const std::string &data, std::size_t at, std::uint32_t &value) {
  if (at > data.size() || data.size() - at < 2)
    return false;
  value = static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 8 |
          static_cast<unsigned char>(data[at + 1]);
  return true;
}

bool read32(const std::string &data, std::size_t at, std::uint32_t &value) {
  std::uint32_t high = 0;
  std::uint32_t low = 0;
  if (!read16(data, at, high) || !read16(data, at + 2, low))
    return false;
  value = high << 16 | low;
  return true;
}

// Where the table tagged tag begins; 0 when the font has none.
std::size_t findTable(const std::string &data, const char *tag) {
  std::uint32_t tables = 0;
  if (!read16(data, 4, tables))
    return 0;
  for (std::uint32_t i = 0; i < tables; i++) {
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
    std::uint32_t offset = 0;
    if (!read32(data, record + 8, offset))
      return 0;
    if (data.compare(record, 4, tag) == 0)
      return offset;
  }
  return 0;
}

// The subtables worth reading, best first: Unicode in full, then Unicode's
// basic plane.
struct Encoding {
  std::uint32_t platform;
  std::uint32_t encoding;
  std::uint32_t format;
};
const Encoding PREFERRED[] = {
    {3, 10, 12}, {0, 6, 12}, {0, 4, 12}, {3, 1, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}, {0, 0, 4},
};

} // namespace

int FontCharacters::read(const std::string &data) {
  known = false;
  ranges.clear();
  const std::size_t cmap = findTable(data, "cmap");
  std::uint32_t subtables = 0;
  if (cmap == 0 || !read16(data, cmap + 2, subtables))
    return -1;
  for (const Encoding &wanted : PREFERRED) {
    for (std::uint32_t i = 0; i < subtables; i++) {
      const std::size_t record = cmap + 4 + 8 * static_cast<std::size_t>(i);
      std::uint32_t platform = 0;
      std::uint32_t encoding = 0;
      std::uint32_t offset = 0;
      std::uint32_t format = 0;
      if (!read16(data, record, platform) || !read16(data, record + 2, encoding) ||
          !read32(data, record + 4, offset) || !read16(data, cmap + offset, format))
        return -1;
      if (platform != wanted.platform || encoding != wanted.encoding || format != wanted.format)
        continue;
      const bool read_well = format == 12 ? readFormat12(data, cmap + offset)
                                          : readFormat4(data, cmap + offset);
      if (!read_well) {
        ranges.clear();
        continue;
      }
      merge();
      known = true;
      return 0;
    }
  }
  return -1;
}

// Segments of the basic plane: each maps a run of code points to glyphs by
// an added delta or through an array; glyph 0 means "not held".
bool FontCharacters::readFormat4(const std::string &data, std::size_t table) {
  std::uint32_t doubled_segments = 0;
  if (!read16(data, table + 6, doubled_segments))
    return false;
  const std::size_t segments = doubled_segments / 2;
  const std::size_t ends = table + 14;
  const std::size_t starts = ends + 2 * segments + 2;
  const std::size_t deltas = starts + 2 * segments;
  const std::size_t range_offsets = deltas + 2 * segments;
  // Segments may overlap in a malformed font; the plane is looked through at
  // most twice over, so none makes reading it endless.
  std::size_t looked_at = 0;
  for (std::size_t s = 0; s < segments; s++) {
    std::uint32_t end = 0;
    std::uint32_t start = 0;
    std::uint32_t delta = 0;
    std::uint32_t range_offset = 0;
    if (!read16(data, ends + 2 * s, end) || !read16(data, starts + 2 * s, start) ||
        !read16(data, deltas + 2 * s, delta) || !read16(data, range_offsets + 2 * s, range_offset))
      return false;
    if (start > end)
      continue;
    looked_at += end - start + 1;
    if (looked_at > 2 * 0x10000)
      return false;
    if (range_offset == 0) {
      // Every code point of the run has a glyph but the one mapped to 0.
      for (std::uint32_t code = start; code <= end; code++)
        if (((code + delta) & 0xFFFF) != 0)
          add(code, code);
      continue;
    }
    for (std::uint32_t code = start; code <= end; code++) {
      std::uint32_t glyph = 0;
      const std::size_t at = range_offsets + 2 * s + range_offset + 2 * (code - start);
      if (!read16(data, at, glyph))
        return false;
      if (glyph != 0 && ((glyph + delta) & 0xFFFF) != 0)
        add(code, code);
    }
  }
  return true;
}

// Groups over all of Unicode: each a run of code points with consecutive
// glyphs.
bool FontCharacters::readFormat12(const std::string &data, std::size_t table) {
  std::uint32_t groups = 0;
  if (!read32(data, table + 12, groups))
    return false;
  for (std::uint32_t g = 0; g < groups; g++) {
    const std::size_t group = table + 16 + 12 * static_cast<std::size_t>(g);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t first_glyph = 0;
    if (!read32(data, group, first) || !read32(data, group + 4, last) ||
        !read32(data, group + 8, first_glyph))
      return false;
    if (first > last || first > 0x10FFFF)
      continue;
    if (first_glyph == 0)
      first++;
    if (first <= last)
      add(first, std::min<std::uint32_t>(last, 0x10FFFF));
  }
  return true;
}

void FontCharacters::add(char32_t first, char32_t last) {
  if (!ranges.empty() && ranges.back().second + 1 == first) {
    ranges.back().second = last;
    return;
  }
  ranges.emplace_back(first, last);
}

void FontCharacters::merge() {
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<char32_t, char32_t>> merged;
  for (const auto &range : ranges) {
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, range.second);
      continue;
    }
    merged.push_back(range);
  }
  ranges = std::move(merged);
}

bool FontCharacters::has(char32_t code_point) const {
  if (!known)
    return true;
  auto after = std::upper_bound(
      ranges.begin(), ranges.end(), code_point,
      [](char32_t code, const std::pair<char32_t, char32_t> &range) { return code < range.first; });
  if (after == ranges.begin())
    return false;
  --after;
  return code_point <= after->second;
}

} // namespace qf
