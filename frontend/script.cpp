/*
 * Turns the window's state into the text of a script and traces a compile message back to the
 * field it came from. with_absolute_names completes the names, derive_targets gives one target for
 * each source, script_lines picks the builder for the mode, and script_file_text encodes the
 * lines. name_literal and system_name lead from Qt strings to the bytes of names on disk. field_at
 * recomputes where the pasted fields stand, so field_place has to match the lines that the
 * builders write.
 */
#include "frontend/script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vorlix {

bool is_existing_folder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

QStringList split_sources(const QString& field) {
  // split gives at least one piece even for an empty field, so last() is valid. "a;;b;" gives "a",
  // "", "b"; an empty field gives an empty list.
  QStringList pieces = field.split(u';');
  // The last piece (after the last ";", or the whole text) counts only when
  // it is not empty; every piece before a ";" counts.
  if (pieces.last().isEmpty()) pieces.removeLast();
  return pieces;
}

QString folder_part(const QString& path) {
  // Without a slash lastIndexOf gives -1, so the length is 0 and the folder is empty; name_part
  // then returns the whole text. Otherwise the slash stays with the folder: "/a/b.txt" splits into
  // "/a/" and "b.txt".
  return path.left(path.lastIndexOf(u'/') + 1);
}

QString name_part(const QString& path) {
  return path.mid(path.lastIndexOf(u'/') + 1);
}

QString extension_of(const QString& path) {
  // Only the name is searched, so the dot in "/a.d/file" is not taken for an extension. The result
  // keeps its dot.
  const QString name = name_part(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot);
}

QString with_extension(const QString& name, const QString& extension) {
  const qsizetype dot = name.lastIndexOf(u'.');
  // Only the last extension is replaced: "a.tar.gz" with ".txt" becomes "a.tar.txt". A name
  // without a dot just gets the extension added.
  return (dot < 0 ? name : name.left(dot)) + extension;
}

static bool is_absolute(const QString& folder) { return folder.startsWith(u'/'); }

// With several sources the target field is a template: its folder and extension are used, its base
// name is not. Sources /a/x.c and /b/y.c with the field "out/.txt" give /a/out/x.txt and
// /a/out/y.txt, and /a/out/ as the one folder to create. A single source takes the field
// unchanged, marks included.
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
      // One entry is still added for each source, because callers pair targets with sources by
      // index.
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
    // Compared pair by pair and as text: cleanPath makes "/a/./x" equal to "/a/x", but links are
    // not followed. The target is returned as it was written.
    if (!sources[i].isEmpty() && QDir::cleanPath(sources[i]) == QDir::cleanPath(targets[i]))
      clashes << targets[i];
  }
  return clashes;
}

static bool exists_on_disk(const QByteArray& path) {
  struct stat st;
  // Takes raw bytes because a name that is not UTF-8 has to reach the system unchanged. A failed
  // stat for whatever reason counts as not there.
  return ::stat(path.constData(), &st) == 0;
}

// Finds the bytes under which a name exists on disk. UTF-8 is tried first, then a Windows-1252
// last part in a UTF-8 folder, then Windows-1252 throughout; "ä" is thus looked for as C3 A4
// before E4. A name found in none of these forms, such as a new target, stays UTF-8.
QByteArray system_name(const QString& name) {
  const QByteArray utf8 = QFile::encodeName(name);
  if (name.isEmpty() || exists_on_disk(utf8)) return utf8;
  const qsizetype slash = name.lastIndexOf(u'/');
  const std::optional<QByteArray> last =
      encode_text(name.mid(slash + 1), TextEncoding::Windows1252);
  const std::optional<QByteArray> whole = encode_text(name, TextEncoding::Windows1252);
  for (const std::optional<QByteArray>& tried :
       {last ? std::optional(QFile::encodeName(name.left(slash + 1)) + *last) : std::nullopt,
        whole}) {
    if (tried && exists_on_disk(*tried)) return *tried;
  }
  return utf8;
}

