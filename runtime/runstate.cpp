#include "runtime/runstate.h"

#include "runtime/symbols.h"
#include "runtime/values.h"

namespace tv {

tlist<tval> valuestoreobject;
truntimepart runtimepart;

// The extra count keeps the store, a static object, from ever being deleted
// by its last reference.
truntimepart::truntimepart() : symtab(make<tidlist>()) { valuestoreobject.retain(); }

void truntimepart::drop_frames() {
  if (!run.running.empty()) valuestoreobject.setcount(run.storecount);
  run.running.clear();
}

void truntimepart::reset_run() {
  run.jumps.clear();
  run.inassignment = 0;
  run.assignedvalue = nullptr;
  drop_frames();
  run.framebase = 0;
  run.compiledtop = 0;
  run.compiledframes = 0;
  run.callstack.clear();
  run.runpos = nullptr;
  switches.executing = 0;
}

void truntimepart::reset_all() {
  reset_run();
  switches = tstate{};
  line = tlinestate{};
  reports = treportcounts{};
}

}  // namespace tv
