// The memory bound of a run: a runaway script (a string that grows without
// end, a recursion that carries ever longer values) ends with "Speicher
// erschoepft" long before the machine runs out of memory. An allocation
// beyond the bound fails, and the driver reports the failure as that
// message and prompts again.
//
// The bound is half of the machine's memory, or TOLVAR_MEMORY_MB megabytes
// when that environment variable is set (0: no bound). Sanitizer builds
// keep no bound: their shadow memory needs the whole address space.
#pragma once

#include <cstdint>

namespace tv {

// Sets the bound once per process (later calls do nothing); returns the
// bound in bytes, 0 when there is none.
uint64_t limit_memory();

}  // namespace tv
