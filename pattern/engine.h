// The matcher: per-match state and record stack, the engine switches, the
// match entry that scans a subject, the anchored one-shot sub-match, the
// trace lines and the engine's fatal error. The switches are part of the
// engine's state (state.h).
//
// Records. A node keeps what it needs for its `next` on the match's record
// stack (32-bit cells). A call of `first` pushes the node's record on top;
// when the caller later calls `next` on the same node, everything pushed
// after that record has been dropped again, so the record is on top and may
// grow or shrink. The stack belongs to the match entry and is reused by
// every attempt; nested matches (script routines called from inside a
// match) get stacks of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/patnode.h"
#include "runtime/textmode.h"
#include "runtime/varbinding.h"
#include "pattern/charset.h"
#include "pattern/state.h"

namespace tv {

class talt;


// The deepest nesting of nodes a match follows before it gives up with a
// message (a pattern built 100,000 levels deep is reported, not a crash).
constexpr int32_t kMaxPatternDepth = 3000;

// The replace loop's finished text in UTF-8 mode: its characters are
// counted once, as it grows (it is only ever appended to).
struct theadcount {
  const std::string *text = nullptr;
  int64_t bytes = 0, chars = 0;
  // The characters of the first h bytes (h never less than before).
  int64_t upto(int64_t h);
};

struct tmatch {
  const char *s = nullptr;  // the subject; stays valid for the whole entry
  int32_t n = 0;            // its length
  // The first character of s that exists: the replace loop hands over a
  // text whose part before the scan position lives elsewhere, so nothing
  // (the long trace included) reads before it.
  int32_t lo = 0;
  // The character at cursor lo when s does not hold it (-1: s does): the
  // replace loop's text before the scan position ends with its last
  // replacement, not with what the subject had there.
  int front = -1;
  // UTF-8 mode: the text of cursors [0, head.size()) when s does not hold
  // it (the replace loop's finished part). Character positions and the
  // character before the cursor are read from it there.
  std::string_view head;
  theadcount *headcount = nullptr;  // counts head's characters
  // UTF-8 mode: the part [head.size(), asciiknown) of the text is known to
  // be ASCII (there a character position is a byte cursor plus head's
  // characters); asciidone: it ends there. Worked out as far as a
  // conversion needs it.
  mutable int64_t asciiknown = 0;
  mutable bool asciidone = false;
  // UTF-8 mode: the last conversion beyond the ASCII start, character
  // position and cursor (-1: none); nodes such as rpos ask the same one at
  // every attempt.
  mutable int64_t lastchar = -1, lastbyte = -1;
  // The switches as they stood when the match entry began. A routine called
  // from inside the match that changes them affects the next match.
  int tracelevel = 0;
  bool ignorecase = false;
  bool anchored = false;
  std::vector<int32_t> rec; // the record stack
  bool abortflag = false;   // the abort node ran
  bool cutflag = false;     // backtracking reached a fence
  int32_t depth = 0;
  // The pattern has no effects a script can see (tpattern::haseffects), so
  // the matcher may pass over work whose outcome it already knows.
  bool pure = false;
  // What lazy repetitions learnt (see trep::next): for a repetition's run
  // `id`, the groups of `count` iterations from `cursor` gone through to the
  // end, with their final total length; count 0: an end already refused.
  struct tmemokey {
    int32_t id, count, cursor;
    bool operator==(const tmemokey &) const = default;
  };
  struct tmemohash {
    size_t operator()(const tmemokey &k) const {
      return (uint64_t(uint32_t(k.id)) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(uint32_t(k.count)) << 32) ^
             uint32_t(k.cursor);
    }
  };
  std::unordered_map<tmemokey, int32_t, tmemohash> memo;
  int32_t runs = 0;  // repetition runs numbered so far

  bool stopped() const { return abortflag || cutflag; }
  // Room for k characters at c with the reserve after them (a reserve below
  // zero counts as zero, a negative k never fits).
  bool fits(int32_t c, int64_t k, int32_t r) const {
    return k >= 0 && c >= 0 && int64_t{n} >= int64_t{c} + k + (r > 0 ? r : 0);
  }
  uint8_t at(int32_t i) const { return static_cast<uint8_t>(s[i]); }

