// The state of the running program, in one object: everything a run
// changes as it goes (jump flags, the frames of routines, the statement
// running, the step budget). `reset_run` puts it back, in one place, before
// and after each program and before each input of the fuzz target.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/diag.h"
#include "runtime/object.h"

namespace tv {

class tval;
class tfuncentry;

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
extern trunstate runstate;

// Back to the state before any run. The step budget and the label of the
// last routine stay: the budget is the caller's bound (and Ctrl-C's
// signal), and the label names the routine of the last report.
void reset_run();

}  // namespace tv
