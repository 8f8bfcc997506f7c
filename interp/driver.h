// The interpreter's driver: start-up with the predeclared environment, and
// the command loop at the `>` prompt (read, compile, run, prompt).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// Exit statuses: the latest program compiled and ran without an error; it
// reported errors or ended by a fault (or output was lost); the script
// named on the process command line cannot be opened.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitNoScript = 2;

// How the process was asked to run.
enum class trunmode : uint8_t {
  prompt,  // no script: the `>` prompt
  script,  // run the script file
  text,    // run program text given on the command line (-e)
  check,   // compile the script file only (--check)
};

struct tinvocation {
  trunmode mode = trunmode::prompt;
  bool thenprompt = false;  // -i: the prompt follows the script
  std::string scriptpath;   // the script as the user named it
  std::string text;         // the program text of -e
  // What paramstr sees: the script (or "-e") and its arguments.
  std::vector<std::string> args;
};

// Runs the interpreter as asked. Returns the exit status.
int run_interpreter(const tinvocation &how);

class ttextin;

// Compiles the program text of `script` from its first line and, when that
// reported nothing, runs it; a fault ends it by an exception, as in the
// driver. What the fuzz target runs each input through.
void compile_and_run(ttextin &script);

// Builds the predeclared types, variables, constants, routines and classes.
void startup_environment();

}  // namespace tv
