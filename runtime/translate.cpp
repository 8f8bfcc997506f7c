// Translation of the parse tree into the compiled form (compiled.h). The
// compiled part of the language is the integer part: integer literals,
// variables of type integer, the integer operators, calls of routines whose
// parameters and result are integers, assignments, if, while, repeat, for,
// break, continue and exit. A routine whose parameters, locals and result
// are integers and whose body lies wholly in that part is compiled, its
// variables in registers; in any other body, each loop that lies in that
// part is compiled on its own, its variables staying in the value store.
// Whatever is outside stays on the tree, which remains the program's one
// description: traced runs and the memory dump use it.
#include <cstdlib>
#include <string>

#include "runtime/calls.h"
#include "runtime/compiled.h"
#include "runtime/expr.h"
#include "runtime/refs.h"
#include "runtime/statements.h"

namespace tv {

namespace {

bool isint(const ttyp *t) { return t == stdt.integer; }


// A variable the compiled form can read and write: a plain integer one.
tvarval *intvariable(tval *n) {
  if (!n || n->vk != VK::reference) return nullptr;
  tvarval *v = static_cast<tdesignator *>(n)->asvariable();
  return v && v->addrlevel == 0 && isint(v->var->typ) ? v : nullptr;
}

// A routine the compiled form can call: every parameter an integer value
// parameter; a function's result an integer.
bool callable(const tfuncentry *e, bool function) {
  if (e->isparam || (function ? !isint(e->restyp) : e->restyp != nullptr)) return false;
  if (!e->formals) return true;
  if (e->formals->count() > kMaxCompiledParams) return false;
  for (auto &f : e->formals->items())
    if (!isintvalueparam(f.get())) return false;
  return true;
}

// A register or a constant.
struct toperand {
  bool constant;
  int32_t value;
};

// The instruction of each binary operator the compiled form knows; its
// ...k form follows at the fixed distance between the two groups.
struct tbinary {
  Op op;
  Opc instruction;
};
constexpr tbinary kBinary[] = {{Op::add, Opc::add}, {Op::sub, Opc::sub}, {Op::mul, Opc::mul}, {Op::idiv, Opc::div},
                               {Op::mod, Opc::mod}, {Op::eq, Opc::eq},   {Op::ne, Opc::ne},   {Op::lt, Opc::lt},
                               {Op::le, Opc::le},   {Op::gt, Opc::gt},   {Op::ge, Opc::ge},   {Op::xor_, Opc::bxor}};

bool binaryop(Op op, Opc &out) {
  for (const tbinary &b : kBinary)
    if (b.op == op) {
      out = b.instruction;
      return true;
    }
  return false;
}

Opc constantform(Opc op) {
  return static_cast<Opc>(static_cast<int>(op) + (static_cast<int>(Opc::addk) - static_cast<int>(Opc::add)));
}

// The jump taken when the comparison holds, or when it does not.
bool comparejump(Op op, bool whenholds, Opc &out) {
  struct tpair {
    Op op;
    Opc holds, fails;
  };
  static constexpr tpair kJumps[] = {{Op::eq, Opc::jeq, Opc::jne}, {Op::ne, Opc::jne, Opc::jeq},
                                     {Op::lt, Opc::jlt, Opc::jge}, {Op::le, Opc::jle, Opc::jgt},
                                     {Op::gt, Opc::jgt, Opc::jle}, {Op::ge, Opc::jge, Opc::jlt}};
  for (const tpair &p : kJumps)
    if (p.op == op) {
      out = whenholds ? p.holds : p.fails;
      return true;
    }
  return false;
}

// Whether a statement of the compiled part stores into variable v.
bool assigns(const tstatement *s, const tvar *v) {
  auto target = [v](const tval *n) {
    auto *x = n && n->vk == VK::reference ? static_cast<tdesignator *>(const_cast<tval *>(n))->asvariable() : nullptr;
    return x && x->var.get() == v;
  };
  if (!s) return false;
  if (auto *b = exactly<const tblock>(s)) {
    for (auto &x : b->stats)
      if (assigns(x.get(), v)) return true;
    return false;
  }
  if (auto *a = exactly<const tassignstatement>(s)) return target(a->target.get());
  if (auto *i = exactly<const tifstatement>(s)) return assigns(i->thenpart.get(), v) || assigns(i->elsepart.get(), v);
  if (auto *w = exactly<const twhilestatement>(s)) return assigns(w->stat.get(), v);
  if (auto *r = exactly<const trepeatstatement>(s)) return assigns(r->stat.get(), v);
  if (auto *f = exactly<const tforstatement>(s)) return target(f->control.get()) || assigns(f->body.get(), v);
  return false;
}

Opc constantjump(Opc op) {
  return static_cast<Opc>(static_cast<int>(op) + (static_cast<int>(Opc::jeqk) - static_cast<int>(Opc::jeq)));
}

// A variable of the value store that a loop keeps in a register while it
// runs (register i for entry i): a node that names it, and the first
// statement that stores into it (null when the loop only reads it).
struct tcached {
  tvarval *node;
  tstatement *owner;
};
using tcache = std::vector<tcached>;

class ttranslator {
public:
  ttranslator(tcode &c, tfuncentry *r, int32_t fixed, const tcache *k = nullptr)
      : code(c), routine(r), cache(k), top(fixed) {
    c.nregs = fixed;
  }

