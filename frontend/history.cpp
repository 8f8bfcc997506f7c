/*
 * Keeps the drop-down histories in order and moves them to and from their text file. Loading
 * splits the file into lines and starts the next section at each end line; saving writes the
 * sections back in the same order. Both sides depend on the same rule for which items may be
 * stored.
 */
#include "frontend/history.h"

#include <QFile>
#include <QSaveFile>

namespace vorlix {

bool is_storable_item(const QString& item) {
  return !item.contains(u'\n') && !item.contains(u'\r') &&
         item != QLatin1String(history_end_line);
}

void remember(QStringList& items, const QString& text) {
  if (text.isEmpty() || !is_storable_item(text)) return;
  // Removing first turns a repeat into a move to the front: with a, b, c in the list, remembering
  // b gives b, a, c.
  items.removeAll(text);
  items.prepend(text);
  while (items.size() > history_limit) items.removeLast();
}

// The file's lines; a line may end in LF, CR LF or CR.
static QStringList lines_of(const QByteArray& bytes) {
  QStringList lines;
  const QString text = QString::fromUtf8(bytes);
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.append(text.mid(start, i - start));
    // CR LF is one break, so "a", CR LF, "b" gives two lines and no empty one between them.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

bool load_histories(const QString& path, Histories& histories, QString& error) {
  for (QStringList& items : histories) items.clear();
  QFile file(path);
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) {
    error = QString::fromUtf8("Die Verlaufsdatei %1 kann nicht gelesen werden: %2")
                .arg(path, file.errorString());
    return false;
  }
  std::size_t section = 0;
  for (const QString& line : lines_of(file.readAll())) {
    // Stops after the last section, so further lines are ignored and the index stays in range.
    if (section == histories.size()) break;
    if (line == QLatin1String(history_end_line))
      ++section;
    else if (histories[section].size() < history_limit)
      histories[section].append(line);
  }
  return true;
}

bool save_histories(const QString& path, const Histories& histories, QString& error) {
  QByteArray text;
  for (const QStringList& items : histories) {
    for (const QString& item : items)
      if (is_storable_item(item)) text += item.toUtf8() + "\r\n";
    // Written for an empty section as well, since a section is known only by its position.
    text += QByteArray(history_end_line) + "\r\n";
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    error = QString::fromUtf8("Die Verlaufsdatei %1 kann nicht geschrieben werden: %2")
                .arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace vorlix
