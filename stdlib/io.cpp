// write/writeln, read/readln and the text-file routines.
#include "stdlib/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "runtime/diag.h"
#include "runtime/refs.h"
#include "runtime/safefile.h"
#include "runtime/statements.h"
#include "stdlib/args.h"
#include "stdlib/numbers.h"

namespace tv {

namespace {

// Every file opened for output, so that a run's end can flush them all.
std::vector<std::weak_ptr<ttextfile>> g_outputs;

std::string sysreason() { return std::strerror(errno); }

// In a dry run a file opened by rewrite is written to memory; when it is
// closed (or the program ends) the difference to the file on disk is
// reported, as for the routines that replace files.
std::map<const ttextfile *, std::unique_ptr<tsafefile>> g_previews;

void report_preview(const ttextfile &h) {
  auto it = g_previews.find(&h);
  if (it == g_previews.end()) return;
  std::unique_ptr<tsafefile> preview = std::move(it->second);
  g_previews.erase(it);
  preview->commit();
}

}  // namespace

std::vector<std::string> flush_open_files() {
  std::vector<std::string> failures;
  std::vector<std::weak_ptr<ttextfile>> alive;
  for (auto &w : g_outputs)
    if (auto f = w.lock()) {
      // A failure that a write already reported is not reported again.
      if (f->m == ttextfile::mode::output && f->out && !f->out->failed() && !f->out->flush())
        failures.push_back(f->out->failuretext());
      else
        report_preview(*f);
      alive.push_back(w);
    }
  g_outputs.swap(alive);
  return failures;
}

std::string pad_left(const std::string &s, int w) {
  // Widths beyond a megabyte are taken as a megabyte: no field is that wide.
  constexpr int kMaxWidth = 1 << 20;
  if (w > kMaxWidth) w = kMaxWidth;
  if (w <= 0) return s;
  const size_t chars = charcount(s);
  if (static_cast<size_t>(w) <= chars) return s;
  return std::string(static_cast<size_t>(w) - chars, ' ') + s;
}

std::string format_real(double x, int w, int d) {
  // No real is written wider than 255 characters; a width below zero
  // asks for no padding, as zero does.
  if (w > 255) w = 255;
  if (w < 0) w = 0;
  std::string s;
  if (std::isnan(x)) {
    s = "NAN";
  } else if (std::isinf(x)) {
    s = x < 0 ? "-INF" : "INF";
  } else if (d >= 0) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", d > 60 ? 60 : d, x);
    s = buf;
  } else {
    int digits = w - 8;
    if (digits < 2) digits = 2;
    if (digits > 18) digits = 18;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, x);
    std::string m(buf);
    size_t e = m.find('E');
    int exp = std::atoi(m.c_str() + e + 1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%04d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    s = m.substr(0, e);
    if (s[0] != '-') s = " " + s;
    s += ex;
  }
  return pad_left(s, w);
}

