// Switch setters and the builders of primitive nodes.
#include "pattern/builtins.h"
#include "pattern/messages.h"
#include "pattern/patargs.h"

namespace tv {

// Switches

ref<tval> bi_anchor(tvallist *args) {
  // The match entry copies this switch into its match state, so a change made by a script routine
  // during a match first counts at the next match entry.
  psw.anchormode = getintpar(args, 0) != 0;
  return nullptr;
}

ref<tval> bi_doanchorglb(tvallist *args) {
  targ a = getpar(args, 0);
  // Here only values from 1 up turn anchoring on, so -1 turns it off, while bi_anchor takes -1 as
  // on. A null or non-ordinal value also turns it off.
  psw.anchormode = a.value && a.value->isordinal() && static_cast<tordinalval *>(a.value.get())->ord >= 1;
  return nullptr;
}

ref<tval> bi_ignorecase(tvallist *args) {
  psw.ignorecasemode = getintpar(args, 0) != 0;
  return nullptr;
}

ref<tval> bi_greedy(tvallist *args) {
  psw.greedydefault = getintpar(args, 0) != 0;
  return nullptr;
}

ref<tval> bi_debug(tvallist *args) {
  // settrace keeps only the last digit: 12 traces at level 2, 11 at level 1, and 10 or 3 turn the
  // trace off. The empty file name also drops a trace file set earlier, so lines go to the normal
  // output.
  settrace(getintpar(args, 0), std::string());
  return nullptr;
}

// Nodes without arguments

ref<tval> bi_fence(tvallist *) { return patvalue(make<tfence>()); }
ref<tval> bi_fail(tvallist *) { return patvalue(make<tfail>()); }
ref<tval> bi_abort(tvallist *) { return patvalue(make<tabort>()); }
ref<tval> bi_wordstart(tvallist *) { return patvalue(make<twordstart>()); }
ref<tval> bi_wordend(tvallist *) { return patvalue(make<twordend>()); }
ref<tval> bi_crlf(tvallist *) { return patvalue(make<tcrlf>()); }

// Lengths and positions

namespace {
// A node with an optional capture target at argument i.
ref<tval> withtarget(ref<tpattern> p, tvallist *args, int32_t i) {
  // The target is set before the move, which gives the node away.
  p->capture = targetarg(args, i);
  return patvalue(std::move(p));
}
}  // namespace

ref<tval> bi_stri(tvallist *args) { return patvalue(make<tstri>(getstringpar(args, 0)->text)); }
ref<tval> bi_lpos(tvallist *args) { return patvalue(make<tlpos>(getintpar(args, 0))); }
ref<tval> bi_rpos(tvallist *args) { return patvalue(make<trpos>(getintpar(args, 0))); }

ref<tval> bi_curs(tvallist *args) {
  // The result is dropped; the binding is built from the argument node itself, not from its value.
  getvartyped(args, 0, VK::integer);
  return patvalue(make<tcurs>(make<tvarbinding>(args->at(0))));
}

ref<tval> bi_len(tvallist *args) { return withtarget(make<tlen>(getintpar(args, 0)), args, 1); }
ref<tval> bi_tab(tvallist *args) { return withtarget(make<ttab>(getintpar(args, 0)), args, 1); }

ref<tval> bi_rtab(tvallist *args) {
  targ a = knownpar(args, 0);
  // An integer gives a fixed count. Otherwise the argument must be a pattern whose node is a tiv,
  // and the new node gets that node's variable with a count of 0. The lines after patfail and
  // castfault rely on these not returning.
  if (a.kind == AK::integer) return withtarget(make<trtab>(static_cast<tintval *>(a.value.get())->ord), args, 1);
  if (a.kind != AK::pattern) patfail(pmsg::rtab_param);
  ref<tpattern> p = nodeof(a.value.get());
  auto *iv = dynamic_cast<tiv *>(p.get());
  if (!iv) castfault(a.value.get(), "tiv");
  return withtarget(make<trtab>(0, iv->var), args, 1);
}

// The same node as rtab(0); with no count in the list, the target moves up to argument 0.
ref<tval> bi_rem(tvallist *args) { return withtarget(make<trtab>(0), args, 0); }

ref<tval> bi_arb(tvallist *args) {
  // Checked first, because knownpar would read an argument that may be absent. The forms are arb,
  // arb(n) with an optional target after n, and arb(target), where a string or character in first
  // place is itself the target and the count is 0.
  if (!hasarg(args, 0)) return patvalue(make<tarb>(0));
  targ a = knownpar(args, 0);
  if (a.kind == AK::integer) return withtarget(make<tarb>(static_cast<tintval *>(a.value.get())->ord), args, 1);
  if (a.kind == AK::string || a.kind == AK::character) return withtarget(make<tarb>(0), args, 0);
  patfail(msg(M::parameter_wrong));
}

// Character classes: the first argument is a string, a set, or (where the
// row allows it) a character.

namespace {
// With `character` false, as for any and anyspan, a single character ends in the same error as a
// number.
tcharset classarg(tvallist *args, bool character) {
  targ a = knownpar(args, 0);
  if (a.kind == AK::string || a.kind == AK::set || (character && a.kind == AK::character)) return setof(a);
  patfail(pmsg::first_param_wrong);
}
}  // namespace

ref<tval> bi_any(tvallist *args) { return withtarget(make<tany>(classarg(args, false)), args, 1); }
ref<tval> bi_notany(tvallist *args) { return withtarget(make<tnotany>(classarg(args, true)), args, 1); }
ref<tval> bi_span(tvallist *args) { return withtarget(make<tspan>(classarg(args, true), true), args, 1); }
ref<tval> bi_anyspan(tvallist *args) { return withtarget(make<tspan>(classarg(args, false), false), args, 1); }
ref<tval> bi_upto(tvallist *args) { return withtarget(make<tupto>(classarg(args, true)), args, 1); }

}  // namespace tv
