// Character sets of the pattern engine: 256-bit bitsets over byte codes,
// and the letter case of the Windows-1252 code page.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

namespace tv {

// Upper and lower case in Windows-1252: ASCII letters, the accented
// letters 0xC0..0xFE (without the signs 0xD7/0xF7; 0xDF has no capital)
// and the pairs 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E, 0x9F/0xFF.
uint8_t upcase(uint8_t c);
uint8_t lowcase(uint8_t c);

struct tcharset {
  uint64_t w[4] = {0, 0, 0, 0};

  bool has(uint8_t c) const { return (w[c >> 6] >> (c & 63)) & 1; }
  void add(uint8_t c) { w[c >> 6] |= uint64_t{1} << (c & 63); }
  void addall(const tcharset &o) {
    for (int i = 0; i < 4; ++i) w[i] |= o.w[i];
  }
  bool empty() const { return !(w[0] | w[1] | w[2] | w[3]); }
  int count() const;

  static tcharset of(const std::bitset<256> &b);
  static tcharset of(std::string_view chars);
  // Every c whose upper or lower case form is in the set.
  tcharset folded() const;
};

// A node's set in both case modes.
struct tcaseset {
  tcharset exact, folded;
  explicit tcaseset(const tcharset &s = {}) : exact(s), folded(s.folded()) {}
  const tcharset &get(bool ignorecase) const { return ignorecase ? folded : exact; }
};

}  // namespace tv
