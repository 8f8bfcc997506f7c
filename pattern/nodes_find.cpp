// The balanced step shared by bal, sbal and find, and the three scanners.
// The stack of expected closers lives on the match's record stack.
#include "pattern/nodes_find.h"

#include <cstring>

namespace tv {

tpairlist tpairlist::fromspec(std::string_view spec) {
  tpairlist l;
  if (spec.empty()) return l;
  l.present = true;
  const char sep = spec[0];
  std::vector<std::string> tokens;
  std::string_view rest = spec.substr(1);
  while (!rest.empty()) {
    size_t cut = rest.find(sep);
    tokens.emplace_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
  }
  for (size_t i = 0; i < tokens.size(); i += 2) {
    tpairitem o, c;
    o.text = tokens[i];
    c.text = i + 1 < tokens.size() ? tokens[i + 1] : tokens[i];
    l.open.push_back(std::move(o));
    l.close.push_back(std::move(c));
  }
  return l;
}

void tpairlist::prepare() {
  single = true;
  for (int c = 0; c < 256; ++c) openof[c] = closeof[c] = -1;
  for (size_t i = 0; i < open.size(); ++i) {
    const tpairitem &o = open[i], &c = close[i];
    if (o.pat || c.pat || o.isint || c.isint || o.text.size() != 1 || c.text.size() != 1) {
      single = false;
      return;
    }
    auto oc = static_cast<uint8_t>(o.text[0]), cc = static_cast<uint8_t>(c.text[0]);
    if (openof[oc] < 0) openof[oc] = static_cast<int16_t>(i);
    if (closeof[cc] < 0) closeof[cc] = static_cast<int16_t>(i);
  }
}

bool tscanrules::anypattern(bool (*test)(const tpattern &)) const {
  for (const tpairlist *l : {&brackets, &quotes})
    for (const auto *v : {&l->open, &l->close})
      for (const auto &it : *v)
        if (it.pat && test(*it.pat)) return true;
  return false;
}

bool tscanrules::callsback() const {
  return anypattern([](const tpattern &p) { return p.callsback; });
}

bool tscanrules::haseffects() const {
  return anypattern([](const tpattern &p) { return p.haseffects(); });
}

namespace {

// Whether the item matches at q, and its length. A bracket or quote must
// take at least one character: an empty one (an empty text in the pair
// list, a pattern that matched nothing) never matches, or a scan would
// open brackets forever without moving on.
bool itemat(tmatch &m, int64_t q, const tpairitem &it, int32_t &len) {
  if (it.isint) patternfatal("Systemfehler mat0");
  if (it.pat) return q <= m.n && matchat(m, static_cast<int32_t>(q), *it.pat, len) && len > 0;
  len = static_cast<int32_t>(it.text.size());
  return len > 0 && q + len <= m.n && std::memcmp(m.s + q, it.text.data(), it.text.size()) == 0;
}

// The index of the first item of the list that matches at q, or -1.
int32_t firstat(tmatch &m, int64_t q, const std::vector<tpairitem> &items, int32_t &len) {
  for (size_t i = 0; i < items.size(); ++i)
    if (itemat(m, q, items[i], len)) return static_cast<int32_t>(i);
  return -1;
}

// The bracket stack: closer indices pushed on the record stack above
// `bottom`.
struct tbrackets {
  tmatch &m;
  size_t bottom;
  explicit tbrackets(tmatch &mm) : m(mm), bottom(mm.height()) {}
  ~tbrackets() { m.drop(bottom); }
  bool empty() const { return m.height() == bottom; }
};

// Opening bracket at q: push its closer and step over it.
bool openbracket(tmatch &m, const tscanrules &rules, int64_t &q) {
  const tpairlist &b = rules.brackets;
  if (!b.present) return false;
  int32_t l = 1;
  int32_t i = b.single ? (q < m.n ? b.openof[m.at(static_cast<int32_t>(q))] : -1) : firstat(m, q, b.open, l);
  if (i < 0) return false;
  q += l;
  m.rec.push_back(i);
  return true;
}

// Consumes one unit at q; false when the text is unbalanced there.
bool balancedstep(tmatch &m, const tscanrules &rules, tbrackets &st, int64_t &q) {
  int32_t l = 0;
  if (rules.escape != 0 && q < m.n && m.at(static_cast<int32_t>(q)) == rules.escape) {
    q += q + 1 < m.n ? 1 + m.charat(static_cast<int32_t>(q + 1)).len : 2;  // the escape and one character
    return true;
  }
  const tpairlist &qs = rules.quotes;
  if (qs.present && qs.single) {
    const int32_t i = q < m.n ? qs.openof[m.at(static_cast<int32_t>(q))] : -1;
    if (i >= 0) {
      const char closer = qs.close[static_cast<size_t>(i)].text[0];
      const void *hit = std::memchr(m.s + q + 1, closer, static_cast<size_t>(m.n - q - 1));
      if (!hit) return false;  // unterminated quote
      q = static_cast<const char *>(hit) - m.s + 1;
      return true;
    }
    if (q < m.n && qs.closeof[m.at(static_cast<int32_t>(q))] >= 0) return false;  // stray closing quote
  } else if (qs.present) {
    int32_t i = firstat(m, q, rules.quotes.open, l);
    if (i >= 0) {
      const tpairitem &closer = rules.quotes.close[static_cast<size_t>(i)];
      for (int64_t t = q + l; t <= m.n; ++t) {
        int32_t lc = 0;
        if (itemat(m, t, closer, lc)) {
          q = t + lc;
          return true;
        }
      }
      return false;  // unterminated quote
    }
    if (firstat(m, q, rules.quotes.close, l) >= 0) return false;  // stray closing quote
  }
  if (openbracket(m, rules, q)) return true;
  if (rules.brackets.present) {
    const tpairlist &b = rules.brackets;
    l = 1;
    int32_t i = b.single ? (q < m.n ? b.closeof[m.at(static_cast<int32_t>(q))] : -1) : firstat(m, q, b.close, l);
    if (i >= 0) {
      if (st.empty() || m.rec.back() != i) return false;
      q += l;
      m.rec.pop_back();
      return true;
    }
  }
  q += q < m.n ? m.charat(static_cast<int32_t>(q)).len : 1;  // one character
  return true;
}

// The common case: one-character brackets, no quotes, no escape. The
// same steps as balancedstep, in one tight loop.
bool simplegroup(tmatch &m, const tpairlist &b, tbrackets &st, int64_t &q) {
  const auto *s = reinterpret_cast<const uint8_t *>(m.s);
  const int64_t n = m.n;
  while (!st.empty() && q < n) {
    const uint8_t ch = s[q];
    if (const int16_t o = b.openof[ch]; o >= 0) {
      m.rec.push_back(o);
    } else if (const int16_t k = b.closeof[ch]; k >= 0) {
      if (m.rec.back() != k) return false;
      m.rec.pop_back();
    }
    ++q;
  }
  return true;
}

// One pair of one-character brackets (the usual case): the stack would
// hold one closer again and again, so a count stands for it. q is just
// after the opener; on success it is just after the matching closer.
bool onepairgroup(const tmatch &m, const tpairlist &b, int64_t &q) {
  const char open = b.open[0].text[0], close = b.close[0].text[0];
  const char *s = m.s;
  const int64_t n = m.n;
  int64_t depth = 1;
  for (int64_t i = q; i < n; ++i) {
    const char ch = s[i];
    if (ch == open) {
      ++depth;
    } else if (ch == close && --depth == 0) {
      q = i + 1;
      return true;
    }
  }
  q = n;
  return false;
}

}  // namespace

// tbal

bool tbal::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  len = 0;
  if (!m.fits(c, 0, r)) return false;
  bool ok = false;
  int64_t q = c;
  {
    tbrackets st(m);
    const bool plain = rules.brackets.single && !rules.quotes.present && rules.escape == 0;
    if (plain && rules.brackets.open.size() == 1) {
      ok = openbracket(m, rules, q) && m.fits(static_cast<int32_t>(q), 0, r) && onepairgroup(m, rules.brackets, q);
    } else if (openbracket(m, rules, q) && m.fits(static_cast<int32_t>(q), 0, r)) {
      bool good = true;
      if (plain)
        good = simplegroup(m, rules.brackets, st, q);
      else
        while (good && !st.empty() && q < m.n) good = balancedstep(m, rules, st, q);
      ok = good && st.empty();
    }
  }
  if (ok) {
    len = static_cast<int32_t>(q - c);
    capturetext(*this, m, c, len);
  }
  report(*this, ok, "first", m, c, 0);
  return ok;
}

