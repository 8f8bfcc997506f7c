// Nodes that scan structured text: bracketed groups that nest, quoted
// strings inside which brackets do not count, and an escape character.
#pragma once

#include <string>
#include <vector>

#include "pattern/nodes_primitive.h"

namespace tv {

// One opener or closer: a text (compared exactly), a pattern, or an integer
// (which cannot be matched: testing it is a fatal error of the engine).
struct tpairitem {
  std::string text;
  ref<tpattern> pat;
  bool isint = false;
};

// Openers and closers, item i of one closed by item i of the other. An
// absent list (no pairs of this kind) differs from an empty one.
struct tpairlist {
  bool present = false;
  std::vector<tpairitem> open, close;
  // When every item is one character: the index of the first opener and of
  // the first closer of each character (-1: none), for a quick step.
  bool single = false;
  int16_t openof[256] = {}, closeof[256] = {};
  void prepare();
  // From a pair specification: the first character separates the rest into
  // tokens; tokens 1 and 2 are a pair, 3 and 4 the next, and an odd last
  // token is both opener and closer. Empty: absent.
  static tpairlist fromspec(std::string_view spec);
};

// The bracket and quote pairs and the escape character shared by the scanners.
struct tscanrules {
  tpairlist brackets, quotes;
  uint8_t escape = 0;  // 0: none
  bool callsback() const;
  // Whether a pattern among the pairs has effects.
  bool haseffects() const;
  // Builds the quick tables; constructors of the nodes call it.
  void prepare() {
    brackets.prepare();
    quotes.prepare();
  }

private:
  bool anypattern(bool (*test)(const tpattern &)) const;
};

// One complete bracketed group starting at the cursor.
class tbal final : public tsimplepattern {
public:
  explicit tbal(tscanrules r) : rules(std::move(r)) {
    rules.prepare();
    callsback = rules.callsback();
    innereffects = rules.haseffects();
  }
  const char *classname() const override { return "tbal"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool startchars(tstartinfo &info) const override;
  tscanrules rules;
};

// Balanced text growing by one unit on every retry, from the empty string.
class tsbal final : public tpattern {
public:
  explicit tsbal(tscanrules r) : rules(std::move(r)) {
    rules.prepare();
    callsback = rules.callsback();
    innereffects = rules.haseffects();
  }
  const char *classname() const override { return "tsbal"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool next(tmatch &m, int32_t c, int32_t r, size_t rec, int32_t &len) override;
  tscanrules rules;
};

// Advances to the first place where the target matches outside of all
// brackets and quotes; the target itself is not consumed.
class tfind : public tsimplepattern {
public:
  tfind(ref<tpattern> t, tscanrules r) : target(std::move(t)), rules(std::move(r)) {
    rules.prepare();
    callsback = target->callsback || rules.callsback();
    innereffects = target->haseffects() || rules.haseffects();
  }
  const char *classname() const override { return "tfind"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  ref<tpattern> target;
  tscanrules rules;
};

// tfind that also consumes the target's match (given to `found`).
class tfindwith final : public tfind {
public:
  tfindwith(ref<tpattern> t, tscanrules r, ref<tvarbinding> f) : tfind(std::move(t), std::move(r)), found(std::move(f)) {}
  const char *classname() const override { return "tfindwith"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  bool haseffects() const override { return found || tfind::haseffects(); }
  ref<tvarbinding> found;
};

}  // namespace tv
