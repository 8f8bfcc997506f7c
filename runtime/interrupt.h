// Ctrl-C at the `>` prompt. In a plain script run SIGINT ends the process
// (see install_exit_signals); at the prompt it only interrupts: a line
// being typed is dropped, a program started there ends with a fault at its
// next loop pass or call, and the prompt comes back. A second Ctrl-C
// before the first was taken ends the process as in a script run.
#pragma once

namespace tv {

// Takes SIGINT for the prompt from now on.
void install_prompt_interrupt();
// Whether a Ctrl-C came that nobody took yet.
bool interrupt_pending();
// Takes a pending Ctrl-C: true when there was one.
bool take_interrupt();

// Thrown when Ctrl-C drops program text being typed at the prompt.
struct tcancelled {};

}  // namespace tv
