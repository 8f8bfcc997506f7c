// Units of the pattern engine below the script level: the built-in table
// after start-up, records reused across attempts, bounded nesting, the
// start-position scan and letter case.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pattern/builtins.h"
#include "pattern/nodes_composite.h"
#include "pattern/nodes_find.h"
#include "runtime/diag.h"
#include "stdlib/builtins.h"

using namespace tv;

namespace {

int32_t matchlen(tpattern &p, const std::string &s, int32_t *pos = nullptr) {
  int32_t at = 0, len = -1;
  if (!matchpattern(s, 0, p, at, len)) return -1;
  if (pos) *pos = at;
  return len;
}

}  // namespace

TEST(PatternEngine, EveryRowOfTheBuiltinTableHasAHandlerAfterStartUp) {
  pattern_startup();
  EXPECT_EQ(unregistered_builtins(), std::vector<std::string>{});
  // Registration order is the table's: the pattern rows keep their places.
  auto names = builtin_names();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), "abort");
  EXPECT_EQ(names.back(), "filecopy");
}

TEST(PatternEngine, RecordsOfAttemptsAreReusedNotAccumulated) {
  // A lazy repetition under a concatenation that backtracks a lot: the
  // record stack of the entry must end empty and the next match must start
  // from a clean state.
  auto p = make<tpat>(tpatternlist{make<trep>(make<tarb>(0), 0, 0, false), make<tstri>("zz"), make<trpos>(0)});
  std::string s(200, 'a');
  EXPECT_EQ(matchlen(*p, s), -1);
  s += "zz";
  int32_t pos = -1;
  EXPECT_EQ(matchlen(*p, s, &pos), 202);
  EXPECT_EQ(pos, 0);
}

TEST(PatternEngine, DeepNestingIsReportedNotACrash) {
  ref<tpattern> p = make<tstri>("a");
  for (int i = 0; i < 100000; ++i) p = make<tpat>(tpatternlist{p});
  int32_t pos = 0, len = 0;
  EXPECT_THROW(matchpattern("a", 0, *p, pos, len), tfault);
  // The engine is usable again afterwards.
  auto q = make<tstri>("b");
  EXPECT_TRUE(matchpattern("ab", 0, *q, pos, len));
  EXPECT_EQ(pos, 1);
}

TEST(PatternEngine, StartScanFindsTheSameMatchesAsTryingEveryPosition) {
  // Patterns that begin with a literal, a set or a bracket skip ahead;
  // the results equal the plain scan (anchored attempts at every start).
  const std::string s = "xx(ab)yy ab, AB (a)";
  std::vector<ref<tpattern>> patterns{
      make<tstri>("ab"), make<tany>(tcharset::of("y,")),
      make<tspan>(tcharset::of("AB"), false),
      make<talt>(tpatternlist{make<tstri>("yy"), make<tstri>("(a")}),
      make<tpat>(tpatternlist{make<tstri>("a"), make<tstri>("b,")}),
      make<trep>(make<tstri>("y"), 1, 0, true)};
  tscanrules rules;
  rules.brackets = tpairlist::fromspec("/(/)");
  patterns.push_back(make<tbal>(rules));
  for (auto &p : patterns) {
    int32_t pos = 0, len = 0;
    bool found = matchpattern(s, 0, *p, pos, len);
    int32_t plainpos = -1, plainlen = 0;
    psw.anchormode = true;
    for (int32_t c = 0; c <= static_cast<int32_t>(s.size()) && plainpos < 0; ++c) {
      int32_t at = 0, l = 0;
      if (matchpattern(s, c, *p, at, l)) plainpos = c, plainlen = l;
    }
    psw.anchormode = false;
    ASSERT_EQ(found, plainpos >= 0);
    if (found) {
      EXPECT_EQ(pos, plainpos);
      EXPECT_EQ(len, plainlen);
    }
  }
}

TEST(PatternEngine, IgnoreCaseUsesWindows1252Letters) {
  EXPECT_EQ(upcase(0xE4), 0xC4);  // a umlaut
  EXPECT_EQ(lowcase(0xDC), 0xFC);  // U umlaut
  EXPECT_EQ(upcase(0xDF), 0xDF);  // sharp s has no capital
  EXPECT_EQ(upcase(0xFF), 0x9F);
  EXPECT_EQ(upcase(0xF7), 0xF7);  // division sign
  psw.ignorecasemode = true;
  auto lit = make<tstri>("stra\xDF" "e");
  EXPECT_EQ(matchlen(*lit, "STRA\xDF" "E"), 6);
  auto set = make<tany>(tcharset::of("\xE4"));
  EXPECT_EQ(matchlen(*set, "x\xC4"), 1);
  psw.ignorecasemode = false;
  EXPECT_EQ(matchlen(*set, "x\xC4"), -1);
}

TEST(PatternEngine, PairSpecifications) {
  auto l = tpairlist::fromspec("/(/)/[/]/'");
  ASSERT_TRUE(l.present);
  ASSERT_EQ(l.open.size(), 3u);
  EXPECT_EQ(l.open[2].text, "'");
  EXPECT_EQ(l.close[2].text, "'");
  EXPECT_EQ(l.close[1].text, "]");
  EXPECT_FALSE(tpairlist::fromspec("").present);
  auto empty = tpairlist::fromspec("//x");  // an empty token, then x
  ASSERT_EQ(empty.open.size(), 1u);
  EXPECT_EQ(empty.open[0].text, "");
  EXPECT_EQ(empty.close[0].text, "x");
}
