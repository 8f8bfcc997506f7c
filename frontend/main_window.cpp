/*
 * Builds the window and carries a run from the fields to its result. Go and preview both write the
 * script and let tolvar check it first; only when that succeeds does a second process run it, or a
 * terminal take it over. One process pointer serves both stages and marks the window as busy. The
 * state and sources are copied at the start of a run, so edits made meanwhile do not affect it.
 * Histories and settings are read when the window is built and written when it closes.
 */
#include "frontend/main_window.h"

#include "frontend/launch.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorlix {

QString WindowServices::launch_script(const QString& script_path, TextEncoding encoding) {
  return launch_interpreter(script_path, encoding);
}

void WindowServices::report_in_message_box(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QStringLiteral("VORLIX-IDE"), message);
}

namespace {

// Captions carry a "&" before the letter of their keyboard shortcut (Alt +
// letter); the "&" itself is not shown.
QString caption(const char* utf8) { return QString::fromUtf8(utf8); }

// The index is the button's id, the row in mode_captions, the number kept in the settings and,
// after a cast, the Mode value. All of them must keep the same order.
const char* const mode_items[mode_count] = {
    "Datei &satzweise ändern", "&GesamtDatei ändern", "Datei Sätze &filtern",
    "Filtern mit Zeilen&nummer", "Dateien Suchen/&Umbenennen"};

// The captions of the pattern and replacement fields for each mode, and
// what each mode uses: an option or field a mode ignores is disabled in it.
struct ModeCaptions {
  const char* pattern;
  const char* replacement;
  bool checks_repeat;     // the mode replaces every match
  bool uses_replacement;  // the replacement field, Wiederholen and Rekursiv
  bool uses_anchored;     // replace has an anchored argument of its own, false
  bool uses_only_changed;
  // Switches Wiederholen and Rekursiv together. The rename mode has this false although it uses
  // the replacement field.
  bool uses_repeat;
};
// Row 1 as an example: clicking that mode ticks Wiederholen, leaves the replacement field,
// Wiederholen and Rekursiv enabled, and disables Anchored and the option to show only changed
// lines.
const ModeCaptions mode_captions[mode_count] = {
    {"Such &Pattern", "N&euer Text", false, true, false, true, true},
    {"Such &Pattern", "N&euer Text", true, true, false, false, true},
    {"Fiter &Pattern", "", false, false, true, false, false},
    {"Filter &Pattern", "", false, false, true, false, false},
    {"Dateinamen &Pattern", "N&euer Namen", false, true, false, false, false},
};

// Enter on an entry of a field's completion list takes the entry and closes
// the list; it does not reach the window (where it would press Go).
class EnterClosesList final : public QObject {
 public:
  // The box is also the parent, so it deletes the filter and box_ needs no check.
  EnterClosesList(QComboBox* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    if (!list || !list->isVisible()) return false;
    const QModelIndex entry = list->currentIndex();
    // Without a current entry the typed text stays, but the list still closes and the key is still
    // swallowed.
    if (entry.isValid()) box_->setEditText(entry.data().toString());
    list->hide();
    return true;
  }

 private:
  QComboBox* box_;
};

// Delete on an entry of a field's drop-down list removes it from the history.
class DeleteRemovesEntry final : public QObject {
 public:
  DeleteRemovesEntry(QComboBox* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete) return false;
    const QModelIndex entry = static_cast<QAbstractItemView*>(watched)->currentIndex();
    // With no entry chosen the key goes on to the list as usual.
    if (!entry.isValid()) return false;
    const QString text = box_->currentText();  // the field keeps what it shows
    // Removing the current entry changes the edit text for a moment. Unblocked,
    // source_field_changed would take that text and replace sources_.
    const QSignalBlocker blocker(box_);
    box_->removeItem(entry.row());
    box_->setEditText(text);
    return true;
  }

 private:
  QComboBox* box_;
};

// A field marked as the origin of a compile message.
const char* const marked_style = "QComboBox { border: 2px solid #d00000; }";

// Text without the "&" that marks a shortcut letter.
QString shown(QString text) { return text.remove(u'&'); }

