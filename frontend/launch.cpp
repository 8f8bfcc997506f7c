/*
 * Finds tolvar and a terminal program, and starts the one inside the other. Planning only looks
 * programs up and yields either a command or an error message; starting is a separate step that
 * takes the command. All lookups go through the function in the environment, so the plan depends
 * on nothing else in the system.
 */
#include "frontend/launch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vorlix {

static QString find_system_program(const QString& name) {
  // A name without a slash is searched on PATH. One with a slash is a path and must be a regular
  // file, since folders can carry the execute permission too.
  if (!name.contains(u'/')) return QStandardPaths::findExecutable(name);
  const QFileInfo file(name);
  return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

LaunchEnvironment system_launch_environment() {
  return {qEnvironmentVariable("TERMINAL"), QCoreApplication::applicationDirPath(),
          find_system_program};
}

QStringList fallback_terminals() {
  // Each takes "-e program arguments..." as the command to run.
  return {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm"),
          QStringLiteral("uxterm"), QStringLiteral("konsole"), QStringLiteral("urxvt"),
          QStringLiteral("rxvt")};
}

QString find_interpreter(const LaunchEnvironment& environment) {
  // The slash makes this a path lookup; the bare name in the next line is searched on PATH.
  const QString beside = environment.find_program(environment.program_folder + "/tolvar");
  return beside.isEmpty() ? environment.find_program(QStringLiteral("tolvar")) : beside;
}

QString interpreter_missing_message(const LaunchEnvironment& environment) {
  return QString::fromUtf8(
             "Der Interpreter tolvar wurde weder in %1 noch im Suchpfad (PATH) gefunden.")
      .arg(environment.program_folder);
}

LaunchPlan plan_launch(const QString& script_path, TextEncoding encoding, const LaunchEnvironment& environment) {
  LaunchPlan plan;
  const QString interpreter = find_interpreter(environment);
  if (interpreter.isEmpty()) {
    plan.error = interpreter_missing_message(environment);
    return plan;
  }
  // Collects the names in the order they are tried, and also serves the error message. The value
  // of TERMINAL is taken whole as one name or path, and when it is not found the fallbacks still
  // get their turn.
  QStringList tried;
  if (!environment.terminal_variable.isEmpty())
    tried << environment.terminal_variable;
  tried << fallback_terminals();
  for (const QString& name : tried) {
    const QString terminal = environment.find_program(name);
    if (terminal.isEmpty()) continue;
    // Everything after "-e" belongs to the command, so the interpreter follows it directly, with
    // its own options before the script. Each argument stays separate, so a space in the script
    // path needs no quoting.
    plan.command = {terminal,
                    {QStringLiteral("-e"), interpreter, interpreter_encoding_option(encoding),
                     QStringLiteral("-i"), script_path}};
    return plan;
  }
  plan.error = QString::fromUtf8(
                   "Kein Terminalprogramm gefunden, das tolvar anzeigen kann (gesucht: %1). "
                   "Die Umgebungsvariable TERMINAL kann eines nennen.")
                   .arg(tried.join(QStringLiteral(", ")));
  return plan;
}

QString start_detached(const LaunchCommand& command, const QString& working_folder) {
  if (QProcess::startDetached(command.program, command.arguments, working_folder))
    return {};
  return QString::fromUtf8("Das Terminalprogramm %1 konnte nicht gestartet werden.")
      .arg(command.program);
}

QString launch_interpreter(const QString& script_path, TextEncoding encoding) {
  const LaunchPlan plan = plan_launch(script_path, encoding, system_launch_environment());
  if (!plan.error.isEmpty()) return plan.error;
  // The terminal starts in the script's folder, whatever the front end's current folder is.
  return start_detached(plan.command, QFileInfo(script_path).absolutePath());
}

}  // namespace vorlix
