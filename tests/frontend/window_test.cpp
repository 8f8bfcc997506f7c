// The window itself on the offscreen platform, driving the real tolvar (the
// environment variable TOLVAR names it) on fixture folders: captions, modes,
// typing into the fields, Go, the check, preview and undo, the histories
// across two windows. Only the terminal launch is replaced by a recorder.
#include "frontend/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using vorlix::DataFiles;
using vorlix::MainWindow;
using vorlix::WindowServices;

class WindowTest : public QObject {
  Q_OBJECT

 private:
  // Each test's own folders: "start" (where the window was started from, with
  // the fixture files), "data" (the window's data folder) and "backups".
  std::unique_ptr<QTemporaryDir> work_;
  QStringList launched_;  // script paths handed to the terminal launch
  QList<vorlix::TextEncoding> launched_encodings_;  // and the encodings
  QStringList reported_;  // messages shown in a dialog
  QString launch_error_;  // what the recorded launch answers

  QString start() const { return work_->filePath("start"); }
  QString at_start(const QString& name) const { return start() + "/" + name; }
  DataFiles files() const { return vorlix::data_files(work_->filePath("data")); }

  WindowServices recorder() {
    WindowServices services;
    services.launch = [this](const QString& script, vorlix::TextEncoding encoding) {
      launched_ << script;
      launched_encodings_ << encoding;
      return launch_error_;
    };
    services.report = [this](QWidget*, const QString& message) { reported_ << message; };
    services.interpreter = qEnvironmentVariable("TOLVAR");
    services.start_folder = start();
    services.backups.folder = work_->filePath("backups");
    return services;
  }

  template <typename T>
  static T* control(const MainWindow& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }

  // A caption as shown: without the "&" that marks its shortcut letter.
  static QString shown(QString text) { return text.remove(u'&'); }

  static QString label_text(const MainWindow& window, const char* name) {
    return shown(control<QLabel>(window, name)->text());
  }

  static QString message(const MainWindow& window) { return label_text(window, "Meldung"); }
  static QString output(const MainWindow& window) {
    return control<QPlainTextEdit>(window, "Ausgabe")->toPlainText();
  }

