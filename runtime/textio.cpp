// Buffered descriptor input and output, and the console pair.
#include "runtime/textio.h"

#include <cerrno>
#include <unistd.h>

namespace tv {

ttextin::~ttextin() { close(); }

void ttextin::close() {
  if (fd_ >= 0 && owns_) ::close(fd_);
  fd_ = -1;
  pos_ = len_ = 0;
}

bool ttextin::fill() {
  if (fd_ < 0) return false;
  for (;;) {
    ssize_t n = ::read(fd_, buf_, sizeof buf_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    if (n <= 0) return false;
    pos_ = 0;
    len_ = static_cast<size_t>(n);
    return true;
  }
}

int ttextin::peek() {
  if (pos_ >= len_ && !fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_]);
}

int ttextin::get() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

bool ttextin::readline(std::string &line) {
  line.clear();
  if (peek() < 0) return false;
  for (;;) {
    if (pos_ >= len_ && !fill()) return true;
    // Scan the buffer for the next line end in one go.
    size_t start = pos_;
    while (pos_ < len_ && buf_[pos_] != '\n' && buf_[pos_] != '\r') ++pos_;
    line.append(buf_ + start, pos_ - start);
    if (pos_ < len_) {
      char c = buf_[pos_++];
      if (c == '\r' && peek() == '\n') ++pos_;
      return true;
    }
  }
}

void ttextin::skipline() {
  for (;;) {
    int c = get();
    if (c < 0 || c == '\n') return;
    if (c == '\r') {
      if (peek() == '\n') get();
      return;
    }
  }
}

ttextout::~ttextout() { close(); }

bool ttextout::flush() {
  if (fd_ < 0) {
    buf_.clear();
    return !failed_;
  }
  size_t done = 0;
  while (done < buf_.size()) {
    ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!failed_) error_ = n < 0 ? errno : ENOSPC;
      failed_ = true;
      break;
    }
    done += static_cast<size_t>(n);
  }
  buf_.clear();
  return !failed_;
}

bool ttextout::close() {
  bool ok = flush();
  if (fd_ >= 0 && owns_ && ::close(fd_) != 0) ok = false;
  fd_ = -1;
  return ok;
}

ttextin &console_in() {
  static ttextin in(0, false);
  return in;
}

ttextout &console_out() {
  static ttextout o(1, false);
  return o;
}

void outflush() { console_out().flush(); }

bool console_readline(std::string &line) {
  outflush();
  return console_in().readline(line);
}

}  // namespace tv
