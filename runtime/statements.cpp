// Statement execution: blocks, assignments with the assignment rule,
// conditions, loops, case selection and the jump flags.
#include "runtime/statements.h"

#include "runtime/compiled.h"
#include "runtime/diag.h"
#include "runtime/expr.h"
#include "runtime/interrupt.h"
#include "runtime/ownership.h"
#include "runtime/textio.h"

namespace tv {

void steps_exhausted() {
  if (take_interrupt()) fault("Abgebrochen (Strg-C)");
  fault("Schrittzahl erschoepft");
}
void (*write_value_line)(const ref<tval> &v) = nullptr;

tstatement::tstatement(const char *c)
    : cls(c), line(g_line.keptline()), pos(g_line.pos), where(g_line.where) {}

tstatement::tstatement(const char *c, const tstatement &source)
    : cls(c), line(source.line), pos(source.pos), where(source.where) {}

tcompiledloop::tcompiledloop(ref<tstatement> l, std::unique_ptr<tcode> c)
    : tstatement(l->cls, *l), loop(std::move(l)), code(std::move(c)) {}
tcompiledloop::~tcompiledloop() = default;

void tcompiledloop::compute() {
  if (compiled_allowed())
    run_unit(*code);
  else
    loop->compute();
}

void tstatement::traceposition_slow() const {
  const std::string head = std::string(cls) + ":";
  outln(head + std::string(line.text()));
  outln(std::string(head.size() + pos, ' ') + "^");
}

void tblock::compute() {
  for (auto &s : stats) {
    runstate.inassignment = 0;
    runstatement(s.get());
    if (runstate.jumps.any()) [[unlikely]] {
      if (runstate.jumps.exitflag && isroutinebody) runstate.jumps.exitflag = 0;
      return;
    }
  }
}

namespace {

// The slot's current object when it has the class an in-place rule needs,
// made the slot's own first.
template <class C> C *old_as(ref<tval> &slot, VK k, const char *name) {
  tval *old = slot.get();
  if (!old || old->vk != k) castfault(old, name);
  return static_cast<C *>(unshare(slot));
}

bool isintegertype(const ttyp *t) { return t && reduce(t).base == stdt.integer; }

// The slot's object for an in-place rule that is about to write it. A slot
// that rule 1 filled with a value of another class (a character stored into
// an empty element of an array of strings, say) first receives the default
// value of its declared type.
template <class C> C *writable_as(ref<tval> &slot, const ttyp *t, VK k, const char *name) {
  if (!slot || slot->vk != k) slot = t->genval();
  return old_as<C>(slot, k, name);
}

void store_char(const tloc &l, const tval *v) {
  int32_t c = 0;
  if (v->vk == VK::character) {
    c = static_cast<const tcharval *>(v)->ord;
  } else if (v->vk == VK::string) {
    const std::string &t = static_cast<const tstringval *>(v)->text;
    if (t.empty()) fault("Bereichsueberschreitung: leerer String bei Zeichenzuweisung");
    c = firstcode(t);
  } else {
    errorreport(M::char_required);
  }
  std::string &s = l.str->text;
  size_t at = 0, len = 0;
  if (!charspan(s, l.index, at, len)) fault("Bereichsueberschreitung bei Stringindex " + std::to_string(l.index));
  if (!utf8mode()) {
    s[at] = static_cast<char>(c);
    return;
  }
  // In UTF-8 the new character may take more or fewer bytes than the old.
  s.replace(at, len, chartext(c));
}

}  // namespace

void assign_value(const tloc &l, const ref<tval> &v) {
  ref<tval> &slot = l.list->at(l.index);
  tval *old = slot.get();
  const ttyp *t = l.typ;
  const ttyp *s = v->typ;
  // 1. an empty slot takes a copy (arrays and records are copied deeply,
  //    so the new variable never shares elements with the source)
  if (!old) {
    slot = slotvalue(v, tcopy::member);
    return;
  }
  // An untyped variable (declared at the console) takes any value.
  if (!t) {
    slot = slotvalue(v);
    return;
  }
  // 2. matching types: an independent copy
  if (s && typesmatch(t, s)) {
    slot = slotvalue(v);
    return;
  }
  switch (t->tk) {
    case TK::real: {  // 3.
      auto *o = writable_as<trealval>(slot, t, VK::real, "trealval");
      if (s && s->tk == TK::real && v->vk == VK::real)
        o->value = static_cast<trealval *>(v.get())->value;
      else if (isintegertype(s) && v->vk == VK::integer)
        o->value = static_cast<tintval *>(v.get())->ord;
      else
        o->value = 0.0;
      return;
    }
    case TK::string: {  // 4.
      if (v->vk == VK::string)
        writable_as<tstringval>(slot, t, VK::string, "tstringval")->text = static_cast<tstringval *>(v.get())->text;
      else if (v->vk == VK::character)
        writable_as<tstringval>(slot, t, VK::string, "tstringval")->text = static_cast<tcharval *>(v.get())->text();
      return;
    }
    case TK::character: {  // 5.
      if (v->vk == VK::string) {
        const std::string &txt = static_cast<tstringval *>(v.get())->text;
        writable_as<tcharval>(slot, t, VK::character, "tcharval")->setord(firstcode(txt));
      } else if (v->vk == VK::character) {
        writable_as<tcharval>(slot, t, VK::character, "tcharval")->setord(static_cast<tcharval *>(v.get())->ord);
      } else {
        errorreport(M::char_assign_type);
      }
      return;
    }
    case TK::pointer: {  // 6.
      auto *o = old_as<trefval>(slot, VK::pointer, "trefval");
      if (!v->ispointer()) castfault(v.get(), "trefval");
      auto *p = static_cast<trefval *>(v.get());
      o->list = p->list;
      o->index = p->index;
      o->str = p->str;
      return;
    }
    case TK::enumeration:  // 7. (a default enumeration value carries no type)
      if ((isintegertype(s) && v->vk == VK::integer) || (!s && v->isordinal())) {
        if (!old->isordinal()) castfault(old, "tenumval");
        static_cast<tordinalval *>(unshare(slot))->setord(static_cast<tordinalval *>(v.get())->ord);
        return;
      }
      break;
    case TK::integer: {  // 8. only the integer type itself; a subrange goes on to 14
      if (t != stdt.integer) break;
      auto *o = old_as<tordinalval>(slot, old && old->isordinal() ? old->vk : VK::integer, "tintval");
      if (v->vk != VK::integer) castfault(v.get(), "tintval");
      o->setord(static_cast<tintval *>(v.get())->ord);
      return;
    }
    case TK::array:  // 9.
      if (v->vk == VK::array) {
        slot = slotvalue(v);
        return;
      }
      break;
    case TK::classtype:
    case TK::stringlist:  // 10. class values are shared (other values: 14.)
      if (v->vk == (t->tk == TK::stringlist ? VK::stringlist : VK::classval)) {
        slot = v;
        return;
      }
      break;
    case TK::pattern:  // 11. patterns are shared
      slot = v;
      return;
    case TK::record:  // 12.
      if (v->vk == VK::record) {
        slot = slotvalue(v);
        return;
      }
      break;
    case TK::set:  // 13.
      if (v->vk == VK::set) {
        auto *target = old_as<tsetval>(slot, VK::set, "tsetval");
        target->bits = static_cast<tsetval *>(v.get())->bits;
        target->wide = static_cast<tsetval *>(v.get())->wide;
        return;
      }
      break;
    case TK::file:
    case TK::finddata:
    case TK::function:
      break;
  }
  // 14.
  std::string m(msg(M::assign_types_differ));
  m += t->classname();
  m += msg(M::assign_types_right);
  m += s ? s->classname() : v->classname();
  errorreport(m);
}

// A plain variable whose slot holds a value of exactly the declared type
// takes a fresh value as it is (rule 2 without locating); false when the
// general path must decide.
bool tassignstatement::store_plain(const ref<tval> &v) {
  const tvar *var = static_cast<tvarval *>(target.get())->var.get();
  if (!storeshortcuts || !issole(v.get()) || !var->typ || v->typ != var->typ) return false;
  ref<tval> *slot = valueslot(variableslot(var->address, var->islocal));
  if (!slot || !*slot || (*slot)->ispointer()) return false;
  *slot = v;
  return true;
}

void tassignstatement::prepare() {
  auto *pv = target ? exactly<tvarval>(target.get()) : nullptr;
  plainvar_ = pv != nullptr;
  if (pv && (!pv->var->typ || reduce(pv->var->typ).base == stdt.integer)) intvar_ = pv->var.get();
  if (auto *ix = target ? exactly<tindexval>(target.get()) : nullptr; ix && ix->intelements()) intelem_ = ix;
  // `s := s + x` on a string variable can append in place: the sum would
  // replace the variable's object anyway, and nobody else holds it. (A
  // variable made at the console has no type: it may hold either.)
  auto *e = exactly<texpr>(value.get());
  if (pv && e && e->op == Op::add && e->left && e->right) {
    auto *lv = exactly<tvarval>(e->left.get());
    const ttyp *t = pv->var->typ;
    if (lv && lv->var == pv->var && (!t || t->tk == TK::string)) form_ = otherwise_ = &tassignstatement::run_append;
  }
  // A value that can never be an integer (a call, a string) is not asked.
  if ((intvar_ || intelem_) && value && value->mayint() && storeshortcuts) {
    if (intvar_)
      form_ = e ? &tassignstatement::run_int_variable<true> : &tassignstatement::run_int_variable<false>;
    else
      form_ = e ? &tassignstatement::run_int_element<true> : &tassignstatement::run_int_element<false>;
  }
}

template <bool Expr> void tassignstatement::run_int_variable() {
  int32_t x;
  if (g.traceflag || !valueint<Expr>(x)) [[unlikely]]
    return (this->*otherwise_)();
  if (!store_int(x)) store_new_int(x);
}

template <bool Expr> void tassignstatement::run_int_element() {
  int32_t x;
  if (g.traceflag || !valueint<Expr>(x)) [[unlikely]]
    return (this->*otherwise_)();
  if (!intelem_->storeint(x)) store_new_int(x);
}

// The append fast path; returns true when the statement is complete,
// otherwise leaves the computed sum in `v` for the ordinary store.
bool tassignstatement::append_in_place(ref<tval> &v) {
  auto *var = static_cast<tvarval *>(target.get());
  tloc l = var->locate();
  ref<tval> old;
  if (!l.str && l.level == 0 && l.index >= 0 && l.index < l.list->count()) old = l.list->at(l.index);
  if (!old || old->vk != VK::string) {
    v = value->compute();
    return false;
  }
  ref<tval> r = static_cast<texpr *>(value.get())->right->compute();
  bool same = l.list->count() > l.index && l.list->at(l.index) == old;
  // Held only by the slot and by `old`: nobody can observe the change.
  if (same && changeable(old.get(), 1) && r && (r->vk == VK::string || r->vk == VK::character) &&
      (!l.typ || l.typ->tk == TK::string)) {
    auto *s = static_cast<tstringval *>(old.get());
    if (r->vk == VK::string)
      s->text += static_cast<tstringval *>(r.get())->text;
    else
      appendchar(s->text, static_cast<tcharval *>(r.get())->ord);
    v = old;
    return true;
  }
  v = apply_op(Op::add, old.get(), r.get());
  return false;
}

void tassignstatement::run_append() {
  traceposition();
  ref<tval> v;
  const bool stored = append_in_place(v);
  finish(v, stored);
}

void tassignstatement::run_general() {
  traceposition();
  finish(value->compute(), false);
}

void tassignstatement::store_new_int(int32_t x) {
  runstate.inassignment = 1;
  store(make<tintval>(x));
}

// Stores a computed value (unless `stored`: the append did) and traces it.
void tassignstatement::finish(const ref<tval> &v, bool stored) {
  if (!v) return;
  // An integer (a function's result, say) for an integer variable whose
  // object nobody else holds: updated in place, as the rule would.
  if (!stored && !(intvar_ && v->vk == VK::integer && store_int(static_cast<tintval *>(v.get())->ord))) {
    runstate.inassignment = 1;
    store(v);
  }
  if (g.traceflag) {
    if (target) out(target->tracestr() + ":=");
    outln(v->tracestr());
  }
}

void tassignstatement::store(const ref<tval> &v) {
  if (!target) {
    if (g.inputmode == 1 && write_value_line) write_value_line(v);
    return;
  }
  switch (target->vk) {
    case VK::propcall:
      runstate.assignedvalue = v;
      target->compute();
      runstate.assignedvalue = nullptr;
      runstate.inassignment = 0;
      return;
    case VK::stringindex: {
      auto *si = static_cast<tstringindexval *>(target.get());
      ref<tval> s = si->computeref();
      if (!s || s->vk != VK::string) castfault(s.get(), "tstringval");
      tloc l;
      l.str = ref<tstringval>(static_cast<tstringval *>(s.get()));
      l.index = ordinal_of(deref_once(si->indexexpr->compute()).get());
      store_char(l, v.get());
      return;
    }
    case VK::reference: {
      if (plainvar_ && store_plain(v)) return;
      tloc l = static_cast<tdesignator *>(target.get())->locate_write();
      if (l.str) {
        store_char(l, v.get());
        return;
      }
      if (l.index < 0) array_index_fault(l.index, l.low, l.list->count());
      grow_to_index(*l.list, l.index);
      assign_value(l, v);
      return;
    }
    default:
      return;
  }
}

namespace {
bool satisfied(const tval *c) {
  return c && (c->vk == VK::integer || c->vk == VK::enumeration) && static_cast<const tordinalval *>(c)->ord != 0;
}

// A loop condition, evaluated without a value object when it is integer.
bool condition(tval *cond) {
  int32_t x;
  if (cond->computeint(x)) return x != 0;
  return satisfied(cond->compute().get());
}
}  // namespace

void tifstatement::compute() {
  traceposition();
  int32_t x;
  bool holds;
  if (cond->computeint(x)) {
    holds = x != 0;
  } else {
    ref<tval> c = cond->compute();
    if (!c || !c->isordinal()) castfault(c.get(), "Ordinalwert");
    holds = static_cast<tordinalval *>(c.get())->ord != 0;
  }
  if (holds) {
    if (thenpart) runstatement(thenpart.get());
  } else if (elsepart) {
    runstatement(elsepart.get());
  }
}

void twhilestatement::compute() {
  while (condition(cond.get())) {
    countstep();
    if (stat) runstatement(stat.get());
    if (runstate.jumps.loop_should_end()) return;
    runstate.runpos = &where;  // the condition is the loop's own
  }
}

void trepeatstatement::compute() {
  traceposition();
  for (;;) {
    countstep();
    if (stat) stat->compute();
    if (runstate.jumps.loop_should_end()) return;
    runstate.runpos = &where;  // the condition is the loop's own
    ref<tval> c = cond->compute();
    // A condition that is no integer or enumeration value ends the loop.
    if (!c || !(c->vk == VK::integer || c->vk == VK::enumeration) || satisfied(c.get())) return;
  }
}

tvarval *tforstatement::plaincounter() const {
  tvarval *plain = control ? control->asvariable() : nullptr;
  return plain && plain->addrlevel == 0 ? plain : nullptr;
}

// Fast path: a plain variable whose ordinal nobody else holds (found again
// on every pass: a call in the body may move the store).
void tforstatement::setcounter_in(tvarval *plain, int32_t value) {
  if (plain) {
    const int32_t address = plain->var->address;
    const bool local = plain->var->islocal;
    ref<tval> *own = variableslot(address, local);
    if (ref<tval> *s = valueslot<VK::integer>(own); s && changeable(s->get())) {
      static_cast<tordinalval *>(s->get())->ord = value;
      return;
    }
    ref<tval> *s = valueslot(own);
    if (tval *o = s ? s->get() : nullptr; changeable(o) && o->isordinal()) {
      static_cast<tordinalval *>(o)->setord(value);
      return;
    }
  }
  setcounter_general(value);
}

void tforstatement::setcounter_general(int32_t value) {
  tloc l = control->locate_write();
  l.slot();  // the range check
  tval *o = unshare(l.list->at(l.index));
  if (!o && !l.typ) {  // a variable made at the console that holds nothing yet
    l.list->at(l.index) = make<tintval>(value);
    return;
  }
  if (!o || !o->isordinal()) castfault(o, "Ordinalwert");
  static_cast<tordinalval *>(o)->setord(value);
}

void tforstatement::compute() {
  traceposition();
  // A parse error left the loop without a control variable.
  if (!control) fault("for-Schleife ohne Laufvariable");
  ref<tval> a = start->compute(), b = finish->compute();
  if (!a || !a->isordinal()) castfault(a.get(), "Ordinalwert");
  if (!b || !b->isordinal()) castfault(b.get(), "Ordinalwert");
  int32_t i = static_cast<tordinalval *>(a.get())->ord;
  const int64_t e = static_cast<tordinalval *>(b.get())->ord;
  // The counter is the loop's own: the body may change the variable, the
  // next pass stores i + step over it.
  tvarval *const plain = plaincounter();
  setcounter_in(plain, i);
  tstatement *const todo = body.get();
  const int64_t last = e * step;
  while (static_cast<int64_t>(i) * step <= last) {
    countstep();
    if (todo) runstatement(todo);
    if (runstate.jumps.any()) [[unlikely]] {
      if (runstate.jumps.breakflag) {
        runstate.jumps.breakflag = 0;
        return;
      }
      if (runstate.jumps.exitflag) return;
      runstate.jumps.continueflag = 0;
    }
    runstate.runpos = &where;  // the counter is the loop's own
    if (__builtin_add_overflow(i, step, &i)) fault("Integer-Ueberlauf in for-Schleife");
    setcounter_in(plain, i);
  }
}

void tcasestatement::compute() {
  // A parse error left the case without a selector variable.
  if (address < 0) fault("case-Anweisung ohne Selektorvariable");
  int32_t index = storeindex(address, islocal);
  tloc l;
  l.list = valuestore;
  l.index = index;
  tval *x = l.slot();
  // A variable parameter's slot holds a forwarding reference: the case
  // looks at the caller's variable, as every other read does.
  ref<tval> held;
  if (x && x->ispointer() && static_cast<trefval *>(x)->level == 0) {
    held = static_cast<trefval *>(x)->compute();
    x = held.get();
  }
  if (!labels.empty() && x) {
    int32_t k = 0;
    bool has = true;
    if (x->vk == VK::integer || x->vk == VK::character) {
      k = static_cast<tordinalval *>(x)->ord;
    } else if (x->vk == VK::string) {
      const std::string &t = static_cast<tstringval *>(x)->text;
      if (t.empty()) fault("Bereichsueberschreitung: leerer String als case-Selektor");
      k = static_cast<uint8_t>(t[0]);
    } else {
      has = false;
    }
    if (has)
      for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == k) {
          if (stats[i]) runstatement(stats[i].get());
          return;
        }
  }
  if (elsestat) runstatement(elsestat.get());
}

}  // namespace tv
