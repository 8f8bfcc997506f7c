// The window itself on the offscreen platform: captions, modes, typing into
// the fields, Go with the launch replaced by a recorder, and the histories
// across two windows.
#include "frontend/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using vorlix::DataFiles;
using vorlix::MainWindow;
using vorlix::WindowServices;

class WindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QStringList launched_;  // script paths handed to the launch
  QStringList reported_;  // messages shown to the user
  QString launch_error_;  // what the recorded launch answers

  DataFiles files() const { return vorlix::data_files(folder_.path()); }

  WindowServices recorder() {
    WindowServices services;
    services.launch = [this](const QString& script) {
      launched_ << script;
      return launch_error_;
    };
    services.report = [this](QWidget*, const QString& message) { reported_ << message; };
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

  static void type_into(const MainWindow& window, const char* field, const QString& text) {
    QComboBox* box = control<QComboBox>(window, field);
    box->lineEdit()->selectAll();
    for (const QChar ch : text) {  // keyClicks knows ASCII keys only
      if (ch.unicode() < 0x80)
        QTest::keyClick(box->lineEdit(), ch.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
    }
  }

  // A check box reacts to clicks on its square and its text only.
  static void click_box(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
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

 private slots:
  void init() {
    launched_.clear();
    reported_.clear();
    launch_error_.clear();
    QFile::remove(files().history);
    QFile::remove(files().script);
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
  }

  void modes_set_captions() {
    MainWindow window(files(), recorder());
    window.show();
    const QList<QRadioButton*> modes =
        control<QGroupBox>(window, "Modus")->findChildren<QRadioButton*>();
    QCheckBox* repeat = control<QCheckBox>(window, "Wiederholen");
    const std::pair<const char*, const char*> captions[] = {
        {"Such Pattern", "Neuer Text"},       {"Such Pattern", "Neuer Text"},
        {"Fiter Pattern", ""},                {"Filter Pattern", ""},
        {"Dateinamen Pattern", "Neuer Namen"}};
    for (int mode : {2, 3, 4, 1, 0}) {
      QTest::mouseClick(modes[mode], Qt::LeftButton);
      QCOMPARE(int(window.state().mode), mode);
      QCOMPARE(label_text(window, "VorlixCode1"), QString::fromUtf8(captions[mode].first));
      QCOMPARE(label_text(window, "vorlixcode2"), QString::fromUtf8(captions[mode].second));
      // Mode 1 checks Wiederholen; the modes after it leave it checked.
      QCOMPARE(repeat->isChecked(), mode == 1 || mode == 0);
    }
  }

  void typed_sources_make_the_source_list() {
    MainWindow window(files(), recorder());
    type_into(window, "Quelldatei", "a.txt;;b.txt");
    QCOMPARE(window.sources(), (QStringList{"a.txt", "", "b.txt"}));
    type_into(window, "Quelldatei", "c.txt;");
    QCOMPARE(window.sources(), QStringList{"c.txt"});
  }

  void go_writes_the_script_and_remembers_the_fields() {
    MainWindow window(files(), recorder());
    window.show();
    type_into(window, "Quelldatei", "/t/a.txt");
    type_into(window, "Zieldatei", QString::fromUtf8("/t/ä.txt"));
    type_into(window, "Edit2", "'x'");
    type_into(window, "Edit1", "'y'");
    click_box(control<QCheckBox>(window, "IgnoreCase"));
    QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);

    QCOMPARE(launched_, QStringList{files().script});
    QVERIFY2(reported_.isEmpty(), qPrintable(reported_.join('\n')));
    QCOMPARE(read_all(files().script),
             QByteArray("program code;\r\n"
                        "uses sysutils,mystring,myvorlix;\r\n"
                        "var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;\r\n"
                        "procedure doit(sin:string;var sout:string);\r\n"
                        "begin\r\n"
                        "sout:=replace(sin,['x'],['y'],false,false);\r\n"
                        "end;\r\n"
                        "begin\r\n"
                        "ignorecase(1);\r\n"
                        "writeln('/t/a.txt nach /t/\xC3\xA4.txt');\r\n"
                        "filefilter('/t/a.txt','/t/\xC3\xA4.txt',@doit);\r\n"
                        "end.\r\n"));

    // The same pattern again stays once in its history, as the first item.
    type_into(window, "Edit2", "'z'");
    QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
    type_into(window, "Edit2", "'x'");
    QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
    QCOMPARE(items(window, "Edit2"), (QStringList{"'x'", "'z'"}));
    QCOMPARE(items(window, "Quelldatei"), QStringList{"/t/a.txt"});
    QCOMPARE(control<QComboBox>(window, "Edit2")->currentText(), QStringLiteral("'x'"));
    QCOMPARE(window.sources(), QStringList{"/t/a.txt"});
    QCOMPARE(launched_.size(), 3);
  }

  // The filter and rename modes take the source list and the options from
  // the window.
  void go_in_the_other_modes() {
    MainWindow window(files(), recorder());
    window.show();
    const QList<QRadioButton*> modes =
        control<QGroupBox>(window, "Modus")->findChildren<QRadioButton*>();
    type_into(window, "Quelldatei", "/t/a;/t/b");
    type_into(window, "Edit2", "'p'");
    type_into(window, "Edit1", "'q'");
    click_box(control<QCheckBox>(window, "NurGeaendert"));
    click_box(control<QCheckBox>(window, "Anchored"));

    QTest::mouseClick(modes[3], Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
    QByteArray text = read_all(files().script);
    QVERIFY(text.contains("begin\r\nsout:=match(sin,['p'],false,false,true);\r\nend;\r\n"
                          "begin\r\nanchor(1);\r\nwriteln('/t/a');\r\n"
                          "filetest('/t/a','-',@doit,true);\r\nwriteln('/t/b');\r\n"
                          "filetest('/t/b','-',@doit,true);\r\nend.\r\n"));

    QTest::mouseClick(modes[4], Qt::LeftButton);
    type_into(window, "Zieldatei", "/u");
    QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
    text = read_all(files().script);
    QVERIFY(text.contains("begin\r\nsout:=replace(sin,['p'],['q']);\r\nend;\r\n"
                          "begin\r\nanchor(1);\r\nfilecopy('/t/','/u/',@doit);\r\nend.\r\n"));
    QCOMPARE(launched_.size(), 2);
  }

  void enter_presses_go() {
    MainWindow window(files(), recorder());
    window.show();
    type_into(window, "Quelldatei", "/t/a.txt");
    QTest::keyClick(control<QComboBox>(window, "Edit2")->lineEdit(), Qt::Key_Return);
    QCOMPARE(launched_.size(), 1);
    QTest::keyClick(control<QCheckBox>(window, "Rekursiv"), Qt::Key_Enter);
    QCOMPARE(launched_.size(), 2);
    QTest::keyClick(control<QPushButton>(window, "Go"), Qt::Key_Return);
    QCOMPARE(launched_.size(), 3);
    // Go adds nothing to a field's items until then: Enter does not insert.
    QCOMPARE(items(window, "Quelldatei"), QStringList{"/t/a.txt"});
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

  void histories_survive_the_window() {
    {
      MainWindow window(files(), recorder());
      type_into(window, "Quelldatei", "/t/a.txt");
      type_into(window, "Edit1", "'y'");
      QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
      type_into(window, "Quelldatei", "/t/b.txt");
      QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
      window.show();
      QTest::mouseClick(control<QPushButton>(window, "Ende"), Qt::LeftButton);
      QVERIFY(!window.isVisible());
    }
    QCOMPARE(read_all(files().history),
             QByteArray("/t/b.txt\r\n/t/a.txt\r\n---\r\n---\r\n---\r\n'y'\r\n---\r\n"));
    MainWindow again(files(), recorder());
    QCOMPARE(items(again, "Quelldatei"), (QStringList{"/t/b.txt", "/t/a.txt"}));
    QCOMPARE(items(again, "Edit1"), QStringList{"'y'"});
    QVERIFY(control<QComboBox>(again, "Quelldatei")->currentText().isEmpty());
    QVERIFY(again.sources().isEmpty());
    // Choosing a history item fills the source list.
    control<QComboBox>(again, "Quelldatei")->setCurrentIndex(0);
    QCOMPARE(again.sources(), QStringList{"/t/b.txt"});
  }

  void first_close_writes_empty_histories() {
    MainWindow window(files(), recorder());
    window.show();
    window.close();
    QCOMPARE(read_all(files().history), QByteArray("---\r\n---\r\n---\r\n---\r\n"));
  }

  void failures_are_reported() {
    launch_error_ = "kein Terminal";
    {
      MainWindow window(files(), recorder());
      type_into(window, "Quelldatei", "/t/a.txt");
      QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
    }
    QCOMPARE(reported_, QStringList{"kein Terminal"});

    // A script that cannot be written is reported and nothing is started.
    reported_.clear();
    launched_.clear();
    QTemporaryDir data;
    QVERIFY(QDir(data.path()).mkdir("code.pas"));  // a folder where the script goes
    MainWindow window(vorlix::data_files(data.path()), recorder());
    type_into(window, "Quelldatei", "/t/a.txt");
    QTest::mouseClick(control<QPushButton>(window, "Go"), Qt::LeftButton);
    QVERIFY(launched_.isEmpty());
    QCOMPARE(reported_.size(), 1);
    QVERIFY(reported_.first().contains("code.pas"));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
