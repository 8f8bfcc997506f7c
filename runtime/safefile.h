// The one way the interpreter replaces a file: the new content goes to a
// temporary file beside the target, which takes the target's place by one
// rename only when everything was written and flushed. Replacing a file
// this way never does more than writing it would: the target must be one
// the user may write, a symbolic link stays a link (the file it points to
// is replaced, or created when it does not exist yet), and the file keeps
// its mode. On any failure, on a fault in between, on a signal that ends
// the process and on the pattern engine's fatal exit, the temporary file
// is removed and the target is as it was.
//
// In a dry run (see set_dry_run) nothing on disk changes: the content goes
// to memory, and instead of the rename the difference to the present file
// is reported on the console.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/textio.h"

namespace tv {

// The process-wide dry-run switch (command line word --dry-run).
void set_dry_run(bool on);
bool dry_run();

// Whether a folder entry is one of the interpreter's temporary files;
// directory scans of scripts leave them out.
bool is_temp_name(std::string_view name);

// Removes every temporary file still open. Safe in a signal handler; used
// on the way out of the process (signals, the engine's fatal exit).
void remove_temp_files();
// How many temporary files are open now (tests, the fuzz target).
int open_temp_files();

class tsafefile {
public:
  // Prepares the replacement of `target` (as the script named it, for
  // messages and reports). `mode` is the access mode a new file gets,
  // less the umask. Faults, before anything is written, with the message
  // `rewrite` gives when the target could not be written.
  tsafefile(const std::string &target, mode_t mode);
  ~tsafefile();
  tsafefile(const tsafefile &) = delete;
  tsafefile &operator=(const tsafefile &) = delete;

  ttextout &out() { return *out_; }
  int fd() const { return fd_; }
  // Faults with the target's write message when a write failed so far.
  void check();
  // Puts the written content in the target's place. Faults on failure.
  void commit();
  // Puts it there only when no entry of that name exists; false (and the
  // temporary file removed) when one does. Faults on other failures.
  bool commit_new();

private:
  void finish();
  void report_dry_run();
  [[noreturn]] void writefault(int err);
  std::string target_;  // as the caller named it
  std::string final_;   // the path the rename replaces
  std::string temp_;    // empty while no temporary file exists
  bool direct_ = false;  // a device or pipe: written in place
  int slot_ = -1;        // in the list of open temporary files
  int fd_ = -1;
  std::unique_ptr<ttextout> out_;
  bool done_ = false;
};

// The lines of a dry run's report for replacing `oldtext` by `newtext`
// (both whole file contents): the differences as "- N: ..." and
// "+ N: ..." lines, at most `limit` of them and then a line saying how
// many more there are. Line ends count in the comparison but are not
// shown.
std::vector<std::string> dry_run_difference(std::string_view oldtext, std::string_view newtext, size_t limit);

}  // namespace tv
