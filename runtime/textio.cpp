// Buffered descriptor input and output, and the console pair.
#include "runtime/textio.h"

#include "runtime/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "runtime/safefile.h"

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
    // Ctrl-C at the prompt: the input looks ended for now (the run ends
    // at its next step; a prompt line is dropped).
    if (n < 0 && errno == EINTR && interrupt_pending()) return false;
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

int ttextin::peekat(size_t k) {
  while (pos_ + k >= len_) {
    if (fd_ < 0 || k >= sizeof buf_) return -1;
    if (pos_ > 0) {  // keep the unread bytes at the front
      std::memmove(buf_, buf_ + pos_, len_ - pos_);
      len_ -= pos_;
      pos_ = 0;
    }
    ssize_t n = ::read(fd_, buf_ + len_, sizeof buf_ - len_);
    if (n < 0 && errno == EINTR && interrupt_pending()) return -1;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    if (n <= 0) return -1;
    len_ += static_cast<size_t>(n);
  }
  return static_cast<unsigned char>(buf_[pos_ + k]);
}

int ttextin::get() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

void ttextin::readrest(std::string &text) {
  for (;;) {
    if (pos_ >= len_ && !fill()) return;
    // The next line end in the buffer: the first LF, unless a CR comes
    // before it (two library scans instead of a loop over the bytes).
    const char *from = buf_ + pos_;
    const char *lf = static_cast<const char *>(std::memchr(from, '\n', len_ - pos_));
    size_t n = lf ? static_cast<size_t>(lf - from) : len_ - pos_;
    if (const void *cr = std::memchr(from, '\r', n)) n = static_cast<size_t>(static_cast<const char *>(cr) - from);
    text.append(from, n);
    pos_ += n;
    if (pos_ < len_) return;
  }
}

