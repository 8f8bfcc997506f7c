// Writing a file through a temporary file and a rename.
#include "pattern/tempfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "runtime/object.h"

namespace tv {

namespace {

std::string reason(int err) { return std::strerror(err); }

// The folder part of a path, with its final '/', or "" for a bare name.
std::string folderof(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a symbolic link finally points to; the path itself otherwise
// (also when the link points nowhere yet: then the link is replaced).
std::string resolved(const std::string &path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char buf[PATH_MAX];
  if (::realpath(path.c_str(), buf) == nullptr) return path;
  return buf;
}

mode_t current_umask() {
  mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

}  // namespace

ttempfile::ttempfile(const std::string &target, mode_t mode) : target_(target), final_(resolved(target)) {
  struct stat st;
  // A folder cannot be replaced by a file: say so before anything is done.
  if (::stat(final_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    fault("Datei '" + target_ + "' kann nicht angelegt werden: " + reason(EISDIR));
  temp_ = folderof(final_) + ".tolvar-XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) fault("Datei '" + target_ + "' kann nicht angelegt werden: " + reason(errno));
  ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
  mode_t want = ::stat(final_.c_str(), &st) == 0 ? (st.st_mode & 07777) : (mode & ~current_umask());
  ::fchmod(fd_, want);
  out_ = std::make_unique<ttextout>(fd_, false);
}

ttempfile::~ttempfile() {
  if (!done_) {
    out_.reset();  // its buffer goes to the file about to be removed, not to a reused descriptor
    if (fd_ >= 0) ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

void ttempfile::writefault(int err) {
  fault("Datei '" + target_ + "' konnte nicht geschrieben werden: " + reason(err));
}

void ttempfile::check() {
  if (out_->failed()) writefault(out_->error());
}

void ttempfile::finish() {
  if (!out_->flush()) writefault(out_->error());
  if (::fsync(fd_) != 0 && errno != EINVAL) writefault(errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) writefault(errno);
}

void ttempfile::commit() {
  finish();
  if (::rename(temp_.c_str(), final_.c_str()) != 0) writefault(errno);
  done_ = true;
}

bool ttempfile::commit_new() {
  finish();
  if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, final_.c_str(), RENAME_NOREPLACE) == 0) {
    done_ = true;
    return true;
  }
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // A file system without the no-replace rename: a hard link fails
    // when the name exists, just the same.
    if (::link(temp_.c_str(), final_.c_str()) == 0) {
      ::unlink(temp_.c_str());
      done_ = true;
      return true;
    }
    err = errno;
  }
  if (err == EPERM || err == EOPNOTSUPP) {
    // Nor hard links: look first, then rename.
    struct stat st;
    if (::lstat(final_.c_str(), &st) == 0) return false;
    if (::rename(temp_.c_str(), final_.c_str()) == 0) {
      done_ = true;
      return true;
    }
    err = errno;
  }
  if (err == EEXIST) return false;
  writefault(err);
}

}  // namespace tv
