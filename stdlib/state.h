// The library's part of the interpreter state: the script's parameters and
// the directory searches a script has open. Both belong to the prompt
// session: a search begun by one command may be continued by the next.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "stdlib/params.h"

namespace tv {

// One entry a directory search found.
struct tfound {
  std::string name;
  int32_t attr, size, time;
};

// The entries of one search (findfirst), handed out in turn (findnext).
struct tsearch {
  std::vector<tfound> entries;
  size_t next = 0;
};

struct tstdlibpart {
  tscriptparams params;
  // Open searches by their handle (the search record's last field).
  std::map<int32_t, tsearch> searches;
  int32_t nexthandle = 1;

  // Back to the state start-up left: no search open, no command words (the
  // process's parameters stay).
  void reset_all();
};
extern tstdlibpart stdlibpart;

inline tscriptparams &g_params = stdlibpart.params;

}  // namespace tv