  // statement: block | assignment | call | if | while | repeat | for | break | continue | exit
  bool statement(tstatement *s) {
    if (!s) return true;
    const tsourcepos *outer = where;
    where = &s->where;
    bool ok = statement_here(s);
    where = outer;
    return ok;
  }

  void finish(Opc last) { emit(last); }

  // Loads variable v of the value store into register reg.
  void load_variable(int32_t reg, tvarval *v) {
    emit(Opc::loadvar, reg, v->var->address, static_cast<int32_t>(code.vars.size() << 1) | v->var->islocal);
    code.vars.push_back(v);
  }

private:
  bool statement_here(tstatement *s) {
    if (auto *b = exactly<tblock>(s)) {
      for (auto &x : b->stats)
        if (!statement(x.get())) return false;
      return true;
    }
    if (auto *a = exactly<tassignstatement>(s)) return assignment(a);
    if (auto *i = exactly<tifstatement>(s)) return ifstatement(i);
    if (auto *w = exactly<twhilestatement>(s)) return whilestatement(w);
    if (auto *r = exactly<trepeatstatement>(s)) return repeatstatement(r);
    if (auto *f = exactly<tforstatement>(s)) return forstatement(f);
    if (exactly<tbreakstatement>(s)) return jump(1);
    if (exactly<tcontinuestatement>(s)) return jump(2);
    if (exactly<texitstatement>(s)) return jump(3);
    return false;
  }

  // assignment: integer-variable ':=' integer-expression | procedure-call
  bool assignment(tassignstatement *a) {
    if (!a->target) {
      auto *call = exactly<tfunccall>(a->value.get());
      return call && callable(call->routine.get(), false) && routinecall(call, -1);
    }
    tvarval *v = intvariable(a->target.get());
    if (!v || !intvalue(a->value.get())) return false;
    const int32_t reg = registerof(v);
    const int32_t mark = top;
    toperand x;
    if (!expression(a->value.get(), x, reg)) return false;
    if (reg >= 0) {
      load(reg, x);
    } else {
      const int32_t r = inregister(x);
      emit(Opc::storevar, r, v->var->address, storeslot(v, a));
    }
    top = mark;
    return true;
  }

