// Names and storage: the one flat symbol table (searched newest first,
// scopes cut by truncation) and the value store, whose frames hold the
// parameters, locals and results of running routines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/runstate.h"
#include "runtime/values.h"

namespace tv {

class tblock;
struct tcode;

// The concrete class of a symbol-table entry.
enum class IK : uint8_t { var, typeentry, constant, func, classentry, stdfunc };

class tidentifier : public tmyobject {
public:
  tidentifier(IK k, std::string n) : ik(k), name(std::move(n)) {}
  const IK ik;
  std::string name;
};

class tvar final : public tidentifier {
public:
  tvar(std::string n, ttyp *t, int32_t a, uint8_t v, uint8_t l)
      : tidentifier(IK::var, std::move(n)), typ(t), address(a), isvar(v), islocal(l) {}
  const char *classname() const override { return "tvar"; }
  ttyp *typ;
  int32_t address;
  uint8_t isvar;
  uint8_t islocal;
  uint8_t named = 0;  // the program names it somewhere (set by the parser)
};

class ttypeentry final : public tidentifier {
public:
  ttypeentry(std::string n, ttyp *t) : tidentifier(IK::typeentry, std::move(n)), typ(t) {}
  const char *classname() const override { return "ttypeentry"; }
  ttyp *typ;
};

class tconst final : public tidentifier {
public:
  tconst(std::string n, ref<tval> v) : tidentifier(IK::constant, std::move(n)), value(std::move(v)) {}
  const char *classname() const override { return "tconst"; }
  ref<tval> value;
};

class tfuncentry final : public tidentifier {
public:
  explicit tfuncentry(std::string n);
  ~tfuncentry() override;
  const char *classname() const override { return "tfuncentry"; }
  ref<tblock> body;
  ref<tidlist> formals;  // absent when the routine declares no parameter list
  ref<tidlist> locals;   // local variables, in declaration order
  ttyp *restyp = nullptr;
  uint8_t forward = 0;
  uint8_t isparam = 0;  // a routine parameter: it takes a frame slot
  // A routine parameter's slot (relative to the frame base when local);
  // the slot holds the routine value passed in.
  int32_t address = -1;
  uint8_t islocal = 0;
  ref<tvar> resultvar;  // a function's `result`, kept for the memory dump
  // The body's compiled form, when the body lies in the compiled part of
  // the language (see compiled.h); `translated` once that was decided.
  std::unique_ptr<tcode> code;
  uint8_t translated = 0;
};

class tclassentry final : public tidentifier {
public:
  tclassentry(std::string n, ttyp *t) : tidentifier(IK::classentry, std::move(n)), typ(t) {}
  const char *classname() const override { return "tclassentry"; }
  ttyp *typ;
};

// A built-in handler receives the unevaluated argument list (null when the
// call has no parentheses) and returns a new value or nothing.
using thandler = ref<tval> (*)(tvallist *args);

class tstdfuncentry final : public tidentifier {
public:
  tstdfuncentry(std::string n, uint8_t b, thandler h, std::string l, bool setslabel)
      : tidentifier(IK::stdfunc, std::move(n)), bracketflag(b), handler(h), label(std::move(l)), setslabel(setslabel) {}
  const char *classname() const override { return "tstdfuncentry"; }
  uint8_t bracketflag;
  thandler handler;
  std::string label;  // the current-routine label the call sets
  bool setslabel;     // false: the call leaves the previous label in place
};

// The value store, beside the runtime's part of the state (runstate.h): its
// cells are the global variables and, above them, the frames of running
// routines. `valuestore` refers to it; it is never deleted. The hot paths
// read its cells directly.
extern tvallist valuestoreobject;
inline tvallist *const valuestore = &valuestoreobject;
inline std::vector<ref<tval>> &storecells() { return valuestoreobject.items(); }

// Where a variable's slot is in the store: its address, plus the frame
// base for a local (the index the general path's locations name).
inline int32_t storeindex(int32_t address, bool local) { return address + (local ? runstate.framebase : 0); }

// The one lookup of a variable's slot; null when the slot lies beyond the
// store's end. A `var` parameter's slot holds a forwarding reference:
// `valueslot` (refs.h) follows it to the slot that holds the value.
inline ref<tval> *variableslot(int32_t address, bool local) {
  const size_t i = static_cast<size_t>(storeindex(address, local));
  auto &items = storecells();
  if (i >= items.size()) return nullptr;
  ref<tval> *slot = &items[i];
  // (a cell's address is never null: said so, the callers' tests of the
  // slot fold into the bound's test)
  if (!slot) __builtin_unreachable();
  return slot;
}

// Index of the newest entry with this (lower-case) name, -1 when none.
int32_t lookup(std::string_view name);

// The hash of a name for the name tables (FNV-1a: names are short, and a
// few operations a character beat a general-purpose hash here).
struct tnamehash {
  using is_transparent = void;  // finds by string_view without a copy
  size_t operator()(std::string_view name) const noexcept {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
  }
};
tidentifier *entry(int32_t index);

ref<tvar> declarevar(const std::string &name, int32_t address, ttyp *type, ref<tval> init, uint8_t isvar, uint8_t islocal);
void declareconst(const std::string &name, ref<tval> value);
void declaretype(const std::string &name, ttyp *type);
ref<tfuncentry> declarefunc(const std::string &name);
// Every routine entry ever declared, oldest first (the fuzz target drops
// those that a script made, between inputs).
std::vector<ref<tfuncentry>> &keptroutines();
void declareclass(const std::string &name, ttyp *type);
void declarestd(const std::string &name, uint8_t bracketflag, thandler h, const std::string &label, bool setslabel);

// The title line and one line per entry from `dumpstart` on, when the
// dump switch is set.
void dumpidentifiers(std::string_view title);

}  // namespace tv
