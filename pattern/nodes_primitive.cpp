// Primitive nodes. Every one matches at most once at a cursor (only `tarb`
// grows on retries); a successful attempt writes the capture target.
#include "pattern/nodes_primitive.h"

#include <cstring>

namespace tv {

namespace {
// Success with length l: capture and report.
bool matched(const tpattern &p, tmatch &m, int32_t c, int32_t l, int32_t &len, const char *name = "first") {
  len = l;
  capturetext(p, m, c, l);
  report(p, true, name, m, c, l);
  return true;
}
bool failed(const tpattern &p, tmatch &m, int32_t c, const char *name = "first") {
  report(p, false, name, m, c, 0);
  return false;
}
}  // namespace

// tstri

namespace {
// UTF-8 without letter case: t's characters against the text's from c,
// folded; the text's part may have another length in bytes than t (K and
// the Kelvin sign). The length matched, or -1.
int64_t foldedmatch(const tmatch &m, int32_t c, std::string_view t) {
  int64_t i = c;
  for (size_t j = 0; j < t.size();) {
    if (i >= m.n) return -1;
    const utf8::tdecoded a = m.charat(static_cast<int32_t>(i)), b = utf8::decode(t, j);
    if (a.code != b.code && utf8::fold(a.code) != utf8::fold(b.code)) return -1;
    i += a.len;
    j += static_cast<size_t>(b.len);
  }
  return i - c;
}
}  // namespace

bool tstri::matchtext(tmatch &m, int32_t c, int32_t r, std::string_view t, int32_t &len) {
  if (m.ignorecase && utf8mode()) {
    const int64_t k = c < 0 ? -1 : foldedmatch(m, c, t);
    if (k >= 0 && m.fits(c, k, r)) return matched(*this, m, c, static_cast<int32_t>(k), len);
    return failed(*this, m, c);
  }
  const int64_t k = static_cast<int64_t>(t.size());
  bool ok = m.fits(c, k, r);
  if (ok) {
    const char *s = m.s + c;
    if (!m.ignorecase) {
      ok = t.empty() || std::memcmp(s, t.data(), t.size()) == 0;
    } else {
      for (size_t i = 0; ok && i < t.size(); ++i)
        ok = upcase(static_cast<uint8_t>(s[i])) == upcase(static_cast<uint8_t>(t[i]));
    }
  }
  return ok ? matched(*this, m, c, static_cast<int32_t>(k), len) : failed(*this, m, c);
}

bool tstri::first(tmatch &m, int32_t c, int32_t r, int32_t &len) { return matchtext(m, c, r, value(), len); }

bool tstri::startchars(tstartinfo &info) const {
  if (text.empty()) return false;
  info.set.add(static_cast<uint8_t>(text[0]));
  info.literal = text;
  return true;
}

void tstri::requiredtexts(std::vector<std::string> &texts, int) const {
  if (!text.empty()) texts.push_back(text);
}

// Single characters, runs

// One character of the set (or, for tnotany, not of it) at c.
template <bool inset>
bool onecharacter(const tpattern &p, const tcaseset &set, tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (!m.fits(c, 1, r)) return failed(p, m, c);
  if (!utf8mode()) {
    if (set.get(m.ignorecase).has(m.at(c)) == inset) return matched(p, m, c, 1, len);
    return failed(p, m, c);
  }
  const utf8::tdecoded d = m.charat(c);
  if (m.fits(c, d.len, r) && set.test(m.ignorecase, d.code) == inset) return matched(p, m, c, d.len, len);
  return failed(p, m, c);
}

bool tany::first(tmatch &m, int32_t c, int32_t r, int32_t &len) { return onecharacter<true>(*this, set, m, c, r, len); }

bool tany::startchars(tstartinfo &info) const {
  info.set.addall(set.exact.startbytes());
  return true;
}

bool tnotany::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  return onecharacter<false>(*this, set, m, c, r, len);
}

namespace {
// UTF-8: the run from i on, character by character.
[[gnu::noinline]] int64_t runend_utf8(const tmatch &m, const tcaseset &cases, int64_t i, int64_t stop, bool inset) {
  while (i < stop) {
    const utf8::tdecoded d = m.charat(static_cast<int32_t>(i));
    if (i + d.len > stop || cases.test(m.ignorecase, d.code) != inset) break;
    i += d.len;
  }
  return i;
}

// The bytes of the run of characters in (or, with inset false, not in) the
// set from c on, stopping short of the reserve. In UTF-8 the ASCII start of
// the run is taken with the same byte loop as in Windows-1252.
int32_t runlength(const tmatch &m, const tcaseset &cases, int32_t c, int32_t r, bool inset) {
  if (c < 0) return 0;
  const int64_t stop = int64_t{m.n} - (r > 0 ? r : 0);
  int64_t i = c;
  const bool utf8 = utf8mode();
  if (!utf8 || !m.ignorecase) {
    const tcharset &set = utf8 ? cases.asciilane(inset) : cases.get(m.ignorecase);
    while (i < stop && set.has(static_cast<uint8_t>(m.s[i])) == inset) ++i;
    if (!utf8 || i >= stop || static_cast<uint8_t>(m.s[i]) < 0x80) return i > c ? static_cast<int32_t>(i - c) : 0;
  }
  i = runend_utf8(m, cases, i, stop, inset);
  return i > c ? static_cast<int32_t>(i - c) : 0;
}
}  // namespace