bool tbal::startchars(tstartinfo &info) const {
  if (!rules.brackets.present || rules.brackets.open.empty()) return false;
  for (auto &it : rules.brackets.open) {
    if (it.pat || it.isint || it.text.empty()) return false;
    info.set.add(static_cast<uint8_t>(it.text[0]));
  }
  return true;
}

// tsbal: the record is empty; the length so far says where to go on.

bool tsbal::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  len = 0;
  bool ok = m.fits(c, 0, r);
  if (ok) capturetext(*this, m, c, 0);
  report(*this, ok, "first", m, c, 0);
  return ok;
}

bool tsbal::next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) {
  int64_t q = int64_t{c} + len;
  bool ok = false;
  if (q < m.n && m.fits(static_cast<int32_t>(q), 0, r)) {
    tbrackets st(m);
    bool good = true;
    do good = balancedstep(m, rules, st, q);
    while (good && !st.empty() && q < m.n);
    ok = good && st.empty();
  }
  m.drop(rec);
  if (!ok) {
    report(*this, false, "next", m, c, 0);
    return false;
  }
  len = static_cast<int32_t>(q - c);
  capturetext(*this, m, c, len);
  report(*this, true, "next", m, c, len);
  return true;
}

// tfind

bool tfind::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  len = 0;
  bool ok = false;
  int64_t q = c;
  if (m.fits(c, 0, r)) {
    tbrackets st(m);
    while (m.fits(static_cast<int32_t>(q), 0, r)) {
      int32_t l = 0;
      if (st.empty() && matchat(m, static_cast<int32_t>(q), *target, l)) {
        ok = true;
        break;
      }
      if (!balancedstep(m, rules, st, q)) break;
    }
  }
  if (ok) {
    len = static_cast<int32_t>(q - c);
    capturetext(*this, m, c, len);
  }
  report(*this, ok, "first", m, c, len);
  return ok;
}

bool tfindwith::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  int32_t skipped = 0;
  bool ok = tfind::first(m, c, r, skipped);
  int32_t l2 = 0;
  if (ok) ok = matchat(m, c + skipped, *target, l2);
  len = ok ? skipped + l2 : 0;
  if (ok && found) found->assign(m.text(int64_t{c} + skipped, l2));
  report(*this, ok, "first", m, c, len);
  return ok;
}

}  // namespace tv
