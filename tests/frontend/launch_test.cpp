// Finding the terminal and the interpreter, and what Go writes to disk.
#include <gtest/gtest.h>

#include "frontend/go.h"
#include "frontend/launch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <set>

namespace vorlix {
namespace {

// An environment whose only programs are the given paths; a bare name is
// found as /usr/bin/<name> when that path is in the set.
LaunchEnvironment environment_with(const char* terminal_variable,
                                   std::set<QString> programs) {
  // The finder keeps its own copy of the set, so it stays valid after this function returns. An
  // empty QString means that the program was not found.
  return {QString::fromUtf8(terminal_variable), QStringLiteral("/opt/vorlix"),
          [programs](const QString& name) {
            const QString path = name.contains(u'/') ? name : "/usr/bin/" + name;
            return programs.count(path) ? path : QString();
          }};
}

TEST(Launch, InterpreterBesideTheFrontEndFirst) {
  // Both interpreters exist here; the one in the front end's own folder wins over the one in
  // /usr/bin.
  const LaunchPlan plan = plan_launch(
      "/d/code.pas", TextEncoding::Utf8,
      environment_with("", {"/opt/vorlix/tolvar", "/usr/bin/tolvar", "/usr/bin/xterm"}));
  EXPECT_TRUE(plan.error.isEmpty());
  EXPECT_EQ(plan.command.program, "/usr/bin/xterm");
  EXPECT_EQ(plan.command.arguments, (QStringList{"-e", "/opt/vorlix/tolvar", "--encoding=utf-8", "-i", "/d/code.pas"}));
}

TEST(Launch, TerminalChoice) {
  struct Case {
    const char* variable;
    std::set<QString> terminals;
    const char* chosen;
  };
  // The rows fix the order of choice: $TERMINAL as a bare name or a path, then
  // x-terminal-emulator, then xterm, which beats konsole, and other known terminals such as rxvt
  // when nothing earlier exists.
  const Case cases[] = {
      {"myterm", {"/usr/bin/myterm", "/usr/bin/x-terminal-emulator"}, "/usr/bin/myterm"},
      {"/home/u/bin/t", {"/home/u/bin/t", "/usr/bin/xterm"}, "/home/u/bin/t"},
      // A $TERMINAL that does not exist falls back to the others.
      {"gone", {"/usr/bin/x-terminal-emulator", "/usr/bin/xterm"},
       "/usr/bin/x-terminal-emulator"},
      {"", {"/usr/bin/konsole", "/usr/bin/xterm"}, "/usr/bin/xterm"},
      {"", {"/usr/bin/rxvt"}, "/usr/bin/rxvt"},
  };
  for (const Case& c : cases) {
    std::set<QString> programs = c.terminals;
    // With no tolvar in /opt/vorlix, the search has to fall back to PATH, so the expected
    // arguments name /usr/bin/tolvar.
    programs.insert("/usr/bin/tolvar");  // only on PATH
    const LaunchPlan plan =
        plan_launch("/d/it's here.pas", TextEncoding::Windows1252, environment_with(c.variable, programs));
    EXPECT_EQ(plan.command.program, QString::fromUtf8(c.chosen)) << c.variable;
    // The script path is one argument, whatever it contains.
    EXPECT_EQ(plan.command.arguments,
              (QStringList{"-e", "/usr/bin/tolvar", "--encoding=cp1252", "-i", "/d/it's here.pas"}));
  }
}

TEST(Launch, MissingProgramsAreNamed) {
  // The message has to give both the program's name and the folder where it was expected.
  const LaunchPlan no_interpreter =
      plan_launch("/d/code.pas", TextEncoding::Utf8, environment_with("", {"/usr/bin/xterm"}));
  EXPECT_TRUE(no_interpreter.error.contains("tolvar"));
  EXPECT_TRUE(no_interpreter.error.contains("/opt/vorlix"));

  const LaunchPlan no_terminal =
      plan_launch("/d/code.pas", TextEncoding::Utf8, environment_with("myterm", {"/usr/bin/tolvar"}));
  // The message lists the user's own $TERMINAL value as well as the fallbacks that were tried.
  for (const QString& name : QStringList{"myterm", "x-terminal-emulator", "xterm"})
    EXPECT_TRUE(no_terminal.error.contains(name)) << no_terminal.error.toStdString();
}

TEST(Launch, FailedStartIsReported) {
  // start_detached returns the error text, which must name the program that could not be started.
  EXPECT_TRUE(start_detached({"/nonexistent/terminal", {"-e", "x"}}, QDir::tempPath())
                  .contains("/nonexistent/terminal"));
}

// A real start: $TERMINAL names a script that records its arguments, one a
// line; a fake tolvar is found on PATH.
TEST(Launch, StartsTheTerminalWithAnArgumentVector) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString bin = folder.filePath("bin");
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString record = folder.filePath("record");
  // The file is closed before it is made executable and run: closing flushes the text, and Linux
  // refuses to execute a file that is still open for writing.
  auto make_program = [](const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  };
  make_program(bin + "/tolvar", "#!/bin/sh\n");
  // The blank in the name shows that $TERMINAL is taken as one program and not split into words.
  // The script writes to a temporary name and then moves the result, so the record appears only
  // when it is complete.
  make_program(bin + "/my terminal",
               "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"\nmv \"$0.tmp\" '" +
                   QFile::encodeName(record) + "'\n");
  // The old values are put back straight after the launch, before the first assertion that could
  // end the test, so a failure does not leak them into later tests. The old PATH stays behind the
  // new folder because the fake terminal still needs mv.
  const QByteArray old_path = qgetenv("PATH");
  const QByteArray old_terminal = qgetenv("TERMINAL");
  qputenv("PATH", QFile::encodeName(bin) + ":" + old_path);
  qputenv("TERMINAL", QFile::encodeName(bin + "/my terminal"));
  const QString script = folder.filePath("it's code.pas");
  const QString error = launch_interpreter(script, TextEncoding::Utf8);
  qputenv("PATH", old_path);
  qputenv("TERMINAL", old_terminal);
  ASSERT_EQ(error, QString()) << error.toStdString();
  // The terminal runs detached, so the launch returns before the record exists. Testing for
  // existence is enough because the finished file is moved into place.
  for (int i = 0; i < 3000 && !QFile::exists(record); ++i) QThread::msleep(10);  // up to 30 s on a busy machine
  QFile file(record);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the terminal did not run";
  // One argument a line, in order; the blank and the apostrophe in the script's path arrive
  // unchanged, so no shell has parsed them.
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            "-e\n" + bin + "/tolvar\n--encoding=utf-8\n-i\n" + script + "\n");
}