bool ttextin::readline(std::string &line) {
  line.clear();
  lastend_ = 0;
  if (peek() < 0) return false;
  readrest(line);
  const int c = get();
  if (c < 0) return true;  // a last line without its end
  lastend_ = c == '\n' ? 1 : 2;
  if (c == '\r' && peek() == '\n') {
    ++pos_;
    lastend_ = 3;
  }
  return true;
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

namespace {

// The list of every output (see ttextout). Changed only outside signal
// handlers; a handler that interrupts a change sees the list before or
// after it, since each link is one store.
std::atomic<ttextout *> g_outputs{nullptr};
// Set while a flush waits for the system: the signal handler then leaves
// the rest to that flush, which alone knows how far the system got.
volatile std::sig_atomic_t g_flushing = 0;
// The signal that ends the process (0 while none arrived).
volatile std::sig_atomic_t g_endsignal = 0;

[[noreturn]] void end_by_signal() {
  remove_temp_files();
  drain_outputs();
  ::_exit(128 + g_endsignal);
}

}  // namespace

// Writes out the published rest of every output; used only on the way out
// of the process by a signal.
void drain_outputs() {
  for (ttextout *o = g_outputs.load(std::memory_order_relaxed); o; o = o->next_) {
    size_t done = o->done_.load(std::memory_order_relaxed);
    const size_t len = o->len_.load(std::memory_order_acquire);
    while (o->fd_ >= 0 && done < len) {
      ssize_t n = ::write(o->fd_, o->buf_.get() + done, len - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
}

namespace {

// An exception that nothing caught: the output so far is written, the
// temporary files go, and the exception is named before the process ends.
[[noreturn]] void on_terminate() {
  remove_temp_files();
  drain_outputs();
  std::string what = "unbekannte Ausnahme";
  try {
    if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::exception &e) {
    what = e.what();
  } catch (...) {
  }
  const std::string line = "tolvar: interner Fehler: " + what + "\n";
  (void)!::write(2, line.data(), line.size());
  std::abort();
}

void on_end_signal(int sig) {
  if (g_endsignal != 0) ::_exit(128 + g_endsignal);  // a second signal: stop now
  g_endsignal = sig;
  if (g_flushing) return;  // the interrupted flush finishes and ends the process
  end_by_signal();
}

}  // namespace

void install_exit_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_end_signal;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a write that waits for a slow reader returns, so the
  // flush can finish the job; SA_NODEFER: a second signal interrupts a
  // blocked write inside the handler.
  sa.sa_flags = SA_NODEFER;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored by the caller (nohup, a background job) stays ignored.
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
  // A file grown past the size limit makes its write fail (EFBIG), which
  // is reported as a write fault with nothing replaced, instead of ending
  // the process with the file half written.
  struct sigaction ign {};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGXFSZ, &ign, nullptr);
  std::set_terminate(on_terminate);
}

ttextout::ttextout(int fd, bool owns, std::string name) : fd_(fd), owns_(owns), name_(std::move(name)) {
  next_ = g_outputs.load(std::memory_order_relaxed);
  if (next_) next_->prev_ = this;
  g_outputs.store(this, std::memory_order_release);
}

ttextout::~ttextout() {
  close();
  if (prev_)
    prev_->next_ = next_;
  else if (g_outputs.load(std::memory_order_relaxed) == this)
    g_outputs.store(next_, std::memory_order_release);
  if (next_) next_->prev_ = prev_;
}

bool ttextout::flush() {
  const size_t len = len_.load(std::memory_order_relaxed);
  size_t done = done_.load(std::memory_order_relaxed);
  if (fd_ >= 0 && !failed_) {
    g_flushing = 1;
    while (done < len && g_endsignal == 0) {
      ssize_t n = ::write(fd_, buf_.get() + done, len - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = true;
        error_ = n < 0 ? errno : EIO;
        break;
      }
      done += static_cast<size_t>(n);
      done_.store(done, std::memory_order_release);
    }
    g_flushing = 0;
    if (g_endsignal != 0) end_by_signal();
  }
  // Empty the buffer: the length first, so a handler never sees done > 0
  // with the whole buffer published again.
  len_.store(0, std::memory_order_release);
  done_.store(0, std::memory_order_release);
  return !failed_;
}

void ttextout::writelong(std::string_view s) {
  while (!s.empty()) {
    size_t len = len_.load(std::memory_order_relaxed);
    if (len == kCapacity) {
      flush();
      len = 0;
    }
    const size_t n = std::min(s.size(), kCapacity - len);
    std::memcpy(buf_.get() + len, s.data(), n);
    len_.store(len + n, std::memory_order_release);
    s.remove_prefix(n);
  }
  if (immediate_) flush();
}

bool ttextout::close() {
  bool ok = flush();
  if (fd_ >= 0 && owns_ && ::close(fd_) != 0 && ok) {
    failed_ = true;
    error_ = errno;
    ok = false;
  }
  fd_ = -1;
  return ok;
}

std::string ttextout::failuretext() const {
  std::string who = name_.empty() ? std::string("Standardausgabe") : "Datei '" + name_ + "'";
  return who + " konnte nicht geschrieben werden: " + std::strerror(error_ ? error_ : EIO);
}

ttextin &console_in() {
  static ttextin in(0, false);
  return in;
}

ttextout &console_out() {
  static ttextout o(1, false);
  // On a terminal every write appears at once; a pipe or a file is
  // written in large blocks.
  static const bool checked = (o.setimmediate(::isatty(1) == 1), true);
  (void)checked;
  return o;
}

void outflush() { console_out().flush(); }

namespace {
bool g_reports_to_stderr = false;

ttextout &stderr_out() {
  static ttextout e(2, false);
  return e;
}
}  // namespace

void set_reports_to_stderr(bool on) { g_reports_to_stderr = on; }
bool reports_to_stderr() { return g_reports_to_stderr; }

void report(std::string_view s) {
  if (!g_reports_to_stderr) return out(s);
  outflush();
  stderr_out().write(s);
}

void reportln(std::string_view s) {
  report(s);
  report("\n");
}

void reportflush() {
  if (g_reports_to_stderr)
    stderr_out().flush();
  else
    outflush();
}

bool console_readline(std::string &line) {
  outflush();
  return console_in().readline(line);
}

namespace {
tlineeditor g_editor = nullptr;
}  // namespace

void set_line_editor(tlineeditor editor) { g_editor = editor; }

bool console_prompt(const std::string &prompt, std::string &line) {
  if (!g_editor) {
    out(prompt);
    return console_readline(line);
  }
  outflush();
  return g_editor(prompt, line);
}

}  // namespace tv
