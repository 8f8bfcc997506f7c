// Replacing a file through a temporary file and a rename, the list of open
// temporary files, and the dry run's report.
#include "runtime/safefile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "runtime/object.h"

namespace tv {

namespace {

bool g_dryrun = false;

// Temporary files are named ".tolvar-" and six random characters: short,
// so that a target name of any allowed length works, and never like a
// file a script made.
constexpr std::string_view kTempPrefix = ".tolvar-";
constexpr size_t kTempNameLength = kTempPrefix.size() + 6;

// The names of the open temporary files, for the way out of the process.
// A slot holds a pointer to the name kept by its tsafefile; a handler
// reads each slot with one load.
constexpr int kTempSlots = 64;
std::atomic<const char *> g_temps[kTempSlots];

int take_slot(const char *name) {
  for (int i = 0; i < kTempSlots; ++i) {
    const char *none = nullptr;
    if (g_temps[i].compare_exchange_strong(none, name)) return i;
  }
  fault("Zu viele Dateien werden gleichzeitig geschrieben");
}

void free_slot(int &slot) {
  if (slot >= 0) g_temps[slot].store(nullptr);
  slot = -1;
}

std::string reason(int err) { return std::strerror(err); }

std::string folderof(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path a write to `path` reaches: symbolic links are followed, also
// to a name that does not exist yet. A device or a pipe is used as named
// (its links may not name a path, as /dev/stdout's do). After too many
// links the path is still a link, and opening it reports the loop.
std::string followlinks(std::string path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return path;
    char *real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    path = real;
    std::free(real);
    return path;
  }
  for (int i = 0; i < 40; ++i) {
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0) return path;
    std::string to(buf, static_cast<size_t>(n));
    path = to[0] == '/' ? to : folderof(path) + to;
  }
  return path;
}

// The descriptor a name like /dev/stdout or /dev/fd/2 stands for, or -1.
// Such a name is the process's own output, written to where it stands,
// never replaced.
int descriptorof(const std::string &name) {
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (const char *prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const size_t n = std::strlen(prefix);
    if (name.compare(0, n, prefix) != 0 || name.size() == n || name.size() > n + 4) continue;
    if (name.find_first_not_of("0123456789", n) != std::string::npos) continue;
    return std::atoi(name.c_str() + n);
  }
  return -1;
}

mode_t current_umask() {
  mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

// The whole content of a descriptor from its start; false on a read error.
bool readall(int fd, std::string &text) {
  char buf[65536];
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buf, static_cast<size_t>(n));
    at += n;
  }
}

// The lines of a text with their line ends (LF, CR LF or CR).
std::vector<std::string_view> splitlines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
      end = text.size();
    } else {
      end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    }
    lines.push_back(text.substr(from, end - from));
    from = end;
  }
  return lines;
}

std::string_view withoutend(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// One step of a line difference: a line of the old text dropped, one of
// the new text added, or a line both share.
enum class tstep : uint8_t { keep, drop, add };

// The shortest edit script from a to b (Myers' greedy algorithm). Beyond
// kMaxEdits differences the search would cost too much memory; then the
// script drops every line and adds every line, which is still correct.
std::vector<tstep> editscript(const std::vector<std::string_view> &a, const std::vector<std::string_view> &b) {
  constexpr int64_t kMaxEdits = 2000;
  const int64_t n = static_cast<int64_t>(a.size()), m = static_cast<int64_t>(b.size());
  const int64_t maxd = std::min(n + m, kMaxEdits);
  std::vector<std::vector<int64_t>> trace;  // the furthest x per diagonal k, for each d
  std::vector<int64_t> v(static_cast<size_t>(2 * maxd + 3), 0);
  const int64_t off = maxd + 1;
  int64_t found = -1;
  for (int64_t d = 0; d <= maxd && found < 0; ++d) {
    for (int64_t k = -d; k <= d; k += 2) {
      int64_t x = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]) ? v[off + k + 1] : v[off + k - 1] + 1;
      int64_t y = x - k;
      while (x < n && y < m && a[static_cast<size_t>(x)] == b[static_cast<size_t>(y)]) ++x, ++y;
      v[off + k] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
    trace.emplace_back(v.begin() + (off - d), v.begin() + (off + d + 1));
  }
  std::vector<tstep> steps;
  if (found < 0) {
    steps.assign(static_cast<size_t>(n), tstep::drop);
    steps.insert(steps.end(), static_cast<size_t>(m), tstep::add);
    return steps;
  }
  // Back from the end: each d undoes one step and the shared run before it.
  int64_t x = n, y = m;
  for (int64_t d = found; d > 0; --d) {
    const std::vector<int64_t> &prev = trace[static_cast<size_t>(d - 1)];
    auto at = [&](int64_t k) { return prev[static_cast<size_t>(k + d - 1)]; };
    const int64_t k = x - y;
    const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
    const int64_t pk = down ? k + 1 : k - 1;
    const int64_t px = at(pk), py = px - pk;
    while (x > px + (down ? 0 : 1) && y > py + (down ? 1 : 0)) {
      steps.push_back(tstep::keep);
      --x, --y;
    }
    steps.push_back(down ? tstep::add : tstep::drop);
    x = px, y = py;
  }
  while (x > 0 && y > 0) {
    steps.push_back(tstep::keep);
    --x, --y;
  }
  return {steps.rbegin(), steps.rend()};
}

}  // namespace

