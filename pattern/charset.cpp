#include "pattern/charset.h"

#include <array>

namespace tv {

namespace {
struct tcasetables {
  std::array<uint8_t, 256> up{}, low{};
  tcasetables() {
    for (int c = 0; c < 256; ++c) up[c] = low[c] = static_cast<uint8_t>(c);
    auto pair = [this](int u, int l) {
      up[l] = static_cast<uint8_t>(u);
      low[u] = static_cast<uint8_t>(l);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
      if (c != 0xD7) pair(c, c + 32);
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
  }
};
const tcasetables &tables() {
  static const tcasetables t;
  return t;
}
}  // namespace

uint8_t upcase(uint8_t c) { return tables().up[c]; }
uint8_t lowcase(uint8_t c) { return tables().low[c]; }

int tcharset::count() const {
  int n = 0;
  for (uint64_t x : w) n += __builtin_popcountll(x);
  return n;
}

tcharset tcharset::of(const std::bitset<256> &b) {
  tcharset s;
  for (int c = 0; c < 256; ++c)
    if (b.test(static_cast<size_t>(c))) s.add(static_cast<uint8_t>(c));
  return s;
}

tcharset tcharset::of(std::string_view chars) {
  tcharset s;
  for (char c : chars) s.add(static_cast<uint8_t>(c));
  return s;
}

tcharset tcharset::folded() const {
  tcharset s;
  for (int c = 0; c < 256; ++c) {
    auto b = static_cast<uint8_t>(c);
    if (has(upcase(b)) || has(lowcase(b))) s.add(b);
  }
  return s;
}

}  // namespace tv