// The items of the box are the history itself, in order with the newest first; there is no second
// copy.
QStringList items_of(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

MainWindow::MainWindow(const DataFiles& files, WindowServices services, QWidget* parent)
    : QWidget(parent), files_(files), services_(std::move(services)) {
  if (services_.start_folder.isEmpty()) services_.start_folder = QDir::currentPath();
  // The processes run in the start folder.
  if (!services_.interpreter.isEmpty())
    services_.interpreter = QFileInfo(services_.interpreter).absoluteFilePath();
  // The default backup folder lies inside the data folder, next to the script and the history.
  if (services_.backups.folder.isEmpty())
    services_.backups.folder = files_.folder + QStringLiteral("rueckgaengig");
  setWindowTitle(QStringLiteral("VORLIX-IDE"));
  // The controls must exist before the other two steps fill them. The settings come last because a
  // saved mode replaces the mode 0 that build_controls sets up.
  build_controls();
  load_history();
  load_settings();
}

MainWindow::~MainWindow() {
  // A run still going on ends with the window; its output has nowhere to go.
  if (process_) {
    // Disconnected first, so that the end caused by kill does not call a handler of a window that
    // is being destroyed. The wait is limited to five seconds.
    process_->disconnect();
    process_->kill();
    process_->waitForFinished(5000);
  }
}

// The box belongs to the window. Its object name identifies the field, and its items are filled
// later by load_history.
QComboBox* MainWindow::make_history_field(const char* name) {
  auto* box = new QComboBox(this);
  box->setObjectName(QLatin1String(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);  // Go alone adds to the history
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(40);
  // Offer history items in a list instead of completing the typed text in
  // place, so what is typed is exactly what Go takes.
  box->completer()->setCompletionMode(QCompleter::PopupCompletion);
  // Matches remember, which treats texts that differ only in case as separate entries.
  box->completer()->setCaseSensitivity(Qt::CaseSensitive);
  // The completion list and the drop-down list are two different views, so each gets the filter
  // for its own key.
  box->completer()->popup()->installEventFilter(new EnterClosesList(box));
  box->view()->installEventFilter(new DeleteRemovesEntry(box));
  box->setToolTip(QString::fromUtf8("Entf in der aufgeklappten Liste löscht einen Eintrag."));
  return box;
}

// Creates and connects the controls in the order they appear on screen. The closing set_mode call
// touches many of them, so it has to stay at the end.
void MainWindow::build_controls() {
  auto* label1 = new QLabel(caption("&Quelldatei"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  auto* label2 = new QLabel(caption("&Zieldatei"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  pattern_caption_ = new QLabel(caption("Such &Pattern"), this);
  pattern_caption_->setObjectName(QStringLiteral("VorlixCode1"));
  replacement_caption_ = new QLabel(caption("&Ersetzen durch"), this);
  replacement_caption_->setObjectName(QStringLiteral("vorlixcode2"));

  source_field_ = make_history_field("Quelldatei");
  target_field_ = make_history_field("Zieldatei");
  pattern_field_ = make_history_field("Edit2");
  replacement_field_ = make_history_field("Edit1");
  source_field_->setAccessibleName(QStringLiteral("Quelldatei"));
  target_field_->setAccessibleName(QStringLiteral("Zieldatei"));
  pattern_field_->setAccessibleName(QStringLiteral("Such Pattern"));
  replacement_field_->setAccessibleName(QStringLiteral("Ersetzen durch"));
  // The shortcut letter in a label works only through a buddy, which receives the focus.
  label1->setBuddy(source_field_);
  label2->setBuddy(target_field_);
  pattern_caption_->setBuddy(pattern_field_);
  replacement_caption_->setBuddy(replacement_field_);
  // Only the source field is watched, because sources_ and the encoding choice are derived from
  // its text; the other fields are read when a run starts.
  connect(source_field_, &QComboBox::editTextChanged, this, &MainWindow::source_field_changed);

  // The file buttons, each on a panel of its own.
  auto file_button = [this](const char* panel_name, const char* button_name,
                            QStyle::StandardPixmap icon, const char* tip) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QLatin1String(panel_name));
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(button_name));
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(QString::fromUtf8(tip));
    button->setAccessibleName(QString::fromUtf8(tip));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    // The panel goes into the grid, while the button is needed for its signal and the tab order.
    return std::pair{panel, button};
  };
  auto [panel1, source_button] =
      file_button("Panel1", "SpeedButton1", QStyle::SP_DialogOpenButton, "Quelldateien wählen");
  auto [panel2, target_button] =
      file_button("Panel2", "SpeedButton2", QStyle::SP_DialogSaveButton, "Zieldatei wählen");
  connect(source_button, &QToolButton::clicked, this, &MainWindow::source_button_clicked);
  connect(target_button, &QToolButton::clicked, this, &MainWindow::target_button_clicked);

  auto* fields = new QGridLayout;
  fields->addWidget(label1, 0, 0);
  fields->addWidget(source_field_, 0, 1);
  fields->addWidget(panel1, 0, 2);
  fields->addWidget(label2, 1, 0);
  fields->addWidget(target_field_, 1, 1);
  fields->addWidget(panel2, 1, 2);
  fields->addWidget(pattern_caption_, 2, 0);
  // Spans two columns, as this row has no file button.
  fields->addWidget(pattern_field_, 2, 1, 1, 2);
  fields->addWidget(replacement_caption_, 3, 0);
  fields->addWidget(replacement_field_, 3, 1, 1, 2);
  fields->setColumnStretch(1, 1);

  // The modes.
  auto* mode_box = new QGroupBox(caption("Modus"), this);
  mode_box->setObjectName(QStringLiteral("Modus"));
  auto* mode_layout = new QVBoxLayout(mode_box);
  modes_ = new QButtonGroup(this);
  QList<QWidget*> mode_buttons;
  for (int mode = 0; mode < mode_count; ++mode) {
    auto* button = new QRadioButton(caption(mode_items[mode]), mode_box);
    button->setObjectName(QStringLiteral("Modus%1").arg(mode));
    // The id given here is what checkedId returns and what state casts to Mode.
    modes_->addButton(button, mode);
    mode_layout->addWidget(button);
    mode_buttons << button;
  }
  // One button has to be checked from the start, or checkedId would give -1. setChecked does not
  // emit idClicked, so mode_clicked does not run and the first captions stay.
  modes_->button(0)->setChecked(true);
  mode_layout->addStretch();
  connect(modes_, &QButtonGroup::idClicked, this, &MainWindow::mode_clicked);

  // The options.
  auto* option_box = new QGroupBox(caption("Optionen"), this);
  option_box->setObjectName(QStringLiteral("Optionen"));
  auto* option_layout = new QVBoxLayout(option_box);
  // Makes one check box and adds it to the layout at once, so the order of the calls is the order
  // on screen. Screen readers get the caption without its shortcut mark.
  auto option = [&](const char* name, const char* text) {
    auto* box = new QCheckBox(caption(text), option_box);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(shown(caption(text)));
    option_layout->addWidget(box);
    return box;
  };
  repeat_ = option("Wiederholen", "&Wiederholen");
  recursive_ = option("Rekursiv", "&Rekursiv");
  anchored_ = option("Anchored", "&Anchored");
  trace_ = option("Trace", "&Trace");
  only_changed_ = option("NurGeaendert", "Nur geän&derte Zeigen");
  ignore_case_ = option("IgnoreCase", "&Ignore Case");
  in_terminal_ = option("Terminal", "I&m Terminal ausführen");
  in_terminal_->setToolTip(QString::fromUtf8(
      "tolvar in einem eigenen Terminalfenster starten, das nach dem Lauf offen bleibt"));
  // The encoding of the files: the script's pasted fields are written in it.
  auto* encoding_row = new QHBoxLayout;
  auto* encoding_label = new QLabel(caption("&Kodierung"), option_box);
  encoding_ = new QComboBox(option_box);
  encoding_->setObjectName(QStringLiteral("Kodierung"));
  encoding_->setAccessibleName(QStringLiteral("Kodierung"));
  // The order of the items must follow the values of TextEncoding, because the index is cast to
  // the enum and back: 0 is UTF-8 and 1 is Windows-1252.
  encoding_->addItem(encoding_name(TextEncoding::Utf8));
  encoding_->addItem(encoding_name(TextEncoding::Windows1252));
  encoding_label->setBuddy(encoding_);
  encoding_row->addWidget(encoding_label);
  encoding_row->addWidget(encoding_, 1);
  option_layout->addLayout(encoding_row);
  option_layout->addStretch();

  auto* choices = new QHBoxLayout;
  choices->addWidget(mode_box, 1);
  choices->addWidget(option_box, 1);

  // Go is started by Enter anywhere in the window; Programm Ende closes it.
  go_ = new QPushButton(caption("Go"), this);
  go_->setObjectName(QStringLiteral("Go"));
  go_->setDefault(true);
  go_->setAutoDefault(true);
  connect(go_, &QPushButton::clicked, this, &MainWindow::go_clicked);
  preview_ = new QPushButton(caption("&Vorschau"), this);
  preview_->setObjectName(QStringLiteral("Vorschau"));
  preview_->setToolTip(QString::fromUtf8("Zeigt, was Go ändern würde, ohne etwas zu ändern"));
  connect(preview_, &QPushButton::clicked, this, &MainWindow::preview_clicked);
  undo_ = new QPushButton(caption("Rü&ckgängig"), this);
  undo_->setObjectName(QStringLiteral("Rueckgaengig"));
  undo_->setToolTip(QString::fromUtf8("Nimmt die Änderungen des letzten Laufs zurück"));
  // Stays off until set_busy finds a recorded run that can be undone.
  undo_->setEnabled(false);
  connect(undo_, &QPushButton::clicked, this, &MainWindow::undo_clicked);
  cancel_ = new QPushButton(caption("A&bbrechen"), this);
  cancel_->setObjectName(QStringLiteral("Abbrechen"));
  cancel_->setToolTip(QString::fromUtf8("Beendet den laufenden tolvar"));
  cancel_->setEnabled(false);
  connect(cancel_, &QPushButton::clicked, this, &MainWindow::cancel_clicked);
  end_ = new QPushButton(caption("Pr&ogramm Ende"), this);
  end_->setObjectName(QStringLiteral("Ende"));
  // Lets Enter press this button while it has the focus. Otherwise the key would reach
  // keyPressEvent and start a run.
  end_->setAutoDefault(true);
  connect(end_, &QPushButton::clicked, this, &QWidget::close);
  for (QPushButton* button : {go_, preview_, undo_, cancel_, end_})
    button->setAccessibleName(shown(button->text()));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(preview_);
  buttons->addWidget(go_);
  buttons->addWidget(undo_);
  buttons->addWidget(cancel_);
  buttons->addWidget(end_);

  // What a run did: one line for refusals and the outcome, and tolvar's
  // output as it comes.
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("Meldung"));
  message_->setAccessibleName(QStringLiteral("Meldung"));
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  output_ = new QPlainTextEdit(this);
  output_->setObjectName(QStringLiteral("Ausgabe"));
  output_->setAccessibleName(QStringLiteral("Ausgabe"));
  output_->setReadOnly(true);
  output_->setMaximumBlockCount(20000);  // the oldest lines go first
  output_->setLineWrapMode(QPlainTextEdit::NoWrap);
  output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(choices);
  layout->addLayout(buttons);
  layout->addWidget(message_);
  layout->addWidget(output_, 1);

  // Tab order: the fields from top to bottom, the modes, the options, the
  // buttons, the output.
  QList<QWidget*> order{source_field_, source_button, target_field_, target_button,
                        pattern_field_, replacement_field_};
  order << mode_buttons;
  order << QList<QWidget*>{repeat_, recursive_, anchored_, trace_, only_changed_,
                           ignore_case_, in_terminal_, encoding_, preview_, go_, undo_,
                           cancel_, end_, output_};
  // Each call links one neighbouring pair, so the loop stops one before the last widget.
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  source_field_->setFocus();
  set_mode(0);  // the fields and options mode 0 uses
}

QComboBox* MainWindow::history_field(HistoryField field) const {
  switch (field) {
    case HistoryField::Source: return source_field_;
    case HistoryField::Target: return target_field_;
    case HistoryField::Pattern: return pattern_field_;
    case HistoryField::Replacement: return replacement_field_;
  }
  // Reached only by a value outside the enumeration; the callers pass the four sections.
  return nullptr;
}

void MainWindow::load_history() {
  Histories histories;
  QString error;
  // A failed read is reported, and the window goes on with empty lists.
  if (!load_histories(files_.history, histories, error)) services_.report(this, error);
  for (int i = 0; i < history_field_count; ++i) {
    QComboBox* box = history_field(static_cast<HistoryField>(i));
    // Adding items to an empty box makes the first one current. Blocking keeps that from reaching
    // source_field_changed before the choice is cleared below.
    const QSignalBlocker blocker(box);
    box->addItems(histories[i]);
    // The fields start empty, with no item chosen, so that choosing any item
    // changes the field.
    box->setCurrentIndex(-1);
  }
}

void MainWindow::save_history() {
  Histories histories;
  // Reads the lists back from the boxes, so entries removed with the Delete key are gone from the
  // file too.
  for (int i = 0; i < history_field_count; ++i)
    histories[i] = items_of(history_field(static_cast<HistoryField>(i)));
  QString error;
  QDir().mkpath(files_.folder);  // in case it went away while the window was open
  if (!save_histories(files_.history, histories, error)) services_.report(this, error);
}

// The mode, the options and the encoding, kept beside the history.
static QString settings_path(const DataFiles& files) {
  return files.folder + QStringLiteral("vorlixide.conf");
}

// Loading and saving both use this table, so a key cannot differ between them. Changing a key
// makes the window forget the value saved under the old one.
std::vector<std::pair<const char*, QCheckBox*>> MainWindow::saved_options() const {
  return {{"wiederholen", repeat_}, {"rekursiv", recursive_},       {"anchored", anchored_},
          {"trace", trace_},        {"nurgeaendert", only_changed_}, {"ignorecase", ignore_case_},
          {"terminal", in_terminal_}};
}

void MainWindow::load_settings() {
  QSettings settings(settings_path(files_), QSettings::IniFormat);
  // A mode chosen at an earlier start is chosen again, with its captions.
  const int mode = settings.value(QStringLiteral("modus"), -1).toInt();
  // A missing entry gives -1, so a first start keeps mode 0 and the captions of build_controls.
  // The range check also protects the lookups by index.
  if (mode >= 0 && mode < mode_count) {
    modes_->button(mode)->setChecked(true);
    set_mode_captions(mode);
    // mode_clicked is not used here because it may tick Wiederholen; the saved options set below
    // decide that instead.
    set_mode(mode);
  }
  for (const auto& [key, box] : saved_options())
    box->setChecked(settings.value(QLatin1String(key), false).toBool());
  const int encoding = settings.value(QStringLiteral("kodierung"), 0).toInt();
  // An index outside the list is ignored and the present choice stays.
  if (encoding >= 0 && encoding < encoding_->count()) encoding_->setCurrentIndex(encoding);
}

void MainWindow::save_settings() const {
  QSettings settings(settings_path(files_), QSettings::IniFormat);
  settings.setValue(QStringLiteral("modus"), modes_->checkedId());
  for (const auto& [key, box] : saved_options()) settings.setValue(QLatin1String(key), box->isChecked());
  settings.setValue(QStringLiteral("kodierung"), encoding_->currentIndex());
  settings.sync();
}

void MainWindow::remember_field(HistoryField field) {
  QComboBox* box = history_field(field);
  const QString text = box->currentText();
  if (text.isEmpty()) return;
  // Works on a copy of the items, lets remember reorder it and then refills the box. A text that
  // cannot be stored leaves the list the same but stays in the field.
  QStringList items = items_of(box);
  remember(items, text);
  const QSignalBlocker blocker(box);  // the text stays, so the source list stays
  box->clear();
  box->addItems(items);
  box->setEditText(text);
}

// Closing is never refused, even when saving the history fails; that failure is only reported.
void MainWindow::closeEvent(QCloseEvent* event) {
  save_history();
  save_settings();
  event->accept();
}

// The window is a plain widget and not a dialog, so a default button does not get Enter by itself.
// Keys the focused control leaves unhandled arrive here.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // A held key repeats; only its first press counts.
    if (!event->isAutoRepeat()) go_clicked();
    // Repeats are swallowed as well, so a held key starts one run and nothing else.
    return;
  }
  QWidget::keyPressEvent(event);
}

