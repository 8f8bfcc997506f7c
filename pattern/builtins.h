// Handlers of the pattern built-ins (named after their script names) and
// the engine's start-up.
#pragma once

#include "runtime/values.h"

namespace tv {

// Fills the pattern rows of the built-in table, installs the pattern trace
// and builds the predefined patterns. Runs before the table is registered.
void pattern_startup();
// The predefined patterns `name`, `number` and `blanks`.
ref<tval> predefined_pattern(const char *which);

// switches
ref<tval> bi_anchor(tvallist *args);
ref<tval> bi_doanchorglb(tvallist *args);
ref<tval> bi_ignorecase(tvallist *args);
ref<tval> bi_greedy(tvallist *args);
ref<tval> bi_debug(tvallist *args);
// primitives
ref<tval> bi_fence(tvallist *args);
ref<tval> bi_fail(tvallist *args);
ref<tval> bi_abort(tvallist *args);
ref<tval> bi_wordstart(tvallist *args);
ref<tval> bi_wordend(tvallist *args);
ref<tval> bi_crlf(tvallist *args);
ref<tval> bi_stri(tvallist *args);
ref<tval> bi_lpos(tvallist *args);
ref<tval> bi_rpos(tvallist *args);
ref<tval> bi_curs(tvallist *args);
ref<tval> bi_len(tvallist *args);
ref<tval> bi_tab(tvallist *args);
ref<tval> bi_rtab(tvallist *args);
ref<tval> bi_rem(tvallist *args);
ref<tval> bi_arb(tvallist *args);
ref<tval> bi_any(tvallist *args);
ref<tval> bi_notany(tvallist *args);
ref<tval> bi_span(tvallist *args);
ref<tval> bi_anyspan(tvallist *args);
ref<tval> bi_upto(tvallist *args);
// find and balance
ref<tval> bi_bal(tvallist *args);
ref<tval> bi_quote(tvallist *args);
ref<tval> bi_balquote(tvallist *args);
ref<tval> bi_sbal(tvallist *args);
ref<tval> bi_squote(tvallist *args);
ref<tval> bi_sbalquote(tvallist *args);
ref<tval> bi_find(tvallist *args);
ref<tval> bi_findb(tvallist *args);
ref<tval> bi_findq(tvallist *args);
ref<tval> bi_findbq(tvallist *args);
ref<tval> bi_findwith(tvallist *args);
ref<tval> bi_findwithb(tvallist *args);
ref<tval> bi_findwithq(tvallist *args);
ref<tval> bi_findwithbq(tvallist *args);
// composites and variable nodes
ref<tval> bi_pat(tvallist *args);
ref<tval> bi_alt(tvallist *args);
ref<tval> bi_cat(tvallist *args);
ref<tval> bi_non(tvallist *args);
ref<tval> bi_look(tvallist *args);
ref<tval> bi_rep(tvallist *args);
ref<tval> bi_star(tvallist *args);
ref<tval> bi_plus(tvallist *args);
ref<tval> bi_opt(tvallist *args);
ref<tval> bi_iv(tvallist *args);
ref<tval> bi_sv(tvallist *args);
// script routines inside patterns
ref<tval> bi_func(tvallist *args);
ref<tval> bi_proc(tvallist *args);
ref<tval> bi_sf(tvallist *args);
// applying patterns
ref<tval> bi_mat(tvallist *args);
ref<tval> bi_match(tvallist *args);
ref<tval> bi_replace(tvallist *args);
ref<tval> bi_matchall(tvallist *args);
ref<tval> bi_substitutefile(tvallist *args);

}  // namespace tv
