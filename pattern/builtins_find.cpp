// Builders of the find and balance nodes: pair specifications or item
// lists, the escape character, the find target and the capture targets.
#include <algorithm>

#include "pattern/builtins.h"
#include "pattern/messages.h"
#include "pattern/nodes_find.h"
#include "pattern/patargs.h"

namespace tv {

namespace {

// The same parser serves brackets and quotes; the caller decides which by the field of tscanrules
// it stores the result in.
tpairlist specarg(tvallist *args, int32_t i) { return tpairlist::fromspec(getstringpar(args, i)->text); }

// The escape character: a character as is, a string's first character;
// false for other kinds.
bool escof(tvallist *args, int32_t i, uint8_t &esc) {
  targ a = knownpar(args, i);
  if (a.kind == AK::character) {
    esc = static_cast<uint8_t>(static_cast<tcharval *>(a.value.get())->ord);
    return true;
  }
  if (a.kind == AK::string) {
    const std::string &t = static_cast<tstringval *>(a.value.get())->text;
    // Only the first byte counts, so "ab" gives 97. An empty string still succeeds, with escape 0,
    // the value bi_findq also falls back to.
    esc = t.empty() ? 0 : static_cast<uint8_t>(t[0]);
    return true;
  }
  return false;
}

// The strict form of escof: a wrong kind ends in patfail with the caller's message. bi_findq calls
// escof directly because it tolerates a wrong kind.
uint8_t escarg(tvallist *args, int32_t i, std::string_view message) {
  uint8_t esc = 0;
  if (!escof(args, i, esc)) patfail(message);
  return esc;
}

// An item list of openers or closers: integers, characters, strings and
// patterns; other elements are dropped.
std::vector<tpairitem> pairitems(const tval *array) {
  std::vector<tpairitem> items;
  // A missing or non-array argument gives an empty list, which arrayrules then uses to cut the
  // opposite list to nothing as well.
  if (!array || array->vk != VK::array) return items;
  for (const ref<tval> &e : static_cast<const tarrval *>(array)->elems()->items()) {
    ref<tval> v = e ? deref_once(e->compute()) : nullptr;
    tpairitem it;
    switch (kindof(v.get())) {
      // Only the flag is set and the number itself is not kept, so the elements 1 and 7 give equal
      // items.
      case AK::integer: it.isint = true; break;
      case AK::character: it.text = static_cast<tcharval *>(v.get())->text(); break;
      case AK::string: it.text = static_cast<tstringval *>(v.get())->text; break;
      case AK::pattern: it.pat = nodeof(v.get()); break;
      // This continues the for loop and skips the push_back. Later items move up one place, and
      // since openers and closers pair by position, a dropped opener shifts the pairs after it.
      default: continue;
    }
    items.push_back(std::move(it));
  }
  return items;
}

// Four item lists from arguments i..i+3: opening and closing brackets,
// opening and closing quotes.
tscanrules arrayrules(tvallist *args, int32_t i) {
  tscanrules r;
  std::vector<tpairitem> lists[4];
  // The temporary targ lives until the end of the statement, so the raw pointer stays valid while
  // pairitems runs.
  for (int k = 0; k < 4; ++k) lists[k] = pairitems(knownpar(args, i + k).value.get());
  // These lists do not come from fromspec, so present is set by hand, even for lists that end up
  // empty.
  r.brackets.present = r.quotes.present = true;
  r.brackets.open = std::move(lists[0]);
  r.brackets.close = std::move(lists[1]);
  r.quotes.open = std::move(lists[2]);
  r.quotes.close = std::move(lists[3]);
  // Unpaired openers have no closer: the lists are cut to equal length.
  r.brackets.open.resize(std::min(r.brackets.open.size(), r.brackets.close.size()));
  // The order matters. With 3 openers and 2 closers, open is cut to 2 first and close stays at 2;
  // sizing close from the uncut open would grow it to 3 with an empty item. With 2 openers and 3
  // closers, this line drops the third closer.
  r.brackets.close.resize(r.brackets.open.size());
  r.quotes.open.resize(std::min(r.quotes.open.size(), r.quotes.close.size()));
  r.quotes.close.resize(r.quotes.open.size());
  return r;
}

// The find target: a pattern, or a string or character as a literal; null
// for other kinds.
ref<tpattern> findtarget(tvallist *args, std::string_view message) {
  targ a = knownpar(args, 0);
  // Arrays are refused before operandof, which would otherwise accept them as an item list.
  if (a.kind == AK::array) patfail(message);
  ref<tpattern> p = operandof(a, true);
  if (!p) patfail(message);
  return p;
}
// Lenient: another kind gives an empty literal.
ref<tpattern> findtargetorempty(tvallist *args) {
  targ a = knownpar(args, 0);
  ref<tpattern> p = a.kind == AK::array ? nullptr : operandof(a, true);
  return p ? p : ref<tpattern>(make<tstri>());
}

// Used where surplus arguments must be an error; builders without this call, such as bi_bal, do
// not look at them.
void countbetween(tvallist *args, int32_t lo, int32_t hi) {
  int32_t n = argcount(args);
  if (n < lo || n > hi) patfail(pmsg::param_count);
}

ref<tval> scanner(ref<tpattern> p, tvallist *args, int32_t target) {
  p->capture = targetarg(args, target);
  return patvalue(std::move(p));
}

// The index skipped names the argument that becomes the node's capture.
ref<tval> finder(ref<tpattern> target, tscanrules rules, tvallist *args, int32_t skipped) {
  return scanner(make<tfind>(std::move(target), std::move(rules)), args, skipped);
}

// Two targets are kept apart: found goes into the node through its constructor, skipped becomes
// its capture. Both are argument indexes, and their order differs between callers, so check each
// call when changing a signature.
ref<tval> findwither(ref<tpattern> target, tscanrules rules, tvallist *args, int32_t skipped, int32_t found) {
  ref<tvarbinding> f = targetarg(args, found);
  auto p = make<tfindwith>(std::move(target), std::move(rules), std::move(f));
  p->capture = targetarg(args, skipped);
  return patvalue(std::move(p));
}

}  // namespace

// Balance

ref<tval> bi_bal(tvallist *args) {
  tscanrules r;
  r.brackets = specarg(args, 0);
  return scanner(make<tbal>(std::move(r)), args, 1);
}

ref<tval> bi_quote(tvallist *args) {
  countbetween(args, 1, 2);
  tscanrules r;
  r.quotes = specarg(args, 0);
  return scanner(make<tbal>(std::move(r)), args, 1);
}

// Argument 0 selects the layout. A string or character means two specifications, the escape at 2
// and the target at 3; an array means four lists at 0 to 3, the escape at 4 and the target at 5.
// Another kind yields patvalue(nullptr) without a message from here.
ref<tval> bi_balquote(tvallist *args) {
  targ a = knownpar(args, 0);
  tscanrules r;
  if (a.kind == AK::string || a.kind == AK::character) {
    r.brackets = specarg(args, 0);
    r.quotes = specarg(args, 1);
    r.escape = escarg(args, 2, msg(M::escape_expected));
    return scanner(make<tbal>(std::move(r)), args, 3);
  }
  if (a.kind != AK::array) return patvalue(nullptr);
  r = arrayrules(args, 0);
  r.escape = escarg(args, 4, msg(M::escape_expected));
  return scanner(make<tbal>(std::move(r)), args, 5);
}

ref<tval> bi_sbal(tvallist *args) {
  countbetween(args, 1, 2);
  tscanrules r;
  r.brackets = specarg(args, 0);
  return scanner(make<tsbal>(std::move(r)), args, 1);
}

ref<tval> bi_squote(tvallist *args) {
  countbetween(args, 1, 2);
  tscanrules r;
  r.quotes = specarg(args, 0);
  return scanner(make<tsbal>(std::move(r)), args, 1);
}

ref<tval> bi_sbalquote(tvallist *args) {
  tscanrules r;
  r.brackets = specarg(args, 0);
  r.quotes = specarg(args, 1);
  r.escape = escarg(args, 2, msg(M::escape_expected));
  return scanner(make<tsbal>(std::move(r)), args, 3);
}

// Find

ref<tval> bi_find(tvallist *args) {
  if (!hasarg(args, 1)) return finder(findtarget(args, pmsg::first_param_type), {}, args, 1);
  targ second = getvar(args, 1);
  // A string or character as second argument is the capture variable, not a pair specification;
  // only an array there starts the form with rules.
  if (second.kind == AK::string || second.kind == AK::character)
    return finder(findtarget(args, pmsg::first_param_type), {}, args, 1);
  if (second.kind != AK::array) return patvalue(nullptr);
  targ p = knownpar(args, 0);
  // With rule lists the target must be a pattern value; the short form also takes a string or
  // character as a literal.
  if (p.kind != AK::pattern) patfail(pmsg::first_param_wrong_blank);
  tscanrules r = arrayrules(args, 1);
  r.escape = escarg(args, 5, pmsg::char_param_expected);
  return finder(nodeof(p.value.get()), std::move(r), args, 6);
}

ref<tval> bi_findb(tvallist *args) {
  ref<tpattern> t = findtarget(args, pmsg::first_param_type);
  tscanrules r;
  r.brackets = specarg(args, 1);
  return finder(std::move(t), std::move(r), args, 2);
}

ref<tval> bi_findq(tvallist *args) {
  ref<tpattern> t = findtargetorempty(args);
  tscanrules r;
  r.quotes = specarg(args, 1);
  // A wrong kind of escape is not an error here and leaves 0, whereas bi_findbq fails through
  // escarg.
  if (hasarg(args, 2) && !escof(args, 2, r.escape)) r.escape = 0;
  return finder(std::move(t), std::move(r), args, 3);
}

ref<tval> bi_findbq(tvallist *args) {
  ref<tpattern> t = findtargetorempty(args);
  tscanrules r;
  r.brackets = specarg(args, 1);
  r.quotes = specarg(args, 2);
  if (hasarg(args, 3)) r.escape = escarg(args, 3, msg(M::escape_expected));
  return finder(std::move(t), std::move(r), args, 4);
}

ref<tval> bi_findwith(tvallist *args) {
  // Six is the least the list form needs: the pattern, four lists and the escape at 5. The
  // optional targets follow, skipped at 6 and found at 7.
  if (argcount(args) >= 6) {
    targ p = knownpar(args, 0);
    if (p.kind != AK::pattern) patfail(pmsg::params_wrong);
    tscanrules r = arrayrules(args, 1);
    r.escape = escarg(args, 5, pmsg::char_param_expected);
    return findwither(nodeof(p.value.get()), std::move(r), args, 6, 7);
  }
  // findwith(P, found, skipped): found comes first here.
  return findwither(findtarget(args, pmsg::first_param_type), {}, args, 2, 1);
}

ref<tval> bi_findwithb(tvallist *args) {
  ref<tpattern> t = findtargetorempty(args);
  tscanrules r;
  r.brackets = specarg(args, 1);
  return findwither(std::move(t), std::move(r), args, 2, 3);
}

ref<tval> bi_findwithq(tvallist *args) {
  ref<tpattern> t = findtargetorempty(args);
  tscanrules r;
  r.quotes = specarg(args, 1);
  if (hasarg(args, 2)) r.escape = escarg(args, 2, msg(M::escape_expected));
  // Exactly four arguments would give skipped without found, and this is refused. The fourth is
  // first read as a string, so its type is checked before the general message.
  if (argcount(args) == 4) {
    getstringpar(args, 3);
    patfail(pmsg::params_wrong);
  }
  return findwither(std::move(t), std::move(r), args, 3, 4);
}

// Here skipped is argument 4 and found argument 5; the escape at 3 is read only if present.
ref<tval> bi_findwithbq(tvallist *args) {
  ref<tpattern> t = findtargetorempty(args);
  tscanrules r;
  r.brackets = specarg(args, 1);
  r.quotes = specarg(args, 2);
  if (hasarg(args, 3)) r.escape = escarg(args, 3, msg(M::escape_expected));
  return findwither(std::move(t), std::move(r), args, 4, 5);
}

}  // namespace tv
