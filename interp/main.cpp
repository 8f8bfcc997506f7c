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
#include "runtime/textio.h"

namespace {

constexpr size_t kStackSize = size_t{1} << 30;  // 1 GiB, reserved lazily
constexpr const char *kVersion = TV_VERSION;  // the project version, from CMake

constexpr const char *kUsage =
    "Aufruf: tolvar [SKRIPT [ARGUMENT ...]]\n"
    "        tolvar --help | --version\n"
    "\n"
    "Uebersetzt das Pascal-Skript SKRIPT und fuehrt es aus; das Skript liest die\n"
    "Argumente mit paramstr und paramcount. Danach, oder ohne SKRIPT sofort, liest\n"
    "tolvar an der Eingabeaufforderung '>' Programmtext und Kommandos; eine leere\n"
    "Zeile dort beendet tolvar.\n"
    "\n"
    "Kommandos an der Eingabeaufforderung:\n"
    "  !DATEI [ARGUMENT ...]  fuehrt das Skript DATEI mit bis zu 10 Argumenten aus\n"
    "  %DATEI [ARGUMENT ...]  ebenso und zeigt die gelesenen Symbole und den Ablauf\n"
    "  &DATEI [ARGUMENT ...]  ebenso und zeigt dazu Symboltabelle und Speicher\n"
    "\n"
    "Relative Dateinamen gelten im Ordner, in dem tolvar gestartet wurde.\n"
    "\n"
    "Exit-Status:\n"
    "  0      das zuletzt ausgefuehrte Programm lief ohne Fehler\n"
    "  1      es meldete Fehler oder brach mit einem Laufzeitfehler ab, oder\n"
    "         eine Ausgabe konnte nicht geschrieben werden\n"
    "  2      SKRIPT kann nicht geoeffnet werden\n"
    "  128+N  beendet durch das Signal N (SIGINT, SIGTERM, SIGHUP); die Ausgabe\n"
    "         bis dahin wird noch geschrieben\n"
    "\n"
    "Handbuch: docs/README.md im Quellordner von tolvar (Einstieg, Sprache,\n"
    "eingebaute Routinen, Muster mit Kochbuch; auf Englisch).\n";

struct tjob {
  std::vector<std::string> args;
  std::string scriptpath;
  int status = 0;
};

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
  job->status = tv::run_interpreter(job->args, job->scriptpath);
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
  for (int i = 1; i < argc; ++i) job.args.emplace_back(argv[i]);
  if (argc > 1) job.scriptpath = argv[1];

  tv::install_exit_signals();
  // The editor echoes what is typed to standard output, so it needs both
  // ends on the terminal; otherwise the terminal's own echo serves.
  if (::isatty(0) == 1 && ::isatty(1) == 1) tv::install_line_editor();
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
    return tv::run_interpreter(job.args, job.scriptpath);
  }
  pthread_join(thread, nullptr);
  return job.status;
}
