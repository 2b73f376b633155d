/*
 * Answers which solid objects overlap a box by testing those listed in the buckets of cells the
 * box touches, plus a short overflow list. Each object has one record holding its bucket range,
 * and one listing per bucket chained from a hash table; an object spanning too many buckets goes
 * to the overflow list instead. A change to an object's box must be followed by an update, or a
 * query may miss it. Hits are sorted by stamp, so results come in insertion order.
 */
#include "quillfen/world/internal/SpatialIndex.h"

#include <algorithm>

#include "quillfen/world/Geometry.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/ObjectList.h"

namespace qf {

namespace {

// The hash slots a new index starts with.
const std::size_t FIRST_TABLE_SIZE = 64;

// The bucket holding cell, for cells of either sign.
long long bucketOf(long long cell) {
  long long bucket = cell / BUCKET_SIZE;
  // Division rounds towards zero, so a negative cell inside a bucket needs one less. With buckets
  // of 16 cells, cell -1 gives 0 and becomes -1, while cell -16 divides evenly and stays -1.
  if (cell % BUCKET_SIZE < 0)
    bucket--;
  return bucket;
}

// The last cell a box side from first with length cells can meet. The overlap
// test counts a box's corner as met whenever it lies inside the other box,
// whatever its own length, so a length below one still reaches the corner.
long long lastCell(long long first, int length) { return first + std::max(length, 1) - 1; }

} // namespace

long long SpatialIndex::BucketRange::count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }

SpatialIndex::SpatialIndex()
    : free_listing(-1), listing_count(0), table(FIRST_TABLE_SIZE, -1), next_stamp(0) {}

// Box and solidity are read from the object at query time, so a change of solidity needs no update
// here.
bool SpatialIndex::hits(const Object *p_other, Box box, const Object *p_skip) {
  return p_other != p_skip && boxesOverlap(worldBox(p_other), box) && p_other->isSolid();
}

SpatialIndex::BucketRange SpatialIndex::bucketsOf(Box world_box) {
  const long long x = world_box.getCorner().getX();
  const long long y = world_box.getCorner().getY();
  return BucketRange{bucketOf(x), bucketOf(y), bucketOf(lastCell(x, world_box.getHorizontal())),
                     bucketOf(lastCell(y, world_box.getVertical()))};
}

// The mask works only while the table size is a power of two, which starting at 64 and doubling
// keeps true. The shift brings high bits down into the low ones the mask keeps.
std::size_t SpatialIndex::slotOf(long long bx, long long by) const {
  std::uint64_t hash = static_cast<std::uint64_t>(bx) * 0x9E3779B97F4A7C15ULL;
  hash ^= static_cast<std::uint64_t>(by) * 0xC2B2AE3D27D4EB4FULL;
  hash ^= hash >> 29;
  return static_cast<std::size_t>(hash) & (table.size() - 1);
}

// The slot an object carries counts only if the record there points back at it; otherwise the
// object is taken as not indexed.
int SpatialIndex::recordOf(const Object *p_o) const {
  const int slot = p_o->spatial_slot;
  if (slot < 0 || static_cast<std::size_t>(slot) >= records.size())
    return -1;
  return records[static_cast<std::size_t>(slot)].p_o == p_o ? slot : -1;
}

void SpatialIndex::insert(Object *p_o) {
  // Inserting an object again drops its old record first, so it is never listed twice, and its new
  // stamp moves it to the end of the order.
  remove(p_o);
  int record = 0;
  if (free_records.empty()) {
    record = static_cast<int>(records.size());
    records.push_back(Record());
  } else {
    record = free_records.back();
    free_records.pop_back();
  }
  records[static_cast<std::size_t>(record)] =
      Record{p_o, next_stamp++, bucketsOf(worldBox(p_o)), -1};
  p_o->spatial_slot = record;
  place(record);
}

void SpatialIndex::remove(Object *p_o) {
  const int record = recordOf(p_o);
  if (record < 0)
    return;
  // Must come before the record is cleared, since the listings are found by the object's pointer.
  unplace(record);
  records[static_cast<std::size_t>(record)].p_o = nullptr;
  free_records.push_back(record);
  p_o->spatial_slot = -1;
}

void SpatialIndex::update(Object *p_o) {
  const int record = recordOf(p_o);
  if (record < 0)
    return;
  const BucketRange range = bucketsOf(worldBox(p_o));
  Record &r = records[static_cast<std::size_t>(record)];
  // Listings hold buckets, not boxes, so a move within the same range leaves nothing to change.
  if (range == r.range)
    return;
  // The old range must still be in the record here, as it tells which buckets to unlink from. The
  // stamp stays, so a move keeps the object's order.
  unplace(record);
  r.range = range;
  place(record);
}