  static void type_into(const MainWindow& window, const char* field, const QString& text) {
    QComboBox* box = control<QComboBox>(window, field);
    box->lineEdit()->selectAll();
    if (text.isEmpty()) QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    for (const QChar ch : text) {  // keyClicks knows ASCII keys only
      if (ch.unicode() < 0x80)
        QTest::keyClick(box->lineEdit(), ch.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
    }
  }

  // Types the four fields: source, target, pattern, replacement.
  static void fill(const MainWindow& window, const QString& source, const QString& target,
                   const QString& pattern, const QString& replacement) {
    type_into(window, "Quelldatei", source);
    type_into(window, "Zieldatei", target);
    type_into(window, "Edit2", pattern);
    type_into(window, "Edit1", replacement);
  }

  // A check box reacts to clicks on its square and its text only.
  static void click_box(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }

  static void click_mode(const MainWindow& window, int mode) {
    QTest::mouseClick(control<QRadioButton>(window, qPrintable(QStringLiteral("Modus%1").arg(mode))),
                      Qt::LeftButton);
  }

  static void click(const MainWindow& window, const char* button) {
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
  }

  // Clicks a button and waits until the check and run it started are over.
  static bool click_and_wait(const MainWindow& window, const char* button) {
    click(window, button);
    return QTest::qWaitFor([&] { return !window.busy(); }, 60000);
  }

  static QStringList items(const MainWindow& window, const char* field) {
    QComboBox* box = control<QComboBox>(window, field);
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
  }

  static QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static void write_all(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      qFatal("cannot write %s", qPrintable(path));
  }

  // The names in a folder, sorted.
  static QStringList names_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(qEnvironmentVariable("TOLVAR")).isExecutable(),
             "TOLVAR must name the tolvar program");
  }

  void init() {
    launched_.clear();
    launched_encodings_.clear();
    reported_.clear();
    launch_error_.clear();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(work_->path()).mkpath("start"));
  }

  void controls_and_captions() {
    MainWindow window(files(), recorder());
    QCOMPARE(window.windowTitle(), QStringLiteral("VORLIX-IDE"));
    QCOMPARE(label_text(window, "Label1"), QStringLiteral("Quelldatei"));
    QCOMPARE(label_text(window, "Label2"), QStringLiteral("Zieldatei"));
    QCOMPARE(label_text(window, "VorlixCode1"), QStringLiteral("Such Pattern"));
    QCOMPARE(label_text(window, "vorlixcode2"), QStringLiteral("Ersetzen durch"));
    QCOMPARE(control<QGroupBox>(window, "Modus")->title(), QStringLiteral("Modus"));
    QCOMPARE(control<QGroupBox>(window, "Optionen")->title(), QStringLiteral("Optionen"));
    QCOMPARE(shown(control<QPushButton>(window, "Go")->text()), QStringLiteral("Go"));
    QCOMPARE(shown(control<QPushButton>(window, "Ende")->text()),
             QStringLiteral("Programm Ende"));

    const QList<QRadioButton*> modes =
        control<QGroupBox>(window, "Modus")->findChildren<QRadioButton*>();
    QStringList mode_texts;
    for (QRadioButton* mode : modes) mode_texts << shown(mode->text());
    QCOMPARE(mode_texts,
             (QStringList{QString::fromUtf8("Datei satzweise ändern"),
                          QString::fromUtf8("GesamtDatei ändern"),
                          QString::fromUtf8("Datei Sätze filtern"),
                          QStringLiteral("Filtern mit Zeilennummer"),
                          QStringLiteral("Dateien Suchen/Umbenennen")}));
    QVERIFY(modes.first()->isChecked());

    const std::pair<const char*, const char*> options[] = {
        {"Wiederholen", "Wiederholen"}, {"Rekursiv", "Rekursiv"},
        {"Anchored", "Anchored"},       {"Trace", "Trace"},
        {"NurGeaendert", "Nur geänderte Zeigen"}, {"IgnoreCase", "Ignore Case"}};
    for (const auto& [name, text] : options) {
      QCheckBox* box = control<QCheckBox>(window, name);
      QCOMPARE(shown(box->text()), QString::fromUtf8(text));
      QVERIFY(!box->isChecked());
    }
    for (const char* field : {"Quelldatei", "Zieldatei", "Edit2", "Edit1"})
      QVERIFY(control<QComboBox>(window, field)->currentText().isEmpty());
    control<QToolButton>(window, "SpeedButton1");
    control<QToolButton>(window, "SpeedButton2");

    // Every control a user can reach has a name a screen reader can say.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      if (widget->focusPolicy() == Qt::NoFocus || !widget->isEnabled()) continue;
      if (qobject_cast<QLineEdit*>(widget)) continue;  // the inside of a field
      if (widget->objectName().startsWith("Modus")) continue;  // radio buttons say their text
      if (widget->inherits("QAbstractScrollArea") && !qobject_cast<QPlainTextEdit*>(widget))
        continue;  // a list of a field
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
  }

  void modes_set_captions_and_disable_what_they_ignore() {
    MainWindow window(files(), recorder());
    window.show();
    QCheckBox* repeat = control<QCheckBox>(window, "Wiederholen");
    const struct {
      const char* pattern;
      const char* replacement;
      bool replacement_field, repeat_and_recursive, anchored;
    } modes[] = {
        {"Such Pattern", "Neuer Text", true, true, false},
        {"Such Pattern", "Neuer Text", true, true, false},
        {"Fiter Pattern", "", false, false, true},
        {"Filter Pattern", "", false, false, true},
        {"Dateinamen Pattern", "Neuer Namen", true, false, false},
    };
    for (int mode : {2, 3, 4, 1, 0}) {
      click_mode(window, mode);
      QCOMPARE(int(window.state().mode), mode);
      QCOMPARE(label_text(window, "VorlixCode1"), QString::fromUtf8(modes[mode].pattern));
      QCOMPARE(label_text(window, "vorlixcode2"), QString::fromUtf8(modes[mode].replacement));
      QCOMPARE(control<QComboBox>(window, "Edit1")->isEnabled(), modes[mode].replacement_field);
      QCOMPARE(repeat->isEnabled(), modes[mode].repeat_and_recursive);
      QCOMPARE(control<QCheckBox>(window, "Rekursiv")->isEnabled(),
               modes[mode].repeat_and_recursive);
      QCOMPARE(control<QCheckBox>(window, "Anchored")->isEnabled(), modes[mode].anchored);
      // Mode 1 checks Wiederholen; the modes after it leave it checked.
      QCOMPARE(repeat->isChecked(), mode == 1 || mode == 0);
    }
    // A disabled box counts as off, whatever it shows.
    click_mode(window, 2);
    QVERIFY(repeat->isChecked());
    QVERIFY(!window.state().repeat);
  }

  void typed_sources_make_the_source_list() {
    MainWindow window(files(), recorder());
    type_into(window, "Quelldatei", "a.txt;;b.txt");
    QCOMPARE(window.sources(), (QStringList{"a.txt", "", "b.txt"}));
    type_into(window, "Quelldatei", "c.txt;");
    QCOMPARE(window.sources(), QStringList{"c.txt"});
  }

  // Relative names are taken from the folder the window was started from and
  // written into the script as absolute names; the run's output and outcome
  // appear in the window.
  void go_runs_tolvar_on_names_from_the_start_folder() {
    write_all(at_start("a.txt"), "the cat\r\nthe dog\r\n");
    MainWindow window(files(), recorder());
    window.show();
    type_into(window, "Quelldatei", "a.txt");
    type_into(window, "Zieldatei", QString::fromUtf8("sub/ä.txt"));
    QVERIFY(QDir(start()).mkdir("sub"));
    type_into(window, "Edit2", "'the'");
    type_into(window, "Edit1", "'a'");
    click_box(control<QCheckBox>(window, "IgnoreCase"));
    QVERIFY(click_and_wait(window, "Go"));

    QVERIFY2(launched_.isEmpty(), "the run is the window's own, not a terminal's");
    const QByteArray base = QFile::encodeName(start());
    QCOMPARE(read_all(files().script),
             QByteArray("program code;\r\n"
                        "uses sysutils,mystring,myvorlix;\r\n"
                        "var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;\r\n"
                        "procedure doit(sin:string;var sout:string);\r\n"
                        "begin\r\n"
                        "sout:=replace(sin,['the'],['a'],false,false);\r\n"
                        "end;\r\n"
                        "begin\r\n"
                        "ignorecase(1);\r\n"
                        "writeln('" + base + "/a.txt nach " + base + "/sub/\xC3\xA4.txt');\r\n"
                        "filefilter('" + base + "/a.txt','" + base + "/sub/\xC3\xA4.txt',@doit);\r\n"
                        "end.\r\n"));
    QCOMPARE(read_all(at_start(QString::fromUtf8("sub/ä.txt"))), QByteArray("a cat\r\na dog\r\n"));
    QVERIFY2(output(window).contains(start() + "/a.txt nach "), qPrintable(output(window)));
    QVERIFY2(message(window).contains("Status 0"), qPrintable(message(window)));
    QVERIFY2(message(window).contains(QString::fromUtf8("neu: ") + start() + QString::fromUtf8("/sub/ä.txt")),
             qPrintable(message(window)));
    QVERIFY(reported_.isEmpty());

    // The same pattern again stays once in its history, as the first item.
    type_into(window, "Edit2", "'z'");
    QVERIFY(click_and_wait(window, "Go"));
    type_into(window, "Edit2", "'the'");
    QVERIFY(click_and_wait(window, "Go"));
    QCOMPARE(items(window, "Edit2"), (QStringList{"'the'", "'z'"}));
    QCOMPARE(items(window, "Quelldatei"), QStringList{"a.txt"});
    QCOMPARE(control<QComboBox>(window, "Edit2")->currentText(), QStringLiteral("'the'"));
    QCOMPARE(window.sources(), QStringList{"a.txt"});
  }

  // Two sources in mode 0: the mode runs for each, each into a target named
  // after its source.
  void two_sources_in_mode_0() {
    write_all(at_start("in/a.txt"), "x1\r\n");
    write_all(at_start("in/b.txt"), "x2\r\n");
    MainWindow window(files(), recorder());
    window.show();
    type_into(window, "Quelldatei", "in/a.txt;in/b.txt");
    type_into(window, "Zieldatei", "out/");
    type_into(window, "Edit2", "'x'");
    type_into(window, "Edit1", "'y'");
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY2(message(window).contains("Status 0"), qPrintable(message(window)));
    QCOMPARE(read_all(at_start("out/a.txt")), QByteArray("y1\r\n"));
    QCOMPARE(read_all(at_start("out/b.txt")), QByteArray("y2\r\n"));
    QCOMPARE(read_all(at_start("in/a.txt")), QByteArray("x1\r\n"));
  }

  // A line break in a name (the file dialog gives such names) stays inside
  // the script's string literal: the rest of the name never runs as code.
  void control_characters_stay_in_the_name() {
    const QString name = QStringLiteral("x\nwriteln(#80#87#78#69#68)\r");
    write_all(at_start(name), "hello\r\n");
    MainWindow window(files(), recorder());
    window.show();
    click_mode(window, 2);
    control<QComboBox>(window, "Quelldatei")->setEditText(name);
    QCOMPARE(window.sources(), QStringList{name});
    type_into(window, "Edit2", "'h'");
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY2(message(window).contains("Status 0"), qPrintable(message(window)));
    QVERIFY2(output(window).contains("hello"), qPrintable(output(window)));
    QVERIFY2(!output(window).contains("PWNED"), qPrintable(output(window)));
  }

  // An empty or missing source is refused in the window in every mode; in
  // mode 4 nothing of the window's own files is renamed.
  void empty_or_missing_source_is_refused() {
    write_all(at_start("keep.txt"), "k");
    write_all(files().script, "end.\r\n");  // the script of an earlier run
    MainWindow window(files(), recorder());
    window.show();
    type_into(window, "Edit2", "'.'");
    type_into(window, "Edit1", "'_'");
    for (int mode = 0; mode < 5; ++mode) {
      click_mode(window, mode);
      for (const char* source : {"", "missing.txt", "keep.txt;;"}) {
        type_into(window, "Quelldatei", source);
        click(window, "Go");
        const QString shown_message = message(window);
        QVERIFY2(!window.busy(), qPrintable(QStringLiteral("mode %1, source %2: %3").arg(mode).arg(source, shown_message)));
        QVERIFY2(shown_message.contains("Quelldatei"), qPrintable(shown_message));
        if (*source == 'm') QVERIFY(shown_message.contains(at_start("missing.txt")));
      }
    }
    window.close();
    QCOMPARE(names_in(files().folder), (QStringList{"code.pas", "vorlixide.conf", "vorlixide.ini"}));
    QCOMPARE(read_all(files().script), QByteArray("end.\r\n"));
    QCOMPARE(names_in(start()), QStringList{"keep.txt"});
    QVERIFY(launched_.isEmpty());
  }

  // A held Enter key starts one run, and so does a double click on Go; while
  // a run is in progress Go is disabled.
  void one_run_at_a_time() {
    write_all(at_start("a.txt"), "a\n");
    MainWindow window(files(), recorder());
    window.show();
    click_box(control<QCheckBox>(window, "Terminal"));  // the recorder counts the starts
    type_into(window, "Quelldatei", "a.txt");
    type_into(window, "Edit2", "'a'");
    QComboBox* field = control<QComboBox>(window, "Edit2");
    auto press_enter = [&](bool repeated) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeated);
      QApplication::sendEvent(field->lineEdit(), &press);
    };
    press_enter(false);
    QVERIFY(window.busy());
    QVERIFY(!control<QPushButton>(window, "Go")->isEnabled());
    QVERIFY(!control<QPushButton>(window, "Vorschau")->isEnabled());
    for (int i = 0; i < 20; ++i) press_enter(true);
    QVERIFY(QTest::qWaitFor([&] { return !window.busy(); }, 60000));
    for (int i = 0; i < 20; ++i) press_enter(true);  // the key is still held
    QVERIFY(QTest::qWaitFor([&] { return !window.busy(); }, 60000));
    QCOMPARE(launched_.size(), 1);

    // A double click: the second click meets a disabled Go.
    click(window, "Go");
    click(window, "Go");
    QVERIFY(QTest::qWaitFor([&] { return !window.busy(); }, 60000));
    QCOMPARE(launched_.size(), 2);
    QVERIFY(control<QPushButton>(window, "Go")->isEnabled());
  }

  // A run that does not end (its source is a pipe nobody writes to) is
  // ended by Abbrechen.
  void a_hanging_run_is_cancelled() {
    QVERIFY(::mkfifo(QFile::encodeName(at_start("pipe")).constData(), 0600) == 0);
    MainWindow window(files(), recorder());
    window.show();
    fill(window, "pipe", "out.txt", "'a'", "'b'");
    QPushButton* cancel = control<QPushButton>(window, "Abbrechen");
    QVERIFY(!cancel->isEnabled());
    click(window, "Go");
    QTRY_VERIFY_WITH_TIMEOUT(message(window).startsWith("tolvar l"), 30000);  // "läuft"
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window.busy(); }, 10000));
    QVERIFY2(message(window).contains("abgebrochen"), qPrintable(message(window)));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(control<QPushButton>(window, "Go")->isEnabled());
  }

  // A pattern that does not compile: the first message in the window, the
  // pattern field marked, nothing run.
  void bad_pattern_is_shown_in_the_window() {
    write_all(at_start("a.txt"), "a\r\n");
    MainWindow window(files(), recorder());
    window.show();
    fill(window, "a.txt", "out.txt", "span(", "'b'");
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY2(message(window).startsWith(QString::fromUtf8("Fehler im Feld „Such Pattern“: ")),
             qPrintable(message(window)));
    QVERIFY(control<QComboBox>(window, "Edit2")->property("markiert").toBool());
    QVERIFY(!control<QComboBox>(window, "Edit1")->property("markiert").toBool());
    QVERIFY(!QFile::exists(at_start("out.txt")));

    // A fault in the replacement marks that field; a good run clears the marks.
    type_into(window, "Edit2", "'a'");
    type_into(window, "Edit1", "nosuchname");
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY2(message(window).contains(QString::fromUtf8("„Neuer Text“")) ||
                 message(window).contains(QString::fromUtf8("„Ersetzen durch“")),
             qPrintable(message(window)));
    QVERIFY(control<QComboBox>(window, "Edit1")->property("markiert").toBool());
    QVERIFY(!QFile::exists(at_start("out.txt")));
    type_into(window, "Edit1", "'b'");
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY(!control<QComboBox>(window, "Edit1")->property("markiert").toBool());
    QCOMPARE(read_all(at_start("out.txt")), QByteArray("b\r\n"));
  }

  // What the preview shows is what the run then does, and the preview
  // changes nothing.
  void preview_equals_the_run() {
    QByteArray original;
    for (int i = 1; i <= 12; ++i)
      original += (i % 3 == 0 ? "keep " : "the line ") + QByteArray::number(i) + "\r\n";
    write_all(at_start("text.txt"), original);
    MainWindow window(files(), recorder());
    window.show();
    fill(window, "text.txt", "+", "'the'", "'THE'");
    QVERIFY(click_and_wait(window, "Vorschau"));
    QCOMPARE(read_all(at_start("text.txt")), original);
    const QStringList preview = output(window).split('\n');
    QVERIFY2(preview.contains(QString::fromUtf8("Probelauf: %1 wird geaendert").arg(at_start("text.txt"))),
             qPrintable(output(window)));
    // The preview's new lines, applied to the old text, give the run's result.
    QList<QByteArray> expected = original.split('\n');
    for (QByteArray& line : expected) line.chop(line.endsWith('\r') ? 1 : 0);
    int changed = 0;
    for (const QString& line : preview) {
      static const QRegularExpression plus(QStringLiteral("^\\+ (\\d+): (.*)$"));
      const QRegularExpressionMatch match = plus.match(line);
      if (!match.hasMatch()) continue;
      expected[match.captured(1).toInt() - 1] = match.captured(2).toUtf8();
      ++changed;
    }
    QCOMPARE(changed, 8);
    QVERIFY(click_and_wait(window, "Go"));
    QCOMPARE(read_all(at_start("text.txt")), expected.join("\r\n"));

    // Mode 4: the renames the preview lists, with the skipped one marked, are
    // those the run makes.
    write_all(at_start("names/a.txt"), "1");
    write_all(at_start("names/b.txt"), "2");
    write_all(at_start("names/b.bak"), "3");
    click_mode(window, 4);
    fill(window, "names/", "", "'.txt'", "'.bak'");
    QVERIFY(click_and_wait(window, "Vorschau"));
    const QString renames = output(window);
    QCOMPARE(names_in(at_start("names")), (QStringList{"a.txt", "b.bak", "b.txt"}));
    const QString names = at_start("names/");
    QVERIFY2(renames.contains(QString::fromUtf8("Probelauf: %1a.txt wird umbenannt in %1a.bak").arg(names)) ||
                 renames.contains(QString::fromUtf8("Probelauf: a.txt wird umbenannt in a.bak")),
             qPrintable(renames));
    QVERIFY2(renames.contains("b.txt bleibt: "), qPrintable(renames));
    QVERIFY(click_and_wait(window, "Go"));
    QCOMPARE(names_in(at_start("names")), (QStringList{"a.bak", "b.bak", "b.txt"}));
  }

  // Undo puts back the bytes of a file changed in place and reverses renames,
  // but not after the files were changed since.
  void undo_restores_the_bytes() {
    const QByteArray original("Stra\xDF" "e 1\r\nno change\r\nStra\xDF" "e 2\r\n");
    write_all(at_start("w.txt"), original);
    MainWindow window(files(), recorder());
    window.show();
    QPushButton* undo = control<QPushButton>(window, "Rueckgaengig");
    QVERIFY(!undo->isEnabled());
    type_into(window, "Quelldatei", "w.txt");
    // The file is Windows-1252, and so is the script's pattern.
    QCOMPARE(control<QComboBox>(window, "Kodierung")->currentText(), QStringLiteral("Windows-1252"));
    type_into(window, "Zieldatei", "+");
    type_into(window, "Edit2", QString::fromUtf8("'Straße'"));
    type_into(window, "Edit1", QString::fromUtf8("'Gasse'"));
    QVERIFY(click_and_wait(window, "Go"));
    QCOMPARE(read_all(at_start("w.txt")), QByteArray("Gasse 1\r\nno change\r\nGasse 2\r\n"));
    QVERIFY2(message(window).contains(QString::fromUtf8("geändert: ") + at_start("w.txt")),
             qPrintable(message(window)));
    QVERIFY(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(read_all(at_start("w.txt")), original);
    QVERIFY(!undo->isEnabled());

    // Changed since the run: undo refuses and leaves the file alone.
    QVERIFY(click_and_wait(window, "Go"));
    QTest::qWait(20);  // a later modification time
    write_all(at_start("w.txt"), "edited");
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(read_all(at_start("w.txt")), QByteArray("edited"));
    QVERIFY2(message(window).contains(at_start("w.txt")), qPrintable(message(window)));

    // Renames go back.
    write_all(at_start("r/one.txt"), "1");
    write_all(at_start("r/two.txt"), "2");
    click_mode(window, 4);
    fill(window, "r", "", "'.txt'", "'.old'");
    QVERIFY(click_and_wait(window, "Go"));
    QCOMPARE(names_in(at_start("r")), (QStringList{"one.old", "two.old"}));
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(names_in(at_start("r")), (QStringList{"one.txt", "two.txt"}));
    QCOMPARE(read_all(at_start("r/two.txt")), QByteArray("2"));
  }

  // The kept copies stay within their limit, the oldest runs going first.
  void kept_copies_are_bounded() {
    write_all(at_start("big.txt"), QByteArray(3000, 'a') + "\n");
    WindowServices services = recorder();
    services.backups.limit_bytes = 7000;
    MainWindow window(files(), services);
    window.show();
    type_into(window, "Quelldatei", "big.txt");
    type_into(window, "Zieldatei", "+");
    for (const auto& [from, to] : {std::pair{"'a'", "'b'"}, {"'b'", "'a'"}, {"'a'", "'b'"}}) {
      type_into(window, "Edit2", from);
      type_into(window, "Edit1", to);
      QVERIFY(click_and_wait(window, "Go"));
      QVERIFY2(message(window).contains(QString::fromUtf8("geändert")), qPrintable(message(window)));
    }
    const QStringList runs = QDir(services.backups.folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY2(runs.size() == 2, qPrintable(runs.join(' ')));
  }

  // A Windows-1252 file under a Windows-1252 name: typed as the window shows
  // it, found, its encoding preset, and its letters matched.
  void windows_1252_name_and_content() {
    const QByteArray name = QFile::encodeName(start()) + "/Gr\xFC\xDF" "e.txt";
    // Qt does not list such a name, so the folder's removal would miss it.
    struct Unlink {
      QByteArray path;
      ~Unlink() { ::unlink(path.constData()); }
    } unlink_at_end{name};
    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "Gr\xFC\xDF" "e aus K\xF6ln\r\n", 16), ssize_t(16));
    ::close(fd);
    MainWindow window(files(), recorder());
    window.show();
    fill(window, QString::fromUtf8("Grüße.txt"), "out.txt", QString::fromUtf8("'Köln'"),
         QString::fromUtf8("'Düren'"));
    QCOMPARE(control<QComboBox>(window, "Kodierung")->currentText(), QStringLiteral("Windows-1252"));
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY2(message(window).contains("Status 0"), qPrintable(message(window)));
    QCOMPARE(read_all(at_start("out.txt")), QByteArray("Gr\xFC\xDF" "e aus D\xFCren\r\n"));
  }

  // tolvar reads the script and the files in the chosen encoding: in UTF-8
  // an umlaut is one character (the set replaces it once, the é stays), in
  // Windows-1252 a byte; the terminal run is told the encoding too.
  void tolvar_runs_in_the_chosen_encoding() {
    write_all(at_start("u.txt"), "M\xC3\xBC" "ller caf\xC3\xA9\n");
    write_all(at_start("w.txt"), "M\xFC" "ller caf\xE9\n");
    MainWindow window(files(), recorder());
    window.show();
    fill(window, "u.txt", "u_out.txt", QString::fromUtf8("any('äöü')"), "'_'");
    QCOMPARE(control<QComboBox>(window, "Kodierung")->currentText(), QStringLiteral("UTF-8"));
    control<QCheckBox>(window, "Wiederholen")->setChecked(true);
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY2(message(window).contains("Status 0"), qPrintable(message(window)));
    QCOMPARE(read_all(at_start("u_out.txt")), QByteArray("M_ller caf\xC3\xA9\n"));

    fill(window, "w.txt", "w_out.txt", QString::fromUtf8("any('äöü')"), "'_'");
    QCOMPARE(control<QComboBox>(window, "Kodierung")->currentText(), QStringLiteral("Windows-1252"));
    QVERIFY(click_and_wait(window, "Go"));
    QVERIFY2(message(window).contains("Status 0"), qPrintable(message(window)));
    QCOMPARE(read_all(at_start("w_out.txt")), QByteArray("M_ller caf\xE9\n"));

    click_box(control<QCheckBox>(window, "Terminal"));
    click(window, "Go");
    QTRY_COMPARE(launched_.size(), 1);
    QCOMPARE(launched_encodings_.value(0), vorlix::TextEncoding::Windows1252);
  }

  // A character the chosen encoding cannot hold is refused.
  void unfit_character_is_refused() {
    write_all(at_start("a.txt"), "plain\n");
    MainWindow window(files(), recorder());
    window.show();
    type_into(window, "Quelldatei", "a.txt");
    type_into(window, "Zieldatei", "out.txt");
    control<QComboBox>(window, "Kodierung")->setCurrentIndex(1);
    type_into(window, "Edit2", QString::fromUtf8("'ł'"));
    click(window, "Go");
    QVERIFY(!window.busy());
    QVERIFY2(message(window).contains("Windows-1252"), qPrintable(message(window)));
    QVERIFY(!QFile::exists(at_start("out.txt")));
  }

  void enter_presses_go_but_first_closes_a_completion_list() {
    write_all(at_start("a.txt"), "a\n");
    MainWindow window(files(), recorder());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    click_box(control<QCheckBox>(window, "Terminal"));
    type_into(window, "Quelldatei", "a.txt");
    QTest::keyClick(control<QComboBox>(window, "Edit2")->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(launched_.size(), 1);
    QTest::keyClick(control<QCheckBox>(window, "Rekursiv"), Qt::Key_Enter);
    QTRY_COMPARE(launched_.size(), 2);
    QTest::keyClick(control<QPushButton>(window, "Go"), Qt::Key_Return);
    QTRY_COMPARE(launched_.size(), 3);
    // Go adds nothing to a field's items until then: Enter does not insert.
    QCOMPARE(items(window, "Quelldatei"), QStringList{"a.txt"});

    // Typing a history entry opens the completion list; the first Enter
    // closes it, the next one runs.
    QComboBox* source = control<QComboBox>(window, "Quelldatei");
    source->setFocus();
    type_into(window, "Quelldatei", "a.tx");
    QTest::keyClick(source->lineEdit(), 't');
    QAbstractItemView* list = source->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(source->currentText(), QStringLiteral("a.txt"));
    QTest::qWait(200);
    QVERIFY(!window.busy());
    QCOMPARE(launched_.size(), 3);
    QTest::keyClick(source->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(launched_.size(), 4);
  }

  void keyboard_use() {
    MainWindow window(files(), recorder());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Tab goes from field to field, top to bottom.
    control<QComboBox>(window, "Quelldatei")->setFocus();
    const char* order[] = {"SpeedButton1", "Zieldatei", "SpeedButton2", "Edit2", "Edit1"};
    for (const char* name : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      QWidget* expected = window.findChild<QWidget*>(QLatin1String(name));
      QVERIFY2(focus == expected || focus->parentWidget() == expected, name);
    }
    // Alt + the marked letter reaches a control.
    // A button's shortcut clicks it after a short animation.
    QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(control<QCheckBox>(window, "Wiederholen")->isChecked());
    QTest::keyClick(&window, Qt::Key_Z, Qt::AltModifier);
    QVERIFY(control<QComboBox>(window, "Zieldatei")->hasFocus());
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(int(window.state().mode), 4);
    QCOMPARE(label_text(window, "VorlixCode1"), QStringLiteral("Dateinamen Pattern"));
  }

  // The histories, the mode and the options survive the window; an entry can
  // be removed from a history.
  void histories_and_settings_survive_the_window() {
    write_all(at_start("a.txt"), "a\n");
    write_all(at_start("b.txt"), "b\n");
    {
      MainWindow window(files(), recorder());
      type_into(window, "Quelldatei", "a.txt");
      type_into(window, "Edit1", "'y'");
      QVERIFY(click_and_wait(window, "Go"));
      type_into(window, "Quelldatei", "b.txt");
      QVERIFY(click_and_wait(window, "Go"));
      window.show();
      click_mode(window, 3);
      click_box(control<QCheckBox>(window, "Trace"));
      control<QComboBox>(window, "Kodierung")->setCurrentIndex(1);
      click(window, "Ende");
      QVERIFY(!window.isVisible());
    }
    QCOMPARE(read_all(files().history),
             QByteArray("b.txt\r\na.txt\r\n---\r\n---\r\n---\r\n'y'\r\n---\r\n"));
    MainWindow again(files(), recorder());
    QCOMPARE(items(again, "Quelldatei"), (QStringList{"b.txt", "a.txt"}));
    QCOMPARE(items(again, "Edit1"), QStringList{"'y'"});
    QVERIFY(control<QComboBox>(again, "Quelldatei")->currentText().isEmpty());
    QVERIFY(again.sources().isEmpty());
    QCOMPARE(int(again.state().mode), 3);
    QCOMPARE(label_text(again, "VorlixCode1"), QStringLiteral("Filter Pattern"));
    QVERIFY(!control<QComboBox>(again, "Edit1")->isEnabled());
    QVERIFY(again.state().trace);
    QCOMPARE(again.state().encoding, vorlix::TextEncoding::Windows1252);
    // Choosing a history item fills the source list.
    control<QComboBox>(again, "Quelldatei")->setCurrentIndex(0);
    QCOMPARE(again.sources(), QStringList{"b.txt"});

    // Delete on an entry of the open list removes it; the field keeps its text.
    again.show();
    QComboBox* source = control<QComboBox>(again, "Quelldatei");
    source->showPopup();
    source->view()->setCurrentIndex(source->model()->index(1, 0));
    QTest::keyClick(source->view(), Qt::Key_Delete);
    QCOMPARE(items(again, "Quelldatei"), QStringList{"b.txt"});
    QCOMPARE(source->currentText(), QStringLiteral("b.txt"));
  }

  void first_close_writes_empty_histories() {
    MainWindow window(files(), recorder());
    window.show();
    window.close();
    QCOMPARE(read_all(files().history), QByteArray("---\r\n---\r\n---\r\n---\r\n"));
  }

  void failures_are_reported() {
    write_all(at_start("a.txt"), "a\n");
    launch_error_ = "kein Terminal";
    {
      MainWindow window(files(), recorder());
      click_box(control<QCheckBox>(window, "Terminal"));
      type_into(window, "Quelldatei", "a.txt");
      QVERIFY(click_and_wait(window, "Go"));
      QCOMPARE(message(window), QStringLiteral("kein Terminal"));
    }

    // A script that cannot be written is reported and nothing is started.
    launched_.clear();
    QVERIFY(QDir(work_->path()).mkpath("data2/code.pas"));  // a folder where the script goes
    MainWindow window(vorlix::data_files(work_->filePath("data2")), recorder());
    type_into(window, "Quelldatei", "a.txt");
    click(window, "Go");
    QVERIFY(!window.busy());
    QVERIFY(launched_.isEmpty());
    QVERIFY2(message(window).contains("code.pas"), qPrintable(message(window)));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
