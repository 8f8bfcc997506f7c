// The lookup table of a string list: for every key, the position of the
// first string with that key and how many strings have it. A lookup is one
// hash probe, whatever the list's size. Keys compare with or without
// letter case (Windows-1252 letters), as the list says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tv {

// The lower-case letter of c in the Windows-1252 code page (c itself for
// every other byte).
unsigned char foldcase(unsigned char c);
// Compares a and b byte by byte, letters folded unless case matters:
// negative, 0 or positive, a shorter prefix first.
int comparetext(std::string_view a, std::string_view b, bool casesensitive);

// Hash and equality of keys under a case rule, for lookups by
// string_view without a copy.
struct tkeyhash {
  using is_transparent = void;
  bool casesensitive = false;
  size_t operator()(std::string_view s) const noexcept;
};
struct tkeyequal {
  using is_transparent = void;
  bool casesensitive = false;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    return a.size() == b.size() && comparetext(a, b, casesensitive) == 0;
  }
};

class tstringindex {
public:
  // The key of a string: the whole string, or (for the name index) the
  // part before its first "="; false when the string has no key.
  using tkeyof = bool (*)(std::string_view s, std::string_view &key);

  explicit tstringindex(tkeyof keyof);

  bool built() const noexcept { return built_; }
  // Forgets everything; the next lookup builds the table again.
  void drop() noexcept;
  // Position of the first string whose key equals key, -1 when none;
  // builds the table from l first when it was dropped.
  int32_t find(const std::vector<std::string> &l, std::string_view key, bool casesensitive);

  // Keep a built table up to date after a change at the end of the list
  // or in place; a table that is not built stays so.
  void appended(std::string_view s, int32_t pos);
  void replaced(std::string_view old, std::string_view now, int32_t pos);
  void removedlast(std::string_view s, int32_t pos);

private:
  struct tentry {
    int32_t first;
    int32_t count;
  };
  using tmap = std::unordered_map<std::string, tentry, tkeyhash, tkeyequal>;

  void addkey(std::string_view key, int32_t pos);
  void removekey(std::string_view key, int32_t pos);

  tkeyof keyof_;
  tmap map_;
  bool built_ = false;
};

}  // namespace tv
