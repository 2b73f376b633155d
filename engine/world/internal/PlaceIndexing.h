#ifndef QF_PLACE_INDEXING_H
#define QF_PLACE_INDEXING_H

// What the scene graph's two indexes by place share: the arithmetic of
// square buckets, the hash of a bucket's coordinates, and giving back what a
// query found in the order of the list the index follows.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qf {

class Object;

// The bucket holding cell, for cells of either sign, with buckets of
// 2^shift cells: the floor of cell / 2^shift, computed without a division.
inline long long bucketOf(long long cell, int shift) {
  // Shifting a negative number is the compiler's choice before C++20, so
  // negative cells are reflected: floor(c / s) = -1 - floor((-1 - c) / s).
  if (cell >= 0)
    return static_cast<long long>(static_cast<unsigned long long>(cell) >> shift);
  return -1 - static_cast<long long>(static_cast<unsigned long long>(-1 - cell) >> shift);
}

// Whether cells a and b lie in the same bucket of 2^shift cells: the floor
// of a cell / 2^shift is the cell's bits above shift, in two's complement,
// so the two agree exactly when those bits do.
inline bool sameBucket(long long a, long long b, int shift) {
  return ((static_cast<unsigned long long>(a) ^ static_cast<unsigned long long>(b)) >> shift) == 0;
}

// The last cell a box side from first with length cells can meet. The overlap
// test counts a box's corner as met whenever it lies inside the other box,
// whatever its own length, so a length below one still reaches the corner.
inline long long lastCell(long long first, int length) {
  return first + std::max(length, 1) - 1;
}

// A hash of bucket (bx, by), spread over all 64 bits; an index keeps its low
// bits.
inline std::uint64_t bucketHash(long long bx, long long by) {
  std::uint64_t hash = static_cast<std::uint64_t>(bx) * 0x9E3779B97F4A7C15ULL;
  hash ^= static_cast<std::uint64_t>(by) * 0xC2B2AE3D27D4EB4FULL;
  return hash ^ (hash >> 29);
}

// An object a query found, with the stamp of the moment it was indexed.
struct StampedObject {
  std::uint64_t stamp;
  Object *p_o;
};

// Appends the found objects to result in stamp order, which is the order of
// the list the index follows.
inline void appendInStampOrder(std::vector<StampedObject> &found, std::vector<Object *> &result) {
  if (found.size() > 1)
    std::sort(found.begin(), found.end(),
              [](const StampedObject &a, const StampedObject &b) { return a.stamp < b.stamp; });
  for (const StampedObject &f : found)
    result.push_back(f.p_o);
}

} // namespace qf

#endif
