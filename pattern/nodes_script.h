// Nodes that call script routines while a match runs: a test (func), an
// action (proc) and a literal computed by a function of one string (sf).
// Each call is an ordinary routine call, built anew every time.
#pragma once

#include "pattern/nodes_composite.h"
#include "runtime/symbols.h"

namespace tv {

// Calls a script routine with the given arguments (none, or one string).
ref<tval> callroutine(const ref<tfuncentry> &routine, ref<tval> argument = nullptr);

// Zero-length test: succeeds when the function's result is an ordinal
// value other than 0.
class tfunc2 final : public tsimplepattern {
public:
  explicit tfunc2(ref<tfuncentry> r) : routine(std::move(r)) { callsback = true; }
  const char *classname() const override { return "tfunc2"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  ref<tfuncentry> routine;
};

// Zero-length action: calls the procedure and succeeds.
class tproc2 final : public tsimplepattern {
public:
  explicit tproc2(ref<tfuncentry> r) : routine(std::move(r)) { callsback = true; }
  const char *classname() const override { return "tproc2"; }
  bool first(tmatch &m, int32_t c, int32_t r, int32_t &len) override;
  ref<tfuncentry> routine;
};

// The literal is f(the variable's text), computed at every attempt.
class tsf2 final : public tsv {
public:
  tsf2(ref<tfuncentry> r, ref<tvarbinding> v) : tsv(std::move(v)), routine(std::move(r)) { callsback = true; }
  const char *classname() const override { return "tsf2"; }
  std::string_view value() override;
  ref<tfuncentry> routine;
};

}  // namespace tv
