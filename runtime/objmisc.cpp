// String list, set list, graph nodes and edges, boxed scalars: their
// operations and persistence.
#include "runtime/objmisc.h"

#include "runtime/objstream.h"

namespace tv {

// tmystringlist

static char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

static bool same_ignoring_case(const std::string &a, const std::string &b) {
  // Unequal lengths end the comparison here, so the loop may index b with a's positions.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  return true;
}

// An index equal to the count is allowed and appends; get, put and delete_at need an existing
// element.
void tmystringlist::insert(int32_t i, const std::string &s) {
  if (i < 0 || i > count()) list_index_fault(i);
  l.insert(l.begin() + i, s);
}

const std::string &tmystringlist::get(int32_t i) const {
  if (i < 0 || i >= count()) list_index_fault(i);
  return l[static_cast<size_t>(i)];
}

void tmystringlist::put(int32_t i, const std::string &s) {
  if (i < 0 || i >= count()) list_index_fault(i);
  l[static_cast<size_t>(i)] = s;
}

int32_t tmystringlist::add(const std::string &s) {
  l.push_back(s);
  return count() - 1;
}

// Scans from the front and returns the first match. Only A to Z are folded, so "ABC" finds "abc",
// while letters outside ASCII must match byte for byte.
int32_t tmystringlist::indexof(const std::string &s) const {
  for (size_t i = 0; i < l.size(); ++i)
    if (same_ignoring_case(l[i], s)) return static_cast<int32_t>(i);
  return -1;
}

void tmystringlist::delete_at(int32_t i) {
  if (i < 0 || i >= count()) list_index_fault(i);
  l.erase(l.begin() + i);
}

void tmystringlist::store(tmywriter &w) const {
  // The count goes first because load takes from it how many strings to read.
  w.writeinteger(count());
  for (const std::string &s : l) w.writestring(s);
}

void tmystringlist::load(tmyreader &r) {
  l.clear();
  int32_t n = r.readinteger();
  setcapacity(n);
  for (int32_t i = 0; i < n; ++i) l.push_back(r.readstring());
}

// tset

int32_t tset::add(ref<tmyobject> x) {
  // An object already in the list keeps its place and its index is returned; nothing is appended.
  int32_t i = indexof(x.get());
  return i >= 0 ? i : tmylist::add(std::move(x));
}

void tset::insert(int32_t i, ref<tmyobject> x) {
  // Removal comes first, so i counts positions in the shortened list: with a, b, c, inserting a at
  // 2 gives b, c, a. The by-value x keeps the object alive in between.
  remove(x.get());
  tmylist::insert(i, std::move(x));
}

// tnode

tnode::~tnode() {
  // An edge held elsewhere can outlive this node, and its node pointers own nothing, so they are
  // cleared here. An edge that meanwhile points to another node is left alone.
  if (outedges)
    for (const ref<tmyobject> &e : outedges->items())
      if (tedge *edge = as<tedge>(e); edge && edge->outnode == this) edge->outnode = nullptr;
  if (inedges)
    for (const ref<tmyobject> &e : inedges->items())
      if (tedge *edge = as<tedge>(e); edge && edge->innode == this) edge->innode = nullptr;
}

void tnode::store(tmywriter &w) const {
  w.writeobject(outedges.get());
  w.writeobject(inedges.get());
}

void tnode::load(tmyreader &r) {
  // An object of another class gives a null list, which the destructor and delete_edge allow for.
  outedges = ref<tmylist>(as<tmylist>(r.readobject()));
  inedges = ref<tmylist>(as<tmylist>(r.readobject()));
}

// tedge

void tedge::init(tnode *from, tnode *to) {
  // Either end may be null, but a node given here must already have its edge lists. Each list
  // takes a counted reference to the edge.
  outnode = from;
  innode = to;
  if (outnode) outnode->outedges->add(ref<tmyobject>(this));
  if (innode) innode->inedges->add(ref<tmyobject>(this));
}

void tedge::delete_edge() {
  ref<tedge> self(this);  // the node lists may hold the last references
  if (outnode && outnode->outedges) outnode->outedges->remove(this);
  if (innode && innode->inedges) innode->inedges->remove(this);
}

void tedge::store(tmywriter &w) const {
  w.writeobject(outnode);
  w.writeobject(innode);
}

// The nodes read here are kept alive by the reader's handles; after the
// pass, by whatever holds the graph (a list of its nodes, typically).
void tedge::load(tmyreader &r) {
  outnode = as<tnode>(r.readobject());
  innode = as<tnode>(r.readobject());
}

// Boxed scalars

void tmyreal::store(tmywriter &w) const { w.writedouble(value); }
// Just the bare value is stored, so each load must use the read call that matches its store.
void tmyreal::load(tmyreader &r) { value = r.readdouble(); }
void tmystring::store(tmywriter &w) const { w.writestring(value); }
void tmystring::load(tmyreader &r) { value = r.readstring(); }
void tmyinteger::store(tmywriter &w) const { w.writeinteger(value); }
void tmyinteger::load(tmyreader &r) { value = r.readinteger(); }

}  // namespace tv
