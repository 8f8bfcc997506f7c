// The engine against a second, deliberately simple matcher written from the
// same rules: plain recursion, records as value trees, no record stack, no
// start-position skipping. Both run every pattern up to a small size over
// the alphabet {a, b} on every subject up to length 5; the match entry's
// results and the whole sequence of matches of the pattern at every cursor
// (first, then next until it fails) must agree.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pattern/engine.h"
#include "pattern/nodes_composite.h"

using namespace tv;

namespace {

// The order of the kinds matters twice: describe indexes its name table with the value, and
// randomshape casts a random number to K. The first fourteen, lit to abort_, have no operands; the
// four from pat on do, and randomshape draws those only while depth is left.
enum class K { lit, any, notany, span, anyspan, len, arb, tab, rtab, lpos, rpos, fail, fence, abort_, pat, alt, rep, non };

// One struct serves all kinds, and k decides which fields count: text for lit and the set kinds, n
// for the numeric ones, min, max and greedy for rep. Rep and non read kids[0] and need it to
// exist, while pat and alt also work with an empty list.
struct tshape {
  K k;
  std::string text;  // literal, or the set's characters
  int n = 0;
  // A max of 0 means no upper bound. A max below min is allowed and is part of what gets compared.
  int min = 0, max = 0;
  bool greedy = true;
  std::vector<std::shared_ptr<tshape>> kids;
};
using shape = std::shared_ptr<tshape>;

// The reference matcher ------------------------------------------------------

struct St {
  int len = 0;
  // For arb, the number of characters beyond n that the next attempt will take; for alt, the index
  // of the alternative that matched.
  int a = 0;
  // States of the operands' current matches: one per matched element for pat, a single one for
  // alt, one per iteration for a lazy rep. A greedy rep leaves it empty.
  std::vector<St> kids;
};

struct Ref {
  std::string s;
  // Nothing resets these once they are set, so every run over a subject needs a fresh Ref.
  bool abort = false, cut = false;
  bool stopped() const { return abort || cut; }
  int S() const { return static_cast<int>(s.size()); }
  // Says whether k characters at c still leave r for what follows. The sum is taken in long so
  // that large lengths cannot wrap, and a negative k, such as an n of -1, is refused.
  bool fits(int c, long k, int r) const { return k >= 0 && c >= 0 && long(S()) >= long(c) + k + (r > 0 ? r : 0); }
  static bool inset(const std::string &set, char ch) { return set.find(ch) != std::string::npos; }

  // A lower bound, not the exact minimum: anyspan and rep count as 0 although they may need more.
  // It feeds the reserves in restmin and the last start position in referenceentry.
  static int minlen(const tshape &p) {
    switch (p.k) {
      case K::lit: return static_cast<int>(p.text.size());
      case K::any: case K::notany: return 1;
      case K::len: case K::arb: return p.n > 0 ? p.n : 0;
      case K::pat: {
        long sum = 0;
        for (auto &c : p.kids) sum += minlen(*c);
        return sum > INT_MAX ? INT_MAX : int(sum);
      }
      case K::alt: {
        // An alternation without operands keeps INT_MAX, which leaves referenceentry no start
        // position to try.
        int m = INT_MAX;
        for (auto &c : p.kids) m = std::min(m, minlen(*c));
        return m;
      }
      default: return 0;
    }
  }
  // Nodes that can give a further match at the same cursor.
  static bool hasalternatives(const tshape &p) {
    return p.k == K::arb || p.k == K::pat || p.k == K::alt || p.k == K::rep;
  }
  // Entry i is the least length the elements after i need, summed from the back; the literals "a"
  // and "bc" give {2, 0}. Passing it as r keeps an element from taking characters its successors
  // must have.
  static std::vector<int> restmin(const tshape &p) {
    std::vector<int> r(p.kids.size());
    long sum = 0;
    for (size_t i = p.kids.size(); i-- > 0;) {
      r[i] = sum > INT_MAX ? INT_MAX : int(sum);
      sum += minlen(*p.kids[i]);
    }
    return r;
  }

