// The match entry, the sub-match, the trace and the fatal error.
#include "pattern/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "pattern/littrie.h"
#include "pattern/nodes_composite.h"
#include "runtime/interrupt.h"
#include "runtime/statements.h"
#include "runtime/calls.h"
#include "runtime/safefile.h"
#include "runtime/textio.h"

namespace tv {

std::string_view tmatch::text(int64_t c, int64_t len) const {
  if (c < 0) c = 0;
  if (c >= n || len <= 0) return {};
  int64_t end = c + len > n ? n : c + len;
  if (c < lo) c = lo;
  if (c >= end) return {};
  return std::string_view(s + c, static_cast<size_t>(end - c));
}

// Character positions in UTF-8 mode. The text is head (when not empty)
// followed by s from head's end on; the replace loop splits it at a
// character boundary.

std::string_view tmatch::bytes(int64_t a, int64_t b) const {
  if (b <= a) return {};
  const int64_t h = static_cast<int64_t>(head.size());
  if (b <= h) return head.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
  return std::string_view(s + a, static_cast<size_t>(b - a));
}

// Where s holds the text: from head's end, or from lo when the character
// there is `front`, else (a plain subject) from 0.
int64_t tmatch::readablefrom() const {
  if (!head.empty()) return static_cast<int64_t>(head.size());
  return front >= 0 ? lo : 0;
}

int64_t theadcount::upto(int64_t h) {
  if (h > bytes) {
    chars += static_cast<int64_t>(utf8::count(std::string_view(*text).substr(static_cast<size_t>(bytes),
                                                                              static_cast<size_t>(h - bytes))));
    bytes = h;
  }
  return chars;
}

// The characters of head (counted once by the replace loop).
int64_t tmatch::headchars() const {
  if (head.empty()) return 0;
  if (headcount) return headcount->upto(static_cast<int64_t>(head.size()));
  return static_cast<int64_t>(utf8::count(head));
}

// The end of the known ASCII part after head, first extended towards x (in
// blocks, so that conversions at growing positions scan every byte once).
int64_t tmatch::asciiupto(int64_t x) const {
  if (asciidone || x <= asciiknown) return asciiknown;
  const int64_t want = std::min<int64_t>(n, std::max<int64_t>(x, asciiknown + 4096));
  if (asciiknown < want) {
    const std::string_view part = bytes(asciiknown, want);
    const auto k = static_cast<int64_t>(utf8::asciiprefix(part));
    asciiknown += k;
    if (k < static_cast<int64_t>(part.size())) asciidone = true;
  }
  if (asciiknown >= n) asciidone = true;
  return asciiknown;
}

// A cursor inside head (rare: cursors start after it) is counted there.
int64_t tmatch::utf8charpos(int64_t b) const {
  const auto h = static_cast<int64_t>(head.size());
  if (b < h) return static_cast<int64_t>(utf8::count(head.substr(0, static_cast<size_t>(b))));
  if (b > n) return utf8charpos(n) + (b - n);
  const int64_t a = asciiupto(b);
  if (b <= a) return headchars() + (b - h);
  if (b == lastbyte) return lastchar;
  const int64_t k = headchars() + (a - h) + static_cast<int64_t>(utf8::count(bytes(a, b)));
  lastchar = k;
  lastbyte = b;
  return k;
}

int64_t tmatch::utf8bytepos(int64_t k) const {
  const auto h = static_cast<int64_t>(head.size());
  const int64_t hc = headchars();
  if (k < hc) return static_cast<int64_t>(utf8::offset(head, static_cast<size_t>(k)));
  const int64_t a = asciiupto(h + (k - hc));
  if (h + (k - hc) <= a) return h + (k - hc);
  if (k == lastchar) return lastbyte;
  // Counted on from a, whose character position is hc + (a - h).
  const std::string_view rest = bytes(a, n);
  const int64_t wanted = k - hc - (a - h);
  const size_t total = utf8::count(rest);
  int64_t b;
  if (static_cast<size_t>(wanted) <= total) {
    b = a + static_cast<int64_t>(utf8::offset(rest, static_cast<size_t>(wanted)));
    lastchar = k;
    lastbyte = b;
  } else {
    b = n + (wanted - static_cast<int64_t>(total));
  }
  return b;
}

int64_t tmatch::utf8step(int32_t c, int64_t k) const {
  if (c > n) return -1;
  const std::string_view rest(s + c, static_cast<size_t>(n - c));
  // Quick: k bytes of ASCII are k characters.
  if (k <= static_cast<int64_t>(rest.size()) &&
      (c + k <= asciiknown || utf8::isascii(rest.substr(0, static_cast<size_t>(k)))))
    return c + k;
  int64_t i = 0;
  for (int64_t left = k; left > 0; --left) {
    if (i >= static_cast<int64_t>(rest.size())) return -1;
    i += static_cast<int64_t>(utf8::charlen(rest, static_cast<size_t>(i)));
  }
  return c + i;
}

int32_t tmatch::utf8codebefore(int32_t c) const {
  const int64_t h = static_cast<int64_t>(head.size());
  if (c <= h) {
    const size_t p = utf8::previous(head.data(), 0, static_cast<size_t>(c));
    return utf8::decode(head, p).code;
  }
  const int64_t from = readablefrom();
  if (c - 1 < from) return before(c);  // only the byte before is known
  const size_t p = utf8::previous(s, static_cast<size_t>(from), static_cast<size_t>(c));
  return utf8::decode(s + p, s + n).code;
}

bool tmatch::utf8boundary(int64_t c) const {
  const int64_t h = static_cast<int64_t>(head.size());
  const int64_t from = c > h ? readablefrom() : 0;
  if (c <= h) return c == h || utf8::isboundary(head.data(), 0, static_cast<size_t>(c), head.size());
  return utf8::isboundary(s, static_cast<size_t>(from), static_cast<size_t>(c), static_cast<size_t>(n));
}

void tnest::toodeep() { fault("Muster zu tief geschachtelt"); }
// Matches nested through script routines share the interpreter's stack.
void tnest::checkstack() { stack_guard("Muster zu tief geschachtelt"); }

bool basefirst(const tpattern &p, tmatch &m, int32_t c, int32_t r, int32_t &len) {
  len = 0;
  bool ok = m.fits(c, 0, r);
  report(p, ok, "first", m, c, 0);
  return ok;
}

// Trace

namespace {
// The at most n characters of s from the 0-based position i.
std::string_view take(const tmatch &m, int64_t i, int64_t n) { return m.text(i, n); }

std::string outcome(const tpattern &p, const std::string &head, bool ok, const tmatch &m, int64_t c,
                    int64_t len) {
  std::string line = head;
  if (m.tracelevel == 2) {
    line.append(take(m, 0, c)).append("{");
    if (ok) {
      line.append(take(m, c, len)).append("}").append(take(m, c + len, 255));
    } else {
      line.append("fail}").append(take(m, c, 255));
    }
  } else if (ok) {
    line.append("{").append(take(m, c, len)).append("}");
  } else {
    line.append("[fail]");
  }
  (void)p;
  return line;
}
}  // namespace

void traceline(const std::string &line) {
  if (psw.tracefile.empty()) {
    outln(line);
    return;
  }
  FILE *f = std::fopen(psw.tracefile.c_str(), "ab");
  bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fwrite("\n", 1, 1, f) == 1;
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) fault("Trace-Datei " + psw.tracefile + " kann nicht geschrieben werden");
}

