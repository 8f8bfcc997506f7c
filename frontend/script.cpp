#include "frontend/script.h"

#include <QDir>
#include <QFileInfo>

namespace vorlix {

bool is_existing_folder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

QStringList split_sources(const QString& field) {
  QStringList pieces = field.split(u';');
  // The last piece (after the last ";", or the whole text) counts only when
  // it is not empty; every piece before a ";" counts.
  if (pieces.last().isEmpty()) pieces.removeLast();
  return pieces;
}

QString folder_part(const QString& path) {
  return path.left(path.lastIndexOf(u'/') + 1);
}

QString name_part(const QString& path) {
  return path.mid(path.lastIndexOf(u'/') + 1);
}

QString extension_of(const QString& path) {
  const QString name = name_part(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot);
}

QString with_extension(const QString& name, const QString& extension) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return (dot < 0 ? name : name.left(dot)) + extension;
}

static bool is_absolute(const QString& folder) { return folder.startsWith(u'/'); }

TargetPlan derive_targets(const QStringList& sources, const QString& target_field,
                          bool only_changed) {
  TargetPlan plan;
  if (sources.size() == 1) {
    plan.targets.append(target_field);
    return plan;
  }
  const QString extension = extension_of(target_field);
  QString folder = folder_part(target_field);
  for (const QString& source : sources) {
    if (target_field.isEmpty()) {
      plan.targets.append(only_changed ? QStringLiteral("-") : QString());
      continue;
    }
    QString name = name_part(source);
    if (!extension.isEmpty()) name = with_extension(name, extension);
    // A relative folder is completed once from a source's folder and then
    // stays in force, so all targets land beside the first source.
    if (!is_absolute(folder)) folder = folder_part(source) + folder;
    if (!folder.isEmpty() && !plan.folders_to_create.contains(folder))
      plan.folders_to_create.append(folder);
    plan.targets.append(folder + name);
  }
  return plan;
}

QStringList targets_equal_to_sources(const QStringList& sources, const QStringList& targets) {
  QStringList clashes;
  if (sources.size() < 2) return clashes;  // one source: the target was typed as it is
  for (qsizetype i = 0; i < sources.size() && i < targets.size(); ++i) {
    if (!sources[i].isEmpty() && QDir::cleanPath(sources[i]) == QDir::cleanPath(targets[i]))
      clashes << targets[i];
  }
  return clashes;
}

QString string_literal_body(const QString& text) {
  QString body = text;
  return body.replace(u'\'', QStringLiteral("''"));
}

static QString with_trailing_slash(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

RenameFolders rename_folders(const QStringList& sources, const QString& target_field,
                             const FolderTest& is_folder) {
  RenameFolders folders;
  const QString first = sources.isEmpty() ? QString() : sources.first();
  folders.source_folder =
      is_folder(first) ? with_trailing_slash(first) : folder_part(first);
  if (!target_field.isEmpty()) {
    const QString target = with_trailing_slash(target_field);
    folders.target_folder = is_absolute(target) ? target : folders.source_folder + target;
  }
  return folders;
}

// Script text pieces.
namespace {

const char* boolean(bool flag) { return flag ? "true" : "false"; }

QString quoted(const QString& text) {
  return u'\'' + string_literal_body(text) + u'\'';
}

const QString var_line = QStringLiteral("var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;");
const QString doit_heading = QStringLiteral("procedure doit(sin:string;var sout:string);");

// "begin", the routine's one statement, "end;", then "begin" of the main block.
void append_doit(QStringList& lines, const QString& body) {
  lines << var_line << doit_heading << QStringLiteral("begin") << body
        << QStringLiteral("end;") << QStringLiteral("begin");
}

void append_option_lines(QStringList& lines, const GoState& state) {
  struct Option {
    bool GoState::*flag;
    const char* line;
  };
  static constexpr Option options[] = {
      {&GoState::anchored, "anchor(1);"},
      {&GoState::trace, "trace(2);"},
      {&GoState::ignore_case, "ignorecase(1);"},
  };
  for (const Option& option : options)
    if (state.*(option.flag)) lines << QString::fromLatin1(option.line);
}

// Modes 0 and 1: replace in every line (filefilter) or in the whole text
// (textfilter) of the source field's file.
QStringList change_script(const GoState& state, const char* filter) {
  QStringList lines{QStringLiteral("program code;"),
                    QStringLiteral("uses sysutils,mystring,myvorlix;")};
  append_doit(lines, QStringLiteral("sout:=replace(sin,[%1],[%2],%3,%4);")
                         .arg(state.pattern, state.replacement,
                              QLatin1String(boolean(state.repeat)),
                              QLatin1String(boolean(state.recursive))));
  append_option_lines(lines, state);
  lines << QStringLiteral("writeln(%1);").arg(quoted(state.source + " nach " + state.target));
  lines << QStringLiteral("%1(%2,%3,@doit);")
               .arg(QLatin1String(filter), quoted(state.source), quoted(state.target));
  lines << QStringLiteral("end.");
  return lines;
}

// Modes 2 and 3: keep the lines of every source that the pattern matches.
QStringList filter_script(const GoState& state, const QStringList& sources,
                          const QStringList& targets, bool numbered) {
  QStringList lines;
  append_doit(lines, QStringLiteral("sout:=match(sin,[%1],false,false,%2);")
                         .arg(state.pattern, QLatin1String(boolean(state.anchored))));
  append_option_lines(lines, state);
  const QString call = numbered ? QStringLiteral("filetest(%1,%2,@doit,true);")
                                : QStringLiteral("filetest(%1,%2,@doit);");
  for (qsizetype i = 0; i < sources.size(); ++i) {
    const QString target = i < targets.size() ? targets[i] : QString();
    lines << QStringLiteral("writeln(%1);").arg(quoted(sources[i]));
    lines << call.arg(quoted(sources[i]), quoted(target));
  }
  lines << QStringLiteral("end.");
  return lines;
}

// Mode 4: rename (or copy) the files of the source folder whose names the
// pattern changes.
QStringList rename_script(const GoState& state, const QStringList& sources,
                          const FolderTest& is_folder) {
  QStringList lines;
  append_doit(lines, QStringLiteral("sout:=replace(sin,[%1],[%2]);")
                         .arg(state.pattern, state.replacement));
  append_option_lines(lines, state);
  const RenameFolders folders = rename_folders(sources, state.target, is_folder);
  lines << QStringLiteral("filecopy(%1,%2,@doit);")
               .arg(quoted(folders.source_folder), quoted(folders.target_folder));
  lines << QStringLiteral("end.");
  return lines;
}

}  // namespace

QStringList script_lines(const GoState& state, const QStringList& sources,
                         const QStringList& targets, const FolderTest& is_folder) {
  switch (state.mode) {
    case Mode::ChangeLines: return change_script(state, "filefilter");
    case Mode::ChangeWhole: return change_script(state, "textfilter");
    case Mode::FilterLines: return filter_script(state, sources, targets, false);
    case Mode::NumberLines: return filter_script(state, sources, targets, true);
    case Mode::RenameFiles: return rename_script(state, sources, is_folder);
  }
  return {};
}

QByteArray script_file_text(const QStringList& lines) {
  QByteArray text;
  for (const QString& line : lines) text += line.toUtf8() + "\r\n";
  return text;
}

}  // namespace vorlix
