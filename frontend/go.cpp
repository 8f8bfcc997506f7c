/*
 * Prepares everything a run needs on disk: it settles the data folder, turns down sources that
 * cannot be used, and writes the script. The caller names the application first, then passes the
 * folder on to get the file names. Sources are meant to be checked before the script is written,
 * since the writing step does not look at whether they exist. Problems come back as German
 * messages, and an empty string means success.
 */
#include "frontend/go.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace vorlix {

static QString with_slash(const QString& folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

void name_application() { QCoreApplication::setApplicationName(QStringLiteral("vorlix")); }

QString default_data_folder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // mkpath also succeeds when the folder is already there, so the program's own folder is used
  // only when no data folder can be had.
  if (!folder.isEmpty() && QDir().mkpath(folder)) return with_slash(folder);
  return with_slash(QCoreApplication::applicationDirPath());
}

DataFiles data_files(const QString& folder) {
  const QString base = with_slash(folder);
  return {base, base + "code.pas", base + "vorlixide.ini"};
}

static bool uses_target_list(Mode mode) { return mode != Mode::RenameFiles; }

QString refuse_sources(Mode mode, const QStringList& sources) {
  if (sources.isEmpty())
    return QString::fromUtf8("Keine Quelldatei angegeben: bitte im Feld „Quelldatei“ eine "
                             "Datei eintragen oder wählen.");
  for (const QString& source : sources) {
    if (source.isEmpty())
      return QString::fromUtf8("Im Feld „Quelldatei“ steht ein leerer Name (zwei „;“ "
                               "hintereinander oder ein „;“ am Anfang).");
    struct stat file;
    // stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
    // missing.
    if (::stat(system_name(source).constData(), &file) != 0)
      return QString::fromUtf8("Die Quelldatei %1 gibt es nicht.").arg(source);
    if (S_ISDIR(file.st_mode) && mode != Mode::RenameFiles)
      return QString::fromUtf8("%1 ist ein Ordner; dieser Modus braucht eine Datei.")
          .arg(source);
  }
  return {};
}

QString write_script(const GoState& state, const QStringList& sources,
                     const QString& script_path, TargetFolders folders) {
  const std::pair<const QString*, const char*> fields[] = {
      {&state.pattern, "Such Pattern"}, {&state.replacement, "Ersetzen durch"}};
  // Checked before anything is encoded, so that the message can name the field at fault.
  for (const auto& [text, caption] : fields) {
    const QString unfit = unfit_field_text(*text, QString::fromUtf8(caption), state.encoding);
    if (!unfit.isEmpty()) return unfit;
  }
  const TargetPlan plan = derive_targets(sources, state.target, state.only_changed);
  if (uses_target_list(state.mode)) {
    // The clash check comes before the folders are made, so a refused run leaves no new folder
    // behind. The rename mode skips both steps.
    const QStringList clashes = targets_equal_to_sources(sources, plan.targets);
    if (!clashes.isEmpty())
      return QString::fromUtf8(
                 "Die Zieldatei %1 wäre die Quelldatei selbst und würde überschrieben. "
                 "Bitte einen anderen Zielordner oder eine andere Endung angeben.")
          .arg(clashes.first());
    for (const QString& folder : plan.folders_to_create) {
      if (folders == TargetFolders::Create && !QDir().mkpath(folder))
        return QString::fromUtf8("Der Zielordner %1 kann nicht angelegt werden.").arg(folder);
    }
  }
  const std::optional<QByteArray> encoded = script_file_text(
      script_lines(state, sources, plan.targets, is_existing_folder), state.encoding);
  if (!encoded)  // the fields were checked; a name alone cannot be unfit
    return QString::fromUtf8("Das Skript lässt sich nicht in %1 schreiben.")
        .arg(encoding_name(state.encoding));
  const QByteArray& text = *encoded;
  // The text goes to a temporary file that commit moves into place. A failed open or a short write
  // never reaches commit, and the earlier script stays as it was.
  QSaveFile file(script_path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    return QString::fromUtf8("Die Skriptdatei %1 kann nicht geschrieben werden: %2")
        .arg(script_path, file.errorString());
  return {};
}

}  // namespace vorlix
