// filecopy(source folder, target folder, routine): finds the files of a
// folder by name and renames them (target folder empty or the same folder)
// or copies them into the target folder, under the names the routine
// gives. Nothing is ever overwritten.
#include "pattern/filecopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "pattern/callback.h"
#include "runtime/diag.h"
#include "runtime/safefile.h"
#include "stdlib/args.h"

namespace tv {

namespace {

std::string joined(const std::string &folder, const std::string &name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The regular files directly in the folder (hidden ones too, no links, no
// subfolders, none of the interpreter's temporary files), in name order;
// false when the folder cannot be read.
bool regular_files(const std::string &folder, std::vector<std::string> &names) {
  DIR *d = ::opendir(folder.c_str());
  if (!d) return false;
  while (dirent *e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == ".." || is_temp_name(name)) continue;
    struct stat st;
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      names.push_back(std::move(name));
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return true;
}

bool same_folder(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool exists(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A new name must name a file in the target folder itself.
bool acceptable_name(const std::string &name) {
  return name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Creates the folder and its missing parents; 0 or the error number.
int make_folders(const std::string &path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return errno;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// Renames without replacing; `err` gets the reason of a failure.
toutcome rename_new(const std::string &from, const std::string &to, int &err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return toutcome::done;
  err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // No no-replace rename on this file system: look first.
    if (exists(to)) return toutcome::clash;
    if (::rename(from.c_str(), to.c_str()) == 0) return toutcome::done;
    err = errno;
  }
  return err == EEXIST ? toutcome::clash : toutcome::failed;
}

}  // namespace

toutcome copy_to_new(const std::string &from, const std::string &to, int &err) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    err = errno;
    return toutcome::failed;
  }
  struct stat st;
  ::fstat(in, &st);
  tsafefile copy(to, st.st_mode & 0777);
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      ::close(in);
      return toutcome::failed;
    }
    if (n == 0) break;
    copy.out().write(std::string_view(buf, static_cast<size_t>(n)));
    copy.check();
  }
  ::close(in);
  copy.out().flush();
  copy.check();
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(copy.fd(), times);
  return copy.commit_new() ? toutcome::done : toutcome::clash;
}

namespace {

// What a dry run says instead of renaming or copying: the outcome the
// real run would have, as far as it can be told without trying.
toutcome preview(bool renaming, const std::string &from, const std::string &to, int &err) {
  const std::string folder = to.substr(0, to.rfind('/') + 1);
  if (::access(from.c_str(), renaming ? F_OK : R_OK) != 0 ||
      (renaming && ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)) {
    err = errno;
    return toutcome::failed;
  }
  outln("Probelauf: " + from + (renaming ? " wird umbenannt in " : " wird kopiert nach ") + to);
  return toutcome::done;
}

}  // namespace

ref<tval> bi_filecopy(tvallist *args) {
  const std::string source = getstringpar(args, 0)->text;
  const std::string target = getstringpar(args, 1)->text;
  ref<tfuncentry> routine = routinearg(args, 2);
  if (!routine) {
    errorreport(M::parameter_wrong);
    return nullptr;
  }
  if (!check_routine(*routine, tcallshape::string_in_var_out)) return nullptr;

  const std::string from = source.empty() ? std::string(".") : source;
  std::vector<std::string> names;
  if (!regular_files(from, names)) {
    outln("Verzeichnis " + source + " nicht gefunden");
    return nullptr;
  }
  const bool renaming = target.empty() || same_folder(from, target);
  bool folder_ready = renaming;
  std::set<std::string> taken;  // new names given in this run
  std::set<std::string> vacated;  // old names a dry run has renamed away
  const bool dry = dry_run();
  // Whether the name is in use (in a dry run as if the renames so far had
  // been done).
  auto inuse = [&](const std::string &newname, const std::string &to) {
    return taken.count(newname) || (exists(to) && !(renaming && vacated.count(newname)));
  };
  int64_t moved = 0, skipped = 0;
  tstringcallback callback(routine);
  for (const std::string &name : names) {
    std::string newname = callback.call(name);
    if (newname.empty() || newname == name) continue;
    const std::string head = name + " -> " + newname;
    const std::string shownold = joined(source, name);
    if (!acceptable_name(newname)) {
      outln(dry ? "Probelauf: " + shownold + " bleibt: kein gueltiger Dateiname"
                : head + " abgelehnt: kein gueltiger Dateiname");
      ++skipped;
      continue;
    }
    if (!folder_ready && !dry) {
      if (int err = make_folders(target)) {
        outln("Verzeichnis " + target + " kann nicht angelegt werden: " + std::strerror(err));
        break;
      }
      folder_ready = true;
    }
    const std::string to = joined(renaming ? from : target, newname);
    int err = 0;
    toutcome r = inuse(newname, to) ? toutcome::clash
                 : dry              ? preview(renaming, shownold, joined(renaming ? source : target, newname), err)
                 : renaming         ? rename_new(joined(from, name), to, err)
                                    : copy_to_new(joined(from, name), to, err);
    // (a dry run has reported a done one already)
    const std::string skip = dry ? "Probelauf: " + shownold + " bleibt: " : head + " ";
    switch (r) {
      case toutcome::done:
        if (!dry) outln(head);
        taken.insert(newname);
        vacated.insert(name);
        ++moved;
        break;
      case toutcome::clash:
        outln(skip + (dry ? "" : "uebersprungen: ") + newname + " existiert schon");
        ++skipped;
        break;
      case toutcome::failed:
        outln(skip + (dry ? "" : "fehlgeschlagen: ") + std::strerror(err));
        ++skipped;
        break;
    }
  }
  outln(std::to_string(moved) + (renaming ? " umbenannt, " : " kopiert, ") + std::to_string(skipped) +
        " uebersprungen");
  return nullptr;
}

}  // namespace tv
