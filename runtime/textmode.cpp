/*
 * Handles text in two modes: in cp1252 a character is one byte and positions pass through
 * unchanged, while in UTF-8 they are found by walking byte sequences. The position functions test
 * the mode first and then call the `utf8` helpers, which do not look at it themselves. Those
 * helpers accept malformed input: a byte that starts no valid sequence counts as one character
 * with the code kRawBase + byte, and `append` turns that code back into the same byte. The rest is
 * set algebra on code points from 256 up, kept as sorted, disjoint ranges.
 */
#include "runtime/textmode.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv {

tencoding encoding() { return runtimepart.utf8 ? tencoding::utf8 : tencoding::cp1252; }
void set_encoding(tencoding e) { runtimepart.utf8 = e == tencoding::utf8; }
const char *encoding_name(tencoding e) { return e == tencoding::utf8 ? "utf-8" : "cp1252"; }

namespace {
// Only A to Z change, whatever the C locale, which is enough for comparing encoding names.
std::string lowered(std::string_view s) {
  std::string t(s);
  for (char &c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

// Whether a locale name names UTF-8 ("de_DE.UTF-8", "C.utf8").
bool namesutf8(std::string_view locale) {
  const std::string l = lowered(locale);
  return l.find("utf-8") != std::string::npos || l.find("utf8") != std::string::npos;
}
}  // namespace

// Case is ignored. An unknown name leaves `e` as it was, so the caller's value survives a failure.
bool parse_encoding(std::string_view name, tencoding &e) {
  struct tname {
    const char *text;
    tencoding e;
  };
  static constexpr tname kNames[] = {{"utf-8", tencoding::utf8},
                                     {"utf8", tencoding::utf8},
                                     {"cp1252", tencoding::cp1252},
                                     {"windows-1252", tencoding::cp1252}};
  const std::string l = lowered(name);
  for (const tname &n : kNames)
    if (l == n.text) {
      e = n.e;
      return true;
    }
  return false;
}

// TOLVAR_ENCODING takes precedence over the locale, and an empty value counts as unset. An unknown
// value returns false with `fromvariable` set and `e` untouched; the locale path cannot fail.
bool encoding_from_environment(tencoding &e, bool &fromvariable) {
  fromvariable = false;
  if (const char *v = std::getenv("TOLVAR_ENCODING"); v && *v) {
    fromvariable = true;
    return parse_encoding(v, e);
  }
  e = tencoding::cp1252;
  for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char *v = std::getenv(name); v && *v) {
      if (namesutf8(v)) e = tencoding::utf8;
      // The first variable that is set and not empty decides, even when it does not name UTF-8:
      // LC_ALL=C with LANG=de_DE.UTF-8 gives cp1252.
      break;
    }
  return true;
}

bool charspan(std::string_view s, int64_t index, size_t &at, size_t &len) {
  // `index` counts from 1. A character takes at least one byte, so an index above the byte length
  // is out of range in both modes.
  if (index < 1 || static_cast<uint64_t>(index) > s.size()) return false;
  if (!utf8mode()) {
    at = static_cast<size_t>(index - 1);
    len = 1;
    return true;
  }
  at = utf8::offset(s, static_cast<size_t>(index - 1));
  // The byte length is only an upper bound in UTF-8: "aä" has 3 bytes but 2 characters, so index 3
  // passes the first test and is refused here.
  if (at >= s.size()) return false;
  len = utf8::charlen(s, at);
  return true;
}

int64_t bytecursor(std::string_view s, int64_t k) {
  if (!utf8mode() || k <= 0) return k;
  const size_t b = utf8::offset(s, static_cast<size_t>(k));
  if (b < s.size()) return static_cast<int64_t>(b);
  const auto chars = static_cast<int64_t>(utf8::count(s));
  // Past the end each missing character counts as one byte, so that distances beyond the text
  // survive the conversion. For "aä" and k = 4 this gives 3 + (4 - 2) = 5; `tcharcounter::at` maps
  // 5 back to 4.
  return static_cast<int64_t>(s.size()) + (k - chars);
}

// Remembers the last byte offset and its character count, so rising offsets cost only the stretch
// between them. Offsets should lie on character boundaries: one inside a sequence splits it, and
// the pieces are then counted as raw bytes.
int64_t tcharcounter::at(int64_t b) {
  if (!utf8mode()) return b;
  const auto n = static_cast<int64_t>(s_.size());
  if (b < byte_) {  // going back: count again from the start
    byte_ = 0;
    chars_ = 0;
  }
  const int64_t upto = b < n ? b : n;
  if (upto > byte_) {
    chars_ += static_cast<int64_t>(utf8::count(s_.substr(static_cast<size_t>(byte_), static_cast<size_t>(upto - byte_))));
    byte_ = upto;
  }
  return chars_ + (b > n ? b - n : 0);
}

namespace utf8 {

namespace {
bool continuation(uint8_t b) { return (b & 0xC0) == 0x80; }
constexpr uint64_t kHighBits = 0x8080808080808080ull;
}  // namespace

// Needs p < end, since the first byte is read unchecked. Any failure yields the lead byte alone
// with length 1, so decoding resumes at the very next byte and no input is skipped.
tdecoded decode_multibyte(const char *p, const char *end) {
  const auto *u = reinterpret_cast<const uint8_t *>(p);
  const uint8_t b = u[0];
  const tdecoded raw{kRawBase + b, 1};
  int32_t len, code, least;
  if (b >= 0xC2 && b <= 0xDF) {
    // `least` is the smallest code that needs this length; it exposes overlong forms, such as E0
    // 80 80, which decodes to 0.
    len = 2, code = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, code = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, code = b & 0x07, least = 0x10000;
  } else {
    return raw;  // a continuation byte, an overlong lead (C0, C1) or F5..FF
  }
  if (end - p < len) return raw;
  for (int32_t k = 1; k < len; ++k) {
    if (!continuation(u[k])) return raw;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 130, then 8364
    // (U+20AC).
    code = (code << 6) | (u[k] & 0x3F);
  }
  // Overlong forms, surrogates and code points past 0x10FFFF are invalid.
  if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > kMaxCode) return raw;
  return {code, len};
}

bool encodable(int32_t c) {
  // The raw-byte codes are admitted separately from the surrogate test, because `append` can write
  // them as single bytes.
  return c >= 0 && c <= kMaxCode && (c < 0xD800 || c > 0xDFFF || (c >= kRawBase + 0x80 && c <= kRawBase + 0xFF));
}

void append(std::string &out, int32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c >= kRawBase + 0x80 && c <= kRawBase + 0xFF) {
    // Tested before the longer forms, which would otherwise encode the code as a character instead
    // of restoring its byte.
    out.push_back(static_cast<char>(c - kRawBase));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

size_t asciiprefix(std::string_view s) {
  const char *p = s.data();
  const size_t n = s.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    // The block holds a non-ASCII byte somewhere; the byte loop below finds exactly where, and
    // also covers a tail shorter than 8.
    if (w & kHighBits) break;
  }
  while (i < n && static_cast<uint8_t>(p[i]) < 0x80) ++i;
  return i;
}

// Moves k characters on from byte i, which must be a character boundary, and stops at the end of
// the text if fewer remain.
size_t advance(std::string_view s, size_t i, size_t k) {
  const size_t n = s.size();
  while (k > 0 && i < n) {
    // A run of ASCII is passed over a block at a time.
#if defined(__SSE2__)
    if (k >= 16 && i + 16 <= n &&
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s.data() + i))) == 0) {
      // In ASCII 16 bytes are 16 characters, so both counters move alike; the test k >= 16 keeps
      // the step from overshooting.
      i += 16;
      k -= 16;
      continue;
    }
