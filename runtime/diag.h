// The message table and the one error printer `errorreport`. Reports show
// where the lexer stands (`g_line`, see runstate.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/object.h"
#include "runtime/runstate.h"

namespace tv {

// The number of a source name (a script's path as the user gave it, or
// "Eingabe" for text typed at the prompt), added on first use; 0 is no source.
uint16_t sourceindex(const std::string &name);
const std::string &sourcename(uint16_t index);
// "name:line" for messages; empty for no source.
std::string positiontext(tsourcepos p);

enum class M : uint16_t {
#define MSG(id, text) id,
#include "runtime/messages.def"
#undef MSG
};
std::string_view msg(M id);



// While compiling: "name:line:column: Fehler: " + message, the source line
// and a caret line; after kMaxCompileReports reports in one compilation,
// one line says that the rest is left out. A report that follows the
// previous one within kCascadeSymbols symbols only follows from it and is
// counted but not shown. A line longer than kReportWindow is shown as a
// window around the caret.
// While running: "name:line: Ausfuehrung Fehler: " + message + " " + label.
// Both go to the report stream (`report_out`).
void errorreport(std::string_view message);
inline void errorreport(M id) { errorreport(msg(id)); }
constexpr int32_t kMaxCompileReports = 100;
constexpr size_t kReportWindow = 160;
constexpr int64_t kCascadeSymbols = 3;
// A run-time fault that ended the run: "name:line: Ausfuehrung Fehler: " +
// text, at the position of the statement that was running.
void faultreport(std::string_view text);
// A new compilation starts: its reports are counted from zero.
void errorreport_newcompilation();
void errorreport(M id, std::string_view suffix);

}  // namespace tv
