// Builders of composite nodes, of the variable nodes and of the nodes that
// call script routines.
#include "pattern/builtins.h"
#include "pattern/messages.h"
#include "pattern/nodes_script.h"
#include "pattern/patargs.h"
#include "runtime/diag.h"

namespace tv {

// The kind of argument 0 picks the node: an integer n gives a tarb built from n, an array an item
// list, a pattern itself. Strings and characters return at once, before any target is read, so no
// capture is set for them.
ref<tval> bi_pat(tvallist *args) {
  targ a = knownpar(args, 0);
  ref<tpattern> p;
  switch (a.kind) {
    case AK::integer: p = make<tarb>(static_cast<tintval *>(a.value.get())->ord); break;
    case AK::string:
    case AK::character: return patvalue(operandof(a, true));  // a further argument is ignored
    case AK::array: p = itemlist(a.value.get()); break;
    case AK::pattern:
      p = nodeof(a.value.get());
      if (!hasarg(args, 1)) return patvalue(p);
      // With a target, the pattern is wrapped in a new tpat and the capture goes on the wrapper.
      // Setting it on p directly would overwrite the capture of a node that the argument value
      // still holds.
      p = make<tpat>(tpatternlist{p});
      break;
    default: patfail(msg(M::wrong_parameter));
  }
  p->capture = targetarg(args, 1);
  return patvalue(std::move(p));
}

ref<tval> bi_alt(tvallist *args) {
  ref<tval> a = getpartyped(args, 0, VK::array);
  auto p = make<talt>(itemsof(a.get()));
  p->capture = targetarg(args, 1);
  return patvalue(std::move(p));
}

// Unlike bi_alt, this takes no capture target; arguments after the array are not read.
ref<tval> bi_cat(tvallist *args) {
  ref<tval> a = getpartyped(args, 0, VK::array);
  return patvalue(catof(a.get()));
}

ref<tval> bi_non(tvallist *args) {
  ref<tpattern> p = operandof(knownpar(args, 0), true);
  if (!p) patfail(msg(M::parameter_wrong));
  return patvalue(make<tnon>(std::move(p)));
}

// Three forms are told apart by argument 1: absent, a string or character target, or a second
// pattern. In the last form an ordinal must follow as argument 2 and the capture target moves to
// argument 3.
ref<tval> bi_look(tvallist *args) {
  ref<tpattern> target = nodeof(getpartyped(args, 0, VK::pattern).get());
  if (!hasarg(args, 1)) return patvalue(make<tlook>(nullptr, target, false));
  targ b = knownpar(args, 1);
  // The kind seen here is that of the variable's current content; the text is not matched, since
  // argument 1 serves as the capture target.
  if (b.kind == AK::string || b.kind == AK::character) {
    auto p = make<tlook>(nullptr, target, false);
    p->capture = targetarg(args, 1);
    return patvalue(std::move(p));
  }
  if (b.kind != AK::pattern) patfail(pmsg::params_wrong);
  targ only = knownpar(args, 2);
  if (!only.value->isordinal()) patfail(msg(M::wrong_param_type));
  auto p = make<tlook>(nodeof(b.value.get()), target, static_cast<tordinalval *>(only.value.get())->ord != 0);
  p->capture = targetarg(args, 3);
  return patvalue(std::move(p));
}

// Repetitions

namespace {
ref<tpattern> repoperand(tvallist *args) {
  targ a = knownpar(args, 0);
  ref<tpattern> p = operandof(a, true);
  if (!p) patfail(pmsg::param_wrong_lower);
  return p;
}

// star, plus, opt: (X [, flag | target] [, target]).
ref<tval> repetition(tvallist *args, int32_t min, int32_t max) {
  ref<tpattern> x = repoperand(args);
  bool greedy = psw.greedydefault;
  int32_t target = 1;
  if (hasarg(args, 1)) {
    targ f = knownpar(args, 1);
    // An integer or enumeration here is always read as the flag and moves the target from argument
    // 1 to argument 2. So star(X, 0, v) is not greedy and captures into v, while star(X, v) with a
    // string v keeps the default and captures into v.
    if (f.kind == AK::integer || f.kind == AK::enumeration) {
      greedy = static_cast<tordinalval *>(f.value.get())->ord != 0;
      target = 2;
    }
  }
  auto p = make<trep>(std::move(x), min, max, greedy);
  p->capture = targetarg(args, target);
  return patvalue(std::move(p));
}
}  // namespace

// Positions are fixed here: the flag is argument 3 and the target argument 4, with no shifting as
// in repetition. Both bounds go to trep as given.
ref<tval> bi_rep(tvallist *args) {
  ref<tpattern> x = repoperand(args);
  int32_t min = getintpar(args, 1), max = getintpar(args, 2);
  bool greedy = flagarg(args, 3, psw.greedydefault);
  auto p = make<trep>(std::move(x), min, max, greedy);
  p->capture = targetarg(args, 4);
  return patvalue(std::move(p));
}

// A max of 0 stands for no upper limit: plus passes min 1 with max 0, which would be an empty
// range if taken literally.
ref<tval> bi_star(tvallist *args) { return repetition(args, 0, 0); }
ref<tval> bi_plus(tvallist *args) { return repetition(args, 1, 0); }
ref<tval> bi_opt(tvallist *args) { return repetition(args, 0, 1); }

// Variable nodes

ref<tval> bi_iv(tvallist *args) {
  // Called only as a type check, its result is dropped. The node gets a binding made from the
  // argument itself, not the integer found now.
  getvartyped(args, 0, VK::integer);
  return patvalue(make<tiv>(make<tvarbinding>(args->at(0))));
}

ref<tval> bi_sv(tvallist *args) {
  getstringpar(args, 0);
  return patvalue(make<tsv>(make<tvarbinding>(args->at(0))));
}

// Script routines

namespace {
// The routine of a routine value, when its parameter list has `formals`
// entries; otherwise reported (once, here) and null.
ref<tfuncentry> routineof(const tval *v, int32_t formals) {
  auto *fv = static_cast<const tfuncval *>(v);
  if (!fv->entry) return nullptr;
  // A routine without a parameter list counts as having 0 parameters, which is what bi_func and
  // bi_proc ask for; bi_sf asks for 1.
  int32_t n = fv->entry->formals ? fv->entry->formals->count() : 0;
  if (n != formals) {
    errorreport(M::param_count_differs);
    return nullptr;
  }
  return fv->entry;
}
}  // namespace

ref<tval> bi_func(tvallist *args) {
  ref<tfuncentry> r = routineof(getpartyped(args, 0, VK::routine).get(), 0);
  return r ? patvalue(make<tfunc2>(std::move(r))) : nullptr;
}

ref<tval> bi_proc(tvallist *args) {
  if (!hasarg(args, 0) || args->at(0)->vk != VK::routine) {
    errorreport(M::wrong_parameter);
    return nullptr;
  }
  ref<tfuncentry> r = routineof(args->at(0).get(), 0);
  return r ? patvalue(make<tproc2>(std::move(r))) : nullptr;
}

// The string check on argument 1 comes before the parameter count check. If routineof gives null,
// no node is built and the built-in returns null.
ref<tval> bi_sf(tvallist *args) {
  ref<tval> f = getpartyped(args, 0, VK::routine);
  getstringpar(args, 1);
  ref<tfuncentry> r = routineof(f.get(), 1);
  return r ? patvalue(make<tsf2>(std::move(r), make<tvarbinding>(args->at(1)))) : nullptr;
}

}  // namespace tv
