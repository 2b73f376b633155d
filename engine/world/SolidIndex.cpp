#include "quillfen/world/internal/SolidIndex.h"

#include <algorithm>
#include <cmath>

#include "quillfen/world/Geometry.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/internal/PlaceIndexing.h"

namespace qf {

namespace {

// The grids: 4-cell buckets for boxes up to 4 cells each way, 32-cell
// buckets for boxes up to 32.
const int GRID_SHIFTS[2] = {2, 5};
const int GRID_LARGEST[2] = {4, 32};

// The bins a grid starts with. A grid holds at most one listing a bin (half
// its room) and grows to twice as many bins as listings, so a bin seldom
// fills and a probe seldom reads on.
const std::size_t FIRST_BINS = 64;

// The most buckets a query may read in one grid; a query that would touch
// more is answered by the caller's scan instead.
const long long MAX_BUCKETS_PER_QUERY = 256;

// The most bins a grid grows to: a listing's place, packed into an int, must
// stay positive. Past it, objects go to the outsized list.
const std::size_t MOST_BINS = std::size_t(1) << 28;

// An object's spatial_slot while it is not indexed.
const int NOT_INDEXED = -1;

// -1, 0 or 1, as value is below, at or above 0.
int signOf(float value) { return (value > 0.0f) - (value < 0.0f); }

// The way the next velocity step along one axis goes: -1, 0 or 1, taking
// the countdown into account, so that a slow object that stays put this
// step is looked for where it is.
int nextStepOf(float velocity, float countdown) {
  // Without a branch: a slow object steps every other time or so, which a
  // branch would guess wrong.
  const int due = !(countdown - std::fabs(velocity) > 0.0f);
  return signOf(velocity) * due;
}

} // namespace

std::uint64_t SolidIndex::Listing::stamp() const {
  return (static_cast<std::uint64_t>(stamp_high) << 32) | stamp_low;
}

void SolidIndex::Listing::setStamp(std::uint64_t stamp) {
  stamp_high = static_cast<std::uint16_t>(stamp >> 32);
  stamp_low = static_cast<std::uint32_t>(stamp);
}

Box SolidIndex::Listing::box() const { return Box(Position(x, y), horizontal, vertical); }

SolidIndex::SolidIndex() : next_stamp(0) {
  for (int g = 0; g < 2; g++) {
    Grid &grid = grids[g];
    grid.shift = GRID_SHIFTS[g];
    grid.largest = GRID_LARGEST[g];
    grid.bins.assign(FIRST_BINS, Bin());
    grid.listed = 0;
    grid.horizontal_count.assign(static_cast<std::size_t>(grid.largest) + 1, 0);
    grid.vertical_count.assign(static_cast<std::size_t>(grid.largest) + 1, 0);
    grid.widest = 1;
    grid.tallest = 1;
  }
}

bool SolidIndex::hits(const Object *p_other, Box box, const Object *p_skip) {
  return p_other != p_skip && boxesOverlap(worldBox(p_other), box) && p_other->isSolid();
}

int SolidIndex::getCount() const {
  return grids[0].listed + grids[1].listed + static_cast<int>(outsized.size());
}

void SolidIndex::setNextStamp(std::uint64_t stamp) { next_stamp = stamp; }

int SolidIndex::gridFor(Box world_box) const {
  const int horizontal = world_box.getHorizontal();
  const int vertical = world_box.getVertical();
  if (horizontal < 1 || vertical < 1)
    return -1;
  for (int g = 0; g < 2; g++)
    if (horizontal <= grids[g].largest && vertical <= grids[g].largest)
      return g;
  return -1;
}

std::size_t SolidIndex::homeOf(const Grid &grid, long long bx, long long by) {
  return static_cast<std::size_t>(bucketHash(bx, by)) & (grid.bins.size() - 1);
}

long long SolidIndex::bucketX(const Grid &grid, const Listing &listing) {
  return bucketOf(listing.x, grid.shift);
}

long long SolidIndex::bucketY(const Grid &grid, const Listing &listing) {
  return bucketOf(listing.y, grid.shift);
}

// A listed object keeps (bin, listing, grid) packed into one int; an
// outsized one -2 less its place in that list.
int SolidIndex::codeOf(int grid, std::size_t bin, int listing) {
  return static_cast<int>(bin << 2) | (listing << 1) | grid;
}

SolidIndex::Place SolidIndex::placeOf(int code) {
  return Place{code & 1, static_cast<std::size_t>(code) >> 2, (code >> 1) & 1};
}

std::uint64_t SolidIndex::nextStamp() {
  if (next_stamp < STAMP_LIMIT)
    return next_stamp++;
  // Every stamp is given: the listings are numbered again, in their order.
  struct Numbered {
    std::uint64_t stamp;
    Listing *p_listing;
    Outsized *p_outsized;
  };
  std::vector<Numbered> all;
  for (Grid &grid : grids)
    for (Bin &bin : grid.bins)
      for (int l = 0; l < 2; l++)
        if (bin.used & (1 << l))
          all.push_back(Numbered{bin.listings[l].stamp(), &bin.listings[l], nullptr});
  for (Outsized &o : outsized)
    all.push_back(Numbered{o.stamp, nullptr, &o});
  std::sort(all.begin(), all.end(),
            [](const Numbered &a, const Numbered &b) { return a.stamp < b.stamp; });
  next_stamp = 0;
  for (Numbered &n : all) {
    if (n.p_listing != nullptr)
      n.p_listing->setStamp(next_stamp++);
    else
      n.p_outsized->stamp = next_stamp++;
  }
  return next_stamp++;
}

void SolidIndex::insert(Object *p_o) {
  remove(p_o);
  const std::uint64_t stamp = nextStamp();
  const Box world_box = worldBox(p_o);
  const int grid = gridFor(world_box);
  if (grid < 0)
    listOutsized(p_o, stamp);
  else
    list(grid, p_o, world_box, stamp);
}

void SolidIndex::remove(Object *p_o) {
  const int code = p_o->spatial_slot;
  if (code == NOT_INDEXED)
    return;
  if (code < NOT_INDEXED) {
    const std::size_t at = static_cast<std::size_t>(-2 - static_cast<long long>(code));
    if (at < outsized.size() && outsized[at].p_o == p_o)
      unlistOutsized(static_cast<int>(at));
    return;
  }
  const Place place = placeOf(code);
  const Grid &grid = grids[place.grid];
  if (place.bin >= grid.bins.size())
    return;
  const Bin &bin = grid.bins[place.bin];
  if ((bin.used & (1 << place.listing)) == 0 || bin.listings[place.listing].p_o != p_o)
    return;
  unlist(place);
  p_o->spatial_slot = NOT_INDEXED;
}

void SolidIndex::update(Object *p_o) {
  const int code = p_o->spatial_slot;
  if (code == NOT_INDEXED)
    return;
  const Box world_box = worldBox(p_o);
  const int grid = gridFor(world_box);
  if (code < NOT_INDEXED) {
    if (grid < 0)
      return; // still outsized: a query reads its box from the object
    const std::size_t at = static_cast<std::size_t>(-2 - static_cast<long long>(code));
    if (at >= outsized.size() || outsized[at].p_o != p_o)
      return;
    const std::uint64_t stamp = outsized[at].stamp;
    unlistOutsized(static_cast<int>(at));
    list(grid, p_o, world_box, stamp);
    return;
  }
  const Place place = placeOf(code);
  Grid &old_grid = grids[place.grid];
  if (place.bin >= old_grid.bins.size())
    return;
  Bin &bin = old_grid.bins[place.bin];
  Listing &listing = bin.listings[place.listing];
  if ((bin.used & (1 << place.listing)) == 0 || listing.p_o != p_o)
    return;
  const int x = world_box.getCorner().getX();
  const int y = world_box.getCorner().getY();
  if (grid == place.grid && sameBucket(x, listing.x, old_grid.shift) &&
      sameBucket(y, listing.y, old_grid.shift)) {
    // Most moves stay in their bucket: the listing is rewritten in place.
    listing.x = x;
    listing.y = y;
    const int horizontal = world_box.getHorizontal();
    const int vertical = world_box.getVertical();
    if (horizontal == listing.horizontal && vertical == listing.vertical)
      return;
    count(old_grid, listing.horizontal, listing.vertical, -1);
    listing.horizontal = static_cast<std::uint8_t>(horizontal);
    listing.vertical = static_cast<std::uint8_t>(vertical);
    count(old_grid, horizontal, vertical, 1);
    return;
  }
  const std::uint64_t stamp = listing.stamp();
  unlist(place);
  p_o->spatial_slot = NOT_INDEXED;
  if (grid < 0)
    listOutsized(p_o, stamp);
  else
    list(grid, p_o, world_box, stamp);
}

void SolidIndex::list(int g, Object *p_o, Box world_box, std::uint64_t stamp) {
  Grid &grid = grids[g];
  if (static_cast<std::size_t>(grid.listed) + 1 > grid.bins.size()) {
    if (grid.bins.size() >= MOST_BINS) {
      listOutsized(p_o, stamp);
      return;
    }
    grow(g);
  }
  const int x = world_box.getCorner().getX();
  const int y = world_box.getCorner().getY();
  const std::size_t mask = grid.bins.size() - 1;
  const std::size_t home = homeOf(grid, bucketOf(x, grid.shift), bucketOf(y, grid.shift));
  // The first bin from the home with room; the bins passed count it.
  std::size_t i = home;
  for (; grid.bins[i].used == 3; i = (i + 1) & mask)
    grid.bins[i].passing++;
  Bin &bin = grid.bins[i];
  const int at = (bin.used & 1) ? 1 : 0;
  bin.used = static_cast<std::uint8_t>(bin.used | (1 << at));
  Listing &listing = bin.listings[at];
  listing.p_o = p_o;
  listing.x = x;
  listing.y = y;
  listing.horizontal = static_cast<std::uint8_t>(world_box.getHorizontal());
  listing.vertical = static_cast<std::uint8_t>(world_box.getVertical());
  listing.setStamp(stamp);
  p_o->spatial_slot = codeOf(g, i, at);
  grid.listed++;
  count(grid, listing.horizontal, listing.vertical, 1);
}

void SolidIndex::unlist(const Place &place) {
  Grid &grid = grids[place.grid];
  Bin &bin = grid.bins[place.bin];
  const Listing &listing = bin.listings[place.listing];
  count(grid, listing.horizontal, listing.vertical, -1);
  grid.listed--;
  // The bins from the listing's home up to its own no longer see it pass.
  const std::size_t mask = grid.bins.size() - 1;
  for (std::size_t i = homeOf(grid, bucketX(grid, listing), bucketY(grid, listing));
       i != place.bin; i = (i + 1) & mask)
    grid.bins[i].passing--;
  bin.used = static_cast<std::uint8_t>(bin.used & ~(1 << place.listing));
}

void SolidIndex::listOutsized(Object *p_o, std::uint64_t stamp) {
  p_o->spatial_slot = -2 - static_cast<int>(outsized.size());
  outsized.push_back(Outsized{p_o, stamp});
}

void SolidIndex::unlistOutsized(int at) {
  // The last of the list takes the freed place.
  outsized[static_cast<std::size_t>(at)] = outsized.back();
  outsized[static_cast<std::size_t>(at)].p_o->spatial_slot = -2 - at;
  outsized.pop_back();
}

void SolidIndex::count(Grid &grid, int horizontal, int vertical, int change) {
  grid.horizontal_count[static_cast<std::size_t>(horizontal)] += change;
  grid.vertical_count[static_cast<std::size_t>(vertical)] += change;
  grid.widest = std::max(grid.widest, change > 0 ? horizontal : 1);
  grid.tallest = std::max(grid.tallest, change > 0 ? vertical : 1);
  while (grid.widest > 1 && grid.horizontal_count[static_cast<std::size_t>(grid.widest)] == 0)
    grid.widest--;
  while (grid.tallest > 1 && grid.vertical_count[static_cast<std::size_t>(grid.tallest)] == 0)
    grid.tallest--;
}

void SolidIndex::grow(int g) {
  Grid &grid = grids[g];
  std::size_t size = FIRST_BINS;
  while (size < 2 * (static_cast<std::size_t>(grid.listed) + 1) && size < MOST_BINS)
    size *= 2;
  std::vector<Bin> old(size, Bin());
  old.swap(grid.bins);
  grid.listed = 0;
  std::fill(grid.horizontal_count.begin(), grid.horizontal_count.end(), 0);
  std::fill(grid.vertical_count.begin(), grid.vertical_count.end(), 0);
  grid.widest = 1;
  grid.tallest = 1;
  for (const Bin &bin : old)
    for (int l = 0; l < 2; l++)
      if (bin.used & (1 << l)) {
        const Listing &listing = bin.listings[l];
        list(g, listing.p_o, listing.box(), listing.stamp());
      }
}

void SolidIndex::prefetch(const Object *p_o) const {
  const int code = p_o->spatial_slot;
  if (code < 0)
    return;
  const Place place = placeOf(code);
  const Grid &grid = grids[place.grid];
  if (place.bin >= grid.bins.size())
    return;
  // The listing the move rewrites or clears; mostly also the bin its
  // search reads. Each bin is fetched with the one after it, where the
  // listings of a full bin go on and which a search reads next.
  const std::size_t mask = grid.bins.size() - 1;
  __builtin_prefetch(&grid.bins[place.bin]);
  __builtin_prefetch(&grid.bins[(place.bin + 1) & mask]);
  // The bin the search starts from: that of the bucket the object's next
  // step leads into, which is mostly its own. Fetched even when it is the
  // listing's: a test would guess wrong too often to pay.
  const Position corner = worldBox(p_o).getCorner();
  const long long next_x = static_cast<long long>(corner.getX()) +
                           nextStepOf(p_o->x_velocity, p_o->x_velocity_countdown);
  const long long next_y = static_cast<long long>(corner.getY()) +
                           nextStepOf(p_o->y_velocity, p_o->y_velocity_countdown);
  const std::size_t home = homeOf(grid, bucketOf(next_x, grid.shift), bucketOf(next_y, grid.shift));
  __builtin_prefetch(&grid.bins[home]);
  __builtin_prefetch(&grid.bins[(home + 1) & mask]);
}

SolidIndex::Range SolidIndex::rangeOf(const Grid &grid, Box box) {
  const long long x = box.getCorner().getX();
  const long long y = box.getCorner().getY();
  return Range{bucketOf(x - (grid.widest - 1), grid.shift), bucketOf(y - (grid.tallest - 1), grid.shift),
               bucketOf(lastCell(x, box.getHorizontal()), grid.shift),
               bucketOf(lastCell(y, box.getVertical()), grid.shift)};
}

void SolidIndex::collectFrom(const Grid &grid, const Range &range, Box box,
                             const Object *p_skip) const {
  // A listed box is at least a cell each way, so it overlaps box exactly
  // when each of its sides starts at or before box's last cell and ends at
  // or after box's first: the overlap test, without its branches.
  const long long first_x = box.getCorner().getX();
  const long long first_y = box.getCorner().getY();
  const long long last_x = lastCell(first_x, box.getHorizontal());
  const long long last_y = lastCell(first_y, box.getVertical());
  const std::size_t mask = grid.bins.size() - 1;
  for (long long by = range.y0; by <= range.y1; by++) {
    for (long long bx = range.x0; bx <= range.x1; bx++) {
      std::size_t i = homeOf(grid, bx, by);
      for (std::size_t read = 0; read <= mask; read++, i = (i + 1) & mask) {
        const Bin &bin = grid.bins[i];
        bool meets[2];
        for (int l = 0; l < 2; l++) {
          const Listing &listing = bin.listings[l];
          const long long x = listing.x;
          const long long y = listing.y;
          meets[l] = ((bin.used >> l) & 1) & (listing.p_o != p_skip) & (x <= last_x) &
                     (first_x <= x + listing.horizontal - 1) & (y <= last_y) &
                     (first_y <= y + listing.vertical - 1);
        }
        // Listings of other buckets sharing the bin are no concern of this
        // bucket's: one listed in a bucket of the range is met when that
        // bucket is read, so only this bucket's are taken.
        for (int l = 0; l < 2; l++)
          if (meets[l] && bucketX(grid, bin.listings[l]) == bx &&
              bucketY(grid, bin.listings[l]) == by && bin.listings[l].p_o->isSolid())
            found.push_back(StampedObject{bin.listings[l].stamp(), bin.listings[l].p_o});
        if (bin.passing == 0)
          break;
      }
    }
  }
}

bool SolidIndex::collect(Box box, const Object *p_skip, std::vector<Object *> &result) const {
  Range ranges[2];
  for (int g = 0; g < 2; g++) {
    if (grids[g].listed == 0)
      continue;
    ranges[g] = rangeOf(grids[g], box);
    if ((ranges[g].x1 - ranges[g].x0 + 1) * (ranges[g].y1 - ranges[g].y0 + 1) >
        MAX_BUCKETS_PER_QUERY)
      return false;
  }
  found.clear();
  for (int g = 0; g < 2; g++)
    if (grids[g].listed != 0)
      collectFrom(grids[g], ranges[g], box, p_skip);
  for (const Outsized &o : outsized)
    if (hits(o.p_o, box, p_skip))
      found.push_back(StampedObject{o.stamp, o.p_o});
  appendInStampOrder(found, result);
  return true;
}

} // namespace qf