TEST(DataFolder, UserDataFolderIsCreated) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString data_home = home.filePath("share");
  // Has to be set before default_data_folder is called, since Qt takes the user's data location
  // from this variable. The folder "share" does not exist yet, so the call must create the parents
  // too.
  ASSERT_EQ(setenv("XDG_DATA_HOME", QFile::encodeName(data_home).constData(), 1), 0);
  name_application();
  const QString folder = default_data_folder();
  EXPECT_EQ(folder, data_home + "/vorlix/");
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // Passed without a trailing slash: data_files has to add the separator itself.
  const DataFiles files = data_files(data_home + "/vorlix");
  EXPECT_EQ(files.script, data_home + "/vorlix/code.pas");
  EXPECT_EQ(files.history, data_home + "/vorlix/vorlixide.ini");
}

// A file that cannot be opened gives empty bytes, so the content checks in the caller fail
// instead.
QByteArray read_all(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WriteScript, CreatesTargetFoldersAndWritesTheScript) {
  QTemporaryDir folder;
  const QString base = folder.path();
  GoState state;
  state.mode = Mode::FilterLines;
  state.source = base + "/a.txt;" + base + "/b.txt";
  // A relative target is completed from the first source's folder, so "out/sub/" becomes
  // base/out/sub/. The sources themselves are never created; writing the script does not need
  // them.
  state.target = "out/sub/";
  state.pattern = "'x'";
  const QString script = base + "/code.pas";
  ASSERT_EQ(write_script(state, split_sources(state.source), script), QString());
  EXPECT_TRUE(QFileInfo(base + "/out/sub").isDir());
  const QByteArray text = read_all(script);
  // Looks at the second source, to show that the later ones go to the same folder under their own
  // names.
  EXPECT_TRUE(text.contains(("filetest('" + base + "/b.txt','" + base + "/out/sub/b.txt',@doit);\r\n")
                                .toUtf8()));
  EXPECT_TRUE(text.endsWith("\r\nend.\r\n"));
}

TEST(WriteScript, RefusesToOverwriteSources) {
  QTemporaryDir folder;
  const QString base = folder.path();
  GoState state;
  state.mode = Mode::NumberLines;
  state.source = base + "/a.txt;" + base + "/b.txt";
  // With no folder and the extension .txt, each target comes out as its source: a.txt would be
  // written to base/a.txt.
  state.target = "same.txt";  // keeps folder and extension of every source
  const QString script = base + "/code.pas";
  const QString error = write_script(state, split_sources(state.source), script);
  EXPECT_TRUE(error.contains(base + "/a.txt")) << error.toStdString();
  // The refusal comes before anything is written, so no script is left that could be run.
  EXPECT_FALSE(QFile::exists(script));
}

TEST(WriteScript, UnwritableScriptIsReported) {
  QTemporaryDir folder;
  GoState state;
  state.source = "a";
  // The folder "missing" does not exist: write_script creates target folders but not the script's
  // own.
  const QString script = folder.filePath("missing/code.pas");
  EXPECT_TRUE(write_script(state, {"a"}, script).contains(script));
  EXPECT_FALSE(QFile::exists(script));
}

}  // namespace
}  // namespace vorlix
