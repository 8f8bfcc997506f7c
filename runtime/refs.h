// References: nodes and values that designate one slot of a list (the value
// store, an array's or record's elements) or one character of a string.
// `locate` answers where the slot is now; nothing is cached in the node, so
// a node that is evaluated again inside a nested call cannot go stale.
#pragma once

#include "runtime/symbols.h"
#include "runtime/values.h"

namespace tv {

class tvar;
class tstringval;
class tidentifier;

// Where a reference points: slot `index` of `list`, or character `index`
// (1-based) of `str` when `str` is set.
struct tloc {
  ref<tvallist> list;
  int32_t index = 0;
  int32_t level = 0;  // 0 for a slot, n > 0 for a pointer of n levels
  ttyp *typ = nullptr;
  ref<tstringval> str;
  int32_t low = 0;  // an array's lower bound: `index + low` is the index as written

  // The object in the slot, or null for an empty slot; reading a slot
  // beyond the list's end is an index fault.
  tval *slot() const {
    if (index < 0 || index >= list->count()) array_index_fault(index, low, list->count());
    return list->at(index).get();
  }
};

class tlval : public tval {
public:
  using tval::tval;
  const char *classname() const override { return "tlval"; }
};

class tvarval;

// A designator: a node that locates a slot (a variable, an element, a
// field, a pointer's target, an address), or a pointer value, which
// locates the slot it points to. Every way to a slot goes through
// `locate`.
class tdesignator : public tlval {
public:
  explicit tdesignator(VK k = VK::reference, ttyp *t = nullptr) : tlval(k, t) {}
  const char *classname() const override { return "tdesignator"; }
  virtual tloc locate() = 0;
  // The location for a change: every array, record or string on the way
  // to the slot is made its holder's own first (see ownership.h); the
  // slot's own object is left to the writer.
  virtual tloc locate_write() { return locate(); }
  // The variable node itself, or null for the other designators (cheaper
  // than a dynamic_cast, which compares class names).
  virtual tvarval *asvariable() { return nullptr; }
  int32_t addrlevel = 0;  // raised by `@` in built-in arguments
};

// A pointer value: the location it points to. The forwarding reference of
// a variable parameter is one too (made for every call: its blocks come
// from a pool).
class trefval final : public tdesignator {
public:
  trefval() : tdesignator(VK::pointer) {}
  ~trefval() override;
  explicit trefval(const tloc &l) : tdesignator(VK::pointer, l.typ), list(l.list), index(l.index), level(l.level), str(l.str) {}
  const char *classname() const override { return "trefval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new trefval(*this)); }
  tloc locate() override;
  ref<tval> compute() override;
  std::string tracestr() const override { return "adr=" + std::to_string(index) + " "; }

  ref<tvallist> list;
  int32_t index = 0;
  int32_t level = 0;
  ref<tstringval> str;
  // For a variable parameter's forwarding reference: the variable passed
  // (the memory dump shows its name).
  ref<tidentifier> origin;
};

// A variable: its slot in the value store, followed through the forwarding
// references of variable parameters.
class tvarval final : public tdesignator {
public:
  explicit tvarval(ref<tvar> v);
  ~tvarval() override;
  const char *classname() const override { return "tvarval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tvarval(*this)); }
  tloc locate() override;
  tvarval *asvariable() override { return this; }
  ref<tval> compute() override;
  bool computeint(int32_t &out) override;
  bool mayint() const override { return true; }
  std::string tracestr() const override;
  ref<tvar> var;
};

class tindexval final : public tdesignator {
public:
  tindexval(ref<tdesignator> d, ref<tval> i);
  const char *classname() const override { return "tindexval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tindexval(*this)); }
  tloc locate() override { return locate_in(false); }
  tloc locate_write() override { return locate_in(true); }
  ref<tval> compute() override;
  bool computeint(int32_t &out) override;
  bool mayint() const override { return plaintyp_ != nullptr; }
  // The fast path of `a[i] := <integer>` on an array of integers: updates
  // the element in place when nobody else holds it or its array; false
  // when the general store must decide.
  bool storeint(int32_t x);
  bool intelements() const { return plaintyp_ && plaintyp_->elemtyp == stdt.integer; }
  std::string tracestr() const override;
  ref<tdesignator> designator;
  ref<tval> indexexpr;

private:
  tloc locate_in(bool write);
  tarrval *fastarray(bool write, int32_t &pos);
  // For the form `a[i]` with `a` a plain variable of a declared array type:
  // the variable node (held by `designator`) and that type.
  tvarval *plain_ = nullptr;
  const tarrtyp *plaintyp_ = nullptr;
};

class trecelementval final : public tdesignator {
public:
  trecelementval(ref<tdesignator> d, int32_t f) : designator(std::move(d)), field(f) {}
  const char *classname() const override { return "trecelementval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new trecelementval(*this)); }
  tloc locate() override { return locate_in(false); }
  tloc locate_write() override { return locate_in(true); }
  ref<tval> compute() override;
  std::string tracestr() const override;
  ref<tdesignator> designator;
  int32_t field;

private:
  tloc locate_in(bool write);
};

class tderefval final : public tdesignator {
public:
  explicit tderefval(ref<tdesignator> d) : designator(std::move(d)) {}
  const char *classname() const override { return "tderefval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tderefval(*this)); }
  tloc locate() override;
  ref<tval> compute() override;
  std::string tracestr() const override;
  ref<tdesignator> designator;
};

// `@x`: computes to a pointer value designating x's slot.
class tadressval final : public tdesignator {
public:
  tadressval(ref<tdesignator> d, ttyp *pointertype) : designator(std::move(d)) { typ = pointertype; }
  const char *classname() const override { return "tadressval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tadressval(*this)); }
  tloc locate() override;
  ref<tval> compute() override;
  ref<tdesignator> designator;
};

// One character of a string variable, `s[i]`.
class tstringindexval final : public tlval {
public:
  tstringindexval(ref<tval> r, ref<tval> i) : tlval(VK::stringindex), strexpr(std::move(r)), indexexpr(std::move(i)) {}
  const char *classname() const override { return "tstringindexval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tstringindexval(*this)); }
  ref<tval> compute() override;
  // The variable's own string object, made its slot's own first.
  ref<tval> computeref() override;
  ref<tval> strexpr;
  ref<tval> indexexpr;
};

// The slot that holds the value of the variable whose own slot is `slot`
// (from variableslot): that slot itself or, when it holds the forwarding
// reference of a variable parameter, the caller's slot that the reference
// designates (chains followed). Null when `slot` is, or when the general
// path must decide: a reference beyond its list, a pointer, a reference to
// a string's character.
[[gnu::always_inline]] inline ref<tval> *valueslot(ref<tval> *slot) {
  for (int hops = 0; slot && *slot && (*slot)->vk == VK::pointer; ++hops) {
    auto *r = static_cast<trefval *>(slot->get());
    tvallist *list = r->list.get();
    if (r->level != 0 || r->str || !list || hops == 8) return nullptr;
    if (r->index < 0 || r->index >= list->count()) return nullptr;
    slot = &list->at(r->index);
  }
  return slot;
}

// The same, and null unless the slot found holds an object of kind K. K is
// tested first: a variable that holds its own value of the kind a fast
// path wants (an integer, an array) costs one test.
template <VK K> [[gnu::always_inline]] inline ref<tval> *valueslot(ref<tval> *slot) {
  if (slot && *slot && (*slot)->vk == K) [[likely]]
    return slot;
  slot = valueslot(slot);
  return slot && *slot && (*slot)->vk == K ? slot : nullptr;
}

// A variable's integer, read without making a value object; false when the
// variable (or the caller's variable behind a `var` parameter) holds no
// integer. The read of every integer fast path.
[[gnu::always_inline]] inline bool variableint(int32_t address, bool local, int32_t &out) {
  ref<tval> *s = valueslot<VK::integer>(variableslot(address, local));
  if (s) out = static_cast<tintval *>(s->get())->ord;
  return s != nullptr;
}

// Computes a node and follows one reference to the value it designates.
ref<tval> deref_once(ref<tval> v);
// Ordinal of a computed index; anything else is a type-cast fault.
int32_t ordinal_of(const tval *v);

}  // namespace tv
