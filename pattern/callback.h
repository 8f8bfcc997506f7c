// Calling a script routine from native code: the file filters and the
// pattern nodes that call back into the script. Each call is built as the
// script would write it and computed the same way (frame, parameters,
// body, call trace), so the routine cannot tell the difference.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/symbols.h"

namespace tv {

// The parameter lists that native callers supply.
enum class tcallshape : uint8_t {
  none,               // ()
  string_in,          // (s: string)
  string_in_var_out,  // (sin: string; var sout: string)
};

// The routine that argument i names as `@name`, without evaluating the
// argument; null when the argument is anything else. A missing argument
// reports "Zuwenig Parameter" and ends the run, as every argument read.
ref<tfuncentry> routinearg(tvallist *args, int32_t i);

// Whether the routine's parameter list is exactly the shape.
bool routine_fits(const tfuncentry &routine, tcallshape shape);
// routine_fits, reporting a misfit once through the error report with the
// parameter-count message; the caller then does nothing.
bool check_routine(const tfuncentry &routine, tcallshape shape);

// Calls the routine without arguments; its result (null for a procedure).
ref<tval> call_routine(const ref<tfuncentry> &routine);
// Calls the routine with one new string value; its result.
ref<tval> call_routine(const ref<tfuncentry> &routine, std::string text);

// A routine of shape (sin: string; var sout: string) called once per line
// or text. sout is one string variable that lives as long as this object:
// it starts empty and keeps its value between calls, so a call that does
// not assign it hands back the previous result.
class tstringcallback {
public:
  explicit tstringcallback(ref<tfuncentry> routine);
  // Calls the routine with `in` as sin and returns sout's text afterwards
  // (read in place: valid until the next call).
  const std::string &call(std::string in);
  // After a call of a function: whether its result was true (not 0).
  // After a call of a procedure: true.
  bool accepted() const;
  bool isfunction() const { return routine_->restyp != nullptr; }

private:
  ref<tfuncentry> routine_;
  ref<tvallist> soutslot_;  // one slot: the variable sout
  ref<tval> soutref_;       // the reference passed for sout
  // The call node and its string argument, built once for every call.
  ref<tval> sin_;
  ref<tval> call_;
  std::string other_;  // sout's text when it holds no string value
  ref<tval> result_;   // the last call's result (null for a procedure)
};

}  // namespace tv