  // Finds the first match at c and leaves in st what next needs to go on from there. A false
  // result can still leave values in st, so callers must not use it then.
  bool first(const tshape &p, int c, int r, St &st) {
    st = St{};
    switch (p.k) {
      case K::lit: {
        int L = static_cast<int>(p.text.size());
        if (!fits(c, L, r) || s.compare(size_t(c), size_t(L), p.text) != 0) return false;
        st.len = L;
        return true;
      }
      case K::any:
      case K::notany:
        // The fits test has to come first, because it keeps s[c] within the subject.
        if (!fits(c, 1, r) || inset(p.text, s[size_t(c)]) != (p.k == K::any)) return false;
        st.len = 1;
        return true;
      case K::span:
      case K::anyspan: {
        // The reserve r limits the run, and next offers no shorter one. On "abb" the set "ab"
        // followed by the literal "b" has r = 1, so the run stops after two characters and the
        // literal still matches.
        int k = 0;
        while (long(c) + k + std::max(r, 0) < S() && inset(p.text, s[size_t(c + k)])) ++k;
        st.len = k;
        return p.k == K::span || k > 0;
      }
      case K::len:
        st.len = p.n;
        return fits(c, p.n, r);
      case K::arb:
        if (!fits(c, p.n, r)) return false;
        st.len = p.n;
        // The shortest length is reported now; next then tries n + 1, n + 2 and so on.
        st.a = 1;
        return true;
      case K::tab:
        if (p.n < 0 || c > p.n) return false;
        st.len = p.n - c;
        return true;
      case K::rtab:
        st.len = S() - p.n - c;
        return p.n >= 0 && st.len >= 0;
      case K::lpos: return p.n >= 0 && c == p.n;
      case K::rpos: return p.n >= 0 && S() - p.n == c;
      case K::fail: return false;
      // Succeeds with length 0 here. Its effect comes only when patrun or patback walks back over
      // it and sets cut.
      case K::fence: return fits(c, 0, r);
      case K::abort_: abort = true; return false;
      case K::non: {
        St x;
        // An abort inside the operand makes first fail and so lets this node succeed with the flag
        // set. That is why referenceentry looks at abort even after a match.
        return !first(*p.kids[0], c, r, x);
      }
      case K::pat: return patrun(p, c, st, 0, c, false);
      case K::alt:
        for (size_t i = 0; i < p.kids.size(); ++i) {
          St x;
          if (first(*p.kids[i], c, r, x)) {
            st.a = int(i);
            st.len = x.len;
            st.kids = {x};
            return true;
          }
          // Without this test a cut or abort in one alternative would still let the later ones be
          // tried.
          if (stopped()) return false;
        }
        return false;
      case K::rep: return repfirst(p, c, r, st);
    }
    return false;
  }

  // Moves st on to the following match at the same cursor c. It relies on st holding the state of
  // the last successful first or next call; kinds not listed here have just one match.
  bool next(const tshape &p, int c, int r, St &st) {
    switch (p.k) {
      case K::arb:
        if (stopped() || !fits(c, long(p.n) + st.a, r)) return false;
        st.len = p.n + st.a;
        ++st.a;
        return true;
      case K::pat: {
        if (stopped()) return false;
        int q = c + st.len;
        return patback(p, c, st, q, int(st.kids.size()));
      }
      case K::alt: {
        if (stopped()) return false;
        size_t i = size_t(st.a);
        // The current alternative is exhausted before later ones are started, so matches come in
        // the order of the operands.
        if (next(*p.kids[i], c, r, st.kids[0])) {
          st.len = st.kids[0].len;
          return true;
        }
        for (size_t j = i + 1; j < p.kids.size(); ++j) {
          St x;
          bool ok = first(*p.kids[j], c, r, x);
          if (ok) {
            st.a = int(j);
            st.kids = {x};
            st.len = x.len;
            return true;
          }
          if (stopped()) return false;
        }
        return false;
      }
      case K::rep: return repnext(p, c, r, st);
      default: return false;
    }
  }

