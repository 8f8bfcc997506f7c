#include "pattern/patargs.h"

#include "runtime/diag.h"
#include "runtime/refs.h"
#include "pattern/messages.h"

namespace tv {

void patfail(std::string_view message) {
  errorreport(message);
  throw targerror();
}

ref<tval> patvalue(ref<tpattern> p) { return make<tpatval>(std::move(p)); }

ref<tpattern> nodeof(const tval *v) {
  if (!v || v->vk != VK::pattern || !static_cast<const tpatval *>(v)->pat) patfail(pmsg::no_pattern);
  return static_cast<const tpatval *>(v)->pat;
}

tpatternlist itemsof(const tval *array) {
  tpatternlist list;
  if (!array || (array->vk != VK::array && array->vk != VK::record)) return list;
  auto *arr = static_cast<const tarrval *>(array);
  list.reserve(static_cast<size_t>(arr->count()));
  for (const ref<tval> &e : arr->elems->items()) {
    ref<tval> v = e ? deref_once(e->compute()) : nullptr;
    switch (kindof(v.get())) {
      case AK::integer: {
        int32_t n = static_cast<tintval *>(v.get())->ord;
        list.push_back(n == 0 ? ref<tpattern>(make<tarb>(0)) : ref<tpattern>(make<tlen>(n)));
        break;
      }
      case AK::character: list.push_back(make<tstri>(std::string(1, static_cast<tcharval *>(v.get())->ch()))); break;
      case AK::string: list.push_back(make<tstri>(static_cast<tstringval *>(v.get())->text)); break;
      case AK::pattern: list.push_back(nodeof(v.get())); break;
      case AK::real: break;
      default: patfail(msg(M::array_item_type));
    }
  }
  return list;
}

ref<tpattern> itemlist(const tval *array) { return make<tpat>(itemsof(array)); }

ref<tcat> catof(const tval *array) {
  std::vector<tcat::titem> items;
  if (array && array->vk == VK::array)
    for (const ref<tval> &e : static_cast<const tarrval *>(array)->elems->items()) {
      ref<tval> v = e ? deref_once(e->compute()) : nullptr;
      tcat::titem it;
      switch (kindof(v.get())) {
        case AK::integer:
          it.isint = true;
          it.number = static_cast<tintval *>(v.get())->ord;
          break;
        case AK::character: it.text.assign(1, static_cast<tcharval *>(v.get())->ch()); break;
        case AK::string: it.text = static_cast<tstringval *>(v.get())->text; break;
        case AK::pattern:
          it.node = ref<tstri>(dynamic_cast<tstri *>(nodeof(v.get()).get()));
          if (!it.node) continue;
          break;
        default: continue;
      }
      items.push_back(std::move(it));
    }
  return make<tcat>(std::move(items));
}

ref<tpattern> operandof(const targ &a, bool literals) {
  switch (a.kind) {
    case AK::pattern: return nodeof(a.value.get());
    case AK::array: return itemlist(a.value.get());
    case AK::string:
      if (literals) return make<tstri>(static_cast<tstringval *>(a.value.get())->text);
      return nullptr;
    case AK::character:
      if (literals) return make<tstri>(std::string(1, static_cast<tcharval *>(a.value.get())->ch()));
      return nullptr;
    default: return nullptr;
  }
}

ref<tvarbinding> targetarg(tvallist *args, int32_t i) {
  if (!hasarg(args, i)) return nullptr;
  getstringpar(args, i);  // the kind check and its message
  return make<tvarbinding>(args->at(i));
}

bool flagarg(tvallist *args, int32_t i, bool otherwise) {
  if (!hasarg(args, i)) return otherwise;
  targ a = knownpar(args, i);
  if (!a.value->isordinal()) patfail(msg(M::wrong_param_type));
  return static_cast<tordinalval *>(a.value.get())->ord != 0;
}

tcharset setof(const targ &a) {
  if (a.kind == AK::set) return tcharset::of(static_cast<tsetval *>(a.value.get())->bits);
  if (a.kind == AK::string) return tcharset::of(static_cast<tstringval *>(a.value.get())->text);
  if (a.kind == AK::character) return tcharset::of(std::string(1, static_cast<tcharval *>(a.value.get())->ch()));
  return {};
}

}  // namespace tv
