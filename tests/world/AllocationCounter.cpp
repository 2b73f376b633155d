#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement lives in a file of its own: where the compiler sees a
// test's new and this delete together it takes the pair for a mismatch.
namespace {
std::atomic<long> allocations{0};
}

void *operator new(std::size_t size) {
  allocations++;
  void *p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr)
    std::abort();
  return p;
}

void operator delete(void *p) noexcept { std::free(p); }

void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace qftest {

long allocationCount() { return allocations.load(); }

} // namespace qftest
