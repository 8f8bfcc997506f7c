// Expressions: three operator levels, factors, designators with their
// selectors, argument lists, set constructors and bracket lists.
#include <string>

#include "interp/parser.h"
#include "runtime/calls.h"
#include "runtime/classes.h"
#include "runtime/diag.h"
#include "runtime/expr.h"
#include "stdlib/io.h"

namespace tv {

namespace {
// Expressions and statements nested deeper than this end the compilation:
// a fixed bound gives the same answer in every build, whatever its stack.
constexpr int32_t kMaxNesting = 10000;
}  // namespace

// Counts one more open nesting level for as long as the object lives. Level 10000 is still
// accepted; the next one makes the count 10001 and faults.
tnesting::tnesting() {
  if (++ps.nesting > kMaxNesting) {
    // An object whose constructor is left by an exception gets no destructor call, so the count
    // has to be taken back before the fault.
    --ps.nesting;
    fault(std::string(msg(M::nesting_too_deep)));
  }
  stack_guard(msg(M::nesting_too_deep).data());
}

// Parser code moves on through here and not by calling the lexer itself, because program() and
// formalparameters() compare symcount before and after a round and force a step when nothing was
// read. A symbol read past this counter would look like no progress.
void advance() {
  ++ps.symcount;
  lex.nextsym();
}

bool issym(Sym s) { return lex.sym == s; }

void tsavedposition::report(M id) const {
  // The report shows the saved line; the lexer's own line state is put
  // back afterwards.
  const std::string current = g_line.wholeline;
  const tsourcepos where = g_line.where;
  // pos is not replaced for the report, but it is saved and put back with the rest, so reading
  // resumes at the same place even if the report moves it.
  const size_t pos = g_line.pos, scanstart = g_line.scanstart;
  g_line.wholeline = line_.text();
  g_line.where = where_;
  g_line.scanstart = column_;
  errorreport(id);
  g_line.wholeline = current;
  g_line.where = where;
  g_line.pos = pos;
  g_line.scanstart = scanstart;
}
// The equals sign of a type or constant declaration arrives as an ordinary relational operator, so
// both the kind and the text must match.
bool isrelop(const char *text) { return lex.sym == Sym::relop && lex.symtext == text; }

// Placeholder node for an operand or argument that produced none. It keeps every later entry of a
// list at its own position.
ref<tval> nothing() { return make<tnothing>(); }

// Stops on the symbol found and does not read it, so the caller has to step over it. The end of
// the text also stops the loop, so callers must be ready for that symbol instead of one from the
// set.
void skipto(symset s) {
  while (!s.has(lex.sym) && lex.sym != Sym::endtext) advance();
}

namespace {

using operandparser = ref<tval> (*)(symset, int);

// level -> operand { opkind operand }
// One operator level: operands separated by operators of kind `opkind`,
// combined left to right; a stray symbol is reported against `f`.
ref<tval> level(symset f, int bf, Sym opkind, operandparser operand) {
  // Operands may stop at this level's operators as well as at the caller's symbols. Each level
  // adds its own kind on the way down, so in a*b+c the term ends quietly at the plus instead of
  // reporting it as stray.
  symset inner = f | symset{opkind};
  ref<tval> left = operand(inner, bf);
  while (lex.sym == opkind) {
    Op op = Op::add;
    // The text is copied and decoded before advance(), which replaces lex.symtext with the next
    // symbol's.
    std::string text = lex.symtext;
    bool known = op_from_text(text, op);
    advance();
    ref<tval> right = operand(inner, bf);
    if (!known) {
      // The right operand has already been read and is dropped here, so parsing goes on behind it
      // with the left side unchanged.
      errorreport(M::wrong_operator, text);
      continue;
    }
    // A missing operand stays absent: the operator rules take an absent
    // left operand as none (so a leading "+" is a unary plus), and an
    // absent right one ends in "(1)Falscher Operand".
    left = make<texpr>(op, left, right);
  }
  if (!f.has(lex.sym)) errorreport(M::in_expression);
  return left;
}

// term -> factor { mulop factor }
ref<tval> term(symset f, int bf) { return level(f, bf, Sym::mulop, factor); }
// simpleexpression -> term { addop term }
ref<tval> simpleexpression(symset f, int bf) { return level(f, bf, Sym::addop, term); }

// bracketlist -> '[' [ expression { ',' expression } ] ']'   (an array value)
ref<tval> bracketlist() {
  auto arr = make<tarrval>(stdt.bracketlist, 0);
  advance();
  if (issym(Sym::rbracket)) {
    advance();
    return arr;
  }
  for (;;) {
    // The flag 1 is handed down to factor(), so an inner bracket is read as a nested array value
    // and not as a set.
    ref<tval> e = expression(symset{Sym::rbracket, Sym::comma}, 1);
    // A gap still takes an element: [1,,2] gives three, the middle one a placeholder, and the
    // positions of the others hold.
    arr->append(e ? e : nothing());
    if (issym(Sym::rbracket)) {
      advance();
      break;
    }
    if (issym(Sym::endtext)) break;
    advance();  // the separator
  }
  return arr;
}

// Declares an undeclared name as a new untyped global variable.
ref<tvarval> newvariable(const std::string &name) {
  // The slot comes from the same counter that varsection() and constsection() use for globals, so
  // the new variable cannot share a slot with one of theirs.
  auto v = declarevar(name, ps.globalslot++, nullptr, nullptr, 0, 0);
  return make<tvarval>(v);
}

// Selector nodes are built on designators only. The isref() test must come before the static_cast,
// which checks nothing at run time.
ref<tdesignator> asdesignator(const ref<tval> &node) {
  if (!node || !node->isref()) fault("Ungueltige Typumwandlung: Selektor auf einen Knoten ohne Variable");
  return ref<tdesignator>(static_cast<tdesignator *>(node.get()));
}

}  // namespace

// expression -> simpleexpression { relop simpleexpression }
ref<tval> expression(symset f, int bf) {
  // Held until the return, so the count reflects expressions open at the same time (parentheses,
  // indexes, arguments), not the total number parsed.
  tnesting nested;
  symset inner = f | symset{Sym::relop};
  ref<tval> left = simpleexpression(inner, bf);
  while (lex.sym == Sym::relop) {
    Op op = Op::eq;
    op_from_text(lex.symtext, op);
    advance();
    ref<tval> right = simpleexpression(inner, bf);
    // Relations group to the left as well: a < b < c becomes (a < b) < c.
    left = make<texpr>(op, left, right);
  }
  if (!f.has(lex.sym)) errorreport(M::in_expression);
  return left;
}

// factor -> ['@'] designator | '(' expression ')' | ('not' | '-') factor | constant
//           | literal | builtin [args] | routine [args] | class '.' method [args]
//           | '[' ... ']'   (a set, or with bf an array value)
ref<tval> factor(symset f, int bf) {
  stack_guard(msg(M::nesting_too_deep).data());
  bool address = false;
  if (issym(Sym::at)) {
    address = true;
    advance();
  }
  const bool console = g.inputmode <= 1;
  switch (lex.sym) {
    case Sym::lbracket:
      return bf ? bracketlist() : setconstructor();
    case Sym::lparen: {
      advance();
      // Inside parentheses only the closing one is a valid end. The caller's stop symbols are not
      // passed on, so a comma in here is reported as stray.
      ref<tval> e = expression(symset{Sym::rparen}, bf);
      if (issym(Sym::rparen))
        advance();
      else
        errorreport(M::rparen_expected);
      return e;
    }
    case Sym::addop:
      if (lex.symtext == "not" || lex.symtext == "-") {
        Op op = lex.symtext == "not" ? Op::not_ : Op::sub;
        advance();
        // A chain such as not not x recurses from factor() to factor() without passing through
        // expression(), so its depth has to be counted here.
        tnesting nested;
        // The operand is a single factor, so the sign or not binds tighter than every binary
        // operator: -a*b is (-a)*b, and not a = b is (not a) = b.
        ref<tval> operand = factor(f, 0);
        return make<texpr>(op, nullptr, operand);
      }
      // Any other additive operator is left unread. For a leading plus, simpleexpression() then
      // finds the operator with an absent left operand and builds the unary form.
      return nullptr;
    case Sym::newname:
      if (!console) {
        errorreport(M::undefined_var, lex.symtext);
        return nullptr;
      }
      [[fallthrough]];
    case Sym::varname: {
      ref<tval> d = designator(f);
      if (!address) return d;
      if (d && d->isref()) {
        auto *r = static_cast<tdesignator *>(d.get());
        return make<tadressval>(ref<tdesignator>(r), newtype<tpointertyp>(r->typ));
      }
      errorreport(M::no_var_at);
      return d;
    }
    case Sym::constname: {
      // This is the constant's own value object, not a copy, so all uses of the constant share one
      // node and none of them may modify it.
      ref<tval> v = static_cast<tconst *>(entry(lex.symval))->value;
      advance();
      return v ? v : nothing();
    }
    case Sym::intlit: {
      auto v = make<tintval>(lex.symval);
      advance();
      return v;
    }
    case Sym::reallit: {
      auto v = make<trealval>(lex.symreal);
      advance();
      return v;
    }
    case Sym::stringlit: {
      auto v = make<tstringval>(lex.symtext);
      advance();
      return v;
    }
    case Sym::charlit: {
      auto v = make<tcharval>(firstcode(lex.symtext));
      advance();
      return v;
    }
    case Sym::builtinname: {
      // The entry is fetched before advance(), because lex.symval belongs to the current symbol
      // only. The routine and class cases below depend on the same order.
      auto *e = static_cast<tstdfuncentry *>(entry(lex.symval));
      advance();
      // The entry's bracketflag decides whether a bracketed argument of this builtin is read as an
      // array value or as a set.
      return make<tstdfunccall>(ref<tstdfuncentry>(e), arglist(Sym::lparen, Sym::rparen, e->bracketflag));
    }
    case Sym::routinename: {
      ref<tfuncentry> e(static_cast<tfuncentry *>(entry(lex.symval)));
      advance();
      return make<tfunccall>(e, funcarglist(e.get()));
    }
    case Sym::classname: {
      auto *c = static_cast<tclassentry *>(entry(lex.symval));
      advance();
      if (!issym(Sym::period)) {
        errorreport(M::dot_expected);
        return nullptr;
      }
      advance();
      auto *ct = c->typ && (c->typ->tk == TK::classtype || c->typ->tk == TK::stringlist)
                     ? static_cast<tclasstyp *>(c->typ)
                     : nullptr;
      int32_t m = ct ? ct->findmethod(lex.symtext) : -1;
      advance();
      if (m < 0 || !ct->dispatcher) return nullptr;
      // A call through the class name has no object, hence the null. The method index is passed as
      // 100 + m, as in designator(), so index 3 becomes 103.
      return make<tmethodcall>(ct, arglist(Sym::lparen, Sym::rparen, 0), nullptr, 100 + m);
    }
    default:
      return nullptr;
  }
}

// designator -> variable { '[' expression { ',' expression } ']' | '.' field
//                         | '.' method [args] | '.' property | '[' index ']' | '^' }
ref<tval> designator(symset f) {
  ref<tval> node;
  // Static type of what node denotes so far; each selector updates both together. Null means the
  // type is unknown and ends the selector loop, as for an untyped variable or after an unknown
  // member.
  ttyp *cur = nullptr;
  if (issym(Sym::varname)) {
    auto *v = static_cast<tvar *>(entry(lex.symval));
    v->named = 1;
    node = make<tvarval>(ref<tvar>(v));
    cur = v->typ;
    advance();
  } else if (issym(Sym::newname)) {
    if (!(g.inputmode <= 1 && !ps.inroutine)) errorreport(M::unknown_variable);
    node = newvariable(lex.symtext);
    advance();
    return node;
  } else {
    return nullptr;
  }
  while (!f.has(lex.sym) && cur) {
    const bool isclass = cur->tk == TK::classtype || cur->tk == TK::stringlist;
    if (cur->tk == TK::array && issym(Sym::lbracket)) {
      for (;;) {
        advance();
        ref<tval> idx = expression(symset{Sym::rbracket, Sym::comma}, 0);
        node = make<tindexval>(asdesignator(node), idx ? idx : nothing());
        // Each index steps down one dimension, so a[1,2] builds the same nodes as a[1][2]. One
        // index too many leaves cur null, and no further selector is read.
        cur = cur && cur->tk == TK::array ? static_cast<tarrtyp *>(cur)->elemtyp : nullptr;
        if (issym(Sym::comma)) continue;
        if (issym(Sym::rbracket)) advance();
        break;
      }
    } else if (isclass && issym(Sym::lbracket)) {
      auto *ct = static_cast<tclasstyp *>(cur);
      advance();
      ref<tval> idx = expression(symset{Sym::rbracket}, 0);
      if (issym(Sym::rbracket))
        advance();
      else
        errorreport(M::rbracket_expected);
      auto args = make<tvallist>();
      args->add(idx ? idx : nothing());
      if (ct->defaultproperty < 0) return nullptr;
      const tpropertyelement &p = ct->properties[static_cast<size_t>(ct->defaultproperty)];
      // Both method indexes go into the node because it is not known here whether the property
      // will be read or assigned. The type for further selectors is that of the read method.
      node = make<tpropcall>(ct, args, node, p.writemethod, p.readmethod);
      cur = ct->resulttype(p.readmethod);
    } else if (isclass && issym(Sym::period)) {
      auto *ct = static_cast<tclasstyp *>(cur);
      advance();
      // The name is copied and looked up in all three tables before the symbol after it is read,
      // since the argument list may start right there.
      const std::string name = lex.symtext;
      int32_t fi = ct->fieldindex(name);
      int32_t mi = ct->findmethod(name);
      int32_t pi = ct->findproperty(name);
      advance();
      // The order decides when names coincide: a field hides a method, and a method hides a
      // property.
      if (fi >= 0) {
        node = make<trecelementval>(asdesignator(node), fi);
        cur = ct->types[static_cast<size_t>(fi)];
      } else if (mi >= 0) {
        node = make<tmethodcall>(ct, arglist(Sym::lparen, Sym::rparen, 0), node, 100 + mi);
        cur = ct->methods[static_cast<size_t>(mi)].restyp;
      } else if (pi >= 0) {
        const tpropertyelement &p = ct->properties[static_cast<size_t>(pi)];
        node = make<tpropcall>(ct, arglist(Sym::lbracket, Sym::rbracket, 0), node, p.writemethod, p.readmethod);
        cur = ct->resulttype(p.readmethod);
      } else {
        errorreport(M::unknown_class_member);
        cur = nullptr;
      }
    } else if (cur->tk == TK::record && issym(Sym::period)) {
      auto *rt = static_cast<trecordtyp *>(cur);
      advance();
      int32_t fi = rt->fieldindex(lex.symtext);
      advance();
      if (fi < 0) {
        errorreport(M::unknown_record_member);
        cur = nullptr;
      } else {
        node = make<trecelementval>(asdesignator(node), fi);
        cur = rt->types[static_cast<size_t>(fi)];
      }
    } else if (cur->tk == TK::string && issym(Sym::lbracket)) {
      advance();
      ref<tval> idx = expression(symset{Sym::rbracket}, 0);
      node = make<tstringindexval>(node, idx ? idx : nothing());
      advance();  // the ]
      break;
    } else if (cur->tk == TK::pointer && issym(Sym::caret)) {
      advance();
      node = make<tderefval>(asdesignator(node));
      // With the target type in cur the loop carries on, so p^.x applies the field selector to the
      // record behind the pointer.
      cur = static_cast<tpointertyp *>(cur)->target;
    } else {
      break;
    }
  }
  return node;
}

// arglist -> open [ argument { ',' argument } ] close
// argument -> '@' routine | '@' variable | expression
ref<tvallist> arglist(Sym open, Sym close, int bf) {
  // A missing list and an empty one both return null, so callers cannot tell them apart.
  // funcarglist() differs: it returns an empty list for ().
  if (!issym(open)) return nullptr;
  advance();
  if (issym(close)) {
    advance();
    return nullptr;
  }
  auto list = make<tvallist>();
  const symset f{Sym::comma, close};
  for (;;) {
    // The @ is taken here and does not reach factor(). A variable is passed as its own designator
    // with addrlevel raised, where factor() would wrap it in an address value.
    if (issym(Sym::at)) {
      advance();
      if (issym(Sym::routinename)) {
        list->add(make<tfuncval>(ref<tfuncentry>(static_cast<tfuncentry *>(entry(lex.symval)))));
        advance();
      } else if (issym(Sym::varname)) {
        ref<tval> e = expression(f, bf);
        // After @ the whole argument is parsed as an expression, so something like @x+1 can arrive
        // here; what is not a plain designator is reported but still fills its position.
        if (e && e->isref()) {
          static_cast<tdesignator *>(e.get())->addrlevel += 1;
          list->add(e);
        } else {
          errorreport(M::at_of_constant);
          list->add(e ? e : nothing());
        }
      } else {
        errorreport(M::at_not_allowed);
        list->add(nothing());
      }
    } else {
      ref<tval> e = expression(f, bf);
      list->add(e ? e : nothing());
    }
    if (issym(Sym::endtext)) break;
    // Noted before advance(), since lex.sym is the following symbol afterwards. A stray symbol is
    // reported and stepped over like a comma, so each round makes progress.
    bool closing = issym(close);
    if (!closing && !issym(Sym::comma)) errorreport(M::arg_separator_expected);
    advance();
    if (closing) break;
  }
  return list;
}

// funcarglist -> [ '(' [ actual { ',' actual } ] ')' ]   (one actual per formal)
// actual -> ['@'] routine | expression
ref<tvallist> funcarglist(tfuncentry *routine) {
  const int32_t nformals = routine->formals ? routine->formals->count() : 0;
  if (!issym(Sym::lparen)) {
    if (nformals > 0) errorreport(M::param_count_differs);
    return nullptr;
  }
  advance();
  auto list = make<tvallist>();
  if (issym(Sym::rparen)) {
    advance();
    if (nformals > 0) errorreport(M::param_count_differs);
    return list;
  }
  const symset f{Sym::rparen, Sym::comma};
  for (int32_t i = 0;; ++i) {
    // Surplus arguments have no formal but are still parsed, which keeps the reader in step. With
    // two formals and three actuals, the third round has a null formal and the final count check
    // reports the difference.
    tidentifier *formal = i < nformals ? routine->formals->at(i).get() : nullptr;
    // A routine parameter takes a routine value: a routine's name, with or
    // without `@`.
    const bool routineformal = formal && formal->ik == IK::func;
    if (routineformal && issym(Sym::at)) advance();
    // The name must be caught before expression() sees it, because factor() would turn it into a
    // call of the routine.
    if (routineformal && issym(Sym::routinename)) {
      list->add(make<tfuncval>(ref<tfuncentry>(static_cast<tfuncentry *>(entry(lex.symval)))));
      advance();
    } else {
      if (formal && formal->ik != IK::var) errorreport(M::parameter_wrong);
      ref<tval> e = expression(f, 0);
      list->add(e ? e : nothing());
    }
    if (issym(Sym::endtext)) break;
    bool closing = issym(Sym::rparen);
    if (!closing && !issym(Sym::comma)) errorreport(M::arg_separator_expected);
    advance();
    if (closing) break;
  }
  // A call must give every formal parameter exactly one actual.
  if (list->count() != nformals) errorreport(M::param_count_differs);
  return list;
}

// setconstructor -> '[' [ element { ',' element } ] ']'
// element -> constant [ '..' constant ]
ref<tval> setconstructor() {
  // The set is computed while parsing. Ordinals 0 to 255 are kept as bits, higher characters as
  // ranges in wide.
  std::bitset<256> bits;
  std::vector<twideset::trange> wide;  // characters from 256 up (UTF-8 mode)
  ttyp *elem = nullptr;
  advance();
  if (issym(Sym::rbracket)) {
    advance();
    // An empty set has no element type, so none is made up for it.
    return make<tsetval>(bits, nullptr);
  }
  // An element is an integer, character or string literal or constant.
  auto classify = [&](const ref<tval> &n, int32_t &ordinal) -> ttyp * {
    if (!n) return nullptr;
    if (n->vk == VK::integer) {
      ordinal = static_cast<tintval *>(n.get())->ord;
      return stdt.integer;
    }
    if (n->vk == VK::character) {
      ordinal = static_cast<tcharval *>(n.get())->ord;
      return stdt.character;
    }
    // A string counts as its first character, so 'ab' and 'a' give the same element, and strings
    // mix with character elements. An empty string has no first character and is refused.
    if (n->vk == VK::string && !static_cast<tstringval *>(n.get())->text.empty()) {
      ordinal = firstcode(static_cast<tstringval *>(n.get())->text);
      return stdt.character;
    }
    return nullptr;
  };
  // Characters of the UTF-8 mode go up to its highest code point.
  auto checkrange = [&elem](int32_t o) {
    // elem is captured by reference, so the limit follows the type the set has at the time of the
    // call. Integers stop at 255.
    const int32_t top = elem == stdt.character ? maxcharcode() : 255;
    // This has to run before addrange(): a negative ordinal cast to size_t would be far outside
    // the bitset.
    if (o < 0 || o > top) fault("Bereichsueberschreitung: Mengenelement " + std::to_string(o));
  };
  auto addrange = [&](int32_t lo, int32_t hi) {
    // A range across the border is split: 250..300 sets bits 250 to 255 and stores 256..300 in
    // wide. A reversed pair below 256, such as 5..3, adds nothing.
    for (int32_t o = lo; o <= hi && o < 256; ++o) bits.set(static_cast<size_t>(o));
    if (hi >= 256) wide.emplace_back(lo < 256 ? 256 : lo, hi);
  };
  for (;;) {
    int32_t lo = 0, hi = 0;
    ttyp *t = classify(expression(symset{Sym::rbracket, Sym::comma, Sym::dotdot}, 0), lo);
    // The first valid element fixes the type, and later ones must match it. A mismatch is reported
    // and kept out of the set through ok, while the rest of the list is still read.
    if (!t || (elem && t != elem))
      errorreport(M::set_types_differ);
    else
      elem = elem ? elem : t;
    bool ok = t && t == elem;
    if (issym(Sym::dotdot)) {
      advance();
      ttyp *t2 = classify(expression(symset{Sym::rbracket, Sym::comma}, 0), hi);
      if (!t2 || t2 != elem) {
        errorreport(M::set_types_differ);
        ok = false;
      }
      if (ok) {
        checkrange(lo);
        checkrange(hi);
        addrange(lo, hi);
      }
    } else if (ok) {
      checkrange(lo);
      addrange(lo, lo);
    }
    if (issym(Sym::comma)) {
      advance();
      continue;
    }
    break;
  }
  if (issym(Sym::rbracket))
    advance();
  else
    errorreport(M::rbracket_expected);
  // Without high characters the pointer stays null, and the bits alone describe the set.
  twideptr widepart = wide.empty() ? nullptr : std::make_shared<const twideset>(std::move(wide));
  return make<tsetval>(bits, elem ? newtype<tsettyp>(elem) : nullptr, std::move(widepart));
}

// writeitems -> [ '(' [ item { ',' item } ] ')' ]
// item -> expression [ ':' width [ ':' decimals ] ]
ref<tvallist> writeitems() {
  if (!issym(Sym::lparen)) return nullptr;
  advance();
  if (issym(Sym::rparen)) {
    advance();
    return nullptr;
  }
  auto list = make<tvallist>();
  // The colon is a stop symbol here, so the value ends before its width and the width before its
  // decimals.
  const symset f{Sym::comma, Sym::rparen, Sym::colon};
  for (;;) {
    ref<tval> e = expression(f, 0);
    if (!e) e = nothing();
    if (issym(Sym::colon)) {
      advance();
      ref<tval> width = expression(f, 0);
      ref<tval> decimals;
      if (issym(Sym::colon)) {
        advance();
        decimals = expression(f, 0);
        // Null decimals mean that no second colon was written. A second colon without a usable
        // expression becomes a placeholder instead, so x:8 and x:8: stay distinct.
        if (!decimals) decimals = nothing();
      }
      e = make<twritezahl>(e, width ? width : nothing(), decimals);
    }
    list->add(e);
    if (issym(Sym::endtext)) break;
    bool closing = issym(Sym::rparen);
    if (!closing && !issym(Sym::comma)) errorreport(M::arg_separator_expected);
    advance();
    if (closing) break;
  }
  return list;
}

}  // namespace tv
