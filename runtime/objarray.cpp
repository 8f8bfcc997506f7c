// Growable raw arrays: growth, capacity checks and persistence of tarray
// and tintarray.
#include "runtime/objarray.h"

#include <cstring>
#include <limits>

#include "runtime/objstream.h"

namespace tv {

int32_t tarray::add(const void *p) {
  if (count_ == capacity_) grow();
  std::memcpy(element(count_), p, static_cast<size_t>(elemsize_));
  return count_++;
}

void tarray::put(int32_t i, const void *p) {
  if (i < 0 || i >= count_) list_index_fault(i);
  std::memcpy(element(i), p, static_cast<size_t>(elemsize_));
}

// The limit keeps capacity × element size within a 32-bit signed byte count.
void tarray::setcapacity(int32_t n) {
  if (n < count_ || n >= std::numeric_limits<int32_t>::max() / elemsize_) fault("Tarray Capacity");
  data_.resize(static_cast<size_t>(n) * static_cast<size_t>(elemsize_));
  capacity_ = n;
}

void tarray::setcount(int32_t n) {
  if (n < 0) list_index_fault(n);
  if (n > capacity_) setcapacity(n);
  count_ = n;
}

// Small arrays grow by a few slots, large ones by a quarter, so appending
// stays cheap without reserving much unused room.
void tarray::grow() {
  int32_t delta = capacity_ > 64 ? capacity_ / 4 : capacity_ > 8 ? 16 : 4;
  setcapacity(capacity_ + delta);
}

void tarray::store(tmywriter &w) const {
  w.writeinteger(count_);
  w.writeinteger(elemsize_);
  w.writebuffer(data_.data(), static_cast<size_t>(count_) * static_cast<size_t>(elemsize_));
}

void tarray::load(tmyreader &r) {
  int32_t n = r.readinteger();
  int32_t size = r.readinteger();
  if (n < 0 || size <= 0) fault("Tarray Capacity");
  elemsize_ = size;
  count_ = 0;
  setcapacity(n);
  r.readbuffer(data_.data(), static_cast<size_t>(n) * static_cast<size_t>(elemsize_));
  count_ = n;
}

int32_t tintarray::get(int32_t i) const {
  if (i < 0 || i >= count()) list_index_fault(i);
  int32_t v;
  std::memcpy(&v, element(i), sizeof v);
  return v;
}

void tintarray::store(tmywriter &w) const {
  w.writeinteger(count());
  w.writeints(reinterpret_cast<const int32_t *>(element(0)), count());
}

void tintarray::load(tmyreader &r) {
  int32_t n = r.readinteger();
  if (n < 0) fault("Tarray Capacity");
  setcount(0);
  setcount(n);
  r.readints(reinterpret_cast<int32_t *>(element(0)), n);
}

}  // namespace tv
