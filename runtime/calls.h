// Calls: script routines run in a frame on top of the value store; built-in
// routines are native handlers that fetch their own arguments.
#pragma once

#include <string>
#include <vector>

#include "runtime/refs.h"
#include "runtime/symbols.h"

namespace tv {

class tfunccall final : public tval {
public:
  tfunccall(ref<tfuncentry> r, ref<tvallist> a) : tval(VK::funccall), routine(std::move(r)), args(std::move(a)) {}
  const char *classname() const override { return "tfunccall"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tfunccall(*this)); }
  ref<tval> compute() override;
  ref<tfuncentry> routine;
  ref<tvallist> args;  // null when the call has no parentheses

private:
  ref<tval> run_compiled_call(tfuncentry &r, const ref<tval> *actuals, int32_t nactuals);
  // Per parameter position: the forwarding reference a variable parameter
  // was bound to last time, set again when no frame holds it.
  std::vector<ref<trefval>> spare_;
};

class tstdfunccall final : public tval {
public:
  tstdfunccall(ref<tstdfuncentry> e, ref<tvallist> a) : tval(VK::node), entry(std::move(e)), args(std::move(a)) {}
  const char *classname() const override { return "tstdfunccall"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tstdfunccall(*this)); }
  ref<tval> compute() override;
  ref<tstdfuncentry> entry;
  ref<tvallist> args;
};

// The routine a call of entry e runs: for a routine parameter, the routine
// passed in (read from the parameter's slot in the running frame);
// otherwise e itself.
tfuncentry *calltarget(tfuncentry *e);

// Script calls nest at most this deep, so a runaway recursion ends after a
// bounded amount of stack and memory (a simple recursive function on the
// tree uses about 1 KiB of the 1 GiB interpreter stack per level, so this
// bound leaves room for bodies whose expressions nest deeply); the stack
// guard, with the same message, still catches calls whose single levels
// nest deeper than that. Compiled frames count toward the bound too.
constexpr size_t kMaxCallDepth = 250000;

// An integer value parameter: bound without a temporary on the tree, and
// passed in a register in the compiled form.
inline bool isintvalueparam(const tidentifier *f) {
  return f->ik == IK::var && !static_cast<const tvar *>(f)->isvar && static_cast<const tvar *>(f)->typ == stdt.integer;
}

// Compiled routines take at most this many parameters.
constexpr int32_t kMaxCompiledParams = 16;

void trace_enter(const std::string &name);
void trace_leave();

// Ends the run with a clear message before the C++ stack runs out; called
// on every level of recursion in the parser, the calls and the matcher.
void stack_guard();
// The guard with a message of its own (the parser names nesting).
void stack_guard(const char *message);
// The thread that runs the interpreter records where its stack ends.
void stack_guard_init(size_t stacksize);
// Faults with the recursion message of stack_guard (for bounds on nesting
// that are counted, not measured on the stack).
[[noreturn]] void recursion_fault();

}  // namespace tv
