// Argument access: evaluating, following one reference, classifying.
#include "stdlib/args.h"

#include "runtime/diag.h"
#include "runtime/ownership.h"

namespace tv {

void argfail(M id) {
  errorreport(id);
  throw targerror();
}

int32_t argcount(const tvallist *args) { return args ? args->count() : 0; }
namespace {

tval *argnode(tvallist *args, int32_t i) {
  if (!hasarg(args, i)) argfail(M::too_few_params);
  // A property's index that computed to nothing arrives as no value.
  tval *node = args->at(i).get();
  if (!node) argfail(M::wrong_param_type);
  return node;
}

ref<tval> evaluate(tvallist *args, int32_t i) { return deref_once(argnode(args, i)->compute()); }

// Whether v is an instance of the class cls or of a class derived from it.
bool isinstance(const tval *v, VK cls) {
  if (!v) return false;
  if (v->vk == cls) return true;
  switch (cls) {
    case VK::array: return v->vk == VK::record || v->vk == VK::classval;
    case VK::record: return v->vk == VK::classval;
    default: return false;
  }
}

}  // namespace

ref<tstringval> getstringpar(tvallist *args, int32_t i) {
  ref<tval> v = evaluate(args, i);
  if (v && v->vk == VK::string) return ref<tstringval>(static_cast<tstringval *>(v.get()));
  if (v && v->vk == VK::character) return make<tstringval>(static_cast<tcharval *>(v.get())->text());
  argfail(M::string_expected);
}

ref<tval> getpartyped(tvallist *args, int32_t i, VK cls) {
  ref<tval> v = evaluate(args, i);
  if (!isinstance(v.get(), cls)) argfail(M::wrong_param_type);
  return v;
}

int32_t getintpar(tvallist *args, int32_t i) {
  return static_cast<tintval *>(getpartyped(args, i, VK::integer).get())->ord;
}

double getrealpar(tvallist *args, int32_t i) {
  return static_cast<trealval *>(getpartyped(args, i, VK::real).get())->value;
}

targ getpar(tvallist *args, int32_t i) {
  targ a;
  tval *node = argnode(args, i);
  // A write item with a width is handed over as it is.
  a.value = node->vk == VK::writezahl ? ref<tval>(node) : deref_once(node->compute());
  a.kind = kindof(a.value.get());
  if (a.kind == AK::unknown) errorreport(M::unknown_class_getpar);
  return a;
}

targ knownpar(tvallist *args, int32_t i) {
  targ a = getpar(args, i);
  if (a.kind == AK::unknown) throw targerror();
  return a;
}

namespace {
// The value object in the variable's slot (created from the declared type
// when `create` is set and the slot is empty), made the slot's own: the
// handler is about to change it.
ref<tval> variableslot(tvallist *args, int32_t i, bool create) {
  tval *node = argnode(args, i);
  if (!node->isref()) argfail(M::no_variable);
  tloc l = static_cast<tdesignator *>(node)->locate_write();
  if (l.str) argfail(M::no_variable);
  if (l.index < 0) list_index_fault(l.index);
  grow_to_index(*l.list, l.index);
  ref<tval> &slot = l.list->at(l.index);
  if (!slot && create) {
    if (!l.typ) argfail(M::range_variable_required);
    slot = l.typ->genval();
    if (!slot) argfail(M::range_variable_required);
  }
  return ref<tval>(unshare(slot));
}
}  // namespace

targ writablepar(tvallist *args, int32_t i, bool known) {
  tval *node = argnode(args, i);
  if (node->isref()) {
    tloc l = static_cast<tdesignator *>(node)->locate_write();
    if (!l.str && l.level == 0 && l.index >= 0 && l.index < l.list->count()) {
      tval *o = unshare(l.list->at(l.index));
      if (o && !o->ispointer() && kindof(o) != AK::unknown) return targ{kindof(o), ref<tval>(o)};
    }
  }
  return known ? knownpar(args, i) : getpar(args, i);
}

targ getvar(tvallist *args, int32_t i) {
  targ a;
  a.value = variableslot(args, i, false);
  a.kind = kindof(a.value.get());
  if (a.kind == AK::set || a.kind == AK::writezahl || a.kind == AK::funccall || a.kind == AK::routine)
    a.kind = AK::unknown;
  if (a.kind == AK::unknown) errorreport(M::unknown_class_getvar);
  return a;
}

ref<tval> getvartyped(tvallist *args, int32_t i, VK cls) {
  ref<tval> v = variableslot(args, i, true);
  if (!isinstance(v.get(), cls)) argfail(M::wrong_type);
  return v;
}

}  // namespace tv
