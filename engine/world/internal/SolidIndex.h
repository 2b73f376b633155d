#ifndef QF_SOLID_INDEX_H
#define QF_SOLID_INDEX_H

// Finds the solid objects whose world boxes overlap a box, for the
// collision search of every move, without testing every solid object.
//
// Each object is listed once, in the bucket of its world box's first cell,
// in one of two grids: boxes at most 4 cells each way in a grid of 4-cell
// buckets, boxes at most 32 cells each way in a grid of 32-cell buckets.
// Larger boxes, and boxes of no or negative extent, are kept in a short list
// that every query reads whole. A query reads the buckets its box touches,
// widened left and up by the largest box listed in the grid less one cell,
// so it meets every listed box that reaches into it.
//
// A listing carries its object's world box and stamp, so a query reads an
// object only when its box overlaps. The listings live in the hash table's
// bins themselves, two to a bin of one cache line; a bucket's listings go to
// the bin its coordinates hash to, or, when that is full, to the first bin
// after it with room, and each bin counts the listings that went past it,
// so a query reads one bin unless that count says to read on. Each object
// keeps the place of its listing: a move reads the bin of its bucket for the
// search and rewrites its listing there, or, when it crosses into another
// bucket, clears its listing and lists it in the other bucket's bin, both of
// which the update has fetched ahead. So a move reads a line or two of the
// index however large the world, though the objects of the list lie in no
// order of place.
//
// Each listing has the stamp of the moment its object was indexed, and the
// scene graph indexes an object exactly when it appends it to the solid
// list, so sorting by stamp gives back that list's order. Bucket coordinates
// are computed in 64-bit arithmetic, so an object far outside the world
// costs what one inside it does.

#include <cstdint>
#include <vector>

#include "quillfen/world/Box.h"
#include "quillfen/world/internal/PlaceIndexing.h"

namespace qf {

class Object;

class SolidIndex {
public:
  SolidIndex();

  // Indexes p_o at its current world box with a new stamp, later than every
  // stamp given before. An object already indexed is re-stamped.
  void insert(Object *p_o);

  // Forgets p_o; nothing happens if it is not indexed.
  void remove(Object *p_o);

  // Follows a change of p_o's position or box. Nothing happens if it is not
  // indexed. Its stamp is kept.
  void update(Object *p_o);

  // Appends to result, in stamp order, every indexed object other than
  // p_skip that is solid and whose world box overlaps box. False (result
  // untouched) when box touches too many buckets: the caller must scan.
  bool collect(Box box, const Object *p_skip, std::vector<Object *> &result) const;

  // Starts fetching into the cache what a move of p_o reads: the bin of its
  // listing, and the bin of the bucket its next step leads into, each with
  // the bin after it. Changes nothing.
  void prefetch(const Object *p_o) const;

  // How many objects are indexed.
  int getCount() const;

  // Whether p_other counts as a collision for a box: not p_skip, solid, and
  // its world box overlapping box. The one test both searches use.
  static bool hits(const Object *p_other, Box box, const Object *p_skip);

  // The stamps a listing can hold; when they run out, the listings are
  // numbered again from 0 in the same order.
  static const std::uint64_t STAMP_LIMIT = std::uint64_t(1) << 48;

  // Makes stamp the next one given, so that tests reach the renumbering.
  void setNextStamp(std::uint64_t stamp);

private:
  SolidIndex(const SolidIndex &) = delete;
  SolidIndex &operator=(const SolidIndex &) = delete;

  // One listed object: where its box is, and when it was indexed.
  struct Listing {
    // Not owned: an object of the scene graph's solid list.
    Object *p_o;
    std::int32_t x, y;
    // The box's extents, 1 to the grid's largest.
    std::uint8_t horizontal, vertical;
    // The stamp, in 48 bits.
    std::uint16_t stamp_high;
    std::uint32_t stamp_low;

    std::uint64_t stamp() const;
    void setStamp(std::uint64_t stamp);
    Box box() const;
  };

  // One bin of the hash table, a cache line: up to two listings.
  struct alignas(64) Bin {
    // How many listings whose buckets hash to this bin or to one before it
    // lie past it: a probe goes on to the next bin while this is not 0.
    std::uint32_t passing;
    // Which listings are in use.
    std::uint8_t used;
    Listing listings[2];
  };
  static_assert(sizeof(Bin) == 64, "a bin is one cache line");

  // One of the two grids.
  struct Grid {
    // Buckets are 2^shift cells a side; boxes up to largest cells each way.
    int shift;
    int largest;
    // A power of two long, and at least as long as there are listings.
    std::vector<Bin> bins;
    int listed;
    // How many listed boxes have each extent, and the largest extents.
    std::vector<int> horizontal_count;
    std::vector<int> vertical_count;
    int widest;
    int tallest;
  };

  // An object too large, or too thin, for the grids.
  struct Outsized {
    Object *p_o;
    std::uint64_t stamp;
  };

  // The buckets a query reads in one grid, both ends included.
  struct Range {
    long long x0, y0, x1, y1;
  };

  // Where p_o's listing is, read from the place the object keeps.
  struct Place {
    int grid;
    std::size_t bin;
    int listing;
  };

  // The grid a world box is listed in, or -1 for the list of outsized ones.
  int gridFor(Box world_box) const;
  // The bin a bucket's listings go to first.
  static std::size_t homeOf(const Grid &grid, long long bx, long long by);
  // The bucket of a listing.
  static long long bucketX(const Grid &grid, const Listing &listing);
  static long long bucketY(const Grid &grid, const Listing &listing);
  static int codeOf(int grid, std::size_t bin, int listing);
  static Place placeOf(int code);
  void list(int grid, Object *p_o, Box world_box, std::uint64_t stamp);
  void unlist(const Place &place);
  void listOutsized(Object *p_o, std::uint64_t stamp);
  void unlistOutsized(int at);
  void count(Grid &grid, int horizontal, int vertical, int change);
  void grow(int grid);
  std::uint64_t nextStamp();
  // The buckets of grid a query for box reads: those box touches, widened
  // left and up by the grid's largest box less one cell.
  static Range rangeOf(const Grid &grid, Box box);
  void collectFrom(const Grid &grid, const Range &range, Box box, const Object *p_skip) const;

  Grid grids[2];
  std::vector<Outsized> outsized;
  std::uint64_t next_stamp;
  // collect's working list, kept to save an allocation per query.
  mutable std::vector<StampedObject> found;
};

} // namespace qf

#endif
