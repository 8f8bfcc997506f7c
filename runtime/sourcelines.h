// The text of the source lines that statements were made on, kept for the
// trace (it shows a statement's line) and for reports made after the
// parser has left a line.
//
// One store per compilation holds the lines in large chunks: a long script
// makes tens of thousands of statements, and a copy of each line with its
// own allocation cost more memory and time than the statements themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/object.h"

namespace tv {

class tsourcelines final : public tmyobject {
public:
  const char *classname() const override { return "tsourcelines"; }
  // Keeps a copy of `line`; returns its number in this store.
  uint32_t keep(std::string_view line);
  std::string_view line(uint32_t number) const { return lines_[number]; }

private:
  static constexpr size_t kChunk = size_t{64} << 10;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char *next_ = nullptr;  // the unused end of the last chunk
  size_t left_ = 0;
  std::vector<std::string_view> lines_;
};

// One kept line: the store and the line's number in it.
struct tkeptline {
  ref<tsourcelines> store;
  uint32_t number = 0;
  std::string_view text() const { return store ? store->line(number) : std::string_view(); }
};

}  // namespace tv
