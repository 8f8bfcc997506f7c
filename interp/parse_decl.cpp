// Declarations and whole programs: var, type and const sections, routine
// declarations with parameters, forward declarations, locals and bodies.
// Scopes are made by cutting the symbol table back after a routine.
#include "interp/parser.h"
#include "runtime/calls.h"
#include "runtime/diag.h"
#include "runtime/refs.h"

namespace tv {

namespace {

const symset kNameKinds{Sym::newname,  Sym::builtinname, Sym::routinename,
                        Sym::varname,  Sym::constname,   Sym::typename_};

void typesection();
void constsection();
void routinedeclaration();

}  // namespace

bool redeclarable() {
  if (issym(Sym::newname)) return true;
  const symset older{Sym::builtinname, Sym::routinename, Sym::varname, Sym::constname, Sym::typename_};
  if (older.has(lex.sym) && lex.symval < ps.predeclared) {
    lex.sym = Sym::newname;
    lex.symtext = entry(lex.symval)->name;
    return true;
  }
  return false;
}

std::string declname() { return kNameKinds.has(lex.sym) ? lex.symtext : std::string(); }

// namegroup -> name { ',' name }   (the first name is the current symbol)
std::vector<std::string> namegroup(const std::string &first) {
  std::vector<std::string> names{first};
  advance();
  while (issym(Sym::comma)) {
    advance();
    std::string n = declname();
    if (n.empty()) errorreport(M::name_expected_var);
    names.push_back(n);
    advance();
  }
  return names;
}

// programtext -> [ PROGRAM ... ';' ] [ USES ... ';' ] program
// (the heading and the uses clause are passed over)
ref<tblock> programtext() {
  advance();
  if (issym(Sym::kw_program)) {
    skipto(symset{Sym::semicolon});
    advance();
  }
  if (issym(Sym::kw_uses)) {
    skipto(symset{Sym::semicolon});
    advance();
  }
  return program();
}

// program -> { declaration | statement | ';' } ( '.' | end of text )
ref<tblock> program() {
  ps.globalslot = valuestore->count();
  ps.localslot = 0;
  auto main = make<tblock>(0);
  ps.inroutine = 0;
  while (!issym(Sym::period) && !issym(Sym::endtext)) {
    const int64_t before = ps.symcount;
    switch (lex.sym) {
      case Sym::kw_type:
        advance();
        typesection();
        break;
      case Sym::kw_var:
        advance();
        varsection(0, 0, true);
        break;
      case Sym::kw_const:
        advance();
        constsection();
        break;
      case Sym::kw_procedure:
      case Sym::kw_function:
        routinedeclaration();
        break;
      case Sym::semicolon:
        g_line.resync = false;  // a statement boundary
        advance();
        break;
      default: {
        ref<tstatement> s = statement(symset{Sym::semicolon, Sym::endtext});
        if (s) main->stats.push_back(s);
        expect_statement_end(s != nullptr, symset{Sym::semicolon, Sym::endtext, Sym::period});
        break;
      }
    }
    if (ps.symcount == before && !issym(Sym::period) && !issym(Sym::endtext)) advance();
  }
  return main;
}

// varsection -> names [':' type] ';' { names [':' type] ';' }
void varsection(uint8_t local, uint8_t varparams, bool several) {
  std::string name = declname();
  while (!name.empty()) {
    std::vector<std::string> names = namegroup(name);
    ttyp *type = nullptr;
    if (issym(Sym::colon)) {
      advance();
      type = typeexpression();
    } else if (several && !issym(Sym::semicolon) && !issym(Sym::endtext)) {
      // `var s: string;` then `s := 'a';`: a statement read as a declaration.
      errorreport(M::statement_in_var_section);
    }
    skipto(symset{Sym::semicolon, Sym::rparen});
    for (const std::string &n : names) {
      int32_t slot = local ? ps.localslot++ : ps.globalslot++;
      if (type && type->tk == TK::function) {
        auto *ft = static_cast<tfunctyp *>(type);
        auto f = declarefunc(n);
        f->formals = ft->par;
        f->restyp = ft->res;
        f->isparam = 1;
        f->address = slot;
        f->islocal = local;
        continue;
      }
      if (varparams && type && type->tk == TK::pointer) errorreport(M::pointer_var_param);
      declarevar(n, slot, type, nullptr, varparams, local);
    }
    if (!several) return;
    if (issym(Sym::endtext)) return;
    advance();  // the ;
    if (g.inputmode == 1) return;
    name = declname();
  }
}

// formals -> '(' [VAR] names ':' type { ';' [VAR] names ':' type } ')'
void formalparameters() {
  ps.localslot = 0;
  advance();
  while (!issym(Sym::rparen) && !issym(Sym::endtext)) {
    const int64_t before = ps.symcount;
    if (issym(Sym::semicolon)) advance();
    if (issym(Sym::kw_var)) {
      advance();
      varsection(1, 1, false);
    } else {
      varsection(1, 0, false);
    }
    if (ps.symcount == before) advance();
  }
  advance();
}

namespace {

// typesection -> name '=' type ';' { name '=' type ';' }
void typesection() {
  if (!redeclarable()) errorreport(lex.symtext + std::string(msg(M::already_declared)));
  do {
    std::string name = lex.symtext;
    advance();
    if (isrelop("="))
      advance();
    else
      errorreport(M::equals_expected);
    ttyp *type = nullptr;
    if (!issym(Sym::kw_class)) type = typeexpression();
    declaretype(name, type);
    if (issym(Sym::endtext)) return;
    advance();  // the ;
    if (g.inputmode == 1) return;
  } while (redeclarable());
}

// literalvalue -> literal   (the value of an untyped constant's literal, by its type)
ref<tval> literalvalue(ttyp *type) {
  if (type == stdt.integer) return make<tintval>(lex.symval);
  if (type == stdt.string) return make<tstringval>(lex.symtext);
  if (type == stdt.real) return make<trealval>(lex.sym == Sym::intlit ? lex.symval : lex.symreal);
  if (type == stdt.character) return make<tcharval>(firstcode(lex.symtext));
  errorreport(M::wrong_const_type);
  return nullptr;
}

// The value of one element of a typed array constant; an element that
// cannot be evaluated is reported and left empty.
ref<tval> elementvalue(const ref<tval> &node) {
  try {
    ref<tval> v = deref_once(node->compute());
    return v ? v->computeref() : nullptr;
  } catch (const tfault &e) {
    errorreport(e.what());
    return nullptr;
  }
}

// constsection -> name [':' type] '=' value ';' { ... }
void constsection() {
  if (!redeclarable()) errorreport(lex.symtext + std::string(msg(M::already_declared)));
  std::string name;
  do {
    if (redeclarable())
      name = lex.symtext;
    else
      errorreport(lex.symtext + std::string(msg(M::already_declared)));
    advance();
    ttyp *type = nullptr;
    const bool typed = issym(Sym::colon);
    if (typed) {
      advance();
      type = typeexpression();
    }
    ref<tval> value;
    bool haveliteral = false;
    if (isrelop("=")) {
      advance();
      if (!typed) {
        switch (lex.sym) {
          case Sym::intlit: type = stdt.integer; break;
          case Sym::charlit: type = stdt.character; break;
          case Sym::reallit: type = stdt.real; break;
          case Sym::stringlit: type = stdt.string; break;
          case Sym::constname:
            value = static_cast<tconst *>(entry(lex.symval))->value;
            type = value ? value->typ : nullptr;
            break;
          case Sym::varname: break;
          default: errorreport(M::constant); break;
        }
        haveliteral = true;
      } else if (type && type->tk == TK::array) {
        auto arr = make<tarrval>(type, static_cast<tarrtyp *>(type)->low);
        if (auto list = arglist(Sym::lparen, Sym::rparen, 0)) {
          // Each element is evaluated once, here, and the array keeps its own
          // copy: nothing of the parse tree (a constant's value object, an
          // unevaluated expression) ends up in the array.
          for (ref<tval> &e : list->items()) e = elementvalue(e);
          arr->elems() = list;
        }
        value = arr;
      } else if (type && type->tk == TK::set) {
        if (issym(Sym::lbracket))
          value = setconstructor();
        else
          errorreport(M::lbracket_expected);
      } else {
        haveliteral = true;
      }
    } else {
      errorreport(M::equals_expected);
    }
    if (!value && (haveliteral || typed) && !(lex.sym == Sym::varname && !typed)) value = literalvalue(type);
    if (typed)
      declarevar(name, ps.globalslot++, type, value, 0, 0);
    else
      declareconst(name, value);
    skipto(symset{Sym::semicolon, Sym::rparen});
    if (issym(Sym::endtext)) return;
    advance();
    if (g.inputmode == 1) return;
  } while (redeclarable());
}

// routine -> (PROCEDURE | FUNCTION) name [formals] [':' type] ';'
//            ( FORWARD ';' | { local sections } BEGIN statements END ';' )
void routinedeclaration() {
  const bool isfunction = issym(Sym::kw_function);
  advance();
  if (!redeclarable() && !issym(Sym::routinename))
    errorreport(std::string(msg(M::identifier)) + lex.symtext +
                std::string(msg(isfunction ? M::already_used : M::already_defined)));
  ref<tfuncentry> r;
  bool completes = false;
  if (issym(Sym::routinename)) {
    r = ref<tfuncentry>(static_cast<tfuncentry *>(entry(lex.symval)));
    if (!r->forward)
      errorreport(std::string(msg(isfunction ? M::function_word : M::procedure_word)) + r->name +
                  std::string(msg(M::already_declared)));
    completes = true;
  } else {
    // A new routine; a name in use for something else is hidden by it.
    r = declarefunc(lex.symtext);
  }
  advance();
  const int32_t scopemark = symtab->count();
  ps.localslot = 0;
  if (issym(Sym::lparen)) formalparameters();
  if (isfunction && issym(Sym::colon)) {
    advance();
    r->restyp = typeexpression();
  }
  if (issym(Sym::semicolon))
    advance();
  else
    errorreport(M::semicolon_expected);
  const int32_t paramend = symtab->count();
  if (!completes) {
    // The parameters are the variables and routines declared in the list;
    // an enumeration's constants declared inside it are no parameters.
    for (int32_t i = scopemark; i < paramend; ++i) {
      const tidentifier *e = symtab->at(i).get();
      if (e->ik != IK::var && e->ik != IK::func) continue;
      if (!r->formals) r->formals = make<tidlist>();
      r->formals->add(symtab->at(i));
    }
    if (issym(Sym::kw_forward)) {
      advance();
      if (issym(Sym::semicolon))
        advance();
      else
        errorreport(M::semicolon_expected);
      symtab->setcount(scopemark);
      r->forward = 1;
      return;
    }
  }
  r->forward = 0;
  while (issym(Sym::kw_var) || issym(Sym::kw_type) || issym(Sym::kw_const)) {
    Sym section = lex.sym;
    advance();
    if (section == Sym::kw_var)
      varsection(1, 0, true);
    else if (section == Sym::kw_type)
      typesection();
    else
      constsection();
  }
  dumpidentifiers("Proc nach dekl");
  // The frame holds a slot for every local variable (routine-typed ones
  // included); local constants and types take none.
  r->locals = nullptr;
  for (int32_t i = paramend; i < symtab->count(); ++i) {
    tidentifier *e = symtab->at(i).get();
    bool slotted = (e->ik == IK::var && static_cast<tvar *>(e)->islocal) ||
                   (e->ik == IK::func && static_cast<tfuncentry *>(e)->isparam);
    if (!slotted) continue;
    if (!r->locals) r->locals = make<tidlist>();
    r->locals->add(symtab->at(i));
  }
  if (isfunction && r->restyp) r->resultvar = declarevar("result", ps.localslot++, r->restyp, nullptr, 0, 1);
  dumpidentifiers(isfunction ? "vor Block" : "vor block");
  if (issym(Sym::kw_begin)) {
    advance();
    r->body = blockbody(1, symset{Sym::kw_end});
  } else {
    errorreport(M::begin_expected);
  }
  symtab->setcount(scopemark);
  dumpidentifiers("nach block");
  if (issym(Sym::kw_end)) advance();
  if (issym(Sym::semicolon))
    advance();
  else if (!issym(Sym::endtext))
    errorreport(M::semicolon_expected);
}

}  // namespace

}  // namespace tv
