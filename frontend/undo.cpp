/*
 * Records what a run did to a set of files and folders and puts it back on request. The calls go
 * in order: before_run stamps and copies, after_run compares the disk with those stamps and fills
 * changes_, and undo works through changes_ and empties it. Files named one by one are judged by a
 * hash of their contents, files in watched folders by name and inode. Paths in lost_ have no
 * dependable way back, and one of them is enough to block undo once there are changes.
 */
#include "frontend/undo.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>

namespace vorlix {

namespace {

// An empty result means the file could not be opened; an empty file still gives a full hash.
QByteArray hash_of(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  return hash.result();
}

qint64 folder_size(const QString& folder) {
  qint64 size = 0;
  QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) size += files.nextFileInfo().size();
  return size;
}

// Drops the oldest run folders (their names sort by time) but `keep` until
// the store holds no more than its limit.
void trim_store(const BackupStore& store, const QString& keep) {
  // The listing is sorted by name, so the loop meets the oldest run first and stops as soon as the
  // total fits.
  QStringList runs = QDir(store.folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  qint64 total = folder_size(store.folder);
  for (const QString& run : runs) {
    if (total <= store.limit_bytes) break;
    const QString path = QDir(store.folder).filePath(run);
    if (path == keep) continue;
    total -= folder_size(path);
    QDir(path).removeRecursively();
  }
}

// The stamps carry no hash, so listing a folder reads no file contents; subfolders are not
// entered.
QHash<QString, FileStamp> regular_files(const QString& folder) {
  QHash<QString, FileStamp> files;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries)
    files.insert(entry.fileName(), stamp_of(entry.filePath(), false));
  return files;
}

}  // namespace

FileStamp stamp_of(const QString& path, bool with_hash) {
  FileStamp stamp;
  struct stat st;
  // lstat describes a symbolic link itself, not its target. Any failure, not only a missing file,
  // gives the default stamp with exists false.
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.size = st.st_size;
  // Whole seconds and nanoseconds are joined as milliseconds: 5 s and 250000000 ns give 5250.
  stamp.modified_ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
  stamp.inode = st.st_ino;
  // Only a regular file is read: a pipe would wait for a writer.
  if (with_hash && S_ISREG(st.st_mode)) stamp.hash = hash_of(path);
  return stamp;
}

