#include "runtime/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "runtime/statements.h"
#include "runtime/textio.h"

namespace tv {

volatile std::sig_atomic_t g_interruptpending = 0;

namespace {

// Set when the handler set the step count to stop an unbounded run.
volatile std::sig_atomic_t g_stoppedrun = 0;

void on_interrupt(int sig) {
  if (g_interruptpending) {
    // Nobody took the first one: the program does not reach a loop pass
    // or call (a long built-in), so end as a script run would.
    drain_outputs();
    ::_exit(128 + sig);
  }
  g_interruptpending = 1;
  // A run without a step bound reaches steps_exhausted at its next step;
  // the step count is -1 then, so no count in progress is disturbed.
  if (runstate.stepbudget < 0) {
    g_stoppedrun = 1;
    runstate.stepbudget = 0;
  }
}

}  // namespace

void install_prompt_interrupt() {
  struct sigaction old {};
  // Ignored by the caller (a background job): stays ignored.
  if (sigaction(SIGINT, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_handler = on_interrupt;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a read at the prompt returns
  sigaction(SIGINT, &sa, nullptr);
}

bool take_interrupt() {
  if (!g_interruptpending) return false;
  if (g_stoppedrun) {
    g_stoppedrun = 0;
    runstate.stepbudget = -1;  // unbounded again
  }
  g_interruptpending = 0;
  return true;
}

}  // namespace tv
