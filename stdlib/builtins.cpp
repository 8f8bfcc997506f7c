// The built-in routine table, in registration order. A row without a
// handler is not registered (its routine belongs to a part still to come).
// Rows of later layers (the pattern engine) get their handlers through
// `provide_builtin` before the table is registered.
// Labels: most calls set "Prozedur <name>"; some set another text; some
// leave the previous label in place.
#include "stdlib/builtins.h"

#include <stdexcept>
#include <string_view>

#include "runtime/diag.h"
#include "stdlib/args.h"
#include "stdlib/handlers.h"
#include "stdlib/io.h"
#include "stdlib/state.h"

namespace tv {

// Null until the pattern engine assigns it. bi_trace tests it before the call, so without an
// engine the trace and dump switches still work and the pattern level is dropped.
void (*set_pattern_trace)(int32_t level, const std::string &file) = nullptr;

namespace {

// `none` means more than an empty text: register_builtins also passes false as the last argument
// for such a row. `procedure` and `function` build the text from the row's name, while `custom`
// takes it as written.
enum class Label : uint8_t { procedure, function, none, custom };

// Rows are filled by position, so the field order must match the braces in kBuiltins. The two
// trailing defaults let a plain row stop after its handler.
struct tbuiltin {
  const char *name;
  bool setflag;  // a bracketed list is a character set, not an array
  // Null keeps the row out of the symbol table; unregistered_builtins lists it instead.
  thandler handler;
  Label label = Label::procedure;
  // Must be set whenever label is `custom`, because labelof builds a std::string from it and a
  // null pointer is not allowed there.
  const char *custom = nullptr;
};

// Rows whose routines live in a folder above this one get their handler
// from provide_builtin before registration.
// clang-format off
tbuiltin kBuiltins[] = {
    {"abort", false, nullptr, Label::none},
    {"abs", false, bi_abs},
    {"alt", false, nullptr},
    {"anchor", false, nullptr},
    {"doanchorglb", false, nullptr, Label::custom, "Prozedur anchorglb"},
    {"any", true, nullptr},
    {"anyspan", true, nullptr},
    {"arb", false, nullptr},
    {"assign", false, bi_assign},
    {"bal", false, nullptr},
    {"balquote", false, nullptr},
    {"dupestring", false, bi_dupestring, Label::none},
    {"cat", false, nullptr},
    {"chr", false, bi_chr, Label::none},
    {"close", false, bi_close},
    {"comparestr", false, bi_comparestr},
    {"copy", false, bi_copy},
    {"crlf", false, nullptr, Label::none},
    {"curs", false, nullptr},
    {"debug", false, nullptr},
    {"dec", false, bi_dec},
    {"delete", false, bi_delete},
    {"dupestring", false, bi_dupestring, Label::none},
    {"eof", false, bi_eof},
    {"fail", false, nullptr, Label::none},
    {"fence", false, nullptr, Label::none},
    {"filefilter", false, nullptr, Label::none},
    {"filetest", false, nullptr, Label::none},
    {"find", false, nullptr},
    {"findb", false, nullptr},
    {"findbq", false, nullptr},
    {"findq", false, nullptr},
    {"findwith", false, nullptr},
    {"findwithb", false, nullptr},
    {"findwithbq", false, nullptr},
    {"findwithq", false, nullptr},
    {"floattostrf", false, bi_floattostrf, Label::none},
    {"func", false, nullptr, Label::function},
    {"greedy", false, nullptr},
    {"ignorecase", false, nullptr},
    {"inc", false, bi_inc},
    {"insert", false, bi_insert},
    {"inttostr", false, bi_inttostr, Label::none},
    {"iv", false, nullptr},
    {"len", false, nullptr},
    {"length", false, bi_length},
    {"look", false, nullptr, Label::custom, "function do look"},
    {"lowercase", false, bi_lowercase, Label::none},
    {"lpos", false, nullptr, Label::custom, "Prozedur fpos"},
    {"mat", false, nullptr},
    {"match", false, nullptr},
    {"matchall", false, nullptr},
    {"non", false, nullptr},
    {"notany", true, nullptr},
    {"opt", false, nullptr},
    {"ord", false, bi_ord, Label::none},
    {"paramcount", false, bi_paramcount, Label::none},
    {"paramstr", false, bi_paramstr, Label::none},
    {"pat", false, nullptr},
    {"plus", false, nullptr},
    {"pos", false, bi_pos},
    {"pred", false, bi_pred, Label::function},
    {"proc", false, nullptr, Label::function},
    {"quote", false, nullptr},
    {"ramdump", false, bi_ramdump},
    {"read", false, bi_read},
    {"readln", false, bi_readln},
    {"rem", false, nullptr},
    {"rep", false, nullptr},
    {"replace", false, nullptr},
    {"reset", false, bi_reset},
    {"rewrite", false, bi_rewrite},
    {"round", false, bi_round, Label::function},
    {"rpos", false, nullptr},
    {"rtab", false, nullptr},
    {"sbal", false, nullptr},
    {"sbalquote", false, nullptr},
    {"setlength", false, bi_setlength},
    {"sf", false, nullptr, Label::custom, "Funktion sf"},
    {"span", true, nullptr},
    {"squote", false, nullptr},
    {"star", false, nullptr},
    {"stri", false, nullptr},
    {"strtoint", false, bi_strtoint, Label::none},
    {"strtofloat", false, bi_strtofloat, Label::none},
    {"substitutefile", false, nullptr},
    {"succ", false, bi_succ, Label::function},
    {"sv", false, nullptr},
    {"tab", false, nullptr},
    {"textfilter", false, nullptr, Label::none},
    {"tokenize", false, bi_tokenize, Label::none},
    {"trace", false, bi_trace, Label::none},
    {"halt", false, bi_halt},
    {"trim", false, bi_trim},
    {"trunc", false, bi_trunc, Label::function},
    {"uppercase", false, bi_uppercase, Label::none},
    {"upto", true, nullptr},
    {"wordend", false, nullptr, Label::none},
    {"wordstart", false, nullptr, Label::none},
    {"write", false, bi_write},
    {"writeln", false, bi_writeln},
    {"findfirst", false, bi_findfirst},
    {"findnext", false, bi_findnext},
    {"findclose", false, bi_findclose},
    {"format", false, bi_format},
    {"strtointdef", false, bi_strtointdef, Label::none},
    {"strtofloatdef", false, bi_strtofloatdef, Label::none},
    {"fields", false, bi_fields},
    {"filecopy", false, nullptr},
};
// clang-format on

std::string labelof(const tbuiltin &b) {
  // "abs" gives "Prozedur abs", "round" gives "Function round", and "lpos" gives its own text
  // "Prozedur fpos".
  switch (b.label) {
    case Label::procedure: return std::string("Prozedur ") + b.name;
    case Label::function: return std::string("Function ") + b.name;
    case Label::custom: return b.custom;
    case Label::none: return {};
  }
  // Reached only by a value outside the enumerators; it gives such a row an empty text.
  return {};
}

}  // namespace

// Must run before register_builtins, which looks at each handler once as it passes: a row filled
// later is not entered by that pass. The name is compared by its text and with case, so it has to
// be given in lower case like the rows.
bool provide_builtin(const char *name, thandler handler) {
  bool found = false;
  for (tbuiltin &b : kBuiltins)
    if (std::string_view(b.name) == name) {
      // The loop goes on after a hit, since a name can occur twice ("dupestring" does) and both
      // rows need the same handler. An earlier handler is replaced.
      b.handler = handler;
      found = true;
    }
  return found;
}

// A name with two rows appears twice here, so the size counts rows and not distinct names.
std::vector<std::string> builtin_names() {
  std::vector<std::string> names;
  for (const tbuiltin &b : kBuiltins) names.emplace_back(b.name);
  return names;
}

// The answer depends on the moment of the call: rows still waiting for provide_builtin are listed,
// and vanish once filled.
std::vector<std::string> unregistered_builtins() {
  std::vector<std::string> names;
  for (const tbuiltin &b : kBuiltins)
    if (!b.handler) names.emplace_back(b.name);
  return names;
}

// setflag is passed on inverted: 0 for a routine whose bracketed list is a character set, such as
// "any", and 1 for the others.
void register_builtins() {
  for (const tbuiltin &b : kBuiltins)
    if (b.handler) declarestd(b.name, b.setflag ? 0 : 1, b.handler, labelof(b), b.label != Label::none);
}

// The last decimal digit of the level goes to the pattern trace and the rest selects the other two
// switches. Level 31 gives t = 3 and p = 1: trace on, dumps on, pattern level 1. Level 10 turns on
// the trace alone, level 20 the dumps alone.
ref<tval> bi_trace(tvallist *args) {
  int32_t level = getintpar(args, 0);
  std::string file = hasarg(args, 1) ? getstringpar(args, 1)->text : std::string();
  // Both operations truncate toward zero, so a negative level can give a negative p: -5 gives t =
  // 0 and p = -5.
  int32_t t = level / 10, p = level % 10;
  g.traceflag = t % 2 == 1 ? 1 : 0;  // truncating: -10 gives t mod 2 = -1, off
  // On from t = 2 upward, not only for 2 and 3: level 40 gives t = 4, dumps without trace. A
  // negative t leaves it off.
  g.dumpflag = t / 2 > 0 ? 1 : 0;
  // Called for p = 0 as well, so the engine also learns of a level that asks for no pattern trace.
  if (set_pattern_trace) set_pattern_trace(p, file);
  return nullptr;
}

// halt [ '(' status ')' ]: the program ends here with that exit status (0
// without one); statuses wrap to 0..255 as the system takes them.
ref<tval> bi_halt(tvallist *args) {
  const int32_t status = hasarg(args, 0) ? getintpar(args, 0) : 0;
  // Thrown rather than exiting on the spot, so the C++ stack unwinds and the objects on it are
  // destroyed. The mask turns 256 into 0 and -1 into 255.
  throw thalt{status & 0xFF};
}

}  // namespace tv
