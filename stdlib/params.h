// The script's parameters: the process command line, or the words of the
// latest command typed at the prompt (word 0 is the script's file name).
#pragma once

#include <string>
#include <vector>

namespace tv {

struct tscriptparams {
  std::vector<std::string> processargs;  // the process's parameters, without the program
  bool fromcommand = false;
  std::vector<std::string> words = std::vector<std::string>(11);
  int argcount = -1;  // number of command words minus one
};
// `g_params`: a part of the library's state (state.h).

}  // namespace tv
