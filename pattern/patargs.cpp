/*
 * Converts script values into what the matcher works with: nodes, replacement lists, character
 * sets, bindings and flags. Bracket lists made only of literals are not rebuilt at each call:
 * keptitemlist and keptcatof ask keptlist for the list's entry and fill its pattern or text on
 * first need. Entries live in patternpart.kept until a literal is seen to have changed, the table
 * is full or forget_kept_lists runs. Other lists are built anew each time by itemlist and catof.
 */
#include "pattern/patargs.h"

#include <unordered_map>

#include "runtime/diag.h"
#include "runtime/refs.h"
#include "pattern/messages.h"
#include "pattern/state.h"

namespace tv {

// Does not return, so callers can go on as if their check had passed.
void patfail(std::string_view message) {
  errorreport(message);
  throw targerror();
}

ref<tval> patvalue(ref<tpattern> p) { return make<tpatval>(std::move(p)); }

// The result is never null: a missing value, another kind and a pattern value without a node all
// end in patfail.
ref<tpattern> nodeof(const tval *v) {
  if (!v || v->vk != VK::pattern || !static_cast<const tpatval *>(v)->pat) patfail(pmsg::no_pattern);
  return static_cast<const tpatval *>(v)->pat;
}

// A null value or one that is neither array nor record gives an empty list.
tpatternlist itemsof(const tval *array) {
  tpatternlist list;
  if (!array || (array->vk != VK::array && array->vk != VK::record)) return list;
  auto *arr = static_cast<const tarrval *>(array);
  list.reserve(static_cast<size_t>(arr->count()));
  for (const ref<tval> &e : arr->elems()->items()) {
    ref<tval> v = e ? deref_once(e->compute()) : nullptr;
    switch (kindof(v.get())) {
      case AK::integer: {
        // An integer stands for that many characters, and 0 for any number of them: 3 becomes
        // tlen(3), 0 becomes tarb(0), which grows on retries.
        int32_t n = static_cast<tintval *>(v.get())->ord;
        list.push_back(n == 0 ? ref<tpattern>(make<tarb>(0)) : ref<tpattern>(make<tlen>(n)));
        break;
      }
      case AK::character: list.push_back(make<tstri>(static_cast<tcharval *>(v.get())->text())); break;
      case AK::string: list.push_back(make<tstri>(static_cast<tstringval *>(v.get())->text)); break;
      case AK::pattern: list.push_back(nodeof(v.get())); break;
      // Reals are passed over without a node, while kinds not named here are an error.
      case AK::real: break;
      default: patfail(msg(M::array_item_type));
    }
  }
  return list;
}

ref<tpattern> itemlist(const tval *array) { return make<tpat>(itemsof(array)); }

// Unlike itemsof, this takes no records and drops unsuitable elements instead of raising an error.
// An integer stays a number here and does not become a length.
ref<tcat> catof(const tval *array) {
  std::vector<tcat::titem> items;
  if (array && array->vk == VK::array)
    for (const ref<tval> &e : static_cast<const tarrval *>(array)->elems()->items()) {
      ref<tval> v = e ? deref_once(e->compute()) : nullptr;
      tcat::titem it;
      switch (kindof(v.get())) {
        case AK::integer:
          it.isint = true;
          it.number = static_cast<tintval *>(v.get())->ord;
          break;
        case AK::character: it.text = static_cast<tcharval *>(v.get())->text(); break;
        case AK::string: it.text = static_cast<tstringval *>(v.get())->text; break;
        case AK::pattern:
          // Only tstri and classes derived from it can supply text; for any other node the cast
          // gives null and the item is left out.
          it.node = ref<tstri>(dynamic_cast<tstri *>(nodeof(v.get()).get()));
          if (!it.node) continue;
          break;
        default: continue;
      }
      items.push_back(std::move(it));
    }
  return make<tcat>(std::move(items));
}

namespace {

// What one literal of a bracket list held when its nodes were built.
struct tliteral {
  // Holding the reference keeps the element alive, so its address cannot be reused and the
  // comparison in holds is reliable.
  ref<tval> node;
  VK kind;
  std::string text;
  int32_t number = 0;
};

bool isliteral(const tval *e) {
  return e && (e->vk == VK::string || e->vk == VK::character || e->vk == VK::integer);
}

// The same object is not enough, since its content may have been changed in place; the saved text
// or number is compared too.
bool holds(const tliteral &l, const tval *e) {
  if (l.node.get() != e || l.kind != e->vk) return false;
  if (e->vk == VK::string) return static_cast<const tstringval *>(e)->text == l.text;
  return static_cast<const tordinalval *>(e)->ord == l.number;
}


}  // namespace

// The nodes built from one bracket list. The entry holds the list, so no
// other list can take its address while the entry exists.
struct tkeptlist {
  ref<tval> list;
  std::vector<tliteral> literals;
  // Null until keptitemlist first needs it; text is filled by keptcatof in the same way.
  ref<tpattern> pattern;
  ref<tcat> text;
};

// The kept entries by list. A call asks for its pattern list and its
// replacement list in turn: the two entries found last are looked at before
// the table.
struct tkeptlists {
  std::unordered_map<const tval *, tkeptlist> table;
  // Point into the table. Its entries keep their addresses when it grows, but removing one
  // requires clearing these pointers first.
  tkeptlist *recent[2] = {nullptr, nullptr};
};

void forget_kept_lists() {
  if (!patternpart.kept) return;
  patternpart.kept->recent[0] = patternpart.kept->recent[1] = nullptr;
  patternpart.kept->table.clear();
}

namespace {

// The entry of a bracket list written with literals only, kept as long as
// the list still holds the same literals; null for any other list.
tkeptlist *keptlist(const tval *array) {
  constexpr size_t kMaxKept = 256;  // call sites; a script has few
  // Only values of the bracket list type are kept, not other arrays.
  if (!array || array->vk != VK::array || array->typ != stdt.bracketlist) return nullptr;
  if (!patternpart.kept) patternpart.kept = new tkeptlists;
  std::unordered_map<const tval *, tkeptlist> &kept = patternpart.kept->table;
  tkeptlist *(&recent)[2] = patternpart.kept->recent;
  const std::vector<ref<tval>> &items = static_cast<const tarrval *>(array)->elems()->items();
  auto same = [&items](const tkeptlist &k) {
    const std::vector<tliteral> &lits = k.literals;
    bool equal = lits.size() == items.size();
    for (size_t i = 0; equal && i < items.size(); ++i) equal = holds(lits[i], items[i].get());
    return equal;
  };
  // An entry is returned only if its literals still hold, so a changed list falls through to the
  // table.
  for (tkeptlist *k : recent)
    if (k && k->list.get() == array && same(*k)) return k;
  auto found = kept.find(array);
  if (found != kept.end()) {
    if (same(found->second)) {
      recent[1] = recent[0];
      recent[0] = &found->second;
      return &found->second;
    }
    // The stale entry may be one of the two. Clearing both costs no more than a table lookup
    // later.
    recent[0] = recent[1] = nullptr;
    kept.erase(found);
  }
  // An element that is not a literal can compute to something else next time, so such a list is
  // not kept.
  for (const ref<tval> &e : items)
    if (!isliteral(e.get())) return nullptr;
  // A full table is emptied as a whole: with 256 entries present, the next new list becomes the
  // only one.
  if (kept.size() >= kMaxKept) {
    recent[0] = recent[1] = nullptr;
    kept.clear();
  }
  tkeptlist entry;
  // The cast only serves to hold a reference, which keeps the table's key from being freed.
  entry.list = ref<tval>(const_cast<tval *>(array));
  for (const ref<tval> &e : items) {
    tliteral l{e, e->vk, {}, 0};
    if (e->vk == VK::string)
      l.text = static_cast<const tstringval *>(e.get())->text;
    else
      l.number = static_cast<const tordinalval *>(e.get())->ord;
    entry.literals.push_back(std::move(l));
  }
  return &kept.emplace(array, std::move(entry)).first->second;
}

}  // namespace

// Calls with the same unchanged list share one pattern object.
ref<tpattern> keptitemlist(const tval *array) {
  tkeptlist *k = keptlist(array);
  if (!k) return itemlist(array);
  if (!k->pattern) k->pattern = itemlist(array);
  return k->pattern;
}

ref<tcat> keptcatof(const tval *array) {
  tkeptlist *k = keptlist(array);
  if (!k) return catof(array);
  if (!k->text) k->text = catof(array);
  return k->text;
}

// Null means the argument cannot serve as an operand. Strings and characters count only when
// literals is set; an integer never does.
ref<tpattern> operandof(const targ &a, bool literals) {
  switch (a.kind) {
    case AK::pattern: return nodeof(a.value.get());
    case AK::array: return itemlist(a.value.get());
    case AK::string:
      if (literals) return make<tstri>(static_cast<tstringval *>(a.value.get())->text);
      return nullptr;
    case AK::character:
      if (literals) return make<tstri>(static_cast<tcharval *>(a.value.get())->text());
      return nullptr;
    default: return nullptr;
  }
}

ref<tvarbinding> targetarg(tvallist *args, int32_t i) {
  if (!hasarg(args, i)) return nullptr;
  getstringpar(args, i);  // the kind check and its message
  return make<tvarbinding>(args->at(i));
}

// An absent argument gives the default; any ordinal other than 0 is true, and other kinds are an
// error.
bool flagarg(tvallist *args, int32_t i, bool otherwise) {
  if (!hasarg(args, i)) return otherwise;
  targ a = knownpar(args, i);
  if (!a.value->isordinal()) patfail(msg(M::wrong_param_type));
  return static_cast<tordinalval *>(a.value.get())->ord != 0;
}

// A string gives the set of its characters, and kinds not handled here give an empty set, not an
// error.
tcharset setof(const targ &a) {
  if (a.kind == AK::set) {
    const auto *set = static_cast<tsetval *>(a.value.get());
    return tcharset::of(set->bits, set->wide);
  }
  if (a.kind == AK::string) return tcharset::of(static_cast<tstringval *>(a.value.get())->text);
  if (a.kind == AK::character) return tcharset::of(static_cast<tcharval *>(a.value.get())->text());
  return {};
}

}  // namespace tv