GoState MainWindow::state() const {
  // A disabled option keeps its tick but counts as off. Wiederholen ticked in mode 1 stays ticked
  // after a change to mode 2, yet repeat is false in the state.
  auto used = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
  GoState state;
  state.mode = static_cast<Mode>(modes_->checkedId());
  state.source = source_field_->currentText();
  state.target = target_field_->currentText();
  state.pattern = pattern_field_->currentText();
  // A disabled field gives an empty text, while what was typed stays visible for a return to a
  // mode that uses it.
  state.replacement = replacement_field_->isEnabled() ? replacement_field_->currentText()
                                                      : QString();
  state.repeat = used(repeat_);
  state.recursive = used(recursive_);
  state.anchored = used(anchored_);
  // Trace and Ignore Case are read directly because set_mode never disables them.
  state.trace = trace_->isChecked();
  state.only_changed = used(only_changed_);
  state.ignore_case = ignore_case_->isChecked();
  state.encoding = static_cast<TextEncoding>(encoding_->currentIndex());
  return state;
}

// Kept apart from set_mode so that the window can start with the controls of mode 0 enabled but
// its own captions in place.
void MainWindow::set_mode_captions(int mode) {
  const ModeCaptions& captions = mode_captions[mode];
  pattern_caption_->setText(caption(captions.pattern));
  replacement_caption_->setText(caption(captions.replacement));
  pattern_field_->setAccessibleName(shown(caption(captions.pattern)));
}

