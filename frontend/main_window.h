// The window: source and target fields with their file buttons, pattern and
// replacement fields, the five modes, the option boxes, Go and Programm Ende.
// Control object names are those of the window's description (Quelldatei,
// Zieldatei, Edit2, Edit1, Modus, Go, Ende, Wiederholen, ...), so tests and
// readers find them by name.
#pragma once

#include "frontend/go.h"
#include "frontend/history.h"
#include "frontend/run.h"
#include "frontend/script.h"
#include "frontend/undo.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProcess;
class QPushButton;
class QStringDecoder;
class QToolButton;

namespace vorlix {

// The window's links to the outside, replaceable in tests.
struct WindowServices {
  // Starts the interpreter on the script in a terminal of its own (the
  // option "Im Terminal"); an error message or empty.
  std::function<QString(const QString& script_path, TextEncoding encoding)> launch = launch_script;
  // The interpreter run as the window's child process; empty: tolvar beside
  // the program, else on PATH.
  QString interpreter;
  // The folder relative names are taken from; empty: the current folder when
  // the window is created.
  QString start_folder;
  // Where the copies for undo are kept; empty: "rueckgaengig" in the data
  // folder, with the store's default limit.
  BackupStore backups;
  // Shows an error to the user.
  std::function<void(QWidget* parent, const QString& message)> report = report_in_message_box;

  static QString launch_script(const QString& script_path, TextEncoding encoding);
  static void report_in_message_box(QWidget* parent, const QString& message);
};

class MainWindow final : public QWidget {
 public:
  explicit MainWindow(const DataFiles& files, WindowServices services = {},
                      QWidget* parent = nullptr);

  ~MainWindow() override;

  // The window's state as the script sees it (options that do nothing in the
  // mode count as off).
  GoState state() const;
  const QStringList& sources() const { return sources_; }
  // Whether a check, preview or run is in progress.
  bool busy() const;

  // The event handlers.
  void mode_clicked(int mode);
  void source_button_clicked();
  void target_button_clicked();
  void source_field_changed(const QString& text);
  void go_clicked();
  void preview_clicked();
  void undo_clicked();
  void cancel_clicked();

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
  // The captions of the mode, and the fields and options it uses enabled.
  void set_mode_captions(int mode);
  void set_mode(int mode);
  void preset_encoding();
  // The option boxes kept from one start to the next, by their keys.
  std::vector<std::pair<const char*, QCheckBox*>> saved_options() const;
  void load_settings();
  void save_settings() const;

  // A check, then a preview or a run: the steps of Go and Vorschau.
  void start(RunKind kind);
  void check_finished(RunKind kind, int exit_code, bool crashed);
  void start_interpreter(RunKind kind);
  void interpreter_finished(RunKind kind, int exit_code, bool crashed);
  void show_output(const QByteArray& bytes, bool errors);
  void keep_errors(const QByteArray& bytes);
  void refuse(const QString& message);
  void mark_field(QComboBox* field);
  void set_busy(bool busy);
  QString interpreter() const;

  DataFiles files_;
  WindowServices services_;
  QStringList sources_;
  QString first_source_;  // whose content preset the encoding

  // The check or run in progress, and what it knows.
  QProcess* process_ = nullptr;
  GoState run_state_;
  QStringList run_sources_;
  QByteArray errors_;  // the process's standard error (the first part)
  std::unique_ptr<QStringDecoder> output_decoder_;
  std::unique_ptr<QStringDecoder> error_decoder_;
  ChangeRecord last_run_;
  bool cancelled_ = false;  // the user ended the process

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
  QCheckBox* in_terminal_ = nullptr;       // Terminal
  QComboBox* encoding_ = nullptr;          // Kodierung
  QPushButton* go_ = nullptr;
  QPushButton* preview_ = nullptr;         // Vorschau
  QPushButton* undo_ = nullptr;            // Rueckgaengig
  QPushButton* cancel_ = nullptr;          // Abbrechen: ends the check or run
  QPushButton* end_ = nullptr;
  QLabel* message_ = nullptr;              // Meldung: refusals and the outcome
  QPlainTextEdit* output_ = nullptr;       // Ausgabe: what tolvar writes
};

}  // namespace vorlix
