// The table of built-in routines and their registration at start-up.
#pragma once

#include <string>
#include <vector>

#include "runtime/symbols.h"

namespace tv {

// Sets the handler of the table's row(s) with this name (the pattern
// engine fills its rows at start-up); false when the table has no such row.
bool provide_builtin(const char *name, thandler handler);
// The names of the table, in registration order, and those of the rows
// that have no handler (they are not registered).
std::vector<std::string> builtin_names();
std::vector<std::string> unregistered_builtins();

// Enters every built-in that has a handler into the symbol table, in the
// table's order.
void register_builtins();

// The `trace` built-in: statement/call trace, dumps and the pattern trace.
ref<tval> bi_trace(tvallist *args);
ref<tval> bi_halt(tvallist *args);
// Set by the pattern engine: switches its own trace (level, file name).
extern void (*set_pattern_trace)(int32_t level, const std::string &file);

}  // namespace tv