// Only enables and disables; ticks and texts stay, and state leaves out what is disabled.
void MainWindow::set_mode(int mode) {
  const ModeCaptions& captions = mode_captions[mode];
  replacement_field_->setEnabled(captions.uses_replacement);
  repeat_->setEnabled(captions.uses_repeat);
  recursive_->setEnabled(captions.uses_repeat);
  anchored_->setEnabled(captions.uses_anchored);
  only_changed_->setEnabled(captions.uses_only_changed);
}

void MainWindow::mode_clicked(int mode) {
  // Until a mode is first clicked the captions are the window's own.
  set_mode_captions(mode);
  set_mode(mode);
  const ModeCaptions& captions = mode_captions[mode];
  // Ticks the option but never clears it, so the tick remains when another mode is chosen.
  if (captions.checks_repeat) repeat_->setChecked(true);
}

void MainWindow::set_source_field_text(const QString& text) {
  // Without the blocker, source_field_changed would split the joined text again and replace the
  // list the dialog returned.
  const QSignalBlocker blocker(source_field_);
  source_field_->setEditText(text);
}

void MainWindow::source_button_clicked() {
  QFileDialog dialog(this, QStringLiteral("QuellDatei"));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // honours the hidden files
  dialog.setDirectory(services_.start_folder);
  if (dialog.exec() != QDialog::Accepted) return;
  sources_ = dialog.selectedFiles();
  set_source_field_text(sources_.join(u';'));
  // Called directly because the blocked signal did not reach source_field_changed.
  preset_encoding();
}

