// String routines: length, setlength, pos, comparestr, insert, delete,
// copy, trim, lowercase, uppercase, dupestring and tokenize. Script
// positions are 1-based and count characters (bytes in Windows-1252, code
// points in UTF-8: see runtime/textmode.h); the routines that change a
// string change the variable's own value object.
#include <climits>
#include <cstring>
#include <string>

#include "runtime/diag.h"
#include "stdlib/args.h"
#include "stdlib/handlers.h"
#include "stdlib/mystring.h"

namespace tv {

namespace {


// An integer argument read with getpar; anything else is a type error.
int32_t intpar(tvallist *args, int32_t i) {
  targ a = knownpar(args, i);
  if (a.kind != AK::integer) castfault(a.value.get(), "tintval");
  return static_cast<tintval *>(a.value.get())->ord;
}

// Whether argument i designates a variable (or an element or field of
// one). A routine that changes its argument in place changes nothing but
// variables: a literal or a constant evaluates to the very value object
// that the program tree holds, and changing that would change the program.
bool isvariable(tvallist *args, int32_t i) { return hasarg(args, i) && args->at(i) && args->at(i)->isref(); }

// The string object to change in place: the variable's own, or a copy
// whose change is lost.
tstringval *target_string(tvallist *args, int32_t i, ref<tval> &holder) {
  if (!isvariable(args, i)) holder = holder->computeref();
  return static_cast<tstringval *>(holder.get());
}

[[noreturn]] void rangefault(const std::string &what) { fault("Bereichsueberschreitung: " + what); }

// Strings are measured with 32-bit integers: nothing may grow beyond that.
void checklength(uint64_t n, const char *routine) {
  if (n > static_cast<uint64_t>(INT32_MAX))
    rangefault(std::string(routine) + " ergaebe mehr als 2147483647 Zeichen");
}

ref<tval> newstring(std::string s) { return make<tstringval>(std::move(s)); }

char lowerbyte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upperbyte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A default element for an array whose type names no element type (such
// as the arrays that matchall fills): one of the class of its first
// element, else an integer 0.
ref<tval> default_element(const tarrval *a) {
  const ttyp *t = a->typ;
  if (t && t->tk == TK::array) {
    const ttyp *e = static_cast<const tarrtyp *>(t)->elemtyp;
    if (e) {
      if (ref<tval> v = e->genval()) return v;
    }
  }
  if (a->count() > 0 && a->elems()->at(0) && a->elems()->at(0)->typ)
    if (ref<tval> v = a->elems()->at(0)->typ->genval()) return v;
  return make<tintval>(0);
}

}  // namespace

ref<tval> bi_length(tvallist *args) {
  targ x = knownpar(args, 0);
  switch (x.kind) {
    case AK::string: return make<tintval>(static_cast<int32_t>(charcount(static_cast<tstringval *>(x.value.get())->text)));
    case AK::array: return make<tintval>(static_cast<tarrval *>(x.value.get())->count());
    default: errorreport(M::wrong_parameter); return make<tintval>(0);
  }
}

ref<tval> bi_setlength(tvallist *args) {
  targ x = writablepar(args, 0);
  int32_t n = getintpar(args, 1);
  if (x.kind != AK::string && x.kind != AK::array) {
    errorreport(M::wrong_parameter);
    return nullptr;
  }
  if (n < 0) rangefault("negative Laenge " + std::to_string(n) + " bei setlength");
  if (x.kind == AK::string) {
    // A grown string is filled with blanks.
    std::string &text = target_string(args, 0, x.value)->text;
    if (!utf8mode()) {
      text.resize(static_cast<size_t>(n), ' ');
      return nullptr;
    }
    const size_t chars = utf8::count(text);
    if (static_cast<size_t>(n) <= chars) text.resize(utf8::offset(text, static_cast<size_t>(n)));
    else text.append(static_cast<size_t>(n) - chars, ' ');
    return nullptr;
  }
  auto *a = static_cast<tarrval *>(x.value.get());
  if (!isvariable(args, 0)) return nullptr;  // a copy would be lost anyway
  if (a->unboxed()) {
    a->resizeints(n);
    return nullptr;
  }
  a->elems()->setcapacity(n);
  while (a->count() < n) a->append(default_element(a));
  a->elems()->setcount(n);
  return nullptr;
}

ref<tval> bi_pos(tvallist *args) {
  ref<tstringval> sub = getstringpar(args, 0);
  ref<tstringval> s = getstringpar(args, 1);
  if (sub->text.empty()) return make<tintval>(0);
  size_t at = s->text.find(sub->text);
  // In UTF-8 a find inside a character (an invalid byte of sub matching a
  // byte of a valid character) is none: the search goes on after it.
  while (at != std::string::npos && utf8mode() && !utf8::isboundary(s->text.data(), 0, at, s->text.size()))
    at = s->text.find(sub->text, at + 1);
  if (at == std::string::npos) return make<tintval>(0);
  return make<tintval>(static_cast<int32_t>(charcount(std::string_view(s->text).substr(0, at))) + 1);
}

ref<tval> bi_comparestr(tvallist *args) {
  targ a = knownpar(args, 0);
  targ b = knownpar(args, 1);
  std::string s = textof(a.value.get()), t = textof(b.value.get());
  size_t n = s.size() < t.size() ? s.size() : t.size();
  for (size_t i = 0; i < n; ++i)
    if (s[i] != t[i]) return make<tintval>(static_cast<uint8_t>(s[i]) - static_cast<uint8_t>(t[i]));
  // One is a prefix of the other: the difference of the lengths.
  return make<tintval>(static_cast<int32_t>(static_cast<int64_t>(s.size()) - static_cast<int64_t>(t.size())));
}

ref<tval> bi_insert(tvallist *args) {
  targ source = knownpar(args, 0);
  targ s = writablepar(args, 1);
  int32_t index = intpar(args, 2);
  if (s.kind != AK::string) castfault(s.value.get(), "tstringval");
  // The text is taken first: source and s may be the same object.
  std::string text = textof(source.value.get());
  std::string &dest = target_string(args, 1, s.value)->text;
  checklength(static_cast<uint64_t>(dest.size()) + text.size(), "insert");
  size_t at = index < 1 ? 0 : charoffset(dest, static_cast<size_t>(index - 1));
  dest.insert(at, text);
  return nullptr;
}

ref<tval> bi_delete(tvallist *args) {
  targ x = writablepar(args, 0);
  ref<tval> s = x.value;
  if (x.kind == AK::character) s = make<tstringval>(textof(s.get()));
  else if (x.kind != AK::string) argfail(M::string_expected);
  int32_t index = intpar(args, 1);
  int32_t count = intpar(args, 2);
  std::string &text = target_string(args, 0, s)->text;
  size_t at = 0, len = 0;
  if (count <= 0 || !charspan(text, index, at, len)) return nullptr;
  const size_t end = utf8mode() ? utf8::advance(text, at, static_cast<size_t>(count)) : at + static_cast<size_t>(count);
  text.erase(at, end - at);  // erase stops at the end
  return nullptr;
}

ref<tval> bi_copy(tvallist *args) {
  targ x = knownpar(args, 0);
  int32_t index = hasarg(args, 1) ? intpar(args, 1) : 0;
  int32_t count = hasarg(args, 2) ? intpar(args, 2) : INT32_MAX;
  switch (x.kind) {
    case AK::string:
    case AK::character: {
      std::string t = textof(x.value.get());
      size_t from = index < 1 ? 0 : charoffset(t, static_cast<size_t>(index - 1));
      if (from >= t.size() || count <= 0) return newstring({});
      if (!utf8mode()) return newstring(t.substr(from, static_cast<size_t>(count)));
      return newstring(t.substr(from, utf8::advance(t, from, static_cast<size_t>(count)) - from));
    }
    case AK::array: {
      // The elements are copies: the result never shares an element object
      // with the source. A bracket list holds its elements unevaluated (a
      // variable there stands for its value), so each is computed first.
      auto *src = static_cast<tarrval *>(x.value.get());
      int64_t from = index < 0 ? 0 : index;
      int64_t to = count <= 0 ? from : from + count;
      if (to > src->count()) to = src->count();
      if (const int32_t *ints = src->ints())  // unboxed integers stay unboxed
        return make<tarrval>(src->typ, src->low,
                             to > from ? std::vector<int32_t>(ints + from, ints + to) : std::vector<int32_t>());
      auto r = make<tarrval>(src->typ, src->low);
      if (to > from) r->elems()->setcapacity(static_cast<int32_t>(to - from));
      for (int64_t i = from; i < to; ++i) {
        const ref<tval> &e = src->elems()->at(static_cast<int32_t>(i));
        ref<tval> v = e && src->typ == stdt.bracketlist ? e->compute() : e;
        r->append(v ? v->computeref() : nullptr);
      }
      return r;
    }
    default: castfault(x.value.get(), "tstringval");
  }
}

ref<tval> bi_trim(tvallist *args) {
  targ x = knownpar(args, 0);
  std::string t = textof(x.value.get());
  size_t b = 0, e = t.size();
  while (b < e && static_cast<uint8_t>(t[b]) <= 32) ++b;
  while (e > b && static_cast<uint8_t>(t[e - 1]) <= 32) --e;
  return newstring(t.substr(b, e - b));
}

ref<tval> bi_lowercase(tvallist *args) {
  std::string t = getstringpar(args, 0)->text;
  for (char &c : t) c = lowerbyte(c);
  return newstring(std::move(t));
}

ref<tval> bi_uppercase(tvallist *args) {
  std::string t = getstringpar(args, 0)->text;
  for (char &c : t) c = upperbyte(c);
  return newstring(std::move(t));
}

ref<tval> bi_dupestring(tvallist *args) {
  ref<tstringval> s = getstringpar(args, 0);
  targ n = knownpar(args, 1);
  if (n.kind != AK::integer) {
    errorreport(M::dupestring_count);
    return nullptr;
  }
  int32_t times = static_cast<tintval *>(n.value.get())->ord;
  if (times <= 0 || s->text.empty()) return newstring({});
  checklength(static_cast<uint64_t>(s->text.size()) * static_cast<uint64_t>(times), "dupestring");
  std::string r;
  r.reserve(s->text.size() * static_cast<size_t>(times));
  for (int32_t i = 0; i < times; ++i) r += s->text;
  return newstring(std::move(r));
}

ref<tval> bi_tokenize(tvallist *args) {
  ref<tstringval> s = getstringpar(args, 0);
  ref<tstringval> sep = getstringpar(args, 1);
  std::vector<mystring::tspan> pieces;
  if (argcount(args) <= 2) {
    pieces = mystring::split_spans(s->text, sep->text);
  } else {
    mystring::tpairs brackets = mystring::parse_pairs(getstringpar(args, 2)->text);
    mystring::tpairs quotes;
    if (hasarg(args, 3)) quotes = mystring::parse_pairs(getstringpar(args, 3)->text);
    int escape = mystring::kNoEscape;
    if (hasarg(args, 4)) {
      targ e = knownpar(args, 4);
      if (e.kind == AK::string) {
        const std::string &t = static_cast<tstringval *>(e.value.get())->text;
        if (t.empty()) rangefault("leerer String als Escape-Zeichen bei tokenize");
        escape = static_cast<uint8_t>(t[0]);
      } else if (e.kind == AK::character) {
        escape = static_cast<uint8_t>(static_cast<tcharval *>(e.value.get())->ord);
      } else {
        errorreport(M::escape_expected);
      }
    }
    mystring::tokenize_spans(s->text, sep->text, brackets, quotes, escape, pieces);  // fails: no pieces
  }
  auto r = make<tarrval>(stdt.arrayofstring);
  r->elems()->setcapacity(static_cast<int32_t>(pieces.size()));
  const std::string &text = s->text;
  for (const mystring::tspan &p : pieces) r->append(make<tstringval>(text.substr(p.start, p.len)));
  return r;
}

}  // namespace tv
