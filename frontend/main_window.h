// The window: source and target fields with their file buttons, pattern and
// replacement fields, the five modes, the option boxes, Go and Programm Ende.
// Control object names are those of the window's description (Quelldatei,
// Zieldatei, Edit2, Edit1, Modus, Go, Ende, Wiederholen, ...), so tests and
// readers find them by name.
#pragma once

#include "frontend/go.h"
#include "frontend/history.h"
#include "frontend/script.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vorlix {

// The window's links to the outside, replaceable in tests.
struct WindowServices {
  // Starts the interpreter on the script; an error message or empty.
  std::function<QString(const QString& script_path)> launch = launch_script;
  // Shows an error to the user.
  std::function<void(QWidget* parent, const QString& message)> report = report_in_message_box;

  static QString launch_script(const QString& script_path);
  static void report_in_message_box(QWidget* parent, const QString& message);
};

class MainWindow final : public QWidget {
 public:
  explicit MainWindow(const DataFiles& files, WindowServices services = {},
                      QWidget* parent = nullptr);

  // The window's state as the script sees it.
  GoState state() const;
  const QStringList& sources() const { return sources_; }

  // The event handlers.
  void mode_clicked(int mode);
  void source_button_clicked();
  void target_button_clicked();
  void source_field_changed(const QString& text);
  void go_clicked();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build_controls();
  void load_history();
  void save_history();
  QComboBox* history_field(HistoryField field) const;
  void remember_field(HistoryField field);
  QComboBox* make_history_field(const char* name);
  void set_source_field_text(const QString& text);

  DataFiles files_;
  WindowServices services_;
  QStringList sources_;

  QComboBox* source_field_ = nullptr;       // Quelldatei
  QComboBox* target_field_ = nullptr;       // Zieldatei
  QComboBox* pattern_field_ = nullptr;      // Edit2
  QComboBox* replacement_field_ = nullptr;  // Edit1
  QLabel* pattern_caption_ = nullptr;       // VorlixCode1
  QLabel* replacement_caption_ = nullptr;   // vorlixcode2
  QButtonGroup* modes_ = nullptr;           // Modus
  QCheckBox* repeat_ = nullptr;             // Wiederholen
  QCheckBox* recursive_ = nullptr;          // Rekursiv
  QCheckBox* anchored_ = nullptr;           // Anchored
  QCheckBox* trace_ = nullptr;              // Trace
  QCheckBox* only_changed_ = nullptr;       // NurGeaendert
  QCheckBox* ignore_case_ = nullptr;        // IgnoreCase
  QPushButton* go_ = nullptr;
  QPushButton* end_ = nullptr;
};

}  // namespace vorlix
