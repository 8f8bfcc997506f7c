// Routine calls: frames on the value store, parameter binding, the call
// trace with its stack of names, and the guard against stack exhaustion.
#include "runtime/calls.h"

#include "runtime/compiled.h"
#include "runtime/diag.h"
#include "runtime/memlimit.h"
#include "runtime/ownership.h"
#include "runtime/refs.h"
#include "runtime/statements.h"
#include "runtime/textio.h"

namespace tv {


namespace {
const char *const kRecursionMessage = "Rekursion zu tief: der Stapel ist erschoepft";
const char *g_stacktop = nullptr;
size_t g_stacklimit = 0;

std::string stackline(const char *head) {
  std::string s(head);
  for (auto &n : runstate.callstack) s += n + "/";
  return s;
}
}  // namespace

void stack_guard_init(size_t stacksize) {
  // The interpreter's stack is reserved now: the memory bound is counted
  // from here.
  limit_memory();
  g_stacktop = static_cast<const char *>(__builtin_frame_address(0));
  // Keep a reserve for the deepest single step and for printing the fault.
  g_stacklimit = stacksize > (1u << 20) * 2 ? stacksize - (1u << 20) : stacksize / 2;
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer loses track when an exception unwinds more than 64 MiB
  // of stack, and its frames are large: fault well before that.
  if (g_stacklimit > (size_t{48} << 20)) g_stacklimit = size_t{48} << 20;
#endif
}

void stack_guard(const char *message) {
  const char *here = static_cast<const char *>(__builtin_frame_address(0));
  if (g_stacktop && static_cast<size_t>(g_stacktop - here) > g_stacklimit) fault(message);
}

void stack_guard() { stack_guard(kRecursionMessage); }

void recursion_fault() { fault(kRecursionMessage); }

void trace_enter(const std::string &name) {
  runstate.callstack.push_back(name);
  outln(stackline("Aufruf:"));
  runstate.routinelabel = name;
}

void trace_leave() {
  outln(stackline("Ende :"));
  if (!runstate.callstack.empty()) runstate.callstack.pop_back();
  runstate.routinelabel = runstate.callstack.empty() ? std::string() : runstate.callstack.back();
}

namespace {

// A type's default value (an integer without the virtual call); none for
// no type.
[[gnu::always_inline]] inline ref<tval> defaultvalue(ttyp *t) {
  if (t == stdt.integer) return make<tintval>(0);
  return t ? t->genval() : nullptr;
}

// A forwarding reference to slot `index` of the value store. The call keeps
// one per parameter position for its next run; a kept one that no frame
// holds any more is set again instead of making a new one (nobody else can
// see the change). A kept reference is only ever made here, and nothing
// changes a value in place while a frame shares it, so it still points into
// the store at level 0: only its slot and type are set.
ref<trefval> forwarding_into_store(int32_t index, ttyp *typ, ref<trefval> &spare) {
  if (changeable(spare.get())) {
    spare->index = index;
    spare->typ = typ;
    return spare;
  }
  tloc l;
  l.list = valuestore;
  l.index = index;
  l.typ = typ;
  auto fwd = make<trefval>(l);
  if (!spare) spare = fwd;
  return fwd;
}

// The slot value for actual parameter `a` bound to formal `f` at position
// i; `spares` are the call's forwarding references kept between runs.
[[gnu::noinline]] ref<tval> bind(tidentifier *f, tval *a, std::vector<ref<trefval>> &spares, int32_t i) {
  if (f->ik == IK::func) {
    // The routine value goes into the parameter's slot; calls through the
    // parameter read it there, so the shared entry is never changed.
    if (!a || a->vk != VK::routine) castfault(a, "tfuncval");
    auto *fv = static_cast<tfuncval *>(a);
    tfuncentry *target = fv->entry ? calltarget(fv->entry.get()) : nullptr;
    if (target == fv->entry.get()) return ref<tval>(a);
    return make<tfuncval>(ref<tfuncentry>(target));
  }
  auto *v = static_cast<tvar *>(f);
  if (!a) return defaultvalue(v->typ);
  if (v->isvar) {
    // The slot the actual designates now, as a forwarding reference.
    if (a->isref()) {
      tvarval *own = static_cast<tdesignator *>(a)->asvariable();
      const int32_t direct = own ? storeindex(own->var->address, own->var->islocal) : -1;
      const bool inside = direct >= 0 && direct < valuestore->count();
      const tval *held = inside ? valuestore->at(direct).get() : nullptr;
      if (own && own->addrlevel == 0 && inside && !(held && held->ispointer())) {
        // The common case: the caller's own variable, whose slot holds its
        // value (no forwarding reference to follow).
        if (spares.size() <= static_cast<size_t>(i)) spares.resize(static_cast<size_t>(i) + 1);
        ttyp *t = own->var->typ ? own->var->typ : v->typ;
        ref<trefval> fwd = forwarding_into_store(direct, t, spares[static_cast<size_t>(i)]);
        fwd->origin = ref<tidentifier>(own->var.get());
        return fwd;
      }
      tloc l = static_cast<tdesignator *>(a)->locate_write();
      if (!l.typ) l.typ = v->typ;
      auto fwd = make<trefval>(l);
      if (own) {
        // Passed on from a variable parameter: name the first caller's variable.
        fwd->origin = ref<tidentifier>(own->var.get());
        if (held && held->ispointer()) {
          auto *prev = static_cast<const trefval *>(held);
          if (prev->level == 0 && prev->origin) fwd->origin = prev->origin;
        }
      }
      return fwd;
    }
    errorreport(M::no_var_for_var_param);
  }
  ref<tval> x = a->compute();
  if (!x) return defaultvalue(v->typ);
  // A character passed for a string parameter becomes a string of one
  // character, as in an assignment (else `s + 'x'` would add codes).
  if (x->vk == VK::character && v->typ && v->typ->tk == TK::string)
    return make<tstringval>(static_cast<tcharval *>(x.get())->text());
  // A value made for this call alone (a sum, a function result) is already
  // independent; anything else is copied.
  return slotvalue(x);
}

}  // namespace

tfuncentry *calltarget(tfuncentry *e) {
  if (!e->isparam || e->address < 0) return e;
  ref<tval> *s = variableslot(e->address, e->islocal);
  tval *v = s ? s->get() : nullptr;
  if (v && v->vk == VK::routine && static_cast<tfuncval *>(v)->entry) return static_cast<tfuncval *>(v)->entry.get();
  return e;
}

namespace {
// The call trace lines, kept out of the call's own code.
[[gnu::noinline, gnu::cold]] void trace_frame(const std::string &head, int64_t a, const char *mid, int64_t b) {
  std::string line = head + std::to_string(a);
  if (mid) line += mid + std::to_string(b);
  outln(line);
}

[[gnu::noinline, gnu::cold]] void trace_parameter(int32_t i, const tval *slot) {
  outln("Par " + std::to_string(i) + ": " + (slot ? slot->classname() : "NIL") + ":" +
        (slot ? slot->tracestr() : std::string()));
}
}  // namespace

namespace {

// A tree call's frame on the value store: its parameters, locals and
// result. Opening and closing it are functions of their own, so that the
// frame of `run_tree`, which stays on the C++ stack for as long as the body
// runs (and once more for each level of a recursion), holds little.
struct tframe {
  int32_t oldbase;
  size_t newbase;
  size_t resultslot;
};

[[gnu::noinline, gnu::cold]] void trace_start(const std::string &name, const tframe &f) {
  trace_frame("Aufruf:" + name + " Baseold=", f.oldbase, " Basenew=", f.newbase);
}

// Binds the parameters (each appended as it is made, in the caller's
// frame) and appends the locals and the result with their default values.
[[gnu::always_inline]] inline tframe open_frame(tfuncentry &r, const std::string &name, const ref<tval> *actuals,
                                                int32_t nactuals, std::vector<ref<trefval>> &spares, bool traced) {
  const tidlist *const formals = r.formals.get();
  auto &cells = storecells();
  tframe f{runstate.framebase, cells.size(), 0};
  if (traced) trace_start(name, f);
  const int32_t nformals = formals ? formals->count() : 0;
  for (int32_t i = 0; i < nformals; ++i) {
    tidentifier *const formal = formals->at(i).get();
    tval *const a = i < nactuals ? actuals[i].get() : nullptr;
    // The most frequent case inline: an integer for an integer value
    // parameter, without a temporary.
    int32_t n;
    ref<tval> slot = isintvalueparam(formal) && a && storeshortcuts && a->computeint(n) ? ref<tval>(make<tintval>(n))
                                                                                      : bind(formal, a, spares, i);
    if (g.traceflag) [[unlikely]]
      trace_parameter(i, slot.get());
    cells.push_back(std::move(slot));
  }
  if (r.locals)
    for (auto &l : r.locals->items()) {
      ttyp *t = l->ik == IK::var ? static_cast<tvar *>(l.get())->typ : nullptr;
      cells.push_back(defaultvalue(t));
    }
  f.resultslot = cells.size();
  if (r.restyp) cells.push_back(defaultvalue(r.restyp));
  return f;
}

// Takes the result and drops the frame.
inline ref<tval> close_frame(const tfuncentry &r, const tframe &f) {
  auto &cells = storecells();
  ref<tval> result;
  if (r.restyp && f.resultslot < cells.size()) result = std::move(cells[f.resultslot]);
  cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(f.newbase), cells.end());
  runstate.framebase = f.oldbase;
  return result;
}

[[gnu::noinline, gnu::cold]] void trace_end(const std::string &name) {
  trace_frame("Ende:" + name + " Base=", runstate.framebase, nullptr, 0);
}

// A traced call writes its lines at entry, for each parameter and at the
// end; the untraced instance skips the entry lines. The trace switch can
// change inside the body, so its end lines look at it again. `actuals` are
// the argument nodes (or values, which compute to themselves).
template <bool Traced>
[[gnu::noinline]] ref<tval> run_tree(tfuncentry &r, const std::string &name, const ref<tval> *actuals, int32_t nactuals,
                   std::vector<ref<trefval>> &spares) {
  if constexpr (Traced) trace_enter(name);
  const tframe f = open_frame(r, name, actuals, nactuals, spares, Traced);
  // The body runs with the frame base on the new frame.
  runstate.framebase = static_cast<int32_t>(f.newbase);
  runstate.running.push_back(&r);
  const tsourcepos *callerpos = runstate.runpos;
  if (tblock *body = r.body.get()) body->compute();
  runstate.runpos = callerpos;
  runstate.running.pop_back();
  ref<tval> result = close_frame(r, f);
  if constexpr (Traced) trace_leave();
  if (g.traceflag) [[unlikely]]
    trace_end(name);
  return result;
}

void enter_call() {
  stack_guard();
  countstep();
  if (runstate.running.size() + compiled_depth() >= kMaxCallDepth) recursion_fault();
}

}  // namespace

