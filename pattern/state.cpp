#include "pattern/state.h"

#include "pattern/engine.h"
#include "pattern/patargs.h"

namespace tv {

tpatternholder patternholder;

tpatternpart::tpatternpart() = default;
tpatternpart::~tpatternpart() = default;

void tpatternpart::reset_run() {
  // Between runs no match and no replace is running; a fault that left one
  // has given its state back on the way out, so these only make sure.
  matchesused = 0;
  subjectcopyinuse = false;
  forget_kept_lists();
}

void tpatternpart::reset_all() {
  reset_run();
  switches = tpatternswitches{};
}

}  // namespace tv
