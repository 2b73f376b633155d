#ifndef QF_SPATIAL_INDEX_H
#define QF_SPATIAL_INDEX_H

// Finds the solid objects near a box without testing every one of them. The
// world is cut into square buckets of BUCKET_SIZE cells; each indexed object
// is listed in every bucket its world box touches, so a query looks only at
// the buckets the query box touches. Objects whose boxes would touch too many
// buckets are kept in a short overflow list that every query reads whole.
//
// Each indexed object has the stamp of the moment it was last indexed. The
// scene graph indexes an object exactly when it appends it to its solid list,
// so sorting by stamp gives back the solid list's order.
//
// Bucket coordinates are computed in 64-bit arithmetic, so an object far
// outside the world costs what one inside it does, and no box, however
// large, is listed in more than MAX_BUCKETS_PER_BOX buckets. Storage is
// reused from a pool: moving objects allocate nothing once the pool has
// grown to the world's size.

#include <cstdint>
#include <vector>

#include "quillfen/world/Box.h"

namespace qf {

class Object;
class ObjectList;

// The side of one bucket, in cells.
const int BUCKET_SIZE = 8;

// The most buckets an object may be listed in; larger boxes go to the
// overflow list. A query that would touch more buckets than this is answered
// by the caller's scan instead.
const long long MAX_BUCKETS_PER_BOX = 64;

class SpatialIndex {
public:
  SpatialIndex();

  // Indexes p_o at its current world box with a new stamp, later than every
  // stamp given before. An object already indexed is re-stamped.
  void insert(Object *p_o);

  // Forgets p_o; nothing happens if it is not indexed.
  void remove(Object *p_o);

  // Follows a change of p_o's position or box; nothing happens if it is not
  // indexed. Its stamp is kept.
  void update(Object *p_o);

  // Appends to result, in stamp order, every indexed object other than
  // p_skip that is solid and whose world box overlaps box. False (result
  // untouched) when box touches too many buckets: the caller must scan.
  bool collect(Box box, const Object *p_skip, ObjectList &result) const;

  // Whether p_other counts as a collision for a box: not p_skip, solid, and
  // its world box overlapping box. The one test both searches use.
  static bool hits(const Object *p_other, Box box, const Object *p_skip);

private:
  SpatialIndex(const SpatialIndex &) = delete;
  SpatialIndex &operator=(const SpatialIndex &) = delete;

  // The buckets a box touches, both ends included.
  struct BucketRange {
    long long x0, y0, x1, y1;
    bool operator==(const BucketRange &other) const {
      return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
    }
    bool operator!=(const BucketRange &other) const { return !(*this == other); }
    long long count() const;
  };

  // One indexed object.
  struct Record {
    // Not owned: an object of the scene graph, indexed while it is solid.
    Object *p_o;
    std::uint64_t stamp;
    BucketRange range;
    // Place in the overflow list, or -1 when listed in buckets.
    int overflow_at;
  };

  // One listing of an object in one bucket, chained with the other listings
  // whose buckets share a hash slot. It carries what a query needs, so a
  // query reads no record.
  struct Listing {
    long long bx, by;
    // Not owned: as in its record; null while the listing is free.
    Object *p_o;
    std::uint64_t stamp;
    int next;
    // Whether the bucket is in the first column, or first row, of the
    // object's buckets.
    bool first_column;
    bool first_row;
  };

  // A candidate found by collect, to be sorted into stamp order.
  struct Found {
    std::uint64_t stamp;
    Object *p_o;
  };

  static BucketRange bucketsOf(Box world_box);
  std::size_t slotOf(long long bx, long long by) const;
  // The record of p_o, or -1.
  int recordOf(const Object *p_o) const;
  void place(int record);
  void unplace(int record);
  void link(long long bx, long long by, const Record &r);
  void unlink(long long bx, long long by, const Object *p_o);
  void growTable();

  std::vector<Record> records;
  std::vector<int> free_records;
  std::vector<Listing> listings;
  int free_listing;
  int listing_count;
  // Heads of the listing chains, one per hash slot; a power of two long.
  std::vector<int> table;
  std::vector<int> overflow;
  std::uint64_t next_stamp;
  // collect's working list, kept to save an allocation per query.
  mutable std::vector<Found> found;
};

} // namespace qf

#endif
