// The store of kept source lines (see sourcelines.h).
#include "runtime/sourcelines.h"

#include <algorithm>
#include <cstring>

namespace tv {

uint32_t tsourcelines::keep(std::string_view line) {
  if (line.size() > left_) {
    // A line longer than a chunk gets a chunk of its own size.
    const size_t size = std::max(kChunk, line.size());
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    next_ = chunks_.back().get();
    left_ = size;
  }
  if (!line.empty()) std::memcpy(next_, line.data(), line.size());
  lines_.emplace_back(next_, line.size());
  next_ += line.size();
  left_ -= line.size();
  return static_cast<uint32_t>(lines_.size() - 1);
}

}  // namespace tv
