// Finding tolvar, and starting it on the script in a terminal window of its
// own, as an argument vector (never a shell command line):
// terminal -e tolvar --encoding=E -i script (-i keeps the terminal open at
// the prompt).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "frontend/encoding.h"

namespace vorlix {

struct LaunchCommand {
  QString program;
  QStringList arguments;
};

// What the lookup depends on, so that it can be tested with made-up programs.
struct LaunchEnvironment {
  QString terminal_variable;  // the value of $TERMINAL, may be empty
  QString program_folder;     // the front end's own folder
  // A program name (searched on PATH) or a path: the executable's path, or
  // empty when there is none.
  std::function<QString(const QString&)> find_program;
};
LaunchEnvironment system_launch_environment();

// The terminals tried, in order, after $TERMINAL.
QStringList fallback_terminals();

struct LaunchPlan {
  LaunchCommand command;
  QString error;  // names what is missing; empty when the command can be started
};

// The interpreter: tolvar in the program folder, else the one on PATH; empty
// when there is none.
QString find_interpreter(const LaunchEnvironment& environment);
QString interpreter_missing_message(const LaunchEnvironment& environment);

// The interpreter as above, reading in the given encoding; the terminal is
// $TERMINAL, else x-terminal-emulator, else the first of the fallback
// terminals that exists.
LaunchPlan plan_launch(const QString& script_path, TextEncoding encoding, const LaunchEnvironment& environment);

// Starts the command without waiting; an error message when that fails.
QString start_detached(const LaunchCommand& command, const QString& working_folder);

// plan_launch on the system's environment, then start_detached: an error
// message, or empty when the terminal was started.
QString launch_interpreter(const QString& script_path, TextEncoding encoding);

}  // namespace vorlix
