// Composite nodes: they call their children's first/next and retry earlier
// children when a later one fails. Their records hold the children's.
#include "pattern/nodes_composite.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

namespace tv {

namespace {
bool anycallsback(const tpatternlist &l) {
  for (auto &p : l)
    if (p && p->callsback) return true;
  return false;
}
bool anyeffects(const tpatternlist &l) {
  for (auto &p : l)
    if (p && p->haseffects()) return true;
  return false;
}
int32_t saturated(int64_t v) { return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

// A frame of a chain of child records: [previous frame, length, record].
size_t pushframe(tmatch &m, int32_t previous) {
  size_t f = m.height();
  m.rec.push_back(previous);
  m.rec.push_back(0);
  return f;
}
}  // namespace

// tpat

tpat::tpat(tpatternlist e) : elements(std::move(e)) {
  restmin.resize(elements.size());
  int64_t sum = 0;
  for (size_t i = elements.size(); i-- > 0;) {
    restmin[i] = saturated(sum);
    sum += elements[i]->minlen;
  }
  minlen = saturated(sum);
  callsback = anycallsback(elements);
  innereffects = anyeffects(elements);
}

// Walks back from element i-1: the first element that has a further match
// resumes the forward loop after it (i := its index + 1). Elements without
// one are dropped. A fence met on the way cuts the whole match.
bool tpat::backtrack(tmatch &m, int32_t &q, int32_t &i, int32_t &last, const char *name) {
  for (int32_t k = i - 1; k >= 0; --k) {
    const size_t f = static_cast<size_t>(last);
    int32_t lk = m.rec[f + 1];
    q -= lk;
    const tpattern &e = *elements[k];
    if (e.fence) {
      m.cutflag = true;
      return false;
    }
    if (e.hasnext && elements[k]->next(m, q, restmin[k], f + 2, lk)) {
      m.rec[f + 1] = lk;
      reportelement(*this, name, k, m, q, lk);
      q += lk;
      i = k + 1;
      return true;
    }
    last = m.rec[f];
    m.drop(f);
  }
  return false;
}

bool tpat::forward(tmatch &m, size_t base, int32_t &q, int32_t i, int32_t last, const char *fwd,
                   const char *back) {
  const auto n = static_cast<int32_t>(elements.size());
  while (i < n) {
    const size_t f = pushframe(m, last);
    int32_t l = 0;
    if (elements[i]->first(m, q, restmin[i], l)) {
      m.rec[f + 1] = l;
      last = static_cast<int32_t>(f);
      reportelement(*this, fwd, i, m, q, l);
      q += l;
      ++i;
      continue;
    }
    m.drop(f);
    if (m.stopped() || !backtrack(m, q, i, last, back)) return false;
  }
  m.rec[base] = i;
  m.rec[base + 1] = last;
  return true;
}

bool tpat::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  tnest nest(m);
  const size_t base = m.height();
  m.rec.push_back(0);
  m.rec.push_back(-1);
  int32_t q = c;
  bool ok = forward(m, base, q, 0, -1, "first", "first back");
  len = ok ? q - c : 0;
  if (ok)
    capturetext(*this, m, c, len);
  else
    m.drop(base);
  report(*this, ok, "first total", m, c, len);
  return ok;
}

bool tpat::next(tmatch &m, int32_t c, int32_t, size_t base, int32_t &len) {
  if (m.stopped()) return basenext(m, base);
  tnest nest(m);
  int32_t q = c + len;
  int32_t i = m.rec[base];
  int32_t last = m.rec[base + 1];
  if (!backtrack(m, q, i, last, "next")) return basenext(m, base);
  bool ok = forward(m, base, q, i, last, "next", "next back");
  len = ok ? q - c : 0;
  if (ok)
    capturetext(*this, m, c, len);
  else
    m.drop(base);
  report(*this, ok, "next total", m, c, len);
  return ok;
}

// After a failed attempt that began with a run (span, anyspan) of k
// characters, an attempt inside that run would take the rest of the same
// run and try the same elements at the same place after it: it fails the
// same way. Those attempts are skipped; the run's capture gets the text the
// last of them would have given it.
int64_t tpat::resume(tmatch &m, int32_t c, int64_t last) {
  auto *run = elements.empty() ? nullptr : dynamic_cast<tspan *>(elements[0].get());
  if (!run || callsback || m.tracelevel != 0) return int64_t{c} + 1;
  const int64_t end = run->runend(m, c, restmin[0]);
  const int64_t lastskipped = std::min(end - 1, last);
  if (lastskipped <= c) return int64_t{c} + 1;
  if (run->capture) run->capture->assign(m.text(lastskipped, end - lastskipped));
  return lastskipped + 1;
}

void tpat::requiredtexts(std::vector<std::string> &texts, int depth) const {
  if (depth < kMaxRequiredDepth)
    for (auto &e : elements) e->requiredtexts(texts, depth + 1);
}

bool tpat::startchars(tstartinfo &info) const {
  return !elements.empty() && info.deeper() && elements[0]->startchars(info);
}

// talt

talt::talt(tpatternlist a) : alternatives(std::move(a)) {
  int32_t least = INT32_MAX;
  for (auto &p : alternatives) least = std::min(least, p->minlen);
  minlen = least;
  callsback = anycallsback(alternatives);
  innereffects = anyeffects(alternatives);
}

const tliteraltrie *talt::trie(bool ignorecase) const {
  std::vector<std::string_view> words;
  if (literalsonly_ < 0) {
    literalsonly_ = !alternatives.empty();
    for (auto &a : alternatives) {
      const auto *lit = dynamic_cast<const tstri *>(a.get());
      if (!lit || typeid(*lit) != typeid(tstri) || lit->text.empty() || lit->capture)
        literalsonly_ = 0;
      else
        words.push_back(lit->text);
    }
    if (literalsonly_ && !tliteraltrie::small(words)) literalsonly_ = 0;
  }
  if (!literalsonly_) return nullptr;
  // The trie folds ASCII letters only: in UTF-8 without letter case, words
  // beyond ASCII are compared by the alternatives themselves.
  if (ignorecase && utf8mode()) {
    if (asciiwords_ < 0) {
      asciiwords_ = 1;
      for (auto &a : alternatives)
        if (!utf8::isascii(static_cast<const tstri *>(a.get())->text)) asciiwords_ = 0;
    }
    if (!asciiwords_) return nullptr;
  }
  std::unique_ptr<tliteraltrie> &t = tries_[ignorecase ? 1 : 0];
  if (!t) {
    words.clear();
    for (auto &a : alternatives) words.push_back(static_cast<const tstri *>(a.get())->text);
    t = std::make_unique<tliteraltrie>(words, ignorecase);
  }
  return t.get();
}

// Untraced, an alternation of literals finds the lowest alternative that
// matches at c in one walk of its trie: the same choice as trying them in
// turn, without the attempts that fail. The record is the same, too.
bool talt::literalsfirst(tmatch &m, const tliteraltrie &t, int32_t c, int32_t r, int32_t &len) {
  if (!m.fits(c, 0, r)) return false;
  const int64_t room = int64_t{m.n} - c - (r > 0 ? r : 0);
  int32_t l = 0;
  const int32_t i = t.lowestat(m.s + c, room, -1, l);
  if (i < 0) return false;
  m.rec.push_back(i);
  len = l;
  capturetext(*this, m, c, len);
  return true;
}

bool talt::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  if (m.tracelevel == 0)
    if (const tliteraltrie *t = trie(m.ignorecase)) return literalsfirst(m, *t, c, r, len);
  tnest nest(m);
  const size_t base = m.height();
  m.rec.push_back(0);
  for (size_t i = 0; i < alternatives.size(); ++i) {
    m.rec[base] = static_cast<int32_t>(i);
    if (alternatives[i]->first(m, c, r, len)) {
      reportelement(*this, "first", static_cast<int32_t>(i), m, c, len);
      capturetext(*this, m, c, len);
      return true;
    }
    if (m.stopped()) break;
  }
  m.drop(base);
  return false;
}

