// The text mode of a run and its character helpers. A run reads text either
// as Windows-1252 (a character is a byte) or as UTF-8 (a character is a
// Unicode code point). Strings stay byte strings in both modes: in UTF-8
// mode the helpers below step, count and decode them. A byte that is not
// part of a valid UTF-8 sequence is a character of its own, with the code
// point kRawBase + byte, so any file comes out byte for byte as it went in.
// All-ASCII text needs no decoding: every helper passes over it a word at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/runstate.h"

namespace tv {

enum class tencoding : uint8_t { cp1252, utf8 };

// The mode of this run (a part of the runtime's state, set at start-up);
// Windows-1252 until set.
inline bool utf8mode() { return runtimepart.utf8; }
tencoding encoding();
void set_encoding(tencoding e);
// The name the command line uses: "utf-8" or "cp1252".
const char *encoding_name(tencoding e);
// Reads a mode name (utf-8, utf8, cp1252, windows-1252; any letter case).
bool parse_encoding(std::string_view name, tencoding &e);
// The mode a run gets without --encoding: TOLVAR_ENCODING when set (true in
// `fromvariable`; a bad value gives false), else the locale: LC_ALL, then
// LC_CTYPE, then LANG, the first one set decides; UTF-8 when it names
// UTF-8, Windows-1252 otherwise.
bool encoding_from_environment(tencoding &e, bool &fromvariable);

namespace utf8 {

// The code points of invalid bytes: kRawBase + byte (0x80..0xFF), lone
// surrogates that valid UTF-8 never holds.
constexpr int32_t kRawBase = 0xDC00;
constexpr int32_t kMaxCode = 0x10FFFF;

struct tdecoded {
  int32_t code;  // the code point (kRawBase + byte for an invalid byte)
  int32_t len;   // its bytes, 1..4
};

// The character at p (p < end); decode_multibyte when *p is not ASCII.
tdecoded decode_multibyte(const char *p, const char *end);
inline tdecoded decode(const char *p, const char *end) {
  const auto b = static_cast<uint8_t>(*p);
  if (b < 0x80) return {b, 1};
  return decode_multibyte(p, end);
}
inline tdecoded decode(std::string_view s, size_t i) { return decode(s.data() + i, s.data() + s.size()); }

// The bytes of the character that starts at i (i < s.size()).
inline size_t charlen(std::string_view s, size_t i) {
  return static_cast<uint8_t>(s[i]) < 0x80 ? 1 : static_cast<size_t>(decode_multibyte(s.data() + i, s.data() + s.size()).len);
}

// Appends code point c as UTF-8 (a raw-byte code point as its byte). Code
// points outside 0..0x10FFFF and the other surrogates are not characters:
// callers check with `encodable`.
void append(std::string &out, int32_t c);
inline std::string text(int32_t c) {
  std::string s;
  append(s, c);
  return s;
}
bool encodable(int32_t c);

// The length of the all-ASCII start of s.
size_t asciiprefix(std::string_view s);
inline bool isascii(std::string_view s) { return asciiprefix(s) == s.size(); }
// The number of characters of s.
size_t count(std::string_view s);
// The byte offset of character k of s (0-based); s.size() when s has k or
// fewer characters.
size_t offset(std::string_view s, size_t k);
// The byte offset k characters on from byte offset i (s.size() at most).
size_t advance(std::string_view s, size_t i, size_t k);
// Whether byte offset i (< n) starts a character of the n bytes at s, when
// reading starts at `from` (from <= i, and from starts a character): false
// only inside a valid multi-byte sequence.
bool isboundary(const char *s, size_t from, size_t i, size_t n);
// The start of the character before byte offset i (from < i), reading from
// `from` as for isboundary.
size_t previous(const char *s, size_t from, size_t i);

// Unicode simple case folding (utf8proc): the one code point a character
// folds to; itself when it has none (ß stays ß).
int32_t fold(int32_t c);
// Whether c is a Unicode letter (general category L*).
bool isletter(int32_t c);

}  // namespace utf8

// Character positions and counts of the current mode: bytes in Windows-1252,
// code points in UTF-8 (both 0-based here).
inline size_t charcount(std::string_view s) { return utf8mode() ? utf8::count(s) : s.size(); }
inline size_t charoffset(std::string_view s, size_t k) {
  return utf8mode() ? utf8::offset(s, k) : (k < s.size() ? k : s.size());
}
// The code of the character at byte offset i, and its bytes.
inline utf8::tdecoded charat(std::string_view s, size_t i) {
  return utf8mode() ? utf8::decode(s, i) : utf8::tdecoded{static_cast<uint8_t>(s[i]), 1};
}
// The text of character code c in the current mode.
inline void appendchar(std::string &out, int32_t c) {
  if (utf8mode()) utf8::append(out, c);
  else out.push_back(static_cast<char>(c));
}
inline std::string chartext(int32_t c) {
  std::string s;
  appendchar(s, c);
  return s;
}
// The highest character code of the mode.
inline int32_t maxcharcode() { return utf8mode() ? utf8::kMaxCode : 255; }
// A character code brought into the mode's range as `inc` wraps it: the
// low byte in Windows-1252, modulo 0x110000 in UTF-8.
inline int32_t wrapcharcode(int64_t v) {
  if (!utf8mode()) return static_cast<int32_t>(v & 0xFF);
  const int64_t m = v % (int64_t{utf8::kMaxCode} + 1);
  return static_cast<int32_t>(m < 0 ? m + utf8::kMaxCode + 1 : m);
}
// The code of the first character of s (0 for an empty s).
inline int32_t firstcode(std::string_view s) { return s.empty() ? 0 : charat(s, 0).code; }
// Where character `index` (1-based) of s lies: its byte offset and bytes;
// false when s has no such character.
bool charspan(std::string_view s, int64_t index, size_t &at, size_t &len);

// Cursors of the pattern built-ins (0-based): the byte offset of character
// position k of s (past the end, one byte per character), and the bytes of
// the character at byte offset i (1 at or past the end).
int64_t bytecursor(std::string_view s, int64_t k);
inline size_t charbytes(std::string_view s, int64_t i) {
  if (!utf8mode() || i < 0 || static_cast<size_t>(i) >= s.size()) return 1;
  return utf8::charlen(s, static_cast<size_t>(i));
}

// Converts increasing byte offsets of s into character positions, counting
// each stretch once (past the end, one character per byte).
class tcharcounter {
public:
  explicit tcharcounter(std::string_view s) : s_(s) {}
  int64_t at(int64_t b);

private:
  std::string_view s_;
  int64_t byte_ = 0, chars_ = 0;
};

// A set of code points from 256 up, as sorted, disjoint, non-adjacent
// closed ranges: the part of a character set that a 256-bit set cannot
// hold. Immutable once built; shared between set values.
class twideset {
public:
  using trange = std::pair<int32_t, int32_t>;
  twideset() = default;
  explicit twideset(std::vector<trange> ranges);  // any order, may overlap
  // A set whose ranges `make` returns when they are first needed.
  explicit twideset(std::vector<trange> (*make)()) : make_(make) {}
  bool has(int32_t c) const;
  bool empty() const { return ranges().empty(); }
  const std::vector<trange> &ranges() const {
    if (make_) [[unlikely]]
      build();
    return ranges_;
  }

  static std::shared_ptr<const twideset> unite(const twideset *a, const twideset *b);
  static std::shared_ptr<const twideset> intersect(const twideset *a, const twideset *b);
  static std::shared_ptr<const twideset> minus(const twideset *a, const twideset *b);
  static bool equal(const twideset *a, const twideset *b);
  static bool subset(const twideset *a, const twideset *b);
  // The Unicode letters from 256 up (worked out on first use).
  static std::shared_ptr<const twideset> letters();

private:
  void build() const;
  mutable std::vector<trange> ranges_;
  mutable std::vector<trange> (*make_)() = nullptr;
};
using twideptr = std::shared_ptr<const twideset>;

}  // namespace tv
