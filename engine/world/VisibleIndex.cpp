#include "quillfen/world/internal/VisibleIndex.h"

#include <algorithm>

#include "quillfen/world/Geometry.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/internal/PlaceIndexing.h"

namespace qf {

namespace {

// The hash slots a new index starts with.
const std::size_t FIRST_TABLE_SIZE = 64;

// The hash slots kept for each bucket, at least.
const std::size_t TABLE_SLOTS_PER_BUCKET = 2;

// How many entries ahead of the one a query tests it starts fetching the
// object.
const std::size_t QUERY_PREFETCH_AHEAD = 8;

// Takes an item from pool: the first of its free ones, chained from
// free_head through their next, or else a new one at its end.
template <class T> int takeFrom(std::vector<T> &pool, int &free_head) {
  if (free_head < 0) {
    pool.push_back(T());
    return static_cast<int>(pool.size()) - 1;
  }
  const int taken = free_head;
  free_head = pool[static_cast<std::size_t>(taken)].next;
  return taken;
}

} // namespace

long long VisibleIndex::BucketRange::count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }

VisibleIndex::VisibleIndex()
    : free_listing(-1), free_bucket(-1), table(FIRST_TABLE_SIZE, -1), next_stamp(0) {}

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
      p_o, next_stamp++, bucketsOf(worldBox(p_o)), -1, EntryPlace{-1, 0}, -1, false, false, true};
  p_o->visible_slot = record;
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
  unplace(record);
  records[static_cast<std::size_t>(record)].range = bucketsOf(world_box);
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
  r.first.bucket = -1;
  r.more_listings = -1;
  if (r.anywhere || r.range.count() > MAX_BUCKETS_PER_BOX) {
    r.overflow_at = static_cast<int>(overflow.size());
    overflow.push_back(record);
    return;
  }
  const BucketRange range = r.range;
  for (long long by = range.y0; by <= range.y1; by++)
    for (long long bx = range.x0; bx <= range.x1; bx++)
      addEntry(bx, by, record, bx == range.x0 && by == range.y0 ? -1 : newListing(record));
}

int VisibleIndex::newListing(int record) {
  const int listing = takeFrom(listings, free_listing);
  Record &r = records[static_cast<std::size_t>(record)];
  listings[static_cast<std::size_t>(listing)].next = r.more_listings;
  r.more_listings = listing;
  return listing;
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
  if (r.first.bucket >= 0)
    removeEntry(r.first);
  r.first.bucket = -1;
  while (r.more_listings >= 0) {
    const int listing = r.more_listings;
    Listing &l = listings[static_cast<std::size_t>(listing)];
    r.more_listings = l.next;
    removeEntry(l.place);
    l.next = free_listing;
    free_listing = listing;
  }
}

int VisibleIndex::bucketAt(long long bx, long long by) const {
  for (int b = table[slotOf(bx, by)]; b >= 0; b = buckets[static_cast<std::size_t>(b)].next) {
    const Bucket &bucket = buckets[static_cast<std::size_t>(b)];
    if (bucket.bx == bx && bucket.by == by)
      return b;
  }
  return -1;
}

int VisibleIndex::bucketFor(long long bx, long long by) {
  const int found_bucket = bucketAt(bx, by);
  if (found_bucket >= 0)
    return found_bucket;
  if (free_bucket < 0 && TABLE_SLOTS_PER_BUCKET * (buckets.size() + 1) > table.size())
    growTable();
  const int b = takeFrom(buckets, free_bucket);
  Bucket &bucket = buckets[static_cast<std::size_t>(b)];
  int &head = table[slotOf(bx, by)];
  bucket.bx = bx;
  bucket.by = by;
  bucket.next = head;
  head = b;
  return b;
}

void VisibleIndex::freeBucket(int b) {
  Bucket &bucket = buckets[static_cast<std::size_t>(b)];
  int *p_link = &table[slotOf(bucket.bx, bucket.by)];
  while (*p_link != b)
    p_link = &buckets[static_cast<std::size_t>(*p_link)].next;
  *p_link = bucket.next;
  bucket.next = free_bucket;
  free_bucket = b;
}

VisibleIndex::EntryPlace &VisibleIndex::placeOf(const Entry &entry) {
  if (entry.listing < 0)
    return records[static_cast<std::size_t>(entry.record)].first;
  return listings[static_cast<std::size_t>(entry.listing)].place;
}

void VisibleIndex::addEntry(long long bx, long long by, int record, int listing) {
  const int b = bucketFor(bx, by);
  const Record &r = records[static_cast<std::size_t>(record)];
  std::vector<Entry> &entries = buckets[static_cast<std::size_t>(b)].entries;
  entries.push_back(Entry{r.p_o, r.stamp, record, listing, bx == r.range.x0, by == r.range.y0});
  placeOf(entries.back()) = EntryPlace{b, static_cast<int>(entries.size()) - 1};
}

void VisibleIndex::removeEntry(EntryPlace place) {
  std::vector<Entry> &entries = buckets[static_cast<std::size_t>(place.bucket)].entries;
  const std::size_t i = static_cast<std::size_t>(place.at);
  if (i + 1 != entries.size()) {
    entries[i] = entries.back();
    placeOf(entries[i]).at = place.at;
  }
  entries.pop_back();
  if (entries.empty())
    freeBucket(place.bucket);
}

void VisibleIndex::growTable() {
  table.assign(table.size() * 2, -1);
  for (std::size_t b = 0; b < buckets.size(); b++) {
    Bucket &bucket = buckets[b];
    if (bucket.entries.empty())
      continue;
    int &head = table[slotOf(bucket.bx, bucket.by)];
    bucket.next = head;
    head = static_cast<int>(b);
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
      const int b = bucketAt(bx, by);
      if (b < 0)
        continue;
      const std::vector<Entry> &entries = buckets[static_cast<std::size_t>(b)].entries;
      for (std::size_t i = 0; i < entries.size(); i++) {
        // Each entry's object is read for its box, and the objects lie
        // anywhere in memory: the one a few entries on is fetched ahead.
        if (i + QUERY_PREFETCH_AHEAD < entries.size())
          __builtin_prefetch(entries[i + QUERY_PREFETCH_AHEAD].p_o);
        const Entry &e = entries[i];
        // An object listed in several of these buckets is taken only in the
        // first of them that the walk reaches: the first column (row) both
        // share, which is the first of the object's or of the query's.
        if (!(e.first_column || bx == query.x0) || !(e.first_row || by == query.y0))
          continue;
        if (boxesOverlap(worldBox(e.p_o), box))
          found.push_back(StampedObject{e.stamp, e.p_o});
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