ChangeRecord ChangeRecord::before_run(const QStringList& files, const QStringList& folders,
                                      const BackupStore& store) {
  ChangeRecord record;
  qint64 needed = 0;
  for (const QString& path : files) {
    // A path listed twice is watched once; otherwise its size would count twice and its change
    // would be recorded twice.
    if (std::any_of(record.files_.begin(), record.files_.end(),
                    [&](const WatchedFile& f) { return f.path == path; }))
      continue;
    record.files_.push_back({path, stamp_of(path, true), {}});
    needed += record.files_.back().before.size;
  }
  for (const QString& folder : folders) record.folders_.push_back({folder, regular_files(folder)});

  // The limit applies to the sum of all sizes, so either every file is considered for copying or
  // none is. Without copies backup_folder_ stays empty.
  if (needed > store.limit_bytes) {
    for (const WatchedFile& file : record.files_)
      if (file.before.exists) record.lost_ << file.path;
    return record;
  }
  // Fixed-width fields in UTC make the names sort by time, which trim_store relies on.
  record.backup_folder_ = QDir(store.folder).filePath(
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
  QDir().mkpath(record.backup_folder_);
  int number = 0;
  for (WatchedFile& file : record.files_) {
    if (!file.before.exists || !QFileInfo(file.path).isFile()) continue;
    const QString copy = QDir(record.backup_folder_).filePath(QString::number(++number));
    // Comparing the copy with the earlier stamp also catches a file that changed between stamping
    // and copying.
    if (QFile::copy(file.path, copy) && hash_of(copy) == file.before.hash)
      file.backup = copy;
    else
      record.lost_ << file.path;
  }
  // Trimming comes after copying so that the new copies count towards the limit, while their own
  // folder is spared.
  trim_store(store, record.backup_folder_);
  return record;
}

void ChangeRecord::after_run() {
  changes_.clear();
  for (const WatchedFile& file : files_) {
    const FileStamp now = stamp_of(file.path, true);
    if (!now.exists) {
      if (file.before.exists) lost_ << file.path;
      continue;
    }
    if (!file.before.exists)
      changes_.push_back({Kind::Created, file.path, {}, {}, now});
    else if (now.hash != file.before.hash)
      changes_.push_back({Kind::Changed, file.path, {}, file.backup, now});
    else if (!file.backup.isEmpty())
      QFile::remove(file.backup);  // unchanged: its copy is not needed
  }
  for (const WatchedFolder& folder : folders_) {
    const QHash<QString, FileStamp> after = regular_files(folder.path);
    // Inodes survive a rename within a file system, so this map leads from a file found now to its
    // former name.
    QHash<quint64, QString> before_by_inode;
    for (auto it = folder.before.begin(); it != folder.before.end(); ++it)
      before_by_inode.insert(it->inode, it.key());
    QStringList names = after.keys();
    names.sort();
    for (const QString& name : names) {
      const FileStamp& now = after[name];
      const auto was = folder.before.find(name);
      // The same name with the same inode is no rename; changed contents are noticed only for
      // files in files_.
      if (was != folder.before.end() && was->inode == now.inode) continue;
      const QString path = QDir(folder.path).filePath(name);
      // The file that had this one's inode before, under a name that is gone
      // or now another file's: a rename.
      const QString old_name = before_by_inode.value(now.inode);
      const bool moved = !old_name.isEmpty() && (!after.contains(old_name) ||
                                                 after[old_name].inode != now.inode);
      // The file is stamped again with a hash because undo compares whole stamps, and those of the
      // listing have none.
      if (moved)
        changes_.push_back({Kind::Renamed, path, QDir(folder.path).filePath(old_name), {},
                            stamp_of(path, true)});
      else if (was == folder.before.end())
        changes_.push_back({Kind::Created, path, {}, {}, stamp_of(path, true)});
    }
  }
  // The test for an empty name matters: QDir of an empty string means the current directory.
  if (!backup_folder_.isEmpty() && QDir(backup_folder_).isEmpty())
    QDir(backup_folder_).removeRecursively();
}

QString ChangeRecord::undo_blocker() const {
  for (const Change& change : changes_)
    if (change.kind == Kind::Changed && change.backup.isEmpty())
      return QString::fromUtf8("Von %1 konnte keine Kopie behalten werden (zu groß für den "
                               "Sicherungsordner oder nicht lesbar).")
          .arg(change.path);
  // Lost files matter only when there are changes, since without any there is nothing to undo.
  if (!lost_.isEmpty() && !changes_.empty())
    return QString::fromUtf8("%1 ist nach dem Lauf nicht mehr da.").arg(lost_.first());
  return {};
}

QStringList ChangeRecord::summary() const {
  QStringList lines;
  for (const Change& change : changes_) {
    switch (change.kind) {
      case Kind::Changed: lines << QString::fromUtf8("geändert: %1").arg(change.path); break;
      case Kind::Created: lines << QString::fromUtf8("neu: %1").arg(change.path); break;
      case Kind::Renamed:
        lines << QString::fromUtf8("umbenannt: %1 → %2").arg(change.old_path, change.path);
        break;
    }
  }
  return lines;
}

QString ChangeRecord::undo() {
  if (changes_.empty()) return QString::fromUtf8("Es gibt nichts zurückzunehmen.");
  const QString blocker = undo_blocker();
  if (!blocker.isEmpty()) return blocker;
  // Nothing is touched unless every file is as the run left it.
  for (const Change& change : changes_) {
    // The comparison covers size, time, inode and hash, so even a rewrite with identical contents
    // stops the undo.
    if (stamp_of(change.path, true) != change.after)
      return QString::fromUtf8("%1 wurde nach dem Lauf verändert; nichts wurde "
                               "zurückgenommen.")
          .arg(change.path);
    // An old name may be held by another renamed file. If b became a and c became b, b exists now
    // but is free once c is restored.
    const bool freed_by_undo =
        std::any_of(changes_.begin(), changes_.end(),
                    [&](const Change& other) { return other.path == change.old_path; });
    if (change.kind == Kind::Renamed && QFileInfo::exists(change.old_path) && !freed_by_undo)
      return QString::fromUtf8("%1 gibt es inzwischen wieder; nichts wurde zurückgenommen.")
          .arg(change.old_path);
  }
  QStringList failed;
  // The pointers refer to elements of changes_, which must stay unaltered until the last of them
  // has been used.
  std::vector<const Change*> renames;
  for (const Change& change : changes_) {
    switch (change.kind) {
      case Kind::Changed: {
        QFile copy(change.backup);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves the target as it was.
        QSaveFile file(change.path);
        const bool done = copy.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly) &&
                          file.write(copy.readAll()) == copy.size() && file.commit();
        if (!done) failed << change.path;
        break;
      }
      case Kind::Created:
        if (!QFile::remove(change.path)) failed << change.path;
        break;
      case Kind::Renamed: renames.push_back(&change); break;
    }
  }
  // A rename may have taken a name another file had before, so each goes back
  // once its old name is free.
  for (bool progress = true; progress && !renames.empty();) {
    progress = false;
    // With a from b and b from c, the first pass skips a because b exists and moves b to c; the
    // second moves a to b. A pass without progress ends the loop, and what remains counts as
    // failed.
    for (auto it = renames.begin(); it != renames.end();) {
      if (QFileInfo::exists((*it)->old_path)) {
        ++it;
        continue;
      }
      if (!QFile::rename((*it)->path, (*it)->old_path)) failed << (*it)->path;
      // A failed rename is dropped from the list too, so it is reported once and the list shrinks
      // with each attempt.
      it = renames.erase(it);
      progress = true;
    }
  }
  for (const Change* change : renames) failed << change->path;
  // The record is emptied even after partial failure, so a second undo finds nothing to do.
  changes_.clear();
  if (!failed.isEmpty())
    return QString::fromUtf8("Nicht zurückgenommen werden konnte: %1").arg(failed.join(", "));
  return {};
}

}  // namespace vorlix
