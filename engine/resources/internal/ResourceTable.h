#ifndef QF_RESOURCE_TABLE_H
#define QF_RESOURCE_TABLE_H

// A fixed table of labelled resources of one kind (sprites, sounds or music),
// filled in load order and searched by label.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qf {

// Up to CAPACITY resources, each kept under its label; the resource manager
// keeps one table for each kind.
template <class Resource, int CAPACITY> class ResourceTable {
public:
  // The most entries the table holds.
  static int getCapacity() { return CAPACITY; }

  // Resources loaded since the table was last emptied.
  int getCount() const { return count; }

  // Whether another load would not fit.
  bool isFull() const { return count == CAPACITY; }

  // The entry the next load fills. It is made at its first use and kept for
  // the life of the table, so a load that fails leaves it for the next.
  // Only while the table is not full.
  Resource &nextEntry() {
    std::unique_ptr<Resource> &slot = entries[static_cast<std::size_t>(count)];
    if (!slot)
      slot = std::make_unique<Resource>();
    return *slot;
  }

  // Makes resource the next entry and counts it loaded. Only while the table
  // is not full.
  void add(std::unique_ptr<Resource> resource) {
    entries[static_cast<std::size_t>(count)] = std::move(resource);
    count++;
  }

  // Counts the entry nextEntry() gave as loaded.
  void addNextEntry() { count++; }

  // The earliest loaded resource with exactly this label, or null.
  Resource *find(const std::string &label) const {
    for (int i = 0; i < count; i++) {
      Resource *p_resource = entries[static_cast<std::size_t>(i)].get();
      if (p_resource->getLabel() == label)
        return p_resource;
    }
    return nullptr;
  }

  // Calls visit(resource) for each loaded resource, in load order.
  template <class Visit> void forEach(Visit visit) const {
    for (int i = 0; i < count; i++)
      visit(*entries[static_cast<std::size_t>(i)]);
  }

  // Empties the table, keeping its entries made (they may be loaded again).
  void forget() { count = 0; }

  // Empties the table, handing the loaded resources to keeper.
  void handOver(std::vector<std::unique_ptr<Resource>> &keeper) {
    for (int i = 0; i < count; i++)
      keeper.push_back(std::move(entries[static_cast<std::size_t>(i)]));
    count = 0;
  }

  // Empties the table, deleting the loaded resources.
  void clear() {
    for (int i = 0; i < count; i++)
      entries[static_cast<std::size_t>(i)].reset();
    count = 0;
  }

private:
  std::array<std::unique_ptr<Resource>, CAPACITY> entries;
  int count = 0;
};

} // namespace qf

#endif
