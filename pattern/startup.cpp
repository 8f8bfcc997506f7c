// The engine's start-up: its rows of the built-in table, the pattern trace
// of the `trace` built-in and the predefined patterns.
#include "pattern/builtins.h"
#include "pattern/filecopy.h"
#include "pattern/filters.h"
#include "pattern/nodes_composite.h"
#include "stdlib/builtins.h"

namespace tv {

namespace {
// Connects the pattern engine to the interpreter. One routine walks a constant table of names and
// handlers, hands each pair to the built-in table, and then installs the trace setter. The other
// serves the predefined patterns from nodes it builds once and keeps, wrapped in a new pattern
// value per call. The two share no state here.
struct tpatternrow {
  const char *name;
  thandler handler;
};

// Every row of the built-in table that belongs to the pattern engine and to
// the file routines built on it.
const tpatternrow kRows[] = {
    {"abort", bi_abort},         {"alt", bi_alt},
    {"anchor", bi_anchor},       {"doanchorglb", bi_doanchorglb},
    {"any", bi_any},             {"anyspan", bi_anyspan},
    {"arb", bi_arb},             {"bal", bi_bal},
    {"balquote", bi_balquote},   {"cat", bi_cat},
    {"crlf", bi_crlf},           {"curs", bi_curs},
    {"debug", bi_debug},         {"fail", bi_fail},
    {"fence", bi_fence},         {"find", bi_find},
    {"findb", bi_findb},         {"findbq", bi_findbq},
    {"findq", bi_findq},         {"findwith", bi_findwith},
    {"findwithb", bi_findwithb}, {"findwithbq", bi_findwithbq},
    {"findwithq", bi_findwithq}, {"func", bi_func},
    {"greedy", bi_greedy},       {"ignorecase", bi_ignorecase},
    {"iv", bi_iv},               {"len", bi_len},
    {"look", bi_look},           {"lpos", bi_lpos},
    {"mat", bi_mat},             {"match", bi_match},
    {"matchall", bi_matchall},   {"non", bi_non},
    {"notany", bi_notany},       {"opt", bi_opt},
    {"pat", bi_pat},             {"plus", bi_plus},
    {"proc", bi_proc},           {"quote", bi_quote},
    {"rem", bi_rem},             {"rep", bi_rep},
    {"replace", bi_replace},     {"rpos", bi_rpos},
    {"rtab", bi_rtab},           {"sbal", bi_sbal},
    {"sbalquote", bi_sbalquote}, {"sf", bi_sf},
    {"span", bi_span},           {"squote", bi_squote},
    {"star", bi_star},           {"stri", bi_stri},
    {"substitutefile", bi_substitutefile}, {"sv", bi_sv},
    {"tab", bi_tab},             {"upto", bi_upto},
    {"wordend", bi_wordend},     {"wordstart", bi_wordstart},
    {"filefilter", bi_filefilter}, {"textfilter", bi_textfilter},
    {"filetest", bi_filetest},   {"filecopy", bi_filecopy},
};
}  // namespace

void pattern_startup() {
  // A row that provide_builtin turns down ends start-up with a fault giving its name, so a name
  // added to kRows needs its counterpart in the built-in table. The rows before it are already
  // installed by then.
  for (const tpatternrow &r : kRows)
    if (!provide_builtin(r.name, r.handler)) fault(std::string("Systemfehler: kein Eintrag ") + r.name);
  set_pattern_trace = settrace;
}

ref<tval> predefined_pattern(const char *which) {
  // The three node trees are built together on the first call, whichever name is asked for, and
  // later calls share them; a change made to one in place would show in every value handed out.
  static const ref<tpattern> name = make<tpat>(tpatternlist{make<tany>(lettersset()), make<tspan>(namecharsset(), true)});
  static const ref<tpattern> number = make<tpat>(tpatternlist{make<tany>(digitsset()), make<tspan>(digitsset(), true)});
  static const ref<tpattern> blanks = make<tspan>(tcharset::of(" "), true);
  const std::string_view w(which);
  // No name is refused: "name" and "number" pick their trees, and anything else, say "digits",
  // gives the blanks pattern without a message.
  return make<tpatval>(w == "name" ? name : w == "number" ? number : blanks);
}

}  // namespace tv
