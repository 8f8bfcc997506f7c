// The histories: remembering a field's text, and the history file's round
// trip, its exact bytes and its damaged or missing forms.
#include <gtest/gtest.h>

#include "frontend/history.h"

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

// Pins down the histories by running remember on plain lists and save_histories and load_histories
// on files in temporary folders. The tests compare either the raw bytes on disk or the four lists
// read back. The format is one item a line, with a line "---" closing each section, so a list's
// position in Histories decides its section in the file. PrintTo sits between the Qt namespace
// macros because GoogleTest finds it by argument-dependent lookup, in QString's own namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
QT_END_NAMESPACE

namespace vorlix {
namespace {

// EXPECT rather than ASSERT, since a fatal assertion returns without a value and is allowed in
// void functions only.
QByteArray read_all(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// A failed ASSERT leaves this helper, not the calling test. The file is closed on return, so the
// bytes are on disk before the caller loads them.
void write_all(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(History, RememberPutsTheTextFirstOnce) {
  QStringList items{"b", "a", "B", "a"};
  // Both "a" entries go and one comes back in front; "B" stays beside "b" because items are
  // compared with case.
  remember(items, "a");
  EXPECT_EQ(items, (QStringList{"a", "b", "B"}));
  remember(items, "b");
  EXPECT_EQ(items, (QStringList{"b", "a", "B"}));
  remember(items, "");            // an empty field is not remembered
  remember(items, "---");         // would end the section in the file
  remember(items, "two\nlines");  // would become two items
  remember(items, "cr\rline");
  EXPECT_EQ(items, (QStringList{"b", "a", "B"}));
}

// A history keeps the newest 30 items, in the file too.
TEST(History, KeepsAtMostThirtyItems) {
  QStringList items;
  // Item 31 pushes out "1", the oldest, which leaves 31 down to 2.
  for (int i = 1; i <= 31; ++i) remember(items, QString::number(i));
  ASSERT_EQ(items.size(), history_limit);
  EXPECT_EQ(items.first(), "31");
  EXPECT_EQ(items.last(), "2");

  QTemporaryDir folder;
  const QString path = folder.filePath("vorlixide.ini");
  QByteArray text;
  // Forty lines in the first section: the first 30 are kept, and the rest must still be read past,
  // or "t" would not land in the second list.
  for (int i = 1; i <= 40; ++i) text += QByteArray::number(i) + "\r\n";
  write_all(path, text + "---\r\nt\r\n---\r\n");
  Histories histories;
  QString error;
  ASSERT_TRUE(load_histories(path, histories, error));
  EXPECT_EQ(histories[0].size(), history_limit);
  EXPECT_EQ(histories[0].last(), "30");
  EXPECT_EQ(histories[1], QStringList{"t"});
}

TEST(History, RoundTripWithExactBytes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("vorlixide.ini");
  // The third list holds a trailing blank and an empty item: neither may be trimmed, and a list
  // with one empty line differs from an empty list.
  const Histories histories{QStringList{"/t/a.txt;/t/b.txt", QString::fromUtf8("/t/Übung")},
                            QStringList{}, QStringList{"'x', ' ' ", ""},
                            QStringList{"'y'"}};
  QString error;
  ASSERT_TRUE(save_histories(path, histories, error)) << error.toStdString();
  EXPECT_EQ(read_all(path),
            QByteArray("/t/a.txt;/t/b.txt\r\n/t/\xC3\x9C" "bung\r\n---\r\n---\r\n"
                       "'x', ' ' \r\n\r\n---\r\n'y'\r\n---\r\n"));
  Histories loaded;
  ASSERT_TRUE(load_histories(path, loaded, error));
  EXPECT_EQ(loaded, histories);
}

TEST(History, EmptyHistoriesAreFourEndLines) {
  QTemporaryDir folder;
  const QString path = folder.filePath("vorlixide.ini");
  QString error;
  ASSERT_TRUE(save_histories(path, Histories{}, error));
  EXPECT_EQ(read_all(path), QByteArray("---\r\n---\r\n---\r\n---\r\n"));
}

TEST(History, ItemsThatCannotBeStoredAreLeftOut) {
  QTemporaryDir folder;
  const QString path = folder.filePath("vorlixide.ini");
  // Written out, "---" would close the section early and "b\r\nc" would come back as two items.
  // Saving skips both and still succeeds.
  const Histories histories{QStringList{"a", "---", "b\r\nc", "d"}, {}, {}, {}};
  QString error;
  ASSERT_TRUE(save_histories(path, histories, error));
  Histories loaded;
  ASSERT_TRUE(load_histories(path, loaded, error));
  EXPECT_EQ(loaded[0], (QStringList{"a", "d"}));
  EXPECT_TRUE(loaded[1].isEmpty());
}

TEST(History, FileEndingInsideASection) {
  QTemporaryDir folder;
  const QString path = folder.filePath("vorlixide.ini");
  // LF and CR line ends are read too; the file stops inside the second section.
  write_all(path, "a\r\nb\n---\rc\r\nd");
  // The "old" entries show that loading replaces the lists, even the fourth, which the file never
  // reaches. The last line, "d", counts without a line end.
  Histories loaded{QStringList{"old"}, {}, {}, QStringList{"old"}};
  QString error;
  ASSERT_TRUE(load_histories(path, loaded, error));
  EXPECT_EQ(loaded, (Histories{QStringList{"a", "b"}, QStringList{"c", "d"}, {}, {}}));
}

TEST(History, LinesAfterTheFourthSectionAreIgnored) {
  QTemporaryDir folder;
  const QString path = folder.filePath("vorlixide.ini");
  write_all(path, "---\r\n---\r\n---\r\nz\r\n---\r\nextra\r\n---\r\n");
  Histories loaded;
  QString error;
  ASSERT_TRUE(load_histories(path, loaded, error));
  EXPECT_EQ(loaded, (Histories{QStringList{}, QStringList{}, QStringList{}, QStringList{"z"}}));
}

TEST(History, MissingFileGivesEmptyHistories) {
  QTemporaryDir folder;
  Histories loaded{QStringList{"old"}, {}, {}, {}};
  QString error;
  // A missing file counts as success with empty lists; a path that exists but cannot be read, as
  // below, is an error.
  EXPECT_TRUE(load_histories(folder.filePath("none.ini"), loaded, error));
  EXPECT_EQ(loaded, Histories{});
}

TEST(History, FailuresAreReported) {
  QTemporaryDir folder;
  QString error;
  // Saving does not create missing folders.
  EXPECT_FALSE(save_histories(folder.filePath("no/such/folder/vorlixide.ini"), {}, error));
  EXPECT_TRUE(error.contains("no/such/folder/vorlixide.ini")) << error.toStdString();

  error.clear();
  Histories loaded;
  EXPECT_FALSE(load_histories(folder.path(), loaded, error));  // a folder, not a file
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace vorlix
