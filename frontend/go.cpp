#include "frontend/go.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace vorlix {

static QString with_slash(const QString& folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

void name_application() { QCoreApplication::setApplicationName(QStringLiteral("vorlix")); }

QString default_data_folder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (!folder.isEmpty() && QDir().mkpath(folder)) return with_slash(folder);
  return with_slash(QCoreApplication::applicationDirPath());
}

DataFiles data_files(const QString& folder) {
  const QString base = with_slash(folder);
  return {base, base + "code.pas", base + "vorlixide.ini"};
}

static bool uses_target_list(Mode mode) {
  return mode == Mode::FilterLines || mode == Mode::NumberLines;
}

QString write_script(const GoState& state, const QStringList& sources,
                     const QString& script_path) {
  const TargetPlan plan = derive_targets(sources, state.target, state.only_changed);
  if (uses_target_list(state.mode)) {
    const QStringList clashes = targets_equal_to_sources(sources, plan.targets);
    if (!clashes.isEmpty())
      return QString::fromUtf8(
                 "Die Zieldatei %1 wäre die Quelldatei selbst und würde überschrieben. "
                 "Bitte einen anderen Zielordner oder eine andere Endung angeben.")
          .arg(clashes.first());
    for (const QString& folder : plan.folders_to_create) {
      if (!QDir().mkpath(folder))
        return QString::fromUtf8("Der Zielordner %1 kann nicht angelegt werden.").arg(folder);
    }
  }
  const QByteArray text =
      script_file_text(script_lines(state, sources, plan.targets, is_existing_folder));
  QSaveFile file(script_path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    return QString::fromUtf8("Die Skriptdatei %1 kann nicht geschrieben werden: %2")
        .arg(script_path, file.errorString());
  return {};
}

}  // namespace vorlix
