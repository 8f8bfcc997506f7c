// The lookup table of a string list.
#include "stdlib/stringindex.h"

#include <cstring>

#include "runtime/textmode.h"

namespace tv {

namespace {

// Letter case in the Windows-1252 code page: ASCII letters, the accented
// capitals 0xC0..0xDE (without the multiplication sign 0xD7) and the four
// pairs Š/š, Œ/œ, Ž/ž and Ÿ/ÿ.
constexpr unsigned char lowerof(unsigned c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return static_cast<unsigned char>(c);
  }
}

struct tfoldtable {
  unsigned char to[256];
  constexpr tfoldtable() : to() {
    for (unsigned c = 0; c < 256; ++c) to[c] = lowerof(c);
  }
};
constexpr tfoldtable kFold;

constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

uint64_t mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * kMul;
  return h ^ (h >> 29);
}

// In UTF-8 mode the bytes fold as ASCII only (the bytes of a multi-byte
// character are no Windows-1252 letters); its characters fold by code point.
struct tasciifoldtable {
  unsigned char to[256];
  constexpr tasciifoldtable() : to() {
    for (unsigned c = 0; c < 256; ++c) to[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
};
constexpr tasciifoldtable kAsciiFold;

const unsigned char *foldtable() { return utf8mode() ? kAsciiFold.to : kFold.to; }

// UTF-8: the text with every character folded (utf8::fold), for keys that
// are not ASCII.
std::string foldedtext(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const utf8::tdecoded d = utf8::decode(s, i);
    utf8::append(out, utf8::fold(d.code));
    i += static_cast<size_t>(d.len);
  }
  return out;
}

}  // namespace

unsigned char foldcase(unsigned char c) { return foldtable()[c]; }

int comparetext(std::string_view a, std::string_view b, bool casesensitive) {
  if (casesensitive) {
    int c = a.compare(b);  // bytes compare as unsigned characters
    return c < 0 ? -1 : c > 0;
  }
  if (utf8mode() && !(utf8::isascii(a) && utf8::isascii(b)))
    return comparetext(foldedtext(a), foldedtext(b), true);
  const unsigned char *fold = foldtable();
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = fold[static_cast<unsigned char>(a[i])], y = fold[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Eight bytes at a time; letters folded first when case does not matter.
uint64_t tstringindex::hashof(std::string_view key) const {
  // UTF-8 without case: the folded text's hash, so that keys that fold
  // alike meet (their byte lengths may differ).
  if (!casesensitive_ && utf8mode() && !utf8::isascii(key)) return hashtext(foldedtext(key), true);
  return hashtext(key, casesensitive_);
}

uint64_t tstringindex::hashtext(std::string_view key, bool casesensitive) noexcept {
  const unsigned char *fold = foldtable();
  uint64_t h = key.size() * kMul;
  size_t i = 0;
  unsigned char buf[8];
  for (; i + 8 <= key.size(); i += 8) {
    std::memcpy(buf, key.data() + i, 8);
    if (!casesensitive)
      for (unsigned char &c : buf) c = fold[c];
    uint64_t w;
    std::memcpy(&w, buf, 8);
    h = mix(h, w);
  }
  uint64_t w = 0;
  for (size_t k = 0; i < key.size(); ++i, ++k) {
    unsigned char c = static_cast<unsigned char>(key[i]);
    w |= uint64_t{casesensitive ? c : fold[c]} << (8 * k);
  }
  return mix(h, w) * kMul;
}

bool tstringindex::samekey(const tlines &l, const tslot &s, std::string_view key) const {
  std::string_view k;
  keyof_(l[static_cast<size_t>(s.first)], k);
  // Without case in UTF-8, keys that fold alike may differ in bytes (k and
  // the Kelvin sign).
  const bool samesize = k.size() == key.size() || (!casesensitive_ && utf8mode());
  return samesize && comparetext(k, key, casesensitive_) == 0;
}

tstringindex::tslot *tstringindex::lookup(const tlines &l, std::string_view key, uint64_t h) {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    tslot &s = slots_[i];
    if (s.first == kEmpty) return nullptr;
    if (s.first >= 0 && s.hash == h && samekey(l, s, key)) return &s;
  }
}

void tstringindex::drop() noexcept {
  std::vector<tslot>().swap(slots_);
  used_ = 0;
  built_ = false;
}

// Twice the room, the live slots placed again (freed ones are left out).
void tstringindex::grow() {
  size_t live = 0;
  for (const tslot &s : slots_) live += s.first >= 0;
  size_t n = 16;
  while (n < 4 * (live + 1)) n *= 2;
  std::vector<tslot> old(n);
  old.swap(slots_);
  used_ = live;
  const size_t mask = n - 1;
  for (const tslot &s : old) {
    if (s.first < 0) continue;
    size_t i = s.hash & mask;
    while (slots_[i].first != kEmpty) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

int32_t tstringindex::find(const tlines &l, std::string_view key, bool casesensitive) {
  if (built_ && casesensitive_ != casesensitive) drop();
  if (!built_) {
    built_ = true;
    casesensitive_ = casesensitive;
    for (size_t i = 0; i < l.size(); ++i) appended(l, l[i], static_cast<int32_t>(i));
  }
  const tslot *s = lookup(l, key, hashof(key));
  return s ? s->first : -1;
}

void tstringindex::addkey(const tlines &l, std::string_view key, int32_t pos) {
  const uint64_t h = hashof(key);
  if (tslot *s = lookup(l, key, h)) {
    ++s->count;
    if (pos < s->first) s->first = pos;
    return;
  }
  if (2 * (used_ + 1) > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t i = h & mask;
  while (slots_[i].first >= 0) i = (i + 1) & mask;
  if (slots_[i].first == kEmpty) ++used_;
  slots_[i] = tslot{h, pos, 1};
}

void tstringindex::removekey(const tlines &l, std::string_view key, int32_t pos) {
  tslot *s = lookup(l, key, hashof(key));
  if (!s) return;
  if (--s->count == 0) {
    s->first = kGone;
  } else if (s->first == pos) {
    // The next string with this key is somewhere further on: finding it
    // costs a scan, so the table is rebuilt at the next lookup instead.
    drop();
  }
}

void tstringindex::appended(const tlines &l, std::string_view s, int32_t pos) {
  std::string_view key;
  if (built_ && keyof_(s, key)) addkey(l, key, pos);
}

void tstringindex::replaced(const tlines &l, std::string_view now, int32_t pos) {
  if (!built_) return;
  std::string_view oldkey, newkey;
  const bool hadkey = keyof_(l[static_cast<size_t>(pos)], oldkey), haskey = keyof_(now, newkey);
  if (hadkey && haskey && oldkey.size() == newkey.size() && comparetext(oldkey, newkey, casesensitive_) == 0) return;
  if (hadkey) removekey(l, oldkey, pos);
  // No slot names pos any more: the new key is compared with other strings only.
  if (built_ && haskey) addkey(l, newkey, pos);
}

void tstringindex::removedlast(const tlines &l) {
  std::string_view key;
  if (built_ && !l.empty() && keyof_(l.back(), key)) removekey(l, key, static_cast<int32_t>(l.size()) - 1);
}

}  // namespace tv
