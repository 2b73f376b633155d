#ifndef QF_VISIBLE_INDEX_H
#define QF_VISIBLE_INDEX_H

// Finds the visible objects of one altitude in the view without testing
// every one of them. The world is cut into square buckets of 128 cells; each
// indexed object is listed in every bucket its world box touches, so a query
// looks only at the buckets the view touches. Buckets this large suit a
// query as large as the view, and a moving object seldom crosses into
// another one: a move that stays in its buckets touches the index not at
// all, while one that crosses reads records and chains far apart in memory.
// Objects whose boxes would touch too many buckets, and objects drawn
// wherever they are, are kept in a short overflow list that every query
// reads whole.
//
// Each indexed object has the stamp of the moment it was last indexed, and
// the scene graph indexes an object exactly when it appends it to the
// visible list of its altitude, so sorting by stamp gives back that list's
// order.
//
// Bucket coordinates are computed in 64-bit arithmetic, so an object far
// outside the world costs what one inside it does, and no box, however
// large, is listed in more than MAX_BUCKETS_PER_BOX buckets. Storage is
// reused from a pool: moving objects allocate nothing once the pool has
// grown to the world's size.

#include <cstdint>
#include <vector>

#include "quillfen/world/Box.h"
#include "quillfen/world/internal/PlaceIndexing.h"

namespace qf {

class Object;

// The side of one bucket is 2^VISIBLE_BUCKET_SHIFT cells.
const int VISIBLE_BUCKET_SHIFT = 7;

// The most buckets an object may be listed in; larger boxes go to the
// overflow list.
const long long MAX_BUCKETS_PER_BOX = 64;

// The most buckets a query (the view) may read.
const long long MAX_BUCKETS_PER_VIEW = 1024;

class VisibleIndex {
public:
  VisibleIndex();

  // Indexes p_o at its current world box with a new stamp, later than every
  // stamp given before. An object already indexed is re-stamped.
  void insert(Object *p_o);

  // Forgets p_o; nothing happens if it is not indexed.
  void remove(Object *p_o);

  // Follows a change of p_o's position or box; old_world_box is its world
  // box before the change. Nothing happens if it is not indexed. Its stamp
  // is kept.
  void update(Object *p_o, Box old_world_box);

  // Appends to result, in stamp order, every indexed object whose world box
  // overlaps box, and every object drawn wherever it is. False (result
  // untouched) when box touches too many buckets: the caller must scan.
  bool collect(Box box, std::vector<Object *> &result) const;

  // Asks each object indexed since the last call
  // whether it is drawn wherever it is (a heads-up-display item), once, and
  // keeps those that are in the overflow list. Asked when the world draws,
  // so that the object's class is whole by then.
  void sortOutDrawnAnywhere();

  // How many objects are indexed.
  int getCount() const;

private:
  VisibleIndex(const VisibleIndex &) = delete;
  VisibleIndex &operator=(const VisibleIndex &) = delete;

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
    // Not owned: an object of the scene graph, indexed while it is in the
    // list this index follows.
    Object *p_o;
    std::uint64_t stamp;
    BucketRange range;
    // Place in the overflow list, or -1 when listed in buckets.
    int overflow_at;
    // The first of the object's listings, or -1.
    int first_listing;
    // Whether the object is drawn wherever it is, and whether that has been
    // asked since it was indexed.
    bool anywhere;
    bool asked;
    // Whether the record is in the queue of those to ask.
    bool queued;
  };

  // One listing of an object in one bucket, chained both ways with the other
  // listings whose buckets share a hash slot, and chained with the object's
  // other listings. It carries what a query needs, so a query reads no
  // record.
  struct Listing {
    long long bx, by;
    // Not owned: as in its record; null while the listing is free.
    Object *p_o;
    std::uint64_t stamp;
    // The neighbours in the hash slot's chain (-1: none); next also chains
    // the free listings.
    int next;
    int previous;
    // The object's next listing, or -1.
    int next_of_record;
    // Whether the bucket is in the first column, or first row, of the
    // object's buckets.
    bool first_column;
    bool first_row;
  };

  BucketRange bucketsOf(Box world_box) const;
  // Whether a box that moved from before to now still touches the same
  // buckets.
  static bool staysInBuckets(Box now, Box before);
  std::size_t slotOf(long long bx, long long by) const;
  // The record of p_o, or -1.
  int recordOf(const Object *p_o) const;
  void place(int record);
  void unplace(int record);
  // Lists record in bucket (bx, by).
  void link(long long bx, long long by, int record);
  // Takes one listing out of its chain and frees it.
  void unlink(int listing);
  void growTable();

  std::vector<Record> records;
  std::vector<int> free_records;
  std::vector<Listing> listings;
  int free_listing;
  int listing_count;
  int record_count;
  // Heads of the listing chains, one per hash slot; a power of two long, and
  // at least four times as long as there are listings, so that most buckets
  // a query reads have a chain of their own or none.
  std::vector<int> table;
  std::vector<int> overflow;
  // Records indexed and not yet asked whether drawn anywhere.
  std::vector<int> unasked;
  std::uint64_t next_stamp;
  // collect's working list, kept to save an allocation per query.
  mutable std::vector<StampedObject> found;
};

} // namespace qf

#endif
