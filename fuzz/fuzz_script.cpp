// libFuzzer target: compiles and runs one script given as bytes, in
// process. Between inputs the interpreter is put back into its start-up
// state (symbol table, value store, predeclared values, kept types and
// routines, switches); each run is bounded in steps, and its console
// output goes to /dev/null. Built and run by fuzz/run.sh, not by the main
// build.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "interp/driver.h"
#include "interp/lexer.h"
#include "interp/parser.h"
#include "interp/state.h"
#include "pattern/engine.h"
#include "runtime/calls.h"
#include "runtime/compiled.h"
#include "runtime/diag.h"
#include "runtime/runstate.h"
#include "runtime/safefile.h"
#include "runtime/statements.h"
#include "runtime/textmode.h"
#include "stdlib/args.h"
#include "stdlib/io.h"
#include "stdlib/state.h"

namespace {

using namespace tv;

// Loop passes and calls per input.
constexpr int64_t kSteps = 20000;

// The engine's fatal exit, turned into an exception so that the run goes
// on and the exit is seen.
struct tfatalexit {
  std::string message;
};

// The fatal exits a script asks for itself (an integer in a bracket or
// quote list); any other one is a finding.
bool asked_for(const std::string &message) { return message == "Systemfehler mat0"; }

[[noreturn]] void finding(const std::string &what) {
  std::fprintf(stderr, "==tolvar== %s\n", what.c_str());
  std::abort();
}

// Start-up, once per process.
void startup() {
  static const bool done = [] {
    // The console: no input, output thrown away.
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::close(null);
    stack_guard_init(size_t{8} << 20);
    // As the golden runs: paramstr(1) is the folder the script works in
    // (the fuzzer's scratch folder), so that files the seeds name by it
    // are made there and not in the root folder.
    g_params.processargs = {"fuzz.pas", "."};
    patternfatal_hook = [](const std::string &message) { throw tfatalexit{message}; };
    // The text mode: TOLVAR_ENCODING (fuzz/run.sh passes it), else
    // Windows-1252; never the locale, so that a run can be repeated.
    tencoding mode = tencoding::cp1252;
    bool fromvariable = false;
    if (encoding_from_environment(mode, fromvariable) && fromvariable) set_encoding(mode);
    startup_environment();
    mark_start();
    return true;
  }();
  (void)done;
}

// Each input starts from the state start-up left (symbol table, value
// store, kept types and routines, switches) with a bounded run.
void reset() {
  reset_state(treset::all);
  runstate.stepbudget = kSteps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  startup();
  reset();
  int fd = memfd_create("script", MFD_CLOEXEC);
  if (fd < 0) return 0;
  for (size_t done = 0; done < size;) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  // The faults a script may cause end its run; every other exception is an
  // error of the interpreter (the driver would report it as one).
  try {
    ttextin script(fd, true);
    compile_and_run(script);
  } catch (const targerror &) {
  } catch (const tfault &) {
  } catch (const std::bad_alloc &) {
  } catch (const thalt &) {
  } catch (const tfatalexit &e) {
    if (!asked_for(e.message)) finding("fataler Abbruch: " + e.message);
  } catch (const std::exception &e) {
    finding(std::string("Ausnahme ") + typeid(e).name() + ": " + e.what());
  } catch (...) {
    finding("unbekannte Ausnahme");
  }
  flush_open_files();
  // Every write that did not finish has removed its temporary file.
  if (open_temp_files() != 0) finding("temporaere Datei bleibt offen");
  reset();
  return 0;
}
