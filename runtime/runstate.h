// The runtime's part of the interpreter state, in one object: the switches,
// the lexer's line and the report counts, the symbol table and the value
// store, and the state of the running program (jump flags, the frames of
// routines on the tree and in the compiled form, the statement running, the
// step budget).
//
// The whole interpreter state is this part together with the parts of the
// later layers (stdlib/state.h, pattern/state.h, interp/state.h); the
// interpreter's `reset_state` puts it back, in one place. The short names
// below (`g`, `g_line`, `runstate`, `symtab`) are references
// bound to members of `runtimepart`: the compiler sees a fixed address,
// as for a plain global.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/object.h"
#include "runtime/sourcelines.h"

namespace tv {

class tval;
class tidentifier;
class tfuncentry;

// Where a statement was written: the source it came from (see
// `sourcename`) and its line there, counted from 1.
struct tsourcepos {
  uint32_t line = 0;
  uint16_t source = 0;
};

// Switches and modes shared by the driver, lexer and runtime.
struct tstate {
  uint8_t inputmode = 1;  // 0 none, 1 console, 2 script argument, 3 script command
  uint8_t traceflag = 0;
  uint8_t dumpflag = 0;
  uint8_t executing = 0;
};

// The current source line and how far the lexer has read it.
struct tlinestate {
  std::string wholeline;
  size_t pos = 0;        // characters consumed so far
  size_t scanstart = 0;  // where the latest symbol starts on the line
  tsourcepos where;      // the source and number of this line
  int64_t symbols = 0;   // symbols scanned so far (reports close together are one)
  // Set after an error that throws the parser off the statement (a string
  // running over the line end): reports are left out until the parser is
  // back at a statement boundary and clears it.
  bool resync = false;

  // Starts a new line.
  void setline(std::string l) {
    wholeline = std::move(l);
    pos = 0;
    scanstart = 0;
    kept_ = nullptr;
  }
  // A new text starts: its kept lines go to a store of their own.
  void newtext() {
    store_ = nullptr;
    kept_ = nullptr;
  }
  // The current line as kept for everything that shows it later (the
  // statements made on the line), kept once per line.
  tkeptline keptline() {
    if (!store_) store_ = make<tsourcelines>();
    if (!kept_) kept_ = store_->keep(wholeline);
    return {store_, kept_};
  }

private:
  ref<tsourcelines> store_;
  const char *kept_ = nullptr;  // the current line in the store, once kept
};

// The counts of the error report (diag.cpp).
struct treportcounts {
  int64_t errors = 0;           // reports printed so far (the driver compares counts)
  int32_t compilereports = 0;   // shown in the current compilation
  int64_t lastreportsymbol = 0;  // the lexer's symbol count at the latest report
};

// The three jump flags; the order of their tests is written once here.
struct alignas(4) tjumps {
  uint8_t breakflag = 0;
  uint8_t continueflag = 0;
  uint8_t exitflag = 0;
  uint8_t unused = 0;  // always 0: `any` reads the flags as one word
  // Tested after every statement: one load of the three flags.
  bool any() const {
    uint32_t word;
    std::memcpy(&word, this, sizeof word);
    return word != 0;
  }
  void clear() { breakflag = continueflag = exitflag = 0; }
  // After a loop body: true when the loop must end (a break is consumed).
  bool loop_should_end() {
    if (!any()) [[likely]]
      return false;
    if (exitflag) return true;
    if (breakflag) {
      breakflag = 0;
      return true;
    }
    continueflag = 0;
    return false;
  }
};

// What a run changes as it goes.
struct trunstate {
  // break, continue and exit: flags the enclosing blocks and loops look at
  tjumps jumps;
  // Steps (loop passes and routine calls) the run may still take before it
  // ends with a fault; negative: no bound. The fuzz target bounds its runs
  // this way, and Ctrl-C sets it to 0 (see interrupt.h).
  int64_t stepbudget = -1;
  // Set while an assignment stores: a property call then writes this value.
  uint8_t inassignment = 0;
  ref<tval> assignedvalue;
  // The frame of the routine running on the tree: its first cell in the
  // value store.
  int32_t framebase = 0;
  // Cells of the value store when the run began: a run that ended by a
  // fault leaves its routine frames above them.
  int32_t storecount = 0;
  // The compiled form's stacks (vm.cpp): the first register no compiled
  // frame uses, and the number of frame records. A fault that leaves the
  // dispatch loop puts both back as they were when the loop was entered.
  int32_t compiledtop = 0;
  size_t compiledframes = 0;
  // The script routines whose bodies run on the tree, innermost last.
  std::vector<tfuncentry *> running;
  // Names of the active traced calls, newest last.
  std::vector<std::string> callstack;
  // The statement running now, for the position of run-time reports;
  // blocks set it before each statement and a call restores the caller's
  // when it returns. Null before a run.
  const tsourcepos *runpos = nullptr;
  // The label of the routine that ran last; run-time reports end with it.
  std::string routinelabel;
};

struct truntimepart {
  truntimepart();

  // Set once at start-up, before anything is declared: the text mode
  // (textmode.h) and the symbol-table entries that exist before the
  // script's own declarations (the memory dump starts after them).
  bool utf8 = false;
  int32_t dumpstart = 0;

  // Switches of the prompt session: they stay from one command to the next.
  tstate switches;

  // Compiling: the lexer's line, the reports, the names of the sources.
  tlinestate line;
  treportcounts reports;
  std::vector<std::string> sourcenames{std::string()};

  // Names: the one flat symbol table. (Storage, the value store, is the
  // object `valuestoreobject` beside this part, in symbols.h: its class
  // needs the value classes, which need this part.)
  ref<tlist<tidentifier>> symtab;

  // The running program.
  trunstate run;

  // A run that ended by a fault leaves its routine frames behind; they lie
  // above every global variable, so the store is cut back to where the run
  // began (`run.storecount`).
  void drop_frames();
  // Back to the state before any run: jump flags, frames (drop_frames), the
  // statement running. The step budget and the label of the last routine
  // stay: the budget is the caller's bound (and Ctrl-C's signal), and the
  // label names the routine of the last report.
  void reset_run();
  // Back to the state start-up left: also the switches, the report count
  // and the line. The symbol table and the store are cut back by the
  // interpreter's reset, which knows where start-up ended.
  void reset_all();
};
extern truntimepart runtimepart;

inline tstate &g = runtimepart.switches;
inline tlinestate &g_line = runtimepart.line;
inline int64_t &g_errorcount = runtimepart.reports.errors;
inline trunstate &runstate = runtimepart.run;
inline ref<tlist<tidentifier>> &symtab = runtimepart.symtab;
inline int32_t &dumpstart = runtimepart.dumpstart;

}  // namespace tv
