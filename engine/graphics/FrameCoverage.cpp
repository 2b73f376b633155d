#include "quillfen/graphics/internal/FrameCoverage.h"

#include <algorithm>

namespace qf {

namespace {

const PixelBox NOTHING = {0, 0, 0, 0};

PixelBox intersection(const PixelBox &a, const PixelBox &b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The smallest box holding both; an empty box adds nothing.
PixelBox enclosing(const PixelBox &a, const PixelBox &b) {
  if (a.isEmpty())
    return b;
  if (b.isEmpty())
    return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

} // namespace

FrameCoverage::FrameCoverage(float margin)
    : margin(margin), known(false), columns(0), rows(0), part_width(0), part_height(0) {}

void FrameCoverage::clear(float width, float height, int new_columns, int new_rows) {
  known = width > 0 && height > 0 && new_columns > 0 && new_rows > 0;
  if (!known)
    return;
  columns = std::min(new_columns, MAX_PARTS_PER_SIDE);
  rows = std::min(new_rows, MAX_PARTS_PER_SIDE);
  part_width = width / static_cast<float>(columns);
  part_height = height / static_cast<float>(rows);
  parts.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), NOTHING);
}

void FrameCoverage::forget() { known = false; }

int FrameCoverage::partOf(float coordinate, float part_size, int parts) {
  const float index = coordinate / part_size;
  // Written so that not-a-number lands in part 0.
  if (!(index >= 1))
    return 0;
  if (index >= static_cast<float>(parts - 1))
    return parts - 1;
  return static_cast<int>(index);
}

FrameCoverage::PartRange FrameCoverage::partsUnder(const PixelBox &box) const {
  return {partOf(box.top, part_height, rows), partOf(box.bottom, part_height, rows),
          partOf(box.left, part_width, columns), partOf(box.right, part_width, columns)};
}

std::size_t FrameCoverage::partIndex(int row, int column) const {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
         static_cast<std::size_t>(column);
}

void FrameCoverage::mark(const PixelBox &box) {
  if (!known || box.isEmpty())
    return;
  const PixelBox reach = {box.left - margin, box.top - margin, box.right + margin,
                          box.bottom + margin};
  // Each part keeps the whole mark, not only its own share: a part is found
  // from a coordinate by a rounded division, and the whole mark cannot miss
  // a pixel that the rounding puts in a neighbouring part.
  const PartRange range = partsUnder(reach);
  for (int row = range.first_row; row <= range.last_row; row++)
    for (int column = range.first_column; column <= range.last_column; column++) {
      PixelBox &part = parts[partIndex(row, column)];
      part = enclosing(part, reach);
    }
}

PixelBox FrameCoverage::drawnWithin(const PixelBox &box) const {
  if (box.isEmpty())
    return NOTHING;
  if (!known)
    return box;
  PixelBox drawn = NOTHING;
  const PartRange range = partsUnder(box);
  for (int row = range.first_row; row <= range.last_row; row++)
    for (int column = range.first_column; column <= range.last_column; column++)
      drawn = enclosing(drawn, intersection(parts[partIndex(row, column)], box));
  return drawn;
}

} // namespace qf