  // if: IF condition THEN statement [ELSE statement]
  bool ifstatement(tifstatement *s) {
    std::vector<size_t> toelse;
    if (!condition(s->cond.get(), toelse, false)) return false;
    if (!statement(s->thenpart.get())) return false;
    if (!s->elsepart) {
      patch(toelse, here());
      return true;
    }
    const size_t toend = emit(Opc::jmp);
    patch(toelse, here());
    if (!statement(s->elsepart.get())) return false;
    patch({toend}, here());
    return true;
  }

  // while: WHILE condition DO statement
  // (the condition is tested before the first pass and again at the end
  // of each pass, so a pass ends in one jump)
  bool whilestatement(twhilestatement *s) {
    loops.push_back({});
    std::vector<size_t> out, again;
    if (!condition(s->cond.get(), out, false)) return false;
    const int32_t head = here();
    emit(Opc::step);
    if (!statement(s->stat.get())) return false;
    const int32_t next = here();
    if (!condition(s->cond.get(), again, true)) return false;
    patch(again, head);
    return closeloop(out, next);
  }

  // repeat: REPEAT statements UNTIL condition
  bool repeatstatement(trepeatstatement *s) {
    const int32_t head = here();
    loops.push_back({});
    emit(Opc::step);
    if (!statement(s->stat.get())) return false;
    const int32_t next = here();
    std::vector<size_t> again;
    if (!condition(s->cond.get(), again, false)) return false;
    patch(again, head);
    return closeloop({}, next);
  }

  // for: FOR integer-variable ':=' expression (TO | DOWNTO) expression DO statement
  bool forstatement(tforstatement *s) {
    tvarval *v = intvariable(s->control.get());
    if (!v || (s->step != 1 && s->step != -1) || !intvalue(s->start.get()) || !intvalue(s->finish.get())) return false;
    const int32_t mark = top;
    // The start goes to a register of its own (the bound may read the
    // variable, which takes the start only after both are computed); the
    // bound stays in one for the whole loop.
    const int32_t first = temporary();
    toperand x;
    if (!expression(s->start.get(), x, first)) return false;
    load(first, x);
    const int32_t bound = temporary();
    toperand last;
    if (!expression(s->finish.get(), last, bound)) return false;
    if (!last.constant) load(bound, last);
    const bool up = s->step == 1;
    const int32_t reg = registerof(v);
    loops.push_back({});
    std::vector<size_t> out;
    auto test = [&](Opc op, int32_t target, int32_t counter) {
      return last.constant ? emit(constantjump(op), target, counter, last.value) : emit(op, target, counter, bound);
    };
    if (reg >= 0 && !assigns(s->body.get(), v->var.get())) {
      // The counter is the variable's own register: nothing else writes it.
      emit(Opc::mov, reg, first);
      out.push_back(test(up ? Opc::jgt : Opc::jlt, 0, reg));
      emit(Opc::step);
      const int32_t body = here();
      if (!statement(s->body.get())) return false;
      const int32_t next = here();
      const Opc pass = last.constant ? (up ? Opc::forupk : Opc::fordownk) : (up ? Opc::forup : Opc::fordown);
      emit(pass, reg, body, last.constant ? last.value : bound);
      top = mark;
      return closeloop(out, next);
    }
    // The counter is the loop's own; each pass stores it into the variable
    // (the body may change the variable).
    const int32_t counter = first;
    const int32_t slot = reg >= 0 ? 0 : storeslot(v, s);
    auto setcounter = [&] {
      if (reg >= 0)
        emit(Opc::mov, reg, counter);
      else
        emit(Opc::setcounter, counter, v->var->address, slot);
    };
    setcounter();
    out.push_back(test(up ? Opc::jgt : Opc::jlt, 0, counter));
    const int32_t head = here();
    emit(Opc::step);
    if (!statement(s->body.get())) return false;
    const int32_t next = here();
    emit(Opc::forstep, counter, s->step);
    setcounter();
    test(up ? Opc::jle : Opc::jge, head, counter);
    top = mark;
    return closeloop(out, next);
  }

