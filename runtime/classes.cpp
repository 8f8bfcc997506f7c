// Class types, method calls and property calls.
#include "runtime/classes.h"

#include "runtime/statements.h"

namespace tv {

ref<tval> tclasstyp::genval() const {
  auto c = make<tclassval>(const_cast<tclasstyp *>(this));
  for (ttyp *t : types) c->append(t ? t->genval() : nullptr);
  return c;
}

void tclasstyp::addmethod(const std::string &name, ttyp *restyp) {
  if (methodcount >= static_cast<int32_t>(methods.size())) fault("Bereichsueberschreitung: Methodentabelle voll");
  methods[static_cast<size_t>(methodcount++)] = {name, restyp, 0, 0, 0};
}

void tclasstyp::addproperty(int32_t readmethod, int32_t writemethod, const std::string &name, bool isdefault,
                            ttyp *typ) {
  if (propertycount >= static_cast<int32_t>(properties.size()))
    fault("Bereichsueberschreitung: Eigenschaftstabelle voll");
  if (isdefault) defaultproperty = propertycount;
  properties[static_cast<size_t>(propertycount++)] = {readmethod, writemethod, typ, 0, 0, name};
}

int32_t tclasstyp::findmethod(const std::string &name) const {
  for (int32_t i = 0; i < methodcount; ++i)
    if (methods[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

int32_t tclasstyp::findproperty(const std::string &name) const {
  for (int32_t i = 0; i < propertycount; ++i)
    if (properties[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

ttyp *tclasstyp::resulttype(int32_t k) const {
  if (k < 100 || k >= 100 + static_cast<int32_t>(methods.size())) fault("Bereichsueberschreitung: Methodennummer " + std::to_string(k));
  return methods[static_cast<size_t>(k - 100)].restyp;
}

ref<tval> tmethodcall::compute() {
  if (object) object->compute();
  ttyp *rt = cls->resulttype(method);
  ref<tval> r = cls->dispatcher(object.get(), method, args.get());
  if (r) r->typ = rt;
  return r;
}

ref<tval> tpropcall::compute() {
  // The write belongs to this node alone: the flag and the value are taken
  // before the object and the index expressions are computed, so that a
  // property among them is read. A flag left over from an earlier
  // assignment comes without a value and means a read.
  const bool writing = runstate.inassignment && runstate.assignedvalue;
  ref<tval> value = writing ? std::move(runstate.assignedvalue) : nullptr;
  runstate.inassignment = 0;
  if (object) object->compute();
  auto list = make<tvallist>();
  if (args) {
    // Index arguments are computed twice; the second value is the one used.
    for (auto &a : args->items()) a->compute();
    for (auto &a : args->items()) list->add(a->compute());
  }
  if (writing) {
    if (writemethod == 0) fault("Die Eigenschaft kann nur gelesen werden");
    cls->resulttype(writemethod);
    list->add(value);
    ref<tval> r = cls->dispatcher(object.get(), writemethod, list.get());
    if (r) r->typ = nullptr;
    return r;
  }
  ttyp *rt = cls->resulttype(readmethod);
  ref<tval> r = cls->dispatcher(object.get(), readmethod, list.get());
  if (r) r->typ = rt;
  return r;
}

}  // namespace tv