bool tspan::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  int32_t k = runlength(m, set, c, r, true);
  if (allowempty || k > 0) return matched(*this, m, c, k, len);
  return failed(*this, m, c);
}

int64_t tspan::runend(const tmatch &m, int32_t c, int32_t r) const { return int64_t{c} + runlength(m, set, c, r, true); }

bool tspan::startchars(tstartinfo &info) const {
  if (allowempty) return false;
  info.set.addall(set.exact.startbytes());
  return true;
}

bool tupto::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (c < 0) return failed(*this, m, c);
  return matched(*this, m, c, runlength(m, set, c, r, false), len);
}

// Lengths (in characters; the cursor moves by their bytes)

bool tlen::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  const int64_t end = m.step(c, n);
  if (end >= 0 && m.fits(c, end - c, r)) return matched(*this, m, c, static_cast<int32_t>(end - c), len);
  return failed(*this, m, c);
}

// Record: the length in bytes of the last match; each retry adds the next
// character.
bool tarb::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  const int64_t end = m.step(c, n);
  if (end < 0 || !m.fits(c, end - c, r)) return failed(*this, m, c);
  m.rec.push_back(static_cast<int32_t>(end - c));
  return matched(*this, m, c, static_cast<int32_t>(end - c), len);
}

bool tarb::next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) {
  if (m.stopped()) return basenext(m, rec);
  const int64_t end = m.step(static_cast<int32_t>(int64_t{c} + m.rec[rec]), 1);
  if (end < 0 || !m.fits(c, end - c, r)) {
    m.drop(rec);
    return failed(*this, m, c, "next");
  }
  m.rec[rec] = static_cast<int32_t>(end - c);
  return matched(*this, m, c, static_cast<int32_t>(end - c), len, "next");
}

// Positions (character positions; the cursor is converted)

bool tcurs::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  if (var) var->assignint(static_cast<int32_t>(m.charpos(c)));
  len = 0;
  report(*this, true, "", m, c, 0);
  return true;
}

bool tlpos::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  len = 0;
  bool ok = n >= 0 && c == m.bytepos(n);
  report(*this, ok, "", m, c, 0);
  return ok;
}

bool trpos::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  len = 0;
  bool ok = n >= 0 && m.bytepos(m.charpos(m.n) - n) == c && m.charpos(m.n) >= n;
  report(*this, ok, "", m, c, 0);
  return ok;
}

bool ttab::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  const int64_t to = n < 0 ? -1 : m.bytepos(n);
  if (n < 0 || c > to) return failed(*this, m, c, "");
  return matched(*this, m, c, static_cast<int32_t>(to - c), len, "");
}

bool trtab::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  if (var) n = var->intvalue();
  const int64_t chars = m.charpos(m.n);
  if (n < 0 || chars - n < 0) return failed(*this, m, c, "");
  const int64_t l = m.bytepos(chars - n) - c;
  if (l < 0) return failed(*this, m, c, "");
  return matched(*this, m, c, static_cast<int32_t>(l), len, "");
}

// Control nodes, line breaks, word boundaries

bool tabort::first(tmatch &m, int32_t, int32_t, int32_t &) {
  m.abortflag = true;
  return false;
}

bool tcrlf::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (m.fits(c, 2, r) && m.at(c) == 13 && m.at(c + 1) == 10) {
    len = 2;
    return true;
  }
  if (m.fits(c, 1, r) && (m.at(c) == 10 || m.at(c) == 13)) {
    len = 1;
    return true;
  }
  return false;
}

bool twordstart::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  len = 0;
  const tcharset &nc = namecharsset();
  bool ok = m.fits(c, 0, r) && c < m.n && nc.hascode(m.charat(c).code) && (c == 0 || !nc.hascode(m.codebefore(c)));
  report(*this, ok, "", m, c, 0);
  return ok;
}

bool twordend::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  len = 0;
  const tcharset &nc = namecharsset();
  bool ok = c > 0 && m.fits(c, 0, r) && nc.hascode(m.codebefore(c)) && (c == m.n || !nc.hascode(m.charat(c).code));
  report(*this, ok, "", m, c, 0);
  return ok;
}

const tcharset &lettersset() {
  static const tcharset s = [] {
    tcharset x;
    if (utf8mode()) {  // the Unicode letters
      for (int c = 0; c < 256; ++c)
        if (utf8::isletter(c)) x.add(static_cast<uint8_t>(c));
      x.wide = twideset::letters();
      return x;
    }
    for (int c = 'A'; c <= 'Z'; ++c) x.add(static_cast<uint8_t>(c));
    for (int c = 'a'; c <= 'z'; ++c) x.add(static_cast<uint8_t>(c));
    for (int c : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC}) x.add(static_cast<uint8_t>(c));
    return x;
  }();
  return s;
}

const tcharset &digitsset() {
  static const tcharset s = tcharset::of("0123456789");
  return s;
}

const tcharset &namecharsset() {
  static const tcharset s = [] {
    tcharset x = lettersset();
    x.addall(digitsset());
    x.add('_');
    return x;
  }();
  return s;
}

}  // namespace tv
