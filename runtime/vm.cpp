// The dispatch loop of the compiled form. Compiled routines call each other
// inside this one loop: a call pushes a small frame record and moves the
// register window, so recursion takes no C++ stack and its cost does not
// depend on its depth. Integers live unboxed in the registers.
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "runtime/calls.h"
#include "runtime/compiled.h"
#include "runtime/intops.h"
#include "runtime/ownership.h"
#include "runtime/refs.h"
#include "runtime/statements.h"

namespace tv {

namespace {

// A running compiled routine below the innermost one: the instruction it
// goes on with. The `caller` slot before it names the routine's code, and
// the call before that gives the register window and where the result
// goes. Null for the frame that a call from the tree entered, whose return
// leaves the loop. Eight bytes a level, beside the registers.
using tframe = const tins *;

// A stack in address space reserved at once. Its pages are made present a
// chunk at a time, ahead of the top, with one call for many pages: a deep
// recursion would otherwise stop at every new page for a fault of its own,
// and pay more per call at depth than near the top.
template <class T> class tstackspace {
public:
  explicit tstackspace(size_t capacity) : capacity_(capacity) {}
  T *data() const { return data_; }
  // Makes elements [0, end) ready; false beyond the reserved space. The
  // space is reserved on first use (a program without compiled code
  // never asks); when even that fails, memory is exhausted.
  bool reach(size_t end) {
    if (end <= present_ && data_) [[likely]]
      return true;
    if (end > capacity_) return false;
    if (!data_) {
      void *p = mmap(nullptr, capacity_ * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                     -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
      data_ = static_cast<T *>(p);
    }
    // Small at first (most programs recurse little), larger as it grows.
    const size_t bytes = std::clamp(present_ * sizeof(T) / 2, kFirstChunk, kLargestChunk);
    const size_t upto = std::min(capacity_, std::max(end, present_ + bytes / sizeof(T)));
    // The kernel may not know the call (before Linux 5.14): the pages then
    // come one fault at a time, as any memory does.
    madvise(data_ + present_, (upto - present_) * sizeof(T), MADV_POPULATE_WRITE);
    present_ = upto;
    return true;
  }

private:
  static constexpr size_t kFirstChunk = size_t{64} << 10;
  static constexpr size_t kLargestChunk = size_t{2} << 20;
  T *data_ = nullptr;
  size_t capacity_;
  size_t present_ = 0;
};

// The registers of every compiled frame, innermost last (the first register
// no frame uses is `runstate.compiledtop`); room for the deepest recursion
// of frames of up to 64 registers. The stacks are reserved address space of
// the process; where they stand is part of the run's state.
tstackspace<int32_t> g_regs(kMaxCallDepth * 64);
// The frame records, innermost last; `runstate.compiledframes` of them are
// in use.
tstackspace<tframe> g_framespace(kMaxCallDepth + 1);

// Makes room for registers up to `end`; a recursion whose frames need
// more than that ends as any too deep recursion does.
inline void reserve_registers(int32_t end) {
  if (!g_regs.reach(static_cast<size_t>(end))) [[unlikely]]
    recursion_fault();
}

inline void push_frame(const tframe &f) {
  if (!g_framespace.reach(runstate.compiledframes + 1)) [[unlikely]]
    recursion_fault();
  g_framespace.data()[runstate.compiledframes++] = f;
}

[[gnu::noinline]] int32_t loadvar_slow(const tcode &code, int32_t c) {
  ref<tval> v = code.vars[static_cast<size_t>(c >> 1)]->compute();
  if (!v || !v->isordinal()) castfault(v.get(), "tintval");
  return static_cast<tordinalval *>(v.get())->ord;
}

[[gnu::noinline]] void storevar_slow(const tcode &code, int32_t c, int32_t x) {
  static_cast<tassignstatement *>(code.stores[static_cast<size_t>(c >> 1)].owner)->store_new_int(x);
}

[[gnu::noinline]] void setcounter_slow(const tcode &code, int32_t c, int32_t x) {
  static_cast<tforstatement *>(code.stores[static_cast<size_t>(c >> 1)].owner)->setcounter(x);
}

[[noreturn, gnu::noinline, gnu::cold]] void for_overflow() { fault("Integer-Ueberlauf in for-Schleife"); }

// Stores x into the variable of a storevar or setcounter instruction
// (`Kind`): its integer is updated where it lies when nobody else can see
// the change, else the statement that owns the store applies its rule.
template <Opc Kind> inline void store_variable(const tcode &code, const tins &i, int32_t x) {
  ref<tval> *s = valueslot<VK::integer>(variableslot(i.b, i.c & 1));
  tval *o = s ? s->get() : nullptr;
  // (the for loop's rule updates an integer of any integer type in place)
  if (changeable(o) && (Kind == Opc::setcounter || o->typ == stdt.integer)) [[likely]]
    static_cast<tintval *>(o)->ord = x;
  else if constexpr (Kind == Opc::setcounter)
    setcounter_slow(code, i.c, x);
  else
    storevar_slow(code, i.c, x);
}

// Writes a loop's register copies of its variables back (see tcode).
void write_back(const tcode &code, const int32_t *R) {
  for (const tins &i : code.writeback)
    if (i.op == Opc::setcounter)
      store_variable<Opc::setcounter>(code, i, R[i.a]);
    else
      store_variable<Opc::storevar>(code, i, R[i.a]);
}

// Runs `code` in the frame at `base` until the frame the loop was entered
// with returns (a routine) or ends (a loop). `entryframes` is the frame
// count before the entry, restored when a fault leaves the loop; the
// registers from `base` on are free again when the loop is left.
//
// Dispatch is threaded: each operation jumps straight to the next one's
// code through a table of label addresses (a GNU extension), which
// predicts far better than one shared switch.
int32_t execute(const tcode *code, int32_t base, size_t entryframes) {
  static const void *const kLabels[] = {
#define TV_OPCODE_LABEL(name) &&op_##name,
      TV_OPCODES(TV_OPCODE_LABEL)
#undef TV_OPCODE_LABEL
  };
  const int32_t entrytop = base;
  const tins *ins0 = code->ins.data();
  const tins *pc = ins0;
  int32_t *R = g_regs.data() + base;
#define NEXT() goto *kLabels[static_cast<uint8_t>(pc->op)]
  try {
    NEXT();
#define TV_BINARY(name, op)                          \
  op_##name:                                         \
    R[pc->a] = int_apply<Op::op>(R[pc->b], R[pc->c]); \
    ++pc;                                            \
    NEXT();                                          \
  op_##name##k:                                      \
    R[pc->a] = int_apply<Op::op>(R[pc->b], pc->c);   \
    ++pc;                                            \
    NEXT();
    TV_BINARY(add, add)
    TV_BINARY(sub, sub)
    TV_BINARY(mul, mul)
    TV_BINARY(div, idiv)
    TV_BINARY(mod, mod)
    TV_BINARY(eq, eq)
    TV_BINARY(ne, ne)
    TV_BINARY(lt, lt)
    TV_BINARY(le, le)
    TV_BINARY(gt, gt)
    TV_BINARY(ge, ge)
    TV_BINARY(band, and_)
    TV_BINARY(bor, or_)
    TV_BINARY(bxor, xor_)
#undef TV_BINARY
  op_not_:
    R[pc->a] = R[pc->b] == 0;
    ++pc;
    NEXT();
#define TV_JUMP(name, cmp)                               \
  op_##name:                                             \
    pc = R[pc->b] cmp R[pc->c] ? ins0 + pc->a : pc + 1;  \
    NEXT();                                              \
  op_##name##k:                                          \
    pc = R[pc->b] cmp pc->c ? ins0 + pc->a : pc + 1;     \
    NEXT();
    TV_JUMP(jeq, ==)
    TV_JUMP(jne, !=)
    TV_JUMP(jlt, <)
    TV_JUMP(jle, <=)
    TV_JUMP(jgt, >)
    TV_JUMP(jge, >=)
#undef TV_JUMP
  op_jz:
    pc = R[pc->b] == 0 ? ins0 + pc->a : pc + 1;
    NEXT();
  op_jnz:
    pc = R[pc->b] != 0 ? ins0 + pc->a : pc + 1;
    NEXT();
  op_jmp:
    pc = ins0 + pc->a;
    NEXT();
  op_mov:
    R[pc->a] = R[pc->b];
    ++pc;
    NEXT();
  op_loadk:
    R[pc->a] = pc->b;
    ++pc;
    NEXT();
  op_loadvar:
    if (!variableint(pc->b, pc->c & 1, R[pc->a])) [[unlikely]]
      R[pc->a] = loadvar_slow(*code, pc->c);
    ++pc;
    NEXT();
  op_storevar:
    store_variable<Opc::storevar>(*code, *pc, R[pc->a]);
    ++pc;
    NEXT();
  op_setcounter:
    store_variable<Opc::setcounter>(*code, *pc, R[pc->a]);
    ++pc;
    NEXT();
  op_step:
    countstep();
    ++pc;
    NEXT();
  op_forstep:
    if (__builtin_add_overflow(R[pc->a], pc->b, &R[pc->a])) for_overflow();
    ++pc;
    NEXT();
#define TV_FORLOOP(name, delta, cmp, bound)                                     \
  op_##name:                                                                    \
    if (__builtin_add_overflow(R[pc->a], delta, &R[pc->a])) for_overflow();     \
    if (R[pc->a] cmp bound) {                                                   \
      countstep();                                                              \
      pc = ins0 + pc->b;                                                        \
    } else {                                                                    \
      ++pc;                                                                     \
    }                                                                           \
    NEXT();
    TV_FORLOOP(forup, 1, <=, R[pc->c])
    TV_FORLOOP(fordown, -1, >=, R[pc->c])
    TV_FORLOOP(forupk, 1, <=, pc->c)
    TV_FORLOOP(fordownk, -1, >=, pc->c)
#undef TV_FORLOOP
  op_call: {
    // Compiled code calls only routines with a compiled form (the
    // translation sees to it), so nothing it runs can switch tracing on.
    const tcode *cc = code->callees[static_cast<size_t>(pc->b)]->code.get();
    countstep();
    if (runstate.running.size() + runstate.compiledframes >= kMaxCallDepth) recursion_fault();
    const int32_t nb = base + pc->c;
    reserve_registers(nb + cc->nregs);
    R = g_regs.data() + nb;
    std::memset(R + cc->nparams, 0, sizeof(int32_t) * static_cast<size_t>(cc->nzeroed));
    push_frame(pc + 2);  // past the call and its caller slot
    code = cc;
    base = nb;
    runstate.compiledtop = nb + cc->nregs;
    ins0 = pc = cc->ins.data();
    NEXT();
  }
  op_ret: {
    const int32_t x = code->resultreg >= 0 ? R[code->resultreg] : 0;
    const tframe ret = g_framespace.data()[--runstate.compiledframes];
    if (!ret) {
      runstate.compiledtop = entrytop;
      return x;
    }
    pc = ret;
    code = caller_of(ret[-1]);
    ins0 = code->ins.data();
    const tins &call = ret[-2];
    base -= call.c;
    runstate.compiledtop = base + code->nregs;
    R = g_regs.data() + base;
    if (call.a >= 0) R[call.a] = x;
    NEXT();
  }
  op_leave:
    write_back(*code, R);
    if (pc->a == 1) runstate.jumps.breakflag = 1;
    if (pc->a == 2) runstate.jumps.continueflag = 1;
    if (pc->a == 3) runstate.jumps.exitflag = 1;
    runstate.compiledtop = entrytop;
    return 0;
  op_caller:  // never reached: a call returns past it
    fault("interner Fehler: Aufrufdaten ausgefuehrt");
  op_endunit:
    write_back(*code, R);
    runstate.compiledtop = entrytop;
    return 0;
#undef NEXT
  } catch (...) {
    // The report names the compiled statement.
    runstate.runpos = code->where[static_cast<size_t>(pc - ins0)];
    // A loop's variables keep what the loop gave them before the fault.
    if (!code->writeback.empty()) try {
        write_back(*code, R);
      } catch (...) {  // the fault already on its way is the one reported
      }
    runstate.compiledframes = entryframes;
    runstate.compiledtop = entrytop;
    throw;
  }
}

}  // namespace

bool compiled_allowed() { return !g.traceflag && !g.dumpflag; }

size_t compiled_depth() { return runstate.compiledframes; }

int32_t run_compiled(const tcode &code, const int32_t *args) {
  const int32_t base = runstate.compiledtop;
  reserve_registers(base + code.nregs);
  int32_t *R = g_regs.data() + base;
  std::copy(args, args + code.nparams, R);
  std::memset(R + code.nparams, 0, sizeof(int32_t) * static_cast<size_t>(code.nzeroed));
  runstate.compiledtop = base + code.nregs;
  const size_t entryframes = runstate.compiledframes;
  push_frame(nullptr);
  return execute(&code, base, entryframes);
}

void run_unit(const tcode &code) {
  const int32_t base = runstate.compiledtop;
  reserve_registers(base + code.nregs);
  runstate.compiledtop = base + code.nregs;
  execute(&code, base, runstate.compiledframes);
}

}  // namespace tv
