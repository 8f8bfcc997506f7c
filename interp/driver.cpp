// Start-up and the command loop. A pass of the loop takes a command or
// program text, compiles it, runs it and prompts again; an empty line at
// the prompt ends the process.
#include "interp/driver.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "interp/lexer.h"
#include "interp/parser.h"
#include "interp/state.h"
#include "pattern/builtins.h"
#include "runtime/calls.h"
#include "runtime/compiled.h"
#include "runtime/diag.h"
#include "runtime/interrupt.h"
#include "runtime/runstate.h"
#include "runtime/statements.h"
#include "stdlib/args.h"
#include "stdlib/builtins.h"
#include "stdlib/dump.h"
#include "stdlib/io.h"
#include "stdlib/mystring.h"
#include "stdlib/state.h"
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

// The letters: in Windows-1252 the ASCII letters and the German umlauts
// and sharp s; in UTF-8 every Unicode letter (those from 256 up are the
// set's wide part).
std::bitset<256> letterset() {
  std::bitset<256> b;
  if (utf8mode()) {
    for (int c = 0; c < 256; ++c)
      if (utf8::isletter(c)) b.set(static_cast<size_t>(c));
    return b;
  }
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
  const twideptr wideletters = utf8mode() ? twideset::letters() : nullptr;
  declareglobal("letters", stdt.charset, make<tsetval>(letterset(), stdt.charset, wideletters));
  declareglobal("digits", stdt.charset, make<tsetval>(digits, stdt.charset));
  declareglobal("namechars", stdt.charset, make<tsetval>(namechars, stdt.charset, wideletters));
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
// The name text typed at the prompt is reported under.
constexpr const char *kPromptSource = "Eingabe";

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

// Program text given on the command line, read by the lexer like a file.
bool opentext(const std::string &text) {
  g_scriptfile.close();
  int fd = ::memfd_create("tolvar-e", MFD_CLOEXEC);
  if (fd < 0) return false;
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  new (&g_scriptfile) ttextin(fd, true);
  return true;
}

// A command: the prefix sets the trace switches, the rest names a script
// and up to ten arguments. Returns the script's path.
std::string command(std::string &line) {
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
  return path;
}

// Compiles one program. Its text starts with `line` at `where` (a line
// typed at the prompt) or, with `line` empty, at the first line of the
// script file. `protocol` prints "Compile" and "Execute" around it, as the
// prompt does for scripts. Returns the main block, or null when the
// compilation reported anything: such a program never runs.
ref<tblock> compile(const std::string &line, tsourcepos where, bool protocol) {
  lex.start(line, where);
  g.executing = 0;
  runstate.runpos = nullptr;
  // Declarations of earlier programs (at the prompt) may be declared anew.
  ps.predeclared = symtab->count();
  const bool fromfile = g.inputmode >= 2;
  if (fromfile && protocol) outln("Compile");
  const int64_t errorsbefore = g_errorcount;
  ref<tblock> mainblock = programtext();
  g_scriptfile.close();
  lex.scriptfile = nullptr;
  if (g_errorcount != errorsbefore) return nullptr;
  translate_program(mainblock.get());
  if (fromfile && protocol) outln("Execute");
  return mainblock;
}

// Runs a compiled main block.
void run(const ref<tblock> &mainblock) {
  g.executing = 1;
  memorydump("Execute");
  runstate.storecount = valuestore->count();
  // Everything so far ("Compile", the compile messages) is out before the
  // program does anything.
  outflush();
  mainblock->compute();
}

// Reports a console output that failed, once, on standard error (the
// console itself cannot take the message).
bool console_failed() {
  if (!console_out().failed()) return false;
  if (!interppart.consolefailurereported) {
    interppart.consolefailurereported = true;
    std::fprintf(stderr, "tolvar: %s\n", console_out().failuretext().c_str());
  }
  return true;
}

// Writes out every open file; a failure is reported like a fault.
bool files_flushed() {
  bool ok = true;
  for (const std::string &failure : flush_open_files()) {
    reportln(failure);
    ok = false;
  }
  return ok;
}

// Compiles and (unless `checkonly`, or it had compile messages) runs one
// program, reports its faults and tidies up after it. `line` and `where`
// as for `compile`; a line that is a prompt command runs that script.
// Returns the program's exit status (`halt` chooses one).
int one_program(std::string &line, tsourcepos where, bool protocol, bool checkonly) {
  const int64_t errorsbefore = g_errorcount;
  int status = kExitOk;
  bool faulted = false;
  // Kept to the end: a fault report names the line of one of its statements.
  ref<tblock> mainblock;
  // A fault's text, reported once the run's memory is given back (the
  // report of a memory fault needs some).
  std::string faulttext;
  bool outofmemory = false;
  try {
    if (!line.empty() && (line[0] == '!' || line[0] == '%' || line[0] == '&')) {
      try {
        where = tsourcepos{0, sourceindex(command(line))};
      } catch (const tfault &e) {
        // A command that names no script to run is no run-time fault.
        reportln(e.what());
        throw targerror();
      }
    }
    mainblock = compile(line, where, protocol);
    if (!mainblock)
      faulted = true;
    else if (!checkonly)
      run(mainblock);
  } catch (const targerror &) {
    // the argument error was reported already
    faulted = true;
  } catch (const tfault &e) {
    faulttext = e.what();
    faulted = true;
  } catch (const std::bad_alloc &) {
    outofmemory = true;
    faulted = true;
  } catch (const std::exception &e) {
    // A fault of the interpreter itself still ends only this run.
    faulttext = std::string("interner Fehler: ") + e.what();
    faulted = true;
  } catch (const thalt &h) {
    status = h.status;
  } catch (const tcancelled &) {
    // Ctrl-C while the program was typed: nothing of it runs.
    outln();
  }
  // The frames a fault left behind go before the report (the report of a
  // memory fault needs memory); the rest of the run's state after it (the
  // report names the statement that was running).
  runtimepart.drop_frames();
  if (outofmemory) faultreport("Speicher erschoepft");
  if (!faulttext.empty()) faultreport(faulttext);
  // Nothing left over from this run (a jump flag, say) may change the next.
  reset_state(treset::run);
  g_scriptfile.close();
  if (!files_flushed()) faulted = true;
  outflush();
  reportflush();
  if (console_failed()) faulted = true;
  if (faulted || g_errorcount != errorsbefore) status = kExitFailed;
  g.inputmode = 1;
  return status;
}

// The `>` prompt: reads program text and commands until an empty line or
// the end of the input. Returns the status of the latest program; `ran`
// says whether a program ran before (an empty line then ends its output).
int prompt_loop(int status, bool ran) {
  std::string line;
  for (;; ran = true) {
    if (ran) outln();
    line.clear();
    g.inputmode = 1;
    const bool got = console_prompt(">", line);
    if (take_interrupt()) continue;  // Ctrl-C drops the line
    // The very first line of a session is a program even when empty.
    if (!got || (line.empty() && ran)) break;
    status = one_program(line, tsourcepos{1, sourceindex(kPromptSource)}, true, false);
  }
  outln("ende ");
  return status;
}

}  // namespace

