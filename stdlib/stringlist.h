// The predeclared string-list class `tstringlist`: its class type, its
// value (a shared list of strings) and the dispatcher that carries out the
// methods by number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/classes.h"
#include "stdlib/stringindex.h"

namespace tv {

// Method numbers of the string-list class, in the order of its method table.
enum tstringlistmethod : int32_t {
  SL_CREATE = 100,
  SL_ADD,
  SL_GET,
  SL_PUT,
  SL_COUNT,
  SL_GETCAPACITY,
  SL_PUTCAPACITY,
  SL_CLEAR,
  SL_DELETE,
  SL_INDEXOF,
  SL_INSERT,
  SL_SAVETOFILE,
  SL_LOADFROMFILE,
  SL_SORT,
  SL_INDEXOFNAME,
  SL_GETSORTED,
  SL_PUTSORTED,
  SL_GETCASESENSITIVE,
  SL_PUTCASESENSITIVE,
  SL_GETVALUE,
  SL_PUTVALUE,
  SL_GETNAME,
};

// The strings themselves; every string-list value naming the same list
// holds the same object. The capacity is the number of strings the list
// has room for: it grows with the strings (never below their count), can
// be raised by the script, and `clear` gives the room back.
//
// Strings compare ignoring letter case unless `casesensitive` is set. A
// sorted list keeps its strings in that order: `add` puts a string in its
// place and ignores a string equal to one already there, and changing a
// string in place is refused. Lookups by string and by name go through
// hash tables that are kept up to date by changes at the end or in place
// and rebuilt at the next lookup after any other change.
class tstrings final : public tmyobject {
public:
  const char *classname() const override { return "tstrings"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tstrings(*this)); }

  int32_t count() const noexcept { return static_cast<int32_t>(l.size()); }
  int32_t getcapacity() const noexcept { return capacity; }
  // Requests below the count are clamped to the count.
  void setcapacity(int32_t n) noexcept { capacity = n < count() ? count() : n; }
  // List positions are 0-based; a position outside the list is a list
  // index fault (for insert, count itself is allowed and appends).
  const std::string &get(int32_t i) const;
  void put(int32_t i, std::string s);
  void add(std::string s);
  void insert(int32_t i, std::string s);
  void remove(int32_t i);
  void clear() noexcept;
  // Replaces all strings (a sorted list sorts them and keeps the first of
  // equal ones).
  void assign(std::vector<std::string> lines);
  // First string equal to s under the case rule, -1 when none.
  int32_t indexof(std::string_view s);

  // "name=value" strings: the name is the part before the first "=" (a
  // string without "=" has no name).
  int32_t indexofname(std::string_view name);
  std::string name(int32_t i) const;
  // The text after "name=" of the first string with that name; empty when
  // none.
  std::string value(std::string_view name);
  // Replaces the first string with that name by "name=value", or adds it.
  void setvalue(std::string_view name, std::string_view value);

  // Stable sort under the case rule.
  void sort();
  bool issorted() const noexcept { return sorted; }
  void setsorted(bool on);
  bool iscasesensitive() const noexcept { return casesensitive; }
  void setcasesensitive(bool on);

  std::vector<std::string> l;
  int32_t capacity = 0;

private:
  void changed() noexcept;  // drops both lookup tables
  void grow();              // capacity follows the count

  bool sorted = false;
  bool casesensitive = false;
  tstringindex bytext{&wholekey};
  tstringindex byname{&namekey};
  static bool wholekey(std::string_view s, std::string_view &key);
  static bool namekey(std::string_view s, std::string_view &key);
};

class tstringlisttyp final : public tclasstyp {
public:
  tstringlisttyp();
  const char *classname() const override { return "tstringlisttyp"; }
  ref<tval> genval() const override;
};

// A string-list value: a reference to one shared list.
class tstringlistval final : public tlval {
public:
  explicit tstringlistval(ttyp *t, ref<tstrings> s = make<tstrings>())
      : tlval(VK::stringlist, t), list(std::move(s)) {}
  const char *classname() const override { return "tstringlistval"; }
  ref<tmyobject> clone() const override { return ref<tmyobject>(new tstringlistval(*this)); }
  // The copy names the same list.
  ref<tval> computeref() override { return ref<tval>(new tstringlistval(*this)); }
  ref<tstrings> list;
};

// The class type of `tstringlist` (null before registration).
extern tstringlisttyp *stringlisttype;

// Carries out string-list method `method` on the value of `object`.
ref<tval> stringlist_dispatch(tval *object, int32_t method, tvallist *args);

// Builds the class (methods and properties in table order, `strings` the
// default property) and declares the name `tstringlist`.
void register_stringlist_class();

}  // namespace tv
