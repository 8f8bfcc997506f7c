// The message table, the process-wide state and the error report.
#include "runtime/diag.h"

#include "runtime/textio.h"

namespace tv {

tstate g;
tlinestate g_line;
std::string g_routinelabel;
int64_t g_errorcount = 0;

namespace {
constexpr std::string_view kMessages[] = {
#define MSG(id, text) text,
#include "runtime/messages.def"
#undef MSG
};

// Blanks up to the place of the error, then "^". Tabs of the source line
// are kept, so the caret stands under the place on a terminal too.
std::string caretline() {
  std::string s(g_line.scanstart + 1, ' ');
  const std::string &l = g_line.wholeline;
  for (size_t i = 0; i < g_line.scanstart && i < l.size(); ++i)
    if (l[i] == '\t') s[i] = '\t';
  return s + "^";
}
}  // namespace

std::string_view msg(M id) { return kMessages[static_cast<size_t>(id)]; }

void errorreport(std::string_view message) {
  ++g_errorcount;
  if (g.executing == 0) {
    out("Fehler: ");
    outln(message);
    outln(g_line.wholeline);
    outln(caretline());
  } else {
    out("Ausfuehrung Fehler: ");
    out(message);
    out(" ");
    outflush();
    outln(g_routinelabel);
  }
}

void errorreport(M id, std::string_view suffix) {
  std::string s(msg(id));
  s += suffix;
  errorreport(s);
}

}  // namespace tv
