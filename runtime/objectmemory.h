// Memory for interpreter objects (tree nodes, values, identifiers).
//
// A script of 50,000 lines makes about a million small objects while it is
// parsed, and a running program makes and drops values on every step. The
// general allocator gives each block a header and takes its pages one small
// page at a time, and on this platform the page faults alone cost more than
// the parse. So objects up to kLargest bytes are cut from large regions
// whose pages the kernel may back with huge pages (one fault for 2 MB), and
// a freed block goes on the free list of its size, to be handed out again.
// Blocks are never given back to the system: the lists are bounded by the
// most objects of each size alive at once.
//
// The interpreter runs on one thread. Under the address sanitizer every
// block comes from the system allocator, so a use after free is still
// caught.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TV_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_POOLS_OFF 1
#endif
#endif

namespace tv::objectmemory {

inline constexpr size_t kGrain = 8;      // block sizes are multiples of this
inline constexpr size_t kLargest = 512;  // larger objects use the general allocator

struct tfreeblock {
  tfreeblock *next;
};
inline tfreeblock *freelists[kLargest / kGrain + 1] = {};
inline char *next_free = nullptr;  // the unused rest of the current region
inline char *region_end = nullptr;

// Starts a new region and cuts `bytes` from it (out of line: rare).
[[gnu::noinline, gnu::cold]] void *fromnewregion(size_t bytes);

constexpr size_t sizeclass(size_t n) { return (n + kGrain - 1) / kGrain; }

[[gnu::always_inline]] inline void *take(size_t n) {
#ifdef TV_POOLS_OFF
  return ::operator new(n);
#else
  if (n > kLargest) [[unlikely]]
    return ::operator new(n);
  const size_t c = sizeclass(n);
  if (tfreeblock *b = freelists[c]) {
    freelists[c] = b->next;
    return b;
  }
  const size_t bytes = c * kGrain;
  if (static_cast<size_t>(region_end - next_free) < bytes) [[unlikely]]
    return fromnewregion(bytes);
  void *p = next_free;
  next_free += bytes;
  return p;
#endif
}

[[gnu::always_inline]] inline void give(void *p, size_t n) noexcept {
#ifdef TV_POOLS_OFF
  ::operator delete(p);
#else
  if (n > kLargest) [[unlikely]] {
    ::operator delete(p);
    return;
  }
  auto *b = static_cast<tfreeblock *>(p);
  const size_t c = sizeclass(n);
  b->next = freelists[c];
  freelists[c] = b;
#endif
}

// Large blocks of one size, for stores that grow a chunk at a time (the
// kept source lines); a freed one is handed out again.
inline constexpr size_t kChunk = size_t{64} << 10;
void *takechunk();
void givechunk(void *p) noexcept;

}  // namespace tv::objectmemory
