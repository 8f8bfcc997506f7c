// Statements. `compute` runs one; break, continue and exit are flags that
// the enclosing blocks and loops look at, not exceptions.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/diag.h"
#include "runtime/expr.h"
#include "runtime/ownership.h"
#include "runtime/refs.h"
#include "runtime/runstate.h"
#include "runtime/symbols.h"

namespace tv {

[[noreturn]] void steps_exhausted();
inline void countstep() {
  if (runstate.stepbudget >= 0 && --runstate.stepbudget < 0) [[unlikely]]
    steps_exhausted();
}


class tstatement : public tmyobject {
public:
  // Records the statement's class and source position at creation.
  explicit tstatement(const char *cls);
  // A statement that stands for `source`, at its position.
  tstatement(const char *cls, const tstatement &source);
  const char *classname() const override = 0;
  virtual void compute() = 0;
  void traceposition() const {
    if (g.traceflag) traceposition_slow();
  }
  void traceposition_slow() const;
  // Where the statement was made: its class, its source line (one copy
  // kept for every statement of the line) and the characters read.
  const char *cls;
  tkeptline line;
  size_t pos;
  tsourcepos where;  // source and line number, for run-time reports
};

// Runs a statement that stands inside another one, as the position of
// run-time reports.
inline void runstatement(tstatement *s) {
  runstate.runpos = &s->where;
  s->compute();
}

class tblock final : public tstatement {
public:
  explicit tblock(uint8_t routinebody) : tstatement("tblock"), isroutinebody(routinebody) {}
  const char *classname() const override { return "tblock"; }
  void compute() override;
  uint8_t isroutinebody;
  std::vector<ref<tstatement>> stats;
};

// `target := value`, or a call standing alone (no target). The parse
// chooses once which form the statement runs in (see prepare); each form
// is one short function.
class tassignstatement final : public tstatement {
public:
  tassignstatement() : tstatement("tassignstatement") {}
  const char *classname() const override { return "tassignstatement"; }
  void compute() override { (this->*form_)(); }
  // Called when the parse is complete: chooses the form.
  void prepare();
  // Stores a new integer object by the assignment rules (the target's
  // object could not be updated in place).
  [[gnu::noinline]] void store_new_int(int32_t x);
  ref<tval> target;
  ref<tval> value;

private:
  using tform = void (tassignstatement::*)();
  // An integer into a plain integer variable, or into an element of an
  // array of integers: updated in place when nobody else holds the object
  // (`Expr`: the value is an operator node, called without a virtual call).
  template <bool Expr> void run_int_variable();
  template <bool Expr> void run_int_element();
  // `s := s + x` on a string variable: appended in place.
  [[gnu::noinline]] void run_append();
  // Everything else, by the assignment rule.
  [[gnu::noinline]] void run_general();
  template <bool Expr> bool valueint(int32_t &x) {
    if constexpr (Expr) return static_cast<texpr *>(value.get())->texpr::computeint(x);
    return value->computeint(x);
  }
  void finish(const ref<tval> &v, bool stored);
  bool append_in_place(ref<tval> &v);
  void store(const ref<tval> &v);
  bool store_plain(const ref<tval> &v);
  bool store_int(int32_t x) {
    ref<tval> *s = valueslot<VK::integer>(variableslot(intvar_->address, intvar_->islocal));
    tval *o = s ? s->get() : nullptr;
    if (!changeable(o) || o->typ != stdt.integer) return false;
    static_cast<tintval *>(o)->ord = x;
    return true;
  }
  tform form_ = &tassignstatement::run_general;
  // Where an integer form goes when the value is no integer after all.
  tform otherwise_ = &tassignstatement::run_general;
  bool plainvar_ = false;         // target: a plain variable
  const tvar *intvar_ = nullptr;  // target: a plain variable of integer type
  tindexval *intelem_ = nullptr;  // target: `a[i]` on an array of integers
};

class tifstatement final : public tstatement {
public:
  tifstatement() : tstatement("tifstatement") {}
  const char *classname() const override { return "tifstatement"; }
  void compute() override;
  ref<tval> cond;
  ref<tstatement> thenpart, elsepart;
};

class twhilestatement final : public tstatement {
public:
  twhilestatement() : tstatement("twhilestatement") {}
  const char *classname() const override { return "twhilestatement"; }
  void compute() override;
  ref<tval> cond;
  ref<tstatement> stat;
};

class trepeatstatement final : public tstatement {
public:
  trepeatstatement() : tstatement("trepeatstatement") {}
  const char *classname() const override { return "trepeatstatement"; }
  void compute() override;
  ref<tval> cond;
  ref<tstatement> stat;
};

class tforstatement final : public tstatement {
public:
  tforstatement() : tstatement("tforstatement") {}
  const char *classname() const override { return "tforstatement"; }
  void compute() override;
  // Stores the counter's value into the control variable.
  void setcounter(int32_t value) { setcounter_in(plaincounter(), value); }
  ref<tdesignator> control;
  ref<tval> start, finish;
  int32_t step = 1;
  ref<tstatement> body;

private:
  // The control variable when it is a plain variable, else null.
  tvarval *plaincounter() const;
  void setcounter_in(tvarval *plain, int32_t value);
  [[gnu::noinline]] void setcounter_general(int32_t value);
};

class tcasestatement final : public tstatement {
public:
  tcasestatement() : tstatement("tcasestatement") {}
  const char *classname() const override { return "tcasestatement"; }
  void compute() override;
  int32_t address = 0;
  uint8_t islocal = 0;
  std::vector<int32_t> labels;
  std::vector<ref<tstatement>> stats;
  ref<tstatement> elsestat;
};

class tbreakstatement final : public tstatement {
public:
  tbreakstatement() : tstatement("tbreakstatement") {}
  const char *classname() const override { return "tbreakstatement"; }
  void compute() override { runstate.jumps.breakflag = 1; }
};

class tcontinuestatement final : public tstatement {
public:
  tcontinuestatement() : tstatement("tcontinuestatement") {}
  const char *classname() const override { return "tcontinuestatement"; }
  void compute() override { runstate.jumps.continueflag = 1; }
};

class texitstatement final : public tstatement {
public:
  texitstatement() : tstatement("texitstatement") {}
  const char *classname() const override { return "texitstatement"; }
  void compute() override { runstate.jumps.exitflag = 1; }
};

struct tcode;
// A loop with a compiled form: runs its code, or the loop itself while
// tracing or the memory dump need the tree's steps.
class tcompiledloop final : public tstatement {
public:
  tcompiledloop(ref<tstatement> loop, std::unique_ptr<tcode> code);
  ~tcompiledloop() override;
  const char *classname() const override { return loop->classname(); }
  void compute() override;
  ref<tstatement> loop;
  std::unique_ptr<tcode> code;
};

// The assignment rule: stores v into the located slot of declared type t.
void assign_value(const tloc &loc, const ref<tval> &v);

// Writes a value as `writeln` writes its only argument (the console's
// expression statement uses it); set by the standard library.
extern void (*write_value_line)(const ref<tval> &v);

}  // namespace tv
