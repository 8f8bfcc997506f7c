// Taking a run back: the record of what it changed, and undo refusing when a
// file was changed since. The runs here are made by hand, as tolvar would.
#include <gtest/gtest.h>

#include "frontend/undo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace vorlix {
namespace {

void write_all(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray read_all(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList names_in(const QString& folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// a -> b, then c -> a (the name a was free again): undo must put c back
// before a can go back.
TEST(Undo, RenameChainsGoBack) {
  QTemporaryDir work;
  const QString folder = work.filePath("f");
  ASSERT_TRUE(QDir().mkpath(folder));
  write_all(folder + "/a", "A");
  write_all(folder + "/c", "C");
  ChangeRecord record = ChangeRecord::before_run({}, {folder}, {work.filePath("store")});
  ASSERT_TRUE(QFile::rename(folder + "/a", folder + "/b"));
  ASSERT_TRUE(QFile::rename(folder + "/c", folder + "/a"));
  record.after_run();
  EXPECT_EQ(record.summary(), (QStringList{"umbenannt: " + folder + "/c → " + folder + "/a",
                                           "umbenannt: " + folder + "/a → " + folder + "/b"}));
  ASSERT_TRUE(record.can_undo());
  EXPECT_EQ(record.undo(), QString());
  EXPECT_EQ(names_in(folder), (QStringList{"a", "c"}));
  EXPECT_EQ(read_all(folder + "/a"), "A");
  EXPECT_EQ(read_all(folder + "/c"), "C");
}

// Changed and created files go back; a file changed since blocks all of it.
TEST(Undo, ChangedAndCreatedFiles) {
  QTemporaryDir work;
  const QString changed = work.filePath("changed.txt");
  const QString created = work.filePath("created.txt");
  const QString untouched = work.filePath("same.txt");
  write_all(changed, "old\r\n");
  write_all(untouched, "same");
  const BackupStore store{work.filePath("store")};
  ChangeRecord record = ChangeRecord::before_run({changed, created, untouched}, {}, store);
  write_all(changed, "new\r\n");
  write_all(created, "made");
  record.after_run();
  EXPECT_EQ(record.summary(), (QStringList{QString::fromUtf8("geändert: ") + changed,
                                           "neu: " + created}));
  ASSERT_EQ(QDir(store.folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

  QThread::msleep(20);  // a later modification time
  write_all(created, "edited");
  EXPECT_TRUE(record.undo().contains(created));
  EXPECT_EQ(read_all(changed), "new\r\n");  // nothing was touched
  write_all(created, "made");
  // Same bytes again, but not the file the run left: still refused.
  EXPECT_TRUE(record.undo().contains(created));
  QFile::remove(created);  // gone is changed too
  EXPECT_FALSE(record.undo().isEmpty());
  EXPECT_EQ(read_all(changed), "new\r\n");
}

// A file too big for the store is not kept, and the run cannot be taken back.
TEST(Undo, TooBigForTheStore) {
  QTemporaryDir work;
  const QString file = work.filePath("big.txt");
  write_all(file, QByteArray(100, 'x'));
  ChangeRecord record = ChangeRecord::before_run({file}, {}, {work.filePath("store"), 50});
  write_all(file, "y");
  record.after_run();
  EXPECT_FALSE(record.can_undo());
  EXPECT_TRUE(record.undo_blocker().contains(file));
}

}  // namespace
}  // namespace vorlix