void MainWindow::target_button_clicked() {
  const QString name = QFileDialog::getSaveFileName(this, {}, services_.start_folder);
  // A cancelled dialog gives an empty name and leaves the field as it was.
  if (!name.isEmpty()) target_field_->setEditText(name);
}

void MainWindow::source_field_changed(const QString& text) {
  // Runs on every edit of the text, so sources_ always follows what is typed.
  sources_ = split_sources(text);
  preset_encoding();
}

// A new first source presets the encoding from its content; an ASCII file
// leaves the choice as it is.
void MainWindow::preset_encoding() {
  const QString first = sources_.isEmpty() ? QString() : sources_.first();
  // Only a different first source triggers a new guess. An encoding chosen by hand therefore
  // survives edits to the later sources.
  if (first == first_source_) return;
  first_source_ = first;
  const QString path = absolute_name(first, services_.start_folder);
  if (path.isEmpty()) return;
  // While a name is still being typed there is usually no such file; the sample is then empty and
  // the choice stays.
  if (const std::optional<TextEncoding> guess = guess_encoding(file_sample(system_name(path))))
    encoding_->setCurrentIndex(static_cast<int>(*guess));
}

// Covers the check as well as the run itself, since both keep their process in process_.
bool MainWindow::busy() const { return process_ != nullptr; }

