// The pattern node base and the variable bindings of pattern nodes.
#include "runtime/patnode.h"

#include "runtime/calls.h"
#include "runtime/ownership.h"
#include "runtime/varbinding.h"

namespace tv {

// Ties a script variable to a pattern node, so that text or an integer can be written to it and
// read back. The constructor keeps the designator, the running frame when the root is a local, and
// the variable itself for the plain case. Access then goes through slot(), where null makes writes
// do nothing and reads give empty or 0. The overloads that take a node use none of this state and
// locate the target afresh.
tpattern::tpattern(int32_t m) : minlen(m) {}
tpattern::~tpattern() = default;

namespace {
// The variable at the root of a designator (a[i].f -> a), or null.
tvar *rootvar(tdesignator *r) {
  // The hop limit ends the walk on a chain that loops, which then counts as having no root.
  for (int hops = 0; r && hops < 100000; ++hops) {
    if (auto *v = dynamic_cast<tvarval *>(r)) return v->var.get();
    if (auto *i = dynamic_cast<tindexval *>(r)) r = i->designator.get();
    else if (auto *e = dynamic_cast<trecelementval *>(r)) r = e->designator.get();
    else if (auto *d = dynamic_cast<tderefval *>(r)) r = d->designator.get();
    else return nullptr;
  }
  return nullptr;
}
}  // namespace

tvarbinding::tvarbinding(ref<tval> node) {
  if (!node || !node->isref()) return;
  node_ = ref<tdesignator>(static_cast<tdesignator *>(node.get()));
  tvar *root = rootvar(node_.get());
  if (root && root->islocal && !runstate.running.empty()) owner_ = ref<tfuncentry>(runstate.running.back());
  if (auto *v = dynamic_cast<tvarval *>(node_.get()); v && v->addrlevel == 0) plain_ = v->var.get();
}

tvarbinding::~tvarbinding() = default;

bool tvarbinding::locateslot(tval *node, tloc &l) {
  if (!node || !node->isref()) return false;
  l = static_cast<tdesignator *>(node)->locate();
  // An address or a character inside a string is not a slot whose object can be replaced.
  if (l.level != 0 || !l.list || l.str || l.index < 0) return false;
  grow_to_index(*l.list, l.index);
  return true;
}

bool tvarbinding::reach(tloc &l) {
  if (!node_) return false;
  // During a recursive call the same local address would name the inner call's cell, so the
  // binding stays out of reach until its own frame is on top again.
  if (owner_ && (runstate.running.empty() || runstate.running.back() != owner_.get())) return false;
  return locateslot(node_.get(), l);
}

// A string nobody else holds is written in place (no allocation).
void tvarbinding::assignslot(ref<tval> &slot, std::string_view text) {
  // When somebody else holds the string, a new object goes into the slot and the other holder
  // keeps the old text.
  if (slot && slot->vk == VK::string && changeable(slot.get()))
    static_cast<tstringval *>(slot.get())->text.assign(text);
  else if (slot && slot->vk == VK::character)
    slot = make<tcharval>(firstcode(text));
  else
    slot = make<tstringval>(std::string(text));
}

void tvarbinding::assignslot(ref<tval> &slot, int32_t v) {
  if (slot && slot->vk == VK::integer && changeable(slot.get()))
    static_cast<tintval *>(slot.get())->ord = v;
  else
    slot = make<tintval>(v);
}

ref<tval> *tvarbinding::slot() {
  // A plain variable whose slot holds its value (not the forwarding
  // reference of a variable parameter) is reached directly.
  if (plain_ && !(owner_ && (runstate.running.empty() || runstate.running.back() != owner_.get())))
    if (ref<tval> *s = variableslot(plain_->address, plain_->islocal); s && !(*s && (*s)->ispointer())) return s;
  tloc l;
  return reach(l) ? &l.list->at(l.index) : nullptr;
}

void tvarbinding::assign(std::string_view text) {
  if (ref<tval> *s = slot()) assignslot(*s, text);
}

void tvarbinding::assignint(int32_t v) {
  if (ref<tval> *s = slot()) assignslot(*s, v);
}

void tvarbinding::assign(tval *node, std::string_view text) {
  tloc l;
  if (locateslot(node, l)) assignslot(l.list->at(l.index), text);
}

void tvarbinding::assignint(tval *node, int32_t v) {
  tloc l;
  if (locateslot(node, l)) assignslot(l.list->at(l.index), v);
}

// Stores v as it is, without slotvalue, so the caller must pass a value that may belong to the
// slot.
void tvarbinding::store(tval *node, ref<tval> v) {
  tloc l;
  if (locateslot(node, l)) l.list->at(l.index) = std::move(v);
}

tval *tvarbinding::value() {
  ref<tval> *s = slot();
  return s ? s->get() : nullptr;
}

std::string_view tvarbinding::text() {
  tval *v = value();
  if (!v) return {};
  if (v->vk == VK::string) return static_cast<tstringval *>(v)->text;
  if (v->vk == VK::character) {
    // The returned view needs bytes that outlive this call; the next call that finds a character
    // overwrites them.
    chartext_ = static_cast<tcharval *>(v)->text();
    return chartext_;
  }
  return {};
}

int32_t tvarbinding::intvalue() {
  tval *v = value();
  return v && v->isordinal() ? static_cast<tordinalval *>(v)->ord : 0;
}

}  // namespace tv
