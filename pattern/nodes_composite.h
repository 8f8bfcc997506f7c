// Composite nodes (concatenation, alternation, repetition, negation,
// look-ahead) and the nodes whose text comes from script variables.
#pragma once

#include <memory>
#include <vector>

#include "pattern/littrie.h"
#include "pattern/nodes_primitive.h"

namespace tv {

using tpatternlist = std::vector<ref<tpattern>>;

// How far down the required literals of a pattern are looked for.
constexpr int kMaxRequiredDepth = 64;

// Elements matched one after the other; each element gets as reserve the
// least length of the elements after it. Record: [count, last frame], then
// one frame per matched element: [previous frame, length, element record].
class tpat final : public tpattern {
public:
  explicit tpat(tpatternlist elements);
  const char *classname() const override { return "tpat"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) override;
  bool startchars(tstartinfo &info) const override;
  int64_t resume(tmatch &m, int32_t c, int64_t last) override;
  void requiredtexts(std::vector<std::string> &texts, int depth) const override;
  tpatternlist elements;
  std::vector<int32_t> restmin;

private:
  bool forward(tmatch &m, size_t base, int32_t &q, int32_t i, int32_t last, const char *fwd, const char *back);
  bool backtrack(tmatch &m, int32_t &q, int32_t &i, int32_t &last, const char *name);
};

// Record: [index of the chosen alternative, its record].
class talt final : public tpattern {
public:
  explicit talt(tpatternlist alternatives);
  const char *classname() const override { return "talt"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) override;
  bool startchars(tstartinfo &info) const override;
  // The alternatives as one trie, when each is a plain non-empty literal
  // without a capture; null otherwise. Built on first use, one for each
  // case mode.
  const tliteraltrie *trie(bool ignorecase) const;
  tpatternlist alternatives;

private:
  bool literalsfirst(tmatch &m, const tliteraltrie &t, int32_t c, int32_t r, int32_t &len);
  mutable int8_t literalsonly_ = -1;  // -1: not yet known
  mutable int8_t asciiwords_ = -1;    // every word is ASCII (-1: not yet known)
  mutable std::unique_ptr<tliteraltrie> tries_[2];
};

// min..max iterations (max 0: no bound). Greedy: as many as the operand's
// first matches allow, no alternatives. Lazy: fewest first; record as for
// the concatenation, one frame per iteration.
class trep final : public tpattern {
public:
  trep(ref<tpattern> operand, int32_t min, int32_t max, bool greedy);
  const char *classname() const override { return "trep"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) override;
  bool startchars(tstartinfo &info) const override;
  void requiredtexts(std::vector<std::string> &texts, int depth) const override {
    if (min >= 1 && depth < kMaxRequiredDepth) operand->requiredtexts(texts, depth + 1);
  }
  ref<tpattern> operand;
  int32_t min, max;
  bool greedy;

private:
  bool grow(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t n, int32_t &len);
};

// Succeeds with length 0 where the operand does not match.
class tnon final : public tsimplepattern {
public:
  explicit tnon(ref<tpattern> operand);
  const char *classname() const override { return "tnon"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  ref<tpattern> operand;
};

// Skips to the first place where the target (or the prefix followed by the
// target) matches; the target is only tested.
class tlook final : public tsimplepattern {
public:
  tlook(ref<tpattern> prefix, ref<tpattern> target, bool onlyatcursor);
  const char *classname() const override { return "tlook"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  ref<tpattern> prefix, target;
  bool onlyatcursor;
};

// The literal is the string variable's text at match time.
class tsv : public tstri {
public:
  explicit tsv(ref<tvarbinding> v) : var(std::move(v)) { minlen = 0; }
  const char *classname() const override { return "tsv"; }
  std::string_view value() override { return var ? var->text() : std::string_view(); }
  bool startchars(tstartinfo &) const override { return false; }
  void requiredtexts(std::vector<std::string> &, int) const override {}
  ref<tvarbinding> var;
};

// The literal is the concatenation of strings, integers (in decimal) and
// the values of string-value nodes, taken at match time.
class tcat final : public tsv {
public:
  struct titem {
    std::string text;
    bool isint = false;
    int32_t number = 0;
    ref<tstri> node;  // a string-value node (sv family)
  };
  explicit tcat(std::vector<titem> items_) : tsv(nullptr), items(std::move(items_)) {
    constant_ = true;
    for (auto &it : items) {
      if (it.node && it.node->callsback) callsback = true;
      if (it.node) constant_ = false;
    }
  }
  const char *classname() const override { return "tcat"; }
  std::string_view value() override;
  std::vector<titem> items;

private:
  // Literals and numbers only: the text is built once.
  bool constant_ = false;
  bool built_ = false;
};

// Reads the integer variable (without effect) and matches the empty string.
class tiv final : public tsimplepattern {
public:
  explicit tiv(ref<tvarbinding> v) : var(std::move(v)) {}
  const char *classname() const override { return "tiv"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  int32_t value() { return var ? var->intvalue() : 0; }
  ref<tvarbinding> var;
};

}  // namespace tv
