#include "quillfen/world/internal/VisibleIndex.h"

#include <algorithm>

#include "quillfen/world/Geometry.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/internal/PlaceIndexing.h"

namespace qf {

namespace {

// The hash slots a new index starts with.
const std::size_t FIRST_TABLE_SIZE = 64;

// The hash slots kept for each listing, at least.
const std::size_t TABLE_SLOTS_PER_LISTING = 4;

} // namespace

long long VisibleIndex::BucketRange::count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }

VisibleIndex::VisibleIndex()
    : free_listing(-1), listing_count(0), record_count(0),
      table(FIRST_TABLE_SIZE, -1), next_stamp(0) {}

int VisibleIndex::getCount() const { return record_count; }

VisibleIndex::BucketRange VisibleIndex::bucketsOf(Box world_box) const {
  const long long x = world_box.getCorner().getX();
  const long long y = world_box.getCorner().getY();
  return BucketRange{bucketOf(x, VISIBLE_BUCKET_SHIFT), bucketOf(y, VISIBLE_BUCKET_SHIFT),
                     bucketOf(lastCell(x, world_box.getHorizontal()), VISIBLE_BUCKET_SHIFT),
                     bucketOf(lastCell(y, world_box.getVertical()), VISIBLE_BUCKET_SHIFT)};
}

std::size_t VisibleIndex::slotOf(long long bx, long long by) const {
  return static_cast<std::size_t>(bucketHash(bx, by)) & (table.size() - 1);
}

int VisibleIndex::recordOf(const Object *p_o) const {
  const int slot = p_o->visible_slot;
  if (slot < 0 || static_cast<std::size_t>(slot) >= records.size())
    return -1;
  return records[static_cast<std::size_t>(slot)].p_o == p_o ? slot : -1;
}

void VisibleIndex::insert(Object *p_o) {
  remove(p_o);
  int record = 0;
  bool queued = false;
  if (free_records.empty()) {
    record = static_cast<int>(records.size());
    records.push_back(Record());
  } else {
    record = free_records.back();
    free_records.pop_back();
    queued = records[static_cast<std::size_t>(record)].queued;
  }
  records[static_cast<std::size_t>(record)] = Record{
      p_o, next_stamp++, bucketsOf(worldBox(p_o)), -1, -1, false, false, true};
  p_o->visible_slot = record;
  record_count++;
  // A record is queued at most once, so the queue never outgrows the records.
  if (!queued)
    unasked.push_back(record);
  place(record);
}

void VisibleIndex::remove(Object *p_o) {
  const int record = recordOf(p_o);
  if (record < 0)
    return;
  unplace(record);
  Record &r = records[static_cast<std::size_t>(record)];
  r.p_o = nullptr;
  r.anywhere = false;
  free_records.push_back(record);
  p_o->visible_slot = -1;
  record_count--;
}

void VisibleIndex::update(Object *p_o, Box old_world_box) {
  // Most moves stay within their buckets: those are settled by comparing
  // the box's first and last cells with where they were, without reading
  // the record, whose range is always that of the box before the change.
  const Box world_box = worldBox(p_o);
  if (staysInBuckets(world_box, old_world_box))
    return;
  const int record = recordOf(p_o);
  if (record < 0)
    return;
  Record &r = records[static_cast<std::size_t>(record)];
  const BucketRange range = bucketsOf(world_box);
  if (range == r.range)
    return;
  unplace(record);
  r.range = range;
  place(record);
}

bool VisibleIndex::staysInBuckets(Box now, Box before) {
  const long long x = now.getCorner().getX();
  const long long y = now.getCorner().getY();
  const long long old_x = before.getCorner().getX();
  const long long old_y = before.getCorner().getY();
  return sameBucket(x, old_x, VISIBLE_BUCKET_SHIFT) && sameBucket(y, old_y, VISIBLE_BUCKET_SHIFT) &&
         sameBucket(lastCell(x, now.getHorizontal()), lastCell(old_x, before.getHorizontal()),
                    VISIBLE_BUCKET_SHIFT) &&
         sameBucket(lastCell(y, now.getVertical()), lastCell(old_y, before.getVertical()),
                    VISIBLE_BUCKET_SHIFT);
}

void VisibleIndex::place(int record) {
  Record &r = records[static_cast<std::size_t>(record)];
  r.first_listing = -1;
  if (r.anywhere || r.range.count() > MAX_BUCKETS_PER_BOX) {
    r.overflow_at = static_cast<int>(overflow.size());
    overflow.push_back(record);
    return;
  }
  for (long long by = r.range.y0; by <= r.range.y1; by++)
    for (long long bx = r.range.x0; bx <= r.range.x1; bx++)
      link(bx, by, record);
}