void set_dry_run(bool on) { g_dryrun = on; }
bool dry_run() { return g_dryrun; }

bool is_temp_name(std::string_view name) {
  return name.size() == kTempNameLength && name.substr(0, kTempPrefix.size()) == kTempPrefix;
}

void remove_temp_files() {
  for (auto &slot : g_temps)
    if (const char *name = slot.load()) ::unlink(name);
}

int open_temp_files() {
  int n = 0;
  for (auto &slot : g_temps)
    if (slot.load()) ++n;
  return n;
}

tsafefile::tsafefile(const std::string &target, mode_t mode) : target_(target), final_(followlinks(target)) {
  auto cannotmake = [&](int err) { fault("Datei '" + target_ + "' kann nicht angelegt werden: " + reason(err)); };
  if (target_.empty()) cannotmake(ENOENT);
  if (int own = descriptorof(target_); own >= 0) {
    fd_ = ::fcntl(own, F_DUPFD_CLOEXEC, 3);
    if (fd_ < 0) cannotmake(errno);
    outflush();  // what the console holds comes first
    direct_ = true;
    out_ = std::make_unique<ttextout>(fd_, false);
    return;
  }
  // The target is opened for writing as `rewrite` would open it (without
  // emptying it): what that refuses is refused here too, before anything
  // is written.
  struct stat st {};
  const bool exists = ::stat(final_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) cannotmake(errno);
  if (exists && S_ISDIR(st.st_mode)) cannotmake(EISDIR);
  if (exists) {
    int fd = ::open(final_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) cannotmake(errno);
    if (!S_ISREG(st.st_mode)) {
      // A device or a pipe is written to, as `rewrite` would (in a dry run
      // too: that changes nothing on disk); it cannot be replaced.
      ::fcntl(fd, F_SETFL, 0);
      fd_ = fd;
      direct_ = true;
      out_ = std::make_unique<ttextout>(fd_, false);
      return;
    }
    ::close(fd);
  }
  if (g_dryrun) {
    // The real run needs to make a file in the folder.
    const std::string folder = folderof(final_);
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) cannotmake(errno);
    // The content goes to memory and is compared at the commit.
    fd_ = ::memfd_create("tolvar-probelauf", MFD_CLOEXEC);
    if (fd_ < 0) cannotmake(errno);
    out_ = std::make_unique<ttextout>(fd_, false);
    return;
  }
  temp_ = folderof(final_) + std::string(kTempPrefix) + "XXXXXX";
  slot_ = take_slot(temp_.c_str());  // mkstemp fills in the name in place
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    const int err = errno;
    free_slot(slot_);
    temp_.clear();
    cannotmake(err);
  }
  ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
  mode_t want = mode & ~current_umask() & 0777;
  if (exists) {
    want = st.st_mode & 07777;
    // The new file belongs to whoever runs the script; where the old
    // owner or group cannot be kept, the set-ID bits would hand that
    // user's rights to the file's old users, so they go.
    struct stat now {};
    ::fstat(fd_, &now);
    if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(fd_, st.st_uid, st.st_gid) != 0)
      (void)::fchown(fd_, -1, st.st_gid);
    ::fstat(fd_, &now);
    if (now.st_uid != st.st_uid) want &= ~mode_t(S_ISUID | S_ISGID);
    if (now.st_gid != st.st_gid) want &= ~mode_t(S_ISGID);
  }
  ::fchmod(fd_, want);
  out_ = std::make_unique<ttextout>(fd_, false);
}

tsafefile::~tsafefile() {
  if (done_) return;
  out_.reset();  // its buffer goes to the file about to be removed, not to a reused descriptor
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  free_slot(slot_);
}