bool talt::next(tmatch &m, int32_t c, int32_t r, size_t base, int32_t &len) {
  if (m.stopped()) return basenext(m, base);
  if (m.tracelevel == 0)
    if (const tliteraltrie *t = trie(m.ignorecase)) {
      int32_t l = 0;
      const int32_t i = t->lowestat(m.s + c, int64_t{m.n} - c - (r > 0 ? r : 0), m.rec[base], l);
      if (i < 0) return basenext(m, base);
      m.rec[base] = i;
      len = l;
      capturetext(*this, m, c, len);
      return true;
    }
  tnest nest(m);
  auto i = static_cast<size_t>(m.rec[base]);
  bool ok = alternatives[i]->next(m, c, r, base + 1, len);
  // After each further alternative a stop flag ends the search with that
  // alternative's result.
  while (!ok && ++i < alternatives.size()) {
    m.rec[base] = static_cast<int32_t>(i);
    ok = alternatives[i]->first(m, c, r, len);
    if (m.stopped()) break;
  }
  if (!ok) return basenext(m, base);
  reportelement(*this, "next", static_cast<int32_t>(i), m, c, len);
  capturetext(*this, m, c, len);
  return true;
}

bool talt::startchars(tstartinfo &info) const {
  if (alternatives.empty() || !info.deeper()) return false;
  tstartinfo all;
  for (auto &a : alternatives) {
    tstartinfo one;
    one.depth = info.depth;
    if (!a->startchars(one)) return false;
    all.set.addall(one.set);
  }
  info.set.addall(all.set);
  if (trie(false)) info.alternation = this;
  return true;
}

