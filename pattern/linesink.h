// Where the file filters and substitutefile send their lines: the console,
// or a file that is replaced through tsafefile only when every line was
// written. In a file each line ends as the caller says (the line end it
// was read with); on the console every line ends with "\n".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/safefile.h"

namespace tv {

class tlinesink {
public:
  // An empty target is the console. Faults, before anything is written,
  // when the target may not be written.
  explicit tlinesink(const std::string &target);
  void line(std::string_view text, std::string_view end);
  // Puts the file in its place (or reports it in a dry run).
  void finish();

private:
  void check();
  std::optional<tsafefile> file_;
};

}  // namespace tv
