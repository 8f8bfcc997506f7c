// The table of built-in routines and their registration at start-up.
#pragma once

#include <string_view>

#include "runtime/symbols.h"

namespace tv {

// Enters every built-in that has a handler into the symbol table, in the
// table's order.
void register_builtins();
// Gives every row named `name` its handler; the folders above this one
// (the pattern engine, the file filters) call it before register_builtins.
void set_builtin_handler(std::string_view name, thandler handler);

// The `trace` built-in: statement/call trace, dumps and the pattern trace.
ref<tval> bi_trace(tvallist *args);
// Set by the pattern engine: switches its own trace (level, file name).
extern void (*set_pattern_trace)(int32_t level, const std::string &file);

}  // namespace tv
