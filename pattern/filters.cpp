// filefilter, textfilter and filetest. The source is read line by line
// (every line end the file uses counts: CR LF, LF, CR); lines go out as
// they are made, to the console or to a temporary file beside the target
// that replaces the target only when everything was written. So a failure
// half way, even in the script's routine, leaves the target (which may be
// the source itself) as it was, and memory holds one line at a time. A
// line written to a file ends as the source line it came from did, so a
// file keeps its line ends, and a last line without one stays without.
#include "pattern/filters.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "pattern/callback.h"
#include "pattern/linesink.h"
#include "runtime/diag.h"
#include "stdlib/args.h"
#include "stdlib/builtins.h"
#include "stdlib/io.h"

namespace tv {

namespace {

enum class tfiltermode : uint8_t { lines, text, test };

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
    if (in.readline(line)) {
      end_ = in.lastend();
      return true;
    }
    if (in.error() != 0)
      fault("Datei '" + name_ + "' konnte nicht gelesen werden: " + std::strerror(in.error()));
    return false;
  }

  // The line end of the line read last.
  std::string_view end() const { return end_; }

private:
  std::string name_;
  std::unique_ptr<ttextin> file_;
  std::string_view end_;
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
// an empty line, as sed's G makes it). Each ends as the line read did.
void splitlines(tlinesink &sink, std::string_view text, std::string_view end) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    sink.line(text.substr(from, i - from), end);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    from = i + 1;
  }
  sink.line(text.substr(from), end);
}

void filter_lines(tsource &src, tlinesink &sink, tstringcallback &routine, tfiltermode mode, bool onlychanged,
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
        splitlines(sink, result, src.end());
      else
        sink.line(result, src.end());
    } else if (function || !result.empty()) {
      sink.line(numbering ? numbered(lineno, in) : in, src.end());
    }
  }
}

// The routine gets the whole text, every line ended by CR LF; the lines
// of its result (text after the last CR LF is a last line too) end as the
// source's line of the same number did, lines beyond the source's as its
// last line end, and the result's last line as the source's last line
// (so a missing final line end stays missing).
void filter_text(tsource &src, tlinesink &sink, tstringcallback &routine) {
  std::string text, in;
  std::vector<std::string_view> ends;
  while (src.readline(in)) {
    text += in;
    text += "\r\n";
    ends.push_back(src.end());
  }
  const std::string_view usual = ends.empty() || ends.front().empty() ? "\n" : ends.front();
  const std::string_view last = ends.empty() ? usual : ends.back();
  const std::string &result = routine.call(std::move(text));
  if (!routine.accepted()) return;  // a function's false: nothing is written
  std::vector<std::string_view> lines;
  size_t from = 0;
  for (size_t end; (end = result.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(std::string_view(result).substr(from, end - from));
  if (from < result.size()) lines.push_back(std::string_view(result).substr(from));
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view end = i + 1 == lines.size() ? last : i < ends.size() && !ends[i].empty() ? ends[i] : usual;
    sink.line(lines[i], end);
  }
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
  tlinesink sink(target);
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