ref<tval> tfunccall::compute() {
  enter_call();
  // Everything the call needs is taken from the entry before any argument
  // runs script code. Routine entries live as long as the process and
  // change only while a program is compiled, so plain pointers do.
  tfuncentry &r = *calltarget(routine.get());
  if (!r.translated) [[unlikely]]
    translate_routine_on_call(r);
  const int32_t nactuals = args ? args->count() : 0;
  const ref<tval> *actuals = args ? args->items().data() : nullptr;
  if (g.traceflag) [[unlikely]]
    return run_tree<true>(r, routine->name, actuals, nactuals, spare_);
  if (r.code && compiled_allowed()) return run_compiled_call(r, actuals, nactuals);
  return run_tree<false>(r, routine->name, actuals, nactuals, spare_);
}

// A compiled routine called from the tree: its arguments are computed in
// order; one that is no integer (the routine will fault or convert it as
// the tree does) sends the call to the tree with the values computed so far.
// (Out of line: its arrays would take room in the frame of every tree call.)
[[gnu::noinline]] ref<tval> tfunccall::run_compiled_call(tfuncentry &r, const ref<tval> *actuals, int32_t nactuals) {
  const tcode &code = *r.code;
  int32_t ints[kMaxCompiledParams];
  ref<tval> computed[kMaxCompiledParams];
  for (int32_t i = 0; i < code.nparams; ++i) {
    tval *a = i < nactuals ? actuals[i].get() : nullptr;
    if (!a) {
      ints[i] = 0;
      continue;
    }
    if (a->computeint(ints[i])) continue;
    computed[i] = a->compute();
    if (computed[i] && computed[i]->vk == VK::integer) {
      ints[i] = static_cast<tintval *>(computed[i].get())->ord;
      continue;
    }
    // The values computed so far stand for their nodes (a value computes
    // to itself); the rest are computed by the tree's binding.
    ref<tval> mixed[kMaxCompiledParams];
    for (int32_t k = 0; k < nactuals && k < code.nparams; ++k)
      mixed[k] = k > i || !actuals[k] ? actuals[k] : computed[k] ? computed[k] : ref<tval>(make<tintval>(ints[k]));
    return run_tree<false>(r, routine->name, mixed, std::min(nactuals, code.nparams), spare_);
  }
  const int32_t x = run_compiled(code, ints);
  return r.restyp ? ref<tval>(make<tintval>(x)) : nullptr;
}

ref<tval> tstdfunccall::compute() {
  const bool traced = g.traceflag;
  if (traced) trace_enter(entry->name);
  if (entry->setslabel) runstate.routinelabel = entry->label;
  ref<tval> r = entry->handler(args.get());
  if (traced) trace_leave();
  return r;
}

}  // namespace tv
