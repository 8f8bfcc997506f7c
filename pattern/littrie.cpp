/*
 * Builds a trie over a list of words, stored as one flat table with a row per node and a column
 * per character class, and searches text with it. Words are known by their index in the list, and
 * a lower index wins over a longer match. Node 0 is the root and no node's child, so a 0 in the
 * table means no way on.
 */
#include "pattern/littrie.h"

#include <algorithm>
#include <climits>

#include "pattern/charset.h"

namespace tv {

tliteraltrie::tliteraltrie(const std::vector<std::string_view> &words, bool fold) {
  auto key = [fold](char ch) { return fold ? upcase(static_cast<uint8_t>(ch)) : static_cast<uint8_t>(ch); };
  // Only the characters the words use get a column of the table.
  int classes = 0;
  for (std::string_view w : words)
    for (char ch : w)
      if (uint16_t &k = class_[key(ch)]; k == 0) k = static_cast<uint16_t>(++classes);
  if (fold)
    for (int ch = 0; ch < 256; ++ch) class_[ch] = class_[upcase(static_cast<uint8_t>(ch))];
  // Column 0 belongs to the characters no word uses; its cells stay 0, so such a character ends
  // every walk.
  width_ = static_cast<size_t>(classes) + 1;
  next_.assign(width_, 0);
  std::vector<std::vector<int32_t>> ends(1);
  for (size_t i = 0; i < words.size(); ++i) {
    int32_t node = 0;
    for (char ch : words[i]) {
      int32_t &slot = next_[static_cast<size_t>(node) * width_ + class_[key(ch)]];
      if (slot == 0) {
        slot = static_cast<int32_t>(ends.size());
        ends.emplace_back();
        next_.resize(next_.size() + width_, 0);  // may move: slot is not used after this
      }
      node = next_[static_cast<size_t>(node) * width_ + class_[key(ch)]];
    }
    // Indices arrive in ascending order, also for duplicate words; lowestat and lowestbelow_ rely
    // on the first being the lowest.
    ends[static_cast<size_t>(node)].push_back(static_cast<int32_t>(i));
  }
  const size_t nodes = ends.size();
  endfirst_.reserve(nodes + 1);
  for (auto &e : ends) {
    endfirst_.push_back(static_cast<int32_t>(ends_.size()));
    ends_.insert(ends_.end(), e.begin(), e.end());
  }
  // The closing entry lets the last node's range end at the next node's start, like the others.
  endfirst_.push_back(static_cast<int32_t>(ends_.size()));
  // Children are made after their parents: one pass from the last node up.
  lowestbelow_.assign(nodes, INT32_MAX);
  for (size_t n = nodes; n-- > 0;) {
    int32_t low = ends[n].empty() ? INT32_MAX : ends[n].front();
    for (size_t k = 1; k < width_; ++k)
      if (int32_t c = next_[n * width_ + k]; c != 0) low = std::min(low, lowestbelow_[static_cast<size_t>(c)]);
    lowestbelow_[n] = low;
  }
}

bool tliteraltrie::small(const std::vector<std::string_view> &words) {
  // An upper bound, as shared prefixes save nodes: "ab" and "ac" count 5 * 4 = 20 cells but need
  // 16.
  constexpr uint64_t kMaxCells = uint64_t{1} << 22;  // 16 MB of table
  bool used[256] = {};
  uint64_t chars = 1, distinct = 1;
  for (std::string_view w : words) {
    chars += w.size();
    for (char ch : w)
      if (!used[static_cast<uint8_t>(ch)]) {
        used[static_cast<uint8_t>(ch)] = true;
        ++distinct;
      }
  }
  return chars * distinct <= kMaxCells;
}

// Gives the lowest word index above `after` that matches at s within room, or -1, leaving len
// unset. With "ab", "a" on "abc", depth 1 finds 1, but 0 lies below, so the walk goes on and
// returns 0 with len 2.
int32_t tliteraltrie::lowestat(const char *s, int64_t room, int32_t after, int32_t &len) const {
  int32_t best = -1;
  int32_t node = 0;
  for (int64_t d = 0;; ++d) {
    for (int32_t k = endfirst_[static_cast<size_t>(node)]; k < endfirst_[static_cast<size_t>(node) + 1]; ++k) {
      const int32_t e = ends_[static_cast<size_t>(k)];
      if (e <= after) continue;
      if (best < 0 || e < best) {
        best = e;
        len = static_cast<int32_t>(d);
      }
      break;
    }
    // Below here only higher alternatives end: the first match is found.
    if (after < 0 && best >= 0 && lowestbelow_[static_cast<size_t>(node)] >= best) break;
    if (d >= room) break;
    node = child(node, static_cast<uint8_t>(s[d]));
    if (node == 0) break;
  }
  return best;
}

// The root's own ends are not looked at, so an empty word is not found here; without a hit the
// result is `end`.
int64_t tliteraltrie::findfrom(const char *s, int64_t c, int64_t end) const {
  for (int64_t p = c; p < end; ++p) {
    int32_t node = child(0, static_cast<uint8_t>(s[p]));
    for (int64_t q = p + 1; node != 0; ++q) {
      if (endfirst_[static_cast<size_t>(node)] != endfirst_[static_cast<size_t>(node) + 1]) return p;
      if (q >= end) break;
      node = child(node, static_cast<uint8_t>(s[q]));
    }
  }
  return end;
}

}  // namespace tv
