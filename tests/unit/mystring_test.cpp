// The string utilities: split, the pair specification parser and the
// general tokenizer (table-driven), a comparison of the tokenizer with a
// naive transcription of its rules on random inputs, and the integer list.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "stdlib/myintarray.h"
#include "stdlib/mystring.h"

namespace tv::mystring {
namespace {

using strings = std::vector<std::string>;

// The offset may be at or past the end of the string. Offset 4 equals the length of "abcd" and 9
// lies beyond it, and both have to give false rather than read outside. At offset 3 "de" fails
// because only its first byte fits.
TEST(MyString, OccursAt) {
  EXPECT_TRUE(occurs_at("abcd", 1, "bc"));
  EXPECT_TRUE(occurs_at("abcd", 3, "d"));
  EXPECT_FALSE(occurs_at("abcd", 3, "de"));
  EXPECT_FALSE(occurs_at("abcd", 4, "d"));
  EXPECT_FALSE(occurs_at("abcd", 9, "d"));
  EXPECT_FALSE(occurs_at("abcd", 0, ""));  // empty never matches
}

// A negative count is treated like zero, so a caller may pass a computed width without clamping it
// first.
TEST(MyString, Blanks) {
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(blanks(0), "");
  EXPECT_EQ(blanks(-4), "");
}

// The comparison is exact, including case, and an empty list contains nothing, not even the empty
// string.
TEST(MyString, OneOf) {
  EXPECT_TRUE(one_of("begin", {"end", "begin"}));
  EXPECT_FALSE(one_of("Begin", {"end", "begin"}));
  EXPECT_FALSE(one_of("", {}));
  EXPECT_TRUE(one_of("x", strings{"y", "x"}));
}

struct tsplitcase {
  const char *s;
  const char *sep;
  strings pieces;
};

// A separator ends a piece rather than standing between two, so a trailing one adds no empty
// piece: "a,b,,c," gives four pieces and "," gives one empty piece. The scan runs from the left
// without overlap, so "a:::b" at "::" uses the first two colons and leaves ":b". An empty
// separator never matches and leaves the text whole, while empty text gives no pieces at all.
TEST(MyString, Split) {
  const tsplitcase cases[] = {
      {"a,b,,c,", ",", {"a", "b", "", "c"}},
      {",a", ",", {"", "a"}},
      {",", ",", {""}},
      {",,", ",", {"", ""}},
      {"", ",", {}},
      {"abc", ",", {"abc"}},
      {"abc", "", {"abc"}},
      {"", "", {}},
      {"a::b:c::", "::", {"a", "b:c"}},
      {"a:::b", "::", {"a", ":b"}},
      {"cmd  x", " ", {"cmd", "", "x"}},
  };
  for (const auto &c : cases) EXPECT_EQ(split(c.s, c.sep), c.pieces) << '"' << c.s << "\" at \"" << c.sep << '"';
}

// A span is a start offset and a length. In "a,,bc" the empty piece between the commas keeps its
// position as {2, 0}, and "bc" begins at 3 with length 2.
TEST(MyString, SplitSpans) {
  std::vector<tspan> want = {{0, 1}, {2, 0}, {3, 2}};
  EXPECT_EQ(split_spans("a,,bc", ","), want);
}

struct tpaircase {
  const char *spec;
  strings openers;
  strings closers;
};

// The first character of a specification is its delimiter, and the items after it are taken in
// turn as opener and closer. A text of one character has no items to delimit, so it is its own
// opener and closer, which is how "\"" describes an ordinary quote.
TEST(MyString, ParsePairs) {
  const tpaircase cases[] = {
      {"", {}, {}},
      {"\"", {"\""}, {"\""}},
      {"/(/)", {"("}, {")"}},
      {"/(/)/[/]", {"(", "["}, {")", "]"}},
      {"/(/)/", {"("}, {")"}},             // a trailing empty item is dropped
      {"/(/)/|", {"(", "|"}, {")", "|"}},  // an odd last item closes itself
      {"/</>", {"<"}, {">"}},
      {"//", {""}, {""}},          // one empty item
      {"/", {"/"}, {"/"}},         // one character alone
      {"x{x}", {"{"}, {"}"}},      // any delimiter
      {"/begin/end", {"begin"}, {"end"}},
      {"/a//b", {"a", "b"}, {"", "b"}},  // empty items in the middle count
      {",(", {"("}, {"("}},
  };
  for (const auto &c : cases) {
    tpairs p = parse_pairs(c.spec);
    EXPECT_EQ(p.openers, c.openers) << c.spec;
    EXPECT_EQ(p.closers, c.closers) << c.spec;
  }
}

// One row of the tokenizer table. The escape is an int rather than a char so that kNoEscape can be
// told apart from a byte value. Rows with ok false leave pieces empty, because a failed call must
// not return the pieces found before the error.
struct ttokcase {
  const char *s;
  const char *sep;
  const char *brackets;
  const char *quotes;
  int escape;
  bool ok;
  strings pieces;
};

// Separators split only outside brackets and quotes. Quoted text is opaque, so in "a,(<b,)>),c"
// the first ")" belongs to the quote and the second one closes the bracket. Escapes and quote
// marks stay in the pieces, since a piece is a stretch of the input and not a decoded value.
TEST(MyString, Tokenize) {
  const int none = kNoEscape;
  const ttokcase cases[] = {
      {"a,b,,c,", ",", "", "", none, true, {"a", "b", "", "c"}},
      {"x,y", ",", "", "", none, true, {"x", "y"}},
      {"f(a,b),c", ",", "/(/)", "", none, true, {"f(a,b)", "c"}},
      {"f()),c", ",", "/(/)", "", none, false, {}},
      {"g(),h", ",", "/(/)", "", none, true, {"g()", "h"}},
      {"a(b[c,d],e),f", ",", "/(/)/[/]", "", none, true, {"a(b[c,d],e)", "f"}},
      {"a(b[c,d),e],f", ",", "/(/)/[/]", "", none, false, {}},
      {"a(b,c", ",", "/(/)", "", none, true, {"a(b,c"}},  // unclosed: no error
      {"begin a, b end, c", ",", "/begin/end", "", none, true, {"begin a, b end", " c"}},
      {"a,<b,c>", ",", "", "/</>", none, true, {"a", "<b,c>"}},
      {"a,\"b,c\",d", ",", "", "\"", none, true, {"a", "\"b,c\"", "d"}},
      {"a,\"b,c", ",", "", "\"", none, true, {"a", "\"b,c"}},
      {"a,b>,c", ",", "", "/</>", none, false, {}},
      {"a,(<b,)>),c", ",", "/(/)", "/</>", none, true, {"a", "(<b,)>)", "c"}},
      {"a\\,b,c", ",", "", "", '\\', true, {"a\\,b", "c"}},
      {"a\\),b", ",", "/(/)", "", '\\', true, {"a\\)", "b"}},
      {"a,b\\", ",", "", "", '\\', true, {"a", "b\\"}},
      {"a,b", ",", "", "", ',', true, {"a", "b"}},  // the separator wins
      {"a||b|", "|", "", "", none, true, {"a", "", "b"}},
      {"a(b|c)|d", "|", "/(/)", "", none, true, {"a(b|c)", "d"}},
      {"", ",", "/(/)", "\"", '\\', true, {}},
      {"abc", "", "", "", none, true, {"abc"}},
  };
  for (const auto &c : cases) {
    std::vector<tspan> spans;
    bool ok = tokenize_spans(c.s, c.sep, parse_pairs(c.brackets), parse_pairs(c.quotes), c.escape, spans);
    // The two entry points report failure differently: tokenize_spans through its result, tokenize
    // by returning no pieces. An empty result from tokenize is therefore ambiguous, as empty input
    // gives the same with ok true.
    EXPECT_EQ(ok, c.ok) << c.s;
    EXPECT_EQ(tokenize(c.s, c.sep, parse_pairs(c.brackets), parse_pairs(c.quotes), c.escape), c.pieces) << c.s;
  }
}

// The tokenizer's rules written down as plainly as possible, one position
// at a time, without the fast paths of the real one.
bool naive_tokenize(const std::string &s, const std::string &sep, const tpairs &br, const tpairs &qu, int esc,
                    strings &out) {
  out.clear();
  // An empty text must never match: it would match everywhere, and a loop that advances by its
  // size would stand still. Callers keep i below s.size(), since substr throws for a start past
  // the end.
  auto at = [&s](size_t i, const std::string &t) { return !t.empty() && s.substr(i, t.size()) == t; };
  std::vector<std::string> stack;
  size_t i = 0, start = 0;
  while (i < s.size()) {
    // The separator is tested before the escape, so with ',' as both, "a,b" still splits in two.
    // It counts only while no bracket is open.
    if (stack.empty() && at(i, sep)) {
      out.push_back(s.substr(start, i - start));
      i += sep.size();
      start = i;
      continue;
    }
    // The cast keeps bytes above 127 from comparing as negative numbers. Skipping two positions
    // may step past the end when the escape is the last byte; the loop then stops, and the tail,
    // such as "b\\", is still pushed from start.
    if (esc >= 0 && static_cast<uint8_t>(s[i]) == esc) {
      i += 2;
      continue;
    }
    bool done = false;
    // Openers are tried in the order of the specification and before closers, so a quote mark that
    // closes itself opens a quote here instead of being reported below as a stray closer.
    for (size_t k = 0; k < qu.openers.size() && !done; ++k)
      if (at(i, qu.openers[k])) {
        size_t j = i + qu.openers[k].size();
        // Only the matching closer ends a quote; escapes, brackets and separators inside it are
        // not looked at. Without a closer j reaches the end of the text, which makes the rest one
        // piece and is no error.
        while (j < s.size()) {
          if (at(j, qu.closers[k])) {
            j += qu.closers[k].size();
            break;
          }
          ++j;
        }
        i = j;
        done = true;
      }
    if (done) continue;
    // Quotes are consumed whole above, so a closer seen here has no opener. It is an error even
    // inside an open bracket.
    for (const std::string &c : qu.closers)
      if (at(i, c)) {
        out.clear();
        return false;
      }
    // The stack holds the closers still expected, innermost last. A bracket whose opener and
    // closer are the same text can only nest deeper, because this test comes before the one for
    // closers.
    for (size_t k = 0; k < br.openers.size() && !done; ++k)
      if (at(i, br.openers[k])) {
        stack.push_back(br.closers[k]);
        i += br.openers[k].size();
        done = true;
      }
    if (done) continue;
    for (size_t k = 0; k < br.closers.size() && !done; ++k)
      if (at(i, br.closers[k])) {
        // A closer must match the innermost open bracket. In "a(b[c,d),e],f" the stack holds ")"
        // and "]" when ")" arrives, so the text is rejected.
        if (stack.empty() || stack.back() != br.closers[k]) {
          out.clear();
          return false;
        }
        stack.pop_back();
        i += br.closers[k].size();
        done = true;
      }
    if (done) continue;
    ++i;
  }
  // Brackets still open here are accepted. After a trailing separator start equals the size, and
  // no empty piece is added.
  if (start < s.size()) out.push_back(s.substr(start));
  return true;
}

TEST(MyString, TokenizeAgreesWithNaiveRules) {
  // A fixed seed and plain remainders, without library distributions, give the same inputs on
  // every run and platform. The alphabet holds the characters used by the separators, pairs and
  // escapes below, so even strings of at most 11 characters often reach the interacting rules.
  std::mt19937 rng(20261215);
  const std::string alphabet = "ab,;()<>\"\\";
  const char *seps[] = {",", ";", ",;", ""};
  const char *bracketspecs[] = {"", "/(/)", "/(/)/</>", "/(/", "(", "/ab/b"};
  const char *quotespecs[] = {"", "\"", "/</>", "/\"/\"/(/)", "/a,/;"};
  const int escapes[] = {kNoEscape, '\\', ';', 'a'};
  for (int round = 0; round < 20000; ++round) {
    std::string s(rng() % 12, ' ');
    for (char &c : s) c = alphabet[rng() % alphabet.size()];
    const char *sep = seps[rng() % 4];
    tpairs br = parse_pairs(bracketspecs[rng() % 6]);
    tpairs qu = parse_pairs(quotespecs[rng() % 5]);
    int esc = escapes[rng() % 4];
    strings want;
    bool wantok = naive_tokenize(s, sep, br, qu, esc, want);
    std::vector<tspan> spans;
    bool ok = tokenize_spans(s, sep, br, qu, esc, spans);
    ASSERT_EQ(ok, wantok) << s << " sep " << sep;
    ASSERT_EQ(tokenize(s, sep, br, qu, esc), want) << s << " sep " << sep;
  }
}

TEST(MyString, TokenizeIsLinearOnLongInput) {
  // Quadratic work on these inputs would take minutes; linear takes a blink.
  std::string s;
  // Each "(" stays open, so none of the 300000 commas splits and the whole text is one span.
  for (int i = 0; i < 300000; ++i) s += "(x,";
  std::vector<tspan> spans;
  ASSERT_TRUE(tokenize_spans(s, ",", parse_pairs("/(/)"), parse_pairs("\""), '\\', spans));
  EXPECT_EQ(spans.size(), 1u);
  // The quote is never closed, so the search for ">" covers a million bytes once, and repeating it
  // at each comma would be quadratic.
  std::string q = "<" + std::string(1000000, ',');
  ASSERT_TRUE(tokenize_spans(q, ",", {}, parse_pairs("/</>"), kNoEscape, spans));
  EXPECT_EQ(spans.size(), 1u);
  // Each comma ends an empty piece and nothing follows the last one, so there are as many spans as
  // commas.
  std::string w(2000000, ',');
  ASSERT_TRUE(tokenize_spans(w, ",", {}, {}, kNoEscape, spans));
  EXPECT_EQ(spans.size(), 2000000u);
}

}  // namespace
}  // namespace tv::mystring

