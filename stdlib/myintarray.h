// The integer list of the unit myintarray: the pattern engine and the
// match-all loop collect positions in it. A thin wrapper over a vector; an
// index outside the list is a run-time fault, never a stray write. (Not the
// raw-array `tintarray` of runtime/objarray.h, which the case labels use.)
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/object.h"

namespace tv::myintarray {

class tintarray {
public:
  tintarray() = default;
  // n entries of 0 (none for n of 0 or less).
  explicit tintarray(int32_t n) : items_(n > 0 ? static_cast<size_t>(n) : 0, 0) {}

  int32_t count() const noexcept { return static_cast<int32_t>(items_.size()); }
  int32_t add(int32_t x) {
    items_.push_back(x);
    return count() - 1;
  }
  // Entry i, 0-based.
  int32_t get(int32_t i) const {
    check(i);
    return items_[static_cast<size_t>(i)];
  }
  void put(int32_t i, int32_t x) {
    check(i);
    items_[static_cast<size_t>(i)] = x;
  }
  void clear() noexcept { items_.clear(); }

  const std::vector<int32_t> &items() const noexcept { return items_; }

private:
  void check(int32_t i) const {
    if (i < 0 || i >= count()) list_index_fault(i);
  }
  std::vector<int32_t> items_;
};

}  // namespace tv::myintarray
