#include "interp/state.h"

#include "runtime/compiled.h"
#include "runtime/statements.h"
#include "runtime/symbols.h"
#include "runtime/types.h"
#include "runtime/values.h"

namespace tv {

tinterppart interppart;
tinterpreterstate interpreter{runtimepart, stdlibpart, patternpart, interppart, {}};

void mark_start() {
  tstartpoint &start = interpreter.start;
  start.symbols = symtab->count();
  start.values.clear();
  for (auto &v : valuestore->items()) start.values.push_back(v ? v->computeref() : nullptr);
  start.types = kepttypes().size();
  start.routines = keptroutines().size();
  dumpstart = start.symbols;
  ps.predeclared = start.symbols;
  reset_state(treset::run);
}

void reset_state(treset scope) {
  tinterpreterstate &s = interpreter;
  if (scope == treset::run) {
    s.runtime.reset_run();
    s.pattern.reset_run();
    s.interp.lexer.scriptfile = nullptr;
    return;
  }
  // The frames go first: the store is then refilled with the predeclared
  // values as start-up left them.
  s.runtime.reset_all();
  const tstartpoint &start = s.start;
  symtab->setcount(start.symbols);
  valuestore->setcount(0);
  for (auto &v : start.values) valuestore->add(v ? v->computeref() : nullptr);
  // A routine's body refers to its entry (a recursive call): the cycle is
  // cut, or the routines of the program before would never be freed.
  auto &routines = keptroutines();
  for (size_t i = start.routines; i < routines.size(); ++i) {
    routines[i]->body = nullptr;
    routines[i]->code.reset();
  }
  routines.resize(start.routines);
  auto &types = kepttypes();
  for (size_t i = start.types; i < types.size(); ++i) types[i]->release();
  types.resize(start.types);
  s.stdlib.reset_all();
  s.pattern.reset_all();
  // The types of the cell counts are gone (their addresses may come back).
  s.interp = tinterppart{};
  s.interp.parser.predeclared = start.symbols;
}

}  // namespace tv
