// filefilter, textfilter and filetest. The source is read line by line
// (every line end the file uses counts: CR LF, LF, CR); lines go out as
// they are made, to the console or to a temporary file beside the target
// that replaces the target only when everything was written. So a failure
// half way, even in the script's routine, leaves the target (which may be
// the source itself) as it was, and memory holds one line at a time.
#include "pattern/filters.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>

#include "pattern/callback.h"
#include "pattern/filecopy.h"
#include "pattern/tempfile.h"
#include "runtime/diag.h"
#include "stdlib/args.h"
#include "stdlib/builtins.h"
#include "stdlib/io.h"

namespace tv {

namespace {

enum class tfiltermode : uint8_t { lines, text, test };

// Where the lines go: the console (lines end in "\n") or a file written
// through a temporary file (lines end in CR LF).
class tsink {
public:
  explicit tsink(const std::string &target) {
    if (!target.empty()) file_.emplace(target, 0666);
  }
  void line(std::string_view s) {
    ttextout &o = file_ ? file_->out() : console_out();
    o.write(s);
    o.write(file_ ? "\r\n" : "\n");
    check();
  }
  void finish() {
    if (file_)
      file_->commit();
    else
      check();
  }

private:
  void check() {
    if (file_)
      file_->check();
    else if (console_out().failed())
      fault("Schreibfehler: die Ausgabe konnte nicht geschrieben werden");
  }
  std::optional<ttempfile> file_;
};

// The source: a file, or the console for an empty name.
class tsource {
public:
  // False when the file cannot be opened for reading (or is a folder).
  bool open(const std::string &name) {
    name_ = name;
    if (name.empty()) return true;
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      ::close(fd);
      return false;
    }
    file_ = std::make_unique<ttextin>(fd, true);
    return true;
  }
  bool readline(std::string &line) {
    ttextin &in = file_ ? *file_ : console_in();
    if (!file_) outflush();
    if (in.readline(line)) return true;
    if (in.error() != 0)
      fault("Datei '" + name_ + "' konnte nicht gelesen werden: " + std::strerror(in.error()));
    return false;
  }

private:
  std::string name_;
  std::unique_ptr<ttextin> file_;
};

// The fourth argument: present and not 0 (any ordinal value).
bool flagpar(tvallist *args, int32_t i) {
  if (!hasarg(args, i)) return false;
  targ a = knownpar(args, i);
  if (!a.value->isordinal()) argfail(M::wrong_param_type);
  return static_cast<tordinalval *>(a.value.get())->ord != 0;
}

std::string numbered(int64_t n, const std::string &line) { return pad_left(std::to_string(n), 6) + line; }

// The lines of a function's sout: each line break (CR LF, LF or CR)
// starts another line, so n breaks make n + 1 lines ("a" + LF is "a" and
// an empty line, as sed's G makes it).
void splitlines(tsink &sink, std::string_view text) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    sink.line(text.substr(from, i - from));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    from = i + 1;
  }
  sink.line(text.substr(from));
}

void filter_lines(tsource &src, tsink &sink, tstringcallback &routine, tfiltermode mode, bool onlychanged,
                  bool numbering) {
  std::string in;
  int64_t lineno = 0;
  while (src.readline(in)) {
    ++lineno;
    const std::string &result = routine.call(in);
    // A function's false drops the line; its sout may hold several lines.
    const bool function = routine.isfunction();
    if (function && !routine.accepted()) continue;
    if (mode == tfiltermode::lines) {
      if (onlychanged && result == in) continue;
      if (function)
        splitlines(sink, result);
      else
        sink.line(result);
    } else if (function || !result.empty()) {
      sink.line(numbering ? numbered(lineno, in) : in);
    }
  }
}

void filter_text(tsource &src, tsink &sink, tstringcallback &routine) {
  std::string text, in;
  while (src.readline(in)) {
    text += in;
    text += "\r\n";
  }
  const std::string &result = routine.call(std::move(text));
  if (!routine.accepted()) return;  // a function's false: nothing is written
  size_t from = 0;
  for (size_t end; (end = result.find("\r\n", from)) != std::string::npos; from = end + 2)
    sink.line(std::string_view(result).substr(from, end - from));
  // Text after the last CR LF is a last line of its own, not lost.
  if (from < result.size()) sink.line(std::string_view(result).substr(from));
}

void runfilter(tvallist *args, tfiltermode mode) {
  const std::string source = getstringpar(args, 0)->text;
  std::string target = getstringpar(args, 1)->text;
  bool onlychanged = false;
  if (target == "+") {
    target = source;
  } else if (target != source && !target.empty() && target[0] == '-') {
    target.erase(0, 1);
    onlychanged = mode == tfiltermode::lines;
  }
  ref<tfuncentry> routine = routinearg(args, 2);
  if (!routine) {
    errorreport(M::parameter_wrong);
    return;
  }
  const bool numbering = flagpar(args, 3) && mode == tfiltermode::test;
  if (!check_routine(*routine, tcallshape::string_in_var_out)) return;
  if (routine->restyp && routine->restyp != stdt.boolean) {
    errorreport(M::filter_result_not_boolean);
    return;
  }
  // A function that never names its result would answer false for every
  // line and so empty the target (with "+", the source itself).
  if (routine->restyp && routine->resultvar && !routine->resultvar->named) {
    errorreport(M::filter_result_never_set);
    return;
  }

  tsource src;
  if (!src.open(source)) {
    outln("Datei " + source + " nicht gefunden");
    return;
  }
  tsink sink(target);
  tstringcallback callback(routine);
  if (mode == tfiltermode::text)
    filter_text(src, sink, callback);
  else
    filter_lines(src, sink, callback, mode, onlychanged, numbering);
  sink.finish();
}

}  // namespace

ref<tval> bi_filefilter(tvallist *args) {
  runfilter(args, tfiltermode::lines);
  return nullptr;
}

ref<tval> bi_textfilter(tvallist *args) {
  runfilter(args, tfiltermode::text);
  return nullptr;
}

ref<tval> bi_filetest(tvallist *args) {
  runfilter(args, tfiltermode::test);
  return nullptr;
}

}  // namespace tv
