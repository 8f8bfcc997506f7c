// The lexer: reads the program text a line at a time (from the console or
// the script file, as the input mode says), classifies names by their
// symbol-table entry and keeps one symbol of look-ahead for the parser.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "runtime/diag.h"
#include "runtime/textio.h"

namespace tv {

enum class Sym : uint8_t {
#define SYM(kind, text) kind,
#include "interp/symbols.def"
#undef SYM
  count_
};
constexpr int kKeywordCount = 32;
static_assert(static_cast<int>(Sym::kw_class) + 1 == kKeywordCount, "the keywords come first");

const char *symname(Sym s);

// A set of symbol kinds (follow sets of the parser).
struct symset {
  uint64_t bits = 0;
  constexpr symset() = default;
  constexpr symset(std::initializer_list<Sym> l) {
    for (Sym s : l) bits |= uint64_t{1} << static_cast<unsigned>(s);
  }
  constexpr bool has(Sym s) const { return (bits >> static_cast<unsigned>(s)) & 1; }
  constexpr symset operator|(symset o) const {
    symset r;
    r.bits = bits | o.bits;
    return r;
  }
};
static_assert(static_cast<int>(Sym::count_) <= 64, "symbol sets hold 64 kinds");

struct tlexer {
  Sym sym = Sym::endtext;
  Sym prevsym = Sym::endtext;
  std::string symtext;
  int32_t symval = 0;
  double symreal = 0.0;

  std::string pendingcomment;  // "}" or "*)" while a comment is open
  ttextin *scriptfile = nullptr;
  bool ended = false;  // the end of the text was reached

  // Starts a new text: `firstline` is the line at `where` (a console line,
  // line 1), or empty at line 0 when the lexer reads line 1 itself.
  void start(const std::string &firstline, tsourcepos where);
  void nextsym();
  Sym scansym();

private:
  bool newline();
  Sym scanstring();
  Sym scanname();
  Sym scannumber();
  std::string &line();
  size_t &pos();
};

// `lex`, the lexer, is a part of the interpreter's state (state.h).

// The first line of a script file as the lexer reads it: a byte-order mark
// and a `#!` line (an executable script's interpreter line) are no text.
void strip_script_start(std::string &line);

}  // namespace tv
