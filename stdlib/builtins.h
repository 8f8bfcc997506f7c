// The table of built-in routines and their registration at start-up.
#pragma once

#include "runtime/symbols.h"

namespace tv {

// Enters every built-in that has a handler into the symbol table, in the
// table's order.
void register_builtins();

// The `trace` built-in: statement/call trace, dumps and the pattern trace.
ref<tval> bi_trace(tvallist *args);
// Set by the pattern engine: switches its own trace (level, file name).
extern void (*set_pattern_trace)(int32_t level, const std::string &file);

}  // namespace tv
