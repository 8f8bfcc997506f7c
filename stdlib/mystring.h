// The string utilities (unit mystring): substring test, split, blanks,
// one-of, the pair specification parser and the bracket- and quote-aware
// tokenizer. Plain functions on byte strings; positions are 0-based here
// (the script routines that call them convert from 1-based indexes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv::mystring {

// True when sub occurs in s at the 0-based position pos. An empty sub never
// occurs: empty separators, openers and closers must never match.
bool occurs_at(std::string_view s, size_t pos, std::string_view sub);

// A piece of a string: its 0-based start and its length.
struct tspan {
  size_t start;
  size_t len;
  bool operator==(const tspan &) const = default;
};

// Cuts s at every occurrence of sep, from left to right. Every piece before
// an occurrence is a piece (empty ones too); the rest after the last
// occurrence is a piece only when it is not empty. An empty sep never
// matches, so a non-empty s is one piece and an empty s none.
std::vector<tspan> split_spans(std::string_view s, std::string_view sep);
std::vector<std::string> split(std::string_view s, std::string_view sep);

// n blanks; empty for n of 0 or less.
std::string blanks(int64_t n);

// True when s equals one of the list's strings.
bool one_of(std::string_view s, std::initializer_list<std::string_view> list);
bool one_of(std::string_view s, const std::vector<std::string> &list);

// Openers and their closers, index by index (both lists have equal length).
struct tpairs {
  std::vector<std::string> openers;
  std::vector<std::string> closers;
};

// Parses a pair specification. Empty: no pairs. One character c: the pair
// (c, c). Otherwise the first character is the delimiter and the rest is
// split at it (see split); items 1, 3, 5, ... are openers, items 2, 4, 6, ...
// their closers, and an odd last item is both opener and closer.
tpairs parse_pairs(std::string_view spec);

// No escape character.
constexpr int kNoEscape = -1;

// The general tokenizer: splits s at sep, but not inside bracket pairs
// (which nest) or quote pairs (which do not); an escape character keeps
// itself and the next character in the piece. Returns false, with no
// pieces, when a closer turns up that no opener expects. Unclosed brackets
// and quotes are no error: the rest simply is not split. Linear in the
// length of s (times the lengths of the few separators and pairs).
// escape: a byte value 0..255, or kNoEscape.
bool tokenize_spans(std::string_view s, std::string_view sep, const tpairs &brackets, const tpairs &quotes,
                    int escape, std::vector<tspan> &pieces);
// The same with the pieces copied out; an empty list when tokenizing fails.
std::vector<std::string> tokenize(std::string_view s, std::string_view sep, const tpairs &brackets,
                                  const tpairs &quotes, int escape);

// Calls field(start, length) for every run of characters other than blank
// and tab, from left to right, as awk splits a line into fields. Sixteen
// bytes at a time where the processor has SSE2: one comparison finds every
// blank of the block, so the loop branches per field, not per byte.
template <class F>
void for_each_field(std::string_view s, F &&field) {
  const char *p = s.data();
  const char *const end = p + s.size();
  const char *start = nullptr;  // the current field's start, while in one
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const unsigned blanks = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, tab))));
    // In a field the next blank ends it; between fields the next other
    // byte starts one. Each find flips what is looked for next.
    unsigned from = 0;
    for (;;) {
      const unsigned wanted = (start ? blanks : ~blanks) & (0xFFFFu << from) & 0xFFFFu;
      if (!wanted) break;
      from = static_cast<unsigned>(__builtin_ctz(wanted));
      if (start) {
        field(start, static_cast<size_t>(p + from - start));
        start = nullptr;
      } else {
        start = p + from;
      }
    }
  }
#endif
  for (; p != end; ++p) {
    const bool isblank = *p == ' ' || *p == '\t';
    if (start && isblank) {
      field(start, static_cast<size_t>(p - start));
      start = nullptr;
    } else if (!start && !isblank) {
      start = p;
    }
  }
  if (start) field(start, static_cast<size_t>(end - start));
}

}  // namespace tv::mystring