void compile_and_run(ttextin &script) {
  g.inputmode = 2;
  lex.scriptfile = &script;
  ref<tblock> mainblock = compile(std::string(), tsourcepos{}, false);
  if (mainblock) run(mainblock);
}

int run_interpreter(const tinvocation &how) {
  g_params.processargs = how.args;
  startup_environment();
  mark_start();
  // A plain script run keeps standard output for what the script writes.
  const bool prompting = how.mode == trunmode::prompt || how.thenprompt;
  set_reports_to_stderr(!prompting);
  int status = kExitOk;
  if (how.mode != trunmode::prompt) {
    const bool opened = how.mode == trunmode::text ? opentext(how.text) : openscript(how.scriptpath);
    if (!opened) {
      std::fprintf(stderr, "tolvar: Datei '%s' kann nicht geoeffnet werden: %s\n", how.scriptpath.c_str(),
                   std::strerror(errno));
      return kExitNoScript;
    }
    lex.scriptfile = &g_scriptfile;
    g.inputmode = 2;
    // A first line that is a prompt command runs that script instead.
    std::string line;
    g_scriptfile.readline(line);
    strip_script_start(line);
    const std::string source = how.mode == trunmode::text ? std::string("-e") : how.scriptpath;
    status = one_program(line, tsourcepos{1, sourceindex(source)}, prompting, how.mode == trunmode::check);
    if (!prompting) {
      if (!files_flushed()) status = kExitFailed;
      outflush();
      if (console_failed()) status = kExitFailed;
      return status;
    }
  }
  status = prompt_loop(status, how.mode != trunmode::prompt);
  if (!files_flushed()) status = kExitFailed;
  outflush();
  // Output that was lost makes the whole process fail.
  if (console_failed()) status = kExitFailed;
  return status;
}

}  // namespace tv