void reportline(const tpattern &p, bool ok, const char *name, const tmatch &m, int64_t c, int64_t len) {
  traceline(outcome(p, std::string(p.classname()) + " " + name + ":", ok, m, c, len));
}

void reportelementline(const tpattern &p, const char *name, int32_t index, const tmatch &m, int64_t q,
                       int64_t len) {
  traceline(outcome(p, std::string(p.classname()) + " " + name + "(" + std::to_string(index) + "):", true, m, q,
                    len));
}

void settrace(int32_t level, const std::string &file) {
  int32_t lvl = level % 10;
  psw.tracelevel = lvl == 2 ? 2 : lvl == 1 ? 1 : 0;
  psw.tracefile = file;
  if (!file.empty()) {
    FILE *f = std::fopen(file.c_str(), "wb");
    if (!f || std::fclose(f) != 0) {
      psw.tracefile.clear();
      fault("Trace-Datei " + file + " kann nicht geschrieben werden");
    }
  }
}

void (*patternfatal_hook)(const std::string &message) = nullptr;

void patternfatal(const std::string &message) {
  if (patternfatal_hook) patternfatal_hook(message);
  remove_temp_files();
  outln("Rurudado:" + message);
  outflush();
  std::string line;
  console_readline(line);
  outflush();
  std::fflush(nullptr);
  std::_Exit(1);
}

// The match entry

