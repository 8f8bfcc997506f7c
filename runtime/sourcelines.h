// The text of the source lines that statements were made on, kept for the
// trace (it shows a statement's line) and for reports made after the
// parser has left a line.
//
// One store per text holds the lines in large chunks: a long script makes
// tens of thousands of statements, and a copy of each line with its own
// allocation cost more memory and time than the statements themselves.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/object.h"

namespace tv {

class tsourcelines final : public tmyobject {
public:
  tsourcelines() = default;
  tsourcelines(const tsourcelines &) = delete;
  tsourcelines &operator=(const tsourcelines &) = delete;
  ~tsourcelines() override;
  const char *classname() const override { return "tsourcelines"; }
  // Keeps a copy of `line`; the result finds it again (see text).
  const char *keep(std::string_view line);
  // A kept line: its length, then its bytes.
  static std::string_view text(const char *kept) {
    uint32_t n;
    std::memcpy(&n, kept, sizeof n);
    return {kept + sizeof n, n};
  }

private:
  std::vector<void *> chunks_;                  // from the object memory
  std::vector<std::unique_ptr<char[]>> large_;  // lines longer than a chunk
  char *next_ = nullptr;                        // the unused end of the last chunk
  size_t left_ = 0;
};

// One kept line: the store it lives in and where.
struct tkeptline {
  ref<tsourcelines> store;
  const char *at = nullptr;
  std::string_view text() const { return at ? tsourcelines::text(at) : std::string_view(); }
};

}  // namespace tv
