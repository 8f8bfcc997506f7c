/*
 * Builds character sets and derives from them the sets used for matching without case and for
 * finding start bytes. Codes below 256 live in four 64-bit words, higher ones in a shared wide
 * part that is replaced, not changed, when a set grows. The text mode is read on each call and
 * picks between byte case tables and code point folding. The start byte sets are deliberately too
 * large in UTF-8 mode, so a hit only marks a place worth trying.
 */
#include "pattern/charset.h"

#include <array>
#include <vector>

namespace tv {

namespace {
struct tcasetables {
  std::array<uint8_t, 256> up{}, low{};
  explicit tcasetables(bool cp1252) {
    // Each byte first maps to itself, so signs and digits need no entry; pair then overrides both
    // directions, as in up[0xFF] = 0x9F and low[0x9F] = 0xFF.
    for (int c = 0; c < 256; ++c) up[c] = low[c] = static_cast<uint8_t>(c);
    auto pair = [this](int u, int l) {
      up[l] = static_cast<uint8_t>(u);
      low[u] = static_cast<uint8_t>(l);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    if (!cp1252) return;
    for (int c = 0xC0; c <= 0xDE; ++c)
      if (c != 0xD7) pair(c, c + 32);
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
  }
};
const tcasetables &tables() {
  static const tcasetables cp1252(true), ascii(false);
  return utf8mode() ? ascii : cp1252;
}

// The folded images of the members of a wide part (below 256 into `low`).
twideptr foldedwide(const twideset &wide, tcharset &low) {
  std::vector<twideset::trange> r;
  for (const auto &[from, to] : wide.ranges())
    for (int32_t c = from; c <= to; ++c) {
      const int32_t f = utf8::fold(c);
      if (f < 256) {
        low.add(static_cast<uint8_t>(f));
      } else if (!r.empty() && r.back().second + 1 == f) {
        // Images 300, 301, 302 grow one range 300..302; a further image 300 opens a new range, so
        // ranges may overlap or be out of order.
        r.back().second = f;
      } else {
        r.emplace_back(f, f);
      }
    }
  // Null, not an empty set, because tcharset::empty() takes a non-null wide part as members.
  if (r.empty()) return nullptr;
  return std::make_shared<const twideset>(std::move(r));
}
}  // namespace

uint8_t upcase(uint8_t c) { return tables().up[c]; }
uint8_t lowcase(uint8_t c) { return tables().low[c]; }

void tcharset::addcode(int32_t c) {
  if (c < 0) return;
  if (c < 256) {
    add(static_cast<uint8_t>(c));
    return;
  }
  const twideset one({{c, c}});
  // Each wide code builds a new union, so for many codes it is cheaper to collect ranges first, as
  // of() does.
  wide = twideset::unite(wide.get(), &one);
}

void tcharset::addall(const tcharset &o) {
  for (int i = 0; i < 4; ++i) w[i] |= o.w[i];
  if (o.wide) wide = wide ? twideset::unite(wide.get(), o.wide.get()) : o.wide;
}

int tcharset::count() const {
  int n = 0;
  for (uint64_t x : w) n += __builtin_popcountll(x);
  return n;
}

tcharset tcharset::of(const std::bitset<256> &b, twideptr wide) {
  tcharset s;
  for (int c = 0; c < 256; ++c)
    if (b.test(static_cast<size_t>(c))) s.add(static_cast<uint8_t>(c));
  s.wide = std::move(wide);
  return s;
}

tcharset tcharset::of(std::string_view chars) {
  tcharset s;
  if (!utf8mode()) {
    for (char c : chars) s.add(static_cast<uint8_t>(c));
    return s;
  }
  std::vector<twideset::trange> wide;
  for (size_t i = 0; i < chars.size();) {
    const utf8::tdecoded d = utf8::decode(chars, i);
    if (d.code < 256) s.add(static_cast<uint8_t>(d.code));
    else wide.emplace_back(d.code, d.code);
    i += static_cast<size_t>(d.len);
  }
  if (!wide.empty()) s.wide = std::make_shared<const twideset>(std::move(wide));
  return s;
}

tcharset tcharset::folded() const {
  tcharset s;
  if (utf8mode()) {
    for (int c = 0; c < 256; ++c)
      if (has(static_cast<uint8_t>(c))) s.addcode(utf8::fold(c));
    if (!wide) return s;
    // The letters' folding is worked out once: it is the largest set.
    if (wide == twideset::letters()) {
      static const std::pair<tcharset, twideptr> letters = [] {
        tcharset low;
        twideptr w = foldedwide(*twideset::letters(), low);
        return std::make_pair(low, w);
      }();
      s.addall(letters.first);
      if (letters.second) s.addall(tcharset{{0, 0, 0, 0}, letters.second});
      return s;
    }
    tcharset low;
    twideptr w = foldedwide(*wide, low);
    s.addall(low);
    if (w) s.addall(tcharset{{0, 0, 0, 0}, w});
    return s;
  }
  for (int c = 0; c < 256; ++c) {
    auto b = static_cast<uint8_t>(c);
    if (has(upcase(b)) || has(lowcase(b))) s.add(b);
  }
  return s;
}

tcharset tcharset::startbytes() const {
  if (!utf8mode()) return *this;
  tcharset s;
  s.w[0] = w[0];
  s.w[1] = w[1];
  // Codes 128 to 255 take two bytes in UTF-8: 0xE9 is stored as C3 A9, so its own bit would miss
  // the lead byte C3.
  if (w[2] | w[3] || wide) s.w[2] = s.w[3] = ~uint64_t{0};
  return s;
}

tcharset tcharset::foldedstartbytes() const {
  if (!utf8mode()) return folded();
  tcharset s;
  for (int c = 0; c < 128; ++c) {
    auto b = static_cast<uint8_t>(c);
    if (has(upcase(b)) || has(lowcase(b))) s.add(b);
  }
  // Set even for a purely ASCII set: the Kelvin sign U+212A folds to k but starts with byte E2.
  s.w[2] = s.w[3] = ~uint64_t{0};
  return s;
}

}  // namespace tv
