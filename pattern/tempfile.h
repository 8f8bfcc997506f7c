// Files written under a temporary name beside their final place and put
// there by one rename only when everything was written and flushed. On any
// failure, or when the object goes away without `commit` (a run-time fault
// in between), the temporary file is removed and the final place is as it
// was.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "runtime/textio.h"

namespace tv {

class ttempfile {
public:
  // Creates the temporary file beside `target` (beside the file a symbolic
  // link points to, so that the link stays a link). `mode` is the access
  // mode the finished file gets when the target does not exist yet; an
  // existing target's mode is kept. Faults when the file cannot be made.
  ttempfile(const std::string &target, mode_t mode);
  ~ttempfile();
  ttempfile(const ttempfile &) = delete;
  ttempfile &operator=(const ttempfile &) = delete;

  ttextout &out() { return *out_; }
  int fd() const { return fd_; }
  // Faults with the target's write message when a write failed so far.
  void check();
  // Flushes, syncs and renames the file over the target. Faults on failure.
  void commit();
  // Flushes, syncs and renames the file to the target only when no entry
  // of that name exists; false (and the file removed) when one does.
  // Faults on other failures.
  bool commit_new();

private:
  void finish();
  [[noreturn]] void writefault(int err);
  std::string target_;  // as the caller named it, for messages
  std::string final_;   // the path the rename replaces
  std::string temp_;
  int fd_ = -1;
  std::unique_ptr<ttextout> out_;
  bool done_ = false;
};

}  // namespace tv
