// What the window needs to run tolvar on the script and tell the user what
// happened: the argument vectors, the first compile message of a check, the
// first error of a run, and which files a run may change.
#pragma once

#include "frontend/script.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorlix {

// The three ways the window starts tolvar on the script.
enum class RunKind { Check, Preview, Run };
QStringList interpreter_arguments(RunKind kind, const QString& script_path, TextEncoding encoding);

// "PATH:LINE:COL: Fehler: TEXT", the first such line of a check's errors.
struct CompileMessage {
  int line = 0;
  int column = 0;
  QString text;
};
std::optional<CompileMessage> first_compile_message(const QString& errors);

// The first line of a run's errors that reports one ("Fehler" in it), else
// the first line that is not empty.
QString first_error_line(const QString& errors);

// The files and folders a run of the state may change: the targets written in
// the filter modes (a "-" mark taken off, "+" meaning the source itself), the
// source folder and the target folder in the rename mode.
struct RunEffects {
  QStringList files;
  QStringList folders;
};
RunEffects run_effects(const GoState& state, const QStringList& sources);

}  // namespace vorlix
