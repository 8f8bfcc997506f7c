// Default values of the type classes, type reduction and the standard types.
#include "runtime/types.h"

#include "runtime/refs.h"
#include "runtime/symbols.h"

namespace tv {

tstdtypes stdt;

// The list is built on the first call, so a descriptor can be registered even while other static
// objects are still being initialised.
std::vector<ttyp *> &kepttypes() {
  static auto *kept = new std::vector<ttyp *>;  // never destroyed
  return *kept;
}

// Takes no reference of its own; `newtype` calls `retain` before handing the descriptor over.
void keeptype(ttyp *t) { kepttypes().push_back(t); }

ref<tval> tinttyp::genval() const { return make<tintval>(0); }
ref<tval> tchartyp::genval() const { return make<tcharval>(' '); }
// The value carries a null `typ`, so it doesn't tell which enumeration it came from.
ref<tval> tenumtyp::genval() const { return make<tenumval>(0, nullptr); }
ref<tval> trealtyp::genval() const { return make<trealval>(0.0); }
ref<tval> tstringtyp::genval() const { return make<tstringval>(); }
ref<tval> tsettyp::genval() const { return make<tsetval>(); }
ref<tval> tpattyp::genval() const { return make<tpatval>(); }
ref<tval> tfiletyp::genval() const { return make<tfileval>(); }
ref<tval> tfinddatatyp::genval() const { return make<tfinddataval>(); }

ref<tval> tarrtyp::genval() const {
  if (!elemtyp) return nullptr;
  // An identity test: an integer type with its own descriptor fails it and gets one value object
  // per element.
  if (elemtyp == stdt.integer) return tarrval::unboxedints(const_cast<tarrtyp *>(this), low, count);
  auto a = make<tarrval>(const_cast<tarrtyp *>(this), low);
  a->elems()->setcapacity(count);
  for (int32_t i = 0; i < count; ++i) a->append(elemtyp->genval());
  return a;
}

ref<tval> trecordtyp::genval() const {
  auto r = make<trecordval>(const_cast<trecordtyp *>(this));
  // A field without a type still gets a null slot, which keeps element positions equal to
  // `fieldindex` results.
  for (ttyp *t : types) r->append(t ? t->genval() : nullptr);
  return r;
}

void trecordtyp::add(const std::string &name, ttyp *type) {
  names.push_back(name);
  types.push_back(type);
  // The offset is the size before this field is counted: two pointer fields of 4 bytes get offsets
  // 0 and 4, and the record ends at 8.
  inde.push_back(size);
  if (type) size += type->size;
}

int32_t trecordtyp::fieldindex(const std::string &name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int32_t>(i);
  return -1;
}

static int pointerlevels(const ttyp *t) {
  int n = 0;
  while (t && t->tk == TK::pointer) {
    t = static_cast<const tpointertyp *>(t)->target;
    ++n;
  }
  return n;
}

ref<tval> tpointertyp::genval() const {
  auto p = make<trefval>();
  p->list = make<tvallist>();
  p->index = 0;
  p->typ = target;
  // For a pointer to a pointer to integer, the target has one level, so this gives 2.
  p->level = pointerlevels(target) + 1;
  return p;
}

tfunctyp::tfunctyp(ref<tidlist> p, ttyp *r) : ttyp(TK::function), par(std::move(p)), res(r) {}
tfunctyp::~tfunctyp() = default;

ref<tval> tfunctyp::genval() const { return make<tfuncval>(nullptr); }

// A pointer to an ordinal type hosted by integer gives {integer, 1}; a null type gives {null, 0}.
treduced reduce(const ttyp *t) {
  int depth = 0;
  while (t && t->tk == TK::pointer) {
    t = static_cast<const tpointertyp *>(t)->target;
    ++depth;
  }
  if (t && t->isordinal()) t = static_cast<const tordinaltyp *>(t)->basetyp;
  return {t, depth};
}

bool typesmatch(const ttyp *a, const ttyp *b) {
  treduced ra = reduce(a), rb = reduce(b);
  // Bases are compared by identity, so two separately created array types differ even with equal
  // elements and bounds.
  return ra.base == rb.base && ra.depth == rb.depth;
}

void init_std_types() {
  // Once per process: values and types compare the standard types by identity.
  if (stdt.integer) return;
  stdt.integer = newtype<tinttyp>();
  stdt.character = newtype<tchartyp>();
  stdt.character->hasrange = 1;
  stdt.character->low = 0;
  stdt.character->high = 255;
  stdt.real = newtype<trealtyp>();
  stdt.string = newtype<tstringtyp>();
  stdt.pattern = newtype<tpattyp>();
  stdt.charset = newtype<tsettyp>(stdt.character);
  stdt.file = newtype<tfiletyp>();
  stdt.routine = newtype<tfunctyp>(nullptr, nullptr);
  stdt.finddata = newtype<tfinddatatyp>();
  stdt.boolean = newtype<tenumtyp>();
  stdt.arrayofstring = newtype<tarrtyp>(stdt.string, 0, 0);
  stdt.arrayofinteger = newtype<tarrtyp>(stdt.integer, 0, 0);
  // Same shape as `arrayofinteger`, but a separate object, so identity tests can tell them apart.
  stdt.bracketlist = newtype<tarrtyp>(stdt.integer, 0, 0);
  stdt.searchrec = newtype<trecordtyp>();
  // The order of these calls fixes the field positions: "time" is 0, "name" 3 and "finddata" 6.
  for (const char *f : {"time", "size", "attr"}) stdt.searchrec->add(f, stdt.integer);
  stdt.searchrec->add("name", stdt.string);
  stdt.searchrec->add("excludeattr", stdt.integer);
  stdt.searchrec->add("findhandle", stdt.integer);
  stdt.searchrec->add("finddata", stdt.finddata);
}

}  // namespace tv