#endif
    if (k >= 8 && i + 8 <= n) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      if (!(w & kHighBits)) {
        i += 8;
        k -= 8;
        continue;
      }
    }
    i += charlen(s, i);
    --k;
  }
  return i < n ? i : n;
}

size_t offset(std::string_view s, size_t k) { return advance(s, 0, k); }

namespace {
// Whether all n bytes at p are ASCII: the bytes ORed a block at a time,
// the last block overlapping, so that the branches taken depend on the
// length's size class only (a loop that stops at the first non-ASCII byte
// mispredicts its exit on every short text).
bool allascii(const char *p, size_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    // The last 16 bytes are taken first and the loop covers what lies before them: for n = 20 this
    // block is bytes 4 to 19 and the loop reads 0 to 15.
    __m128i acc = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + n - 16));
    for (size_t i = 0; i + 16 < n; i += 16)
      acc = _mm_or_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)));
    return _mm_movemask_epi8(acc) == 0;
  }
#endif
  uint64_t acc = 0;
  if (n >= 8) {
    uint64_t w;
    for (size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&w, p + i, 8);
      acc |= w;
    }
    std::memcpy(&w, p + n - 8, 8);
    acc |= w;
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    // The two loads overlap for lengths below 8: with n = 5 they cover bytes 0 to 3 and 1 to 4.
    std::memcpy(&b, p + n - 4, 4);
    acc = a | b;
  } else {
    for (size_t i = 0; i < n; ++i) acc |= static_cast<uint8_t>(p[i]);
  }
  return !(acc & kHighBits);
}
}  // namespace

