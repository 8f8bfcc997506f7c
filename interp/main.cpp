// Process entry of tolvar: answers --help and --version, arranges for the
// output to be written out when a signal ends the process, offers line
// editing when the console is a terminal, and runs the interpreter on a
// thread with a large stack (deep recursion in a script ends with a message
// long before that stack is used up). Relative names resolve in the folder
// the user started in.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <string>
#include <vector>

#include "interp/driver.h"
#include "interp/lineedit.h"
#include "runtime/calls.h"
#include "runtime/interrupt.h"
#include "runtime/safefile.h"
#include "runtime/textio.h"
#include "runtime/textmode.h"

namespace {

constexpr size_t kStackSize = size_t{1} << 30;  // 1 GiB, reserved lazily
constexpr const char *kVersion = TV_VERSION;  // the project version, from CMake

constexpr const char *kUsage =
    "Aufruf: tolvar [--encoding=KODIERUNG] [-i] [--dry-run] SKRIPT [ARGUMENT ...]\n"
    "        tolvar [--encoding=KODIERUNG] -e PROGRAMMTEXT [ARGUMENT ...]\n"
    "        tolvar [--encoding=KODIERUNG] --check SKRIPT\n"
    "        tolvar [--encoding=KODIERUNG]\n"
    "        tolvar --help | --version\n"
    "\n"
    "tolvar SKRIPT uebersetzt das Pascal-Skript SKRIPT, fuehrt es aus und endet mit\n"
    "seinem Status; das Skript liest die Argumente mit paramstr und paramcount, die\n"
    "Standardeingabe gehoert ihm allein. Die Standardausgabe enthaelt nur, was das\n"
    "Skript schreibt; Uebersetzungsmeldungen und Laufzeitfehler gehen auf die\n"
    "Standardfehlerausgabe, als DATEI:ZEILE:SPALTE: bzw. DATEI:ZEILE:. Ein Programm\n"
    "mit Uebersetzungsfehlern wird nicht ausgefuehrt. Eine erste Zeile mit #! und\n"
    "eine UTF-8-Bytefolgemarke am Anfang werden uebergangen.\n"
    "\n"
    "Optionen:\n"
    "  -i            nach dem Skript die Eingabeaufforderung '>' zeigen\n"
    "  -e TEXT       den Programmtext TEXT ausfuehren (statt eines Skripts)\n"
    "  --check       SKRIPT nur uebersetzen: Meldungen, Status 0 oder 1\n"
    "  --dry-run     Probelauf: Dateien werden nicht ersetzt, umbenannt oder\n"
    "                kopiert; jede solche Aenderung wird gemeldet\n"
    "  --encoding=KODIERUNG\n"
    "                Texte als utf-8 (ein Zeichen ist ein Unicode-Zeichen) oder\n"
    "                als cp1252 (Windows-1252, ein Zeichen ist ein Byte) lesen\n"
    "  --            beendet die Optionen\n"
    "  --help        diese Hilfe\n"
    "  --version     die Version\n"
    "\n"
    "Ohne SKRIPT liest tolvar an der Eingabeaufforderung '>' Programmtext und\n"
    "Kommandos; eine leere Zeile dort beendet tolvar. Kommandos:\n"
    "  !DATEI [ARGUMENT ...]  fuehrt das Skript DATEI mit bis zu 10 Argumenten aus\n"
    "  %DATEI [ARGUMENT ...]  ebenso und zeigt die gelesenen Symbole und den Ablauf\n"
    "  &DATEI [ARGUMENT ...]  ebenso und zeigt dazu Symboltabelle und Speicher\n"
    "Strg-C an der Eingabeaufforderung verwirft die Zeile; waehrend eines dort\n"
    "gestarteten Programms beendet es dieses Programm.\n"
    "\n"
    "Relative Dateinamen gelten im Ordner, in dem tolvar gestartet wurde.\n"
    "\n"
    "Kodierung: ohne --encoding entscheidet die Umgebungsvariable TOLVAR_ENCODING\n"
    "(utf-8 oder cp1252), sonst das Locale: nennt LC_ALL, sonst LC_CTYPE, sonst\n"
    "LANG UTF-8, gilt utf-8, sonst cp1252. Dateien und Konsole werden nie\n"
    "umkodiert; in utf-8 bleibt jedes ungueltige Byte ein Zeichen fuer sich.\n"
    "\n"
    "Exit-Status:\n"
    "  0      das zuletzt ausgefuehrte Programm lief ohne Fehler\n"
    "  1      es meldete Fehler oder brach mit einem Laufzeitfehler ab, oder\n"
    "         eine Ausgabe konnte nicht geschrieben werden\n"
    "  2      SKRIPT kann nicht geoeffnet werden, oder der Aufruf ist falsch\n"
    "  N      halt(N) im Programm\n"
    "  128+N  beendet durch das Signal N (SIGINT, SIGTERM, SIGHUP); die Ausgabe\n"
    "         bis dahin wird noch geschrieben\n"
    "\n"
    "Handbuch: man tolvar; die Anleitungen (Einstieg, Sprache, eingebaute\n"
    "Routinen, Muster mit Kochbuch; auf Englisch) liegen installiert in\n"
    "share/doc/tolvar, im Quellordner in docs/.\n";

// Where the text mode of the run came from, for --help and --version.
struct tencodingchoice {
  tv::tencoding encoding = tv::tencoding::cp1252;
  const char *source = "Locale";
};

std::string encoding_line(const tencodingchoice &c) {
  return std::string("Aktive Kodierung: ") + tv::encoding_name(c.encoding) + " (" + c.source + ")\n";
}

struct tjob {
  tv::tinvocation how;
  int status = 0;
};

// What the command line asks besides running: help or the version.
enum class tanswer : uint8_t { run, help, version };

// Reads the command line into `how` and the text mode into `choice`; an
// error message when it is wrong.
std::string parse_command_line(int argc, char **argv, tv::tinvocation &how, tencodingchoice &choice,
                               tanswer &answer) {
  int i = 1;
  bool check = false;
  bool fromvariable = false;
  if (!tv::encoding_from_environment(choice.encoding, fromvariable))
    return "TOLVAR_ENCODING=" + std::string(std::getenv("TOLVAR_ENCODING")) +
           ": unbekannte Kodierung (utf-8 oder cp1252)";
  if (fromvariable) choice.source = "TOLVAR_ENCODING";
  constexpr std::string_view kEncodingOption = "--encoding=";
  for (; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (word.starts_with(kEncodingOption)) {
      const std::string name = word.substr(kEncodingOption.size());
      if (!tv::parse_encoding(name, choice.encoding))
        return "--encoding=" + name + ": unbekannte Kodierung (utf-8 oder cp1252)";
      choice.source = "--encoding";
    } else if (word == "--encoding") {
      return "--encoding braucht einen Wert: --encoding=utf-8 oder --encoding=cp1252";
    } else if (word == "--help" || word == "--version") {
      answer = word == "--help" ? tanswer::help : tanswer::version;
      return {};
    } else if (word == "-i") {
      how.thenprompt = true;
    } else if (word == "--check") {
      check = true;
    } else if (word == "--dry-run") {
      tv::set_dry_run(true);
    } else if (word == "-e") {
      if (i + 1 >= argc) return "-e braucht einen Programmtext";
      how.mode = tv::trunmode::text;
      how.text = argv[++i];
      how.args.emplace_back("-e");
      ++i;
      break;
    } else if (word.size() > 1 && word[0] == '-') {
      return "unbekannte Option '" + word + "'";
    } else {
      break;
    }
  }
  if (how.mode != tv::trunmode::text && i < argc) {
    how.mode = tv::trunmode::script;
    how.scriptpath = argv[i];
  }
  for (; i < argc; ++i) how.args.emplace_back(argv[i]);
  if (check) {
    if (how.mode != tv::trunmode::script) return "--check braucht ein SKRIPT";
    how.mode = tv::trunmode::check;
  }
  return {};
}


sigset_t endsignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
  return set;
}