void MainWindow::set_busy(bool busy) {
  go_->setEnabled(!busy);
  preview_->setEnabled(!busy);
  // Depends on the record of the last run, so last_run_ must be up to date before this is called.
  undo_->setEnabled(!busy && last_run_.can_undo());
  cancel_->setEnabled(busy);
  // Cleared only when a run begins. At the end the flag is still needed by the handler that
  // reports the outcome.
  if (busy) cancelled_ = false;
}

void MainWindow::cancel_clicked() {
  if (!process_) return;
  // Set before the signal is sent, so that the finish handler can tell a cancelled process from
  // one that failed.
  cancelled_ = true;
  // The delayed kill is bound to this process object and holds its own pointer. It is dropped when
  // the object is deleted earlier, and it cannot hit a later process stored in process_.
  process_->terminate();
  // A process that does not end on the polite signal is killed.
  QTimer::singleShot(3000, process_, [process = process_] { process->kill(); });
}

// A configured interpreter wins. Otherwise the lookup is made anew on each call, so a tolvar
// installed while the window is open is found.
QString MainWindow::interpreter() const {
  if (!services_.interpreter.isEmpty()) return services_.interpreter;
  return find_interpreter(system_launch_environment());
}

void MainWindow::refuse(const QString& message) { message_->setText(message); }

// The style and the property are set together; start resets both before the next attempt.
void MainWindow::mark_field(QComboBox* field) {
  field->setStyleSheet(QLatin1String(marked_style));
  field->setProperty("markiert", true);
  field->setFocus();
}

void MainWindow::go_clicked() { start(RunKind::Run); }

void MainWindow::preview_clicked() { start(RunKind::Preview); }

// Go and Vorschau: the fields are remembered, the names made absolute and the
// sources looked at, the script written and checked; only a script that
// compiles is run.
void MainWindow::start(RunKind kind) {
  if (busy()) return;  // one run at a time
  // Done before any check, so the texts enter the history even when the run is refused.
  for (HistoryField field : {HistoryField::Source, HistoryField::Target,
                             HistoryField::Replacement, HistoryField::Pattern})
    remember_field(field);
  for (QComboBox* field : {pattern_field_, replacement_field_}) {
    field->setStyleSheet({});
    field->setProperty("markiert", false);
  }
  message_->clear();
  output_->clear();

  // From here on the run uses this copy. The handlers run later, when the fields may already show
  // something else.
  run_state_ = with_absolute_names(state(), services_.start_folder);
  run_sources_.clear();
  for (const QString& source : sources_)
    run_sources_ << absolute_name(source, services_.start_folder);
  QString error = refuse_sources(run_state_.mode, run_sources_);
  if (!error.isEmpty()) {
    refuse(error);
    source_field_->setFocus();
    return;
  }
  QDir().mkpath(files_.folder);  // in case it went away while the window was open
  // A preview writes the script too, but leaves missing target folders missing.
  error = write_script(run_state_, run_sources_, files_.script,
                       kind == RunKind::Preview ? TargetFolders::Leave : TargetFolders::Create);
  if (!error.isEmpty()) {
    refuse(error);
    return;
  }
  // Asked before a process is created, so that the message can say where tolvar was looked for.
  if (interpreter().isEmpty()) {
    refuse(interpreter_missing_message(system_launch_environment()));
    return;
  }
  errors_.clear();
  process_ = new QProcess(this);
  process_->setWorkingDirectory(services_.start_folder);
  // During the check the errors are only collected; check_finished shows them when it fails.
  connect(process_, &QProcess::readyReadStandardError, this,
          [this] { keep_errors(process_->readAllStandardError()); });
  // The kind travels with the handler, so that after the check the right sort of run follows.
  connect(process_, &QProcess::finished, this,
          [this, kind](int exit_code, QProcess::ExitStatus status) {
            check_finished(kind, exit_code, status == QProcess::CrashExit);
          });
  // A process that never started emits no finished signal, so this is its only way to
  // check_finished. Other errors are left out, because a crash also emits finished and would be
  // handled twice.
  connect(process_, &QProcess::errorOccurred, this, [this, kind](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) check_finished(kind, -1, true);
  });
  // Comes before the start, since the handlers above switch it off again; it also clears the
  // cancel flag of the previous run.
  set_busy(true);
  message_->setText(QString::fromUtf8("Prüfe das Skript …"));
  process_->start(interpreter(), interpreter_arguments(RunKind::Check, files_.script, run_state_.encoding));
  // Closes the standard input, so tolvar meets the end of input instead of waiting for someone to
  // type.
  process_->closeWriteChannel();
}

