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
}  // namespace

std::string_view msg(M id) { return kMessages[static_cast<size_t>(id)]; }

void errorreport(std::string_view message) {
  ++g_errorcount;
  if (g.executing == 0) {
    out("Fehler: ");
    outln(message);
    outln(g_line.wholeline);
    outln(std::string(g_line.scanstart + 1, ' ') + "^");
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
