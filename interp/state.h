// The interpreter's state, in one object. Each layer keeps its part where
// its code can name it (a lower layer cannot name a type of a higher one):
//   runtime/runstate.h  switches, lexer line, reports, symbol table, the
//                       running program (the value store beside it, in
//                       runtime/symbols.h)
//   stdlib/state.h      the script's parameters, open directory searches
//   pattern/state.h     pattern switches, match states, kept patterns
//   this file           lexer, parser, the console's failure report
// `interpreter` gathers them, and `reset_state` puts them back, in one
// place: the driver after each program, the fuzz target before each input.
// Each part is a global object and the short names (`lex`, `ps`, `psw`,
// `g`, `runstate`, ...) are references bound to its members, so the hot
// paths read them at a fixed address, as plain globals.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interp/lexer.h"
#include "pattern/state.h"
#include "runtime/runstate.h"
#include "stdlib/state.h"

namespace tv {

class ttyp;

struct tparserstate {
  int32_t globalslot = 0;
  int32_t localslot = 0;
  int32_t predeclared = 0;
  uint8_t inroutine = 0;
  int64_t symcount = 0;  // symbols read so far, to see that loops make progress
  int32_t nesting = 0;   // expressions and statements being parsed, one inside the other
};

struct tinterppart {
  tlexer lexer;
  tparserstate parser;
  // The number of values a variable of each type holds (parse_type.cpp).
  std::unordered_map<const ttyp *, int64_t> knowncells;
  // A failed console output was reported (once per session).
  bool consolefailurereported = false;
};
extern tinterppart interppart;

inline tlexer &lex = interppart.lexer;
inline tparserstate &ps = interppart.parser;

// What start-up left, taken once when it is done: the point a whole reset
// goes back to.
struct tstartpoint {
  int32_t symbols = 0;
  std::vector<ref<tval>> values;  // copies of the predeclared values
  size_t types = 0;
  size_t routines = 0;
};

struct tinterpreterstate {
  truntimepart &runtime;
  tstdlibpart &stdlib;
  tpatternpart &pattern;
  tinterppart &interp;
  tstartpoint start;
};
extern tinterpreterstate interpreter;

// Marks the end of start-up: what is declared so far is predeclared (the
// memory dump leaves it out; a whole reset keeps it).
void mark_start();

enum class treset : uint8_t {
  // After a program: what the run changed goes; the declarations, globals
  // and switches stay (the prompt's next command sees them).
  run,
  // Everything back to where start-up left it (an input of the fuzz
  // target is a fresh process).
  all,
};
void reset_state(treset scope);

}  // namespace tv
