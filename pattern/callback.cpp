// Calls of script routines built at run time.
#include "pattern/callback.h"

#include "runtime/calls.h"
#include "runtime/diag.h"
#include "runtime/refs.h"
#include "stdlib/args.h"

namespace tv {

namespace {

// An argument that computes to a new string value made from its text. The
// value reaches the callee's slot without a copy because nobody else holds
// it. It is computed once for each text it is given.
class tfreshstring final : public tval {
public:
  explicit tfreshstring(std::string t) : tval(VK::node), text(std::move(t)) {}
  const char *classname() const override { return "tfreshstring"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tfreshstring(*this)); }
  // Moves the text out, so a second compute needs a new text first; tstringcallback::call refills
  // it before each run.
  ref<tval> compute() override { return make<tstringval>(std::move(text)); }
  std::string text;
};

// A null formal or one that is not a variable never fits. `byref` must agree both ways: a var
// parameter is refused where a value parameter is wanted, and the reverse.
bool is_string_param(const tidentifier *f, bool byref) {
  if (!f || f->ik != IK::var) return false;
  auto *v = static_cast<const tvar *>(f);
  return (v->isvar != 0) == byref && v->typ == stdt.string;
}

ref<tval> run(const ref<tfuncentry> &routine, ref<tvallist> args) {
  auto call = make<tfunccall>(routine, std::move(args));
  return call->compute();
}

}  // namespace

ref<tfuncentry> routinearg(tvallist *args, int32_t i) {
  if (!hasarg(args, i)) argfail(M::too_few_params);
  tval *node = args->at(i).get();
  if (!node || node->vk != VK::routine) return nullptr;
  return static_cast<tfuncval *>(node)->entry;
}

bool routine_fits(const tfuncentry &routine, tcallshape shape) {
  // A missing formals list counts as zero parameters. The count is tested before formal(i) in each
  // case, so && keeps the index inside the list.
  const int32_t n = routine.formals ? routine.formals->count() : 0;
  auto formal = [&](int32_t i) { return routine.formals->at(i).get(); };
  switch (shape) {
    case tcallshape::none: return n == 0;
    case tcallshape::string_in: return n == 1 && is_string_param(formal(0), false);
    case tcallshape::string_in_var_out:
      return n == 2 && is_string_param(formal(0), false) && is_string_param(formal(1), true);
  }
  return false;
}

bool check_routine(const tfuncentry &routine, tcallshape shape) {
  if (routine_fits(routine, shape)) return true;
  errorreport(M::param_count_differs);
  return false;
}

ref<tval> call_routine(const ref<tfuncentry> &routine) { return run(routine, nullptr); }

ref<tval> call_routine(const ref<tfuncentry> &routine, std::string text) {
  // Builds a new argument and call node each time; tstringcallback keeps one call node for
  // repeated use.
  auto args = make<tvallist>();
  args->add(make<tfreshstring>(std::move(text)));
  return run(routine, std::move(args));
}

// The reference names slot 0 of soutslot_, so the slot is filled first. The call node is built
// once around sin_ and soutref_; later calls change only the text inside sin_ and never rebuild
// the list.
tstringcallback::tstringcallback(ref<tfuncentry> routine)
    : routine_(std::move(routine)), soutslot_(make<tvallist>()) {
  soutslot_->add(make<tstringval>());
  tloc where;
  where.list = soutslot_;
  where.index = 0;
  where.typ = stdt.string;
  soutref_ = make<trefval>(where);
  sin_ = make<tfreshstring>(std::string());
  auto args = make<tvallist>();
  args->add(sin_);
  args->add(soutref_);
  call_ = make<tfunccall>(routine_, std::move(args));
}

const std::string &tstringcallback::call(std::string in) {
  // The argument hands its text over once per call: this call's text.
  static_cast<tfreshstring *>(sin_.get())->text = std::move(in);
  result_ = call_->compute();
  // The slot is read again after every call, since an assignment to sout may have put another
  // value object there.
  const tval *sout = soutslot_->at(0).get();
  if (sout && sout->vk == VK::string) return static_cast<const tstringval *>(sout)->text;
  // Kept in a member because the function returns a reference, which a local string would not
  // outlive.
  other_ = textof(sout);
  return other_;
}

// A null restyp marks a procedure. For a function, a null or non-ordinal result counts as not
// accepted, which includes asking before the first call.
bool tstringcallback::accepted() const {
  if (!routine_->restyp) return true;
  const tval *r = result_.get();
  return r && r->isordinal() && static_cast<const tordinalval *>(r)->ord != 0;
}

}  // namespace tv
