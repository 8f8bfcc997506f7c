// Handlers of the built-in routines, named after their script names.
#pragma once

#include "runtime/values.h"

namespace tv {

// ordinal, numeric and conversion routines
ref<tval> bi_abs(tvallist *args);
ref<tval> bi_chr(tvallist *args);
ref<tval> bi_dec(tvallist *args);
ref<tval> bi_inc(tvallist *args);
ref<tval> bi_floattostrf(tvallist *args);
ref<tval> bi_inttostr(tvallist *args);
ref<tval> bi_ord(tvallist *args);
ref<tval> bi_paramcount(tvallist *args);
ref<tval> bi_paramstr(tvallist *args);
ref<tval> bi_pred(tvallist *args);
ref<tval> bi_succ(tvallist *args);
ref<tval> bi_round(tvallist *args);
ref<tval> bi_trunc(tvallist *args);
ref<tval> bi_strtoint(tvallist *args);
ref<tval> bi_strtofloat(tvallist *args);
// The default is evaluated only when the text does not parse as an integer, so an unsuitable
// default goes unnoticed until then.
ref<tval> bi_strtointdef(tvallist *args);
// An integer default is widened, so the result is a real either way.
ref<tval> bi_strtofloatdef(tvallist *args);
// Without a second argument the list is an empty array: plain text and %% still work, but a
// directive that needs an argument faults.
ref<tval> bi_format(tvallist *args);

// string routines
ref<tval> bi_comparestr(tvallist *args);
ref<tval> bi_copy(tvallist *args);
ref<tval> bi_delete(tvallist *args);
ref<tval> bi_dupestring(tvallist *args);
ref<tval> bi_insert(tvallist *args);
ref<tval> bi_length(tvallist *args);
ref<tval> bi_lowercase(tvallist *args);
ref<tval> bi_pos(tvallist *args);
ref<tval> bi_setlength(tvallist *args);
ref<tval> bi_tokenize(tvallist *args);
ref<tval> bi_trim(tvallist *args);
ref<tval> bi_uppercase(tvallist *args);
// Returns the number of fields. The array is cut to that length, so entries of an earlier, longer
// line do not remain.
ref<tval> bi_fields(tvallist *args);

// memory dump
ref<tval> bi_ramdump(tvallist *args);

}  // namespace tv
