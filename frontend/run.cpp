/*
 * Builds the argument list for each way of starting the interpreter, picks the one message worth
 * showing out of its error text, and works out which files and folders a run touches. The effects
 * reuse derive_targets and rename_folders, so the target rules live in one place.
 */
#include "frontend/run.h"

#include <QRegularExpression>

namespace vorlix {

QStringList interpreter_arguments(RunKind kind, const QString& script_path, TextEncoding encoding) {
  const QString mode = interpreter_encoding_option(encoding);
  switch (kind) {
    case RunKind::Check: return {mode, QStringLiteral("--check"), script_path};
    case RunKind::Preview: return {mode, QStringLiteral("--dry-run"), script_path};
    case RunKind::Run: return {mode, script_path};
  }
  return {};
}

std::optional<CompileMessage> first_compile_message(const QString& errors) {
  // The path may hold ":" itself, so the numbers are taken from the right.
  static const QRegularExpression message(
      QStringLiteral("^.*:(\\d+):(\\d+): Fehler: (.*)$"),
      QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = message.match(errors);
  if (!match.hasMatch()) return std::nullopt;
  return CompileMessage{match.captured(1).toInt(), match.captured(2).toInt(),
                        match.captured(3).trimmed()};
}

// Two passes, so a line with "Fehler" wins even when other output comes before it: "Start" then
// "Fehler: x" gives "Fehler: x". Only without such a line does the first non-blank one count;
// blank input gives an empty string.
QString first_error_line(const QString& errors) {
  const QStringList lines = errors.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const QString& line : lines)
    if (line.contains(QLatin1String("Fehler"))) return line.trimmed();
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty()) return line.trimmed();
  return {};
}

RunEffects run_effects(const GoState& state, const QStringList& sources) {
  RunEffects effects;
  if (state.mode == Mode::RenameFiles) {
    const RenameFolders folders = rename_folders(sources, state.target, is_existing_folder);
    effects.folders << folders.source_folder;
    if (!folders.target_folder.isEmpty() && folders.target_folder != folders.source_folder)
      effects.folders << folders.target_folder;
    return effects;
  }
  const TargetPlan plan = derive_targets(sources, state.target, state.only_changed);
  for (qsizetype i = 0; i < plan.targets.size(); ++i) {
    QString target = plan.targets[i];
    // For the source /a/x, "+" gives /a/x and "-/b/y" gives /b/y. A lone "-" becomes empty here
    // and is left out, like an empty target.
    if (target == u"+") target = sources.value(i);
    else if (target.startsWith(u'-')) target = target.mid(1);
    if (!target.isEmpty()) effects.files << target;
  }
  return effects;
}

}  // namespace vorlix
