// Script-visible classes: a class type carries numbered methods and
// properties mapped onto them, and one native dispatcher carries out every
// method by its number. Method number k designates table element k - 100.
#pragma once

#include <array>
#include <string>

#include "runtime/refs.h"

namespace tv {

struct tmethodelement {
  std::string name;
  ttyp *restyp = nullptr;
  int32_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
};

struct tpropertyelement {
  int32_t readmethod = 0;
  int32_t writemethod = 0;  // 0: the property can only be read
  ttyp *typ = nullptr;
  int32_t reserved1 = 0, reserved2 = 0;
  std::string name;
};

// dispatcher(object node, method number, argument list) -> result or nothing
using tdispatcher = ref<tval> (*)(tval *object, int32_t method, tvallist *args);

class tclasstyp : public trecordtyp {
public:
  explicit tclasstyp(tdispatcher d) : trecordtyp(TK::classtype), dispatcher(d) {}
  const char *classname() const override { return "tclasstyp"; }
  ref<tval> genval() const override;

  void addmethod(const std::string &name, ttyp *restyp);
  void addproperty(int32_t readmethod, int32_t writemethod, const std::string &name, bool isdefault, ttyp *typ);
  int32_t findmethod(const std::string &name) const;    // table position or -1
  int32_t findproperty(const std::string &name) const;  // table position or -1
  // Result type of method number k (100..131); a range fault otherwise.
  ttyp *resulttype(int32_t k) const;

  uint8_t classflag = 1;
  std::array<tmethodelement, 32> methods;
  int32_t methodcount = 0;
  std::array<tpropertyelement, 32> properties;
  int32_t propertycount = 0;
  int32_t defaultproperty = -1;
  tdispatcher dispatcher;

protected:
  tclasstyp(TK k, tdispatcher d) : trecordtyp(k), dispatcher(d) {}
};

// obj.method(args)
class tmethodcall final : public tval {
public:
  tmethodcall(tclasstyp *c, ref<tvallist> a, ref<tval> o, int32_t m)
      : tval(VK::node), cls(c), args(std::move(a)), object(std::move(o)), method(m) {}
  const char *classname() const override { return "tmethodcall"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tmethodcall(*this)); }
  ref<tval> compute() override;
  tclasstyp *cls;
  ref<tvallist> args;
  ref<tval> object;  // null for a call through the class name
  int32_t method;
};

// obj.property[args], read or (as an assignment target) written
class tpropcall final : public tlval {
public:
  tpropcall(tclasstyp *c, ref<tvallist> a, ref<tval> o, int32_t w, int32_t r)
      : tlval(VK::propcall), cls(c), args(std::move(a)), object(std::move(o)), writemethod(w), readmethod(r) {}
  const char *classname() const override { return "tpropcall"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tpropcall(*this)); }
  ref<tval> compute() override;
  tclasstyp *cls;
  ref<tvallist> args;
  ref<tval> object;
  int32_t writemethod;
  int32_t readmethod;
};

}  // namespace tv
