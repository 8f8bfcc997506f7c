// The interpreter's driver: start-up with the predeclared environment, and
// the command loop at the `>` prompt (read, compile, run, prompt).
#pragma once

#include <string>
#include <vector>

namespace tv {

// Exit statuses: the latest program compiled and ran without an error; it
// reported errors or ended by a fault (or output was lost); the script
// named on the process command line cannot be opened.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitNoScript = 2;

// Runs the interpreter; `args` are the process parameters without the
// program itself, `scriptpath` the first one resolved against the starting
// folder (empty without one). Returns the exit status.
int run_interpreter(const std::vector<std::string> &args, const std::string &scriptpath);

// Builds the predeclared types, variables, constants, routines and classes.
void startup_environment();

}  // namespace tv
