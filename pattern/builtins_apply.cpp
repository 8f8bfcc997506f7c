// The built-ins that apply patterns: mat, match, replace, matchall and
// substitutefile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pattern/apply.h"
#include "pattern/builtins.h"
#include "pattern/linesink.h"
#include "pattern/messages.h"
#include "pattern/patargs.h"
#include "runtime/diag.h"
#include "runtime/textio.h"
#include "stdlib/dump.h"

namespace tv {

namespace {

// The pattern argument: a pattern, an item list, or (when `literals`) a
// string or a one-character literal; null for other kinds.
ref<tpattern> patternat(tvallist *args, int32_t i, bool literals, AK &kind) {
  targ a = knownpar(args, i);
  kind = a.kind;
  return operandof(a, literals);
}

// The start cursor when the argument at i is an integer; the pattern then
// follows it.
int32_t startat(tvallist *args, int32_t &i) {
  if (!hasarg(args, i)) return 0;
  targ a = knownpar(args, i);
  if (a.kind != AK::integer) return 0;
  ++i;
  return static_cast<tintval *>(a.value.get())->ord;
}

std::string stringarg(tvallist *args, int32_t i, std::string otherwise) {
  return hasarg(args, i) ? getstringpar(args, i)->text : otherwise;
}
int32_t intarg(tvallist *args, int32_t i, int32_t otherwise) { return hasarg(args, i) ? getintpar(args, i) : otherwise; }

}  // namespace

// mat(subject, [start,] pattern, [out1, [out2]])

ref<tval> bi_mat(tvallist *args) {
  if (g.dumpflag) memorydump("Prozedur mat");
  ref<tstringval> subject = getstringpar(args, 0);
  int32_t i = 1;
  const int32_t start = startat(args, i);
  AK kind = AK::unknown;
  ref<tpattern> p = patternat(args, i, true, kind);
  if (!p) patfail(pmsg::mat_first);
  const bool literal = kind == AK::string || kind == AK::character;
  const int32_t outputs = argcount(args) - i - 1;
  tval *out1 = outputs >= 1 ? args->at(i + 1).get() : nullptr;
  tval *out2 = outputs >= 2 ? args->at(i + 2).get() : nullptr;
  AK k1 = AK::unknown, k2 = AK::unknown;
  if (out1) {
    k1 = getvar(args, i + 1).kind;
    if (k1 != AK::integer && k1 != AK::string) patfail(pmsg::mat_output);
  }
  if (out2) {
    if (literal) patfail(pmsg::mat_two_outputs);
    if (k1 != AK::integer) patfail(pmsg::mat_wrong);
    k2 = getvar(args, i + 2).kind;
    if (k2 != AK::integer && k2 != AK::string) patfail(pmsg::mat_output);
  }
  if (literal && !out1) patfail(pmsg::mat_literal);
  if ((literal && k1 == AK::string) || (!literal && k1 == AK::integer && !out2)) patfail(pmsg::mat_wrong);

  tsubject s(subject, *p);
  int32_t pos = 0, len = 0;
  const bool ok = matchpattern(s.view(), static_cast<int32_t>(bytecursor(s.view(), start)), *p, pos, len);
  auto text = [&] { return s.view().substr(static_cast<size_t>(pos), static_cast<size_t>(len)); };
  // Position and length count characters (UTF-8: converted from bytes).
  tcharcounter chars(s.view());
  const int64_t charpos = chars.at(pos);
  if (out1) {
    if (k1 == AK::integer)
      tvarbinding::assignint(out1, static_cast<int32_t>(charpos));
    else if (ok)
      tvarbinding::assign(out1, text());
  }
  if (out2) {
    if (k2 == AK::integer)
      tvarbinding::assignint(out2, static_cast<int32_t>(chars.at(int64_t{pos} + len) - charpos));
    else if (ok)
      tvarbinding::assign(out2, text());
  }
  return make<tintval>(ok ? 1 : 0);
}

// match(subject, pattern, [all, [recursive, [flag, [separator, [start]]]]])

ref<tval> bi_match(tvallist *args) {
  ref<tstringval> subject = getstringpar(args, 0);
  AK kind = AK::unknown;
  ref<tpattern> p = patternat(args, 1, false, kind);
  if (!p) p = make<tpat>(tpatternlist{});
  const bool all = flagarg(args, 2, false);
  const bool recursive = flagarg(args, 3, false);
  flagarg(args, 4, false);  // accepted, without effect
  const std::string separator = stringarg(args, 5, {});
  const int32_t start = intarg(args, 6, 0);
  tsubject s(subject, *p);
  return make<tstringval>(collect(s.view(), *p, all, recursive, separator,
                                 static_cast<int32_t>(bytecursor(s.view(), start))));
}

// replace(subject, pattern, replacement, [all, [recursive, [anchored, [start]]]])

namespace {
// Whether the argument is a value written in the call itself (a bracket
// list in the source), not one read from a variable.
bool inthecall(tvallist *args, int32_t i, const targ &a) { return args->at(i).get() == a.value.get(); }

// The replacement: an item list (deferred), a string-value pattern, or a
// string or character literal (when `literals`).
bool replacementat(tvallist *args, int32_t i, bool literals, treplacement &r) {
  targ a = knownpar(args, i);
  switch (a.kind) {
    case AK::array:
      r = treplacement(ref<tstri>(inthecall(args, i, a) ? keptcatof(a.value.get()) : catof(a.value.get())));
      return true;
    case AK::pattern: {
      ref<tpattern> p = nodeof(a.value.get());
      auto *s = dynamic_cast<tstri *>(p.get());
      if (!s) castfault(a.value.get(), "tsv");
      r = treplacement(ref<tstri>(s));
      return true;
    }
    case AK::string:
      if (!literals) return false;
      r = treplacement(static_cast<tstringval *>(a.value.get())->text);
      return true;
    case AK::character:
      if (!literals) return false;
      r = treplacement(static_cast<tcharval *>(a.value.get())->text());
      return true;
    default: return false;
  }
}
}  // namespace

ref<tval> bi_replace(tvallist *args) {
  ref<tstringval> subject = getstringpar(args, 0);
  targ a = knownpar(args, 1);
  ref<tpattern> p = a.kind == AK::array && inthecall(args, 1, a) ? keptitemlist(a.value.get()) : operandof(a, false);
  if (!p) patfail(msg(M::parameter_wrong));
  treplacement r;
  if (!replacementat(args, 2, true, r)) patfail(msg(M::parameter_wrong));
  treplaceoptions o;
  o.all = flagarg(args, 3, false);
  o.recursive = flagarg(args, 4, false);
  o.anchored = flagarg(args, 5, false);
  o.start = static_cast<int32_t>(bytecursor(subject->text, intarg(args, 6, 0)));
  return make<tstringval>(replaceall(subject->text, *p, r, o));
}

// matchall(subject, [start,] pattern, [var a1, [var a2]])

ref<tval> bi_matchall(tvallist *args) {
  ref<tstringval> subject = ref<tstringval>(static_cast<tstringval *>(getpartyped(args, 0, VK::string).get()));
  int32_t i = 1;
  const int32_t start = startat(args, i);
  AK kind = AK::unknown;
  ref<tpattern> p = patternat(args, i, false, kind);
  if (!p) patfail(pmsg::matchall_wrong);
  tval *a1 = hasarg(args, i + 1) ? args->at(i + 1).get() : nullptr;
  tval *a2 = hasarg(args, i + 2) ? args->at(i + 2).get() : nullptr;
  if ((a1 && !a1->isref()) || (a2 && !a2->isref())) patfail(msg(M::no_variable));

  tsubject s(subject, *p);
  const std::string_view text = s.view();
  auto positions = make<tarrval>(stdt.arrayofinteger);
  auto texts = make<tarrval>(stdt.arrayofstring);
  int32_t count = 0, pos = 0, len = 0;
  int64_t at = bytecursor(text, start);
  tcharcounter chars(text);  // positions count characters
  while (at <= static_cast<int64_t>(text.size()) && matchpattern(text, static_cast<int32_t>(at), *p, pos, len)) {
    if (a2) positions->append(make<tintval>(static_cast<int32_t>(chars.at(pos))));
    texts->append(make<tstringval>(std::string(text.substr(static_cast<size_t>(pos), static_cast<size_t>(len)))));
    ++count;
    at = int64_t{pos} + len + (len == 0 ? static_cast<int64_t>(charbytes(text, pos)) : 0);
  }
  if (count > 0) {
    if (a2) {
      tvarbinding::store(a1, positions);
      tvarbinding::store(a2, texts);
    } else if (a1) {
      tvarbinding::store(a1, texts);
    }
  }
  return make<tintval>(count);
}

// substitutefile(input, output, pattern list, replacement list, [all, [recursive, [anchored, [start]]]])
// Output '+' is the input file itself, replaced in place; every line keeps
// the line end it was read with.

ref<tval> bi_substitutefile(tvallist *args) {
  const std::string input = getstringpar(args, 0)->text;
  std::string output = getstringpar(args, 1)->text;
  if (output == "+") output = input;
  ref<tval> patlist = getpartyped(args, 2, VK::array);
  ref<tval> replist = getpartyped(args, 3, VK::array);
  treplaceoptions o;
  o.all = flagarg(args, 4, false);
  o.recursive = flagarg(args, 5, false);
  o.anchored = flagarg(args, 6, false);
  o.start = intarg(args, 7, 0);
  ref<tpattern> p = itemlist(patlist.get());
  treplacement r(ref<tstri>(catof(replist.get())));

  std::unique_ptr<ttextin> file;
  if (!input.empty()) {
    int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fault("Datei '" + input + "' kann nicht geoeffnet werden: " + std::strerror(errno));
    file = std::make_unique<ttextin>(fd, true);
  }
  tlinesink sink(output);
  std::string line;
  for (;;) {
    if (file) {
      if (!file->readline(line)) break;
    } else if (!console_readline(line) || line.empty()) {
      break;
    }
    treplaceoptions online = o;  // the start counts characters of each line
    online.start = static_cast<int32_t>(bytecursor(line, o.start));
    sink.line(replaceall(line, *p, r, online), file ? file->lastend() : std::string_view("\n"));
  }
  // A read error is not the end of the input: nothing is replaced.
  if (file && file->error() != 0)
    fault("Datei '" + input + "' konnte nicht gelesen werden: " + std::strerror(file->error()));
  sink.finish();
  return nullptr;
}

}  // namespace tv
