// Type descriptors: one object per declared or standard type. A type makes
// its default value (`genval`) and tells the assignment rule how a value is
// stored. Standard types exist once each and are compared by identity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/object.h"

namespace tv {

class tval;
class tidentifier;

// The concrete class of a type descriptor, for fast tests on hot paths.
enum class TK : uint8_t {
  integer, character, enumeration, real, string, set, pattern, file, finddata,
  array, record, classtype, stringlist, pointer, function
};

class ttyp : public tmyobject {
public:
  explicit ttyp(TK k) : tk(k) {}
  const char *classname() const override = 0;
  virtual ref<tval> genval() const = 0;

  const TK tk;
  int32_t size = 0;  // bytes in a record layout

  bool isordinal() const {
    return tk == TK::integer || tk == TK::character || tk == TK::enumeration;
  }
};

class tordinaltyp : public ttyp {
public:
  explicit tordinaltyp(TK k) : ttyp(k), basetyp(this) {}
  ttyp *basetyp;
  uint8_t hasrange = 0;
  int32_t low = -1;
  int32_t high = -1;
};

class tinttyp final : public tordinaltyp {
public:
  tinttyp() : tordinaltyp(TK::integer) {}
  const char *classname() const override { return "tinttyp"; }
  ref<tval> genval() const override;
};

class tchartyp final : public tordinaltyp {
public:
  tchartyp() : tordinaltyp(TK::character) {}
  const char *classname() const override { return "tchartyp"; }
  ref<tval> genval() const override;
};

class tenumtyp final : public tordinaltyp {
public:
  tenumtyp() : tordinaltyp(TK::enumeration) {}
  const char *classname() const override { return "tenumtyp"; }
  ref<tval> genval() const override;
};

class trealtyp final : public ttyp {
public:
  trealtyp() : ttyp(TK::real) {}
  const char *classname() const override { return "trealtyp"; }
  ref<tval> genval() const override;
};

class tstringtyp final : public ttyp {
public:
  tstringtyp() : ttyp(TK::string) {}
  const char *classname() const override { return "tstringtyp"; }
  ref<tval> genval() const override;
};

class tsettyp final : public ttyp {
public:
  explicit tsettyp(ttyp *elem) : ttyp(TK::set), elemtyp(elem) {}
  const char *classname() const override { return "tsettyp"; }
  ref<tval> genval() const override;
  ttyp *elemtyp;
};

class tpattyp final : public ttyp {
public:
  tpattyp() : ttyp(TK::pattern) {}
  const char *classname() const override { return "tpattyp"; }
  ref<tval> genval() const override;
};

class tfiletyp final : public ttyp {
public:
  tfiletyp() : ttyp(TK::file) {}
  const char *classname() const override { return "tfiletyp"; }
  ref<tval> genval() const override;
};

class tfinddatatyp final : public ttyp {
public:
  tfinddatatyp() : ttyp(TK::finddata) { size = 320; }
  const char *classname() const override { return "tfinddatatyp"; }
  ref<tval> genval() const override;
};

class tarrtyp final : public ttyp {
public:
  tarrtyp(ttyp *elem, int32_t count_, int32_t low_) : ttyp(TK::array), elemtyp(elem), count(count_), low(low_) {}
  const char *classname() const override { return "tarrtyp"; }
  ref<tval> genval() const override;
  ttyp *elemtyp;
  int32_t count;
  int32_t low;
  ttyp *indextyp = nullptr;
};

class trecordtyp : public ttyp {
public:
  trecordtyp() : ttyp(TK::record) {}
  const char *classname() const override { return "trecordtyp"; }
  ref<tval> genval() const override;
  void add(const std::string &name, ttyp *type);
  // Position of the field with this (lower-case) name, -1 when none.
  int32_t fieldindex(const std::string &name) const;

  std::vector<std::string> names;
  std::vector<ttyp *> types;
  std::vector<int32_t> inde;

protected:
  explicit trecordtyp(TK k) : ttyp(k) {}
};

class tpointertyp final : public ttyp {
public:
  explicit tpointertyp(ttyp *t) : ttyp(TK::pointer), target(t) { size = 4; }
  const char *classname() const override { return "tpointertyp"; }
  ref<tval> genval() const override;
  ttyp *target;
};

using tidlist = tlist<tidentifier>;

class tfunctyp final : public ttyp {
public:
  tfunctyp(ref<tidlist> p, ttyp *r);
  ~tfunctyp() override;
  const char *classname() const override { return "tfunctyp"; }
  ref<tval> genval() const override;
  ref<tidlist> par;  // formal parameters, absent when none
  ttyp *res;
};

// Types live as long as the process: every descriptor is kept in a list
// that is never freed, so it stays reachable after its scope is cut off.
void keeptype(ttyp *t);
// The kept descriptors, oldest first (the fuzz target drops those that a
// script made, between inputs).
std::vector<ttyp *> &kepttypes();
template <class T, class... A> T *newtype(A &&...a) {
  T *t = new T(std::forward<A>(a)...);
  t->retain();
  keeptype(t);
  return t;
}

// The standard type objects, created once at start-up.
struct tstdtypes {
  tinttyp *integer;
  tchartyp *character;
  trealtyp *real;
  tstringtyp *string;
  tpattyp *pattern;
  tsettyp *charset;
  tfiletyp *file;
  tfunctyp *routine;
  tfinddatatyp *finddata;
  tenumtyp *boolean;
  tarrtyp *arrayofstring;
  tarrtyp *arrayofinteger;
  trecordtyp *searchrec;
  tarrtyp *bracketlist;  // type of bracket lists in built-in arguments
};
extern tstdtypes stdt;
void init_std_types();

// Follows pointer targets and maps ordinal types to their host type; two
// types match when both the base and the pointer depth agree.
struct treduced {
  const ttyp *base;
  int depth;
};
treduced reduce(const ttyp *t);
bool typesmatch(const ttyp *a, const ttyp *b);

}  // namespace tv
