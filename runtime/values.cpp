// Value classes: copies, trace texts and the free list of integers.
#include "runtime/values.h"

#include <string_view>
#include <utility>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "runtime/calls.h"
#include "runtime/refs.h"
#include "runtime/symbols.h"

namespace tv {

ref<tval> tval::computeref() { return static_ref_cast<tval>(clone()); }

std::string trealval::tracestr() const { return format_general(value, 15); }

void grow_to_index(tvallist &list, int32_t index) {
  if (index < 0) list_index_fault(index);
  if (index < list.count()) return;
  if (index >= kMaxGrowIndex) fault("Index zu gross: " + std::to_string(index));
  list.setcount(index + 1);
}

void tarrval::box() const {
  auto list = make<tvallist>();
  list->setcapacity(static_cast<int32_t>(ints_.size()));
  for (int32_t v : ints_) list->add(make<tintval>(v));
  elems_ = std::move(list);
  std::vector<int32_t>().swap(ints_);
}

ref<tmyobject> tarrval::clone() const {
  box();
  return ref<tmyobject>(new tarrval(*this));
}

ref<tval> &tarrval::element(int32_t i) {
  tvallist &list = *elems();
  grow_to_index(list, i);
  return list.at(i);
}

// A pointer into an element list holds the list. Stored among the list's
// own elements (or deeper inside them), it keeps the list alive after the
// array is gone: a reference cycle. When an array or a pointer lets go of a
// list and every other holder of the list is such a pointer, which nobody
// else holds, the list is cleared, and the cycle is gone. (The value store
// is never freed, so it is never looked at.)
void release_selfheld(tvallist *list) {
  if (!list || list == valuestore || list->refcount() <= 1) return;
  int32_t inside = 0;
  // Inner lists still to scan (none for a list without arrays, so the
  // common case allocates nothing).
  std::vector<const tvallist *> todo;
  for (const tvallist *l = list; l;) {
    for (const ref<tval> &e : l->items()) {
      if (!e || e->refcount() != 1) continue;
      if (e->vk == VK::pointer && static_cast<const trefval *>(e.get())->list.get() == list) ++inside;
      if (e->vk == VK::array || e->vk == VK::record || e->vk == VK::classval) {
        const tvallist *inner = static_cast<const tarrval *>(e.get())->boxedlist();
        if (inner && inner->refcount() == 1) todo.push_back(inner);
      }
    }
    l = todo.empty() ? nullptr : todo.back();
    if (l) todo.pop_back();
  }
  // The caller still holds its own reference. The elements are let go of
  // after the list is empty, so nothing sees it half cleared.
  if (inside == list->refcount() - 1) {
    std::vector<ref<tval>> gone;
    gone.swap(list->items());
  }
}

tarrval::~tarrval() { release_selfheld(elems_.get()); }

void tarrval::deepcopy_into(tarrval &copy) const {
  copy.low = low;
  tvallist &elems = *this->elems();
  copy.elems_ = make<tvallist>();
  copy.elems_->setcapacity(elems.count());
  for (auto &e : elems.items()) copy.elems_->add(e ? e->computeref() : nullptr);
}

ref<tval> tarrval::computeref() {
  if (!elems_) return make<tarrval>(typ, low, ints_);  // unboxed integers stay unboxed
  auto c = make<tarrval>(typ, low);
  deepcopy_into(*c);
  return c;
}

ref<tval> trecordval::computeref() {
  auto c = make<trecordval>(typ);
  deepcopy_into(*c);
  return c;
}

ref<tval> tclassval::computeref() {
  if (typ) return typ->genval();
  return make<tclassval>(nullptr);
}

std::string tarrval::tracestr() const {
  std::string s;
  for (int32_t i = 0; i < count(); ++i) {
    s += "\r\n   " + std::to_string(i);
    if (!elems_) {
      s += ":tintval " + std::to_string(ints_[static_cast<size_t>(i)]);
      continue;
    }
    const tval *e = elems_->at(i).get();
    if (!e)
      s += ": NIL";
    else
      s += std::string(":") + e->classname() + " " + e->tracestr();
  }
  s += "\r\n";
  return s;
}

tfuncval::tfuncval(ref<tfuncentry> e) : tval(VK::routine, stdt.routine), entry(std::move(e)) {}
tfuncval::~tfuncval() = default;
ref<tmyobject> tfuncval::clone() const { return ref<tmyobject>(new tfuncval(*this)); }
ref<tval> tfuncval::computeref() { return make<tfuncval>(entry); }
ref<tval> tfuncval::compute() {
  tfuncentry *target = entry ? calltarget(entry.get()) : nullptr;
  if (target == entry.get()) return ref<tval>(this);
  return make<tfuncval>(ref<tfuncentry>(target));
}

std::string textof(const tval *v) {
  if (!v) return {};
  if (v->vk == VK::string) return static_cast<const tstringval *>(v)->text;
  if (v->vk == VK::character) return static_cast<const tcharval *>(v)->text();
  return {};
}

namespace {
// The script's word for a value class, for messages.
std::string_view scriptword(std::string_view cls) {
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"tintval", "integer"},        {"tstringval", "string"},      {"trealval", "real"},
      {"tcharval", "char"},          {"tenumval", "Aufzaehlungswert"}, {"tsetval", "Menge"},
      {"tpatval", "Muster"},         {"tfileval", "Datei"},         {"tarrval", "Feld"},
      {"trecordval", "Record"},      {"tclassval", "Objekt"},       {"tfuncval", "Routine"},
      {"trefval", "Zeiger"},         {"tvarval", "Zeiger"},         {"tindexval", "Zeiger"},
      {"trecelementval", "Zeiger"},  {"tderefval", "Zeiger"},       {"tadressval", "Zeiger"},
      {"tstringindexval", "Zeiger"}, {"tstringlistval", "tstringlist"}, {"tfinddataval", "tsearchrec"},
      {"tiv", "Variable fuer iv"},   {"tsv", "Variable fuer sv"},
  };
  for (const auto &[c, word] : kWords)
    if (c == cls) return word;
  return cls;
}
}  // namespace

void castfault(const tval *v, const char *wanted) {
  fault(std::string("Ungueltige Typumwandlung: ") + std::string(v ? scriptword(v->classname()) : "nichts") +
        " statt " + std::string(scriptword(wanted)));
}

std::string format_general(double x, int precision) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0) return "0";
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, x);
  // buf: [-]d.ddde[+-]xx
  std::string s(buf);
  bool neg = s[0] == '-';
  if (neg) s.erase(0, 1);
  size_t epos = s.find('e');
  int exp = std::atoi(s.c_str() + epos + 1);
  std::string digits;
  for (size_t i = 0; i < epos; ++i)
    if (s[i] != '.') digits += s[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string r;
  if (exp >= precision || std::fabs(x) < 0.00001) {
    r = digits.substr(0, 1);
    if (digits.size() > 1) r += "." + digits.substr(1);
    r += "E" + std::to_string(exp);
  } else if (exp < 0) {
    r = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  } else {
    size_t intlen = static_cast<size_t>(exp) + 1;
    if (digits.size() <= intlen)
      r = digits + std::string(intlen - digits.size(), '0');
    else
      r = digits.substr(0, intlen) + "." + digits.substr(intlen);
  }
  return neg ? "-" + r : r;
}

}  // namespace tv
