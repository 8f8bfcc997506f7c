// The UTF-8 helpers of the text mode: decoding (valid, invalid, overlong,
// surrogates, cut at the end), counting and stepping, boundaries, case
// folding, letters, wide sets, and the choice of the mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/textmode.h"

namespace tv {
namespace {

using utf8::kRawBase;

// Runs a test in one text mode and puts the mode back afterwards.
class tmodescope {
public:
  // The initialiser reads the current mode before the body switches it, so nested or successive
  // scopes unwind in the right order. The mode is shared state, and a test that left it changed
  // would alter the tests after it.
  explicit tmodescope(tencoding e) : saved_(encoding()) { set_encoding(e); }
  ~tmodescope() { set_encoding(saved_); }

private:
  tencoding saved_;
};

// One input and what decoding at offset 0 must give: the code and the number of bytes used. A byte
// that starts no valid sequence is expected as kRawBase plus its value with length 1, even when
// continuation bytes follow it.
struct tdecodecase {
  const char *what;
  std::string bytes;
  int32_t code;
  int32_t len;
};

TEST(Utf8Decode, FirstCharacterOfEachSequence) {
  const tdecodecase cases[] = {
      {"ASCII", "a", 'a', 1},
      {"two bytes", "\xC3\xBCx", 0xFC, 2},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"past the highest", "\xF4\x90\x80\x80", kRawBase + 0xF4, 1},
      {"lone continuation byte", "\x80", kRawBase + 0x80, 1},
      {"Latin-1 byte", "\xFCller", kRawBase + 0xFC, 1},
      {"overlong two bytes", "\xC0\xAF", kRawBase + 0xC0, 1},
      {"overlong three bytes", "\xE0\x80\xAF", kRawBase + 0xE0, 1},
      {"overlong four bytes", "\xF0\x80\x80\xAF", kRawBase + 0xF0, 1},
      {"encoded surrogate", "\xED\xA0\x80", kRawBase + 0xED, 1},
      {"lead without continuation", "\xC3x", kRawBase + 0xC3, 1},
      {"cut at the end", "\xE2\x82", kRawBase + 0xE2, 1},
      {"FF", "\xFF", kRawBase + 0xFF, 1},
  };
  for (const tdecodecase &c : cases) {
    const utf8::tdecoded d = utf8::decode(c.bytes, 0);
    EXPECT_EQ(d.code, c.code) << c.what;
    EXPECT_EQ(d.len, c.len) << c.what;
  }
}

// Decoding must lose nothing: invalid bytes come back as kRawBase codes, and append has to turn
// those into the same single bytes. The text mixes valid characters with a stray FF, a cut
// sequence, a surrogate, an overlong form and a lead byte at the very end.
TEST(Utf8Decode, EveryCharacterEncodesBackToItsBytes) {
  const std::string text = "G\xC3\xBC\xFF\xE2\x82 \xED\xA0\x80\xF0\x9F\x98\x80\xC0\xAFz\xE2";
  std::string again;
  for (size_t i = 0; i < text.size();) {
    const utf8::tdecoded d = utf8::decode(text, i);
    utf8::append(again, d.code);
    // The loop ends only because decode uses at least one byte for invalid input too.
    i += static_cast<size_t>(d.len);
  }
  EXPECT_EQ(again, text);
}

TEST(Utf8Encode, OnlyCharactersAreEncodable) {
  EXPECT_TRUE(utf8::encodable(0));
  EXPECT_TRUE(utf8::encodable(0x10FFFF));
  EXPECT_TRUE(utf8::encodable(kRawBase + 0x80));
  EXPECT_TRUE(utf8::encodable(kRawBase + 0xFF));
  EXPECT_FALSE(utf8::encodable(kRawBase + 0x41));  // an ASCII byte is never invalid
  EXPECT_FALSE(utf8::encodable(0xD800));
  EXPECT_FALSE(utf8::encodable(0x110000));
  EXPECT_FALSE(utf8::encodable(-1));
  EXPECT_EQ(utf8::text(0x20AC), "\xE2\x82\xAC");
  EXPECT_EQ(utf8::text(kRawBase + 0xFC), "\xFC");
}

TEST(Utf8Count, CountsStepsAndOffsets) {
  const std::string ascii(100, 'x');
  EXPECT_EQ(utf8::count(ascii), 100u);
  EXPECT_EQ(utf8::asciiprefix(ascii), 100u);
  // 45 bytes but 44 characters: 20 + 1 + 20, then FF, E2 and 82 count singly because the cut
  // sequence is invalid. The two-byte character sits at bytes 20 and 21, so offsets after it run
  // one ahead of the character count.
  const std::string mixed = std::string(20, 'a') + "\xC3\xBC" + std::string(20, 'b') + "\xFF\xE2\x82";
  EXPECT_EQ(utf8::asciiprefix(mixed), 20u);
  EXPECT_EQ(utf8::count(mixed), 20u + 1 + 20 + 3);
  EXPECT_EQ(utf8::offset(mixed, 20), 20u);
  EXPECT_EQ(utf8::offset(mixed, 21), 22u);
  EXPECT_EQ(utf8::offset(mixed, 41), 42u);
  EXPECT_EQ(utf8::offset(mixed, 44), mixed.size());
  EXPECT_EQ(utf8::offset(mixed, 1000), mixed.size());
  // From byte 19 two steps pass the last 'a' (one byte) and the two-byte character: 19 + 1 + 2 =
  // 22.
  EXPECT_EQ(utf8::advance(mixed, 19, 2), 22u);
}

TEST(Utf8Boundary, InsideAValidSequenceOnly) {
  // Byte 0 is 'a', 1 to 3 form one character, 4 is a stray continuation byte and 5 a lead byte
  // with nothing after it. Stepping back from 4 therefore lands on 1, but from 5 only on 4.
  const std::string s = "a\xE2\x82\xAC\x82\xC3";
  EXPECT_TRUE(utf8::isboundary(s.data(), 0, 1, s.size()));
  EXPECT_FALSE(utf8::isboundary(s.data(), 0, 2, s.size()));
  EXPECT_FALSE(utf8::isboundary(s.data(), 0, 3, s.size()));
  EXPECT_TRUE(utf8::isboundary(s.data(), 0, 4, s.size()));  // a stray continuation byte
  EXPECT_TRUE(utf8::isboundary(s.data(), 0, 5, s.size()));
  EXPECT_EQ(utf8::previous(s.data(), 0, 4), 1u);
  EXPECT_EQ(utf8::previous(s.data(), 0, 5), 4u);
  EXPECT_EQ(utf8::previous(s.data(), 0, 1), 0u);
}

TEST(Utf8Fold, SimpleCaseFolding) {
  struct tfold {
    int32_t from, to;
  };
  // Capital and final sigma share one target, so they compare equal after folding. Each result is
  // a single code, which is why sharp s stays itself instead of becoming two letters.
  const tfold cases[] = {
      {'A', 'a'},    {'z', 'z'},       {0xDC, 0xFC} /* Ü */, {0xFC, 0xFC},
      {0xDF, 0xDF} /* ß stays */,      {0x1E9E, 0xDF} /* capital sharp s */,
      {0x212A, 'k'} /* Kelvin */,      {0x3A3, 0x3C3},       {0x3C2, 0x3C3} /* final sigma */,
      {kRawBase + 0xDC, kRawBase + 0xDC} /* an invalid byte has no case */,
  };
  for (const tfold &c : cases) EXPECT_EQ(utf8::fold(c.from), c.to) << c.from;
}

TEST(Utf8Letters, UnicodeLettersAndWideSets) {
  EXPECT_TRUE(utf8::isletter(0xFC));
  EXPECT_TRUE(utf8::isletter(0x436));   // ж
  EXPECT_TRUE(utf8::isletter(0x4E2D));  // 中
  EXPECT_FALSE(utf8::isletter('1'));
  EXPECT_FALSE(utf8::isletter(0x20AC));
  EXPECT_FALSE(utf8::isletter(kRawBase + 0xFC));
  const twideptr letters = twideset::letters();
  EXPECT_TRUE(letters->has(0x436));
  EXPECT_FALSE(letters->has(0x20AC));
  EXPECT_FALSE(letters->has(255));  // the wide part starts at 256

  // Both ends of a range belong to it: taking 350..550 out of 300..400 leaves 300..349. In the
  // union, b bridges the gap between a's ranges, so one merged range must come out.
  const twideset a({{300, 400}, {500, 600}}), b({{350, 550}});
  EXPECT_EQ(twideset::unite(&a, &b)->ranges(), (std::vector<twideset::trange>{{300, 600}}));
  EXPECT_EQ(twideset::intersect(&a, &b)->ranges(), (std::vector<twideset::trange>{{350, 400}, {500, 550}}));
  EXPECT_EQ(twideset::minus(&a, &b)->ranges(), (std::vector<twideset::trange>{{300, 349}, {551, 600}}));
  EXPECT_TRUE(twideset::subset(&b, twideset::unite(&a, &b).get()));
  EXPECT_FALSE(twideset::subset(&b, &a));
  // An empty result is a null pointer, not an object without ranges, so callers have to accept
  // null as the empty set.
  EXPECT_FALSE(twideset::minus(&a, &a));
  EXPECT_TRUE(twideset::equal(nullptr, nullptr));
}

TEST(TextMode, PositionsFollowTheMode) {
  const std::string s = "M\xC3\xBCller";
  {
    // The block ends this scope before the next one starts, so the second half runs in UTF-8 mode
    // alone.
    tmodescope mode(tencoding::cp1252);
    EXPECT_EQ(charcount(s), 7u);
    EXPECT_EQ(charoffset(s, 2), 2u);
    EXPECT_EQ(firstcode("\xC3\xBC"), 0xC3);
    EXPECT_EQ(wrapcharcode(256 + 65), 65);
  }
  tmodescope mode(tencoding::utf8);
  EXPECT_EQ(charcount(s), 6u);
  EXPECT_EQ(charoffset(s, 2), 3u);
  EXPECT_EQ(firstcode("\xC3\xBC"), 0xFC);
  size_t at = 0, len = 0;
  // charspan numbers characters from 1, while charoffset takes how many characters to skip:
  // character 2 starts at byte 1, and skipping two gives byte 3.
  ASSERT_TRUE(charspan(s, 2, at, len));
  EXPECT_EQ(at, 1u);
  EXPECT_EQ(len, 2u);
  EXPECT_FALSE(charspan(s, 7, at, len));
  EXPECT_EQ(bytecursor(s, 2), 3);
  EXPECT_EQ(bytecursor(s, 3), 4);
  // The text has 6 characters in 7 bytes; position 8 lies two beyond them, giving 7 + 2 = 9. The
  // counter below maps the other way, 9 back to 8.
  EXPECT_EQ(bytecursor(s, 8), 9);  // past the end: one byte per character
  tcharcounter chars(s);
  EXPECT_EQ(chars.at(3), 2);
  EXPECT_EQ(chars.at(7), 6);
  EXPECT_EQ(chars.at(9), 8);
}

TEST(TextMode, ChoiceFromNameVariableAndLocale) {
  tencoding e = tencoding::cp1252;
  EXPECT_TRUE(parse_encoding("UTF-8", e));
  EXPECT_EQ(e, tencoding::utf8);
  EXPECT_TRUE(parse_encoding("Windows-1252", e));
  EXPECT_EQ(e, tencoding::cp1252);
  EXPECT_FALSE(parse_encoding("latin1", e));

  // A null string means the variable is unset. The field want is compared only when ok is true.
  struct tenv {
    const char *variable, *lcall, *lcctype, *lang;
    bool ok, fromvariable;
    tencoding want;
  };
  const tenv cases[] = {
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", true, false, tencoding::utf8},
      {nullptr, "C", nullptr, "de_DE.UTF-8", true, false, tencoding::cp1252},  // LC_ALL decides first
      {nullptr, nullptr, "C.utf8", "C", true, false, tencoding::utf8},
      {nullptr, nullptr, nullptr, nullptr, true, false, tencoding::cp1252},
      {"cp1252", nullptr, nullptr, "de_DE.UTF-8", true, true, tencoding::cp1252},
      {"utf8", nullptr, nullptr, "C", true, true, tencoding::utf8},
      {"ebcdic", nullptr, nullptr, nullptr, false, true, tencoding::cp1252},
  };
  auto put = [](const char *name, const char *value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  };
  for (const tenv &c : cases) {
    // Every row sets or removes all four variables, so neither the row before nor the caller's
    // environment can decide the result.
    put("TOLVAR_ENCODING", c.variable);
    put("LC_ALL", c.lcall);
    put("LC_CTYPE", c.lcctype);
    put("LANG", c.lang);
    bool fromvariable = false;
    tencoding got = tencoding::cp1252;
    EXPECT_EQ(encoding_from_environment(got, fromvariable), c.ok);
    EXPECT_EQ(fromvariable, c.fromvariable);
    if (c.ok) {
      EXPECT_EQ(got, c.want);
    }
  }
  // The last row leaves this variable set to a refused name but has already removed the three
  // locale variables. A new last row with locale values would need them removed here too.
  unsetenv("TOLVAR_ENCODING");
}

}  // namespace
}  // namespace tv
