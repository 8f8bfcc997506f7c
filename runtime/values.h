// Run-time values. `tval` is both the base of every value and of every
// expression node: a plain value computes to itself, a node computes a new
// value. Values are reference counted and shared between slots and nodes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/object.h"
#include "runtime/patnode.h"
#include "runtime/textio.h"
#include "runtime/textmode.h"
#include "runtime/types.h"

namespace tv {

// The concrete class of a value or node, for fast classification.
enum class VK : uint8_t {
  node,          // an expression node that is not a value itself
  integer,       // tintval
  enumeration,   // tenumval
  character,     // tcharval
  string,        // tstringval
  real,          // trealval
  set,           // tsetval
  pattern,       // tpatval
  file,          // tfileval
  finddata,      // tfinddataval
  array,         // tarrval
  record,        // trecordval
  classval,      // tclassval
  routine,       // tfuncval
  reference,     // a designator node: tvarval, tindexval, ... (refs.h)
  pointer,       // trefval: a pointer value or a variable parameter's forwarding reference
  stringindex,   // tstringindexval
  stringlist,    // tstringlistval
  propcall,      // tpropcall
  writezahl,     // a write item with a width
  funccall,      // a call of a script routine
};

class tval : public tmyobject {
public:
  explicit tval(VK k, ttyp *t = nullptr) : vk(k), typ(t) {}
  const char *classname() const override { return "tval"; }
  // Evaluates the node; a plain value is its own result.
  virtual ref<tval> compute() { return ref<tval>(this); }
  // A copy that can be stored independently (member-wise by default).
  virtual ref<tval> computeref();
  // Every value class copies itself; a node class without a copy of its own
  // (an expression node, never changed after parsing) stands for its copy.
  ref<tmyobject> clone() const override { return ref<tmyobject>(const_cast<tval *>(this)); }
  virtual std::string tracestr() const { return {}; }
  // Evaluates to a plain integer without making a value object: true when
  // the result is an integer (set in `out`). Only nodes without side
  // effects answer true; the others return false before evaluating
  // anything, so the caller can fall back to `compute`.
  virtual bool computeint(int32_t &out) {
    (void)out;
    return false;
  }
  // Whether `computeint` can ever answer true (an operator whose operands
  // never can skips the attempt).
  virtual bool mayint() const { return false; }

  const VK vk;
  ttyp *typ;

