// The memory dump of the value store, and the `ramdump` built-in.
#include "stdlib/dump.h"

#include <cstdio>

#include "runtime/calls.h"
#include "runtime/diag.h"
#include "runtime/refs.h"
#include "stdlib/args.h"
#include "stdlib/handlers.h"


namespace tv {


namespace {

// Pads on the left and never cuts: "7" at width 2 becomes " 7", while "100" stays whole and shifts
// its line. w must not be negative, as it is converted to size_t.
std::string right(const std::string &s, int w) {
  return s.size() >= static_cast<size_t>(w) ? s : std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// Names of the variables whose cell is i: globals from the symbol table,
// and inside a routine the running routine's parameters, locals and result.
std::string cellnames(int32_t i) {
  std::string names;
  auto addvar = [&](const tidentifier *e, bool local) {
    if (e->ik != IK::var) return;
    auto *v = static_cast<const tvar *>(e);
    if (static_cast<bool>(v->islocal) != local) return;
    // A local's address counts from the frame base: address 2 with base 10 names cell 12. Each
    // name brings its own leading space, so the caller can append the result directly.
    if ((local ? v->address + runstate.framebase : v->address) == i) names += " " + v->name;
  };
  for (auto &e : symtab->items()) addvar(e.get(), false);
  // Only the innermost running routine is asked, so cells in the frames of its callers show no
  // local names.
  if (!runstate.running.empty() && i >= runstate.framebase) {
    tfuncentry *r = runstate.running.back();
    if (r->formals)
      for (auto &e : r->formals->items()) addvar(e.get(), true);
    if (r->locals)
      for (auto &e : r->locals->items()) addvar(e.get(), true);
    if (r->resultvar) addvar(r->resultvar.get(), true);
  }
  return names;
}

}  // namespace

void memorydump(std::string_view label) {
  if (!g.dumpflag) return;
  out("RAM ");
  outln(label);
  for (int32_t i = 0; i < valuestore->count(); ++i) {
    // The rule marks where the running routine's frame begins.
    if (i == runstate.framebase) outln("----------------");
    std::string line = right(std::to_string(i), 2);
    tval *v = valuestore->at(i).get();
    if (!v) {
      line += right("NIL", 10);
    } else {
      if (v->ispointer()) {
        auto *r = static_cast<trefval *>(v);
        // Only a level 0 pointer with a known origin shows a variable name before its class.
        if (r->level == 0 && r->origin) line += right(r->origin->name, 10);
      }
      line += right(v->classname(), 10) + " " + v->tracestr();
    }
    line += cellnames(i);
    outln(line);
  }
}

// The label is evaluated even while dumps are off; memorydump then prints nothing.
ref<tval> bi_ramdump(tvallist *args) {
  std::string label = hasarg(args, 0) ? static_cast<tstringval *>(getpartyped(args, 0, VK::string).get())->text : "";
  memorydump(label);
  return nullptr;
}

}  // namespace tv