void *runjob(void *p) {
  auto *job = static_cast<tjob *>(p);
  const sigset_t signals = endsignals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  tv::stack_guard_init(kStackSize);
  job->status = tv::run_interpreter(job->how);
  return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
  tjob job;
  tencodingchoice encoding;
  tanswer answer = tanswer::run;
  if (const std::string wrong = parse_command_line(argc, argv, job.how, encoding, answer); !wrong.empty()) {
    std::fprintf(stderr, "tolvar: %s\nAufruf: tolvar --help\n", wrong.c_str());
    return 2;
  }
  if (answer != tanswer::run) {
    tv::out(answer == tanswer::help ? std::string(kUsage) + "\n" + encoding_line(encoding)
                                    : "tolvar " + std::string(kVersion) + "\n" + encoding_line(encoding));
    if (tv::console_out().flush()) return 0;
    std::fprintf(stderr, "tolvar: %s\n", tv::console_out().failuretext().c_str());
    return 1;
  }
  tv::set_encoding(encoding.encoding);

  tv::install_exit_signals();
  // The editor echoes what is typed to standard output, so it needs both
  // ends on the terminal; otherwise the terminal's own echo serves.
  const bool prompting = job.how.mode == tv::trunmode::prompt || job.how.thenprompt;
  if (prompting) tv::install_prompt_interrupt();
  if (prompting && ::isatty(0) == 1 && ::isatty(1) == 1) tv::install_line_editor();
  // The signals are taken by the interpreter's thread alone: their handler
  // interrupts the very code whose output it writes out, never runs beside it.
  const sigset_t signals = endsignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStackSize);
  pthread_t thread;
  if (pthread_create(&thread, &attr, runjob, &job) != 0) {
    // Without a large stack the interpreter still runs, with the default one.
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    tv::stack_guard_init(size_t{8} << 20);
    return tv::run_interpreter(job.how);
  }
  pthread_join(thread, nullptr);
  return job.status;
}