  bool isordinal() const { return vk == VK::integer || vk == VK::enumeration || vk == VK::character; }
  // A designator or a pointer value: something that locates a slot.
  bool isref() const { return vk == VK::reference || vk == VK::pointer; }
  // A pointer value (or forwarding reference), never an expression node.
  bool ispointer() const { return vk == VK::pointer; }
  // Designators that can be written to (references, string characters,
  // properties, string lists).
  bool islval() const {
    return isref() || vk == VK::stringindex || vk == VK::stringlist || vk == VK::propcall;
  }
};

using tvallist = tlist<tval>;

// Copies an object through its `clone` and keeps the static class.
template <class C> ref<C> clone_of(const C &c) {
  return static_ref_cast<C>(c.clone());
}

class tordinalval : public tval {
public:
  tordinalval(VK k, ttyp *t, int32_t v) : tval(k, t), ord(v) { holdsnone_ = true; }
  int32_t getord() const { return ord; }
  void setord(int32_t v) { ord = vk == VK::character ? wrapcharcode(v) : v; }
  int32_t ord;
};

// Integers are the most frequent temporaries: their blocks come from a pool.
class tintval final : public tordinalval {
public:
  explicit tintval(int32_t v) : tordinalval(VK::integer, stdt.integer, v) {}
  const char *classname() const override { return "tintval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tintval(*this)); }
  std::string tracestr() const override { return std::to_string(ord); }
  bool computeint(int32_t &out) override {
    out = ord;
    return true;
  }
  bool mayint() const override { return true; }
};

class tenumval final : public tordinalval {
public:
  tenumval(int32_t v, ttyp *t) : tordinalval(VK::enumeration, t, v) {}
  const char *classname() const override { return "tenumval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tenumval(*this)); }
  std::string tracestr() const override { return std::to_string(ord); }
};

class tcharval final : public tordinalval {
public:
  // c: a byte in Windows-1252, a code point in UTF-8 (see textmode.h).
  explicit tcharval(int32_t c) : tordinalval(VK::character, stdt.character, c) {}
  const char *classname() const override { return "tcharval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tcharval(*this)); }
  std::string tracestr() const override { return "[" + text() + "]"; }
  // The character as text: one byte, or its UTF-8 bytes.
  std::string text() const { return chartext(ord); }
};

// Strings are made and dropped for every line a filter reads: their
// objects (not their texts) come from a pool too.
class tstringval final : public tval {
public:
  explicit tstringval(std::string s = {}) : tval(VK::string, stdt.string), text(std::move(s)) { holdsnone_ = true; }
  const char *classname() const override { return "tstringval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tstringval(*this)); }
  ref<tval> computeref() override { return make<tstringval>(text); }
  std::string tracestr() const override { return "'" + text.substr(0, charoffset(text, 10)) + "'"; }
  std::string text;
};

class trealval final : public tval {
public:
  explicit trealval(double v) : tval(VK::real, stdt.real), value(v) { holdsnone_ = true; }
  const char *classname() const override { return "trealval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new trealval(*this)); }
  ref<tval> computeref() override { return make<trealval>(value); }
  std::string tracestr() const override;
  double value;
};

class tsetval final : public tval {
public:
  explicit tsetval(std::bitset<256> b = {}, ttyp *t = nullptr, twideptr w = nullptr)
      : tval(VK::set, t), bits(b), wide(std::move(w)) {}
  const char *classname() const override { return "tsetval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tsetval(*this)); }
  ref<tval> computeref() override { return make<tsetval>(bits, typ, wide); }
  bool has(int32_t c) const { return c >= 0 && (c < 256 ? bits.test(static_cast<size_t>(c)) : wide && wide->has(c)); }
  std::bitset<256> bits;
  // Characters from 256 up (UTF-8 mode only); null: none.
  twideptr wide;
};

// A pattern value holds a shared pattern node (built by the pattern engine).
class tpatval final : public tval {
public:
  explicit tpatval(ref<tpattern> p = nullptr) : tval(VK::pattern, stdt.pattern), pat(std::move(p)) {}
  const char *classname() const override { return "tpatval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tpatval(*this)); }
  ref<tval> computeref() override { return make<tpatval>(pat); }
  ref<tpattern> pat;
};

// The open state of a text file: closed, reading or writing. An empty name
// means the console.
struct ttextfile {
  enum class mode : uint8_t { closed, input, output };
  mode m = mode::closed;
  std::unique_ptr<ttextin> in;
  std::unique_ptr<ttextout> out;
  bool console = false;
  ttextin &reader() { return console ? console_in() : *in; }
  ttextout &writer() { return console ? console_out() : *out; }
};

class tfileval final : public tval {
public:
  tfileval() : tval(VK::file, stdt.file), handle(std::make_shared<ttextfile>()) {}
  const char *classname() const override { return "tfileval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tfileval(*this)); }
  // Files are never copied.
  ref<tval> computeref() override { return ref<tval>(this); }
  std::string name;
  std::shared_ptr<ttextfile> handle;
};

class tfinddataval final : public tval {
public:
  tfinddataval() : tval(VK::finddata, stdt.finddata) { data.fill(0); }
  const char *classname() const override { return "tfinddataval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tfinddataval(*this)); }
  std::array<uint8_t, 320> data;
};

// An array's elements are value objects in a list. An array of plain
// integers made from its declared type keeps them unboxed instead, four
// bytes each, until something needs the list (a location inside the array
// for a pointer or a variable parameter, a general read or write): the
// integers then become objects, for good. `elems()` is that step; the fast
// paths of `a[i]` read and write `ints()` while it is there.
class tarrval : public tval {
public:
  explicit tarrval(ttyp *t, int32_t low_ = 0) : tval(VK::array, t), low(low_), elems_(make<tvallist>()) {}
  // An array of these integers, kept unboxed.
  tarrval(ttyp *t, int32_t low_, std::vector<int32_t> ints) : tval(VK::array, t), low(low_), ints_(std::move(ints)) {}
  // An array of `count` integer zeros, kept unboxed.
  static ref<tarrval> unboxedints(ttyp *t, int32_t low, int32_t count) {
    return make<tarrval>(t, low, std::vector<int32_t>(static_cast<size_t>(count)));
  }
  // Frees the elements that only pointers among the elements themselves
  // still hold (a record whose pointer field points at a sibling field).
  ~tarrval() override;
  const char *classname() const override { return "tarrval"; }
  // A member-wise copy shares the element list.
  ref<tmyobject> clone() const override;
  // A deep copy: every element is copied with its own computeref.
  ref<tval> computeref() override;
  std::string tracestr() const override;

