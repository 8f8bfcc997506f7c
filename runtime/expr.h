// Operator nodes. The classes of the computed operands select the rule:
// a real operand wins, then two ordinals, then text, sets and membership.
#pragma once

#include <string>

#include "runtime/refs.h"
#include "runtime/values.h"

namespace tv {

enum class Op : uint8_t { add, sub, mul, rdiv, eq, lt, gt, le, ge, ne, idiv, mod, and_, or_, xor_, not_, in };

// The operator for a symbol text ("+", "div", ...); false when unknown.
bool op_from_text(const std::string &text, Op &op);
const char *op_text(Op op);

class texpr final : public tval {
public:
  texpr(Op o, ref<tval> l, ref<tval> r) : tval(VK::node), op(o), left(std::move(l)), right(std::move(r)) {
    lleaf_ = leafof(left.get(), lslot_, llocal_);
    rleaf_ = leafof(right.get(), rslot_, rlocal_);
    intcapable_ = canbeint();
    fast_ = intcapable_ ? fastform() : nullptr;
  }
  const char *classname() const override { return "texpr"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new texpr(*this)); }
  ref<tval> compute() override;
  bool computeint(int32_t &out) override { return fast_ ? fast_(*this, out) : computeint_general(out); }
  bool mayint() const override { return intcapable_; }
  Op op;
  ref<tval> left;   // absent for unary operators
  ref<tval> right;

private:
  // Integer operands that are a literal or a plain variable are read
  // directly, without a virtual call.
  enum class Leaf : uint8_t { none, node, expr, literal, variable };
  static Leaf leafof(tval *n, int32_t &slot, bool &local);
  static bool leafint(Leaf k, tval *n, int32_t slot, bool local, int32_t &out) {
    switch (k) {
      case Leaf::literal:
        out = static_cast<tintval *>(n)->ord;
        return true;
      case Leaf::variable: return variableint(slot, local, out);
      case Leaf::expr: return static_cast<texpr *>(n)->computeint(out);
      case Leaf::node: return n->computeint(out);
      case Leaf::none: return false;
    }
    return false;
  }
  // An arithmetic or comparison operator gets a straight-line evaluator,
  // chosen once for its operator and its operands' forms.
  using tfast = bool (*)(const texpr &, int32_t &);
  tfast fastform() const;
  template <Op O> static tfast formfor(Leaf l, Leaf r);
  template <Op O, Leaf L> static tfast formfor(Leaf r);
  template <Op O, Leaf L, Leaf R> static bool fasteval(const texpr &e, int32_t &out);
  template <Leaf K> static bool operandint(const tval *n, int32_t slot, bool local, int32_t &out);
  bool computeint_general(int32_t &out);
  tfast fast_ = nullptr;
  // False when an operand can never give a plain integer (a call, an
  // element, a real division): computeint then answers at once.
  bool canbeint() const;
  bool intcapable_ = true;
  Leaf lleaf_, rleaf_;
  // A variable operand's slot, copied from its entry (it never changes).
  int32_t lslot_ = 0, rslot_ = 0;
  bool llocal_ = false, rlocal_ = false;
};

// The binary rules on two computed operands (l may be null for a unary
// operator). Shared with the string-append fast path of the assignment.
ref<tval> apply_op(Op op, const tval *l, const tval *r);

}  // namespace tv

namespace tv {
// Stands where a parse error left no expression. A value is required
// wherever the parser put one, so computing it ends the run (rather than
// letting, say, a loop whose counter update was lost run forever).
class tnothing final : public tval {
public:
  tnothing() : tval(VK::node) {}
  const char *classname() const override { return "tnothing"; }
  ref<tval> compute() override { fault("Unvollstaendiger Ausdruck"); }
};
}  // namespace tv
