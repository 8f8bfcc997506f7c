// Buffered text input and output over file descriptors: the console and the
// text files of scripts share them. Reading accepts LF, CR LF and CR line
// ends; bytes pass through unchanged.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class ttextin {
public:
  ttextin() = default;
  explicit ttextin(int fd, bool owns) : fd_(fd), owns_(owns) {}
  ~ttextin();
  ttextin(const ttextin &) = delete;
  ttextin &operator=(const ttextin &) = delete;

  bool isopen() const { return fd_ >= 0; }
  void close();
  // Next byte without taking it; -1 at the end.
  int peek();
  // The byte k places after the next one without taking anything; -1 when
  // the input ends before it.
  int peekat(size_t k);
  int get();
  bool eof() { return peek() < 0; }
  // Reads the rest of the current line (without its end) and takes the
  // line end; false when the input was already at its end.
  bool readline(std::string &line);
  // The line end the last readline took: "\r\n", "\n", "\r", or "" for
  // a last line without one.
  std::string_view lastend() const { return kEnds[lastend_]; }
  // Appends the rest of the current line to `text`, leaving its end unread.
  void readrest(std::string &text);
  // Takes everything up to and including the next line end.
  void skipline();
  // The system's error number when a read failed (the input then looks
  // ended); 0 when every read succeeded.
  int error() const { return error_; }

private:
  bool fill();
  int fd_ = -1;
  bool owns_ = false;
  int error_ = 0;
  static constexpr std::string_view kEnds[] = {"", "\n", "\r", "\r\n"};
  uint8_t lastend_ = 0;  // index into kEnds
  char buf_[65536];
  size_t pos_ = 0, len_ = 0;
};

// Writes out what every output holds, from a signal handler on the way out
// of the process.
void drain_outputs();

// Buffered output. The buffer is kept so that a signal handler may write
// out whatever is complete at any moment: bytes are copied first and then
// published by raising the length, and a flush advances `done_` as the
// system takes the bytes. Every open output is on one list, so that the
// end of the process by a signal can write them all (see
// install_exit_signals).
class ttextout {
public:
  ttextout() = default;
  // `name` is the file's name as the script gave it (for messages).
  ttextout(int fd, bool owns, std::string name = {});
  ~ttextout();
  ttextout(const ttextout &) = delete;
  ttextout &operator=(const ttextout &) = delete;

  bool isopen() const { return fd_ >= 0; }
  // Writes what is buffered; false when the system refused it.
  bool flush();
  bool close();
  void write(std::string_view s) {
    if (s.empty()) return;  // (its data may be a null pointer)
    const size_t len = len_.load(std::memory_order_relaxed);
    if (s.size() <= kCapacity - len) {
      std::memcpy(buf_.get() + len, s.data(), s.size());
      len_.store(len + s.size(), std::memory_order_release);
      if (immediate_) flush();
    } else {
      writelong(s);
    }
  }
  void put(char c) { write(std::string_view(&c, 1)); }
  // Immediate: every write goes out at once (a terminal).
  void setimmediate(bool on) { immediate_ = on; }
  bool failed() const { return failed_; }
  // The system's error number of the first failed write, 0 when none.
  int error() const { return error_; }
  // "Datei 'name' konnte nicht geschrieben werden: reason" (the console
  // says "Standardausgabe" instead of a file).
  std::string failuretext() const;

private:
  static constexpr size_t kCapacity = 1 << 16;
  void writelong(std::string_view s);
  friend void drain_outputs();
  int fd_ = -1;
  bool owns_ = false;
  bool failed_ = false;
  bool immediate_ = false;
  int error_ = 0;
  std::string name_;
  std::unique_ptr<char[]> buf_{new char[kCapacity]};
  std::atomic<size_t> len_{0};   // bytes in the buffer
  std::atomic<size_t> done_{0};  // of these, bytes the system has taken
  ttextout *prev_ = nullptr, *next_ = nullptr;
};

// Ends the process on SIGINT, SIGTERM and SIGHUP after removing the
// temporary files of unfinished replacements and writing out every
// buffered output; the exit status is 128 + the signal's number. A second
// signal while that output is blocked ends the process at once. Signals
// that were ignored when the process started stay ignored. SIGXFSZ is
// ignored: a write beyond the file-size limit fails and is reported. An
// exception that nothing catches ends the process the same way, named on
// standard error.
void install_exit_signals();

// The interpreter's standard input and output. Everything the interpreter
// writes to the console goes through `console_out`; reading the console
// first flushes it so that prompts appear before the input is awaited.
ttextin &console_in();
ttextout &console_out();
inline void out(std::string_view s) { console_out().write(s); }
inline void outln(std::string_view s = {}) {
  console_out().write(s);
  console_out().put('\n');
}
void outflush();

// Where compile messages and run-time faults go: the console itself at the
// prompt, standard error in a plain script run (standard output then holds
// only what the script writes). `reportln` writes one line there; on
// standard error the console is written out first, so both appear in order.
void set_reports_to_stderr(bool on);
bool reports_to_stderr();
void report(std::string_view s);
void reportln(std::string_view s = {});
// Writes out the report stream (at the end of a report).
void reportflush();
// Reads one console line after flushing the output; false at the end of input.
bool console_readline(std::string &line);

// The `>` prompt: writes the prompt and reads one line, through the line
// editor when one is installed (the console is a terminal).
using tlineeditor = bool (*)(const std::string &prompt, std::string &line);
void set_line_editor(tlineeditor editor);
bool console_prompt(const std::string &prompt, std::string &line);

}  // namespace tv
