// Statements: assignments and calls, compound statements, if, while,
// repeat, for, case and the jumps. Every parse function receives the set
// of symbols that may follow it.
#include "interp/parser.h"
#include "runtime/calls.h"
#include "runtime/classes.h"
#include "runtime/diag.h"
#include "runtime/expr.h"
#include "stdlib/io.h"

namespace tv {

namespace {

const symset kStatementEnd{Sym::kw_end, Sym::kw_else, Sym::semicolon};

// Whether an expression standing alone does something: only a call does
// (`a = b` alone is almost always a mistyped assignment).
bool iscall(const tval *e) {
  return dynamic_cast<const tfunccall *>(e) || dynamic_cast<const tstdfunccall *>(e) ||
         dynamic_cast<const tmethodcall *>(e);
}

// assignment -> expr [ ':=' expr ]   (a call alone is a statement; at the
//               prompt any expression alone is, and its value is shown)
ref<tstatement> assignment(symset f) {
  const tsavedposition start;
  ref<tval> e = expression(f | symset{Sym::becomes, Sym::semicolon, Sym::endtext}, 0);
  auto st = make<tassignstatement>();
  if (issym(Sym::becomes)) {
    if (!e || !e->islval()) fault("Ungueltige Typumwandlung: das Ziel der Zuweisung ist keine Variable");
    st->target = e;
    advance();
    ref<tval> v = expression(f | kStatementEnd, 0);
    st->value = v ? v : nothing();
    if (!f.has(lex.sym)) errorreport(M::end_assignment);
  } else {
    st->value = e ? e : nothing();
    if (g.inputmode >= 2 && e && !iscall(e.get())) start.report(M::expression_statement);
  }
  st->prepare();
  return st;
}

// builtincall -> builtin ( writeitems | [arglist] )   (write and writeln take write items)
ref<tstatement> builtincall() {
  auto *e = static_cast<tstdfuncentry *>(entry(lex.symval));
  const bool writes = e->name == "write" || e->name == "writeln";
  advance();
  auto st = make<tassignstatement>();
  ref<tvallist> args = writes ? writeitems() : arglist(Sym::lparen, Sym::rparen, e->bracketflag);
  st->value = make<tstdfunccall>(ref<tstdfuncentry>(e), args);
  return st;
}

// routinecall -> routine [ '(' expression { ',' expression } ')' ]
// (the argument count must match)
ref<tstatement> routinecall() {
  ref<tfuncentry> e(static_cast<tfuncentry *>(entry(lex.symval)));
  advance();
  ref<tvallist> args = arglist(Sym::lparen, Sym::rparen, 0);
  // Arguments for a routine without parameters are too many as well.
  int32_t n = args ? args->count() : 0;
  if (n != (e->formals ? e->formals->count() : 0)) errorreport(M::param_count_differs);
  auto st = make<tassignstatement>();
  st->value = make<tfunccall>(e, args);
  return st;
}

// compound -> BEGIN statements END
ref<tstatement> compound() {
  advance();
  ref<tblock> b = blockbody(0, symset{Sym::kw_end});
  if (issym(Sym::kw_end))
    advance();
  else
    errorreport(M::end_expected);
  return b;
}

// ifstat -> IF expr THEN statement [ ELSE statement ]
ref<tstatement> ifstatement(symset f) {
  auto st = make<tifstatement>();
  advance();
  ref<tval> c = expression(symset{Sym::kw_end, Sym::kw_then, Sym::semicolon}, 0);
  st->cond = c ? c : nothing();
  if (issym(Sym::kw_then))
    advance();
  else
    errorreport(M::then_expected);
  st->thenpart = statement(f | kStatementEnd);
  if (issym(Sym::kw_else)) {
    advance();
    st->elsepart = statement(f);
  }
  if (!f.has(lex.sym)) errorreport(M::end_if);
  return st;
}

// whilestat -> WHILE expr DO statement
ref<tstatement> whilestatement(symset f) {
  auto st = make<twhilestatement>();
  advance();
  ref<tval> c = expression(f | symset{Sym::kw_end, Sym::kw_then, Sym::kw_else, Sym::kw_do, Sym::semicolon}, 0);
  st->cond = c ? c : nothing();
  if (issym(Sym::kw_do))
    advance();
  else
    errorreport(M::do_expected);
  st->stat = statement(f | symset{Sym::kw_end, Sym::kw_then, Sym::kw_else, Sym::semicolon});
  if (!f.has(lex.sym)) errorreport(M::end_while);
  return st;
}

// repeatstat -> REPEAT statements UNTIL expr
ref<tstatement> repeatstatement(symset f) {
  auto st = make<trepeatstatement>();
  advance();
  st->stat = blockbody(0, symset{Sym::kw_end, Sym::kw_else, Sym::kw_until});
  if (issym(Sym::kw_until))
    advance();
  else
    errorreport(M::until_expected);
  ref<tval> c = expression(f | kStatementEnd, 0);
  st->cond = c ? c : nothing();
  if (!f.has(lex.sym)) errorreport(M::end_repeat);
  return st;
}

// forstat -> FOR variable := expr (TO | DOWNTO) expr DO statement
ref<tstatement> forstatement(symset f) {
  auto st = make<tforstatement>();
  advance();
  ref<tval> d = designator(symset{Sym::becomes});
  if (d && dynamic_cast<tvarval *>(d.get()))
    st->control = ref<tdesignator>(static_cast<tdesignator *>(d.get()));
  else
    errorreport(M::no_var_for);
  if (issym(Sym::becomes))
    advance();
  else
    errorreport(M::becomes_expected);
  ref<tval> a = expression(symset{Sym::kw_to, Sym::kw_downto}, 0);
  st->start = a ? a : nothing();
  if (issym(Sym::kw_to))
    st->step = 1;
  else if (issym(Sym::kw_downto))
    st->step = -1;
  else
    errorreport(M::to_downto_expected);
  advance();
  ref<tval> b = expression(symset{Sym::kw_do}, 0);
  st->finish = b ? b : nothing();
  if (issym(Sym::kw_do))
    advance();
  else
    errorreport(M::do_expected);
  st->body = statement(f);
  return st;
}

// casestat -> CASE variable OF { label ':' statement ';' } [ ELSE statement ] END
ref<tstatement> casestatement() {
  auto st = make<tcasestatement>();
  advance();
  if (!issym(Sym::varname)) errorreport(M::variable_expected);
  ref<tval> d = designator(symset{Sym::kw_of});
  auto *v = dynamic_cast<tvarval *>(d.get());
  if (v) {
    st->address = v->var->address;
    st->islocal = v->var->islocal;
  } else {
    errorreport(M::no_indexed_var_for);
    st->address = -1;
  }
  if (issym(Sym::kw_of))
    advance();
  else
    errorreport(M::of_expected);
  while (!issym(Sym::kw_else) && !issym(Sym::kw_end) && !issym(Sym::endtext)) {
    const int64_t before = ps.symcount;
    ref<tval> label = factor(symset{Sym::colon}, 0);
    int32_t k = 0;
    if (label && label->vk == VK::integer)
      k = static_cast<tintval *>(label.get())->ord;
    else if (label && label->vk == VK::string && !static_cast<tstringval *>(label.get())->text.empty())
      k = static_cast<uint8_t>(static_cast<tstringval *>(label.get())->text[0]);
    else if (label && label->vk == VK::character)
      k = static_cast<tcharval *>(label.get())->ord;
    else
      errorreport(M::wrong_constant);
    st->labels.push_back(k);
    if (issym(Sym::colon))
      advance();
    else
      errorreport(M::colon_expected);
    st->stats.push_back(statement(symset{Sym::semicolon}));
    if (issym(Sym::endtext)) break;
    // An arm without its ; before else or end: the list of arms ends there
    // (passing over the end would swallow the statements after the case).
    if (issym(Sym::kw_else) || issym(Sym::kw_end)) break;
    advance();  // the ; after the arm
    if (ps.symcount == before) break;
  }
  if (issym(Sym::kw_else)) {
    advance();
    st->elsestat = statement(symset{Sym::kw_end, Sym::semicolon});
  }
  skipto(symset{Sym::kw_end});
  if (issym(Sym::kw_end)) advance();
  return st;
}

template <class S> ref<tstatement> jump() {
  auto st = make<S>();
  advance();
  return st;
}

}  // namespace

// statement -> assignment | builtincall | routinecall | compound | if | while
//              | repeat | for | case | BREAK | CONTINUE | EXIT | (empty)
ref<tstatement> statement(symset f) {
  tnesting nested;
  switch (lex.sym) {
    case Sym::newname:
      if (g.inputmode > 1) break;
      [[fallthrough]];
    case Sym::varname:
      return assignment(f);
    case Sym::builtinname: return builtincall();
    case Sym::routinename: return routinecall();
    case Sym::kw_begin: return compound();
    case Sym::kw_if: return ifstatement(f);
    case Sym::kw_while: return whilestatement(f);
    case Sym::kw_repeat: return repeatstatement(f);
    case Sym::kw_for: return forstatement(f);
    case Sym::kw_case: return casestatement();
    case Sym::kw_break: return jump<tbreakstatement>();
    case Sym::kw_continue: return jump<tcontinuestatement>();
    case Sym::kw_exit: return jump<texitstatement>();
    case Sym::intlit:
    case Sym::reallit:
      if (g.inputmode != 1) break;
      {
        auto st = make<tassignstatement>();
        ref<tval> e = expression(f | kStatementEnd, 0);
        st->value = e ? e : nothing();
        if (!f.has(lex.sym)) errorreport(M::end_expression);
        return st;
      }
    default:
      break;
  }
  if (f.has(lex.sym)) return nullptr;
  // Reported once; the symbols up to the next statement end are passed over.
  errorreport(M::statement_start);
  skipto(f | symset{Sym::semicolon, Sym::kw_end});
  return nullptr;
}

// blockbody -> { statement ';' }   (up to a symbol of `stop`)
ref<tblock> blockbody(uint8_t routineflag, symset stop) {
  ps.inroutine = routineflag;
  auto b = make<tblock>(routineflag);
  while (!stop.has(lex.sym) && !issym(Sym::endtext)) {
    if (issym(Sym::semicolon)) {
      g_line.resync = false;  // a statement boundary
      advance();
      continue;
    }
    const int64_t before = ps.symcount;
    ref<tstatement> s = statement(stop | symset{Sym::semicolon});
    if (s) b->stats.push_back(s);
    expect_statement_end(s != nullptr, stop | symset{Sym::semicolon, Sym::endtext});
    // Every pass consumes at least one symbol.
    if (ps.symcount == before && !stop.has(lex.sym)) advance();
  }
  return b;
}

void expect_statement_end(bool parsed, symset ends) {
  // A statement that was reported already has its message.
  if (parsed && !ends.has(lex.sym)) errorreport(M::semicolon_expected);
}

}  // namespace tv