void MainWindow::check_finished(RunKind kind, int exit_code, bool crashed) {
  // No further signal may arrive once the end is being handled. The object is deleted later
  // because it is still emitting the signal that led here, and this also keeps its error text
  // readable. Clearing process_ ends the busy state.
  process_->disconnect();
  process_->deleteLater();
  const QString program_error = process_->errorString();
  process_ = nullptr;
  // Decoded in one piece after the end, so no character is split between two reads.
  const QString errors = decode_text(errors_, run_state_.encoding);
  // Comes before the crash test, because a process ended by a signal also counts as crashed.
  if (cancelled_) {
    set_busy(false);
    message_->setText(QString::fromUtf8("Abgebrochen; nichts wurde gestartet."));
    return;
  }
  if (crashed || exit_code != 0) {
    set_busy(false);
    output_->appendPlainText(errors);
    const std::optional<CompileMessage> first = first_compile_message(errors);
    // Without a compile message there is no position to trace back. The process error is shown
    // when tolvar crashed or did not start and wrote nothing, otherwise the first line of its
    // errors.
    if (!first) {
      refuse(crashed && errors.isEmpty()
                 ? QString::fromUtf8("tolvar konnte das Skript nicht prüfen: %1").arg(program_error)
                 : QString::fromUtf8("Das Skript wurde nicht geprüft: %1")
                       .arg(first_error_line(errors)));
      return;
    }
    // Looked up in the state the script was written from, since the position holds only for that
    // text.
    const ScriptField field = field_at(run_state_, first->line, first->column);
    QString where;
    if (field == ScriptField::Pattern) {
      mark_field(pattern_field_);
      where = shown(pattern_caption_->text());
    } else if (field == ScriptField::Replacement) {
      mark_field(replacement_field_);
      where = shown(replacement_caption_->text());
    }
    // The message text may itself contain a percent sign and a digit. It goes in last, or in the
    // same call as the field name, so it is not taken for a placeholder.
    message_->setText(where.isEmpty()
                          ? QString::fromUtf8("Fehler im Skript (Zeile %1, Spalte %2): %3")
                                .arg(first->line).arg(first->column).arg(first->text)
                          : QString::fromUtf8("Fehler im Feld „%1“: %2").arg(where, first->text));
    return;
  }
  // Only a real run goes to the terminal; a preview stays in the window. The window does not
  // follow the terminal, so this branch shows no output and takes no change record.
  if (kind == RunKind::Run && in_terminal_->isChecked()) {
    set_busy(false);
    const QString error = services_.launch(files_.script, run_state_.encoding);
    if (error.isEmpty())
      message_->setText(QString::fromUtf8("tolvar läuft in einem eigenen Terminalfenster."));
    else
      refuse(error);
    return;
  }
  // The buttons stay as set_busy left them, so the window remains busy between the two processes.
  start_interpreter(kind);
}

void MainWindow::start_interpreter(RunKind kind) {
  // The record is taken before the process starts, while the files still have their old content. A
  // preview skips this and keeps the record of the run before it.
  if (kind == RunKind::Run) {
    const RunEffects effects = run_effects(run_state_, run_sources_);
    last_run_ = ChangeRecord::before_run(effects.files, effects.folders, services_.backups);
  }
  errors_.clear();
  // UTF-8 output can be cut inside a character: "ä" is C3 A4, and C3 may end one read while A4
  // begins the next. A decoder that lives as long as the run joins them. Windows-1252 needs none,
  // as each byte is a character.
  auto decoder = [this] {
    return run_state_.encoding == TextEncoding::Utf8
               ? std::make_unique<QStringDecoder>(QStringDecoder::Utf8)
               : std::unique_ptr<QStringDecoder>();
  };
  // Each stream has its own decoder, because their reads alternate and half a character of one
  // must not meet bytes of the other.
  output_decoder_ = decoder();
  error_decoder_ = decoder();
  process_ = new QProcess(this);
  process_->setWorkingDirectory(services_.start_folder);
  connect(process_, &QProcess::readyReadStandardOutput, this,
          [this] { show_output(process_->readAllStandardOutput(), false); });
  connect(process_, &QProcess::readyReadStandardError, this,
          [this] { show_output(process_->readAllStandardError(), true); });
  connect(process_, &QProcess::finished, this,
          [this, kind](int exit_code, QProcess::ExitStatus status) {
            interpreter_finished(kind, exit_code, status == QProcess::CrashExit);
          });
  // As in the check, only a failed start is handled here; other failures come through finished.
  connect(process_, &QProcess::errorOccurred, this, [this, kind](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) interpreter_finished(kind, -1, true);
  });
  message_->setText(kind == RunKind::Preview ? QString::fromUtf8("Vorschau läuft …")
                                             : QString::fromUtf8("tolvar läuft …"));
  process_->start(interpreter(), interpreter_arguments(kind, files_.script, run_state_.encoding));
  process_->closeWriteChannel();
}

