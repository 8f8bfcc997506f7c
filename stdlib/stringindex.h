// The lookup table of a string list: for every key, the position of the
// first string with that key and how many strings have it. A lookup is one
// probe of an open-addressing table on average, whatever the list's size.
// The table keeps no copies of the keys: a slot names the first string
// with its key, and the key is read from that string. Keys compare with or
// without letter case (Windows-1252 letters, or in UTF-8 mode the Unicode
// simple case folding), as the list says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The lower-case letter of c in the Windows-1252 code page (c itself for
// every other byte); in UTF-8 mode of the ASCII letters only.
unsigned char foldcase(unsigned char c);
// Compares a and b byte by byte, letters folded unless case matters (in
// UTF-8 mode text beyond ASCII is folded by code point first):
// negative, 0 or positive, a shorter prefix first.
int comparetext(std::string_view a, std::string_view b, bool casesensitive);

class tstringindex {
public:
  using tlines = std::vector<std::string>;
  // The key of a string: the whole string, or (for the name index) the
  // part before its first "="; false when the string has no key.
  using tkeyof = bool (*)(std::string_view s, std::string_view &key);

  explicit tstringindex(tkeyof keyof) : keyof_(keyof) {}

  // Forgets everything; the next lookup builds the table again.
  void drop() noexcept;
  // Position of the first string of l whose key equals key, -1 when none;
  // builds the table first when it was dropped.
  int32_t find(const tlines &l, std::string_view key, bool casesensitive);

  // Keep a built table up to date (a table that is not built stays so).
  // Each is called while l still holds the strings as they were before
  // the change: s is about to be appended at pos; l[pos] is about to
  // become now; the last string is about to be removed.
  void appended(const tlines &l, std::string_view s, int32_t pos);
  void replaced(const tlines &l, std::string_view now, int32_t pos);
  void removedlast(const tlines &l);

private:
  static constexpr int32_t kEmpty = -1, kGone = -2;
  struct tslot {
    uint64_t hash = 0;
    int32_t first = kEmpty;  // kEmpty: never used; kGone: used, now free
    int32_t count = 0;
  };

  uint64_t hashof(std::string_view key) const;
  static uint64_t hashtext(std::string_view key, bool casesensitive) noexcept;
  bool samekey(const tlines &l, const tslot &s, std::string_view key) const;
  // The slot holding key, or null.
  tslot *lookup(const tlines &l, std::string_view key, uint64_t h);
  void addkey(const tlines &l, std::string_view key, int32_t pos);
  void removekey(const tlines &l, std::string_view key, int32_t pos);
  void grow();

  tkeyof keyof_;
  bool built_ = false;
  bool casesensitive_ = false;
  std::vector<tslot> slots_;  // a power of two of them, or none
  size_t used_ = 0;           // slots not kEmpty
};

}  // namespace tv
