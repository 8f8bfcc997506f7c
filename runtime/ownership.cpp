// The ownership rule: preparing values for slots and unsharing a slot's
// object before a change in place (the rule is written in ownership.h).
#include "runtime/ownership.h"

#include <cstdlib>
#include <vector>

namespace tv {

namespace {
bool shortcuts_from_environment() {
  const char *e = std::getenv("TOLVAR_PLAIN_STORES");
  return !(e && e[0] == '1');
}

bool iscomposite(const tval *v) { return v->vk == VK::array || v->vk == VK::record; }

bool sharedbydesign(const tval *v) {
  switch (v->vk) {
    case VK::classval:
    case VK::stringlist:
    case VK::pattern:
    case VK::file:
    case VK::routine: return true;
    default: return false;
  }
}
}  // namespace

const bool storeshortcuts = shortcuts_from_environment();

bool copyable(const tval *v) { return v && !sharedbydesign(v) && v->vk != VK::node && v->vk != VK::funccall; }

bool issole(const tval *v) {
  if (!v) return true;
  if (v->refcount() != 1) return false;
  if (!iscomposite(v)) return true;
  // Iterative, so that deeply nested arrays cannot exhaust the stack.
  std::vector<const tarrval *> todo{static_cast<const tarrval *>(v)};
  while (!todo.empty()) {
    const tarrval *a = todo.back();
    todo.pop_back();
    const tvallist *elems = a->boxedlist();
    if (!elems) continue;  // unboxed integers are the array's own
    if (elems->refcount() != 1) return false;
    for (const ref<tval> &e : elems->items()) {
      if (!e || sharedbydesign(e.get())) continue;
      if (e->refcount() != 1) return false;
      if (iscomposite(e.get())) todo.push_back(static_cast<const tarrval *>(e.get()));
    }
  }
  return true;
}

ref<tval> slotvalue(const ref<tval> &v, tcopy how) {
  if (!v) return v;
  if (storeshortcuts && issole(v.get())) return v;
  if (how == tcopy::member && !iscomposite(v.get())) return static_ref_cast<tval>(v->clone());
  return v->computeref();
}

tval *unshare(ref<tval> &slot) {
  tval *o = slot.get();
  if (!o || !copyable(o) || o->refcount() == 1) return o;
  slot = o->computeref();
  return slot.get();
}

}  // namespace tv
