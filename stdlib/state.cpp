/*
 * Defines the shared library state; resetting it blanks the command words but keeps their number.
 */
#include "stdlib/state.h"

namespace tv {

tstdlibpart stdlibpart;

void tstdlibpart::reset_all() {
  searches.clear();
  nexthandle = 1;
  params.fromcommand = false;
  params.words.assign(params.words.size(), std::string());
  params.argcount = -1;
}

}  // namespace tv
