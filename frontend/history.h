// The four drop-down histories and their file: lines ending in CR LF, four
// sections (source, target, pattern, replacement field), each ending with a
// line "---". No header and no escaping, so an item that contains a line
// break or is itself "---" is never stored.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace vorlix {

// The sections in file order.
enum class HistoryField { Source = 0, Target = 1, Pattern = 2, Replacement = 3 };
inline constexpr int history_field_count = 4;
using Histories = std::array<QStringList, history_field_count>;

inline constexpr char history_end_line[] = "---";
// The most items a history keeps; the oldest go first.
inline constexpr int history_limit = 30;

// Whether an item can be written to the history file and read back as itself.
bool is_storable_item(const QString& item);

// Remembering a field's text: a text that is not empty becomes the first item,
// and every other item equal to it (case-sensitive) is removed; beyond
// history_limit items the last ones are dropped. A text that cannot be stored
// leaves the list as it was.
void remember(QStringList& items, const QString& text);

// Reads the history file (at most history_limit items a section). A missing
// file gives empty histories; a file that
// ends inside a section leaves that section as read and the later ones empty.
// Returns false (with a message in error) when the file exists but cannot be
// read.
bool load_histories(const QString& path, Histories& histories, QString& error);

// Writes the history file through a temporary file beside it, so a failed
// write never leaves a half file behind. Items that cannot be stored are left
// out. Returns false with a message in error when it cannot be written.
bool save_histories(const QString& path, const Histories& histories, QString& error);

}  // namespace vorlix
