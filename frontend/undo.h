// Taking back the last run: before a run the files it may change in place or
// create are noted (and copies of those that exist kept in the data folder),
// and the folders whose files it may rename; after the run the differences
// are what changed. Undo puts everything back, but only when none of the
// changed files was touched since the run.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorlix {

// What identifies one state of a file.
struct FileStamp {
  bool exists = false;
  qint64 size = 0;
  qint64 modified_ms = 0;
  quint64 inode = 0;
  QByteArray hash;  // of the contents; only for the files watched one by one

  bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(const QString& path, bool with_hash);

// The kept copies: one folder per run in the store, the oldest runs dropped
// first once the store holds more than its limit.
struct BackupStore {
  QString folder;
  qint64 limit_bytes = 256LL * 1024 * 1024;
};

class ChangeRecord {
 public:
  enum class Kind { Changed, Created, Renamed };
  struct Change {
    Kind kind;
    QString path;      // the file now (the new name of a rename)
    QString old_path;  // a rename's old name
    QString backup;    // a changed file's kept copy; empty when none was kept
    FileStamp after;   // the file as the run left it
  };

  ChangeRecord() = default;

  // Notes the state before a run: `files` may be changed in place or created,
  // `folders` may get files renamed or created in them. Keeps copies of the
  // existing files in a new folder of the store.
  static ChangeRecord before_run(const QStringList& files, const QStringList& folders,
                                 const BackupStore& store);

  // Compares with the state after the run.
  void after_run();

  const std::vector<Change>& changes() const { return changes_; }
  // Why the run cannot be taken back (a copy too big for the store, a file
  // that went away); empty when it can.
  QString undo_blocker() const;
  bool can_undo() const { return !changes_.empty() && undo_blocker().isEmpty(); }
  // One line per change, for the window.
  QStringList summary() const;

  // Takes the run back. Returns an error message and changes nothing when a
  // file was changed since the run; afterwards the record is empty.
  QString undo();

 private:
  struct WatchedFile {
    QString path;
    FileStamp before;
    QString backup;
  };
  struct WatchedFolder {
    QString path;
    QHash<QString, FileStamp> before;  // name -> stamp, regular files only
  };
  std::vector<WatchedFile> files_;
  std::vector<WatchedFolder> folders_;
  std::vector<Change> changes_;
  QStringList lost_;  // files the run removed or that could not be kept
  QString backup_folder_;
};

}  // namespace vorlix
