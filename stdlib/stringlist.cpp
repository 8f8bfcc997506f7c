// The string-list class: list operations, the method dispatcher, the list
// files (one string a line, CR LF line ends) and the class registration.
#include "stdlib/stringlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "runtime/safefile.h"
#include "runtime/symbols.h"
#include "stdlib/args.h"

namespace tv {

// Null until register_stringlist_class runs; SL_CREATE hands it to every value it makes, so
// registration has to come first.
tstringlisttyp *stringlisttype = nullptr;

// tstrings

bool tstrings::wholekey(std::string_view s, std::string_view &key) {
  key = s;
  return true;
}

// The key is a view into s and lasts only as long as s is unchanged. Only the first "=" counts:
// "a=b=c" has the name "a", and "=x" has an empty name, which is still a name.
bool tstrings::namekey(std::string_view s, std::string_view &key) {
  size_t eq = s.find('=');
  if (eq == std::string_view::npos) return false;
  key = s.substr(0, eq);
  return true;
}

// Needed whenever strings other than the last change position, because the table slots store
// positions.
void tstrings::changed() noexcept {
  bytext.drop();
  byname.drop();
}

// Only ever raises the capacity, so room the script asked for stays when the list is shorter.
void tstrings::grow() {
  if (capacity < count()) capacity = count();
}

namespace {

[[noreturn]] void sortedfault() {
  fault("Stringliste ist sortiert: Einfuegen oder Ersetzen an einer Stelle ist nicht erlaubt");
}

// Called before a string goes in: positions and the count are int32_t, so a list of INT32_MAX
// strings takes no more.
void checkroom(int32_t count) {
  if (count == INT32_MAX) fault("Bereichsueberschreitung: die Stringliste ist voll");
}

}  // namespace

const std::string &tstrings::get(int32_t i) const {
  if (i < 0 || i >= count()) list_index_fault(i);
  return l[static_cast<size_t>(i)];
}

void tstrings::put(int32_t i, std::string s) {
  if (i < 0 || i >= count()) list_index_fault(i);
  if (sorted) sortedfault();
  std::string &slot = l[static_cast<size_t>(i)];
  // Both tables read the old string at i from l to take its key out, so the assignment has to come
  // last.
  bytext.replaced(l, s, i);
  byname.replaced(l, s, i);
  slot = std::move(s);
}

void tstrings::add(std::string s) {
  checkroom(count());
  if (sorted) {
    // Finds the first string not below s. In "a", "c" a new "b" stops at "c" and goes in before
    // it, which shifts positions and drops the tables; a new "d" reaches the end and takes the
    // append path below, which keeps them.
    auto at = std::lower_bound(l.begin(), l.end(), s, [this](const std::string &x, const std::string &y) {
      return comparetext(x, y, casesensitive) < 0;
    });
    if (at != l.end() && comparetext(*at, s, casesensitive) == 0) return;  // equal strings are kept once
    if (at != l.end()) {
      l.insert(at, std::move(s));
      changed();
      grow();
      return;
    }
  }
  const int32_t pos = count();
  // The tables are told before the push, while l still holds only the earlier strings; pos is the
  // place the new one will get.
  bytext.appended(l, s, pos);
  byname.appended(l, s, pos);
  l.push_back(std::move(s));
  grow();
}

void tstrings::insert(int32_t i, std::string s) {
  if (i < 0 || i > count()) list_index_fault(i);
  // Comes before the append case, so a sorted list refuses an insert even at its end.
  if (sorted) sortedfault();
  if (i == count()) return add(std::move(s));
  checkroom(count());
  l.insert(l.begin() + i, std::move(s));
  changed();
  grow();
}

void tstrings::remove(int32_t i) {
  if (i < 0 || i >= count()) list_index_fault(i);
  // Removing the last string moves no other, so the tables can be adjusted, and that must happen
  // while the string is still in l. Any other removal shifts the strings behind it.
  if (i == count() - 1) {
    bytext.removedlast(l);
    byname.removedlast(l);
  } else {
    changed();
  }
  l.erase(l.begin() + i);
}

// The sorted and case settings stay as they are; only strings, room and tables go.
void tstrings::clear() noexcept {
  l.clear();
  l.shrink_to_fit();
  capacity = 0;
  changed();
}

void tstrings::assign(std::vector<std::string> lines) {
  clear();
  l = std::move(lines);
  // Set before equal strings are dropped, so a sorted list given 5 lines, two of them equal, ends
  // with 4 strings and a capacity of 5.
  capacity = count();
  if (sorted) {
    sort();
    auto same = [this](const std::string &x, const std::string &y) { return comparetext(x, y, casesensitive) == 0; };
    // unique removes only neighbours, hence the sort first; as that sort is stable, the string
    // that came first in the input is the one kept.
    l.erase(std::unique(l.begin(), l.end(), same), l.end());
  }
}

int32_t tstrings::indexof(std::string_view s) {
  if (!sorted) return bytext.find(l, s, casesensitive);
  // A sorted list is searched by halves: its table would be rebuilt after
  // every add that lands before the end.
  auto at = std::lower_bound(l.begin(), l.end(), s, [this](const std::string &x, std::string_view y) {
    return comparetext(x, y, casesensitive) < 0;
  });
  // The search stops at the first string not below s, which may be a greater one: looking for "b"
  // in "a", "c" stops at "c", and the comparison turns that into -1.
  return at != l.end() && comparetext(*at, s, casesensitive) == 0 ? static_cast<int32_t>(at - l.begin()) : -1;
}

// Uses the table even for a sorted list, because the order of whole strings is not the order of
// names: "a!=1" sorts before "a=1", though the name "a" comes before "a!".
int32_t tstrings::indexofname(std::string_view name) { return byname.find(l, name, casesensitive); }

// Gives an empty text both for a string without "=" and for one that starts with it.
std::string tstrings::name(int32_t i) const {
  std::string_view key;
  return namekey(get(i), key) ? std::string(key) : std::string();
}

std::string tstrings::value(std::string_view name) {
  int32_t i = indexofname(name);
  return i < 0 ? std::string() : l[static_cast<size_t>(i)].substr(name.size() + 1);
}

void tstrings::setvalue(std::string_view name, std::string_view value) {
  std::string line;
  line.reserve(name.size() + 1 + value.size());
  line.append(name).append(1, '=').append(value);
  int32_t i = indexofname(name);
  if (i < 0) return add(std::move(line));
  // put refuses a sorted list, so this case needs its own way. If the new line equals another
  // string, add ignores it and the list ends one shorter.
  if (sorted) {
    // A new value may move the string (another string of the same name
    // may follow it): it is taken out and added in its place.
    remove(i);
    return add(std::move(line));
  }
  put(i, std::move(line));
}

// Does not look at the sorted flag, so setsorted and setcasesensitive can call it to restore the
// order.
void tstrings::sort() {
  std::stable_sort(l.begin(), l.end(), [this](const std::string &x, const std::string &y) {
    return comparetext(x, y, casesensitive) < 0;
  });
  changed();
}

void tstrings::setsorted(bool on) {
  // The binary searches in add and indexof rely on the order, so it is made before the flag is
  // set. Switching off leaves the strings where they are.
  if (on && !sorted) sort();
  sorted = on;
}

void tstrings::setcasesensitive(bool on) {
  if (on == casesensitive) return;
  casesensitive = on;
  changed();
  // The order depends on the case rule: "a", "B" is right without case, but with case "B" (66)
  // comes before "a" (97). Without a new sort the binary searches would miss strings.
  if (sorted) sort();
}

// The class type and its values

tstringlisttyp::tstringlisttyp() : tclasstyp(TK::stringlist, &stringlist_dispatch) {}

// Each call gives a value with a new empty list of its own, from the constructor's default
// argument.
ref<tval> tstringlisttyp::genval() const {
  return make<tstringlistval>(const_cast<tstringlisttyp *>(this));
}

// List files

namespace {

std::string sysreason(int err) { return std::strerror(err); }

// Writes the strings, each ended by CR LF, through a temporary file that
// replaces the target only when all of them were written.
void savelist(const tstrings &list, const std::string &name) {
  tsafefile file(name, 0666);
  for (const std::string &s : list.l) {
    file.out().write(s);
    file.out().write("\n");
    file.check();
  }
  file.commit();
}

// The lines of a file; CR LF, LF and CR each end a line, and a last line
// without an end counts as well.
std::vector<std::string> loadlines(const std::string &name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fault("Datei '" + name + "' kann nicht geoeffnet werden: " + sysreason(errno));
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal has failed only for now and is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may overwrite errno.
      int err = errno;
      ::close(fd);
      fault("Datei '" + name + "' kann nicht gelesen werden: " + sysreason(err));
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);

  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  // For "a", CR, LF, CR, "b" the lines are "a", an empty one and "b": the LF right after a CR is
  // skipped with it, while the second CR ends a line of its own.
  while (i < data.size()) {
    char c = data[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(data, start, i - start);
    ++i;
    if (c == '\r' && i < data.size() && data[i] == '\n') ++i;
    start = i;
  }
  // Text after the last line end is a line too; a file that stops at a line end adds no empty
  // line, and an empty file gives none.
  if (start < data.size()) lines.emplace_back(data, start, data.size() - start);
  if (lines.size() > static_cast<size_t>(INT32_MAX)) fault("Bereichsueberschreitung: die Stringliste ist voll");
  return lines;
}

ref<tstringlistval> objectof(tval *object) {
  // The object expression is evaluated here, once per method call. The kind check that follows is
  // what makes the static_cast valid.
  ref<tval> v = object ? deref_once(object->compute()) : nullptr;
  if (!v || v->vk != VK::stringlist) castfault(v.get(), "tstringlistval");
  return ref<tstringlistval>(static_cast<tstringlistval *>(v.get()));
}

std::string textpar(tvallist *args, int32_t i) { return getstringpar(args, i)->text; }

// A switch: any ordinal value, on when not 0.
bool flagpar(tvallist *args, int32_t i) {
  targ a = knownpar(args, i);
  if (!a.value->isordinal()) argfail(M::wrong_param_type);
  return static_cast<tordinalval *>(a.value.get())->ord != 0;
}

}  // namespace

ref<tval> stringlist_dispatch(tval *object, int32_t method, tvallist *args) {
  // Answered before the object is looked at, since creating a value needs none.
  if (method == SL_CREATE) return make<tstringlistval>(stringlisttype);
  // The range runs from the first to the last number after SL_CREATE, so a method added to the
  // enum has to stay within it or move this bound.
  if (method < SL_ADD || method > SL_GETNAME) return nullptr;
  // `self` keeps the value (and so its list) alive while the method runs.
  ref<tstringlistval> self = objectof(object);
  tstrings &list = *self->list;
  switch (method) {
    case SL_ADD:
      list.add(textpar(args, 0));
      return nullptr;
    case SL_GET:
      return make<tstringval>(list.get(getintpar(args, 0)));
    case SL_PUT: {
      // Fetched in its own statement because C++ does not fix the order in which call arguments
      // are evaluated; insert and putvalue do the same.
      int32_t i = getintpar(args, 0);
      list.put(i, textpar(args, 1));
      return nullptr;
    }
    case SL_COUNT:
      return make<tintval>(list.count());
    case SL_GETCAPACITY:
      return make<tintval>(list.getcapacity());
    case SL_PUTCAPACITY:
      list.setcapacity(getintpar(args, 0));
      return nullptr;
    case SL_CLEAR:
      list.clear();
      return nullptr;
    case SL_DELETE:
      list.remove(getintpar(args, 0));
      return nullptr;
    case SL_INDEXOF:
      return make<tintval>(list.indexof(textpar(args, 0)));
    case SL_INSERT: {
      int32_t i = getintpar(args, 0);
      list.insert(i, textpar(args, 1));
      return nullptr;
    }
    case SL_SAVETOFILE:
      savelist(list, textpar(args, 0));
      return nullptr;
    case SL_LOADFROMFILE: {
      // The whole file is read before assign clears the list, so a file that cannot be read leaves
      // the old strings in place.
      list.assign(loadlines(textpar(args, 0)));
      return nullptr;
    }
    case SL_SORT:
      list.sort();
      return nullptr;
    case SL_INDEXOFNAME:
      return make<tintval>(list.indexofname(textpar(args, 0)));
    case SL_GETSORTED:
      return make<tenumval>(list.issorted() ? 1 : 0, stdt.boolean);
    case SL_PUTSORTED:
      list.setsorted(flagpar(args, 0));
      return nullptr;
    case SL_GETCASESENSITIVE:
      return make<tenumval>(list.iscasesensitive() ? 1 : 0, stdt.boolean);
    case SL_PUTCASESENSITIVE:
      list.setcasesensitive(flagpar(args, 0));
      return nullptr;
    case SL_GETVALUE:
      return make<tstringval>(list.value(textpar(args, 0)));
    case SL_PUTVALUE: {
      std::string name = textpar(args, 0);
      list.setvalue(name, textpar(args, 1));
      return nullptr;
    }
    case SL_GETNAME:
      return make<tstringval>(list.name(getintpar(args, 0)));
    default:
      return nullptr;
  }
}

void register_stringlist_class() {
  auto *c = newtype<tstringlisttyp>();
  stringlisttype = c;
  // No numbers are passed here, so the order of these calls must match the enum: create is 100,
  // add 101, and so on. A call moved or left out would shift every method after it.
  c->addmethod("create", c);
  c->addmethod("add", nullptr);
  c->addmethod("get", stdt.string);
  c->addmethod("put", nullptr);
  c->addmethod("count", stdt.integer);
  c->addmethod("getcapacity", stdt.integer);
  c->addmethod("putcapacity", nullptr);
  c->addmethod("clear", nullptr);
  c->addmethod("delete", nullptr);
  c->addmethod("indexof", stdt.integer);
  c->addmethod("insert", nullptr);
  c->addmethod("savetofile", nullptr);
  c->addmethod("loadfromfile", nullptr);
  c->addmethod("sort", nullptr);
  c->addmethod("indexofname", stdt.integer);
  c->addmethod("getsorted", stdt.boolean);
  c->addmethod("putsorted", nullptr);
  c->addmethod("getcasesensitive", stdt.boolean);
  c->addmethod("putcasesensitive", nullptr);
  c->addmethod("getvalue", stdt.string);
  c->addmethod("putvalue", nullptr);
  c->addmethod("getname", stdt.string);
  c->addproperty(SL_GET, SL_PUT, "strings", true, stdt.string);
  c->addproperty(SL_GETCAPACITY, SL_PUTCAPACITY, "capacity", false, stdt.integer);
  c->addproperty(SL_GETSORTED, SL_PUTSORTED, "sorted", false, stdt.boolean);
  c->addproperty(SL_GETCASESENSITIVE, SL_PUTCASESENSITIVE, "casesensitive", false, stdt.boolean);
  c->addproperty(SL_GETVALUE, SL_PUTVALUE, "values", false, stdt.string);
  // The 0 stands where the other properties name their put method; the class has no method that
  // sets a name.
  c->addproperty(SL_GETNAME, 0, "names", false, stdt.string);
  declareclass("tstringlist", c);
}

}  // namespace tv
