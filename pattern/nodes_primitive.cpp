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

bool tstri::matchtext(tmatch &m, int32_t c, int32_t r, std::string_view t, int32_t &len) {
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

bool tany::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (m.fits(c, 1, r) && set.get(m.ignorecase).has(m.at(c))) return matched(*this, m, c, 1, len);
  return failed(*this, m, c);
}

bool tany::startchars(tstartinfo &info) const {
  info.set.addall(set.exact);
  return true;
}

bool tnotany::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (m.fits(c, 1, r) && !set.get(m.ignorecase).has(m.at(c))) return matched(*this, m, c, 1, len);
  return failed(*this, m, c);
}

namespace {
// Characters of the set from c on, stopping short of the reserve.
int32_t runlength(const tmatch &m, const tcharset &set, int32_t c, int32_t r, bool inset) {
  if (c < 0) return 0;
  const int64_t stop = int64_t{m.n} - (r > 0 ? r : 0);
  int64_t i = c;
  while (i < stop && set.has(static_cast<uint8_t>(m.s[i])) == inset) ++i;
  return i > c ? static_cast<int32_t>(i - c) : 0;
}
}  // namespace

bool tspan::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  int32_t k = runlength(m, set.get(m.ignorecase), c, r, true);
  if (allowempty || k > 0) return matched(*this, m, c, k, len);
  return failed(*this, m, c);
}

int64_t tspan::runend(const tmatch &m, int32_t c, int32_t r) const {
  return int64_t{c} + runlength(m, set.get(m.ignorecase), c, r, true);
}

bool tspan::startchars(tstartinfo &info) const {
  if (allowempty) return false;
  info.set.addall(set.exact);
  return true;
}

bool tupto::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (c < 0) return failed(*this, m, c);
  return matched(*this, m, c, runlength(m, set.get(m.ignorecase), c, r, false), len);
}

// Lengths

bool tlen::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (m.fits(c, n, r)) return matched(*this, m, c, n, len);
  return failed(*this, m, c);
}

// Record: the number of characters added so far, k.
bool tarb::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (!m.fits(c, n, r)) return failed(*this, m, c);
  m.rec.push_back(1);
  return matched(*this, m, c, n, len);
}

bool tarb::next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) {
  if (m.stopped()) return basenext(m, rec);
  int32_t k = m.rec[rec];
  if (!m.fits(c, int64_t{n} + k, r)) {
    m.drop(rec);
    return failed(*this, m, c, "next");
  }
  m.rec[rec] = k + 1;
  return matched(*this, m, c, n + k, len, "next");
}

// Positions

bool tcurs::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  if (var) var->assignint(c);
  len = 0;
  report(*this, true, "", m, c, 0);
  return true;
}

bool tlpos::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  len = 0;
  bool ok = n >= 0 && c == n;
  report(*this, ok, "", m, c, 0);
  return ok;
}

bool trpos::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  len = 0;
  bool ok = n >= 0 && int64_t{m.n} - n == c;
  report(*this, ok, "", m, c, 0);
  return ok;
}

bool ttab::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  if (n < 0 || c > n) return failed(*this, m, c, "");
  return matched(*this, m, c, n - c, len, "");
}

bool trtab::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  if (var) n = var->intvalue();
  const int64_t l = int64_t{m.n} - n - c;
  if (n < 0 || l < 0) return failed(*this, m, c, "");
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
  bool ok = m.fits(c, 0, r) && c < m.n && nc.has(m.at(c)) && (c == 0 || !nc.has(m.before(c)));
  report(*this, ok, "", m, c, 0);
  return ok;
}

bool twordend::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  len = 0;
  const tcharset &nc = namecharsset();
  bool ok = c > 0 && m.fits(c, 0, r) && nc.has(m.before(c)) && (c == m.n || !nc.has(m.at(c)));
  report(*this, ok, "", m, c, 0);
  return ok;
}

const tcharset &lettersset() {
  static const tcharset s = [] {
    tcharset x;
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
