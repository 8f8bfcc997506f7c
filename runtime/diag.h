// Process-wide interpreter state and the one error printer `errorreport`.
// The lexer keeps the line state here so that reports and statement
// positions can show where the parser stands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/object.h"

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

// The current source line and how far the lexer has read it.
struct tlinestate {
  std::string wholeline;
  size_t pos = 0;        // characters consumed so far
  size_t scanstart = 0;  // characters consumed when the latest scan began

  // Starts a new line.
  void setline(std::string l) {
    wholeline = std::move(l);
    pos = 0;
    scanstart = 0;
    shared_.reset();
  }
  // One shared copy of the current line for everything that keeps it (the
  // statements made on the line), made once per line.
  const std::shared_ptr<const std::string> &sharedline() {
    if (!shared_) shared_ = std::make_shared<const std::string>(wholeline);
    return shared_;
  }

private:
  std::shared_ptr<const std::string> shared_;
};
extern tlinestate g_line;

// The label of the routine that ran last; run-time reports end with it.
extern std::string g_routinelabel;

// While compiling: "Fehler: " + message, the source line and a caret line;
// after kMaxCompileReports reports in one compilation, one line says that
// the rest is left out. A line longer than kReportWindow is shown as a
// window around the caret.
// While running: "Ausfuehrung Fehler: " + message + " " + label.
void errorreport(std::string_view message);
inline void errorreport(M id) { errorreport(msg(id)); }
constexpr int32_t kMaxCompileReports = 100;
constexpr size_t kReportWindow = 160;
// A new compilation starts: its reports are counted from zero.
void errorreport_newcompilation();
void errorreport(M id, std::string_view suffix);

// Number of reports printed so far (tests and the driver look at it).
extern int64_t g_errorcount;

}  // namespace tv
