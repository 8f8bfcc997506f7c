// The loops that apply patterns: replace, collect.
#include "pattern/apply.h"

#include <cstdint>
#include <optional>

#include "pattern/messages.h"
#include "pattern/nodes_primitive.h"

namespace tv {

tsubject::tsubject(ref<tstringval> s, const tpattern &p) : held_(std::move(s)) {
  if (p.callsback) {
    copy_ = held_->text;
    view_ = copy_;
  } else {
    view_ = held_->text;
  }
}

namespace {

constexpr int kMaxRecursion = 1000;

// A match may end past the end of its text (`tab(n)` with n beyond it
// succeeds); the loops that cut the text take only what is there.
void clamptotext(int64_t n, int32_t &pos, int32_t &len) {
  if (pos > n) pos = static_cast<int32_t>(n);
  if (len > n - pos) len = static_cast<int32_t>(n - pos);
}

// Sets the anchor switch for a scope and restores it (also when a fault
// unwinds through the loop).
class tanchorscope {
public:
  explicit tanchorscope(bool anchored) : saved_(psw.anchormode) { psw.anchormode = anchored; }
  ~tanchorscope() { psw.anchormode = saved_; }
  tanchorscope(const tanchorscope &) = delete;
  tanchorscope &operator=(const tanchorscope &) = delete;

private:
  bool saved_;
};

std::string replacelevel(std::string_view subject, tpattern &p, treplacement &rep, const treplaceoptions &o,
                         int depth);

// The replacement text of one match, itself replaced when recursive.
std::string replacementtext(tpattern &p, treplacement &rep, const treplaceoptions &o, int depth) {
  std::string r(rep.text());
  if (!o.recursive) return r;
  treplaceoptions inner = o;
  inner.start = static_cast<int32_t>(charbytes(r, 0));  // after the first character
  return replacelevel(r, p, rep, inner, depth + 1);
}

// With the long trace on, the matcher shows the text before the cursor, so
// the loop keeps the whole text in one string (and pays for moving its
// tail at every replacement). It goes on from `at` in `work`.
std::string replacetraced(std::string work, int64_t at, tpattern &p, treplacement &rep, const treplaceoptions &o,
                          int depth) {
  int32_t pos = 0, len = 0;
  while (at <= static_cast<int64_t>(work.size()) && matchpattern(work, static_cast<int32_t>(at), p, pos, len)) {
    clamptotext(static_cast<int64_t>(work.size()), pos, len);
    std::string r = replacementtext(p, rep, o, depth);
    work.replace(static_cast<size_t>(pos), static_cast<size_t>(len), r);
    if (!o.all) break;
    at = int64_t{pos} + static_cast<int64_t>(r.size()) +
         (len == 0 ? static_cast<int64_t>(charbytes(work, int64_t{pos} + static_cast<int64_t>(r.size()))) : 0);
  }
  return work;
}

// The private copy of the subject for a loop whose pattern or replacement
// calls script routines (they could change the script's string under the
// loop). It borrows one buffer kept between calls, so a line costs no
// allocation for it; a loop that starts while another one has the buffer
// (a recursive replacement, a routine called from inside the match) makes
// its own.
class tsubjectcopy {
public:
  explicit tsubjectcopy(std::string_view subject) : borrowed_(!patternpart.subjectcopyinuse) {
    if (borrowed_) patternpart.subjectcopyinuse = true;
    text().assign(subject);
  }
  ~tsubjectcopy() {
    if (!borrowed_) return;
    patternpart.subjectcopyinuse = false;
    // A very long line's buffer is not kept.
    if (shared().capacity() > (size_t{1} << 20)) std::string().swap(shared());
  }
  tsubjectcopy(const tsubjectcopy &) = delete;
  tsubjectcopy &operator=(const tsubjectcopy &) = delete;
  std::string &text() { return borrowed_ ? shared() : own_; }

private:
  static std::string &shared() { return patternpart.subjectcopy; }
  bool borrowed_;
  std::string own_;
};

// The text is out + rest: `out` is final, `rest` the part of the subject
// not yet scanned. The matcher reads from one character before the scan
// position on, so it is given the rest in place, with the last character
// of `out` as the one before it. Linear in the length of the text, however
// many replacements there are, and no copy of the subject besides the
// result. A routine called from inside the match may switch the long trace
// on; the loop then goes on with the whole text.
std::string replacelevel(std::string_view subject, tpattern &p, treplacement &rep, const treplaceoptions &o,
                         int depth) {
  if (depth > kMaxRecursion) fault(std::string(pmsg::replace_too_deep));
  tanchorscope anchor(o.anchored);
  if (psw.tracelevel == 2) return replacetraced(std::string(subject), o.start, p, rep, o, depth);
  int64_t at = o.start;
  int32_t pos = 0, len = 0;
  if (at > static_cast<int64_t>(subject.size()) ||
      !matchpattern(subject.data(), static_cast<int32_t>(subject.size()), static_cast<int32_t>(at), -1, p, pos,
                    len))
    return std::string(subject);
  std::optional<tsubjectcopy> copy;
  std::string_view orig = subject;
  if (p.callsback || rep.callsback()) orig = copy.emplace(subject).text();
  std::string out;
  out.reserve(orig.size() + orig.size() / 8);  // one allocation for most lines
  theadcount headcount{&out};
  size_t rest = 0;  // where the rest begins in orig
  for (bool found = true;; found = false) {
    if (!found) {
      const int64_t n = static_cast<int64_t>(out.size() + (orig.size() - rest));
      if (at > n) break;
      if (psw.tracelevel == 2) {
        out.append(orig, rest, std::string::npos);
        return replacetraced(std::move(out), at, p, rep, o, depth);
      }
      // Cursor k of the text is orig[rest + k - out.size()] for k >= out.size().
      const char *base = reinterpret_cast<const char *>(reinterpret_cast<uintptr_t>(orig.data()) + rest -
                                                        out.size());
      const int front = out.empty() ? -1 : static_cast<uint8_t>(out.back());
      // In UTF-8 the matcher reads the finished part `out` for character
      // positions and for the character before the scan position.
      if (!matchpattern(base, static_cast<int32_t>(n), static_cast<int32_t>(at), front, p, pos, len,
                        utf8mode() && !out.empty() ? &headcount : nullptr))
        break;
      clamptotext(n, pos, len);
    } else {
      clamptotext(static_cast<int64_t>(subject.size()), pos, len);
    }
    const size_t keep = static_cast<size_t>(pos) - out.size();
    out.append(orig, rest, keep);
    if (o.recursive)
      out.append(replacementtext(p, rep, o, depth));
    else
      out.append(rep.text());
    rest += keep + static_cast<size_t>(len);
    if (!o.all) break;
    at = static_cast<int64_t>(out.size());
    if (len == 0) {  // an empty match: the scan moves on by one character
      if (rest >= orig.size()) break;
      const size_t step = charbytes(orig, static_cast<int64_t>(rest));
      out.append(orig, rest, step);
      rest += step;
      at += static_cast<int64_t>(step);
    }
  }
  out.append(orig, rest, std::string::npos);
  return out;
}

std::string collectlevel(std::string_view subject, tpattern &p, bool all, bool recursive, std::string_view sep,
                         int32_t start, int depth) {
  if (depth > kMaxRecursion) fault(std::string(pmsg::collect_too_deep));
  std::string result;
  int32_t at = start, pos = 0, len = 0;
  while (matchpattern(subject, at, p, pos, len) && len > 0) {
    clamptotext(static_cast<int64_t>(subject.size()), pos, len);
    if (len == 0) break;
    std::string_view found = subject.substr(static_cast<size_t>(pos), static_cast<size_t>(len));
    if (!result.empty()) result.append(sep);
    result.append(found);
    if (recursive) {
      std::string sub = collectlevel(std::string(found), p, all, recursive, sep,
                                     static_cast<int32_t>(charbytes(found, 0)), depth + 1);
      if (!sub.empty()) {
        if (!result.empty()) result.append(sep);
        result.append(sub);
      }
    }
    if (!all) break;
    at = pos + len;
  }
  return result;
}

}  // namespace

std::string replaceall(std::string_view subject, tpattern &p, treplacement &r, const treplaceoptions &o) {
  return replacelevel(subject, p, r, o, 0);
}

std::string collect(std::string_view subject, tpattern &p, bool all, bool recursive, std::string_view separator,
                    int32_t start) {
  return collectlevel(subject, p, all, recursive, separator, start, 0);
}

}  // namespace tv
