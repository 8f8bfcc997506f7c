// The integer rules of the operators, written once for every evaluation
// path: + - * and div/mod of the lowest integer by -1 overflow, div and mod
// by zero fault, comparisons give 1 or 0, and/or/xor work on the bits.
#pragma once

#include <climits>
#include <cstdint>

#include "runtime/expr.h"

namespace tv {

[[noreturn]] void integer_overflow();
[[noreturn]] void division_by_zero();

// Whether the operator's result on two integers is an integer (a real
// division and membership are not).
constexpr bool int_result(Op op) { return op != Op::rdiv && op != Op::in; }

template <Op O> inline int32_t int_apply(int32_t a, int32_t b) {
  int32_t r = 0;
  if constexpr (O == Op::add) {
    if (__builtin_add_overflow(a, b, &r)) integer_overflow();
  } else if constexpr (O == Op::sub) {
    if (__builtin_sub_overflow(a, b, &r)) integer_overflow();
  } else if constexpr (O == Op::mul) {
    if (__builtin_mul_overflow(a, b, &r)) integer_overflow();
  } else if constexpr (O == Op::idiv || O == Op::mod) {
    if (b == 0) division_by_zero();
    if (a == INT32_MIN && b == -1) integer_overflow();
    r = O == Op::idiv ? a / b : a % b;
  } else if constexpr (O == Op::eq) {
    r = a == b;
  } else if constexpr (O == Op::ne) {
    r = a != b;
  } else if constexpr (O == Op::lt) {
    r = a < b;
  } else if constexpr (O == Op::le) {
    r = a <= b;
  } else if constexpr (O == Op::gt) {
    r = a > b;
  } else if constexpr (O == Op::ge) {
    r = a >= b;
  } else if constexpr (O == Op::and_) {
    r = a & b;
  } else if constexpr (O == Op::or_) {
    r = a | b;
  } else if constexpr (O == Op::xor_) {
    r = a ^ b;
  } else {
    static_assert(O == Op::not_, "no integer rule for this operator");
    r = b == 0;
  }
  return r;
}

// The same rule chosen at run time; false for an operator whose result is
// no integer.
inline bool int_apply(Op op, int32_t a, int32_t b, int32_t &out) {
  switch (op) {
    case Op::add: out = int_apply<Op::add>(a, b); return true;
    case Op::sub: out = int_apply<Op::sub>(a, b); return true;
    case Op::mul: out = int_apply<Op::mul>(a, b); return true;
    case Op::idiv: out = int_apply<Op::idiv>(a, b); return true;
    case Op::mod: out = int_apply<Op::mod>(a, b); return true;
    case Op::eq: out = int_apply<Op::eq>(a, b); return true;
    case Op::ne: out = int_apply<Op::ne>(a, b); return true;
    case Op::lt: out = int_apply<Op::lt>(a, b); return true;
    case Op::le: out = int_apply<Op::le>(a, b); return true;
    case Op::gt: out = int_apply<Op::gt>(a, b); return true;
    case Op::ge: out = int_apply<Op::ge>(a, b); return true;
    case Op::and_: out = int_apply<Op::and_>(a, b); return true;
    case Op::or_: out = int_apply<Op::or_>(a, b); return true;
    case Op::xor_: out = int_apply<Op::xor_>(a, b); return true;
    case Op::not_: out = int_apply<Op::not_>(a, b); return true;
    case Op::rdiv: case Op::in: return false;
  }
  return false;
}

}  // namespace tv