size_t count(std::string_view s) {
  if (allascii(s.data(), s.size())) return s.size();
  size_t i = asciiprefix(s), chars = i;
  const size_t n = s.size();
  while (i < n) {
    const auto b = static_cast<uint8_t>(s[i]);
    if (b < 0x80) {
      const size_t run = asciiprefix(s.substr(i));
      i += run;
      chars += run;
      continue;
    }
    i += charlen(s, i);
    ++chars;
  }
  return chars;
}

// Reads s[i], so i must be below n; `from` limits how far back the search may look.
bool isboundary(const char *s, size_t from, size_t i, size_t n) {
  if (!continuation(static_cast<uint8_t>(s[i]))) return true;
  // Inside a character only when a lead byte up to three back starts a
  // valid sequence that reaches past i.
  for (size_t k = 1; k <= 3 && i >= from + k; ++k) {
    const auto b = static_cast<uint8_t>(s[i - k]);
    if (continuation(b)) continue;
    // The character found k bytes back covers i only if it is longer than k. In E2 82 AC with i =
    // 2 the lead is 2 back and the length 3, so i is inside; an invalid lead has length 1 and
    // leaves i a boundary.
    return decode(s + i - k, s + n).len <= static_cast<int32_t>(k);
  }
  return true;
}

// Start of the character that ends at i; needs i > from.
size_t previous(const char *s, size_t from, size_t i) {
  for (size_t k = 2; k <= 4 && i >= from + k; ++k) {
    const auto b = static_cast<uint8_t>(s[i - k]);
    if (continuation(b)) continue;
    // Decoding stops at i, and the length must match exactly, so a sequence ending earlier or cut
    // off at i is not taken. An ASCII or raw byte falls through to i - 1.
    if (decode(s + i - k, s + i).len == static_cast<int32_t>(k)) return i - k;
    break;
  }
  return i - 1;
}

int32_t fold(int32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  if (c > kMaxCode || (c >= 0xD800 && c <= 0xDFFF)) return c;
  // The full folding, when it is one code point, is the simple one; where
  // it is longer (ß to ss) the simple folding is the lower case form.
  utf8proc_int32_t seq[4];
  int last = 0;
  const utf8proc_ssize_t n = utf8proc_decompose_char(c, seq, 4, UTF8PROC_CASEFOLD, &last);
  if (n == 1) return seq[0];
  // Reached whenever the folding is not exactly one code point, so the result is always a single
  // code and folding never changes the number of characters.
  return utf8proc_tolower(c);
}

bool isletter(int32_t c) {
  if (c < 0 || c > kMaxCode) return false;
  const utf8proc_category_t cat = utf8proc_category(c);
  // Relies on utf8proc numbering its letter categories consecutively from LU to LO; marks and
  // digits lie outside.
  return cat >= UTF8PROC_CATEGORY_LU && cat <= UTF8PROC_CATEGORY_LO;
}

}  // namespace utf8

// twideset