void SpatialIndex::place(int record) {
  Record &r = records[static_cast<std::size_t>(record)];
  if (r.range.count() > MAX_BUCKETS_PER_BOX) {
    r.overflow_at = static_cast<int>(overflow.size());
    overflow.push_back(record);
    return;
  }
  for (long long by = r.range.y0; by <= r.range.y1; by++)
    for (long long bx = r.range.x0; bx <= r.range.x1; bx++)
      link(bx, by, r);
}

void SpatialIndex::unplace(int record) {
  Record &r = records[static_cast<std::size_t>(record)];
  if (r.overflow_at >= 0) {
    // The last of the overflow list takes the freed place.
    const int last = overflow.back();
    overflow[static_cast<std::size_t>(r.overflow_at)] = last;
    records[static_cast<std::size_t>(last)].overflow_at = r.overflow_at;
    overflow.pop_back();
    // Comes last because, when this record is itself the end of the list, the lines above have
    // just rewritten its place.
    r.overflow_at = -1;
    return;
  }
  for (long long by = r.range.y0; by <= r.range.y1; by++)
    for (long long bx = r.range.x0; bx <= r.range.x1; bx++)
      unlink(bx, by, r.p_o);
}

void SpatialIndex::link(long long bx, long long by, const Record &r) {
  // Growing comes before the slot is looked up, as it changes both the table's storage and the
  // mask. With 64 slots, the 65th listing doubles the table.
  if (static_cast<std::size_t>(listing_count) >= table.size())
    growTable();
  int listing = free_listing;
  if (listing >= 0) {
    free_listing = listings[static_cast<std::size_t>(listing)].next;
  } else {
    listing = static_cast<int>(listings.size());
    listings.push_back(Listing());
  }
  int &head = table[slotOf(bx, by)];
  listings[static_cast<std::size_t>(listing)] =
      Listing{bx, by, r.p_o, r.stamp, head, bx == r.range.x0, by == r.range.y0};
  head = listing;
  listing_count++;
}

void SpatialIndex::unlink(long long bx, long long by, const Object *p_o) {
  int *p_link = &table[slotOf(bx, by)];
  while (*p_link >= 0) {
    Listing &l = listings[static_cast<std::size_t>(*p_link)];
    if (l.p_o == p_o && l.bx == bx && l.by == by) {
      const int listing = *p_link;
      *p_link = l.next;
      // The null marks the listing as free, so growTable leaves its link in the free chain alone.
      l.p_o = nullptr;
      l.next = free_listing;
      free_listing = listing;
      listing_count--;
      return;
    }
    p_link = &l.next;
  }
}

void SpatialIndex::growTable() {
  table.assign(table.size() * 2, -1);
  for (std::size_t i = 0; i < listings.size(); i++) {
    Listing &l = listings[i];
    if (l.p_o == nullptr)
      continue;
    int &head = table[slotOf(l.bx, l.by)];
    l.next = head;
    head = static_cast<int>(i);
  }
}

// Returns false, with result untouched, when the box spans too many buckets. The hits gather in a
// member reused between calls, so two queries on one index must not overlap.
bool SpatialIndex::collect(Box box, const Object *p_skip, ObjectList &result) const {
  const BucketRange query = bucketsOf(box);
  if (query.count() > MAX_BUCKETS_PER_BOX)
    return false;
  found.clear();
  for (long long by = query.y0; by <= query.y1; by++) {
    for (long long bx = query.x0; bx <= query.x1; bx++) {
      for (int i = table[slotOf(bx, by)]; i >= 0; i = listings[static_cast<std::size_t>(i)].next) {
        const Listing &l = listings[static_cast<std::size_t>(i)];
        // Different buckets can share a hash slot, so the chain may hold listings of others.
        if (l.bx != bx || l.by != by)
          continue;
        // An object listed in several of these buckets is taken only in the
        // first of them that the walk reaches: the first column (row) both
        // share, which is the first of the object's or of the query's.
        if (!(l.first_column || bx == query.x0) || !(l.first_row || by == query.y0))
          continue;
        // For an object in columns 2 to 4 and a query over 3 to 5, column 3 passes as the query's
        // first and column 4 is passed over.
        if (hits(l.p_o, box, p_skip))
          found.push_back(Found{l.stamp, l.p_o});
      }
    }
  }
  // Overflow records have no listings, so nothing found here repeats a hit from the buckets.
  for (int record : overflow) {
    const Record &r = records[static_cast<std::size_t>(record)];
    if (hits(r.p_o, box, p_skip))
      found.push_back(Found{r.stamp, r.p_o});
  }
  std::sort(found.begin(), found.end(),
            [](const Found &a, const Found &b) { return a.stamp < b.stamp; });
  for (const Found &f : found)
    result.insert(f.p_o);
  return true;
}

} // namespace qf
