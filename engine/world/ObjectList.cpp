/*
 * Keeps an ordered run of object pointers inside a larger block: slots is the block, items the
 * start of the run, which may lie further in after removals near the front. insert first makes
 * room, by doubling a full block or sliding the run back to the front, then appends. remove finds
 * the item and leaves the closing of the gap to removeAt.
 */
#include "quillfen/world/ObjectList.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace qf {

namespace {

// A block of n pointer slots, or null.
Object **allocateSlots(int n) {
  return static_cast<Object **>(std::malloc(sizeof(Object *) * static_cast<std::size_t>(n)));
}

} // namespace

ObjectList::ObjectList() : count(0), capacity(1), slots(allocateSlots(1)), items(slots) {
  if (slots == nullptr)
    capacity = 0;
}

ObjectList::ObjectList(const ObjectList &other)
    : count(0), capacity(0), slots(nullptr), items(nullptr) {
  *this = other;
}

ObjectList &ObjectList::operator=(const ObjectList &other) {
  if (this == &other)
    return *this;
  // The copy gets the other list's capacity, but its items start at the first slot, so room at the
  // other's front becomes room at the end. If the allocation fails, this list ends up empty.
  Object **copy = other.capacity > 0 ? allocateSlots(other.capacity) : nullptr;
  std::free(slots);
  slots = copy;
  items = copy;
  if (copy == nullptr) {
    count = 0;
    capacity = 0;
    return *this;
  }
  std::memcpy(copy, other.items, sizeof(Object *) * static_cast<std::size_t>(other.count));
  count = other.count;
  capacity = other.capacity;
  return *this;
}

ObjectList::~ObjectList() { std::free(slots); }

int ObjectList::grow() {
  if (capacity > INT_MAX / 2)
    return -1;
  // Doubling zero would stay at zero, so an empty block starts at 1: 1, 2, 4, 8.
  int new_capacity = capacity == 0 ? 1 : capacity * 2;
  void *grown = std::realloc(slots, sizeof(Object *) * static_cast<std::size_t>(new_capacity));
  if (grown == nullptr)
    return -1;
  slots = static_cast<Object **>(grown);
  // insert calls grow on a full list, whose run starts at the first slot, so no offset is lost.
  items = slots;
  capacity = new_capacity;
  return 0;
}

int ObjectList::insert(Object *p_o) {
  if (p_o == nullptr)
    return -1;
  if (count == capacity && grow() != 0)
    return -1;
  if (items + count == slots + capacity) {
    // The end of the slots is reached with room left at the front.
    std::memmove(slots, items, sizeof(Object *) * static_cast<std::size_t>(count));
    items = slots;
  }
  items[count++] = p_o;
  return 0;
}

int ObjectList::remove(Object *p_o) {
  for (int i = 0; i < count; i++) {
    if (items[i] != p_o)
      continue;
    removeAt(i);
    return 0;
  }
  return -1;
}

void ObjectList::removeAt(int i) {
  // With 5 items, taking out place 1 moves one item up and advances items; place 2 moves the two
  // after it down.
  if (i < count / 2) {
    std::memmove(items + 1, items, sizeof(Object *) * static_cast<std::size_t>(i));
    items++;
  } else {
    std::memmove(items + i, items + i + 1, sizeof(Object *) * static_cast<std::size_t>(count - i - 1));
  }
  count--;
}

void ObjectList::clear() {
  count = 0;
  items = slots;
}

int ObjectList::getCount() const { return count; }

bool ObjectList::isEmpty() const { return count == 0; }

bool ObjectList::isFull() const { return count == capacity; }

int ObjectList::getCapacity() const { return capacity; }

ObjectList ObjectList::operator+(ObjectList other) const {
  ObjectList sum(*this);
  for (int i = 0; i < other.count; i++)
    sum.insert(other.items[i]);   // insert skips null items
  return sum;
}

ObjectListIterator::ObjectListIterator(const ObjectList *list) : p_list(list), index(0) {}

} // namespace qf
