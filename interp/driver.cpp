// Start-up and the command loop. A pass of the loop takes a command or
// program text, compiles it, runs it and prompts again; an empty line at
// the prompt ends the process.
#include "interp/driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "interp/lexer.h"
#include "interp/parser.h"
#include "pattern/builtins.h"
#include "runtime/calls.h"
#include "runtime/diag.h"
#include "runtime/statements.h"
#include "stdlib/args.h"
#include "stdlib/builtins.h"
#include "stdlib/dump.h"
#include "stdlib/io.h"
#include "stdlib/mystring.h"
#include "stdlib/params.h"
#include "stdlib/stringlist.h"

namespace tv {

namespace {

// Hooks of later parts of the start-up: the pattern engine builds the
// predefined patterns, the string-list class registers itself.
void declare_predeclared_types() {
  struct {
    const char *name;
    ttyp *type;
  } const types[] = {
      {"integer", stdt.integer},      {"byte", stdt.integer},         {"tpat", stdt.pattern},
      {"tpattern", stdt.pattern},     {"real", stdt.real},            {"double", stdt.real},
      {"charset", stdt.charset},      {"string", stdt.string},        {"shortstring", stdt.string},
      {"char", stdt.character},       {"text", stdt.file},            {"arrayofstring", stdt.arrayofstring},
      {"arrayofinteger", stdt.arrayofinteger}, {"tsearchrec", stdt.searchrec},
  };
  for (auto &t : types) declaretype(t.name, t.type);
}

std::bitset<256> letterset() {
  std::bitset<256> b;
  for (int c = 'A'; c <= 'Z'; ++c) b.set(static_cast<size_t>(c));
  for (int c = 'a'; c <= 'z'; ++c) b.set(static_cast<size_t>(c));
  for (int c : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC}) b.set(static_cast<size_t>(c));
  return b;
}

void declareglobal(const char *name, ttyp *type, ref<tval> init) {
  declarevar(name, valuestore->count(), type, std::move(init), 0, 0);
}

}  // namespace

void startup_environment() {
  init_std_types();
  declare_predeclared_types();
  std::bitset<256> digits;
  for (int c = '0'; c <= '9'; ++c) digits.set(static_cast<size_t>(c));
  std::bitset<256> namechars = letterset() | digits;
  namechars.set('_');
  declareglobal("letters", stdt.charset, make<tsetval>(letterset(), stdt.charset));
  declareglobal("digits", stdt.charset, make<tsetval>(digits, stdt.charset));
  declareglobal("namechars", stdt.charset, make<tsetval>(namechars, stdt.charset));
  declareglobal("name", stdt.pattern, predefined_pattern("name"));
  declareglobal("blanks", stdt.pattern, predefined_pattern("blanks"));
  declareglobal("number", stdt.pattern, predefined_pattern("number"));
  declaretype("boolean", stdt.boolean);
  declareconst("false", make<tenumval>(0, stdt.boolean));
  declareconst("true", make<tenumval>(1, stdt.boolean));
  declareglobal("ffgeneral", stdt.integer, make<tintval>(0));
  declareglobal("ffexponent", stdt.integer, make<tintval>(1));
  declareglobal("fffixed", stdt.integer, make<tintval>(2));
  declareglobal("ffcurrency", stdt.integer, make<tintval>(3));
  pattern_startup();
  register_builtins();
  register_stringlist_class();
  install_console_writer();
}

