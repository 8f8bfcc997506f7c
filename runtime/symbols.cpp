// The symbol table, the value store and the declaration operations.
#include "runtime/symbols.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "runtime/compiled.h"
#include "runtime/diag.h"
#include "runtime/statements.h"
#include "runtime/textio.h"

namespace tv {

tfuncentry::tfuncentry(std::string n) : tidentifier(IK::func, std::move(n)) {}
tfuncentry::~tfuncentry() = default;

namespace {
// A hash index beside the table: for every name, the positions at which
// entries of that name were added, newest last. Scopes are cut off the
// table by truncation, so a position may be stale; lookup drops stale
// positions as it meets them (a position is current while the table still
// holds the same entry there).
struct tposition {
  int32_t index;
  const tidentifier *entry;
};
using tnameindex = std::unordered_map<std::string, std::vector<tposition>, tnamehash, std::equal_to<>>;
tnameindex &nameindex() {
  static auto *index = new tnameindex;  // never destroyed
  return *index;
}

void addentry(ref<tidentifier> e) {
  const tidentifier *p = e.get();
  int32_t i = symtab->add(std::move(e));
  nameindex()[p->name].push_back({i, p});
}
}  // namespace

int32_t lookup(std::string_view name) {
  auto found = nameindex().find(name);
  if (found == nameindex().end()) return -1;
  std::vector<tposition> &positions = found->second;
  const auto &items = symtab->items();
  while (!positions.empty()) {
    const tposition &p = positions.back();
    if (static_cast<size_t>(p.index) < items.size() && items[static_cast<size_t>(p.index)].get() == p.entry &&
        p.entry->name == name)
      return p.index;
    positions.pop_back();
  }
  return -1;
}

tidentifier *entry(int32_t index) { return symtab->get(index).get(); }

ref<tvar> declarevar(const std::string &name, int32_t address, ttyp *type, ref<tval> init, uint8_t isvar, uint8_t islocal) {
  auto v = make<tvar>(name, type, address, isvar, islocal);
  addentry(v);
  if (!islocal) {
    if (!init && type) init = type->genval();
    valuestore->put(address, std::move(init));
  }
  return v;
}

void declareconst(const std::string &name, ref<tval> value) { addentry(make<tconst>(name, std::move(value))); }
void declaretype(const std::string &name, ttyp *type) { addentry(make<ttypeentry>(name, type)); }

ref<tfuncentry> declarefunc(const std::string &name) {
  auto f = make<tfuncentry>(name);
  addentry(f);
  // A recursive routine's body refers to its own entry; routines live as
  // long as the process, so they are kept in a list that is never freed.
  keptroutines().push_back(f);
  return f;
}

std::vector<ref<tfuncentry>> &keptroutines() {
  static auto *kept = new std::vector<ref<tfuncentry>>;  // never destroyed
  return *kept;
}

void declareclass(const std::string &name, ttyp *type) { addentry(make<tclassentry>(name, type)); }

void declarestd(const std::string &name, uint8_t bracketflag, thandler h, const std::string &label, bool setslabel) {
  addentry(make<tstdfuncentry>(name, bracketflag, h, label, setslabel));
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
