/*
 * Runs script routines from inside a match. Each attempt goes through callroutine, which wraps an
 * optional argument in a list and computes a new call; the test reads the result, the action
 * ignores it, and the literal takes it as its text.
 */
#include "pattern/nodes_script.h"

#include "runtime/calls.h"

namespace tv {

ref<tval> callroutine(const ref<tfuncentry> &routine, ref<tval> argument) {
  ref<tvallist> args;
  if (argument) {
    args = make<tvallist>();
    args->add(std::move(argument));
  }
  auto call = make<tfunccall>(routine, args);
  return call->compute();
}

bool tfunc2::first(tmatch &m, int32_t c, int32_t, int32_t &len) {
  len = 0;
  ref<tval> v = callroutine(routine);
  bool ok = v && v->isordinal() && static_cast<tordinalval *>(v.get())->ord != 0;
  report(*this, ok, "first", m, c, 0);
  return ok;
}

bool tproc2::first(tmatch &, int32_t, int32_t, int32_t &len) {
  len = 0;
  callroutine(routine);
  return true;
}

std::string_view tsf2::value() {
  ref<tval> v = callroutine(routine, make<tstringval>(std::string(tsv::value())));
  if (!v || v->vk != VK::string) castfault(v.get(), "tstringval");
  // Stored in the node because the returned view must outlive v.
  text = static_cast<tstringval *>(v.get())->text;
  return text;
}

}  // namespace tv
