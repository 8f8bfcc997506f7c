// Argument access for built-in handlers. A handler receives its arguments
// unevaluated and reads each one through these operations, which do the
// class check and print the one fixed message. After an argument error the
// run ends (the message has been printed already).
#pragma once

#include <cstdint>
#include <iterator>

#include "runtime/diag.h"
#include "runtime/refs.h"

namespace tv {

// Argument kind codes.
enum class AK : int8_t {
  unknown = -1,
  integer = 0,
  string = 1,
  real = 2,
  character = 3,
  pattern = 4,
  array = 5,
  file = 6,
  classval = 7,
  record = 8,
  set = 9,
  enumeration = 10,
  writezahl = 11,
  funccall = 12,
  routine = 13,  // a routine value (@p), for the routines that call back
};

struct targ {
  AK kind = AK::unknown;
  ref<tval> value;
};

// Ends the current run after an argument error was reported.
struct targerror : tfault {
  targerror() : tfault("") {}
};

int32_t argcount(const tvallist *args);
inline bool hasarg(const tvallist *args, int32_t i) { return args && i >= 0 && i < args->count(); }

// The argument kind of each value class (unknown for the classes no
// built-in takes as a value), in the order of VK.
inline constexpr AK kKindOfClass[] = {
    AK::unknown,   AK::integer, AK::enumeration, AK::character, AK::string,  AK::real,     AK::set,
    AK::pattern,   AK::file,    AK::unknown,     AK::array,     AK::record,  AK::classval, AK::routine,
    AK::unknown,   AK::unknown, AK::unknown,     AK::unknown,   AK::unknown,   AK::writezahl, AK::funccall,
};
constexpr bool kindis(VK k, AK a) { return kKindOfClass[static_cast<size_t>(k)] == a; }
static_assert(std::size(kKindOfClass) == static_cast<size_t>(VK::funccall) + 1);
static_assert(kindis(VK::integer, AK::integer) && kindis(VK::enumeration, AK::enumeration) &&
              kindis(VK::character, AK::character) && kindis(VK::string, AK::string) && kindis(VK::real, AK::real) &&
              kindis(VK::set, AK::set) && kindis(VK::pattern, AK::pattern) && kindis(VK::file, AK::file) &&
              kindis(VK::array, AK::array) && kindis(VK::record, AK::record) && kindis(VK::classval, AK::classval) &&
              kindis(VK::routine, AK::routine) && kindis(VK::writezahl, AK::writezahl) &&
              kindis(VK::funccall, AK::funccall));
inline AK kindof(const tval *v) { return v ? kKindOfClass[static_cast<size_t>(v->vk)] : AK::unknown; }

ref<tstringval> getstringpar(tvallist *args, int32_t i);
ref<tval> getpartyped(tvallist *args, int32_t i, VK cls);
targ getpar(tvallist *args, int32_t i);
// getpar, but a value of no known class ends the run (getpar has printed
// its message already; the handler has nothing to use).
targ knownpar(tvallist *args, int32_t i);
// knownpar for an argument the handler changes in place: a variable's
// object is made its slot's own first, so that nobody who holds it sees
// the change. With `known` false, an argument of no known class is
// reported as getpar reports it and handed back.
targ writablepar(tvallist *args, int32_t i, bool known = true);
targ getvar(tvallist *args, int32_t i);
ref<tval> getvartyped(tvallist *args, int32_t i, VK cls);

// Shorthands for the most frequent typed reads.
int32_t getintpar(tvallist *args, int32_t i);
double getrealpar(tvallist *args, int32_t i);

// Reports an argument message and ends the run.
[[noreturn]] void argfail(M id);

}  // namespace tv
