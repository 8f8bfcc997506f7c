// Process-wide interpreter state and the one error printer `errorreport`.
// The lexer keeps the line state here so that reports and statement
// positions can show where the parser stands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/object.h"
#include "runtime/sourcelines.h"

namespace tv {

enum class M : uint16_t {
#define MSG(id, text) id,
#include "runtime/messages.def"
#undef MSG
};
std::string_view msg(M id);

// Switches and modes shared by the driver, lexer and runtime.
struct tstate {
  uint8_t inputmode = 1;  // 0 none, 1 console, 2 script argument, 3 script command
  uint8_t traceflag = 0;
  uint8_t dumpflag = 0;
  uint8_t executing = 0;
};
extern tstate g;

// Where a statement was written: the source it came from (see
// `sourcename`) and its line there, counted from 1.
struct tsourcepos {
  uint32_t line = 0;
  uint16_t source = 0;
};
// The number of a source name (a script's path as the user gave it, or
// "Eingabe" for text typed at the prompt), added on first use; 0 is no source.
uint16_t sourceindex(const std::string &name);
const std::string &sourcename(uint16_t index);
// "name:line" for messages; empty for no source.
std::string positiontext(tsourcepos p);


// The current source line and how far the lexer has read it.
struct tlinestate {
  std::string wholeline;
  size_t pos = 0;        // characters consumed so far
  size_t scanstart = 0;  // where the latest symbol starts on the line
  tsourcepos where;      // the source and number of this line
  int64_t symbols = 0;   // symbols scanned so far (reports close together are one)
  // Set after an error that throws the parser off the statement (a string
  // running over the line end): reports are left out until the parser is
  // back at a statement boundary and clears it.
  bool resync = false;

  // Starts a new line.
  void setline(std::string l) {
    wholeline = std::move(l);
    pos = 0;
    scanstart = 0;
    kept_ = nullptr;
  }
  // A new text starts: its kept lines go to a store of their own.
  void newtext() {
    store_ = nullptr;
    kept_ = nullptr;
  }
  // The current line as kept for everything that shows it later (the
  // statements made on the line), kept once per line.
  tkeptline keptline() {
    if (!store_) store_ = make<tsourcelines>();
    if (!kept_) kept_ = store_->keep(wholeline);
    return {store_, kept_};
  }

private:
  ref<tsourcelines> store_;
  const char *kept_ = nullptr;  // the current line in the store, once kept
};
extern tlinestate g_line;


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

// Number of reports printed so far (tests and the driver look at it).
extern int64_t g_errorcount;

}  // namespace tv