namespace {

ttextin g_scriptfile;
// Cells of the value store when the latest run began.
int32_t g_runstorecount = 0;

// Opens a script file for the lexer; false when it cannot be opened.
bool openscript(const std::string &path) {
  g_scriptfile.close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {  // a folder is no script
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  new (&g_scriptfile) ttextin(fd, true);
  return true;
}

// A command: the prefix sets the trace switches, the rest names a script
// and up to ten arguments.
void command(std::string &line) {
  const char prefix = line[0];
  g.traceflag = prefix != '!';
  g.dumpflag = prefix == '&';
  line.erase(0, 1);
  if (!line.empty() && line[0] == '+') line.erase(0, 1);
  // Each blank ends a word; the text after the last blank is a word only
  // when it is not empty.
  std::vector<std::string> words = mystring::split(line, " ");
  if (words.size() > 11)
    fault("Zu viele Worte im Kommando: hoechstens ein Skript und 10 Argumente");
  for (size_t i = 0; i < words.size(); ++i) g_params.words[i] = words[i];
  g_params.argcount = static_cast<int>(words.size()) - 1;
  const std::string &path = g_params.words[0];
  if (!openscript(path)) fault("Datei '" + path + "' kann nicht geoeffnet werden: " + std::strerror(errno));
  lex.scriptfile = &g_scriptfile;
  g.inputmode = 3;
  g_params.fromcommand = true;
  line.clear();
}

// One pass: command, compile, run.
void compile_and_run(std::string &line) {
  if (!line.empty() && (line[0] == '!' || line[0] == '%' || line[0] == '&')) command(line);
  lex.start(line);
  g.executing = 0;
  const bool fromfile = g.inputmode == 2 || g.inputmode == 3;
  if (fromfile) outln("Compile");
  ref<tblock> mainblock = programtext();
  if (fromfile) {
    g_scriptfile.close();
    outln("Execute");
  }
  g.executing = 1;
  memorydump("Execute");
  // A jump left over from an earlier run must not end this one.
  jumps.clear();
  g_runstorecount = valuestore->count();
  // Everything so far ("Compile", the compile messages) is out before the
  // program does anything.
  outflush();
  mainblock->compute();
}

// Reports a console output that failed, once, on standard error (the
// console itself cannot take the message).
bool console_failed() {
  static bool reported = false;
  if (!console_out().failed()) return false;
  if (!reported) {
    reported = true;
    std::fprintf(stderr, "tolvar: %s\n", console_out().failuretext().c_str());
  }
  return true;
}

// Writes out every open file; a failure is reported like a fault.
bool files_flushed() {
  bool ok = true;
  for (const std::string &failure : flush_open_files()) {
    outln(failure);
    ok = false;
  }
  return ok;
}

}  // namespace

int run_interpreter(const std::vector<std::string> &args, const std::string &scriptpath) {
  g_params.processargs = args;
  startup_environment();
  ps.predeclared = symtab->count();
  dumpstart = symtab->count();
  framebase = 0;
  std::string line;
  if (scriptpath.empty()) {
    g.inputmode = 1;
    console_prompt(">", line);
  } else {
    if (!openscript(scriptpath)) {
      std::fprintf(stderr, "tolvar: Datei '%s' kann nicht geoeffnet werden: %s\n", scriptpath.c_str(),
                   std::strerror(errno));
      return kExitNoScript;
    }
    lex.scriptfile = &g_scriptfile;
    g.inputmode = 2;
    g_scriptfile.readline(line);
  }
  // The status of the latest program: 0 when it compiled and ran without a
  // report or fault.
  int status = kExitOk;
  for (;;) {
    g_runstorecount = valuestore->count();
    const int64_t errorsbefore = g_errorcount;
    bool faulted = false;
    try {
      compile_and_run(line);
    } catch (const targerror &) {
      // the argument error was reported already
      faulted = true;
    } catch (const tfault &e) {
      outln(e.what());
      faulted = true;
    } catch (const std::bad_alloc &) {
      outln("Speicher erschoepft");
      faulted = true;
    } catch (const std::exception &e) {
      // A fault of the interpreter itself still ends only this run.
      outln(std::string("Ausfuehrung Fehler: interner Fehler: ") + e.what());
      faulted = true;
    }
    // A run that ended by a fault leaves its routine frames behind; they
    // lie above every global variable, so the store is cut back to them.
    if (!running.empty()) valuestore->setcount(g_runstorecount);
    framebase = 0;
    running.clear();
    callstack.clear();
    g_scriptfile.close();
    if (!files_flushed()) faulted = true;
    outflush();
    if (console_failed()) faulted = true;
    status = faulted || g_errorcount != errorsbefore ? kExitFailed : kExitOk;
    line.clear();
    g.inputmode = 1;
    g.executing = 0;
    outln();
    if (!console_prompt(">", line) || line.empty()) break;
  }
  outln("ende ");
  if (!files_flushed()) status = kExitFailed;
  outflush();
  // Output that was lost makes the whole process fail.
  if (console_failed()) status = kExitFailed;
  return status;
}

}  // namespace tv