// Writes a name as a string literal of quoted runs and "#" codes set side by side. A tab between a
// and b gives 'a'#9'b'. In a script that is not UTF-8, an "ä" stored as C3 A4 becomes #195#164, so
// the script names the same bytes whatever its own encoding.
QString name_literal(const QString& name, TextEncoding script_encoding) {
  const QByteArray bytes = system_name(name);
  // Bytes that are not UTF-8 would make a UTF-8 script a mixed file.
  const bool raw_high = script_encoding == TextEncoding::Utf8 &&
                        guess_encoding(bytes) != TextEncoding::Windows1252;
  QString literal;
  // Bytes are collected and decoded as a whole run, since decoding them one at a time would break
  // characters of several bytes.
  QByteArray quoted_run;  // bytes waiting inside quotes
  bool open = false;
  auto close_run = [&] {
    if (!open) return;
    literal += QString::fromUtf8(quoted_run) + u'\'';
    quoted_run.clear();
    open = false;
  };
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const bool escaped = byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !raw_high);
    if (escaped) {
      close_run();
      literal += u'#' + QString::number(byte);
      continue;
    }
    if (!open) {
      literal += u'\'';
      open = true;
    }
    quoted_run += c;
    // A quote inside the literal is doubled, so it's becomes 'it''s'.
    if (c == '\'') quoted_run += c;
  }
  // True only when there was no byte at all; an empty name still needs a literal to be a valid
  // argument.
  if (literal.isEmpty() && !open) return QStringLiteral("''");
  close_run();
  return literal;
}

static QString absolute_clean(const QString& name, const QString& start_folder) {
  // cleanPath drops a trailing slash, which folder_part needs to tell a folder from a file name,
  // so it is noted here and put back: "out/" from "/home" becomes "/home/out/".
  const bool folder = name.endsWith(u'/');
  QString path = QDir::cleanPath(QDir(start_folder).absoluteFilePath(name));
  if (folder && !path.endsWith(u'/')) path += u'/';
  return path;
}

QString absolute_name(const QString& name, const QString& start_folder) {
  // An empty name stays empty; completed, it would turn into the start folder, and derive_targets
  // could no longer see an empty target field.
  return name.isEmpty() ? name : absolute_clean(name, start_folder);
}

QString absolute_target(const QString& target, const QString& start_folder) {
  if (target == u"+" || target == u"-") return target;
  // The mark is taken off first and put back afterwards. From "/s", "-out.txt" becomes
  // "-/s/out.txt" rather than "/s/-out.txt".
  if (target.startsWith(u'-')) return u'-' + absolute_name(target.mid(1), start_folder);
  return absolute_name(target, start_folder);
}

GoState with_absolute_names(const GoState& state, const QString& start_folder) {
  GoState absolute = state;
  QStringList sources = split_sources(state.source);
  for (QString& source : sources) source = absolute_name(source, start_folder);
  absolute.source = sources.join(u';');
  absolute.target = absolute_target(state.target, start_folder);
  return absolute;
}

