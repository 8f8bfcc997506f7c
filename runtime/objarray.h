// Growable arrays of raw fixed-size elements: `tarray` (any element size)
// and `tintarray` (32-bit integers, used for the labels of case branches).
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/object.h"

namespace tv {

class tarray : public tmyobject {
public:
  explicit tarray(int32_t elemsize = 1) : elemsize_(elemsize) {}

  const char *classname() const override { return "tarray"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tarray(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  int32_t count() const noexcept { return count_; }
  int32_t capacity() const noexcept { return capacity_; }
  int32_t elemsize() const noexcept { return elemsize_; }

  // Appends a copy of the element-size bytes at p; returns its index.
  int32_t add(const void *p);
  void put(int32_t i, const void *p);
  // Address of element i; the caller keeps i below capacity.
  uint8_t *element(int32_t i) noexcept { return data_.data() + static_cast<size_t>(i) * elemsize_; }
  const uint8_t *element(int32_t i) const noexcept {
    return data_.data() + static_cast<size_t>(i) * elemsize_;
  }
  void setcapacity(int32_t n);
  void setcount(int32_t n);

private:
  void grow();

  std::vector<uint8_t> data_;  // capacity × element size bytes
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  int32_t elemsize_;
};

class tintarray final : public tarray {
public:
  tintarray() : tarray(4) {}

  const char *classname() const override { return "tintarray"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tintarray(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  int32_t add(int32_t v) { return tarray::add(&v); }
  int32_t get(int32_t i) const;
};

}  // namespace tv
