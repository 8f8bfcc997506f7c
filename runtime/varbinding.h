// A script variable that a pattern node writes (captures, cursor) or reads
// (sv, iv) at match time. The binding names the variable, not the value
// object that happens to be in it, so `w := ''` after building a pattern
// does not cut the pattern off from `w`. A local variable is reached only
// while the routine that built the pattern is the one running: a pattern
// that outlives its routine writes nowhere and reads nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/refs.h"

namespace tv {

class tvarbinding final : public tmyobject {
public:
  // node: the argument expression; when it designates no variable the
  // binding writes nowhere and reads nothing.
  explicit tvarbinding(ref<tval> node);
  ~tvarbinding() override;
  const char *classname() const override { return "tvarbinding"; }

  // Writes text into the variable's own string when nobody else holds it
  // (a character variable takes the first character).
  void assign(std::string_view text);
  void assignint(int32_t v);
  // The variable's value now, or null when it cannot be reached.
  tval *value();
  // The variable's text now (empty when it holds no string or character).
  std::string_view text();
  int32_t intvalue();

  // The same writes through a designator node, now, in the running frame
  // (for the outputs of the built-in that is running).
  static void assign(tval *node, std::string_view text);
  static void assignint(tval *node, int32_t v);
  static void store(tval *node, ref<tval> v);

private:
  // The slot of the variable now, or null when it cannot be reached.
  ref<tval> *slot();
  bool reach(tloc &l);
  static bool locateslot(tval *node, tloc &l);
  static void assignslot(ref<tval> &slot, std::string_view text);
  static void assignslot(ref<tval> &slot, int32_t v);
  ref<tdesignator> node_;
  ref<tfuncentry> owner_;  // the routine whose local the binding names
  tvar *plain_ = nullptr;  // the variable, when the node is a plain variable
  std::string chartext_;
};

}  // namespace tv
