// The script that Go writes: the window's state turned into program text for
// tolvar, and the target names derived for each source file. Plain functions
// of their arguments (no widgets), so every mode and option can be tested
// against its exact text.
#pragma once

#include "frontend/encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorlix {

// The modes, in the order of the mode group's items.
enum class Mode {
  ChangeLines = 0,   // "Datei satzweise ändern": filefilter
  ChangeWhole = 1,   // "GesamtDatei ändern": textfilter
  FilterLines = 2,   // "Datei Sätze filtern": filetest
  NumberLines = 3,   // "Filtern mit Zeilennummer": filetest, numbered
  RenameFiles = 4,   // "Dateien Suchen/Umbenennen": filecopy
};
inline constexpr int mode_count = 5;

// Everything of the window that the script depends on.
struct GoState {
  Mode mode = Mode::ChangeLines;
  QString source;       // the source field: one name or several joined by ";"
  QString target;       // the target field: a file or a folder
  QString pattern;      // script text pasted into the item list of the pattern
  QString replacement;  // script text pasted into the item list of the replacement
  bool repeat = false;        // Wiederholen
  bool recursive = false;     // Rekursiv
  bool anchored = false;      // Anchored
  bool trace = false;         // Trace
  bool only_changed = false;  // Nur geänderte Zeigen
  bool ignore_case = false;   // Ignore Case
  TextEncoding encoding = TextEncoding::Utf8;  // of the files the script works on
};

// Answers whether a path names an existing folder; a parameter so that the
// script text can be tested without touching the file system.
using FolderTest = std::function<bool(const QString&)>;
bool is_existing_folder(const QString& path);

// The source list of a source field text: cut at each ";"; every piece before
// a ";" counts (empty ones too), the piece after the last ";" only when it is
// not empty.
QStringList split_sources(const QString& field);

// Path pieces with "/" as the only separator.
QString folder_part(const QString& path);     // up to and including the last "/"
QString name_part(const QString& path);       // after the last "/"
QString extension_of(const QString& path);    // from the name's last "." on, or empty
QString with_extension(const QString& name, const QString& extension);

struct TargetPlan {
  QStringList targets;             // one per source (exactly Z when there is one source)
  QStringList folders_to_create;   // target folders, in order of first use
};

// The target name of every source. With one source the target is the target
// field unchanged; with several, each source's name (with the target field's
// extension, if it has one) goes into the target field's folder, and a
// relative or empty folder is taken relative to the first source's folder.
// An empty target field gives "-" (only changed lines, to the console) or
// empty (the console).
TargetPlan derive_targets(const QStringList& sources, const QString& target_field,
                          bool only_changed);

// The targets of the filter modes that would overwrite their own source
// (several sources with a target field that keeps folder and extension).
QStringList targets_equal_to_sources(const QStringList& sources, const QStringList& targets);

// The bytes a name has on disk: its UTF-8 form, or, when only that does not
// exist, the form with the last part (or the whole path) in Windows-1252, as
// older German files are named; the UTF-8 form when neither exists.
QByteArray system_name(const QString& name);

// A file name as a script string literal of its bytes on disk (system_name):
// each ' doubled, and a control character (below 32, or 127) written as #NN
// outside the quotes so that no name can end the literal or the line. Bytes
// above 127 are written as #NNN too unless they are UTF-8 in a UTF-8 script.
QString name_literal(const QString& name, TextEncoding script_encoding);

// Names as the window was given them, made absolute against the folder the
// window was started from (a trailing "/" kept). A target may also be "+"
// (change the source in place), "-" (only changed lines, to the console) or
// "-" before a name; those marks are kept.
QString absolute_name(const QString& name, const QString& start_folder);
QString absolute_target(const QString& target, const QString& start_folder);
// The state with the source and target fields made absolute.
GoState with_absolute_names(const GoState& state, const QString& start_folder);

// The folders of the rename mode's call: the folder of the first source (the
// source itself when it is a folder) and the target folder (relative to the
// source folder unless absolute; empty when the target field is empty).
struct RenameFolders {
  QString source_folder;
  QString target_folder;
};
RenameFolders rename_folders(const QStringList& sources, const QString& target_field,
                             const FolderTest& is_folder);

// The script's lines, without line ends.
QStringList script_lines(const GoState& state, const QStringList& sources,
                         const QStringList& targets, const FolderTest& is_folder);

// The lines as the bytes of the script file in the state's encoding, every
// line followed by CR LF. File names are already literals of plain ASCII or
// (in a UTF-8 script) UTF-8, so only the pasted fields depend on the choice.
// Nothing when a character has no byte in the encoding.
std::optional<QByteArray> script_file_text(const QStringList& lines, TextEncoding encoding);

// The field a compile message at a line and column (both from 1, the column
// counting bytes) of the state's script comes from.
enum class ScriptField { None, Pattern, Replacement };
ScriptField field_at(const GoState& state, int line, int column);

// Why a pasted field cannot go into the script: a control character, or a
// character the encoding cannot hold; empty when it can. `caption` names the
// field in the message.
QString unfit_field_text(const QString& text, const QString& caption, TextEncoding encoding);

}  // namespace vorlix
