// vorlixide: the desktop front end. It writes a script for tolvar and starts
// it in a terminal window; it links nothing of the interpreter.
#include "frontend/go.h"
#include "frontend/main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  vorlix::name_application();
  // The installed desktop entry and icon: the desktop shows the window
  // under the menu entry's name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("vorlixide"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vorlixide")));
  vorlix::MainWindow window(vorlix::data_files(vorlix::default_data_folder()));
  window.show();
  return QApplication::exec();
}
