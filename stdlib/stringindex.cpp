// The lookup table of a string list.
#include "stdlib/stringindex.h"

namespace tv {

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

int comparetext(std::string_view a, std::string_view b, bool casesensitive) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (!casesensitive) {
      x = foldcase(x);
      y = foldcase(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

size_t tkeyhash::operator()(std::string_view s) const noexcept {
  // FNV-1a over the (folded) bytes.
  uint64_t h = 14695981039346656037ull;
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    h = (h ^ (casesensitive ? c : foldcase(c))) * 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

tstringindex::tstringindex(tkeyof keyof) : keyof_(keyof) {}

void tstringindex::drop() noexcept {
  tmap().swap(map_);
  built_ = false;
}

int32_t tstringindex::find(const std::vector<std::string> &l, std::string_view key, bool casesensitive) {
  if (built_ && map_.hash_function().casesensitive != casesensitive) drop();
  if (!built_) {
    map_ = tmap(l.size(), tkeyhash{casesensitive}, tkeyequal{casesensitive});
    built_ = true;
    for (size_t i = 0; i < l.size(); ++i) appended(l[i], static_cast<int32_t>(i));
  }
  auto it = map_.find(key);
  return it == map_.end() ? -1 : it->second.first;
}

void tstringindex::addkey(std::string_view key, int32_t pos) {
  auto it = map_.find(key);
  if (it == map_.end()) {
    map_.emplace(std::string(key), tentry{pos, 1});
    return;
  }
  ++it->second.count;
  if (pos < it->second.first) it->second.first = pos;
}

void tstringindex::removekey(std::string_view key, int32_t pos) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  if (--it->second.count == 0) {
    map_.erase(it);
  } else if (it->second.first == pos) {
    // The next string with this key is somewhere further on: finding it
    // costs a scan, so the table is rebuilt at the next lookup instead.
    drop();
  }
}

void tstringindex::appended(std::string_view s, int32_t pos) {
  std::string_view key;
  if (built_ && keyof_(s, key)) addkey(key, pos);
}

void tstringindex::replaced(std::string_view old, std::string_view now, int32_t pos) {
  if (!built_) return;
  std::string_view oldkey, newkey;
  const bool hadkey = keyof_(old, oldkey), haskey = keyof_(now, newkey);
  if (hadkey && haskey && map_.key_eq()(oldkey, newkey)) return;
  if (hadkey) removekey(oldkey, pos);
  if (built_ && haskey) addkey(newkey, pos);
}

void tstringindex::removedlast(std::string_view s, int32_t pos) {
  std::string_view key;
  if (built_ && keyof_(s, key)) removekey(key, pos);
}

}  // namespace tv
