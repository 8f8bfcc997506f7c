// Saves a picture of the window, filled in as a user might fill it, for the
// README: vorlix_screenshot FILE.png (run with QT_QPA_PLATFORM=offscreen).
#include "frontend/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vorlix_screenshot FILE.png\n");
    return 2;
  }
  QTemporaryDir data;  // an empty history, and nothing is launched
  vorlix::MainWindow window(vorlix::data_files(data.path()));
  const std::pair<const char*, const char*> fields[] = {
      {"Quelldatei", "/home/anna/texte/brief.txt"},
      {"Zieldatei", "/home/anna/texte/brief-neu.txt"},
      {"Edit2", "'Strasse'"},
      {"Edit1", "'Straße'"}};
  for (const auto& [name, text] : fields)
    window.findChild<QComboBox*>(QLatin1String(name))->setEditText(QString::fromUtf8(text));
  window.findChild<QCheckBox*>(QStringLiteral("Wiederholen"))->setChecked(true);
  window.resize(window.sizeHint());
  window.show();
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