void MainWindow::keep_errors(const QByteArray& bytes) {
  constexpr qsizetype kept = 64 * 1024;  // enough for the first messages
  // Only the room that is left is filled: with 60 KiB held, a block of 10 KiB adds 4 KiB. The
  // limit applies to the kept copy, not to what the window shows.
  if (errors_.size() < kept) errors_ += bytes.left(kept - errors_.size());
}

void MainWindow::show_output(const QByteArray& bytes, bool errors) {
  if (errors) keep_errors(bytes);
  QStringDecoder* decoder = errors ? error_decoder_.get() : output_decoder_.get();
  QString text = decoder ? decoder->decode(bytes) : decode_text(bytes, run_state_.encoding);
  // The widget breaks lines at LF, so the CR of a CR LF pair would be a second break.
  text.remove(u'\r');
  // The user may have clicked elsewhere in the output, and insertion happens at the cursor.
  // appendPlainText would not do, because it starts a new line for every block, even in the middle
  // of one.
  output_->moveCursor(QTextCursor::End);
  output_->insertPlainText(text);
  output_->ensureCursorVisible();
}

void MainWindow::interpreter_finished(RunKind kind, int exit_code, bool crashed) {
  // What is still buffered comes first.
  show_output(process_->readAllStandardOutput(), false);
  show_output(process_->readAllStandardError(), true);
  // The same order as in check_finished: the signals are cut off, deletion is deferred, and the
  // error text is read before the pointer is cleared.
  process_->disconnect();
  process_->deleteLater();
  const QString program_error = process_->errorString();
  process_ = nullptr;

  QStringList outcome;
  // Asked first, because ending tolvar by a signal also sets crashed.
  if (cancelled_)
    outcome << QString::fromUtf8("tolvar wurde abgebrochen.");
  else if (crashed)
    outcome << QString::fromUtf8("tolvar wurde abgebrochen: %1").arg(program_error);
  else
    outcome << QString::fromUtf8("tolvar endete mit Status %1.").arg(exit_code);
  const QString first_error = first_error_line(decode_text(errors_, run_state_.encoding));
  if (!first_error.isEmpty())
    outcome << QString::fromUtf8("Erster Fehler: %1").arg(first_error);
  if (kind == RunKind::Preview) {
    outcome << QString::fromUtf8("Vorschau: nichts wurde geändert.");
  } else {
    // Done after a cancelled or crashed run too, since files may have been changed before it
    // ended.
    last_run_.after_run();
    const QStringList changes = last_run_.summary();
    outcome << (changes.isEmpty() ? QString::fromUtf8("Keine Datei wurde geändert.")
                                  : QString::fromUtf8("Geändert: %1").arg(changes.join("; ")));
    const QString blocker = last_run_.undo_blocker();
    // The reason is given only when something changed; otherwise there is nothing to take back.
    if (!changes.isEmpty() && !blocker.isEmpty())
      outcome << QString::fromUtf8("Rückgängig ist nicht möglich: %1").arg(blocker);
  }
  message_->setText(outcome.join(u'\n'));
  // Comes last, because the undo button depends on the record that after_run has just completed.
  set_busy(false);
}

void MainWindow::undo_clicked() {
  if (busy()) return;
  // Taken before the undo, because the record is replaced before the method ends and the message
  // needs the list.
  const QStringList changes = last_run_.summary();
  const QString error = last_run_.undo();
  if (!error.isEmpty()) {
    // On failure the record is kept, so its changes are not forgotten.
    refuse(error);
  } else {
    message_->setText(QString::fromUtf8("Zurückgenommen: %1").arg(changes.join("; ")));
    // Replaces the record, so that the same run is not taken back twice.
    last_run_ = ChangeRecord();
  }
  // No run has ended here; the call only sets the undo button according to the present record.
  set_busy(false);
}

}  // namespace vorlix
