// Saves a picture of the window, filled in as a user might fill it, for the
// guide: vorlix_screenshot FILE.png [TOLVAR] (run with
// QT_QPA_PLATFORM=offscreen). Given the interpreter, the picture shows the
// preview of a small letter.
#include "frontend/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Builds the main window on temporary folders, fills its fields by object name, optionally runs
// the preview, and saves a grab of the window as an image. The sample letter is written and closed
// before the window exists, so the preview can read it. Wrong usage exits with 2, other reported
// failures with 1. QApplication is built before the arguments are counted because it removes the
// Qt options it knows from argc and argv.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: vorlix_screenshot FILE.png [TOLVAR]\n");
    return 2;
  }
  QTemporaryDir data;  // an empty history, and nothing is launched
  QTemporaryDir texts(QDir::tempPath() + QStringLiteral("/texte-XXXXXX"));
  QFile letter(texts.filePath("brief.txt"));
  if (!letter.open(QIODevice::WriteOnly)) return 1;
  letter.write("Sehr geehrte Frau M\xC3\xBCller,\r\n"
               "Ihre neue Anschrift ist Hauptstrasse 5.\r\n"
               "Die alte war Bahnhofstrasse 12.\r\n"
               "Mit freundlichen Gr\xC3\xBC\xC3\x9F" "en\r\n");
  letter.close();

  vorlix::WindowServices services;
  // The source field holds only "brief.txt"; this folder completes it.
  services.start_folder = texts.path();
  if (argc == 3) services.interpreter = QString::fromLocal8Bit(argv[2]);
  vorlix::MainWindow window(vorlix::data_files(data.path()), services);
  // The names are the widgets' object names: findChild returns null for an unknown one, and the
  // calls below would dereference it.
  const std::pair<const char*, const char*> fields[] = {{"Quelldatei", "brief.txt"},
                                                        {"Zieldatei", "+"},
                                                        {"Edit2", "'strasse'"},
                                                        {"Edit1", "'straße'"}};
  for (const auto& [name, text] : fields)
    window.findChild<QComboBox*>(QLatin1String(name))->setEditText(QString::fromUtf8(text));
  window.findChild<QCheckBox*>(QStringLiteral("Wiederholen"))->setChecked(true);
  window.resize(760, 640);
  window.show();
  if (argc == 3) {
    window.findChild<QPushButton*>(QStringLiteral("Vorschau"))->click();
    // qWaitFor keeps the event loop running, without which the preview could not report its end.
    if (!QTest::qWaitFor([&] { return !window.busy(); }, 30000)) {
      std::fprintf(stderr, "the preview did not finish in 30 s\n");
      return 1;
    }
  }
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
