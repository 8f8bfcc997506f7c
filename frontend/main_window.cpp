#include "frontend/main_window.h"

#include "frontend/launch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorlix {

QString WindowServices::launch_script(const QString& script_path) {
  return launch_interpreter(script_path);
}

void WindowServices::report_in_message_box(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QStringLiteral("VORLIX-IDE"), message);
}

namespace {

// Captions carry a "&" before the letter of their keyboard shortcut (Alt +
// letter); the "&" itself is not shown.
QString caption(const char* utf8) { return QString::fromUtf8(utf8); }

const char* const mode_items[mode_count] = {
    "Datei &satzweise ändern", "&GesamtDatei ändern", "Datei Sätze &filtern",
    "Filtern mit Zeilen&nummer", "Dateien Suchen/&Umbenennen"};

// The captions of the pattern and replacement fields for each mode.
struct ModeCaptions {
  const char* pattern;
  const char* replacement;
  bool checks_repeat;  // the mode replaces every match
};
const ModeCaptions mode_captions[mode_count] = {
    {"Such &Pattern", "N&euer Text", false},
    {"Such &Pattern", "N&euer Text", true},
    {"Fiter &Pattern", "", false},
    {"Filter &Pattern", "", false},
    {"Dateinamen &Pattern", "N&euer Namen", false},
};

QStringList items_of(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

MainWindow::MainWindow(const DataFiles& files, WindowServices services, QWidget* parent)
    : QWidget(parent), files_(files), services_(std::move(services)) {
  setWindowTitle(QStringLiteral("VORLIX-IDE"));
  build_controls();
  load_history();
}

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
  box->completer()->setCaseSensitivity(Qt::CaseSensitive);
  return box;
}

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
  label1->setBuddy(source_field_);
  label2->setBuddy(target_field_);
  pattern_caption_->setBuddy(pattern_field_);
  replacement_caption_->setBuddy(replacement_field_);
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
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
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
    modes_->addButton(button, mode);
    mode_layout->addWidget(button);
    mode_buttons << button;
  }
  modes_->button(0)->setChecked(true);
  mode_layout->addStretch();
  connect(modes_, &QButtonGroup::idClicked, this, &MainWindow::mode_clicked);

  // The options.
  auto* option_box = new QGroupBox(caption("Optionen"), this);
  option_box->setObjectName(QStringLiteral("Optionen"));
  auto* option_layout = new QVBoxLayout(option_box);
  auto option = [&](const char* name, const char* text) {
    auto* box = new QCheckBox(caption(text), option_box);
    box->setObjectName(QLatin1String(name));
    option_layout->addWidget(box);
    return box;
  };
  repeat_ = option("Wiederholen", "&Wiederholen");
  recursive_ = option("Rekursiv", "&Rekursiv");
  anchored_ = option("Anchored", "&Anchored");
  trace_ = option("Trace", "&Trace");
  only_changed_ = option("NurGeaendert", "Nur geän&derte Zeigen");
  ignore_case_ = option("IgnoreCase", "&Ignore Case");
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
  end_ = new QPushButton(caption("Pr&ogramm Ende"), this);
  end_->setObjectName(QStringLiteral("Ende"));
  end_->setAutoDefault(true);
  connect(end_, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(go_);
  buttons->addWidget(end_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(choices, 1);
  layout->addLayout(buttons);

  // Tab order: the fields from top to bottom, the modes, the options, Go, Ende.
  QList<QWidget*> order{source_field_, source_button, target_field_, target_button,
                        pattern_field_, replacement_field_};
  order << mode_buttons;
  order << QList<QWidget*>{repeat_, recursive_, anchored_, trace_, only_changed_,
                           ignore_case_, go_, end_};
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  source_field_->setFocus();
}

QComboBox* MainWindow::history_field(HistoryField field) const {
  switch (field) {
    case HistoryField::Source: return source_field_;
    case HistoryField::Target: return target_field_;
    case HistoryField::Pattern: return pattern_field_;
    case HistoryField::Replacement: return replacement_field_;
  }
  return nullptr;
}

void MainWindow::load_history() {
  Histories histories;
  QString error;
  if (!load_histories(files_.history, histories, error)) services_.report(this, error);
  for (int i = 0; i < history_field_count; ++i) {
    QComboBox* box = history_field(static_cast<HistoryField>(i));
    const QSignalBlocker blocker(box);
    box->addItems(histories[i]);
    // The fields start empty, with no item chosen, so that choosing any item
    // changes the field.
    box->setCurrentIndex(-1);
  }
}

void MainWindow::save_history() {
  Histories histories;
  for (int i = 0; i < history_field_count; ++i)
    histories[i] = items_of(history_field(static_cast<HistoryField>(i)));
  QString error;
  QDir().mkpath(files_.folder);  // in case it went away while the window was open
  if (!save_histories(files_.history, histories, error)) services_.report(this, error);
}

void MainWindow::remember_field(HistoryField field) {
  QComboBox* box = history_field(field);
  const QString text = box->currentText();
  if (text.isEmpty()) return;
  QStringList items = items_of(box);
  remember(items, text);
  const QSignalBlocker blocker(box);  // the text stays, so the source list stays
  box->clear();
  box->addItems(items);
  box->setEditText(text);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  save_history();
  event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    go_clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

GoState MainWindow::state() const {
  GoState state;
  state.mode = static_cast<Mode>(modes_->checkedId());
  state.source = source_field_->currentText();
  state.target = target_field_->currentText();
  state.pattern = pattern_field_->currentText();
  state.replacement = replacement_field_->currentText();
  state.repeat = repeat_->isChecked();
  state.recursive = recursive_->isChecked();
  state.anchored = anchored_->isChecked();
  state.trace = trace_->isChecked();
  state.only_changed = only_changed_->isChecked();
  state.ignore_case = ignore_case_->isChecked();
  return state;
}

void MainWindow::mode_clicked(int mode) {
  const ModeCaptions& captions = mode_captions[mode];
  pattern_caption_->setText(caption(captions.pattern));
  replacement_caption_->setText(caption(captions.replacement));
  if (captions.checks_repeat) repeat_->setChecked(true);
}

void MainWindow::set_source_field_text(const QString& text) {
  const QSignalBlocker blocker(source_field_);
  source_field_->setEditText(text);
}

void MainWindow::source_button_clicked() {
  QFileDialog dialog(this, QStringLiteral("QuellDatei"));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // honours the hidden files
  if (dialog.exec() != QDialog::Accepted) return;
  sources_ = dialog.selectedFiles();
  set_source_field_text(sources_.join(u';'));
}

void MainWindow::target_button_clicked() {
  const QString name = QFileDialog::getSaveFileName(this);
  if (!name.isEmpty()) target_field_->setEditText(name);
}

void MainWindow::source_field_changed(const QString& text) { sources_ = split_sources(text); }

void MainWindow::go_clicked() {
  for (HistoryField field : {HistoryField::Source, HistoryField::Target,
                             HistoryField::Replacement, HistoryField::Pattern})
    remember_field(field);
  QDir().mkpath(files_.folder);  // in case it went away while the window was open
  QString error = write_script(state(), sources_, files_.script);
  if (error.isEmpty()) error = services_.launch(files_.script);
  if (!error.isEmpty()) services_.report(this, error);
}

}  // namespace vorlix
