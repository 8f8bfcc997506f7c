// The pattern node type: every node of the pattern engine derives from
// `tpattern`, and a pattern value holds one. The engine itself (records,
// the match entry, the node classes) lives in pattern/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/object.h"

namespace tv {

struct tmatch;      // one running match (pattern/engine.h)
struct tstartinfo;  // where matches can begin (pattern/engine.h)
struct tentryinfo;  // what the match entry knows about a pattern (pattern/engine.cpp)
class tvarbinding;  // a script variable a node writes or reads (runtime/varbinding.h)

class tpattern : public tmyobject {
public:
  explicit tpattern(int32_t minlen = 0);
  ~tpattern() override;
  const char *classname() const override { return "tpattern"; }

  // The first match of the node starting at `cur`, leaving at least
  // `reserve` characters after it. On success `len` is the match's length
  // and the node's record lies on top of the match's record stack, from the
  // stack height at the call on; on failure the stack is as it was.
  virtual bool first(tmatch &m, int32_t cur, int32_t reserve, int32_t &len) = 0;
  // The next match after the one a previous first/next gave at `cur`; `rec`
  // is where that call's record begins (it is on top of the stack), `len`
  // comes in as that match's length. On failure the record is dropped.
  virtual bool next(tmatch &m, int32_t cur, int32_t reserve, size_t rec, int32_t &len) = 0;
  // Fills the characters a match can begin with, when the node cannot match
  // at a position whose character is not among them and fails there without
  // any effect; false when it cannot tell (the match entry then tries every
  // start position).
  virtual bool startchars(tstartinfo &) const { return false; }
  // The next start position worth trying after an attempt at c failed
  // (c + 1 unless the node knows that the attempts in between must fail
  // the same way; it then leaves their effects as they would have been).
  virtual int64_t resume(tmatch &, int32_t c, int64_t) { return int64_t{c} + 1; }
  // Whether matching the node can do something a script sees besides the
  // result: write a capture or another variable, call a script routine.
  // (Composite nodes set `innereffects` when they are built, so asking
  // never walks the tree.)
  virtual bool haseffects() const { return capture || callsback || innereffects; }
  // Adds literals that every match of the node contains (when it cannot
  // tell, nothing); `depth` counts the nodes followed down, and deep ones
  // are not followed.
  virtual void requiredtexts(std::vector<std::string> &, int) const {}

  int32_t minlen;
  // Where every successful first/next writes its matched text (optional).
  ref<tvarbinding> capture;
  // Set when the node or one below it calls script routines back.
  bool callsback = false;
  // Set when a node below this one has effects (see haseffects).
  bool innereffects = false;
  // Node kinds the concatenation treats apart: a fence cuts when it is
  // backtracked into; a node without alternatives need not be asked again.
  bool fence = false;
  bool hasnext = true;
  // Worked out by the match entry the first time the node is matched as a
  // whole pattern (its structure never changes afterwards).
  std::shared_ptr<tentryinfo> entry;
};

}  // namespace tv
