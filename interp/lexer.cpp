// Scanning symbols from the current line. The line lives in the shared line
// state (g_line) so that error reports and statement positions see it.
#include "interp/lexer.h"

#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "runtime/diag.h"
#include "runtime/interrupt.h"
#include "runtime/symbols.h"
#include "runtime/textmode.h"

namespace tv {

namespace {
constexpr const char *kSymNames[] = {
#define SYM(kind, text) text,
#include "interp/symbols.def"
#undef SYM
};
static_assert(sizeof kSymNames / sizeof kSymNames[0] == static_cast<size_t>(Sym::count_));

// A character for a message: a control character as # and its code.
std::string shownchar(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code < 32 || code == 127) return "#" + std::to_string(code);
  return std::string(1, c);
}

bool isletter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isdigit_(char c) { return c >= '0' && c <= '9'; }
int hexvalue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct twordop {
  const char *word;
  Sym kind;
};
constexpr twordop kWordOps[] = {{"or", Sym::addop},  {"xor", Sym::addop}, {"in", Sym::addop}, {"not", Sym::addop},
                                {"and", Sym::mulop}, {"div", Sym::mulop}, {"mod", Sym::mulop}};

struct tentrykind {
  IK ik;
  Sym kind;
};
constexpr tentrykind kEntryKinds[] = {{IK::stdfunc, Sym::builtinname}, {IK::func, Sym::routinename},
                                      {IK::classentry, Sym::classname}, {IK::var, Sym::varname},
                                      {IK::typeentry, Sym::typename_},  {IK::constant, Sym::constname}};
}  // namespace

const char *symname(Sym s) { return kSymNames[static_cast<size_t>(s)]; }

namespace {
// The symbol of a keyword or a word operator (lower case); false for any
// other name. One hash lookup instead of comparing with every word.
bool reservedword(const std::string &name, Sym &out) {
  using twords = std::unordered_map<std::string_view, Sym, tnamehash>;
  static const auto *words = [] {
    auto *m = new twords;  // never destroyed
    for (int k = 0; k < kKeywordCount; ++k) m->emplace(kSymNames[k], static_cast<Sym>(k));
    for (const twordop &w : kWordOps) m->emplace(w.word, w.kind);
    return m;
  }();
  auto found = words->find(name);
  if (found == words->end()) return false;
  out = found->second;
  return true;
}
}  // namespace

std::string &tlexer::line() { return g_line.wholeline; }
size_t &tlexer::pos() { return g_line.pos; }

void tlexer::start(const std::string &firstline, tsourcepos where) {
  g_line.newtext();
  g_line.setline(firstline);
  g_line.where = where;
  g_line.resync = false;
  errorreport_newcompilation();
  ended = false;
}

void strip_script_start(std::string &line) {
  if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  if (line.compare(0, 2, "#!") == 0) line.clear();
}

void tlexer::nextsym() {
  ++g_line.symbols;
  prevsym = sym;
  sym = scansym();
  if (g.traceflag) {
    out("[" + symtext + "]");
    outflush();
  }
}

// Reads the next line of the text; false at the end of the text.
bool tlexer::newline() {
  if (ended) return false;
  std::string l;
  bool got = false;
  switch (g.inputmode) {
    case 1:
      got = console_prompt(">", l) && !l.empty();
      if (take_interrupt()) throw tcancelled{};
      break;
    case 2:
    case 3:
      if (scriptfile && !scriptfile->eof()) {
        if (g.traceflag) outln();
        got = scriptfile->readline(l);
      }
      break;
    default:
      break;
  }
  if (!got) {
    ended = true;
    return false;
  }
  g_line.setline(std::move(l));
  if (++g_line.where.line == 1 && g.inputmode >= 2) strip_script_start(g_line.wholeline);
  return true;
}