namespace {

// Match states are kept for reuse: one per level of nesting (a script
// routine called from inside a match may match again).
class tmatchscope {
public:
  tmatchscope(const char *s, int32_t n, int32_t lo, int front, theadcount *head) {
    // A routine called from a match that matches again, without end, ends
    // here after a bounded number of entries, long before the stack is
    // used up (each entry holds a whole match state).
    tpatternpart &part = patternpart;
    if (part.matchesused >= kMaxMatchDepth) recursion_fault();
    if (part.matchesused == part.matches.size()) part.matches.push_back(std::make_unique<tmatch>());
    m = part.matches[part.matchesused++].get();
    m->s = s;
    m->n = n;
    m->lo = lo;
    m->front = front;
    m->headcount = head;
    m->head = head ? std::string_view(*head->text) : std::string_view();
    m->asciiknown = static_cast<int64_t>(m->head.size());
    m->asciidone = false;
    m->lastchar = m->lastbyte = -1;
    m->tracelevel = psw.tracelevel;
    m->ignorecase = psw.ignorecasemode;
    m->anchored = psw.anchormode;
    m->rec.clear();
    m->abortflag = m->cutflag = false;
    m->depth = 0;
    m->pure = false;
    m->runs = 0;
    if (!m->memo.empty()) m->memo = {};
  }
  ~tmatchscope() {
    m->rec.clear();
    --patternpart.matchesused;
  }
  tmatchscope(const tmatchscope &) = delete;
  tmatchscope &operator=(const tmatchscope &) = delete;
  tmatch *m;

private:
  static constexpr size_t kMaxMatchDepth = 2000;
};

}  // namespace

// What the match entry works out once for each pattern: whether it has
// effects, the literals every match holds, where a match can begin.
struct tentryinfo {
  bool pure = false;
  std::vector<std::string> required;
  bool scannable = false;
  tcharset set, folded;
  std::string literal;       // empty: none (or one character, found by `single`)
  int single = -1, singlefolded = -1;  // the set's one character, when it has one
  const talt *alternation = nullptr;
};

namespace {

int onlymember(const tcharset &set) {
  if (set.count() != 1) return -1;
  for (int i = 0; i < 4; ++i)
    if (set.w[i]) return i * 64 + __builtin_ctzll(set.w[i]);
  return -1;
}

const tentryinfo &entryinfo(tpattern &p) {
  if (p.entry) return *p.entry;
  auto e = std::make_shared<tentryinfo>();
  e->pure = !p.haseffects();
  if (e->pure) p.requiredtexts(e->required, 0);
  tstartinfo info;
  if (p.startchars(info)) {
    e->scannable = true;
    e->set = info.set;
    e->folded = info.set.foldedstartbytes();
    e->literal = std::move(info.literal);
    e->alternation = info.alternation;
    // A literal of two or more characters is found with memmem; the single
    // character is only looked for otherwise.
    if (e->literal.size() <= 1) e->single = onlymember(e->set);
    e->singlefolded = onlymember(e->folded);
  }
  p.entry = std::move(e);
  return *p.entry;
}

// The start of the last occurrence of t in s[from, end), or -1.
int64_t lastoccurrence(const char *s, int64_t from, int64_t end, std::string_view t) {
  const auto k = static_cast<int64_t>(t.size());
  for (int64_t stop = end - k + 1; stop > from;) {
    const void *hit = memrchr(s + from, t[0], static_cast<size_t>(stop - from));
    if (!hit) return -1;
    const int64_t at = static_cast<const char *>(hit) - s;
    if (std::memcmp(s + at + 1, t.data() + 1, static_cast<size_t>(k - 1)) == 0) return at;
    stop = at;
  }
  return -1;
}

// Finds the next start position from c on where a match can begin (the
// character there is in the set, the literal or a word of the alternation
// stands there); last + 1 when there is none.
class tstartscan {
public:
  tstartscan(const tentryinfo &e, const tmatch &m) : m_(m) {
    if (m.tracelevel != 0 || !e.scannable) return;
    usable_ = true;
    set_ = m.ignorecase ? &e.folded : &e.set;
    if (!m.ignorecase) literal_ = e.literal;
    single_ = m.ignorecase ? e.singlefolded : e.single;
    if (e.alternation) trie_ = e.alternation->trie(m.ignorecase);
  }
  int64_t from(int64_t c, int64_t last) const {
    if (!usable_ || c > last) return c;
    const char *s = m_.s;
    const int64_t end = m_.n;
    if (trie_) {
      const int64_t at = trie_->findfrom(s, c, end);
      return at < end ? at : last + 1;
    }
    if (literal_.size() > 1 && literal_.size() <= kShortLiteral) {
      // A short literal: its first character found by memchr, the rest compared.
      const int64_t k = static_cast<int64_t>(literal_.size());
      if (end - c < k) return last + 1;
      for (const char *p = s + c, *stop = s + (end - k + 1); p < stop; ++p) {
        p = static_cast<const char *>(std::memchr(p, literal_[0], static_cast<size_t>(stop - p)));
        if (!p) break;
        if (std::memcmp(p + 1, literal_.data() + 1, static_cast<size_t>(k - 1)) == 0) return p - s;
      }
      return last + 1;
    }
    if (literal_.size() > 1) {
      const void *hit = memmem(s + c, static_cast<size_t>(end - c), literal_.data(), literal_.size());
      return hit ? static_cast<const char *>(hit) - s : last + 1;
    }
    if (single_ >= 0) {
      const void *hit = std::memchr(s + c, single_, static_cast<size_t>(end - c));
      return hit ? static_cast<const char *>(hit) - s : last + 1;
    }
    while (c < end && !set_->has(static_cast<uint8_t>(s[c]))) ++c;
    return c < end ? c : last + 1;
  }

private:
  // Up to this length the memchr scan costs at most k compares per character;
  // longer literals go to memmem, which stays linear whatever the text.
  static constexpr size_t kShortLiteral = 8;
  const tmatch &m_;
  bool usable_ = false;
  const tcharset *set_ = nullptr;
  std::string_view literal_;
  int single_ = -1;
  const tliteraltrie *trie_ = nullptr;
};

}  // namespace

