// The interpreter's driver: start-up with the predeclared environment, and
// the command loop at the `>` prompt (read, compile, run, prompt).
#pragma once

#include <string>
#include <vector>

namespace tv {

// Runs the interpreter; `args` are the process parameters without the
// program itself, `scriptpath` the first one resolved against the starting
// folder (empty without one). Returns the exit status.
int run_interpreter(const std::vector<std::string> &args, const std::string &scriptpath);

// Builds the predeclared types, variables, constants, routines and classes.
void startup_environment();

}  // namespace tv
