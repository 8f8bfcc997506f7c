// The script Go writes, byte for byte, for every mode and option, and the
// target names derived for one and several sources.
#include <gtest/gtest.h>

#include "frontend/go.h"
#include "frontend/script.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
QT_END_NAMESPACE

namespace vorlix {
namespace {

// The folders that the rename-mode tests pretend exist.
bool test_folder(const QString& path) { return path == "/data/in" || path == "/data/in/"; }

// The script file's bytes for a state, with the sources taken from the source
// field as the window does.
QByteArray script_for(const GoState& state) {
  const QStringList sources = split_sources(state.source);
  const TargetPlan plan = derive_targets(sources, state.target, state.only_changed);
  return script_file_text(script_lines(state, sources, plan.targets, test_folder), state.encoding)
      .value_or("(not encodable)");
}

using Lines = std::vector<const char*>;

// Lines joined with CR LF after each.
QByteArray crlf(const Lines& lines) {
  QByteArray text;
  for (const char* line : lines) text += QByteArray(line) + "\r\n";
  return text;
}

// The lines every script starts with, up to the routine's statement.
const Lines routine_head{"var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;",
                         "procedure doit(sin:string;var sout:string);", "begin"};

// A script of the two change modes or of the others: its first lines, then
// the routine's statement, "end;", "begin" and the given lines of the main
// block with "end." after them.
QByteArray script_text(bool with_heading, const char* statement, const Lines& main_block) {
  Lines lines;
  if (with_heading) lines = {"program code;", "uses sysutils,mystring,myvorlix;"};
  lines.insert(lines.end(), routine_head.begin(), routine_head.end());
  lines.insert(lines.end(), {statement, "end;", "begin"});
  lines.insert(lines.end(), main_block.begin(), main_block.end());
  lines.push_back("end.");
  return crlf(lines);
}

GoState make_state(Mode mode, const char* source, const char* target, const char* pattern,
                   const char* replacement) {
  GoState state;
  state.mode = mode;
  state.source = QString::fromUtf8(source);
  state.target = QString::fromUtf8(target);
  state.pattern = QString::fromUtf8(pattern);
  state.replacement = QString::fromUtf8(replacement);
  return state;
}

TEST(Script, ChangeLinesIsElevenLines) {
  const GoState state = make_state(Mode::ChangeLines, "a.txt", "b.txt", "'x'", "'y'");
  const QByteArray text = script_for(state);
  EXPECT_EQ(text, script_text(true, "sout:=replace(sin,['x'],['y'],false,false);",
                              {"writeln('a.txt nach b.txt');",
                               "filefilter('a.txt','b.txt',@doit);"}));
  EXPECT_EQ(text.count("\r\n"), 11);
}

TEST(Script, ChangeWholeTextWithRepeatAndRecursion) {
  GoState state = make_state(Mode::ChangeWhole, "/t/a.txt", "", "'a','b'", "'c'");
  state.repeat = true;
  state.recursive = true;
  EXPECT_EQ(script_for(state),
            script_text(true, "sout:=replace(sin,['a','b'],['c'],true,true);",
                        {"writeln('/t/a.txt nach ');", "textfilter('/t/a.txt','',@doit);"}));
}

TEST(Script, OptionLinesInTheirOrder) {
  GoState state = make_state(Mode::ChangeLines, "a", "b", "", "");
  state.ignore_case = true;
  state.trace = true;
  state.anchored = true;
  EXPECT_EQ(script_for(state),
            script_text(true, "sout:=replace(sin,[],[],false,false);",
                        {"anchor(1);", "trace(2);", "ignorecase(1);", "writeln('a nach b');",
                         "filefilter('a','b',@doit);"}));
  state.anchored = false;
  state.trace = false;
  EXPECT_TRUE(script_for(state).contains("begin\r\nignorecase(1);\r\nwriteln("));
}

TEST(Script, FilterThreeSourcesIntoARelativeFolder) {
  GoState state =
      make_state(Mode::FilterLines, "/x/a.txt;/y/b.log;/x/c", "sub/", "'e'", "ignored");
  state.anchored = true;
  EXPECT_EQ(script_for(state), script_text(false, "sout:=match(sin,['e'],false,false,true);",
                                          {"anchor(1);",
                                           "writeln('/x/a.txt');",
                                           "filetest('/x/a.txt','/x/sub/a.txt',@doit);",
                                           "writeln('/y/b.log');",
                                           "filetest('/y/b.log','/x/sub/b.log',@doit);",
                                           "writeln('/x/c');",
                                           "filetest('/x/c','/x/sub/c',@doit);"}));
}

TEST(Script, NumberedFilterOfOnlyChangedLinesToTheConsole) {
  GoState state = make_state(Mode::NumberLines, "/d/a;/d/b", "", "'x'", "");
  state.only_changed = true;
  EXPECT_EQ(script_for(state), script_text(false, "sout:=match(sin,['x'],false,false,false);",
                                          {"writeln('/d/a');",
                                           "filetest('/d/a','-',@doit,true);",
                                           "writeln('/d/b');",
                                           "filetest('/d/b','-',@doit,true);"}));
}

TEST(Script, RenameFiles) {
  GoState state = make_state(Mode::RenameFiles, "/data/in/a.txt;/other/b.txt", "",
                             "'.txt'", "'.bak'");
  state.ignore_case = true;
  EXPECT_EQ(script_for(state), script_text(false, "sout:=replace(sin,['.txt'],['.bak']);",
                                          {"ignorecase(1);",
                                           "filecopy('/data/in/','',@doit);"}));
}

// The rename mode's two folders: the first source's folder (or the source
// itself when it is a folder) and the target folder, relative to the source
// folder unless absolute.
TEST(Script, RenameFolders) {
  struct Case {
    const char* source;
    const char* target;
    const char* source_folder;
    const char* target_folder;
  };
  const Case cases[] = {
      {"/data/in/a.txt", "", "/data/in/", ""},
      {"/data/in", "", "/data/in/", ""},
      {"/data/in/", "/out", "/data/in/", "/out/"},
      {"/data/in", "copies", "/data/in/", "/data/in/copies/"},
      {"/data/in/a.txt;/x/b", "copies/", "/data/in/", "/data/in/copies/"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const RenameFolders folders = rename_folders(split_sources(QString::fromUtf8(c.source)),
                                                 QString::fromUtf8(c.target), test_folder);
    EXPECT_EQ(folders.source_folder, QString::fromUtf8(c.source_folder)) << c.source;
    EXPECT_EQ(folders.target_folder, QString::fromUtf8(c.target_folder)) << c.target;
  }
}

// Names from the source and target fields are escaped in string literals;
// the pattern and replacement are script text and pasted as they are.
TEST(Script, QuotesInNamesAreDoubled) {
  const GoState change =
      make_state(Mode::ChangeLines, "/t/it's.txt", "/t/o'k", "'%1','%2'", "'don''t'");
  const QByteArray text = script_for(change);
  EXPECT_TRUE(text.contains("\r\nsout:=replace(sin,['%1','%2'],['don''t'],false,false);\r\n"));
  EXPECT_TRUE(text.contains("\r\nwriteln('/t/it''s.txt nach /t/o''k');\r\n"));
  EXPECT_TRUE(text.contains("\r\nfilefilter('/t/it''s.txt','/t/o''k',@doit);\r\n"));

  const GoState filter = make_state(Mode::FilterLines, "/t/a'b;/t/c", "/u'v/", "'x'", "");
  const QByteArray filtered = script_for(filter);
  EXPECT_TRUE(filtered.contains("\r\nwriteln('/t/a''b');\r\n"));
  EXPECT_TRUE(filtered.contains("\r\nfiletest('/t/a''b','/u''v/a''b',@doit);\r\n"));

  const GoState rename = make_state(Mode::RenameFiles, "/q'/a", "/z'", "'a'", "'b'");
  EXPECT_TRUE(script_for(rename).contains("\r\nfilecopy('/q''/','/z''/',@doit);\r\n"));
}

// A name is one literal whatever it holds: a control character (a line
// break from the file dialog, say) goes outside the quotes as #NN, so no name
// can end the literal and run the rest as script code.
TEST(Script, NameLiterals) {
  const struct {
    const char* name;
    TextEncoding encoding;
    const char* literal;
  } cases[] = {
      {"", TextEncoding::Utf8, "''"},
      {"/t/a.txt", TextEncoding::Utf8, "'/t/a.txt'"},
      {"it's", TextEncoding::Utf8, "'it''s'"},
      {"x\nwriteln(#80#87#78#69#68)", TextEncoding::Utf8, "'x'#10'writeln(#80#87#78#69#68)'"},
      {"a\r\nb", TextEncoding::Utf8, "'a'#13#10'b'"},
      {"\n", TextEncoding::Utf8, "#10"},
      {"a\tb\x7f", TextEncoding::Utf8, "'a'#9'b'#127"},
      {"\xC3\x9C" "bung", TextEncoding::Utf8, "'\xC3\x9C" "bung'"},
      // The name's own (UTF-8) bytes, spelt out where the script reads
      // Windows-1252.
      {"/\xC3\x9C" "bung", TextEncoding::Windows1252, "'/'#195#156'bung'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(name_literal(QString::fromUtf8(c.name), c.encoding), QString::fromUtf8(c.literal))
        << c.name;
  // NUL cannot pass through a C string above.
  EXPECT_EQ(name_literal(QString(QChar(0)) + "x", TextEncoding::Utf8), "#0'x'");
}

// A file named in Windows-1252 is found under the name typed in the window,
// and the script names it by its bytes on disk.
TEST(Script, WindowsNamedFile) {
  QTemporaryDir folder;
  const QByteArray base = QFile::encodeName(folder.path());
  // Qt does not list such a name, so the folder's removal would miss it.
  struct Unlink {
    QByteArray path;
    ~Unlink() { ::unlink(path.constData()); }
  } unlink_at_end{QByteArray(base + "/M\xFCller.txt")};
  const int fd = ::open(base + "/M\xFCller.txt", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const QString typed = folder.path() + QString::fromUtf8("/Müller.txt");
  EXPECT_EQ(system_name(typed), base + "/M\xFCller.txt");
  EXPECT_EQ(name_literal(typed, TextEncoding::Utf8),
            "'" + QString::fromUtf8(base) + "/M'#252'ller.txt'");
  EXPECT_EQ(refuse_sources(Mode::ChangeLines, {typed}), QString());
  // A name on disk in UTF-8 stays as it is.
  EXPECT_EQ(system_name(folder.path() + QString::fromUtf8("/Übung")), base + "/\xC3\x9C" "bung");
}

// Several sources in the changing modes: the mode runs for each, into the
// target named after it.
TEST(Script, ChangeEverySource) {
  const GoState state = make_state(Mode::ChangeLines, "/t/a.txt;/u/b.txt", "/o/", "'x'", "'y'");
  EXPECT_EQ(script_for(state),
            script_text(true, "sout:=replace(sin,['x'],['y'],false,false);",
                        {"writeln('/t/a.txt nach /o/a.txt');",
                         "filefilter('/t/a.txt','/o/a.txt',@doit);",
                         "writeln('/u/b.txt nach /o/b.txt');",
                         "filefilter('/u/b.txt','/o/b.txt',@doit);"}));
}

// The pasted fields are written in the files' encoding; a character the
// encoding has no byte for is refused.
TEST(Script, FieldsInTheFilesEncoding) {
  GoState state = make_state(Mode::ChangeLines, "/t/a", "", "'M\xC3\xBCller'", "'\xE2\x82\xAC'");
  state.encoding = TextEncoding::Windows1252;
  EXPECT_TRUE(script_for(state).contains("sout:=replace(sin,['M\xFCller'],['\x80'],false,false);"));
  EXPECT_EQ(unfit_field_text(state.pattern, "P", state.encoding), QString());
  const QString unfit =
      unfit_field_text(QString::fromUtf8("'\xC5\x82'"), "Such Pattern", state.encoding);
  EXPECT_TRUE(unfit.contains("Windows-1252") && unfit.contains("Such Pattern")) << unfit.toStdString();
  EXPECT_NE(unfit_field_text("'a\nb'", "P", TextEncoding::Utf8), QString());
  EXPECT_EQ(unfit_field_text(QString::fromUtf8("'\xC5\x82'"), "P", TextEncoding::Utf8), QString());
}

TEST(Encoding, GuessedFromTheBytes) {
  EXPECT_EQ(guess_encoding("plain"), std::nullopt);
  EXPECT_EQ(guess_encoding("Stra\xC3\x9F" "e"), TextEncoding::Utf8);
  EXPECT_EQ(guess_encoding("Stra\xDF" "e"), TextEncoding::Windows1252);
  EXPECT_EQ(guess_encoding("cut \xC3"), TextEncoding::Utf8);  // a sample may end mid-letter
  EXPECT_EQ(decode_text("\x80\xDF", TextEncoding::Windows1252), QString::fromUtf8("\xE2\x82\xAC\xC3\x9F"));
}

// A compile message's place names the field it comes from.
TEST(Script, FieldOfACompileMessage) {
  const GoState change = make_state(Mode::ChangeLines, "/t/a", "", "span(", "x");
  // "sout:=replace(sin,[" is 19 bytes; the pattern takes columns 20 to 24.
  EXPECT_EQ(field_at(change, 6, 20), ScriptField::Pattern);
  EXPECT_EQ(field_at(change, 6, 26), ScriptField::Pattern);  // the "]," after it
  EXPECT_EQ(field_at(change, 6, 28), ScriptField::Replacement);
  EXPECT_EQ(field_at(change, 7, 1), ScriptField::None);
  const GoState open_quote = make_state(Mode::ChangeLines, "/t/a", "", "'abc", "'y'");
  EXPECT_EQ(field_at(open_quote, 6, 40), ScriptField::Pattern);
  const GoState filter = make_state(Mode::FilterLines, "/t/a", "", "x", "");
  EXPECT_EQ(field_at(filter, 4, 30), ScriptField::Pattern);
  EXPECT_EQ(field_at(filter, 6, 1), ScriptField::None);
}

TEST(Names, AbsoluteAgainstTheStartFolder) {
  EXPECT_EQ(absolute_name("a.txt", "/home/u"), "/home/u/a.txt");
  EXPECT_EQ(absolute_name("../b/", "/home/u"), "/home/b/");
  EXPECT_EQ(absolute_name("/x/y", "/home/u"), "/x/y");
  EXPECT_EQ(absolute_name("", "/home/u"), "");
  EXPECT_EQ(absolute_target("+", "/h"), "+");
  EXPECT_EQ(absolute_target("-", "/h"), "-");
  EXPECT_EQ(absolute_target("-o.txt", "/h"), "-/h/o.txt");
  GoState state = make_state(Mode::FilterLines, "a;/b/c;;d", "out/", "", "");
  const GoState absolute = with_absolute_names(state, "/s");
  EXPECT_EQ(absolute.source, "/s/a;/b/c;;/s/d");
  EXPECT_EQ(absolute.target, "/s/out/");
}

TEST(Script, NonAsciiTextIsWrittenAsUtf8) {
  const GoState state = make_state(Mode::ChangeLines, "/t/Übung.txt", "", "'ä'", "'ö'");
  const QByteArray text = script_for(state);
  EXPECT_TRUE(text.contains("sout:=replace(sin,['\xC3\xA4'],['\xC3\xB6'],false,false);"));
  EXPECT_TRUE(text.contains("filefilter('/t/\xC3\x9C" "bung.txt','',@doit);"));
}

TEST(Sources, SplitAtSemicolons) {
  struct Case {
    const char* field;
    QStringList sources;
  };
  const Case cases[] = {
      {"a.txt", {"a.txt"}},
      {"a.txt;;b.txt", {"a.txt", "", "b.txt"}},
      {"a.txt;b.txt;", {"a.txt", "b.txt"}},
      {";", {""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_sources(QString::fromUtf8(c.field)), c.sources) << c.field;
}

TEST(Targets, Derivation) {
  struct Case {
    QStringList sources;
    const char* target;
    bool only_changed;
    QStringList targets;
    QStringList folders;
  };
  const Case cases[] = {
      // One source: the target field unchanged, whatever it is.
      {{"/x/a.txt"}, "out.txt", false, {"out.txt"}, {}},
      {{"/x/a.txt"}, "", true, {""}, {}},
      // Several sources into a relative folder: beside the FIRST source.
      {{"/x/a.txt", "/y/b.txt"}, "sub/", false, {"/x/sub/a.txt", "/x/sub/b.txt"}, {"/x/sub/"}},
      // The target's extension replaces each source's, or is appended.
      {{"/x/a.txt", "/y/b"}, "/out/any.bak", false, {"/out/a.bak", "/out/b.bak"}, {"/out/"}},
      {{"/x/a.txt", "/y/b.c.txt"}, "new.csv", false, {"/x/a.csv", "/x/b.c.csv"}, {"/x/"}},
      // Relative sources keep completing a relative folder from each source.
      {{"a.txt", "d/b.txt"}, "o/", false, {"o/a.txt", "d/o/b.txt"}, {"o/", "d/o/"}},
      // No target: the console, or only changed lines.
      {{"/x/a", "/x/b"}, "", false, {"", ""}, {}},
      {{"/x/a", "/x/b"}, "", true, {"-", "-"}, {}},
      {{}, "out", false, {}, {}},
  };
  for (const Case& c : cases) {
    const TargetPlan plan = derive_targets(c.sources, QString::fromUtf8(c.target), c.only_changed);
    EXPECT_EQ(plan.targets, c.targets) << c.target;
    EXPECT_EQ(plan.folders_to_create, c.folders) << c.target;
  }
}

TEST(Targets, SameAsSourceIsFound) {
  const QStringList sources{"/x/a.txt", "/x/./b.txt", "/x/c.txt"};
  const TargetPlan plan = derive_targets(sources, "other.txt", false);
  EXPECT_EQ(plan.targets, (QStringList{"/x/a.txt", "/x/b.txt", "/x/c.txt"}));
  EXPECT_EQ(targets_equal_to_sources(sources, plan.targets), plan.targets);
  EXPECT_TRUE(targets_equal_to_sources(sources, derive_targets(sources, "o/", false).targets)
                  .isEmpty());
  // A single source's target was typed by the user as it is.
  EXPECT_TRUE(targets_equal_to_sources({"/x/a"}, {"/x/a"}).isEmpty());
}

TEST(Paths, Pieces) {
  EXPECT_EQ(folder_part("/a/b.c/d.e"), "/a/b.c/");
  EXPECT_EQ(folder_part("d.e"), "");
  EXPECT_EQ(name_part("/a/b.c/d"), "d");
  EXPECT_EQ(extension_of("/a/b.c/d"), "");
  EXPECT_EQ(extension_of("/a/b/d.tar.gz"), ".gz");
  EXPECT_EQ(with_extension("d.tar.gz", ".xz"), "d.tar.xz");
  EXPECT_EQ(with_extension("d", ".txt"), "d.txt");
}

}  // namespace
}  // namespace vorlix
