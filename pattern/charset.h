// Character sets of the pattern engine and the letter case of the
// Windows-1252 code page. A set holds byte codes in Windows-1252 mode; in
// UTF-8 mode it holds code points: those below 256 in the bitset, the rest
// in the shared wide part (see runtime/textmode.h).
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "runtime/textmode.h"

namespace tv {

// Upper and lower case in Windows-1252: ASCII letters, the accented
// letters 0xC0..0xFE (without the signs 0xD7/0xF7; 0xDF has no capital)
// and the pairs 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E, 0x9F/0xFF. In UTF-8 mode
// only the ASCII letters: the bytes of multi-byte characters stay as they
// are (their case is that of the code point, see utf8::fold).
uint8_t upcase(uint8_t c);
uint8_t lowcase(uint8_t c);

struct tcharset {
  uint64_t w[4] = {0, 0, 0, 0};
  twideptr wide;  // UTF-8 mode: code points from 256 up

  bool has(uint8_t c) const { return (w[c >> 6] >> (c & 63)) & 1; }
  bool hascode(int32_t c) const {
    return c >= 0 && (c < 256 ? has(static_cast<uint8_t>(c)) : wide && wide->has(c));
  }
  void add(uint8_t c) { w[c >> 6] |= uint64_t{1} << (c & 63); }
  void addcode(int32_t c);
  void addall(const tcharset &o);
  bool empty() const { return !(w[0] | w[1] | w[2] | w[3]) && !wide; }
  // The members below 256.
  int count() const;

  static tcharset of(const std::bitset<256> &b, twideptr wide = nullptr);
  // The characters of a text (decoded in UTF-8 mode).
  static tcharset of(std::string_view chars);
  // Windows-1252: every c whose upper or lower case form is in the set.
  // UTF-8: the set's members folded (utf8::fold); a character c is in the
  // set without case when fold(c) is in this one.
  tcharset folded() const;
  // The bytes a character of the set can start with: in UTF-8 the ASCII
  // members, and every byte from 0x80 when a member is not ASCII.
  tcharset startbytes() const;
  // The same without letter case (UTF-8: any byte from 0x80, for a
  // character beyond ASCII may fold to an ASCII letter).
  tcharset foldedstartbytes() const;
};

// A node's set in both case modes. In UTF-8 the folded set is worked out
// when a match without letter case first needs it.
struct tcaseset {
  tcharset exact, folded;  // folded: Windows-1252 only
  explicit tcaseset(const tcharset &s = {}) : exact(s), folded(utf8mode() ? tcharset{} : s.folded()) {
    if (!utf8mode()) return;
    // The byte tests of runs of ASCII: any byte from 0x80 ends a run both of
    // members and of non-members.
    asciimembers.w[0] = asciinonmembers.w[0] = s.w[0];
    asciimembers.w[1] = asciinonmembers.w[1] = s.w[1];
    asciinonmembers.w[2] = asciinonmembers.w[3] = ~uint64_t{0};
  }
  const tcharset &get(bool ignorecase) const { return ignorecase ? folded : exact; }
  // UTF-8: the set for a byte loop over ASCII, for a run of members
  // (inset) or of non-members.
  const tcharset &asciilane(bool inset) const { return inset ? asciimembers : asciinonmembers; }
  tcharset asciimembers, asciinonmembers;
  // Whether character `code` is in the set.
  bool test(bool ignorecase, int32_t code) const {
    if (!ignorecase) return exact.hascode(code);
    if (!utf8mode()) return folded.has(static_cast<uint8_t>(code));
    if (!foldedcodes_) foldedcodes_ = std::make_shared<const tcharset>(exact.folded());
    return foldedcodes_->hascode(utf8::fold(code));
  }

private:
  mutable std::shared_ptr<const tcharset> foldedcodes_;
};

}  // namespace tv
