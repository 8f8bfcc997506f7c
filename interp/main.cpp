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
#include <cstring>
#include <string>
#include <vector>

#include "interp/driver.h"
#include "interp/lineedit.h"
#include "runtime/calls.h"
#include "runtime/interrupt.h"
#include "runtime/textio.h"

namespace {

constexpr size_t kStackSize = size_t{1} << 30;  // 1 GiB, reserved lazily
constexpr const char *kVersion = "0.1.0";

constexpr const char *kUsage =
    "Aufruf: tolvar [-i] [--dry-run] SKRIPT [ARGUMENT ...]\n"
    "        tolvar -e PROGRAMMTEXT [ARGUMENT ...]\n"
    "        tolvar --check SKRIPT\n"
    "        tolvar\n"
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
    "Exit-Status:\n"
    "  0      das zuletzt ausgefuehrte Programm lief ohne Fehler\n"
    "  1      es meldete Fehler oder brach mit einem Laufzeitfehler ab, oder\n"
    "         eine Ausgabe konnte nicht geschrieben werden\n"
    "  2      SKRIPT kann nicht geoeffnet werden, oder der Aufruf ist falsch\n"
    "  N      halt(N) im Programm\n"
    "  128+N  beendet durch das Signal N (SIGINT, SIGTERM, SIGHUP); die Ausgabe\n"
    "         bis dahin wird noch geschrieben\n"
    "\n"
    "Handbuch: docs/README.md im Quellordner von tolvar (Einstieg, Sprache,\n"
    "eingebaute Routinen, Muster mit Kochbuch; auf Englisch).\n";

struct tjob {
  tv::tinvocation how;
  int status = 0;
};

// Reads the command line into `how`; an error message when it is wrong.
std::string parse_command_line(int argc, char **argv, tv::tinvocation &how) {
  int i = 1;
  bool check = false;
  for (; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (word == "-i") {
      how.thenprompt = true;
    } else if (word == "--check") {
      check = true;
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
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
    tv::out(argv[1][2] == 'h' ? std::string(kUsage) : "tolvar " + std::string(kVersion) + "\n");
    if (tv::console_out().flush()) return 0;
    std::fprintf(stderr, "tolvar: %s\n", tv::console_out().failuretext().c_str());
    return 1;
  }
  tjob job;
  if (const std::string wrong = parse_command_line(argc, argv, job.how); !wrong.empty()) {
    std::fprintf(stderr, "tolvar: %s\nAufruf: tolvar --help\n", wrong.c_str());
    return 2;
  }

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