  // break, continue (kind 1, 2) go to their loop; outside one, and exit
  // (kind 3) outside a routine, they leave the compiled loop with the flag
  // set for the tree around it.
  bool jump(int32_t kind) {
    if (kind == 3 && routine) {
      emit(Opc::ret);
      return true;
    }
    if (kind != 3 && !loops.empty()) {
      (kind == 1 ? loops.back().breaks : loops.back().continues).push_back(emit(Opc::jmp));
      return true;
    }
    if (routine) return false;  // the flag would leave the routine
    emit(Opc::leave, kind);
    return true;
  }

  struct tloop {
    std::vector<size_t> breaks, continues;
  };

  bool closeloop(const std::vector<size_t> &out, int32_t next) {
    tloop l = std::move(loops.back());
    loops.pop_back();
    patch(out, here());
    patch(l.breaks, here());
    patch(l.continues, next);
    return true;
  }

  // condition: integer-expression, or a comparison as one jump; the jumps
  // taken when it holds (`whenholds`) or when it does not are added to
  // `jumps`.
  bool condition(tval *c, std::vector<size_t> &jumps, bool whenholds) {
    if (auto *e = exactly<texpr>(c)) {
      Opc j;
      if (e->left && comparejump(e->op, whenholds, j)) {
        const int32_t mark = top;
        toperand l, r;
        if (!operand(e->left.get(), l) || !operand(e->right.get(), r)) return false;
        const int32_t lr = inregister(l);
        jumps.push_back(r.constant ? emit(constantjump(j), 0, lr, r.value) : emit(j, 0, lr, r.value));
        top = mark;
        return true;
      }
    }
    // A character is no loop condition (while and until take integers and
    // enumerations only): such conditions stay on the tree.
    if (c && c->vk == VK::character) return false;
    const int32_t mark = top;
    toperand x;
    if (!operand(c, x)) return false;
    if (x.constant) {
      if ((x.value != 0) == whenholds) jumps.push_back(emit(Opc::jmp));
    } else {
      jumps.push_back(emit(whenholds ? Opc::jnz : Opc::jz, 0, x.value));
    }
    top = mark;
    return true;
  }

  // integer-value: integer-literal | integer-variable | operator | call
  static bool intvalue(tval *n) {
    if (!n) return false;
    if (n->vk == VK::integer || intvariable(n) || exactly<texpr>(n)) return true;
    auto *call = exactly<tfunccall>(n);
    return call && callable(call->routine.get(), true);
  }

  // An operator's operand may also be a literal of another ordinal type
  // (the operators compute with its ordinal).
  bool operand(tval *n, toperand &out) {
    if (n && (n->vk == VK::enumeration || n->vk == VK::character)) {
      out = {true, static_cast<tordinalval *>(n)->ord};
      return true;
    }
    return intvalue(n) && expression(n, out, -1);
  }

  // The value of n as a register or a constant; `want` (a register or -1)
  // receives a computed value, written by the last instruction only.
  bool expression(tval *n, toperand &out, int32_t want) {
    if (n->vk == VK::integer) {
      out = {true, static_cast<tintval *>(n)->ord};
      return true;
    }
    if (tvarval *v = intvariable(n)) {
      const int32_t reg = registerof(v);
      if (reg >= 0) {
        out = {false, reg};
        return true;
      }
      const int32_t dest = want >= 0 ? want : temporary();
      load_variable(dest, v);
      out = {false, dest};
      return true;
    }
    if (auto *e = exactly<texpr>(n)) return operation(e, out, want);
    auto *call = exactly<tfunccall>(n);
    if (!call) return false;
    const int32_t dest = want >= 0 ? want : top;
    if (!routinecall(call, dest)) return false;
    if (want < 0) temporary();  // the result stays where the arguments were
    out = {false, dest};
    return true;
  }

