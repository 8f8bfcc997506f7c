// The store of kept source lines (see sourcelines.h).
#include "runtime/sourcelines.h"

#include "runtime/objectmemory.h"

namespace tv {

// Packs lines back to back into chunks, which the destructor returns to the object memory; large_
// frees its own blocks.
tsourcelines::~tsourcelines() {
  for (void *c : chunks_) objectmemory::givechunk(c);
}

const char *tsourcelines::keep(std::string_view line) {
  const uint32_t n = static_cast<uint32_t>(line.size());
  const size_t bytes = sizeof n + line.size();
  char *at;
  if (bytes > objectmemory::kChunk) {
    large_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
    at = large_.back().get();
  } else {
    // A line is never split: the rest of the old chunk stays unused.
    if (bytes > left_) {
      chunks_.push_back(objectmemory::takechunk());
      next_ = static_cast<char *>(chunks_.back());
      left_ = objectmemory::kChunk;
    }
    at = next_;
    next_ += bytes;
    left_ -= bytes;
  }
  // After a 3-byte line the next starts at offset 7, so the length may be unaligned and needs
  // memcpy.
  std::memcpy(at, &n, sizeof n);
  if (n) std::memcpy(at + sizeof n, line.data(), n);
  return at;
}

}  // namespace tv
