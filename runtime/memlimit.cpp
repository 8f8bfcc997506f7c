// The memory bound: a limit on the process's address space above what it
// holds when the bound is set (the interpreter's stack is reserved by then).
#include "runtime/memlimit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tv {

namespace {

// Bytes of address space the process holds now.
uint64_t addressspace() {
  unsigned long pages = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t wanted_bound() {
  if (const char *e = std::getenv("TOLVAR_MEMORY_MB")) return std::strtoull(e, nullptr, 10) << 20;
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size) / 2;
}

}  // namespace

uint64_t limit_memory() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return 0;
#else
  static const uint64_t bound = [] {
    const uint64_t b = wanted_bound();
    if (b == 0) return uint64_t{0};
    rlimit r{};
    if (getrlimit(RLIMIT_AS, &r) != 0) return uint64_t{0};
    const uint64_t limit = addressspace() + b;
    // A stricter limit set from outside stays.
    if (r.rlim_cur != RLIM_INFINITY && r.rlim_cur <= limit) return b;
    r.rlim_cur = static_cast<rlim_t>(limit);
    if (r.rlim_max != RLIM_INFINITY && r.rlim_cur > r.rlim_max) r.rlim_cur = r.rlim_max;
    return setrlimit(RLIMIT_AS, &r) == 0 ? b : uint64_t{0};
  }();
  return bound;
#endif
}

}  // namespace tv
