// Who may change a value object. The rule, written once:
//
//   A value object in a slot (a variable, an array element, a record field,
//   a frame cell) belongs to that slot. Anyone else may hold it to read it
//   (a built-in that fetched an argument, an operand, a parameter), but
//   nobody changes an object that somebody else still holds.
//
//   - Storing: `slotvalue` prepares a value for a slot. A value nobody else
//     holds, and that holds no element objects which somebody else holds,
//     is stored as it is; anything else is copied (arrays and records
//     deeply). So an array or record in a slot never shares element
//     objects with anything else.
//   - Changing in place: `unshare` is called on the slot first. When the
//     slot's object is held by somebody else as well, the slot receives a
//     copy and the change goes to the copy; the other holder keeps what it
//     read.
//   - The shortcuts that change an object without going through its slot
//     (the integer fast paths, the string append, capture writes, the for
//     counter, a kept forwarding reference) ask `changeable` first, and
//     nothing else: it says whether nobody else can see the change.
//
// Values shared by design are left alone: class instances and string
// lists (shared on assignment), patterns, files and routine values.
//
// The store shortcuts (storing a value without a copy, updating an
// integer or appending to a string in place, binding a fresh argument
// without a copy) can be switched off by setting the environment variable
// TOLVAR_PLAIN_STORES to 1: every store then copies. The test suite runs
// both ways, so the shortcuts and the plain paths are checked against
// each other.
#pragma once

#include "runtime/values.h"

namespace tv {

// False when the store shortcuts are switched off (see above).
extern const bool storeshortcuts;

// Whether nobody but the caller's one reference can observe v: v is held
// once, and (for an array or record) so is every element object, deeply.
bool issole(const tval *v);

// Whether a copy of v is a value of its own (false for values shared by
// design, whose copies would change what they mean).
bool copyable(const tval *v);

// How a value is copied when it must be: `value` with computeref (the
// assignment rule), `member` with clone for everything but arrays and
// records (a slot that was empty).
enum class tcopy : uint8_t { value, member };

// The value to put into a slot for v.
ref<tval> slotvalue(const ref<tval> &v, tcopy how = tcopy::value);

// Before a change in place: makes the slot's object the slot's own and
// returns it (null for an empty slot).
tval *unshare(ref<tval> &slot);

// The one test of every writer that changes an object where it lies
// instead of storing a new one (an integer updated, a string appended to,
// a capture written, a kept forwarding reference set again): the store
// shortcuts are on and nobody can see the change, because the object has
// its one holder and `extra`, the references the writer itself holds.
inline bool changeable(const tmyobject *o, int32_t extra = 0) {
  return storeshortcuts && o && o->refcount() == 1 + extra;
}

}  // namespace tv