Sym tlexer::scansym() {
  // After the end of the text (or an invalid character) nothing more is read.
  if (ended) return Sym::endtext;
  for (;;) {
    const std::string &s = line();
    size_t &p = pos();
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    if (p >= s.size()) {
      if (!newline()) return Sym::endtext;
      continue;
    }
    if (!pendingcomment.empty()) {
      size_t e = s.find(pendingcomment, p);
      if (e == std::string::npos) {
        p = s.size();
      } else {
        p = e + pendingcomment.size();
        pendingcomment.clear();
      }
      continue;
    }
    const char c = s[p];
    const char n = p + 1 < s.size() ? s[p + 1] : '\0';
    if (c == '{') {
      ++p;
      pendingcomment = "}";
      continue;
    }
    if (c == '(' && n == '*') {
      p += 2;
      pendingcomment = "*)";
      continue;
    }
    if (c == '/' && n == '/') {
      p = s.size();
      continue;
    }
    break;
  }
  const std::string &s = line();
  size_t &p = pos();
  g_line.scanstart = p;  // reports point at the symbol's first character
  const char c = s[p];
  const char n = p + 1 < s.size() ? s[p + 1] : '\0';
  auto take = [&](Sym k, size_t len) {
    symtext.assign(s, p, len);
    p += len;
    return k;
  };
  if (c == ':' && n == '=') return take(Sym::becomes, 2);
  if (c == '\'' || c == '#') return scanstring();
  if (c == '$') {
    ++p;
    uint32_t v = 0;
    size_t start = p;
    while (p < s.size() && hexvalue(s[p]) >= 0) v = v * 16 + static_cast<uint32_t>(hexvalue(s[p++]));
    symtext.assign(s, start, p - start);
    symval = static_cast<int32_t>(v);
    return Sym::intlit;
  }
  if (isdigit_(c)) return scannumber();
  switch (c) {
    case '(': return take(Sym::lparen, 1);
    case ')': return take(Sym::rparen, 1);
    case '[': return take(Sym::lbracket, 1);
    case ']': return take(Sym::rbracket, 1);
    case ';': return take(Sym::semicolon, 1);
    case ',': return take(Sym::comma, 1);
    case ':': return take(Sym::colon, 1);
    case '@': return take(Sym::at, 1);
    case '^': return take(Sym::caret, 1);
    case '.': return n == '.' ? take(Sym::dotdot, 2) : take(Sym::period, 1);
    case '+': case '-': return take(Sym::addop, 1);
    case '*': case '/': return take(Sym::mulop, 1);
    case '=': return take(Sym::relop, 1);
    case '<': return (n == '>' || n == '=') ? take(Sym::relop, 2) : take(Sym::relop, 1);
    case '>': return n == '=' ? take(Sym::relop, 2) : take(Sym::relop, 1);
    default: break;
  }
  if (isletter(c)) return scanname();
  // A character that starts no symbol: reported once and passed over; the
  // text ends here, so the parser cannot meet the same character again.
  // In UTF-8 the message shows the whole character, an invalid byte as #.
  const utf8::tdecoded d = utf8mode() ? utf8::decode(s, p) : utf8::tdecoded{static_cast<uint8_t>(c), 1};
  if (d.len > 1) errorreport(M::bad_char, s.substr(p, static_cast<size_t>(d.len)));
  else if (d.code >= utf8::kRawBase) errorreport(M::bad_char, "#" + std::to_string(static_cast<uint8_t>(c)));
  else errorreport(M::bad_char, shownchar(c));
  p += static_cast<size_t>(d.len);
  ended = true;
  return Sym::endtext;
}

Sym tlexer::scanstring() {
  const std::string &s = line();
  size_t &p = pos();
  std::string value;
  while (p < s.size() && (s[p] == '\'' || s[p] == '#')) {
    if (s[p] == '#') {
      ++p;
      unsigned code = 0;
      // #n is character code n: a byte (mod 256), or in UTF-8 a code point
      // (mod 0x110000; one that is no character is reported).
      const unsigned modulus = utf8mode() ? utf8::kMaxCode + 1 : 256;
      while (p < s.size() && isdigit_(s[p])) code = (code * 10 + static_cast<unsigned>(s[p++] - '0')) % modulus;
      if (utf8mode() && !utf8::encodable(static_cast<int32_t>(code))) errorreport(M::bad_char, "#" + std::to_string(code));
      appendchar(value, static_cast<int32_t>(code));
      continue;
    }
    ++p;
    bool closed = false;
    while (p < s.size()) {
      if (s[p] == '\'') {
        if (p + 1 < s.size() && s[p + 1] == '\'') {
          value += '\'';
          p += 2;
          continue;
        }
        ++p;
        closed = true;
        break;
      }
      value += s[p++];
    }
    if (!closed) {
      errorreport(M::string_over_line_end);
      g_line.resync = true;
      break;
    }
  }
  symtext = value;
  // One character (in UTF-8 up to four bytes) is a character literal.
  const bool one = value.size() == 1 || (utf8mode() && !value.empty() && utf8::charlen(value, 0) == value.size());
  return one ? Sym::charlit : Sym::stringlit;
}

Sym tlexer::scannumber() {
  const std::string &s = line();
  size_t &p = pos();
  size_t start = p;
  while (p < s.size() && isdigit_(s[p])) ++p;
  if (p + 1 < s.size() && s[p] == '.' && isdigit_(s[p + 1])) {
    ++p;
    while (p < s.size() && isdigit_(s[p])) ++p;
    symtext.assign(s, start, p - start);
    symreal = std::strtod(symtext.c_str(), nullptr);
    return Sym::reallit;
  }
  symtext.assign(s, start, p - start);
  // Too many digits wrap around like an unchecked 32-bit conversion.
  uint32_t v = 0;
  for (char d : symtext) v = v * 10 + static_cast<uint32_t>(d - '0');
  symval = static_cast<int32_t>(v);
  return Sym::intlit;
}

Sym tlexer::scanname() {
  const std::string &s = line();
  size_t &p = pos();
  size_t start = p;
  while (p < s.size() && (isletter(s[p]) || isdigit_(s[p]))) ++p;
  // Names are case-blind: the symbol's text is the lower-case form.
  symtext.resize(p - start);
  for (size_t i = 0; i < p - start; ++i) {
    const char ch = s[start + i];
    symtext[i] = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  if (Sym k; reservedword(symtext, k)) return k;
  int32_t i = lookup(symtext);
  if (i >= 0) {
    IK ik = entry(i)->ik;
    for (const tentrykind &e : kEntryKinds)
      if (e.ik == ik) {
        symval = i;
        return e.kind;
      }
  }
  return Sym::newname;
}

}  // namespace tv
