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

// Blanks up to `column` of the shown line, then "^". Tabs of the shown line
// are kept, so the caret stands under the place on a terminal too.
std::string caretline(const std::string &shown, size_t column) {
  std::string s(column + 1, ' ');
  for (size_t i = 0; i < column && i < shown.size(); ++i)
    if (shown[i] == '\t') s[i] = '\t';
  return s + "^";
}
}  // namespace

std::string_view msg(M id) { return kMessages[static_cast<size_t>(id)]; }

namespace {
int32_t g_compilereports = 0;

// The source line of a compile-time report, with its caret line. A long
// line is shown as a window around the caret, cut ends marked with "...",
// and the caret stays under the same character.
void showline(const std::string &line, size_t caret) {
  if (line.size() <= kReportWindow) {
    outln(line);
    outln(caretline(line, caret));
    return;
  }
  size_t from = caret > kReportWindow / 2 ? caret - kReportWindow / 2 : 0;
  if (from > line.size() - kReportWindow) from = line.size() - kReportWindow;
  const bool cutleft = from > 0, cutright = from + kReportWindow < line.size();
  std::string shown = cutleft ? "..." : "";
  shown += line.substr(from, kReportWindow);
  if (cutright) shown += "...";
  outln(shown);
  const size_t column = (cutleft ? 3 : 0) + (caret >= from ? caret - from : 0);
  outln(caretline(shown, column));
}
}  // namespace

void errorreport_newcompilation() { g_compilereports = 0; }

void errorreport(std::string_view message) {
  ++g_errorcount;
  if (g.executing == 0) {
    // A bounded number of reports per compilation, then one line.
    ++g_compilereports;
    if (g_compilereports > kMaxCompileReports) {
      if (g_compilereports == kMaxCompileReports + 1) outln(msg(M::reports_left_out));
      return;
    }
    out("Fehler: ");
    outln(message);
    showline(g_line.wholeline, g_line.scanstart);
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
