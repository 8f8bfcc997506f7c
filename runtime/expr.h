// Operator nodes. The classes of the computed operands select the rule:
// a real operand wins, then two ordinals, then text, sets and membership.
#pragma once

#include <string>

#include "runtime/values.h"

namespace tv {

enum class Op : uint8_t { add, sub, mul, rdiv, eq, lt, gt, le, ge, ne, idiv, mod, and_, or_, xor_, not_, in };

// The operator for a symbol text ("+", "div", ...); false when unknown.
bool op_from_text(const std::string &text, Op &op);
const char *op_text(Op op);

class texpr final : public tval {
public:
  texpr(Op o, ref<tval> l, ref<tval> r) : tval(VK::node), op(o), left(std::move(l)), right(std::move(r)) {}
  const char *classname() const override { return "texpr"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new texpr(*this)); }
  ref<tval> compute() override;
  Op op;
  ref<tval> left;   // absent for unary operators
  ref<tval> right;
};

// The binary rules on two computed operands (l may be null for a unary
// operator). Shared with the string-append fast path of the assignment.
ref<tval> apply_op(Op op, const tval *l, const tval *r);

}  // namespace tv

namespace tv {
// Stands where a parse error left no expression: it computes to nothing.
class tnothing final : public tval {
public:
  tnothing() : tval(VK::node) {}
  const char *classname() const override { return "tnothing"; }
  ref<tval> compute() override { return nullptr; }
};
}  // namespace tv