namespace {
bool matchfrom(const char *s, int32_t n, int32_t lo, int front, int32_t start, tpattern &p, int32_t &pos,
               int32_t &len, theadcount *head = nullptr) {
  pos = 0;
  len = 0;
  if (start < 0) start = 0;
  tmatchscope scope(s, n, lo, front, head);
  tmatch &m = *scope.m;
  int64_t last = m.anchored ? int64_t{start} : int64_t{m.n} - p.minlen;
  const tentryinfo &info = entryinfo(p);
  m.pure = info.pure;
  // A literal that every match holds must stand at or after the attempt's
  // start: where it does not occur, no attempt is made (none could have
  // shown), and none after its last occurrence.
  if (info.pure && m.tracelevel == 0 && !m.ignorecase && info.literal.empty())
    for (const std::string &t : info.required) {
      const int64_t at = lastoccurrence(s, start, n, t);
      if (at < 0) return false;
      last = std::min(last, at);
    }
  tstartscan scan(info, m);
  for (int64_t c = start; c <= last;) {
    // Ctrl-C at the prompt ends a long search like any run.
    if (interrupt_pending()) [[unlikely]]
      steps_exhausted();
    if (!m.anchored) {
      c = scan.from(c, last);
      if (c > last) break;
      // In UTF-8 an attempt starts at a character, never inside one.
      if (!m.boundary(c)) [[unlikely]] {
        ++c;
        continue;
      }
    }
    m.rec.clear();
    int32_t l = 0;
    if (p.first(m, static_cast<int32_t>(c), 0, l)) {
      if (m.abortflag) return false;
      pos = static_cast<int32_t>(c);
      len = l;
      return true;
    }
    if (m.stopped() || m.anchored) return false;
    m.rec.clear();
    c = p.resume(m, static_cast<int32_t>(c), last);
  }
  return false;
}
}  // namespace

bool matchpattern(std::string_view subject, int32_t start, tpattern &p, int32_t &pos, int32_t &len) {
  return matchfrom(subject.data(), static_cast<int32_t>(subject.size()), 0, -1, start, p, pos, len);
}

bool matchpattern(const char *s, int32_t n, int32_t start, int front, tpattern &p, int32_t &pos, int32_t &len,
                  theadcount *head) {
  return start > 0 ? matchfrom(s, n, start - 1, front, start, p, pos, len, head)
                   : matchfrom(s, n, 0, -1, start, p, pos, len, head);
}

bool matchat(tmatch &m, int32_t cur, tpattern &p, int32_t &len) {
  size_t h = m.height();
  len = 0;
  bool ok = p.first(m, cur, 0, len);
  m.drop(h);
  return ok;
}

}  // namespace tv