namespace tv::myintarray {
namespace {

// add returns the index of the new element. An array made with a count starts filled with zeros,
// and a negative count gives an empty array.
TEST(MyIntArray, CreateAddGetPut) {
  tintarray a;
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(a.add(5), 0);
  EXPECT_EQ(a.add(-7), 1);
  EXPECT_EQ(a.get(1), -7);
  a.put(0, 9);
  EXPECT_EQ(a.get(0), 9);
  tintarray z(3);
  EXPECT_EQ(z.count(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(z.get(i), 0);
  EXPECT_EQ(tintarray(-2).count(), 0);
}

// Unlike tmylist, whose put extends the list, put at an index equal to the count is a fault here
// and leaves the count unchanged.
TEST(MyIntArray, IndexOutsideIsAFault) {
  tintarray a(2);
  EXPECT_THROW(a.get(2), tfault);
  EXPECT_THROW(a.get(-1), tfault);
  EXPECT_THROW(a.put(2, 1), tfault);
  EXPECT_EQ(a.count(), 2);
}

}  // namespace
}  // namespace tv::myintarray

namespace tv::mystring {
namespace {

// The fields of s by a plain loop over the bytes.
std::vector<std::string> naivefields(const std::string &s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      // A field is pushed only when it has bytes, so runs of blanks and blanks at either end make
      // no empty fields.
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Random strings of blanks, tabs, letters and bytes above 127, of every
// length around the 16-byte blocks, split both ways.
TEST(MyString, FieldsAgreeWithAPlainLoop) {
  std::mt19937 rng(7);
  const std::string alphabet = std::string(" \t ab\xe4\x80", 6);
  for (int round = 0; round < 4000; ++round) {
    std::string s;
    const size_t len = rng() % 70;
    for (size_t i = 0; i < len; ++i) s += alphabet[rng() % alphabet.size()];
    std::vector<std::string> got;
    for_each_field(s, [&](const char *p, size_t n) { got.emplace_back(p, n); });
    ASSERT_EQ(got, naivefields(s)) << '[' << s << ']';
  }
  std::vector<std::string> got;
  // The argument is a temporary, so the callback copies the bytes while it still exists. The first
  // field is longer than two blocks, the 17 spaces exceed one block, and "y" is the last byte at
  // offset 58, so it must be reported without a blank after it.
  for_each_field(std::string(40, 'x') + "\t" + std::string(17, ' ') + "y", [&](const char *p, size_t n) {
    got.emplace_back(p, n);
  });
  EXPECT_EQ(got, (std::vector<std::string>{std::string(40, 'x'), "y"}));
}

}  // namespace
}  // namespace tv::mystring
