// Locating references: variables (through the forwarding references of
// variable parameters), array elements, record fields, pointer targets,
// addresses and string characters.
#include "runtime/refs.h"

#include <climits>

#include "runtime/ownership.h"
#include "runtime/symbols.h"

namespace tv {

int32_t ordinal_of(const tval *v) {
  if (!v || !v->isordinal()) castfault(v, "Ordinalwert");
  return static_cast<const tordinalval *>(v)->getord();
}

ref<tval> deref_once(ref<tval> v) {
  if (v && v->isref()) return v->compute();
  return v;
}

// A pointer that dies may leave its list held only by pointers inside it.
trefval::~trefval() { release_selfheld(list.get()); }

tloc trefval::locate() {
  tloc l;
  l.list = list;
  l.index = index;
  l.level = level;
  l.typ = typ;
  l.str = str;
  return l;
}

ref<tval> trefval::compute() {
  if (str) {
    size_t at = 0, len = 0;
    if (!charspan(str->text, index, at, len)) fault("Bereichsueberschreitung bei Stringindex");
    return make<tcharval>(charat(str->text, at).code);
  }
  return ref<tval>(tloc{list, index, level, typ, nullptr}.slot());
}

tvarval::tvarval(ref<tvar> v) : var(std::move(v)) { typ = var->typ; }
tvarval::~tvarval() = default;

tloc tvarval::locate() {
  tloc l;
  l.list = valuestore;
  l.index = storeindex(var->address, var->islocal);
  l.typ = var->typ;
  l.level = addrlevel;
  // A variable parameter's slot holds a forwarding reference to the
  // caller's slot; follow such references (and chains of them).
  for (int hops = 0; l.index >= 0 && l.index < l.list->count(); ++hops) {
    tval *o = l.list->at(l.index).get();
    if (!o || !o->ispointer()) break;
    auto *r = static_cast<trefval *>(o);
    if (r->level != 0) break;
    if (hops > 1000000) fault("Zirkulaere Variablenreferenz");
    tloc n = r->locate();
    l.list = n.list;
    l.index = n.index;
    l.level = n.level + addrlevel;
    l.str = n.str;
  }
  return l;
}

ref<tval> tvarval::compute() {
  // Fast path: the slot that holds the value, found without location
  // records (a pointer variable's slot holds a reference: general path).
  if (ref<tval> *slot = valueslot(variableslot(var->address, var->islocal)); slot && !(*slot && (*slot)->ispointer()))
    return *slot;
  tloc l = locate();
  if (l.level != 0) return make<trefval>(l);
  if (l.str) return trefval(l).compute();
  return ref<tval>(l.slot());
}

bool tvarval::computeint(int32_t &out) {
  return variableint(var->address, var->islocal, out);
}

std::string tvarval::tracestr() const {
  // The slot the variable designates now (for a local, in the running
  // frame; for a variable parameter, the caller's slot).
  int32_t i = const_cast<tvarval *>(this)->locate().index;
  return var->name + " adr=" + std::to_string(i) + " " + (var->islocal ? "lokal" : "") + " " + (var->isvar ? "var" : "");
}

// The object in the located slot, made the slot's own first when the
// location is wanted for a change.
static tval *holderof(const tloc &d, bool write) {
  if (!write) return d.slot();
  d.slot();  // the range check
  return unshare(d.list->at(d.index));
}

tindexval::tindexval(ref<tdesignator> d, ref<tval> i) : designator(std::move(d)), indexexpr(std::move(i)) {
  tvarval *v = designator ? designator->asvariable() : nullptr;
  if (v && v->addrlevel == 0 && v->var->typ && v->var->typ->tk == TK::array) {
    plain_ = v;
    plaintyp_ = static_cast<const tarrtyp *>(v->var->typ);
  }
}

// The array and the element's position for the form `a[i]`, found without
// location records: the variable holds an array, the index is an integer
// computed without side effects and lies inside the bounds; for a change,
// nobody else holds the array. Null otherwise: the general path decides and
// reports faults.
tarrval *tindexval::fastarray(bool write, int32_t &pos) {
  if (!plaintyp_) return nullptr;
  ref<tval> *s = valueslot<VK::array>(variableslot(plain_->var->address, plain_->var->islocal));
  if (!s || (write && !changeable(s->get()))) return nullptr;
  int32_t i;
  if (!indexexpr->computeint(i)) return nullptr;
  auto *arr = static_cast<tarrval *>(s->get());
  const int64_t p = static_cast<int64_t>(i) - plaintyp_->low;
  if (p < 0 || p >= arr->count()) return nullptr;
  pos = static_cast<int32_t>(p);
  return arr;
}

bool tindexval::computeint(int32_t &out) {
  int32_t pos;
  tarrval *arr = fastarray(false, pos);
  if (!arr) return false;
  if (const int32_t *ints = arr->ints()) {
    out = ints[pos];
    return true;
  }
  tval *e = arr->elems()->at(pos).get();
  if (!e || e->vk != VK::integer) return false;
  if (plaintyp_->elemtyp) e->typ = plaintyp_->elemtyp;  // as every read of an element
  out = static_cast<tintval *>(e)->ord;
  return true;
}

bool tindexval::storeint(int32_t x) {
  int32_t pos;
  tarrval *arr = fastarray(true, pos);
  if (!arr) return false;
  if (int32_t *ints = arr->ints()) {
    ints[pos] = x;
    return true;
  }
  tval *e = arr->elems()->at(pos).get();
  if (!e || e->vk != VK::integer || !changeable(e) || e->typ != stdt.integer) return false;
  static_cast<tintval *>(e)->ord = x;
  return true;
}

tloc tindexval::locate_in(bool write) {
  // The designator is located before the index is evaluated (left to right).
  tloc d = write ? designator->locate_write() : designator->locate();
  ref<tval> iv = deref_once(indexexpr->compute());
  tloc l;
  tval *holder = d.str ? nullptr : holderof(d, write);
  if ((d.typ && d.typ->tk == TK::string) || (holder && holder->vk == VK::string)) {
    if (!holder || holder->vk != VK::string) castfault(holder, "tstringval");
    if (!iv || iv->vk != VK::integer) castfault(iv.get(), "tintval");
    l.str = ref<tstringval>(static_cast<tstringval *>(holder));
    l.index = static_cast<tintval *>(iv.get())->getord();
    l.typ = stdt.character;
    return l;
  }
  int32_t i = ordinal_of(iv.get());
  if (!holder || (holder->vk != VK::array && holder->vk != VK::record && holder->vk != VK::classval))
    castfault(holder, "tarrval");
  auto *arr = static_cast<tarrval *>(holder);
  const tarrtyp *at = (d.typ && d.typ->tk == TK::array) ? static_cast<const tarrtyp *>(d.typ)
                      : (arr->typ && arr->typ->tk == TK::array) ? static_cast<const tarrtyp *>(arr->typ)
                                                                  : nullptr;
  l.list = arr->elems();
  // 64-bit, so that no index and no lower bound can overflow; a position
  // outside the list is the list's index fault.
  l.low = at ? at->low : arr->low;
  const int64_t pos = static_cast<int64_t>(i) - l.low;
  // Below the first element is never a place, for reading or writing.
  if (pos < 0 || pos > INT32_MAX) array_index_fault(pos, l.low, l.list->count());
  l.index = static_cast<int32_t>(pos);
  l.typ = at ? at->elemtyp : nullptr;
  return l;
}

ref<tval> tindexval::compute() {
  int32_t pos;
  if (tarrval *arr = fastarray(false, pos)) {
    if (const int32_t *ints = arr->ints()) return make<tintval>(ints[pos]);
    ref<tval> &e = arr->elems()->at(pos);
    if (e && plaintyp_->elemtyp) e->typ = plaintyp_->elemtyp;
    return e;
  }
  tloc l = locate();
  if (l.str) return trefval(l).compute();
  tval *e = l.slot();
  if (e && l.typ) e->typ = l.typ;
  return ref<tval>(e);
}

std::string tindexval::tracestr() const { return designator->tracestr() + "[" + indexexpr->tracestr() + "]"; }

tloc trecelementval::locate_in(bool write) {
  tloc d = write ? designator->locate_write() : designator->locate();
  tval *holder = holderof(d, write);
  if (!holder || (holder->vk != VK::record && holder->vk != VK::classval && holder->vk != VK::array))
    castfault(holder, "trecordval");
  auto *rec = static_cast<tarrval *>(holder);
  tloc l;
  l.list = rec->elems();
  l.index = field;
  const ttyp *rt = (d.typ && (d.typ->tk == TK::record || d.typ->tk == TK::classtype)) ? d.typ : rec->typ;
  if (rt && (rt->tk == TK::record || rt->tk == TK::classtype || rt->tk == TK::stringlist)) {
    auto *r = static_cast<const trecordtyp *>(rt);
    if (field >= 0 && static_cast<size_t>(field) < r->types.size()) l.typ = r->types[static_cast<size_t>(field)];
  }
  return l;
}

ref<tval> trecelementval::compute() { return ref<tval>(locate().slot()); }

// The field's number.
std::string trecelementval::tracestr() const {
  return "adr=" + std::to_string(const_cast<trecelementval *>(this)->locate().index) + " ";
}

tloc tderefval::locate() {
  tloc d = designator->locate();
  tval *p = d.slot();
  if (!p || !p->ispointer()) castfault(p, "trefval");
  auto *ptr = static_cast<trefval *>(p);
  tloc l;
  l.list = ptr->list;
  l.index = ptr->index;
  l.str = ptr->str;
  // The target designates a slot, so it can be read, written and passed
  // on as a variable parameter like any variable.
  l.level = 0;
  l.typ = (d.typ && d.typ->tk == TK::pointer) ? static_cast<const tpointertyp *>(d.typ)->target : ptr->typ;
  return l;
}

ref<tval> tderefval::compute() {
  tloc l = locate();
  if (l.str) return trefval(l).compute();
  return ref<tval>(l.slot());
}

// The target's slot.
std::string tderefval::tracestr() const {
  return "adr=" + std::to_string(const_cast<tderefval *>(this)->locate().index) + " ";
}

tloc tadressval::locate() {
  tloc l = designator->locate();
  l.level += 1;
  l.typ = typ;
  return l;
}

ref<tval> tadressval::compute() {
  tloc l = locate();
  // The pointer value carries the pointer type, so that it matches a
  // pointer variable of the same target type.
  return make<trefval>(l);
}

ref<tval> tstringindexval::compute() {
  ref<tval> s = deref_once(strexpr->compute());
  if (!s || s->vk != VK::string) castfault(s.get(), "tstringval");
  int32_t i = ordinal_of(deref_once(indexexpr->compute()).get());
  const std::string &t = static_cast<tstringval *>(s.get())->text;
  size_t at = 0, len = 0;
  if (!charspan(t, i, at, len)) fault("Bereichsueberschreitung bei Stringindex " + std::to_string(i));
  return make<tcharval>(charat(t, at).code);
}

ref<tval> tstringindexval::computeref() {
  if (strexpr->isref()) {
    tloc d = static_cast<tdesignator *>(strexpr.get())->locate_write();
    if (!d.str && d.level == 0) return ref<tval>(holderof(d, true));
  }
  return deref_once(strexpr->compute());
}

}  // namespace tv