  int32_t count() const { return elems_ ? elems_->count() : static_cast<int32_t>(ints_.size()); }
  // The element list (the unboxed integers become objects first).
  ref<tvallist> &elems() const {
    if (!elems_) box();
    return elems_;
  }
  // The unboxed integers, or null when the elements are objects.
  int32_t *ints() { return elems_ ? nullptr : ints_.data(); }
  bool unboxed() const { return !elems_; }
  // The element list when there is one; null while the integers are unboxed.
  tvallist *boxedlist() const { return elems_.get(); }
  // Element i; the list is first extended when i is beyond its end.
  ref<tval> &element(int32_t i);
  void append(ref<tval> v) { elems()->add(std::move(v)); }
  // Resizes an unboxed array, new elements 0.
  void resizeints(int32_t n) { ints_.resize(static_cast<size_t>(n), 0); }

  int32_t low;

protected:
  tarrval(VK k, ttyp *t) : tval(k, t), low(0), elems_(make<tvallist>()) {}
  void deepcopy_into(tarrval &copy) const;

private:
  void box() const;
  // Representation only: boxing changes no element's value.
  mutable ref<tvallist> elems_;
  mutable std::vector<int32_t> ints_;
};

class trecordval : public tarrval {
public:
  explicit trecordval(ttyp *t) : tarrval(VK::record, t) {}
  const char *classname() const override { return "trecordval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new trecordval(*this)); }
  ref<tval> computeref() override;

protected:
  trecordval(VK k, ttyp *t) : tarrval(k, t) {}
};

class tclassval final : public trecordval {
public:
  explicit tclassval(ttyp *classtype) : trecordval(VK::classval, classtype) {}
  const char *classname() const override { return "tclassval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tclassval(*this)); }
  // A copy is a new instance with default fields.
  ref<tval> computeref() override;
};

class tfuncentry;
// A script routine passed as a value (routine parameters).
class tfuncval final : public tval {
public:
  explicit tfuncval(ref<tfuncentry> e);
  ~tfuncval() override;
  const char *classname() const override { return "tfuncval"; }
  ref<tmyobject> clone() const override;
  // A routine parameter computes to the routine passed in.
  ref<tval> compute() override;
  ref<tval> computeref() override;
  ref<tfuncentry> entry;
};

// Called by an array or a pointer that is about to let go of `list`:
// frees the list's elements when only pointers among them still hold it.
void release_selfheld(tvallist *list);

// Extends a list so that slot `index` exists (arrays grow on assignment).
// A slot beyond a generous bound is a run-time fault rather than an
// allocation that would exhaust the machine's memory.
void grow_to_index(tvallist &list, int32_t index);
constexpr int32_t kMaxGrowIndex = 1 << 26;

// The text of a value: a string's text, a character as one character,
// anything else empty.
std::string textof(const tval *v);
// A run-time type-cast fault naming the class that was found.
[[noreturn]] void castfault(const tval *v, const char *wanted);

// Real number in the general format with up to `precision` significant digits.
std::string format_general(double x, int precision);

}  // namespace tv