void tsafefile::writefault(int err) {
  fault("Datei '" + target_ + "' konnte nicht geschrieben werden: " + reason(err));
}

void tsafefile::check() {
  if (out_->failed()) writefault(out_->error());
}

// Writes out what is buffered; the file stays open in a dry run, to be
// read back.
void tsafefile::finish() {
  if (!out_->flush()) writefault(out_->error());
  const bool preview = g_dryrun && !direct_;
  if (preview) return;
  if (!direct_ && ::fsync(fd_) != 0 && errno != EINVAL) writefault(errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) writefault(errno);
}

void tsafefile::commit() {
  finish();
  if (direct_) {
    // written where it stands
  } else if (g_dryrun) {
    report_dry_run();
  } else if (::rename(temp_.c_str(), final_.c_str()) != 0) {
    writefault(errno);
  }
  done_ = true;
  if (fd_ >= 0) ::close(fd_);
  free_slot(slot_);
}

bool tsafefile::commit_new() {
  finish();
  if (g_dryrun) {
    // (callers report what they would do themselves)
    ::close(fd_);
    fd_ = -1;
    done_ = true;
    return true;
  }
  int err = 0;
  if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, final_.c_str(), RENAME_NOREPLACE) == 0) {
    done_ = true;
  } else if ((err = errno) == EINVAL || err == ENOSYS) {
    // A file system without the no-replace rename: a hard link fails
    // when the name exists, just the same.
    if (::link(temp_.c_str(), final_.c_str()) == 0) {
      ::unlink(temp_.c_str());
      done_ = true;
    } else {
      err = errno;
    }
  }
  if (!done_ && (err == EPERM || err == EOPNOTSUPP)) {
    // Nor hard links: look first, then rename.
    struct stat st;
    if (::lstat(final_.c_str(), &st) == 0) return false;
    if (::rename(temp_.c_str(), final_.c_str()) != 0) writefault(errno);
    done_ = true;
  }
  if (done_) {
    free_slot(slot_);
    return true;
  }
  if (err == EEXIST) return false;
  writefault(err);
}

void tsafefile::report_dry_run() {
  constexpr size_t kShownLines = 500;
  std::string newtext, oldtext;
  if (!readall(fd_, newtext)) writefault(errno);
  struct stat st {};
  const bool exists = ::stat(final_.c_str(), &st) == 0;
  if (!exists) {
    outln("Probelauf: " + target_ + " wird neu angelegt");
  } else {
    int fd = ::open(final_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !readall(fd, oldtext)) {
      const int err = errno;
      if (fd >= 0) ::close(fd);
      fault("Datei '" + target_ + "' konnte nicht gelesen werden: " + reason(err));
    }
    ::close(fd);
    if (oldtext == newtext) {
      outln("Probelauf: " + target_ + " bleibt unveraendert");
      return;
    }
    outln("Probelauf: " + target_ + " wird geaendert");
  }
  for (const std::string &line : dry_run_difference(oldtext, newtext, kShownLines)) outln(line);
}

std::vector<std::string> dry_run_difference(std::string_view oldtext, std::string_view newtext, size_t limit) {
  const std::vector<std::string_view> a = splitlines(oldtext), b = splitlines(newtext);
  std::vector<std::string> shown;
  size_t more = 0;
  auto show = [&](char sign, size_t number, std::string_view line) {
    if (shown.size() < limit)
      shown.push_back(std::string(1, sign) + " " + std::to_string(number) + ": " + std::string(withoutend(line)));
    else
      ++more;
  };
  if (a.size() == b.size()) {
    // As many lines as before: compared line by line.
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      show('-', i + 1, a[i]);
      show('+', i + 1, b[i]);
    }
  } else {
    // Otherwise the shortest difference, each run of changes as its
    // dropped lines and then its added lines.
    size_t x = 0, y = 0;
    std::vector<tstep> steps = editscript(a, b);
    for (size_t i = 0; i < steps.size();) {
      if (steps[i] == tstep::keep) {
        ++x, ++y, ++i;
        continue;
      }
      size_t j = i, dropped = 0;
      for (; j < steps.size() && steps[j] != tstep::keep; ++j) dropped += steps[j] == tstep::drop;
      for (size_t k = 0; k < dropped; ++k, ++x) show('-', x + 1, a[x]);
      for (size_t k = i; k < j; ++k)
        if (steps[k] == tstep::add) show('+', y + 1, b[y]), ++y;
      i = j;
    }
  }
  if (more > 0) shown.push_back("Probelauf: " + std::to_string(more) + " weitere Zeilen");
  return shown;
}

}  // namespace tv
