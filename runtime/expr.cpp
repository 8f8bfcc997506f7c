// Operator evaluation. The rules are tried in a fixed order: short-circuit
// and/or, a real operand, two ordinals, two texts, two sets, membership.
#include "runtime/expr.h"

#include <climits>
#include <string_view>

#include "runtime/diag.h"
#include "runtime/intops.h"
#include "runtime/ownership.h"

namespace tv {

namespace {

struct toptext {
  std::string_view text;  // a view, so that a comparison looks at the length first
  Op op;
};
// Read in both directions: op_from_text searches by spelling, op_text by operator. Each operator
// stands here once, so the two searches undo each other.
constexpr toptext kOps[] = {
    {"+", Op::add},  {"-", Op::sub},   {"*", Op::mul},    {"/", Op::rdiv},  {"=", Op::eq},    {"<", Op::lt},
    {">", Op::gt},   {"<=", Op::le},   {">=", Op::ge},    {"<>", Op::ne},   {"div", Op::idiv}, {"mod", Op::mod},
    {"and", Op::and_}, {"or", Op::or_}, {"xor", Op::xor_}, {"not", Op::not_}, {"in", Op::in},
};

// Null counts as not real, because apply_op passes a null left operand for a unary operator.
bool isreal(const tval *v) { return v && v->vk == VK::real; }
bool istext(const tval *v) { return v && (v->vk == VK::string || v->vk == VK::character); }
// The cast is unchecked: the caller must already know that v is non-null and an ordinal.
int32_t ord(const tval *v) { return static_cast<const tordinalval *>(v)->getord(); }

ref<tval> boolval(bool b) { return make<tintval>(b ? 1 : 0); }


// Yields null for an operator that is no comparison, so callers sort those out first: realop by
// its case list, textop through iscompare. Doubles are compared exactly, without a tolerance.
template <class X> ref<tval> compare(Op op, const X &a, const X &b) {
  switch (op) {
    case Op::eq: return boolval(a == b);
    case Op::lt: return boolval(a < b);
    case Op::gt: return boolval(a > b);
    case Op::le: return boolval(a <= b);
    case Op::ge: return boolval(a >= b);
    case Op::ne: return boolval(a != b);
    case Op::add: case Op::sub: case Op::mul: case Op::rdiv: case Op::idiv: case Op::mod:
    case Op::and_: case Op::or_: case Op::xor_: case Op::not_: case Op::in: break;
  }
  return nullptr;
}

bool iscompare(Op op) {
  return op == Op::eq || op == Op::lt || op == Op::gt || op == Op::le || op == Op::ge || op == Op::ne;
}

ref<tval> wrongop(Op op) {
  errorreport(M::wrong_operator, op_text(op));
  return make<trealval>(0.0);
}

// Only reals and integers convert. Anything else, a character included, is reported and counts as
// 0. v must not be null.
double asreal(const tval *v) {
  if (v->vk == VK::real) return static_cast<const trealval *>(v)->value;
  if (v->vk == VK::integer) return ord(v);
  errorreport(M::operand_type);
  return 0.0;
}

// A missing left operand counts as 0, which makes unary minus a subtraction: -2.5 is computed as 0
// - 2.5. A missing right operand is reported before it counts as 0.
ref<tval> realop(Op op, const tval *l, const tval *r) {
  double a = l ? asreal(l) : 0.0;
  double b = r ? asreal(r) : (errorreport(M::operand_type), 0.0);
  switch (op) {
    case Op::add: return make<trealval>(a + b);
    case Op::sub: return make<trealval>(a - b);
    case Op::mul: return make<trealval>(a * b);
    case Op::rdiv:
      // Has to come before the division, since floating-point division by zero would quietly give
      // an infinity or NaN. The test also catches -0.0.
      if (b == 0.0) division_by_zero();
      return make<trealval>(a / b);
    case Op::eq: case Op::lt: case Op::gt: case Op::le: case Op::ge: case Op::ne: return compare(op, a, b);
    case Op::idiv: case Op::mod: case Op::and_: case Op::or_: case Op::xor_: case Op::not_: case Op::in: break;
  }
  return wrongop(op);
}

ref<tval> ordinalop(Op op, int32_t a, int32_t b) {
  int32_t r;
  // False means that the operator has no integer result here; "/" is then handled below, and what
  // remains is a wrong operator.
  if (int_apply(op, a, b, r)) return make<tintval>(r);
  if (op == Op::rdiv) {
    if (b == 0) division_by_zero();
    // The cast comes before the division so that the fraction survives: 7 / 2 gives 3.5, and 6 / 2
    // gives the real 3.0, not an integer.
    return make<trealval>(static_cast<double>(a) / b);
  }
  return wrongop(op);
}

// The text of a string or character operand, read where it lies (a
// character is written to `buf`: its byte, or up to 4 bytes of UTF-8).
struct tcharbuf {
  char bytes[4];
};
// The view points into the node or into buf, so both must outlive it. v must be a string or a
// character; every other kind would be read as a character.
std::string_view textview(const tval *v, tcharbuf &buf) {
  if (v->vk == VK::string) return static_cast<const tstringval *>(v)->text;
  const int32_t c = static_cast<const tcharval *>(v)->ord;
  // Code 228 is the single byte E4 outside UTF-8 mode, but goes on to the two bytes C3 A4 within
  // it. Below 0x80 both forms are the same byte, so no string is built.
  if (!utf8mode() || c < 0x80) {
    buf.bytes[0] = static_cast<char>(c);
    return {buf.bytes, 1};
  }
  const std::string t = utf8::text(c);
  t.copy(buf.bytes, sizeof buf.bytes);
  return {buf.bytes, t.size() < sizeof buf.bytes ? t.size() : sizeof buf.bytes};
}

ref<tval> textop(Op op, const tval *l, const tval *r) {
  // Two buffers, because with a shared one the right character would overwrite the left one while
  // its view is still in use.
  tcharbuf lc, rc;
  const std::string_view a = textview(l, lc), b = textview(r, rc);
  if (op == Op::add) {
    std::string sum;
    sum.reserve(a.size() + b.size());
    sum.append(a).append(b);
    return make<tstringval>(std::move(sum));
  }
  // Byte-wise by code; string_view compares unsigned via char_traits.
  if (iscompare(op)) return compare(op, a, b);
  // Operators other than + and the comparisons give 0 for texts, without a report.
  return make<tintval>(0);
}

// A set has two parts, bits and wide, and each operator must treat both alike. Union, intersection
// and difference take the type of the left operand.
ref<tval> setop(Op op, const tsetval *l, const tsetval *r) {
  switch (op) {
    // The characters from 256 up (UTF-8 mode) are kept as ranges.
    case Op::add: return make<tsetval>(l->bits | r->bits, l->typ, twideset::unite(l->wide.get(), r->wide.get()));
    case Op::mul: return make<tsetval>(l->bits & r->bits, l->typ, twideset::intersect(l->wide.get(), r->wide.get()));
    case Op::sub: return make<tsetval>(l->bits & ~r->bits, l->typ, twideset::minus(l->wide.get(), r->wide.get()));
    case Op::eq: return boolval(l->bits == r->bits && twideset::equal(l->wide.get(), r->wide.get()));
    case Op::ne: return boolval(l->bits != r->bits || !twideset::equal(l->wide.get(), r->wide.get()));
    // Subset test: nothing of l may lie outside r. For [1,2] <= [1,2,3] the bits left over are
    // none, so the result is 1; with the sides exchanged 3 is left over and it is 0.
    case Op::le: return boolval((l->bits & ~r->bits).none() && twideset::subset(l->wide.get(), r->wide.get()));
    case Op::ge: return boolval((r->bits & ~l->bits).none() && twideset::subset(r->wide.get(), l->wide.get()));
    case Op::lt: case Op::gt: case Op::rdiv: case Op::idiv: case Op::mod: case Op::and_: case Op::or_:
    case Op::xor_: case Op::not_: case Op::in: break;
  }
  errorreport(M::set_operator);
  return make<tintval>(0);
}

}  // namespace

void integer_overflow() { fault("Integer-Ueberlauf"); }
// realop and ordinalop divide right after calling this, so it must not return.
void division_by_zero() { fault("Division durch Null"); }

// The spelling must match exactly, case included. When nothing matches, op keeps its old value.
bool op_from_text(const std::string &text, Op &op) {
  for (const toptext &t : kOps)
    if (text == t.text) {
      op = t.op;
      return true;
    }
  return false;
}

const char *op_text(Op op) {
  // data() can serve as a C string only because the table's views cover whole, null-terminated
  // literals.
  for (const toptext &t : kOps)
    if (t.op == op) return t.text.data();
  return "?";
}

// A null l means a unary operator, and ordinals then compute with 0 on the left: -5 is 0 - 5. The
// order decides mixed cases: 2 + 1.5 is real arithmetic, and a character joined to a string fails
// the ordinal rule and is concatenated. The result is null when no rule fits.
ref<tval> apply_op(Op op, const tval *l, const tval *r) {
  // 5. a real operand wins
  if (isreal(l) || isreal(r)) return realop(op, l, r);
  // 6. ordinals (characters included) compute numerically
  if ((!l || l->isordinal()) && r && r->isordinal()) return ordinalop(op, l ? ord(l) : 0, ord(r));
  // 7. texts
  if (istext(l) && istext(r)) return textop(op, l, r);
  // 8. sets
  if (l && r && l->vk == VK::set && r->vk == VK::set)
    return setop(op, static_cast<const tsetval *>(l), static_cast<const tsetval *>(r));
  // 9. membership
  if (op == Op::in && istext(l) && r && r->vk == VK::set) {
    std::string t = textof(l);
    // An empty text has no first code to look up. The report alone would return, so the fault is
    // what stops the evaluation.
    if (t.empty()) {
      errorreport(M::empty_string_in);
      fault("Bereichsueberschreitung: leerer String bei in");
    }
    return boolval(static_cast<const tsetval *>(r)->has(firstcode(t)));
  }
  // 10.
  errorreport(M::wrong_operand);
  return nullptr;
}

// Sorts an operand by how its integer can be fetched. slot and local are set only for a variable
// with addrlevel 0; other variables are ordinary nodes.
texpr::Leaf texpr::leafof(tval *n, int32_t &slot, bool &local) {
  if (!n) return Leaf::none;
  if (n->vk == VK::integer) return Leaf::literal;
  if (auto *v = exactly<tvarval>(n); v && v->addrlevel == 0) {
    slot = v->var->address;
    local = v->var->islocal;
    return Leaf::variable;
  }
  if (exactly<texpr>(n)) return Leaf::expr;
  return Leaf::node;
}

// K is fixed at compile time, so only one branch remains in each evaluator. False means that no
// integer was obtained, and out must then not be used.
template <texpr::Leaf K> [[gnu::always_inline]] inline bool texpr::operandint(const tval *n, int32_t slot, bool local, int32_t &out) {
  if constexpr (K == Leaf::variable) {
    return variableint(slot, local, out);
  } else if constexpr (K == Leaf::literal) {
    out = static_cast<const tintval *>(n)->ord;
    return true;
  } else if constexpr (K == Leaf::expr) {
    const auto *e = static_cast<const texpr *>(n);
    return e->fast_ ? e->fast_(*e, out) : const_cast<texpr *>(e)->computeint_general(out);
  } else {
    static_assert(K == Leaf::node);
    return const_cast<tval *>(n)->computeint(out);
  }
}

// Static, with the node as a parameter, so that a plain function pointer can be kept in fast_. For
// x + 1 the instance is add, variable, literal: it reads the slot, takes the literal's ord and
// adds.
template <Op O, texpr::Leaf L, texpr::Leaf R> bool texpr::fasteval(const texpr &e, int32_t &out) {
  int32_t a, b;
  if (!operandint<L>(e.left.get(), e.lslot_, e.llocal_, a)) return false;
  if (!operandint<R>(e.right.get(), e.rslot_, e.rlocal_, b)) return false;
  out = int_apply<O>(a, b);
  return true;
}

// The evaluator for operator O and the operands' forms; null for a unary
// operator's missing left operand. Another node (an element, a call)
// answers through its own computeint, which declines before evaluating
// anything with an effect.
template <Op O, texpr::Leaf L> texpr::tfast texpr::formfor(Leaf r) {
  switch (r) {
    case Leaf::variable: return &fasteval<O, L, Leaf::variable>;
    case Leaf::literal: return &fasteval<O, L, Leaf::literal>;
    case Leaf::expr: return &fasteval<O, L, Leaf::expr>;
    case Leaf::node: return &fasteval<O, L, Leaf::node>;
    case Leaf::none: return nullptr;
  }
  return nullptr;
}

// Turns the two run-time forms into template arguments one after the other, left first. Four forms
// on each side make 16 evaluators per operator.
template <Op O> texpr::tfast texpr::formfor(Leaf l, Leaf r) {
  switch (l) {
    case Leaf::variable: return formfor<O, Leaf::variable>(r);
    case Leaf::literal: return formfor<O, Leaf::literal>(r);
    case Leaf::expr: return formfor<O, Leaf::expr>(r);
    case Leaf::node: return formfor<O, Leaf::node>(r);
    case Leaf::none: return nullptr;
  }
  return nullptr;
}

// Reads lleaf_ and rleaf_, so both must be set before. Null, as for unary minus with its missing
// left operand, leaves the work to computeint_general.
texpr::tfast texpr::fastform() const {
#define TV_FAST(o) \
  case Op::o: return formfor<Op::o>(lleaf_, rleaf_);
  switch (op) {
    TV_FAST(add)
    TV_FAST(sub)
    TV_FAST(mul)
    TV_FAST(eq)
    TV_FAST(ne)
    TV_FAST(lt)
    TV_FAST(le)
    TV_FAST(gt)
    TV_FAST(ge)
    TV_FAST(idiv)
    TV_FAST(mod)
    // and/or stop after their left operand, not is unary
    case Op::rdiv: case Op::and_: case Op::or_: case Op::xor_: case Op::not_: case Op::in: return nullptr;
  }
#undef TV_FAST
  return nullptr;
}

// Relies on the leaf forms and on intcapable_ of inner expressions, so operands must be settled
// before the node above them. A missing left operand is accepted, a missing right one is not.
bool texpr::canbeint() const {
  auto operandok = [](Leaf k, const tval *n) {
    return k == Leaf::literal || k == Leaf::variable || (k == Leaf::expr && static_cast<const texpr *>(n)->intcapable_) ||
           (k == Leaf::node && n->mayint());
  };
  if (op == Op::rdiv || op == Op::in) return false;
  if (left && !operandok(lleaf_, left.get())) return false;
  return right && operandok(rleaf_, right.get());
}

// Covers the forms without an evaluator of their own: and, or, xor and the unary operators. A
// missing left operand stays 0, as in apply_op.
bool texpr::computeint_general(int32_t &out) {
  if (!intcapable_) return false;
  int32_t a = 0, b = 0;
  if (left && !leafint(lleaf_, left.get(), lslot_, llocal_, a)) return false;
  // Decided before the right operand is touched, so its effects and faults do not occur. The
  // result is 1 whatever the nonzero value: a left 5 gives 1, not 5. compute() keeps the same
  // rule.
  if (op == Op::or_ && left && a != 0) {
    out = 1;
    return true;
  }
  if (op == Op::and_ && left && a == 0) {
    out = 0;
    return true;
  }
  if (!leafint(rleaf_, right.get(), rslot_, rlocal_, b)) return false;
  return int_apply(op, a, b, out);
}

ref<tval> texpr::compute() {
  ref<tval> l = left ? left->compute() : nullptr;
  // 2./3. short-circuit or/and: the left operand must be an ordinal
  if (op == Op::or_ || op == Op::and_) {
    // Also catches a missing left operand; ord below casts without checking.
    if (!l || !l->isordinal()) castfault(l.get(), "Ordinalwert");
    int32_t a = ord(l.get());
    if (op == Op::or_ && a != 0) return make<tintval>(1);
    if (op == Op::and_ && a == 0) return make<tintval>(0);
  }
  // Must stay below the short-circuit, which promises that a decided and/or never computes its
  // right side.
  ref<tval> r = right ? right->compute() : nullptr;
  // The most frequent case, two integers, without the rule chain.
  if (l && r && l->vk == VK::integer && r->vk == VK::integer) {
    int32_t x;
    if (int_apply(op, ord(l.get()), ord(r.get()), x)) {
      // An operand made for this expression alone (a call's result, an
      // inner sum) that nobody else holds takes the result: no new object.
      for (ref<tval> *fresh : {&l, &r})
        if (changeable(fresh->get()) && (*fresh)->typ == stdt.integer) {
          // Overwriting is possible because x was computed from both operands beforehand. In (a +
          // b) + 1 the object of the inner sum can carry the total. An operand of another type is
          // passed over, so its type does not stick to the result.
          static_cast<tintval *>(fresh->get())->ord = x;
          return std::move(*fresh);
        }
      return make<tintval>(x);
    }
  }
  // Also reached by two integers when int_apply declines, as for 7 / 2. A null result is passed on
  // to the caller.
  return apply_op(op, l.get(), r.get());
}

}  // namespace tv