  // Concatenation: forward from element i at q; on failure walk back.
  bool patrun(const tshape &p, int c, St &st, size_t i, int q, bool) {
    // The loop keeps two things true: st.kids holds exactly the i elements matched so far, and q
    // is c plus their lengths. For arb(0) and "b" on "aab", "b" fails at 0 and at 1, arb grows to
    // 2 each time by way of next, and the match has length 3.
    auto rm = restmin(p);
    while (i < p.kids.size()) {
      St x;
      if (first(*p.kids[i], q, rm[i], x)) {
        st.kids.push_back(x);
        q += x.len;
        ++i;
        continue;
      }
      if (stopped()) return false;
      bool resumed = false;
      for (size_t k = i; k-- > 0;) {
        // Taking off the element's length gives back the cursor it started at, which next needs.
        q -= st.kids[k].len;
        if (p.kids[k]->k == K::fence) {
          cut = true;
          return false;
        }
        if (next(*p.kids[k], q, rm[k], st.kids[k])) {
          q += st.kids[k].len;
          i = k + 1;
          resumed = true;
          break;
        }
        // An exhausted element loses its state, because first will match it anew once an earlier
        // element has moved.
        st.kids.resize(k);
      }
      if (!resumed) return false;
    }
    st.len = q - c;
    return true;
  }
  // Looks for another match of a concatenation that had already succeeded. The last element that
  // can move is advanced, and patrun then matches the elements after it from scratch.
  bool patback(const tshape &p, int c, St &st, int q, int n) {
    auto rm = restmin(p);
    for (int k = n - 1; k >= 0; --k) {
      q -= st.kids[size_t(k)].len;
      if (next(*p.kids[size_t(k)], q, rm[size_t(k)], st.kids[size_t(k)])) {
        q += st.kids[size_t(k)].len;
        return patrun(p, c, st, size_t(k) + 1, q, true);
      }
      if (p.kids[size_t(k)]->k == K::fence) {
        cut = true;
        return false;
      }
      st.kids.resize(size_t(k));
    }
    return false;
  }

