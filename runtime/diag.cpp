// The message table, the process-wide state and the error report.
#include "runtime/diag.h"

#include <vector>

#include "runtime/runstate.h"
#include "runtime/textio.h"

namespace tv {

namespace {
constexpr std::string_view kMessages[] = {
#define MSG(id, text) text,
#include "runtime/messages.def"
#undef MSG
};

// Blanks up to `column` of the shown line, then "^". Tabs of the shown line
// are kept, so the caret stands under the place on a terminal too.
std::string caretline(const std::string &shown, size_t column) {
  std::string s(column, ' ');
  for (size_t i = 0; i < column && i < shown.size(); ++i)
    if (shown[i] == '\t') s[i] = '\t';
  return s + "^";
}
}  // namespace

std::string_view msg(M id) { return kMessages[static_cast<size_t>(id)]; }

namespace {
std::vector<std::string> &sourcenames() { return runtimepart.sourcenames; }
}  // namespace

uint16_t sourceindex(const std::string &name) {
  std::vector<std::string> &names = sourcenames();
  for (size_t i = 1; i < names.size(); ++i)
    if (names[i] == name) return static_cast<uint16_t>(i);
  // A long prompt session with very many scripts shares the last number.
  if (names.size() > UINT16_MAX) return UINT16_MAX;
  names.push_back(name);
  return static_cast<uint16_t>(names.size() - 1);
}

const std::string &sourcename(uint16_t index) {
  const std::vector<std::string> &names = sourcenames();
  return names[index < names.size() ? index : 0];
}

std::string positiontext(tsourcepos p) {
  if (p.source == 0) return {};
  return sourcename(p.source) + ":" + std::to_string(p.line);
}

namespace {

// The source line of a compile-time report, with its caret line. A long
// line is shown as a window around the caret, cut ends marked with "...",
// and the caret stays under the same character.
void showline(const std::string &line, size_t caret) {
  if (line.size() <= kReportWindow) {
    reportln(line);
    reportln(caretline(line, caret));
    return;
  }
  size_t from = caret > kReportWindow / 2 ? caret - kReportWindow / 2 : 0;
  if (from > line.size() - kReportWindow) from = line.size() - kReportWindow;
  const bool cutleft = from > 0, cutright = from + kReportWindow < line.size();
  std::string shown = cutleft ? "..." : "";
  shown += line.substr(from, kReportWindow);
  if (cutright) shown += "...";
  reportln(shown);
  const size_t column = (cutleft ? 3 : 0) + (caret >= from ? caret - from : 0);
  reportln(caretline(shown, column));
}

// "name:line: " of the running statement, or nothing.
std::string runprefix() {
  std::string where = runstate.runpos ? positiontext(*runstate.runpos) : std::string();
  return where.empty() ? where : where + ": ";
}
}  // namespace

void errorreport_newcompilation() {
  runtimepart.reports.compilereports = 0;
  runtimepart.reports.lastreportsymbol = 0;
}

void errorreport(std::string_view message) {
  treportcounts &counts = runtimepart.reports;
  ++counts.errors;
  if (g.executing == 0) {
    // A report close behind the previous one follows from it.
    const bool cascade =
        g_line.resync || (counts.compilereports > 0 && g_line.symbols - counts.lastreportsymbol < kCascadeSymbols);
    counts.lastreportsymbol = g_line.symbols;
    if (cascade) return;
    // A bounded number of reports per compilation, then one line.
    ++counts.compilereports;
    if (counts.compilereports > kMaxCompileReports) {
      if (counts.compilereports == kMaxCompileReports + 1) reportln(msg(M::reports_left_out));
      return;
    }
    const std::string where = positiontext(g_line.where);
    if (!where.empty()) report(where + ":" + std::to_string(g_line.scanstart + 1) + ": ");
    report("Fehler: ");
    reportln(message);
    showline(g_line.wholeline, g_line.scanstart);
  } else {
    report(runprefix());
    report("Ausfuehrung Fehler: ");
    report(message);
    report(" ");
    reportflush();
    reportln(runstate.routinelabel);
  }
  reportflush();
}

void faultreport(std::string_view text) {
  report(runprefix());
  report("Ausfuehrung Fehler: ");
  reportln(text);
  reportflush();
}

void errorreport(M id, std::string_view suffix) {
  std::string s(msg(id));
  s += suffix;
  errorreport(s);
}

}  // namespace tv