void VisibleIndex::unplace(int record) {
  Record &r = records[static_cast<std::size_t>(record)];
  if (r.overflow_at >= 0) {
    // The last of the overflow list takes the freed place.
    const int last = overflow.back();
    overflow[static_cast<std::size_t>(r.overflow_at)] = last;
    records[static_cast<std::size_t>(last)].overflow_at = r.overflow_at;
    overflow.pop_back();
    r.overflow_at = -1;
    return;
  }
  while (r.first_listing >= 0) {
    const int listing = r.first_listing;
    r.first_listing = listings[static_cast<std::size_t>(listing)].next_of_record;
    unlink(listing);
  }
}

void VisibleIndex::link(long long bx, long long by, int record) {
  if (TABLE_SLOTS_PER_LISTING * static_cast<std::size_t>(listing_count) >= table.size())
    growTable();
  int listing = free_listing;
  if (listing >= 0) {
    free_listing = listings[static_cast<std::size_t>(listing)].next;
  } else {
    listing = static_cast<int>(listings.size());
    listings.push_back(Listing());
  }
  Record &r = records[static_cast<std::size_t>(record)];
  int &head = table[slotOf(bx, by)];
  if (head >= 0)
    listings[static_cast<std::size_t>(head)].previous = listing;
  listings[static_cast<std::size_t>(listing)] = Listing{
      bx, by, r.p_o, r.stamp, head, -1, r.first_listing, bx == r.range.x0, by == r.range.y0};
  head = listing;
  r.first_listing = listing;
  listing_count++;
}

void VisibleIndex::unlink(int listing) {
  Listing &l = listings[static_cast<std::size_t>(listing)];
  if (l.previous >= 0)
    listings[static_cast<std::size_t>(l.previous)].next = l.next;
  else
    table[slotOf(l.bx, l.by)] = l.next;
  if (l.next >= 0)
    listings[static_cast<std::size_t>(l.next)].previous = l.previous;
  l.p_o = nullptr;
  l.next = free_listing;
  free_listing = listing;
  listing_count--;
}

void VisibleIndex::growTable() {
  table.assign(table.size() * 2, -1);
  for (std::size_t i = 0; i < listings.size(); i++) {
    Listing &l = listings[i];
    if (l.p_o == nullptr)
      continue;
    int &head = table[slotOf(l.bx, l.by)];
    if (head >= 0)
      listings[static_cast<std::size_t>(head)].previous = static_cast<int>(i);
    l.next = head;
    l.previous = -1;
    head = static_cast<int>(i);
  }
}

void VisibleIndex::sortOutDrawnAnywhere() {
  for (int record : unasked) {
    Record &r = records[static_cast<std::size_t>(record)];
    r.queued = false;
    if (r.p_o == nullptr || r.asked)
      continue;
    r.asked = true;
    if (!r.p_o->isViewObject())
      continue;
    unplace(record);
    r.anywhere = true;
    place(record);
  }
  unasked.clear();
}

bool VisibleIndex::collect(Box box, std::vector<Object *> &result) const {
  const BucketRange query = bucketsOf(box);
  if (query.count() > MAX_BUCKETS_PER_VIEW)
    return false;
  found.clear();
  for (long long by = query.y0; by <= query.y1; by++) {
    for (long long bx = query.x0; bx <= query.x1; bx++) {
      for (int i = table[slotOf(bx, by)]; i >= 0; i = listings[static_cast<std::size_t>(i)].next) {
        const Listing &l = listings[static_cast<std::size_t>(i)];
        if (l.bx != bx || l.by != by)
          continue;
        // An object listed in several of these buckets is taken only in the
        // first of them that the walk reaches: the first column (row) both
        // share, which is the first of the object's or of the query's.
        if (!(l.first_column || bx == query.x0) || !(l.first_row || by == query.y0))
          continue;
        if (boxesOverlap(worldBox(l.p_o), box))
          found.push_back(StampedObject{l.stamp, l.p_o});
      }
    }
  }
  for (int record : overflow) {
    const Record &r = records[static_cast<std::size_t>(record)];
    if (r.anywhere || boxesOverlap(worldBox(r.p_o), box))
      found.push_back(StampedObject{r.stamp, r.p_o});
  }
  appendInStampOrder(found, result);
  return true;
}

} // namespace qf
