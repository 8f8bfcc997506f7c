// Object stream: an in-memory byte stream, the buffered writer and reader
// that persist object graphs (`writeobject`/`readobject`, used by
// `deepclone`), and the registry that maps class names to factories.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/object.h"

namespace tv {

// A growable block of bytes with one position for reading and writing.
class tmemorystream {
public:
  void write(const void *p, size_t n);
  // Copies up to n bytes from the position on; returns how many it copied.
  size_t read(void *p, size_t n);
  void seek(size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }
  size_t position() const noexcept { return pos_; }
  size_t size() const noexcept { return data_.size(); }
  const std::vector<uint8_t> &bytes() const noexcept { return data_; }

private:
  std::vector<uint8_t> data_;
  size_t pos_ = 0;
};

// Buffered writer. Without a stream it is disabled and every write does
// nothing. The buffer is flushed when full and when the writer is destroyed.
// A string is written as its 4-byte length followed by its bytes.
class tmywriter {
public:
  explicit tmywriter(tmemorystream *stream = nullptr) : stream_(stream), enabled(stream != nullptr) {}
  ~tmywriter() { flush(); }
  tmywriter(const tmywriter &) = delete;
  tmywriter &operator=(const tmywriter &) = delete;

  void writebuffer(const void *p, size_t n);
  void writestring(const std::string &s);
  void writeinteger(int32_t v) { writebuffer(&v, sizeof v); }
  void writedouble(double v) { writebuffer(&v, sizeof v); }
  void writereals(const double *p, int32_t n);
  void writeints(const int32_t *p, int32_t n);
  // "nil", or "Handle" and the index of an object written before, or the
  // class name followed by the object's own `store`.
  void writeobject(const tmyobject *x);
  void flush();

private:
  static constexpr size_t buffersize = 1000;
  tmemorystream *stream_;
  uint8_t buf_[buffersize];
  size_t used_ = 0;

public:
  const bool enabled;
  // Objects written in this pass and their handle numbers. The writer only
  // looks at objects its caller keeps alive, so it does not own them (an
  // owning list would free an object that nobody had counted yet).
  std::unordered_map<const tmyobject *, int32_t> handles;
};

// Buffered reader, the mirror of tmywriter. Without a stream it is disabled:
// reads leave their target untouched and return empty values. Reading past
// the end of the stream is a run-time fault.
class tmyreader {
public:
  explicit tmyreader(tmemorystream *stream = nullptr) : stream_(stream), enabled(stream != nullptr) {}
  tmyreader(const tmyreader &) = delete;
  tmyreader &operator=(const tmyreader &) = delete;

  void readbuffer(void *p, size_t n);
  std::string readstring();
  int32_t readinteger();
  double readdouble();
  void readreals(double *p, int32_t n);
  void readints(int32_t *p, int32_t n);
  // The object written by tmywriter::writeobject; an unknown class name is
  // a run-time fault.
  ref<tmyobject> readobject();

private:
  static constexpr size_t buffersize = 1000;
  tmemorystream *stream_;
  uint8_t buf_[buffersize];
  size_t pos_ = 0, len_ = 0;

public:
  const bool enabled;
  // Objects read in this pass, in order; they hold the new objects alive
  // until the graph that links them is complete.
  tmylist handles;
};

// Class registry used by readobject: a class name and a factory that makes
// an empty instance. The classes of the object library are entered on first
// use; register_class adds (or replaces) one more.
using tfactory = ref<tmyobject> (*)();
void register_object_classes();
void register_class(const std::string &name, tfactory factory);
// A new instance of the class registered under `name`, nil when none is.
ref<tmyobject> create_object(const std::string &name);

}  // namespace tv