  // operator: [operand] op operand (a missing left operand counts as 0)
  bool operation(texpr *e, toperand &out, int32_t want) {
    if (!e->right) return false;
    if (e->op == Op::and_ || e->op == Op::or_) return shortcircuit(e, out, want);
    Opc op = Opc::not_;
    if (e->op != Op::not_ && !binaryop(e->op, op)) return false;
    const int32_t mark = top;
    toperand l{true, 0}, r;
    if (e->left && !operand(e->left.get(), l)) return false;
    if (!operand(e->right.get(), r)) return false;
    if (e->op == Op::not_) {
      const int32_t rr = inregister(r);
      top = mark;
      const int32_t dest = want >= 0 ? want : temporary();
      emit(Opc::not_, dest, rr);
      out = {false, dest};
      return true;
    }
    const int32_t lr = inregister(l);
    top = mark;
    const int32_t dest = want >= 0 ? want : temporary();
    if (r.constant)
      emit(constantform(op), dest, lr, r.value);
    else
      emit(op, dest, lr, r.value);
    out = {false, dest};
    return true;
  }

  // `a or b`: 1 when a is not 0, else a | b; `a and b`: 0 when a is 0,
  // else a & b (the operators stop after a nonzero, or a zero, left side).
  bool shortcircuit(texpr *e, toperand &out, int32_t want) {
    const bool isor = e->op == Op::or_;
    const int32_t mark = top;
    const int32_t dest = want >= 0 ? want : temporary();
    toperand l{true, 0}, r;
    if (e->left && !operand(e->left.get(), l)) return false;
    const int32_t lr = inregister(l);
    const size_t decided = emit(isor ? Opc::jnz : Opc::jz, 0, lr);
    if (!operand(e->right.get(), r)) return false;
    if (r.constant)
      emit(isor ? Opc::bork : Opc::bandk, dest, lr, r.value);
    else
      emit(isor ? Opc::bor : Opc::band, dest, lr, r.value);
    const size_t toend = emit(Opc::jmp);
    patch({decided}, here());
    emit(Opc::loadk, dest, isor ? 1 : 0);
    patch({toend}, here());
    top = want >= 0 ? mark : mark + 1;
    out = {false, dest};
    return true;
  }

  // A call: the arguments go to consecutive registers from the top, where
  // the callee's frame begins; the result goes to `dest` (-1: none).
  bool routinecall(tfunccall *call, int32_t dest) {
    tfuncentry *e = call->routine.get();
    const int32_t nformals = e->formals ? e->formals->count() : 0;
    const int32_t nactuals = call->args ? call->args->count() : 0;
    if (nactuals > nformals) return false;
    const int32_t first = top;
    for (int32_t k = 0; k < nformals; ++k) {
      const int32_t reg = temporary();
      tval *a = k < nactuals ? call->args->at(k).get() : nullptr;
      toperand x{true, 0};
      if (a && (!intvalue(a) || !expression(a, x, reg))) return false;
      load(reg, x);
      top = reg + 1;
    }
    emit(Opc::call, dest, static_cast<int32_t>(code.callees.size()), first);
    const tins slot = caller_slot(&code);
    emit(slot.op, slot.a, slot.b, slot.c);
    code.callees.push_back(e);
    top = first;
    return true;
  }

  // The register of a compiled routine's own variable, or -1 for one in
  // the value store.
  int32_t registerof(const tvarval *v) const {
    if (routine && v->var->islocal) return v->var->address;
    if (cache)
      for (size_t i = 0; i < cache->size(); ++i)
        if ((*cache)[i].node->var == v->var) return static_cast<int32_t>(i);
    return -1;
  }

  int32_t storeslot(tvarval *v, tstatement *owner) {
    code.stores.push_back({v, owner});
    return static_cast<int32_t>((code.stores.size() - 1) << 1) | v->var->islocal;
  }

  int32_t temporary() {
    const int32_t r = top++;
    if (top > code.nregs) code.nregs = top;
    return r;
  }

