/*
 * Replaces the global new and delete on top of malloc and free, counting each request; frees never
 * lower the total.
 */
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};
}

namespace zr::bench {
std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace zr::bench

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which here would throw.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
