// The string utilities: split, the pair specification parser and the
// general tokenizer, all linear in the length of their input.
#include "stdlib/mystring.h"

#include <array>

#include "runtime/textmode.h"

namespace tv::mystring {

bool occurs_at(std::string_view s, size_t pos, std::string_view sub) {
  return !sub.empty() && pos <= s.size() && s.size() - pos >= sub.size() && s.compare(pos, sub.size(), sub) == 0;
}

std::vector<tspan> split_spans(std::string_view s, std::string_view sep) {
  std::vector<tspan> pieces;
  size_t start = 0;
  if (!sep.empty()) {
    // find() jumps from occurrence to occurrence: one pass over s.
    for (size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, start)) {
      pieces.push_back({start, at - start});
      start = at + sep.size();
    }
  }
  if (start < s.size()) pieces.push_back({start, s.size() - start});
  return pieces;
}

namespace {
std::vector<std::string> copy_out(std::string_view s, const std::vector<tspan> &spans) {
  std::vector<std::string> out;
  out.reserve(spans.size());
  for (const tspan &p : spans) out.emplace_back(s.substr(p.start, p.len));
  return out;
}
}  // namespace

std::vector<std::string> split(std::string_view s, std::string_view sep) { return copy_out(s, split_spans(s, sep)); }

std::string blanks(int64_t n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

bool one_of(std::string_view s, std::initializer_list<std::string_view> list) {
  for (std::string_view x : list)
    if (s == x) return true;
  return false;
}

bool one_of(std::string_view s, const std::vector<std::string> &list) {
  for (const std::string &x : list)
    if (s == x) return true;
  return false;
}

tpairs parse_pairs(std::string_view spec) {
  tpairs p;
  std::vector<std::string> items;
  const size_t first = spec.empty() ? 0 : charoffset(spec, 1);  // the first character's bytes
  if (!spec.empty() && first == spec.size())
    items.emplace_back(spec);
  else if (!spec.empty())
    items = split(spec.substr(first), spec.substr(0, first));
  for (size_t k = 0; k < items.size(); k += 2) {
    p.openers.push_back(items[k]);
    // An odd last item closes itself.
    p.closers.push_back(k + 1 < items.size() ? items[k + 1] : items[k]);
  }
  return p;
}

namespace {

// The first matching entry of a list at position i, or -1.
int match_at(std::string_view s, size_t i, const std::vector<std::string> &list) {
  for (size_t k = 0; k < list.size(); ++k)
    if (occurs_at(s, i, list[k])) return static_cast<int>(k);
  return -1;
}

}  // namespace

bool tokenize_spans(std::string_view s, std::string_view sep, const tpairs &brackets, const tpairs &quotes,
                    int escape, std::vector<tspan> &pieces) {
  pieces.clear();
  // A character that starts none of the separator, the escape, the openers
  // and the closers can only be stepped over (the last rule); the table lets
  // the loop skip such characters with one lookup.
  std::array<bool, 256> special{};
  auto mark = [&special](std::string_view t) {
    if (!t.empty()) special[static_cast<uint8_t>(t[0])] = true;
  };
  mark(sep);
  for (const tpairs *p : {&brackets, &quotes}) {
    for (const std::string &t : p->openers) mark(t);
    for (const std::string &t : p->closers) mark(t);
  }
  if (escape >= 0 && escape <= 255) special[static_cast<size_t>(escape)] = true;

  std::vector<const std::string *> expected;  // closers of the open brackets
  const size_t n = s.size();
  size_t i = 0, start = 0;
  while (i < n) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    if (!special[c]) {
      ++i;
      continue;
    }
    // 1. a separator outside brackets ends a piece
    if (expected.empty() && occurs_at(s, i, sep)) {
      pieces.push_back({start, i - start});
      i += sep.size();
      start = i;
      continue;
    }
    // 2. the escape keeps itself and the next character in the piece
    if (escape >= 0 && c == escape) {
      i += 2;
      continue;
    }
    // 3. a quote runs to its closer (or to the end); nothing inside counts
    if (int k = match_at(s, i, quotes.openers); k >= 0) {
      const std::string &closer = quotes.closers[static_cast<size_t>(k)];
      size_t from = i + quotes.openers[static_cast<size_t>(k)].size();
      size_t at = closer.empty() ? std::string_view::npos : s.find(closer, from);
      i = at == std::string_view::npos ? n : at + closer.size();
      continue;
    }
    // 4. a quote closer without its opener
    if (match_at(s, i, quotes.closers) >= 0) {
      pieces.clear();
      return false;
    }
    // 5. a bracket opener: its closer is expected next
    if (int k = match_at(s, i, brackets.openers); k >= 0) {
      expected.push_back(&brackets.closers[static_cast<size_t>(k)]);
      i += brackets.openers[static_cast<size_t>(k)].size();
      continue;
    }
    // 6. a bracket closer must be the one expected
    if (int k = match_at(s, i, brackets.closers); k >= 0) {
      const std::string &closer = brackets.closers[static_cast<size_t>(k)];
      if (expected.empty() || *expected.back() != closer) {
        pieces.clear();
        return false;
      }
      expected.pop_back();
      i += closer.size();
      continue;
    }
    // 7.
    ++i;
  }
  // An escape as the last character steps past the end: start stays <= n.
  if (start < n) pieces.push_back({start, n - start});
  return true;
}

std::vector<std::string> tokenize(std::string_view s, std::string_view sep, const tpairs &brackets,
                                  const tpairs &quotes, int escape) {
  std::vector<tspan> spans;
  if (!tokenize_spans(s, sep, brackets, quotes, escape, spans)) return {};
  return copy_out(s, spans);
}

}  // namespace tv::mystring
