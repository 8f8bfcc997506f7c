// The smaller classes of the object library: the string list (record field
// names), a set-like object list, graph nodes and edges, and boxed scalars.
// Only the string list is used by the interpreter itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/object.h"

namespace tv {

class tmystringlist final : public tmyobject {
public:
  const char *classname() const override { return "tmystringlist"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tmystringlist(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  int32_t count() const noexcept { return static_cast<int32_t>(l.size()); }
  void insert(int32_t i, const std::string &s);
  const std::string &get(int32_t i) const;
  void put(int32_t i, const std::string &s);
  int32_t add(const std::string &s);
  // First string equal to s when ASCII letter case is ignored, -1 when none.
  int32_t indexof(const std::string &s) const;
  void clear() noexcept { l.clear(); }
  void delete_at(int32_t i);
  int32_t getcapacity() const noexcept { return static_cast<int32_t>(l.capacity()); }
  void setcapacity(int32_t n) { l.reserve(n < 0 ? 0 : static_cast<size_t>(n)); }

  std::vector<std::string> l;
};

// An object list that holds each object at most once.
class tset final : public tmylist {
public:
  const char *classname() const override { return "tset"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tset(*this)); }

  // Index of x when present, otherwise appends x.
  int32_t add(ref<tmyobject> x);
  // Deletes an existing occurrence of x first, then inserts x at i.
  void insert(int32_t i, ref<tmyobject> x);
};

class tedge;

// Graph node. It owns its edge lists; an edge points back at its two nodes
// without owning them, since node -> edge -> node would otherwise form
// counting cycles that are never freed. A node that dies clears the
// pointers to itself in the edges that outlive it.
class tnode : public tmyobject {
public:
  tnode() : outedges(make<tmylist>()), inedges(make<tmylist>()) {}
  ~tnode() override;

  const char *classname() const override { return "tnode"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tnode(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  ref<tmylist> outedges, inedges;
};

// The same node under its second registered name.
class ttnode final : public tnode {
public:
  const char *classname() const override { return "ttnode"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new ttnode(*this)); }
};

class tedge final : public tmyobject {
public:
  const char *classname() const override { return "tedge"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tedge(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  // Connects from -> to and enters the edge in from's outedges and to's inedges.
  void init(tnode *from, tnode *to);
  // Takes the edge out of outnode's outedges and innode's inedges.
  void delete_edge();

  tnode *outnode = nullptr;  // not owned, see tnode
  tnode *innode = nullptr;
};

class tmyreal final : public tmyobject {
public:
  explicit tmyreal(double v = 0) : value(v) {}
  const char *classname() const override { return "tmyreal"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tmyreal(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  double value;
};

class tmystring final : public tmyobject {
public:
  explicit tmystring(std::string v = {}) : value(std::move(v)) {}
  const char *classname() const override { return "tmystring"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tmystring(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  std::string value;
};

class tmyinteger final : public tmyobject {
public:
  explicit tmyinteger(int32_t v = 0) : value(v) {}
  const char *classname() const override { return "tmyinteger"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tmyinteger(*this)); }
  void store(tmywriter &w) const override;
  void load(tmyreader &r) override;

  int32_t value;
};

}  // namespace tv
