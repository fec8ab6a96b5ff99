#pragma once
// Counts the heap allocations a benchmark program makes, by replacing the
// global operator new. Include it in exactly one file of a benchmark program:
// the replacement is the program's own.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
// Allocations since the program started; read before and after the measured loop.
inline std::atomic<uint64_t> allocations{0};
}  // namespace bench

void* operator new(size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