  // Cursors are byte offsets; in UTF-8 mode a character takes 1 to 4 bytes,
  // and the nodes step, measure and convert with these (a byte is a
  // character in Windows-1252).
  // The character at cursor c (c < n).
  utf8::tdecoded charat(int32_t c) const {
    if (!utf8mode() || at(c) < 0x80) return {at(c), 1};
    return utf8::decode_multibyte(s + c, s + n);
  }
  // The code of the character before cursor c (c > 0).
  int32_t codebefore(int32_t c) const {
    if (!utf8mode()) return before(c);
    return utf8codebefore(c);
  }
  // The cursor k characters on from c; -1 when the text ends before.
  int64_t step(int32_t c, int64_t k) const {
    if (k < 0 || c < 0) return -1;
    const int64_t end = int64_t{c} + k;
    if (!utf8mode()) return end <= n ? end : -1;
    if (end <= asciiknown || (k == 1 && c < n && at(c) < 0x80)) return end;  // ASCII
    return utf8step(c, k);
  }
  // The character position of cursor b, and the cursor of character
  // position k (past the end of the text, one byte per character).
  int64_t charpos(int64_t b) const { return utf8mode() ? utf8charpos(b) : b; }
  int64_t bytepos(int64_t k) const { return utf8mode() ? utf8bytepos(k) : k; }
  // Whether cursor c starts a character (always in Windows-1252).
  bool boundary(int64_t c) const {
    return !utf8mode() || c <= lo || c >= n || at(static_cast<int32_t>(c)) < 0x80 || utf8boundary(c);
  }
  // The character before cursor c (c > 0).
  uint8_t before(int32_t c) const { return c - 1 == lo && front >= 0 ? static_cast<uint8_t>(front) : at(c - 1); }
  // The characters of [c, c+len) that exist (none before lo).
  std::string_view text(int64_t c, int64_t len) const;
  size_t height() const { return rec.size(); }

private:
  int32_t utf8codebefore(int32_t c) const;
  int64_t utf8step(int32_t c, int64_t k) const;
  int64_t utf8charpos(int64_t b) const;
  int64_t utf8bytepos(int64_t k) const;
  bool utf8boundary(int64_t c) const;
  int64_t asciiupto(int64_t x) const;
  int64_t headchars() const;
  int64_t readablefrom() const;
  // The bytes [a, b) of the text, where they lie (a and b on the same side
  // of head's end).
  std::string_view bytes(int64_t a, int64_t b) const;

public:
  void drop(size_t h) { rec.resize(h); }
};

// What a match can begin with (see tpattern::startchars): one of the
// characters of `set`; when `literal` is not empty, that whole text.
struct tstartinfo {
  tcharset set;
  std::string literal;
  // An alternation of literals whose trie finds the start positions.
  const talt *alternation = nullptr;
  int32_t depth = 0;  // nesting followed so far (deep patterns give up)
  bool deeper() { return ++depth <= 64; }
};

// Counts one level of node nesting; too deep ends the run with a message.
class tnest {
public:
  explicit tnest(tmatch &m) : m_(m) {
    if (++m_.depth > kMaxPatternDepth) toodeep();
    if ((m_.depth & 63) == 0) checkstack();
  }
  ~tnest() { --m_.depth; }
  tnest(const tnest &) = delete;
  tnest &operator=(const tnest &) = delete;

private:
  [[noreturn]] void toodeep();
  void checkstack();
  tmatch &m_;
};

// Trace lines (written only when the pattern trace is on).
void reportline(const tpattern &p, bool ok, const char *name, const tmatch &m, int64_t c, int64_t len);
void reportelementline(const tpattern &p, const char *name, int32_t index, const tmatch &m, int64_t q,
                       int64_t len);
inline void report(const tpattern &p, bool ok, const char *name, const tmatch &m, int64_t c, int64_t len) {
  if (m.tracelevel) reportline(p, ok, name, m, c, len);
}
inline void reportelement(const tpattern &p, const char *name, int32_t index, const tmatch &m, int64_t q,
                          int64_t len) {
  if (m.tracelevel) reportelementline(p, name, index, m, q, len);
}
// Writes one line to the pattern trace (console or trace file).
void traceline(const std::string &line);

// Assigns the node's matched text to its capture target, when it has one.
inline void capturetext(const tpattern &p, const tmatch &m, int64_t c, int64_t len) {
  if (p.capture) p.capture->assign(m.text(c, len));
}

// The base behaviours: an empty match that respects the reserve (reported
// as "first"), and no further match.
bool basefirst(const tpattern &p, tmatch &m, int32_t c, int32_t r, int32_t &len);
inline bool basenext(tmatch &m, size_t rec) {
  m.drop(rec);
  return false;
}

// A node without alternatives: `next` never matches.
class tsimplepattern : public tpattern {
public:
  explicit tsimplepattern(int32_t minlen = 0) : tpattern(minlen) { hasnext = false; }
  bool next(tmatch &m, int32_t, int32_t, size_t rec, int32_t &) override { return basenext(m, rec); }
};

// The match entry: tries p at start, start+1, ... (only at start in
// anchor mode) up to the subject's length less p's minlen; the leftmost
// success wins. The subject must stay unchanged during the call (callers
// holding a script string keep their own reference to it, see apply.h).
// A match stopped by the abort node fails as a whole.
bool matchpattern(std::string_view subject, int32_t start, tpattern &p, int32_t &pos, int32_t &len);
// The same on a subject of n characters of which only those from start - 1
// on exist (in UTF-8 mode `head`, when given, holds those before start): `s` may point before the memory that holds them (the replace
// loop keeps the text before the scan position elsewhere), and the one at
// start - 1 is `front` when that is not -1 (s[start - 1] is then readable
// but not that character). The long trace then shows the text before the
// cursor from start - 1 on only, so callers that want it whole use the
// form above while it is on.
bool matchpattern(const char *s, int32_t n, int32_t start, int front, tpattern &p, int32_t &pos, int32_t &len,
                  theadcount *head = nullptr);
// One anchored attempt of p at cur inside a running match (first only,
// reserve 0); the records it made are dropped again.
bool matchat(tmatch &m, int32_t cur, tpattern &p, int32_t &len);

// Pattern trace level (level mod 10) and file (created empty at once).
void settrace(int32_t level, const std::string &file);
// The engine's fatal error: a line on the console, one line read, end
// (the temporary files of unfinished writes removed first).
[[noreturn]] void patternfatal(const std::string &message);
// When set, called by patternfatal before the process ends; it may throw
// to go on instead (the fuzz target does, to see the exit).
extern void (*patternfatal_hook)(const std::string &message);

}  // namespace tv