namespace {

// One UTF-8 character from the input (its first byte is not ASCII): the
// bytes of a valid sequence, else the first byte alone.
int readcode(ttextin &src) {
  char bytes[4];
  int n = 0;
  for (; n < 4; ++n) {
    const int b = src.peekat(static_cast<size_t>(n));
    if (b < 0) break;
    bytes[n] = static_cast<char>(b);
  }
  const utf8::tdecoded d = utf8::decode(bytes, bytes + n);
  for (int k = 0; k < d.len; ++k) src.get();
  return d.code;
}

ttextfile &openfor(tfileval *f, ttextfile::mode m) {
  ttextfile &h = *f->handle;
  if (h.m != m)
    fault(std::string("Datei nicht zum ") + (m == ttextfile::mode::output ? "Schreiben" : "Lesen") +
          " geoeffnet: '" + f->name + "'");
  return h;
}

int32_t intof(tval *n) {
  ref<tval> v = n->compute();
  if (!v || v->vk != VK::integer) castfault(v.get(), "tintval");
  return static_cast<tintval *>(v.get())->ord;
}

// The text of one write item; false when the item cannot be written.
bool itemtext(ref<tval> v, std::string &s) {
  // A pointer is written as [id:index]; a plain reference is followed.
  while (v && v->isref()) {
    auto *r = v->ispointer() ? static_cast<trefval *>(v.get()) : nullptr;
    if (r && r->level > 0) {
      auto id = reinterpret_cast<uintptr_t>(r->list.get()) / 16 % 1000000;
      s = "[" + std::to_string(id) + ":" + std::to_string(r->index) + "]";
      return true;
    }
    v = v->compute();
  }
  if (!v) return false;
  switch (v->vk) {
    case VK::string: {
      s = static_cast<tstringval *>(v.get())->text;  // whole, however long
      return true;
    }
    case VK::integer:
    case VK::enumeration: s = std::to_string(static_cast<tordinalval *>(v.get())->ord); return true;
    case VK::real: s = format_real(static_cast<trealval *>(v.get())->value, 10, 4); return true;
    case VK::character: s = static_cast<tcharval *>(v.get())->text(); return true;
    case VK::writezahl: {
      auto *z = static_cast<twritezahl *>(v.get());
      ref<tval> x = z->value->compute();
      int w = intof(z->width.get());
      int d = z->decimals ? intof(z->decimals.get()) : 5;
      if (!x) return false;
      switch (x->vk) {
        case VK::string: s = pad_left(static_cast<tstringval *>(x.get())->text, w); return true;
        case VK::integer: s = pad_left(std::to_string(static_cast<tintval *>(x.get())->ord), w); return true;
        case VK::real: s = format_real(static_cast<trealval *>(x.get())->value, w, d); return true;
        case VK::character: s = pad_left(static_cast<tcharval *>(x.get())->text(), w); return true;
        default: return false;
      }
    }
    default: return false;
  }
}

void dowrite(tvallist *args, bool newline) {
  const int32_t n = argcount(args);
  int32_t first = 0;
  ref<tval> firstvalue;
  tfileval *file = nullptr;  // held by firstvalue
  if (n > 0) {
    // The first item is evaluated once: it is either the target file or
    // the first thing written.
    firstvalue = args->at(0)->compute();
    if (firstvalue && firstvalue->vk == VK::file) {
      file = static_cast<tfileval *>(firstvalue.get());
      openfor(file, ttextfile::mode::output);
      first = 1;
    }
  }
  // The target is looked up for every write: an item's evaluation may
  // close or reopen the file (and a closed file is then reported).
  auto target = [&]() -> ttextout & {
    return file ? openfor(file, ttextfile::mode::output).writer() : console_out();
  };
  std::string s;
  for (int32_t i = first; i < n; ++i) {
    ref<tval> v = i == 0 ? firstvalue : args->at(i)->compute();
    s.clear();
    if (itemtext(v, s))
      target().write(s);
    else
      errorreport(M::write_param_wrong);
  }
  ttextout &t = target();
  if (newline) t.write("\n");  // Linux line ends, to files as to the console
  if (t.failed()) fault(t.failuretext());
}

// Reading: the rest of the current line, a number token, one character.
// Into the string's own text, whose room is reused from line to line.
void readrest(ttextin &in, std::string &s) {
  s.clear();
  in.readrest(s);
}

std::string readtoken(ttextin &in) {
  int c = in.peek();
  while (c >= 0 && static_cast<unsigned char>(c) <= ' ') {
    in.get();
    c = in.peek();
  }
  std::string s;
  while (c >= 0 && static_cast<unsigned char>(c) > ' ') {
    s += static_cast<char>(in.get());
    c = in.peek();
  }
  return s;
}

int32_t parseinteger(const std::string &t) {
  int32_t v = 0;
  if (!t.empty() && !parse_int32(t, v)) fault("Ungueltige Zahl beim Lesen: '" + t + "'");
  return v;
}

double parsereal(const std::string &t) {
  double v = 0.0;
  if (!t.empty() && !parse_real(t, v)) fault("Ungueltige Zahl beim Lesen: '" + t + "'");
  return v;
}

void doread(tvallist *args, bool line) {
  const int32_t n = argcount(args);
  tfileval *file = nullptr;  // held by a0
  int32_t first = 0;
  targ a0;
  if (n > 0) {
    // A variable's own object, made its slot's own: it is about to change.
    a0 = args->at(0)->isref() ? writablepar(args, 0, false) : getpar(args, 0);
    // Anything but a variable is read into a copy, which is lost: the
    // program's own literals never change.
    const bool readable = a0.kind == AK::string || a0.kind == AK::integer || a0.kind == AK::real ||
                          a0.kind == AK::character;
    if (!args->at(0)->isref() && readable) a0.value = a0.value->computeref();
    if (a0.kind == AK::file) {
      file = static_cast<tfileval *>(a0.value.get());
      openfor(file, ttextfile::mode::input);
      first = 1;
    }
  }
  if (!file) outflush();
  // The source is looked up for every read: locating a variable may run a
  // routine that closes or reopens the file (a closed file is reported).
  auto source = [&]() -> ttextin & { return file ? openfor(file, ttextfile::mode::input).reader() : console_in(); };
  if (n == 0) {
    if (line) source().skipline();
    return;
  }
  for (int32_t i = first; i < n; ++i) {
    targ a = i == 0 ? a0 : getvar(args, i);
    tval *v = a.value.get();
    ttextin *src = &source();
    switch (a.kind) {
      case AK::string: readrest(*src, static_cast<tstringval *>(v)->text); break;
      case AK::integer: static_cast<tintval *>(v)->setord(parseinteger(readtoken(*src))); break;
      case AK::real: static_cast<trealval *>(v)->value = parsereal(readtoken(*src)); break;
      case AK::character:
        if (line) {
          int c = src->peek();
          if (c == '\n' || c == '\r') {
            c = 13;
          } else if (c >= 0x80 && utf8mode()) {
            c = readcode(*src);
          } else if (c >= 0) {
            src->get();
          } else {
            c = ' ';
          }
          static_cast<tcharval *>(v)->setord(c);
          break;
        }
        [[fallthrough]];
      default:
        errorreport(M::parameter_wrong);
        continue;
    }
    if (line) src->skipline();
  }
}

tfileval *fileof(tvallist *args, int32_t i) {
  return static_cast<tfileval *>(getpartyped(args, i, VK::file).get());
}

void closefile(tfileval *f) {
  ttextfile &h = *f->handle;
  std::string failure;
  if (h.out && !h.console && !h.out->close()) failure = h.out->failuretext();
  if (failure.empty()) report_preview(h);
  g_previews.erase(&h);
  h.out.reset();
  h.in.reset();
  h.m = ttextfile::mode::closed;
  h.console = false;
  if (!failure.empty()) fault(failure);
}

}  // namespace