static QString with_trailing_slash(const QString& folder) {
  // Empty stays empty, because a lone slash would mean the root folder.
  return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Only the first source counts: a folder is taken itself, a file stands for the folder it is in.
// From /a/b.txt the source folder is /a/, and the target "neu" becomes /a/neu/. An empty target
// field leaves the target folder empty.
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

const QString var_line = QStringLiteral("var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;");
const QString doit_heading = QStringLiteral("procedure doit(sin:string;var sout:string);");

// "begin", the routine's one statement, "end;", then "begin" of the main block.
void append_doit(QStringList& lines, const QString& body) {
  // This leaves the main block open; each builder adds its calls and closes it with "end.". The
  // body is the fourth line written here, which field_place relies on.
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
  // Callers add these lines before the file calls, so the options are set by the time the files
  // are worked on.
  for (const Option& option : options)
    if (state.*(option.flag)) lines << QString::fromLatin1(option.line);
}

// Modes 0 and 1: replace in every line (filefilter) or in the whole text
// (textfilter) of each source, into the target derived for it.
QStringList change_script(const GoState& state, const QStringList& sources,
                          const QStringList& targets, const char* filter) {
  auto quoted = [&](const QString& name) { return name_literal(name, state.encoding); };
  QStringList lines{QStringLiteral("program code;"),
                    QStringLiteral("uses sysutils,mystring,myvorlix;")};
  // The fields are pasted as they are, not quoted, so they become part of the script's source. All
  // values go into one arg call, which keeps a "%2" typed in the pattern from being taken for a
  // placeholder.
  append_doit(lines, QStringLiteral("sout:=replace(sin,[%1],[%2],%3,%4);")
                         .arg(state.pattern, state.replacement,
                              QLatin1String(boolean(state.repeat)),
                              QLatin1String(boolean(state.recursive))));
  append_option_lines(lines, state);
  for (qsizetype i = 0; i < sources.size(); ++i) {
    const QString target = i < targets.size() ? targets[i] : QString();
    lines << QStringLiteral("writeln(%1);").arg(quoted(sources[i] + " nach " + target));
    lines << QStringLiteral("%1(%2,%3,@doit);")
                 .arg(QLatin1String(filter), quoted(sources[i]), quoted(target));
  }
  lines << QStringLiteral("end.");
  return lines;
}

// Modes 2 and 3: keep the lines of every source that the pattern matches.
QStringList filter_script(const GoState& state, const QStringList& sources,
                          const QStringList& targets, bool numbered) {
  auto quoted = [&](const QString& name) { return name_literal(name, state.encoding); };
  QStringList lines;
  // anchored reaches the script twice: as the last argument of match here and as an option line
  // below.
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
  auto quoted = [&](const QString& name) { return name_literal(name, state.encoding); };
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

// The targets go unused in the rename mode, which works on folders, and is_folder is used only
// there.
QStringList script_lines(const GoState& state, const QStringList& sources,
                         const QStringList& targets, const FolderTest& is_folder) {
  switch (state.mode) {
    case Mode::ChangeLines: return change_script(state, sources, targets, "filefilter");
    case Mode::ChangeWhole: return change_script(state, sources, targets, "textfilter");
    case Mode::FilterLines: return filter_script(state, sources, targets, false);
    case Mode::NumberLines: return filter_script(state, sources, targets, true);
    case Mode::RenameFiles: return rename_script(state, sources, is_folder);
  }
  return {};
}

std::optional<QByteArray> script_file_text(const QStringList& lines, TextEncoding encoding) {
  QByteArray text;
  for (const QString& line : lines) {
    const std::optional<QByteArray> bytes = encode_text(line, encoding);
    // One line that cannot be encoded gives up the whole text, so a script is never returned in
    // part.
    if (!bytes) return std::nullopt;
    text += *bytes + "\r\n";
  }
  return text;
}

// The routine's one statement and where the pasted fields start in it: the
// line (from 1) and the text before each field.
struct FieldPlace {
  int line;
  const char* before_pattern;
  const char* between;  // from the end of the pattern to the replacement; null: none
};

static FieldPlace field_place(Mode mode) {
  switch (mode) {
    case Mode::ChangeLines:
    case Mode::ChangeWhole: return {6, "sout:=replace(sin,[", "],["};
    case Mode::FilterLines:
    case Mode::NumberLines: return {4, "sout:=match(sin,[", nullptr};
    case Mode::RenameFiles: return {4, "sout:=replace(sin,[", "],["};
  }
  return {0, "", nullptr};
}

// Lengths are taken in encoded bytes, so the column has to count bytes too. With the pattern "abc"
// in a replace mode, 19 bytes come before it, it ends at 22 and the replacement's "[" is column
// 25: up to 25 the pattern is blamed, from 26 the replacement.
ScriptField field_at(const GoState& state, int line, int column) {
  const FieldPlace place = field_place(state.mode);
  if (line != place.line) return ScriptField::None;
  const qsizetype pattern_bytes =
      encode_text(state.pattern, state.encoding).value_or(QByteArray()).size();
  const qsizetype pattern_end = qsizetype(qstrlen(place.before_pattern)) + pattern_bytes;
  // A quote left open in the pattern swallows the rest of the line.
  const bool open_quote = state.pattern.count(u'\'') % 2 != 0;
  // A message points at the token after the fault, so up to the "[" that
  // opens the replacement the fault is the pattern's.
  const qsizetype replacement_start = pattern_end + 3;  // after "],["
  if (!place.between || open_quote || column <= replacement_start) return ScriptField::Pattern;
  return ScriptField::Replacement;
}

QString unfit_field_text(const QString& text, const QString& caption, TextEncoding encoding) {
  // Control characters are looked for first, since many can be encoded, yet a line break would
  // split the statement and shift the lines that field_at counts on. An empty result means the
  // text fits.
  for (const QChar ch : text) {
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
      return QString::fromUtf8("Im Feld „%1“ steht ein Steuerzeichen (#%2); es kann nicht "
                               "ins Skript.")
          .arg(caption)
          .arg(ch.unicode());
  }
  QString unfit;
  if (!encode_text(text, encoding, &unfit))
    return QString::fromUtf8("Im Feld „%1“ steht das Zeichen „%2“, das es in %3 nicht gibt.")
        .arg(caption, unfit, encoding_name(encoding));
  return {};
}

}  // namespace vorlix