  bool repfirst(const tshape &p, int c, int r, St &st) {
    int count = 0, q = c;
    if (p.greedy) {
      // No iteration states are kept, so repnext has nothing to resume: a greedy repetition yields
      // one match and never gives characters back.
      St x;
      while ((p.max == 0 || count < p.max) && first(*p.kids[0], q, r, x)) {
        q += x.len;
        ++count;
        if (x.len > 0) continue;
        // Empty: the loop ends, counting up to min (every further
        // iteration would be this same empty match).
        if (count < p.min) count = p.max != 0 && p.max < p.min ? p.max : p.min;
        break;
      }
    } else {
      // Only the min iterations are matched at first; repnext adds more on demand. Fewer than min
      // makes the result false.
      while (count < p.min) {
        St x;
        if (!first(*p.kids[0], q, r, x)) break;
        st.kids.push_back(x);
        q += x.len;
        ++count;
      }
    }
    st.len = q - c;
    return count >= p.min;
  }
  bool repnext(const tshape &p, int c, int r, St &st) {
    if (p.greedy || stopped()) return false;
    int n = int(st.kids.size());
    long pos = c + st.len, res = r;
    auto sat = [](long v) { return v > INT_MAX ? INT_MAX : int(v); };
    // Iterations are retried from the last one back, each with the later ones' lengths added to
    // its reserve. The ones after it are then matched afresh, so the count stays n.
    for (int k = n - 1; k >= 0; --k) {
      pos -= st.kids[size_t(k)].len;
      if (next(*p.kids[0], int(pos), sat(res), st.kids[size_t(k)])) {
        long q = pos + st.kids[size_t(k)].len;
        std::vector<St> keep(st.kids.begin(), st.kids.begin() + k + 1);
        bool all = true;
        for (int j = k + 1; j < n && all; ++j) {
          St x;
          all = first(*p.kids[0], int(q), r, x);
          if (all) {
            keep.push_back(x);
            q += x.len;
          }
        }
        if (all) {
          st.kids = keep;
          st.len = int(q - c);
          return true;
        }
      }
      res += st.kids[size_t(k)].len;
      st.kids.resize(size_t(k));
      if (stopped()) return false;
    }
    // When no iteration can move, one more is tried, up to max and to one more than the characters
    // left after c.
    if ((p.max != 0 && n >= p.max) || n >= S() - c + 1) return false;
    st.kids.clear();
    long pos2 = c;
    for (int j = 0; j <= n; ++j) {
      St x;
      if (!first(*p.kids[0], int(pos2), r, x)) return false;
      st.kids.push_back(x);
      pos2 += x.len;
    }
    // A lazy rep of the set "q" on "xy" yields length 0 twice, for no iteration and for one. A
    // second would only repeat that empty match, so the sequence ends.
    if (n >= 1 && pos2 == c && !hasalternatives(*p.kids[0])) return false;
    st.len = int(pos2 - c);
    return true;
  }
};

// The engine's nodes for a shape.
ref<tpattern> build(const tshape &p) {
  tpatternlist kids;
  for (auto &k : p.kids) kids.push_back(build(*k));
  switch (p.k) {
    case K::lit: return make<tstri>(p.text);
    case K::any: return make<tany>(tcharset::of(p.text));
    case K::notany: return make<tnotany>(tcharset::of(p.text));
    case K::span: return make<tspan>(tcharset::of(p.text), true);
    case K::anyspan: return make<tspan>(tcharset::of(p.text), false);
    case K::len: return make<tlen>(p.n);
    case K::arb: return make<tarb>(p.n);
    case K::tab: return make<ttab>(p.n);
    case K::rtab: return make<trtab>(p.n);
    case K::lpos: return make<tlpos>(p.n);
    case K::rpos: return make<trpos>(p.n);
    case K::fail: return make<tfail>();
    case K::fence: return make<tfence>();
    case K::abort_: return make<tabort>();
    case K::pat: return make<tpat>(kids);
    case K::alt: return make<talt>(kids);
    case K::rep: return make<trep>(kids[0], p.min, p.max, p.greedy);
    case K::non: return make<tnon>(kids[0]);
  }
  return nullptr;
}

std::string describe(const tshape &p) {
  // Must stay in the order of K. A lazy rep of "a" with bounds 0 and 1 reads rep0,1l(lit'a').
  static const char *names[] = {"lit", "any", "notany", "span", "anyspan", "len", "arb", "tab", "rtab",
                                "lpos", "rpos", "fail", "fence", "abort", "pat", "alt", "rep", "non"};
  std::string d = names[int(p.k)];
  if (!p.text.empty() || p.k == K::lit) d += "'" + p.text + "'";
  if (p.k == K::len || p.k == K::arb || p.k == K::tab || p.k == K::rtab || p.k == K::lpos || p.k == K::rpos)
    d += std::to_string(p.n);
  if (p.k == K::rep) d += std::to_string(p.min) + "," + std::to_string(p.max) + (p.greedy ? "g" : "l");
  if (!p.kids.empty()) {
    d += "(";
    for (size_t i = 0; i < p.kids.size(); ++i) d += (i ? " " : "") + describe(*p.kids[i]);
    d += ")";
  }
  return d;
}

shape randomshape(std::mt19937 &rng, int depth) {
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto p = std::make_shared<tshape>();
  const char *texts[] = {"", "a", "b", "ab", "ba", "aa"};
  const char *sets[] = {"a", "b", "ab", ""};
  // Without depth left only kinds without operands are drawn, which ends the recursion.
  int kind = depth > 0 ? pick(18) : pick(14);
  p->k = K(kind);
  switch (p->k) {
    case K::lit: p->text = texts[pick(6)]; break;
    case K::any: case K::notany: case K::span: case K::anyspan: p->text = sets[pick(4)]; break;
    // The range is -1 to 3, so negative arguments are covered too.
    case K::len: case K::arb: case K::tab: case K::rtab: case K::lpos: case K::rpos: p->n = pick(5) - 1; break;
    case K::pat: case K::alt: {
      int n = pick(4);
      for (int i = 0; i < n; ++i) p->kids.push_back(randomshape(rng, depth - 1));
      break;
    }
    case K::rep:
      p->min = pick(3);
      p->max = pick(4);
      p->greedy = pick(2) == 0;
      p->kids.push_back(randomshape(rng, depth - 1));
      break;
    case K::non: p->kids.push_back(randomshape(rng, depth - 1)); break;
    default: break;
  }
  // Abort and fence are rare: they end most matches.
  if ((p->k == K::abort_ || p->k == K::fence) && pick(3) != 0) return randomshape(rng, depth);
  return p;
}

std::vector<std::string> subjects() {
  std::vector<std::string> all{""};
  // The vector grows while it is walked, hence the index and the bound read anew each time. It
  // ends with 1 + 2 + 4 + 8 + 16 + 32 = 63 subjects.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].size() < 5)
      for (char c : {'a', 'b'}) all.push_back(all[i] + c);
  return all;
}

// Every match of the node at c (first, then next), at most `cap`.
std::vector<int> enginematches(tpattern &p, const std::string &s, int c, int cap, bool &stop) {
  tmatch m;
  m.s = s.data();
  m.n = int32_t(s.size());
  std::vector<int> lens;
  int32_t len = 0;
  bool ok = p.first(m, c, 0, len);
  while (ok && int(lens.size()) < cap) {
    lens.push_back(len);
    ok = p.next(m, c, 0, 0, len);
  }
  stop = m.stopped();
  return lens;
}

std::vector<int> referencematches(const tshape &p, const std::string &s, int c, int cap, bool &stop) {
  Ref ref;
  ref.s = s;
  std::vector<int> lens;
  St st;
  bool ok = ref.first(p, c, 0, st);
  // The loop has the same shape as the one in enginematches, including the extra next call after
  // the last match within cap, so that the stop flags can be compared.
  while (ok && int(lens.size()) < cap) {
    lens.push_back(st.len);
    ok = ref.next(p, c, 0, st);
  }
  stop = ref.stopped();
  return lens;
}

// The match entry of the reference.
bool referenceentry(const tshape &p, const std::string &s, int &pos, int &len) {
  Ref ref;
  ref.s = s;
  pos = len = 0;
  long last = long(s.size()) - Ref::minlen(p);
  for (long c = 0; c <= last; ++c) {
    St st;
    if (ref.first(p, int(c), 0, st)) {
      if (ref.abort) return false;
      pos = int(c);
      len = st.len;
      return true;
    }
    // A cut or abort ends the whole scan, not just the attempt at this start.
    if (ref.stopped()) return false;
  }
  return false;
}

}  // namespace