// trep

trep::trep(ref<tpattern> o, int32_t mn, int32_t mx, bool g) : operand(std::move(o)), min(mn), max(mx), greedy(g) {
  callsback = operand->callsback;
  innereffects = operand->haseffects();
}

// The lazy record: [count, last frame, run, reserve], then the frames.
// `run` numbers this series of first and next calls for what the series
// learns (-1: it learns nothing); `reserve` is the one its first got.
namespace {
constexpr size_t kRepHead = 4;
}

bool trep::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  tnest nest(m);
  const size_t base = m.height();
  int32_t count = 0;
  int32_t q = c;
  bool ok;
  if (greedy) {
    // Only each iteration's first match counts; its record is dropped.
    int32_t l = 0;
    while ((max == 0 || count < max) && operand->first(m, q, r, l)) {
      m.drop(base);
      q += l;
      ++count;
      if (l > 0) continue;
      // An empty iteration ends the loop once min is reached. Below min the
      // iterations left would all be this same empty match: they are
      // counted at once unless the operand calls script routines, whose
      // every call is made.
      if (count >= min) break;
      if (!operand->callsback) {
        count = max != 0 && max < min ? max : min;
        break;
      }
    }
    ok = count >= min;
  } else {
    const bool learns = m.pure && m.tracelevel == 0;
    m.rec.insert(m.rec.end(), {0, -1, learns ? ++m.runs : -1, r});
    int32_t last = -1;
    int32_t l = 0;
    while (count < min) {
      const size_t f = pushframe(m, last);
      if (!operand->first(m, q, r, l)) {
        m.drop(f);
        break;
      }
      m.rec[f + 1] = l;
      last = static_cast<int32_t>(f);
      q += l;
      ++count;
    }
    ok = count >= min;
    if (ok) {
      m.rec[base] = count;
      m.rec[base + 1] = last;
      if (learns) m.memo.emplace(tmatch::tmemokey{m.rec[base + 2], 0, q}, 0);
    } else {
      m.drop(base);
    }
  }
  len = ok ? q - c : 0;
  if (ok) capturetext(*this, m, c, len);
  report(*this, ok, "first", m, c, len);
  return ok;
}

// Further matches of the later iterations, the iterations after a retried
// one matched again from their first. A retried iteration keeps room for
// the iterations after it and the repetition's own reserve; the iterations
// matched again get the repetition's reserve, as in `first`. After the
// last iteration has no further match, one iteration more (grow).
//
// A pattern without effects gives the same matches at the same place
// every time, so a series of calls (a run) that always got the same
// reserve learns two things: an end it gave before was refused by the rest
// of the pattern, and the iterations from k on at a cursor, once gone
// through to the end, give nothing new there when reached again (only
// their final length matters, for the room of the iteration before them).
// Both are passed over; without this the iterations of a repetition whose
// operand matches in many ways are tried in every combination.
bool trep::next(tmatch &m, int32_t c, int32_t r, size_t base, int32_t &len) {
  if (greedy || m.stopped()) {
    report(*this, false, "next", m, c, 0);
    return basenext(m, base);
  }
  tnest nest(m);
  if (m.rec[base + 2] >= 0 && m.rec[base + 3] != r) m.rec[base + 2] = -1;
  const int32_t run = m.rec[base + 2];
  auto known = [&](int32_t count, int64_t cursor) {
    return m.memo.find(tmatch::tmemokey{run, count, static_cast<int32_t>(cursor)});
  };
  for (;;) {
    const int32_t n = m.rec[base];
    int32_t last = m.rec[base + 1];
    int64_t pos = int64_t{c} + len;
    int64_t res = r;
    bool found = false;
    for (int32_t k = n - 1; k >= 0 && !found; --k) {
      const size_t f = static_cast<size_t>(last);
      int32_t lk = m.rec[f + 1];
      pos -= lk;
      while (operand->next(m, static_cast<int32_t>(pos), saturated(res), f + 2, lk)) {
        m.rec[f + 1] = lk;
        int64_t q = pos + lk;
        if (run >= 0 && k + 1 < n)
          if (auto hit = known(n - k - 1, q); hit != m.memo.end()) {
            res = int64_t{r} + hit->second;  // as if they had run to their end
            continue;
          }
        int32_t chain = static_cast<int32_t>(f);
        const size_t mark = m.height();
        bool all = true;
        for (int32_t j = k + 1; j < n && all; ++j) {
          const size_t g = pushframe(m, chain);
          int32_t l = 0;
          all = operand->first(m, static_cast<int32_t>(q), r, l);
          if (!all) {
            m.drop(g);
            break;
          }
          m.rec[g + 1] = l;
          chain = static_cast<int32_t>(g);
          q += l;
        }
        if (all) {
          m.rec[base + 1] = chain;
          len = static_cast<int32_t>(q - c);
          found = true;
        } else {
          m.drop(mark);
        }
        break;
      }
      if (found) break;
      res += m.rec[f + 1];
      if (run >= 0) m.memo[tmatch::tmemokey{run, n - k, static_cast<int32_t>(pos)}] = saturated(res - r);
      last = m.rec[f];
      m.drop(f);
      if (m.stopped()) return basenext(m, base);
    }
    if (!found && !grow(m, c, r, base, n, len)) return false;
    // An end this run gave before: the rest of the pattern refused it.
    if (run >= 0 && !m.memo.emplace(tmatch::tmemokey{run, 0, c + len}, 0).second) continue;
    capturetext(*this, m, c, len);
    if (found) return true;
    report(*this, true, "next", m, c, len);
    return true;
  }
}

