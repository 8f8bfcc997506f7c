// The string-list class: list operations, the method dispatcher, the list
// files (one string a line, CR LF line ends) and the class registration.
#include "stdlib/stringlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "runtime/safefile.h"
#include "runtime/symbols.h"
#include "stdlib/args.h"

namespace tv {

tstringlisttyp *stringlisttype = nullptr;

// tstrings

namespace {

// Letter case in the Windows-1252 code page: ASCII letters, the accented
// capitals 0xC0..0xDE (without the multiplication sign 0xD7) and the four
// pairs Š/š, Œ/œ, Ž/ž and Ÿ/ÿ.
unsigned char foldcase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

bool sametext(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldcase(static_cast<unsigned char>(a[i])) != foldcase(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

const std::string &tstrings::get(int32_t i) const {
  if (i < 0 || i >= count()) list_index_fault(i);
  return l[static_cast<size_t>(i)];
}

void tstrings::put(int32_t i, std::string s) {
  if (i < 0 || i >= count()) list_index_fault(i);
  l[static_cast<size_t>(i)] = std::move(s);
}

void tstrings::add(std::string s) {
  if (count() == INT32_MAX) fault("Bereichsueberschreitung: die Stringliste ist voll");
  l.push_back(std::move(s));
  if (capacity < count()) capacity = count();
}

void tstrings::insert(int32_t i, std::string s) {
  if (i < 0 || i > count()) list_index_fault(i);
  if (count() == INT32_MAX) fault("Bereichsueberschreitung: die Stringliste ist voll");
  l.insert(l.begin() + i, std::move(s));
  if (capacity < count()) capacity = count();
}

void tstrings::remove(int32_t i) {
  if (i < 0 || i >= count()) list_index_fault(i);
  l.erase(l.begin() + i);
}

void tstrings::clear() noexcept {
  l.clear();
  l.shrink_to_fit();
  capacity = 0;
}

int32_t tstrings::indexof(const std::string &s) const {
  for (size_t i = 0; i < l.size(); ++i)
    if (sametext(l[i], s)) return static_cast<int32_t>(i);
  return -1;
}

// The class type and its values

tstringlisttyp::tstringlisttyp() : tclasstyp(TK::stringlist, &stringlist_dispatch) {}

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
    file.out().write("\r\n");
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
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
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
  if (start < data.size()) lines.emplace_back(data, start, data.size() - start);
  if (lines.size() > static_cast<size_t>(INT32_MAX)) fault("Bereichsueberschreitung: die Stringliste ist voll");
  return lines;
}

ref<tstringlistval> objectof(tval *object) {
  ref<tval> v = object ? deref_once(object->compute()) : nullptr;
  if (!v || v->vk != VK::stringlist) castfault(v.get(), "tstringlistval");
  return ref<tstringlistval>(static_cast<tstringlistval *>(v.get()));
}

std::string textpar(tvallist *args, int32_t i) { return getstringpar(args, i)->text; }

}  // namespace

ref<tval> stringlist_dispatch(tval *object, int32_t method, tvallist *args) {
  if (method == SL_CREATE) return make<tstringlistval>(stringlisttype);
  if (method < SL_ADD || method > SL_LOADFROMFILE) return nullptr;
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
      std::vector<std::string> lines = loadlines(textpar(args, 0));
      list.clear();
      list.l = std::move(lines);
      list.capacity = list.count();
      return nullptr;
    }
    default:
      return nullptr;
  }
}

void register_stringlist_class() {
  auto *c = newtype<tstringlisttyp>();
  stringlisttype = c;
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
  c->addproperty(SL_GET, SL_PUT, "strings", true, stdt.string);
  c->addproperty(SL_GETCAPACITY, SL_PUTCAPACITY, "capacity", false, stdt.integer);
  declareclass("tstringlist", c);
}

}  // namespace tv
