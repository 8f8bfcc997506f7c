// The compiled form of routine bodies and loops: a register code for the
// integer part of the language, run by one dispatch loop (runtime/vm.cpp)
// without walking the tree. See runtime/DESIGN.md for the whole picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/diag.h"

namespace tv {

class tfuncentry;
class tvarval;
class tstatement;
class tblock;

// One instruction: an operation and three operands (registers of the
// running frame, immediates, jump targets or indices into the code's side
// tables, as the operation says). The list is written once: the enum and
// the dispatch table of the loop are made from it.
#define TV_OPCODES(X)                                                          \
  X(mov)        /* r[a] = r[b] */                                              \
  X(loadk)      /* r[a] = b */                                                 \
  X(loadvar)    /* r[a] = the variable at address b (c: vars index << 1 | local) */ \
  X(storevar)   /* that variable = r[a] (c: stores index << 1 | local) */      \
  X(setcounter) /* the same for a for loop's control variable */              \
  /* r[a] = r[b] op r[c]; the ...k form takes c itself */                      \
  X(add) X(sub) X(mul) X(div) X(mod) X(eq) X(ne) X(lt) X(le) X(gt) X(ge)       \
  X(band) X(bor) X(bxor)                                                       \
  X(addk) X(subk) X(mulk) X(divk) X(modk) X(eqk) X(nek) X(ltk) X(lek) X(gtk)   \
  X(gek) X(bandk) X(bork) X(bxork)                                                \
  X(not_)       /* r[a] = r[b] == 0 */                                         \
  /* jump to a when r[b] op r[c]; the ...k form compares with c itself */      \
  X(jeq) X(jne) X(jlt) X(jle) X(jgt) X(jge)                                    \
  X(jeqk) X(jnek) X(jltk) X(jlek) X(jgtk) X(jgek)                              \
  X(jz)         /* jump to a when r[b] == 0 */                                 \
  X(jnz)        /* jump to a when r[b] != 0 */                                 \
  X(jmp)        /* jump to a */                                                \
  X(step)       /* one loop pass: the step budget and Ctrl-C */                \
  X(forstep)    /* r[a] += b, faulting as the for loop does on overflow */     \
  /* the end of a for loop's pass whose counter is its variable's register:   \
     r[a] += 1 (or -1), then another pass (counted) from b while r[a] is at   \
     most (at least) r[c], or c itself for the ...k form */                   \
  X(forup) X(fordown) X(forupk) X(fordownk)                                    \
  X(call)       /* r[a] = callees[b](r[c], ...); a < 0: a procedure */         \
  X(caller)     /* after each call, never run: the code it is in (b, c) */   \
  X(ret)        /* the routine ends; its result is r[resultreg] */             \
  X(endunit)    /* a compiled loop ends */                                     \
  X(leave)      /* a compiled loop ends with jump flag a set (break 1, continue 2, exit 3) */

enum class Opc : uint8_t {
#define TV_OPCODE_NAME(name) name,
  TV_OPCODES(TV_OPCODE_NAME)
#undef TV_OPCODE_NAME
};

struct tins {
  Opc op;
  int32_t a = 0, b = 0, c = 0;
};

struct tcode;
// The `caller` slot after a call names the code the call is in, so that a
// return finds it from the return address alone.
inline tins caller_slot(const tcode *code) {
  const auto bits = reinterpret_cast<uintptr_t>(code);
  return {Opc::caller, 0, static_cast<int32_t>(static_cast<uint32_t>(bits)),
          static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32))};
}
inline const tcode *caller_of(const tins &slot) {
  const uint64_t bits = static_cast<uint32_t>(slot.b) | static_cast<uint64_t>(static_cast<uint32_t>(slot.c)) << 32;
  return reinterpret_cast<const tcode *>(static_cast<uintptr_t>(bits));
}

// A variable that lives in the value store: its node (for the general
// paths) and, for stores, the statement whose rules decide a store that
// cannot be done in place.
struct tstoredvar {
  tvarval *var;
  tstatement *owner;
};

struct tcode {
  tcode() = default;
  tcode(const tcode &) = delete;
  tcode &operator=(const tcode &) = delete;
  std::vector<tins> ins;
  // The statement each instruction belongs to, for run-time reports.
  std::vector<const tsourcepos *> where;
  std::vector<tvarval *> vars;
  std::vector<tstoredvar> stores;
  std::vector<tfuncentry *> callees;
  int32_t nregs = 0;      // registers of a frame
  int32_t nparams = 0;    // registers filled by the caller
  int32_t nzeroed = 0;    // locals and result after them, zero at entry
  int32_t resultreg = -1; // a function's result register
  tfuncentry *routine = nullptr;  // null for a loop
  // A loop without calls keeps the variables it uses in registers: they
  // are loaded when it starts and these stores write the changed ones back
  // when it ends, also when it ends with a fault.
  std::vector<tins> writeback;
};

// Before a routine first runs: gives it its code when its body lies in the
// compiled part of the language, together with the routines that code
// calls; in a body that stays on the tree, wraps every loop that lies in
// that part in a statement that runs its code.
void translate_routine_on_call(tfuncentry &r);
// After a program is parsed: the same for the loops of the main block.
void translate_program(tblock *mainblock);

// Whether compiled code may run now: tracing and the memory dump show the
// tree's frames and steps, so they take the tree's path.
bool compiled_allowed();

// Runs a compiled routine with its integer arguments; the result (0 for a
// procedure).
int32_t run_compiled(const tcode &code, const int32_t *args);
// Runs a compiled loop.
void run_unit(const tcode &code);
// Frames of compiled routines now running (they count toward the
// recursion bound).
size_t compiled_depth();

}  // namespace tv