TEST(PatternReference, EngineAgreesWithTheSimpleMatcher) {
  std::mt19937 rng(20261215);
  const auto subj = subjects();
  int compared = 0;
  for (int i = 0; i < 6000; ++i) {
    shape sh = randomshape(rng, 3);
    ref<tpattern> node = build(*sh);
    for (const std::string &s : subj) {
      int rpos = 0, rlen = 0;
      bool rok = referenceentry(*sh, s, rpos, rlen);
      int32_t epos = 0, elen = 0;
      bool eok = matchpattern(s, 0, *node, epos, elen);
      ASSERT_EQ(eok, rok) << describe(*sh) << " on '" << s << "'";
      if (rok) {
        ASSERT_EQ(epos, rpos) << describe(*sh) << " on '" << s << "'";
        ASSERT_EQ(elen, rlen) << describe(*sh) << " on '" << s << "'";
      }
      for (int c = 0; c <= int(s.size()); ++c) {
        bool estop = false, rstop = false;
        auto e = enginematches(*node, s, c, 40, estop);
        auto r = referencematches(*sh, s, c, 40, rstop);
        ASSERT_EQ(e, r) << describe(*sh) << " on '" << s << "' at " << c;
        ASSERT_EQ(estop, rstop) << describe(*sh) << " on '" << s << "' at " << c;
        ++compared;
      }
    }
  }
  // Guards against a loop that compares nothing: the 63 subjects have 321 cursors, which makes
  // 1926000 comparisons for 6000 shapes.
  EXPECT_GT(compared, 100000);
}

