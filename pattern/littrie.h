// The literals of an alternation in one trie: at a cursor one walk along
// the subject finds every alternative that matches there, so the lowest
// (the one the alternation tries first) is known without trying the others
// one by one. The match entry also scans for start positions with it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tv {

class tliteraltrie {
public:
  // The words in alternative order (none empty). With `fold`, letters
  // compare without regard to case.
  tliteraltrie(const std::vector<std::string_view> &words, bool fold);
  // Whether the table for these words stays small (a few MB at most): the
  // alternation tries its words in turn otherwise.
  static bool small(const std::vector<std::string_view> &words);

  // The lowest alternative above `after` that matches at c within the
  // first `room` characters of s + c; its length in len. -1: none.
  int32_t lowestat(const char *s, int64_t room, int32_t after, int32_t &len) const;
  // The first position from c on (before end) where some word matches
  // whole before end; end when there is none.
  int64_t findfrom(const char *s, int64_t c, int64_t end) const;

private:
  int32_t child(int32_t node, uint8_t ch) const {
    const uint16_t k = class_[ch];
    return k ? next_[static_cast<size_t>(node) * width_ + k] : 0;
  }
  uint16_t class_[256] = {};  // 0: the character is in no word
  size_t width_ = 1;         // classes + 1
  std::vector<int32_t> next_;  // node * width_ + class -> child (0: none)
  // Per node: the alternatives that end there (ascending) and the lowest
  // one that ends there or below it.
  std::vector<int32_t> endfirst_, ends_, lowestbelow_;
};

}  // namespace tv
