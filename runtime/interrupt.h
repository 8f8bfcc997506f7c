// Ctrl-C at the `>` prompt. In a plain script run SIGINT ends the process
// (see install_exit_signals); at the prompt it only interrupts: a line
// being typed is dropped, a program started there ends with a fault at its
// next loop pass or call, and the prompt comes back. A second Ctrl-C
// before the first was taken ends the process as in a script run.
#pragma once

#include <csignal>

namespace tv {

// Set by the Ctrl-C handler; read through interrupt_pending.
extern volatile std::sig_atomic_t g_interruptpending;

// Takes SIGINT for the prompt from now on.
void install_prompt_interrupt();
// Whether a Ctrl-C came that nobody took yet (inline: the matcher asks at
// every start position).
inline bool interrupt_pending() { return g_interruptpending != 0; }
// Takes a pending Ctrl-C: true when there was one.
bool take_interrupt();

// Thrown when Ctrl-C drops program text being typed at the prompt.
struct tcancelled {};

}  // namespace tv
