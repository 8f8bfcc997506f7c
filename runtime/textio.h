// Buffered text input and output over file descriptors: the console and the
// text files of scripts share them. Reading accepts LF, CR LF and CR line
// ends; bytes pass through unchanged.
#pragma once

#include <cstdint>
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
  int get();
  bool eof() { return peek() < 0; }
  // Reads the rest of the current line (without its end) and takes the
  // line end; false when the input was already at its end.
  bool readline(std::string &line);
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
  char buf_[65536];
  size_t pos_ = 0, len_ = 0;
};

class ttextout {
public:
  ttextout() = default;
  explicit ttextout(int fd, bool owns) : fd_(fd), owns_(owns) {}
  ~ttextout();
  ttextout(const ttextout &) = delete;
  ttextout &operator=(const ttextout &) = delete;

  bool isopen() const { return fd_ >= 0; }
  // Writes what is buffered; false when the system refused it.
  bool flush();
  bool close();
  void write(std::string_view s) {
    if (buf_.size() + s.size() > kLimit) flush();
    buf_.append(s);
    if (buf_.size() > kLimit) flush();
  }
  void put(char c) {
    buf_.push_back(c);
    if (buf_.size() > kLimit) flush();
  }
  bool failed() const { return failed_; }
  // The system's error number of the first failed write, 0 when none.
  int error() const { return error_; }

private:
  static constexpr size_t kLimit = 1 << 16;
  int fd_ = -1;
  bool owns_ = false;
  bool failed_ = false;
  int error_ = 0;
  std::string buf_;
};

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
// Reads one console line after flushing the output; false at the end of input.
bool console_readline(std::string &line);

}  // namespace tv