namespace {
using trange = twideset::trange;

std::vector<trange> normalized(std::vector<trange> r) {
  std::sort(r.begin(), r.end());
  std::vector<trange> out;
  for (const trange &x : r) {
    if (x.first > x.second) continue;
    // Adjacent ranges are joined as well as overlapping ones: 300..310 and 311..320 become
    // 300..320. Each set thus has one form, which `equal` relies on.
    if (!out.empty() && x.first <= out.back().second + 1) {
      out.back().second = std::max(out.back().second, x.second);
    } else {
      out.push_back(x);
    }
  }
  return out;
}

const std::vector<trange> &rangesof(const twideset *s) {
  static const std::vector<trange> none;
  return s ? s->ranges() : none;
}

twideptr shared(std::vector<trange> r) {
  // An empty result becomes null, which `subset` uses as its test for nothing left over.
  if (r.empty()) return nullptr;
  return std::make_shared<const twideset>(std::move(r));
}

// The complement of a within 256..kMaxCode.
std::vector<trange> complement(const std::vector<trange> &a) {
  // Expects normalized ranges from 256 up: 300..310 gives 256..299 and 311..kMaxCode.
  std::vector<trange> out;
  int32_t next = 256;
  for (const trange &x : a) {
    if (x.first > next) out.emplace_back(next, x.first - 1);
    next = x.second + 1;
  }
  if (next <= utf8::kMaxCode) out.emplace_back(next, utf8::kMaxCode);
  return out;
}
}  // namespace

twideset::twideset(std::vector<trange> ranges) : ranges_(normalized(std::move(ranges))) {}

void twideset::build() const {
  ranges_ = normalized(make_());
  // Dropping the generator marks the ranges as built.
  make_ = nullptr;
}

bool twideset::has(int32_t c) const {
  const std::vector<trange> &all = ranges();
  // Finds the first range starting after c; as ranges are disjoint, only the one before it can
  // contain c.
  auto it = std::upper_bound(all.begin(), all.end(), c, [](int32_t v, const trange &r) { return v < r.first; });
  return it != all.begin() && c <= std::prev(it)->second;
}

twideptr twideset::unite(const twideset *a, const twideset *b) {
  if (a == b || !b) return a ? std::make_shared<const twideset>(*a) : nullptr;
  std::vector<trange> r = rangesof(a);
  r.insert(r.end(), rangesof(b).begin(), rangesof(b).end());
  return shared(normalized(std::move(r)));
}

twideptr twideset::intersect(const twideset *a, const twideset *b) {
  const auto &x = rangesof(a), &y = rangesof(b);
  std::vector<trange> out;
  for (size_t i = 0, j = 0; i < x.size() && j < y.size();) {
    const int32_t lo = std::max(x[i].first, y[j].first), hi = std::min(x[i].second, y[j].second);
    if (lo <= hi) out.emplace_back(lo, hi);
    // The range that ends first can meet nothing further, while the other may still overlap its
    // successor. 256..300 against 280..290 and 295..310 gives 280..290 and 295..300.
    if (x[i].second < y[j].second) ++i;
    else ++j;
  }
  return shared(std::move(out));
}

twideptr twideset::minus(const twideset *a, const twideset *b) {
  if (!a || !b) return a ? std::make_shared<const twideset>(*a) : nullptr;
  const twideset rest(complement(b->ranges()));
  return intersect(a, &rest);
}

bool twideset::equal(const twideset *a, const twideset *b) {
  return a == b || rangesof(a) == rangesof(b);
}

bool twideset::subset(const twideset *a, const twideset *b) { return !minus(a, b); }

twideptr twideset::letters() {
  // Asking utf8proc for every code point takes milliseconds: only a script
  // that meets a letter beyond Latin-1 pays for it.
  static const twideptr s = std::make_shared<const twideset>(+[] {
    std::vector<trange> r;
    for (int32_t c = 256; c <= utf8::kMaxCode; ++c) {
      if (!utf8::isletter(c)) continue;
      // Codes arrive in rising order, so a letter directly after the last range extends it.
      if (!r.empty() && r.back().second == c - 1) r.back().second = c;
      else r.emplace_back(c, c);
    }
    return r;
  });
  return s;
}

}  // namespace tv
