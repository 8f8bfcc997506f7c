// Type expressions: named types, pointers, enumerations, arrays (open and
// with index types), sets, files, routine types, records and subranges.
#include <algorithm>
#include <unordered_map>

#include "interp/parser.h"
#include "runtime/calls.h"
#include "runtime/diag.h"
#include "runtime/expr.h"

namespace tv {

namespace {

// A subrange bound must be known while parsing: literals, constants and
// operators over them.
bool isconstant(const tval *n) {
  if (!n) return false;
  if (auto *e = dynamic_cast<const texpr *>(n)) return (!e->left || isconstant(e->left.get())) && isconstant(e->right.get());
  return n->vk == VK::integer || n->vk == VK::character || n->vk == VK::string || n->vk == VK::enumeration ||
         n->vk == VK::real;
}

ref<tval> evalbound(symset f) {
  ref<tval> n = expression(f, 0);
  if (!isconstant(n.get())) return nullptr;
  return n->compute();
}

bool boundordinal(const tval *v, int32_t &o) {
  if (!v) return false;
  if (v->isordinal()) {
    o = static_cast<const tordinalval *>(v)->ord;
    return true;
  }
  if (v->vk == VK::string && !static_cast<const tstringval *>(v)->text.empty()) {
    o = static_cast<uint8_t>(static_cast<const tstringval *>(v)->text[0]);
    return true;
  }
  return false;
}

// enumeration -> '(' name { ',' name } ')'
ttyp *enumeration() {
  advance();
  auto *t = newtype<tenumtyp>();
  int32_t n = 0;
  while (issym(Sym::newname)) {
    declareconst(lex.symtext, make<tenumval>(n, t));
    advance();
    if (!issym(Sym::comma) && !issym(Sym::rparen)) errorreport(M::comma_or_rparen_expected);
    advance();
    ++n;
  }
  t->hasrange = 1;
  t->low = 0;
  t->high = n - 1;
  return t;
}

// openarray -> ARRAY OF typename   (the current symbol is OF)
ttyp *openarray() {
  {
    advance();
    ttyp *t = nullptr;
    if (!issym(Sym::typename_)) {
      errorreport(M::open_array_wrong);
      return nullptr;
    }
    if (lex.symtext == "string")
      t = stdt.arrayofstring;
    else if (lex.symtext == "integer")
      t = stdt.arrayofinteger;
    else
      errorreport(M::open_array_only);
    advance();
    return t;
  }
}

// Every element of an array variable is made when it is declared, so an
// array type may hold at most this many values, nested arrays and record
// fields counted in.
constexpr int64_t kMaxCells = 10'000'000;

// The number of values a variable of type t holds, saturated above kMaxCells.
// Each type's number is computed once and remembered (types never change
// once they are complete), so nested types cost linear time.
std::unordered_map<const ttyp *, int64_t> &knowncells() { return interppart.knowncells; }

int64_t cells(const ttyp *t) {
  if (!t) return 1;
  if (t->tk != TK::array && t->tk != TK::record) return 1;
  auto *known = &knowncells();
  if (auto k = known->find(t); k != known->end()) return k->second;
  int64_t n = 0;
  if (t->tk == TK::array) {
    auto *a = static_cast<const tarrtyp *>(t);
    if (a->count > 0) {
      int64_t inner = cells(a->elemtyp);
      n = inner > kMaxCells / a->count ? kMaxCells + 1 : a->count * inner;
    }
  } else {
    for (const ttyp *f : static_cast<const trecordtyp *>(t)->types) n = std::min(n + cells(f), kMaxCells + 1);
  }
  (*known)[t] = n;
  return n;
}

// arraytype -> ARRAY '[' indextype { ',' indextype } ']' OF type
ttyp *arraytype() {
  if (!issym(Sym::lbracket)) {
    errorreport(M::lbracket_expected);
    return nullptr;
  }
  tarrtyp *first = nullptr, *last = nullptr;
  do {
    advance();
    ttyp *index = typeexpression();
    int32_t low = 0, count = 0;
    auto *ot = index && index->isordinal() ? static_cast<tordinaltyp *>(index) : nullptr;
    if (ot && ot->hasrange) {
      low = ot->low;
      const int64_t n = int64_t{ot->high} - ot->low + 1;
      count = static_cast<int32_t>(std::clamp<int64_t>(n, 0, kMaxCells + 1));
    } else {
      // integer, boolean and non-ordinal types give no bounds to size by
      errorreport(M::index_type_unbounded);
    }
    auto *a = newtype<tarrtyp>(nullptr, count, low);
    a->indextyp = index;
    if (!first)
      first = a;
    else
      last->elemtyp = a;
    last = a;
  } while (issym(Sym::comma));
  if (issym(Sym::rbracket)) advance();
  if (issym(Sym::kw_of))
    advance();
  else
    errorreport(M::of_expected);
  last->elemtyp = typeexpression();
  if (cells(first) > kMaxCells) {
    errorreport(M::array_too_large);
    first->count = 0;
    knowncells()[first] = 0;
  }
  return first;
}

// recordtype -> RECORD { names ':' type ';' } END
ttyp *recordtype() {
  advance();
  auto *r = newtype<trecordtyp>();
  std::string name = declname();
  while (!name.empty()) {
    std::vector<std::string> names = namegroup(name);
    ttyp *type = nullptr;
    if (issym(Sym::colon)) {
      advance();
      type = typeexpression();
    } else {
      errorreport(M::colon_expected);
    }
    // The last field group may end at `end` without a semicolon.
    skipto(symset{Sym::semicolon, Sym::rparen, Sym::kw_end});
    for (auto &n : names) r->add(n, type);
    if (issym(Sym::semicolon) || issym(Sym::rparen)) advance();
    name = declname();
  }
  if (issym(Sym::kw_end)) advance();
  return r;
}

// subrange -> constant '..' constant
ttyp *subrange() {
  ref<tval> lo = evalbound(symset{Sym::dotdot});
  // Without `..` this is no type; the symbol after it is left alone.
  if (!issym(Sym::dotdot)) return nullptr;
  advance();  // the ..
  ref<tval> hi = evalbound(symset{Sym::rbracket, Sym::semicolon, Sym::comma, Sym::rparen});
  int32_t l = 0, h = 0;
  if (!boundordinal(lo.get(), l) || !hi || !boundordinal(hi.get(), h)) return nullptr;
  tordinaltyp *t = nullptr;
  switch (hi->vk) {
    case VK::integer: t = newtype<tinttyp>(); t->basetyp = stdt.integer; break;
    case VK::character: t = newtype<tchartyp>(); t->basetyp = stdt.character; break;
    case VK::enumeration:
      t = newtype<tenumtyp>();
      t->basetyp = hi->typ ? hi->typ : t;
      break;
    default: return nullptr;
  }
  t->hasrange = 1;
  t->low = l;
  t->high = h;
  return t;
}

}  // namespace

// typeexpression -> '^' typename | class | typename | '(' enumeration ')'
//                 | ARRAY ... | SET OF ... | FILE | PROCEDURE ... | FUNCTION ...
//                 | RECORD ... END | constant '..' constant
ttyp *typeexpression() {
  stack_guard("Schachtelung zu tief");
  ttyp *t = nullptr;
  switch (lex.sym) {
    case Sym::caret:
      advance();
      if (issym(Sym::typename_)) {
        t = newtype<tpointertyp>(static_cast<ttypeentry *>(entry(lex.symval))->typ);
        advance();
      } else {
        errorreport(M::bad_pointer_type);
      }
      break;
    case Sym::classname:
      t = static_cast<tclassentry *>(entry(lex.symval))->typ;
      advance();
      break;
    case Sym::typename_:
      t = static_cast<ttypeentry *>(entry(lex.symval))->typ;
      advance();
      break;
    case Sym::lparen:
      t = enumeration();
      break;
    case Sym::kw_array:
      advance();
      // An open array reports its own errors, without the general message.
      if (issym(Sym::kw_of)) return openarray();
      t = arraytype();
      break;
    case Sym::kw_set:
      advance();
      if (issym(Sym::kw_of))
        advance();
      else
        errorreport(M::of_expected);
      {
        ttyp *elem = typeexpression();
        t = newtype<tsettyp>(elem);
      }
      // A typed constant's `=` and a record's closing `end` may follow too.
      if (!issym(Sym::rparen) && !issym(Sym::semicolon) && !isrelop("=") && !issym(Sym::kw_end))
        errorreport(M::semicolon_or_rparen_expected);
      break;
    case Sym::kw_file:
      t = stdt.file;
      skipto(symset{Sym::rparen, Sym::semicolon});
      break;
    case Sym::kw_procedure:
      t = stdt.routine;
      advance();
      if (issym(Sym::lparen)) {
        skipto(symset{Sym::rparen});
        advance();
      }
      // The type also ends a parameter list when it is the last parameter.
      if (!issym(Sym::semicolon) && !issym(Sym::rparen)) errorreport(M::semicolon_expected);
      break;
    case Sym::kw_function: {
      advance();
      const int32_t mark = symtab->count();
      const int32_t savedslot = ps.localslot;
      ref<tidlist> par;
      if (issym(Sym::lparen)) {
        formalparameters();
        if (symtab->count() > mark) {
          par = make<tidlist>();
          for (int32_t i = mark; i < symtab->count(); ++i) par->add(symtab->at(i));
        }
      }
      symtab->setcount(mark);
      ps.localslot = savedslot;
      if (issym(Sym::colon))
        advance();
      else
        errorreport(M::colon_expected);
      ttyp *res = typeexpression();
      t = newtype<tfunctyp>(par, res);
      if (!issym(Sym::semicolon) && !issym(Sym::rparen)) errorreport(M::semicolon_expected);
      break;
    }
    case Sym::kw_record:
      t = recordtype();
      break;
    default:
      t = subrange();
      break;
  }
  if (!t) errorreport(M::bad_type_expression);
  return t;
}

}  // namespace tv
