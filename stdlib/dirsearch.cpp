// Directory search for findfirst/findnext/findclose. A search lists the
// folder of the path once and hands out the entries whose names match the
// last path component (wildcards * and ?, letters compared without case)
// and whose attributes the mask admits. The script keeps the search in a
// tsearchrec; its handle field names the search here.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "runtime/diag.h"
#include "runtime/safefile.h"
#include "runtime/textmode.h"
#include "stdlib/args.h"
#include "stdlib/io.h"
#include "stdlib/state.h"

namespace tv {

namespace {

enum : int32_t { faReadOnly = 1, faHidden = 2, faSysFile = 4, faVolumeID = 8, faDirectory = 16, faArchive = 32 };
enum : int32_t { kFileNotFound = 2, kPathNotFound = 3, kNoMoreFiles = 18, kInvalidHandle = 6 };

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The bytes of the character a name has at s: one, or in UTF-8 mode those
// of the character there.
size_t charstep(const char *s) { return utf8mode() ? utf8::charlen(std::string_view(s, strnlen(s, 4)), 0) : 1; }

bool wildmatch(const char *p, const char *s) {
  // Iterative matcher with one backtrack point for the last `*`.
  const char *star = nullptr, *retry = nullptr;
  while (*s) {
    if (*p == '*') {
      star = ++p;
      retry = s;
    } else if (*p == '?') {
      ++p;
      s += charstep(s);
    } else if (lower(*p) == lower(*s)) {
      ++p;
      ++s;
    } else if (star) {
      p = star;
      retry += charstep(retry);
      s = retry;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

// The packed date-time form: bits 25-31 year-1980, 21-24 month, 16-20 day,
// 11-15 hour, 5-10 minute, 0-4 seconds/2.
int32_t packtime(time_t t) {
  struct tm lt {};
  localtime_r(&t, &lt);
  uint32_t date = static_cast<uint32_t>(((lt.tm_year - 80) << 9) | ((lt.tm_mon + 1) << 5) | lt.tm_mday);
  uint32_t tod = static_cast<uint32_t>((lt.tm_hour << 11) | (lt.tm_min << 5) | (lt.tm_sec / 2));
  return static_cast<int32_t>((date << 16) | tod);
}

// The record's fields: time, size, attr, name, excludeattr, findhandle, finddata.
struct tsearchrecview {
  tarrval *rec;
  tval *field(int32_t i) {
    if (i >= rec->count()) return nullptr;
    return rec->elems()->at(i).get();
  }
  int32_t getint(int32_t i) {
    tval *f = field(i);
    return f && f->isordinal() ? static_cast<tordinalval *>(f)->ord : 0;
  }
  void setint(int32_t i, int32_t v) { rec->element(i) = make<tintval>(v); }
  void setname(const std::string &n) { rec->element(3) = make<tstringval>(n); }
};

tarrval *recordarg(tvallist *args, int32_t i, M wrong) {
  targ a = getvar(args, i);
  if (a.kind != AK::record) {
    errorreport(wrong);
    return nullptr;
  }
  return static_cast<tarrval *>(a.value.get());
}

int32_t deliver(int32_t handle, tsearchrecview r, int32_t notfound) {
  auto it = stdlibpart.searches.find(handle);
  if (it == stdlibpart.searches.end()) return kInvalidHandle;
  tsearch &s = it->second;
  if (s.next >= s.entries.size()) return notfound;
  const tfound &f = s.entries[s.next++];
  r.setint(0, f.time);
  r.setint(1, f.size);
  r.setint(2, f.attr);
  r.setname(f.name);
  return 0;
}

}  // namespace

ref<tval> bi_findfirst(tvallist *args) {
  std::string path = static_cast<tstringval *>(getpartyped(args, 0, VK::string).get())->text;
  int32_t mask = getintpar(args, 1);
  tarrval *rec = recordarg(args, 2, M::findfirst_param);
  if (!rec) return nullptr;
  tsearchrecview r{rec};
  size_t cut = path.rfind('/');
  std::string dir = cut == std::string::npos ? "." : (cut == 0 ? "/" : path.substr(0, cut));
  std::string pattern = cut == std::string::npos ? path : path.substr(cut + 1);
  r.setint(4, ~mask & (faHidden | faSysFile | faDirectory));
  DIR *d = opendir(dir.c_str());
  if (!d) return make<tintval>(kPathNotFound);
  tsearch s;
  while (dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if (is_temp_name(name) || !wildmatch(pattern.c_str(), name.c_str())) continue;
    struct stat st {};
    std::string full = dir == "/" ? "/" + name : dir + "/" + name;
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
    int32_t attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
    if (name.size() > 1 && name[0] == '.' && name != "..") attr |= faHidden;
    if (!(st.st_mode & S_IWUSR)) attr |= faReadOnly;
    // Directories and hidden entries only when the mask asks for them.
    if ((attr & faDirectory) && !(mask & faDirectory)) continue;
    if ((attr & faHidden) && !(mask & faHidden)) continue;
    // A directory has no size of its own.
    int32_t size = (attr & faDirectory) ? 0 : static_cast<int32_t>(st.st_size);
    s.entries.push_back({name, attr, size, packtime(st.st_mtime)});
  }
  closedir(d);
  // Entries come in name order (letters without case first), whatever
  // order the file system keeps them in.
  std::sort(s.entries.begin(), s.entries.end(), [](const tfound &a, const tfound &b) {
    const std::string &x = a.name, &y = b.name;
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
      if (lower(x[i]) != lower(y[i])) return static_cast<unsigned char>(lower(x[i])) < static_cast<unsigned char>(lower(y[i]));
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
  });
  int32_t handle = stdlibpart.nexthandle++;
  stdlibpart.searches[handle] = std::move(s);
  r.setint(5, handle);
  int32_t result = deliver(handle, r, kFileNotFound);
  if (result != 0) stdlibpart.searches.erase(handle);
  return make<tintval>(result);
}

ref<tval> bi_findnext(tvallist *args) {
  tarrval *rec = recordarg(args, 0, M::findnext_param);
  if (!rec) return nullptr;
  tsearchrecview r{rec};
  return make<tintval>(deliver(r.getint(5), r, kNoMoreFiles));
}

ref<tval> bi_findclose(tvallist *args) {
  tarrval *rec = recordarg(args, 0, M::findclose_param);
  if (!rec) return nullptr;
  stdlibpart.searches.erase(tsearchrecview{rec}.getint(5));
  return nullptr;
}

}  // namespace tv
