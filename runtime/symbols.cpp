// The symbol table, the value store and the declaration operations.
#include "runtime/symbols.h"

#include <cstdio>
#include <vector>

#include "runtime/diag.h"
#include "runtime/statements.h"
#include "runtime/textio.h"

namespace tv {

ref<tidlist> symtab = make<tidlist>();
tvallist valuestoreobject;
// The extra count keeps the static object from ever being deleted.
ref<tvallist> valuestore = [] {
  valuestoreobject.retain();
  return ref<tvallist>(&valuestoreobject);
}();
int32_t framebase = 0;
int32_t dumpstart = 0;

tfuncentry::tfuncentry(std::string n) : tidentifier(IK::func, std::move(n)) {}
tfuncentry::~tfuncentry() = default;

int32_t lookup(std::string_view name) {
  auto &items = symtab->items();
  for (size_t i = items.size(); i-- > 0;)
    if (items[i]->name == name) return static_cast<int32_t>(i);
  return -1;
}

tidentifier *entry(int32_t index) { return symtab->get(index).get(); }

ref<tvar> declarevar(const std::string &name, int32_t address, ttyp *type, ref<tval> init, uint8_t isvar, uint8_t islocal) {
  auto v = make<tvar>(name, type, address, isvar, islocal);
  symtab->add(v);
  if (!islocal) {
    if (!init && type) init = type->genval();
    valuestore->put(address, std::move(init));
  }
  return v;
}

void declareconst(const std::string &name, ref<tval> value) { symtab->add(make<tconst>(name, std::move(value))); }
void declaretype(const std::string &name, ttyp *type) { symtab->add(make<ttypeentry>(name, type)); }

ref<tfuncentry> declarefunc(const std::string &name) {
  auto f = make<tfuncentry>(name);
  symtab->add(f);
  // A recursive routine's body refers to its own entry; routines live as
  // long as the process, so they are kept in a list that is never freed.
  static auto *kept = new std::vector<ref<tfuncentry>>;
  kept->push_back(f);
  return f;
}

void declareclass(const std::string &name, ttyp *type) { symtab->add(make<tclassentry>(name, type)); }

void declarestd(const std::string &name, uint8_t bracketflag, thandler h, const std::string &label, bool setslabel) {
  symtab->add(make<tstdfuncentry>(name, bracketflag, h, label, setslabel));
}

void dumpidentifiers(std::string_view title) {
  if (!g.dumpflag) return;
  outln(title);
  for (int32_t i = dumpstart; i < symtab->count(); ++i) {
    char num[16];
    std::snprintf(num, sizeof num, "%4d", i);
    tidentifier *e = symtab->at(i).get();
    outln(std::string(num) + " " + e->name + " " + e->classname());
  }
}

}  // namespace tv