// One iteration more, all matched anew from their first matches. Growth
// ends where it cannot lead anywhere new, so no retry loop spins forever:
// beyond one iteration per remaining character plus one (every further
// iteration would have to be empty), and, for an operand with a single
// match and no script routines, when the iterations all came out empty
// (every larger count would give the same empty match again).
bool trep::grow(tmatch &m, int32_t c, int32_t r, size_t base, int32_t n, int32_t &len) {
  if ((max != 0 && n >= max) || int64_t{n} >= int64_t{m.n} - c + 1) return basenext(m, base);
  m.drop(base + kRepHead);
  int64_t pos = c;
  int32_t last = -1;
  for (int32_t j = 0; j <= n; ++j) {
    const size_t f = pushframe(m, last);
    int32_t l = 0;
    if (!operand->first(m, static_cast<int32_t>(pos), r, l)) return basenext(m, base);
    m.rec[f + 1] = l;
    last = static_cast<int32_t>(f);
    pos += l;
  }
  if (n >= 1 && pos == c && !operand->hasnext && !operand->callsback) return basenext(m, base);
  m.rec[base] = n + 1;
  m.rec[base + 1] = last;
  len = static_cast<int32_t>(pos - c);
  return true;
}

bool trep::startchars(tstartinfo &info) const { return min >= 1 && info.deeper() && operand->startchars(info); }

// tnon, tlook

tnon::tnon(ref<tpattern> o) : operand(std::move(o)) {
  callsback = operand->callsback;
  innereffects = operand->haseffects();
}

bool tnon::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  tnest nest(m);
  const size_t base = m.height();
  int32_t l = 0;
  const bool ok = !operand->first(m, c, r, l);
  m.drop(base);
  len = 0;
  return ok;
}

tlook::tlook(ref<tpattern> p, ref<tpattern> t, bool only) : prefix(std::move(p)), target(std::move(t)), onlyatcursor(only) {
  callsback = target->callsback || (prefix && prefix->callsback);
  innereffects = target->haseffects() || (prefix && prefix->haseffects());
}

bool tlook::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  tnest nest(m);
  const size_t base = m.height();
  bool ok = false;
  int32_t skipped = 0;
  len = 0;
  if (!prefix) {
    const int64_t last = int64_t{m.n} - target->minlen;
    for (int64_t k = c; k <= last && !ok; ++k) {
      if (!m.boundary(k)) continue;  // inside a UTF-8 character
      int32_t l = 0;
      ok = target->first(m, static_cast<int32_t>(k), r, l);
      m.drop(base);
      if (ok) skipped = static_cast<int32_t>(k - c);
      if (m.stopped()) break;
    }
    len = skipped;
  } else {
    int32_t q = c;
    for (;;) {
      int32_t l1 = 0;
      if (prefix->first(m, q, r, l1)) {
        int32_t r2 = r - target->minlen;
        int32_t l2 = 0;
        ok = target->first(m, q + l1, r2 > 0 ? r2 : 0, l2);
        m.drop(base);
        if (ok) len = skipped + l1;
      }
      if (onlyatcursor || ok || m.stopped() || q >= m.n) break;
      const int32_t step = m.charat(q).len;
      skipped += step;
      q += step;
    }
  }
  if (!ok) len = 0;
  if (ok) capturetext(*this, m, c, skipped);
  report(*this, ok, "first", m, c, len);
  return ok;
}

// Variable nodes

std::string_view tcat::value() {
  if (constant_ && built_) return text;
  built_ = true;
  std::string t;
  for (auto &it : items) {
    if (it.node)
      t.append(it.node->value());
    else if (it.isint)
      t.append(std::to_string(it.number));
    else
      t.append(it.text);
  }
  text = std::move(t);
  return text;
}

bool tiv::first(tmatch &m, int32_t c, int32_t r, int32_t &len) {
  (void)value();
  return basefirst(*this, m, c, r, len);
}

}  // namespace tv
