#ifndef QF_VISIBLE_INDEX_H
#define QF_VISIBLE_INDEX_H

// Finds the visible objects of one altitude in the view without testing
// every one of them. The world is cut into square buckets of 128 cells; each
// indexed object has an entry in every bucket its world box touches, so a
// query looks only at the buckets the view touches. A bucket keeps its
// entries in one array, which a query reads straight through, testing each
// entry's object against the view. Buckets this large suit a query as large
// as the view, and a moving object seldom crosses into another one: a move
// that stays in its buckets touches the index not at all, and one that
// crosses moves its entry to the end of another bucket's array, the last
// entry of its old bucket taking its place there.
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
// reused: records and listings come from pools, and an emptied bucket is
// kept, with its array's room, for the next bucket to be made, so moving
// objects seldom allocate once the index has grown to the world's size.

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

private:
  VisibleIndex(const VisibleIndex &) = delete;
  VisibleIndex &operator=(const VisibleIndex &) = delete;

  // The buckets a box touches, both ends included.
  struct BucketRange {
    long long x0, y0, x1, y1;
    long long count() const;
  };

  // Where an object's entry lies: its bucket (-1: none) and its place in
  // that bucket's array.
  struct EntryPlace {
    int bucket;
    int at;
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
    // Where the entry in the object's first bucket lies, kept here so that
    // an object in one bucket, as most are, needs no listing.
    EntryPlace first;
    // The listings in the object's other buckets, chained, or -1.
    int more_listings;
    // Whether the object is drawn wherever it is, and whether that has been
    // asked since it was indexed.
    bool anywhere;
    bool asked;
    // Whether the record is in the queue of those to ask.
    bool queued;
  };

  // Where the entry of an object in one of its other buckets lies.
  struct Listing {
    EntryPlace place;
    // The record's next listing, or -1; also chains the free listings.
    int next;
  };

  // One object's entry in one bucket: what a query reads of it. A bucket
  // keeps its entries in one array, so a query reads a bucket's objects one
  // after another in memory rather than following a chain from one far
  // place to the next.
  struct Entry {
    // Not owned: as in its record.
    Object *p_o;
    std::uint64_t stamp;
    // The entry's record, and its listing there, or -1 for the record's
    // first bucket.
    int record;
    int listing;
    // Whether the bucket is in the first column, or first row, of the
    // object's buckets.
    bool first_column;
    bool first_row;
  };

  // One bucket holding at least one entry, chained with the other buckets
  // whose coordinates share a hash slot. An emptied bucket is kept, with
  // its array's room, in a chain of free ones for the next bucket to use:
  // a bucket is in use exactly while it has entries.
  struct Bucket {
    long long bx, by;
    std::vector<Entry> entries;
    // The next bucket in the hash slot's chain, or in the free chain; -1:
    // none.
    int next;
  };

  BucketRange bucketsOf(Box world_box) const;
  // Whether a box that moved from before to now still touches the same
  // buckets.
  static bool staysInBuckets(Box now, Box before);
  std::size_t slotOf(long long bx, long long by) const;
  // The record of p_o, or -1.
  int recordOf(const Object *p_o) const;
  // The bucket (bx, by), or -1 when it holds no entry.
  int bucketAt(long long bx, long long by) const;
  // The bucket (bx, by), made when it holds no entry yet.
  int bucketFor(long long bx, long long by);
  // Frees an emptied bucket.
  void freeBucket(int bucket);
  void place(int record);
  void unplace(int record);
  // A listing for one more of record's buckets, chained to its others.
  int newListing(int record);
  // Adds an entry for record to bucket (bx, by), listing -1 being the
  // record's first bucket, and notes where it lies.
  void addEntry(long long bx, long long by, int record, int listing);
  // Takes the entry at place out of its bucket: the bucket's last entry
  // takes its place.
  void removeEntry(EntryPlace place);
  // Where the record or listing of entry notes the entry's place.
  EntryPlace &placeOf(const Entry &entry);
  void growTable();

  std::vector<Record> records;
  std::vector<int> free_records;
  std::vector<Listing> listings;
  int free_listing;
  std::vector<Bucket> buckets;
  int free_bucket;
  // Heads of the bucket chains, one per hash slot; a power of two long, and
  // at least twice as long as there are buckets, free ones included.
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