ref<tval> bi_write(tvallist *args) {
  dowrite(args, false);
  return nullptr;
}

ref<tval> bi_writeln(tvallist *args) {
  dowrite(args, true);
  return nullptr;
}

ref<tval> bi_read(tvallist *args) {
  doread(args, false);
  return nullptr;
}

ref<tval> bi_readln(tvallist *args) {
  doread(args, true);
  return nullptr;
}

ref<tval> bi_assign(tvallist *args) {
  auto *f = static_cast<tfileval *>(getvartyped(args, 0, VK::file).get());
  targ name = getpar(args, 1);
  if (name.kind != AK::string && name.kind != AK::character) argfail(M::string_expected);
  if (f->handle->m != ttextfile::mode::closed) closefile(f);
  f->name = textof(name.value.get());
  return nullptr;
}

ref<tval> bi_reset(tvallist *args) {
  tfileval *f = fileof(args, 0);
  if (f->handle->m != ttextfile::mode::closed) closefile(f);
  ttextfile &h = *f->handle;
  if (f->name.empty()) {
    h.console = true;
  } else {
    int fd = ::open(f->name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fault("Datei '" + f->name + "' kann nicht geoeffnet werden: " + sysreason());
    // A folder opens, but reading it fails: it is reported here, as
    // loadfromfile and the filters report it, not read as an empty file.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      errno = EISDIR;
      fault("Datei '" + f->name + "' kann nicht geoeffnet werden: " + sysreason());
    }
    h.in = std::make_unique<ttextin>(fd, true);
  }
  h.m = ttextfile::mode::input;
  return nullptr;
}

ref<tval> bi_rewrite(tvallist *args) {
  tfileval *f = fileof(args, 0);
  if (f->handle->m != ttextfile::mode::closed) closefile(f);
  ttextfile &h = *f->handle;
  if (f->name.empty()) {
    h.console = true;
  } else if (dry_run()) {
    auto preview = std::make_unique<tsafefile>(f->name, 0666);
    h.out = std::make_unique<ttextout>(::dup(preview->fd()), true, f->name);
    g_previews[&h] = std::move(preview);
    g_outputs.push_back(f->handle);
  } else {
    int fd = ::open(f->name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fault("Datei '" + f->name + "' kann nicht angelegt werden: " + sysreason());
    h.out = std::make_unique<ttextout>(fd, true, f->name);
    g_outputs.push_back(f->handle);
  }
  h.m = ttextfile::mode::output;
  return nullptr;
}

ref<tval> bi_close(tvallist *args) {
  closefile(fileof(args, 0));
  return nullptr;
}

ref<tval> bi_eof(tvallist *args) {
  tfileval *f = fileof(args, 0);
  ttextfile &h = openfor(f, ttextfile::mode::input);
  if (h.console) outflush();
  return make<tintval>(h.reader().eof() ? 1 : 0);
}

void install_console_writer() {
  write_value_line = [](const ref<tval> &v) {
    std::string s;
    if (itemtext(v, s))
      out(s);
    else
      errorreport(M::write_param_wrong);
    out("\n");
  };
}

}  // namespace tv