namespace {
shape node(K k, std::vector<shape> kids = {}, std::string text = {}, int n = 0) {
  auto p = std::make_shared<tshape>();
  p->k = k;
  p->kids = std::move(kids);
  p->text = std::move(text);
  p->n = n;
  return p;
}
shape lit(std::string t) { return node(K::lit, {}, std::move(t)); }
shape repof(shape x, int min, int max, bool greedy) {
  shape p = node(K::rep, {std::move(x)});
  p->min = min;
  p->max = max;
  p->greedy = greedy;
  return p;
}
}  // namespace

// Repetitions whose operand can match the empty string: an empty iteration
// may be retried into a non-empty one after which the loop goes on, empty
// iterations count toward min.
TEST(PatternReference, RepetitionsOfOperandsThatMatchEmpty) {
  struct tcase {
    shape p;
    std::string subject;
    bool ok;
    int pos, len;
  };
  const shape lpos0 = node(K::lpos), rpos0 = node(K::rpos);
  // In the third case the two iterations go through "" and "", "" and "a", "a" and "", then "a"
  // and "a". Only the last has length 2 and satisfies rpos.
  const tcase cases[] = {
      {node(K::pat, {lpos0, repof(repof(lit("a"), 0, 1, false), 0, 0, false), lit("b")}), "aab", true, 0, 3},
      {node(K::pat, {lpos0, repof(node(K::alt, {lit(""), lit("ab")}), 0, 0, false), rpos0}), "abab", true, 0, 4},
      {node(K::pat, {lpos0, repof(node(K::alt, {lit(""), lit("a")}), 2, 0, false), rpos0}), "aa", true, 0, 2},
      {repof(node(K::alt, {lit(""), lit("a")}), 2, 0, false), "xy", true, 0, 0},
      {repof(node(K::span, {}, "q"), 2, 3, false), "xy", true, 0, 0},
      {repof(node(K::span, {}, "q"), 2, 3, true), "xy", true, 0, 0},
      {repof(node(K::span, {}, "q"), 3, 2, true), "xy", false, 0, 0},
      {node(K::pat, {repof(repof(lit("a"), 0, 1, true), 0, 0, false), lit("b")}), "aab", true, 0, 3},
  };
  for (const tcase &t : cases) {
    int rpos = 0, rlen = 0;
    const bool rok = referenceentry(*t.p, t.subject, rpos, rlen);
    ref<tpattern> built = build(*t.p);
    int32_t epos = 0, elen = 0;
    const bool eok = matchpattern(t.subject, 0, *built, epos, elen);
    EXPECT_EQ(rok, t.ok) << describe(*t.p) << " on '" << t.subject << "'";
    EXPECT_EQ(eok, t.ok) << describe(*t.p) << " on '" << t.subject << "'";
    if (t.ok) {
      EXPECT_EQ(std::make_pair(rpos, rlen), std::make_pair(t.pos, t.len)) << describe(*t.p);
      EXPECT_EQ(std::make_pair(int(epos), int(elen)), std::make_pair(t.pos, t.len)) << describe(*t.p);
    }
  }
}

// Random repetitions of operands built to match the empty string among
// other things: every match of engine and reference agrees, in order.
TEST(PatternReference, EmptyOperandRepetitionsAgree) {
  std::mt19937 rng(20261218);
  const auto subj = subjects();
  for (int i = 0; i < 3000; ++i) {
    shape operand = node(K::alt, {rng() % 2 ? lit("") : node(K::span, {}, "b"), randomshape(rng, 2)});
    // The swap lets the empty match come before or after the random operand, since the order
    // decides which is tried first.
    if (rng() % 2) std::swap(operand->kids[0], operand->kids[1]);
    shape sh = node(K::pat, {repof(operand, int(rng() % 3), int(rng() % 4), rng() % 2 == 0), randomshape(rng, 1)});
    ref<tpattern> built = build(*sh);
    for (const std::string &s : subj)
      for (int c = 0; c <= int(s.size()); ++c) {
        bool estop = false, rstop = false;
        auto e = enginematches(*built, s, c, 40, estop);
        auto r = referencematches(*sh, s, c, 40, rstop);
        ASSERT_EQ(e, r) << describe(*sh) << " on '" << s << "' at " << c;
      }
  }
}