  int32_t inregister(const toperand &x) {
    if (!x.constant) return x.value;
    const int32_t r = temporary();
    emit(Opc::loadk, r, x.value);
    return r;
  }

  void load(int32_t reg, const toperand &x) {
    if (x.constant)
      emit(Opc::loadk, reg, x.value);
    else if (x.value != reg)
      emit(Opc::mov, reg, x.value);
  }

  size_t emit(Opc op, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
    code.ins.push_back({op, a, b, c});
    code.where.push_back(where);
    return code.ins.size() - 1;
  }
  int32_t here() const { return static_cast<int32_t>(code.ins.size()); }
  void patch(const std::vector<size_t> &at, int32_t target) {
    for (size_t i : at) code.ins[i].a = target;
  }

  tcode &code;
  tfuncentry *routine;
  const tcache *cache;
  int32_t top;
  const tsourcepos *where = nullptr;
  std::vector<tloop> loops;
};

// A routine compiled whole: parameters, locals and result are integers.
std::unique_ptr<tcode> translate_routine(tfuncentry &r) {
  if (!r.body || !callable(&r, r.restyp != nullptr)) return nullptr;
  const int32_t nparams = r.formals ? r.formals->count() : 0;
  int32_t nfixed = nparams;
  if (r.locals)
    for (auto &l : r.locals->items()) {
      if (l->ik != IK::var) return nullptr;
      auto *v = static_cast<tvar *>(l.get());
      if (v->isvar || !isint(v->typ)) return nullptr;
      ++nfixed;
    }
  if (r.restyp) ++nfixed;
  // Every variable's address is its register.
  auto inframe = [&](const tidentifier *e) { return static_cast<const tvar *>(e)->address < nfixed; };
  if (r.formals)
    for (auto &f : r.formals->items())
      if (!inframe(f.get())) return nullptr;
  if (r.locals)
    for (auto &l : r.locals->items())
      if (!inframe(l.get())) return nullptr;
  if (r.resultvar && !inframe(r.resultvar.get())) return nullptr;
  auto code = std::make_unique<tcode>();
  code->routine = &r;
  code->nparams = nparams;
  code->nzeroed = nfixed - nparams;
  code->resultreg = r.resultvar ? r.resultvar->address : -1;
  ttranslator t(*code, &r, nfixed);
  if (!t.statement(r.body.get())) return nullptr;
  t.finish(Opc::ret);
  return code;
}

bool calls_compiled_only(const tcode &code) {
  for (const tfuncentry *e : code.callees)
    if (!e->code) return false;
  return true;
}

void compile_block_loops(tblock *b);

// TOLVAR_TREE=1 runs everything on the tree (the tests compare both).
bool treeonly() {
  static const bool on = [] {
    const char *e = std::getenv("TOLVAR_TREE");
    return e && *e && std::string(e) != "0";
  }();
  return on;
}

std::unique_ptr<tcode> translate_loop(tstatement *loop) {
  auto code = std::make_unique<tcode>();
  ttranslator t(*code, nullptr, 0);
  if (!t.statement(loop)) return nullptr;
  for (tfuncentry *e : code->callees) translate_routine_on_call(*e);
  if (!calls_compiled_only(*code)) return nullptr;
  t.finish(Opc::endunit);
  // A loop that calls nothing is the only code that can see its variables
  // while it runs: they live in registers meanwhile. Not when one of them
  // is a variable parameter (it may be another of them under a second name).
  for (const tins &i : code->ins)
    if (i.op == Opc::call) return code;
  tcache cache;
  // The entry of v's variable, made when new; null for a variable parameter.
  auto entry = [&](tvarval *v) -> tcached * {
    for (tcached &c : cache)
      if (c.node->var == v->var) return &c;
    if (v->var->isvar) return nullptr;
    cache.push_back({v, nullptr});
    return &cache.back();
  };
  for (tvarval *v : code->vars)
    if (!entry(v)) return code;
  for (const tstoredvar &s : code->stores) {
    tcached *c = entry(s.var);
    if (!c) return code;
    if (!c->owner) c->owner = s.owner;
  }
  auto cached = std::make_unique<tcode>();
  ttranslator k(*cached, nullptr, static_cast<int32_t>(cache.size()), &cache);
  for (size_t i = 0; i < cache.size(); ++i) {
    const int32_t reg = static_cast<int32_t>(i);
    k.load_variable(reg, cache[i].node);
    if (!cache[i].owner) continue;
    const tvar &var = *cache[i].node->var;
    cached->stores.push_back({cache[i].node, cache[i].owner});
    const int32_t slot = static_cast<int32_t>((cached->stores.size() - 1) << 1) | var.islocal;
    // A for loop's control variable is stored by the for loop's rule.
    const Opc store = exactly<tforstatement>(cache[i].owner) ? Opc::setcounter : Opc::storevar;
    cached->writeback.push_back({store, reg, var.address, slot});
  }
  if (!k.statement(loop)) return code;
  k.finish(Opc::endunit);
  return cached;
}

bool isloop(const tstatement *s) {
  return exactly<const twhilestatement>(s) || exactly<const trepeatstatement>(s) ||
         exactly<const tforstatement>(s);
}

// Gives every loop under `slot` that lies in the compiled part its code.
template <class S> void compile_loops(ref<S> &slot) {
  tstatement *s = slot.get();
  if (!s) return;
  if (isloop(s)) {
    if (auto code = translate_loop(s)) {
      slot = ref<S>(make<tcompiledloop>(ref<tstatement>(s), std::move(code)));
      return;
    }
  }
  if (auto *b = exactly<tblock>(s)) {
    for (auto &x : b->stats) compile_loops(x);
  } else if (auto *i = exactly<tifstatement>(s)) {
    compile_loops(i->thenpart);
    compile_loops(i->elsepart);
  } else if (auto *w = exactly<twhilestatement>(s)) {
    compile_loops(w->stat);
  } else if (auto *r = exactly<trepeatstatement>(s)) {
    compile_loops(r->stat);
  } else if (auto *f = exactly<tforstatement>(s)) {
    compile_loops(f->body);
  } else if (auto *c = exactly<tcasestatement>(s)) {
    for (auto &x : c->stats) compile_loops(x);
    compile_loops(c->elsestat);
  }
}

void compile_block_loops(tblock *b) {
  if (!b) return;
  for (auto &x : b->stats) compile_loops(x);
}

}  // namespace

// A routine is translated when it is first called, not when it is parsed:
// a long script whose routines mostly never run is not translated whole.
// The routines its compiled code calls are translated with it, so that
// compiled code calls compiled code only: a routine that calls one without
// compiled form stays on the tree, and then so do its callers. (So nothing
// compiled code runs can switch tracing on while it runs.) The routines of
// an earlier batch never call one of a later batch, so each batch is
// decided on its own.
void translate_routine_on_call(tfuncentry &first) {
  if (first.translated || !first.body) return;
  if (treeonly()) {
    first.translated = 1;
    return;
  }
  std::vector<tfuncentry *> batch;
  std::vector<tfuncentry *> work{&first};
  while (!work.empty()) {
    tfuncentry *r = work.back();
    work.pop_back();
    if (r->translated || !r->body) continue;
    r->translated = 1;
    batch.push_back(r);
    r->code = translate_routine(*r);
    if (r->code)
      for (tfuncentry *e : r->code->callees) work.push_back(e);
  }
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (tfuncentry *r : batch)
      if (r->code && !calls_compiled_only(*r->code)) {
        r->code.reset();
        dropped = true;
      }
  }
  for (tfuncentry *r : batch)
    if (!r->code) compile_block_loops(r->body.get());
}

void translate_program(tblock *mainblock) {
  if (!treeonly()) compile_block_loops(mainblock);
}

}  // namespace tv
