// The regions that interpreter objects are cut from (see objectmemory.h).
#include "runtime/objectmemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace tv::objectmemory {

namespace {
// Address space reserved at a time; its pages are only made present when an
// object is cut from them.
constexpr size_t kRegion = size_t{32} << 20;
// Huge page size: regions start on such a boundary so that every part of
// them can be backed by huge pages. Near the memory bound, where a whole
// region no longer fits, regions of this size are tried.
constexpr size_t kHugePage = size_t{2} << 20;

// A region of `size` bytes on a huge page boundary, or null.
char *reserveregion(size_t size) {
  const size_t mapped = size + kHugePage;
  void *m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  // Cut the mapping down to an aligned region.
  auto *raw = static_cast<char *>(m);
  const uintptr_t at = reinterpret_cast<uintptr_t>(raw);
  char *start = raw + ((kHugePage - at % kHugePage) % kHugePage);
  if (start > raw) munmap(raw, static_cast<size_t>(start - raw));
  char *tail = start + size;
  if (raw + mapped > tail) munmap(tail, static_cast<size_t>(raw + mapped - tail));
  // Only a hint: without it (or without kernel support) the region works
  // the same with small pages.
  madvise(start, size, MADV_HUGEPAGE);
  return start;
}

tfreeblock *freechunks = nullptr;
}  // namespace

void *takechunk() {
#ifdef TV_POOLS_OFF
  return ::operator new(kChunk);
#else
  if (tfreeblock *b = freechunks) {
    freechunks = b->next;
    return b;
  }
  if (static_cast<size_t>(region_end - next_free) < kChunk) return fromnewregion(kChunk);
  void *p = next_free;
  next_free += kChunk;
  return p;
#endif
}

void givechunk(void *p) noexcept {
#ifdef TV_POOLS_OFF
  ::operator delete(p);
#else
  auto *b = static_cast<tfreeblock *>(p);
  b->next = freechunks;
  freechunks = b;
#endif
}

void *fromnewregion(size_t bytes) {
  // The rest of the old region is left unused: less than a chunk.
  size_t size = kRegion;
  char *region = reserveregion(size);
  if (!region) region = reserveregion(size = kHugePage);
  if (!region) throw std::bad_alloc();
  next_free = region;
  region_end = region + size;
  void *p = next_free;
  next_free += bytes;
  return p;
}

}  // namespace tv::objectmemory
