// Applying patterns to strings: the loops of match, replace and matchall,
// shared by their built-ins and by the file filters.
#pragma once

#include <string>
#include <string_view>

#include "pattern/nodes_primitive.h"
#include "runtime/values.h"

namespace tv {

// A script string held for the length of one built-in call: the value
// object is kept alive, and copied once when the pattern may call script
// routines (which could change that string in place).
class tsubject {
public:
  tsubject(ref<tstringval> s, const tpattern &p);
  std::string_view view() const { return view_; }

private:
  ref<tstringval> held_;
  std::string copy_;
  std::string_view view_;
};

// Where the text of a replacement comes from: a fixed text, or a
// string-value node read after each match (it sees that match's captures).
class treplacement {
public:
  treplacement() = default;
  explicit treplacement(std::string fixed) : fixed_(std::move(fixed)) {}
  explicit treplacement(ref<tstri> node) : node_(std::move(node)) {}
  std::string_view text() { return node_ ? node_->value() : std::string_view(fixed_); }
  bool callsback() const { return node_ && node_->callsback; }

private:
  std::string fixed_;
  ref<tstri> node_;
};

struct treplaceoptions {
  bool all = false;
  bool recursive = false;
  bool anchored = false;
  int32_t start = 0;
};

// The replace loop: the subject with the first (or, with `all`, every)
// match replaced. The anchor switch is `anchored` for the loop's duration.
// A match of length 0 moves the scan on by one character; a recursive
// replacement deeper than 1000 levels ends the run with a message.
std::string replaceall(std::string_view subject, tpattern &p, treplacement &r, const treplaceoptions &o);

// The collect loop of `match`.
std::string collect(std::string_view subject, tpattern &p, bool all, bool recursive, std::string_view separator,
                    int32_t start);

}  // namespace tv
