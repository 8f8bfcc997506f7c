// Argument access shared by the pattern built-ins: pattern values, item
// lists, character sets, capture targets, flags.
#pragma once

#include <string_view>

#include "pattern/nodes_composite.h"
#include "stdlib/args.h"

namespace tv {

// Reports a message of a pattern built-in and ends the run.
[[noreturn]] void patfail(std::string_view message);

// A new pattern value holding p (no pattern when p is null).
ref<tval> patvalue(ref<tpattern> p);
// The node of a pattern value; a value that holds none is reported.
ref<tpattern> nodeof(const tval *patternvalue);
// The children of an item list: integer n -> exactly n characters (0: any
// text, shortest first), character or string -> literal, pattern -> itself;
// reals are dropped, other kinds are reported.
tpatternlist itemsof(const tval *array);
// The concatenation of an item list.
ref<tpattern> itemlist(const tval *array);
// The deferred text of an item list: strings and characters as they are,
// integers in decimal, string-value nodes (sv family) by their text at
// match time; other items contribute nothing.
ref<tcat> catof(const tval *array);
// itemlist and catof for the replace loops, which only read the nodes: a
// bracket list written with literals only (strings, characters, integers)
// gives the same nodes on every call, so they are built once and kept.
ref<tpattern> keptitemlist(const tval *array);
ref<tcat> keptcatof(const tval *array);
// Drops the kept nodes (between runs: the lists belong to the program
// before).
void forget_kept_lists();
// A pattern, an item list, or a string or character as a literal; null for
// other kinds.
ref<tpattern> operandof(const targ &a, bool literals);

// The capture target at argument i: null when the argument is absent; the
// argument must be a string (or character) variable.
ref<tvarbinding> targetarg(tvallist *args, int32_t i);
// An ordinal argument (integer, character, enumeration): true when not 0;
// `otherwise` when the argument is absent.
bool flagarg(tvallist *args, int32_t i, bool otherwise);
// The characters of a string or the members of a set value.
tcharset setof(const targ &a);

}  // namespace tv
