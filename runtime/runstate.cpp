#include "runtime/runstate.h"

#include "runtime/values.h"

namespace tv {

trunstate runstate;

void reset_run() {
  runstate.jumps.clear();
  runstate.inassignment = 0;
  runstate.assignedvalue = nullptr;
  runstate.framebase = 0;
  runstate.running.clear();
  runstate.callstack.clear();
  runstate.runpos = nullptr;
}

}  // namespace tv
