// format, strtointdef, strtofloatdef and fields: the everyday conversions
// of Free Pascal's SysUtils and awk's field splitting.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/diag.h"
#include "runtime/ownership.h"
#include "runtime/refs.h"
#include "runtime/varbinding.h"
#include "stdlib/args.h"
#include "stdlib/handlers.h"
#include "stdlib/mystring.h"
#include "stdlib/numbers.h"

namespace tv {

namespace {

// One directive: %[index:][-][width][.precision]type, where width and
// precision may be "*" (taken from the next argument).
struct tdirective {
  int32_t index = -1;  // explicit argument number, -1 for the next one
  bool left = false;
  int32_t width = -1;
  int32_t precision = -1;
  char type = 0;  // lower case
};

class tformatter {
public:
  tformatter(const std::string &fmt, const tarrval &args) : fmt_(fmt), args_(args) {}

  std::string run() {
    std::string out;
    size_t p = 0;
    while (p < fmt_.size()) {
      size_t pct = fmt_.find('%', p);
      if (pct == std::string::npos) {
        out.append(fmt_, p, std::string::npos);
        break;
      }
      out.append(fmt_, p, pct - p);
      p = pct + 1;
      if (p < fmt_.size() && fmt_[p] == '%') {
        out += '%';
        ++p;
        continue;
      }
      tdirective d = parse(p, pct);
      out += pad(d, convert(d));
    }
    return out;
  }

private:
  [[noreturn]] void fail(const std::string &why) const { fault("Format \"" + fmt_ + "\": " + why); }

  // A number written in the directive, or "*" for the next argument.
  int32_t number(size_t &p) {
    if (p < fmt_.size() && fmt_[p] == '*') {
      ++p;
      const tval *v = next();
      if (v->vk != VK::integer) fail("Argument " + std::to_string(used_) + " fuer * ist keine Zahl");
      return static_cast<const tintval *>(v)->ord;
    }
    int64_t n = -1;
    while (p < fmt_.size() && fmt_[p] >= '0' && fmt_[p] <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (fmt_[p++] - '0');
      if (n > 100000) fail("Zahl zu gross");
    }
    return static_cast<int32_t>(n);
  }

  tdirective parse(size_t &p, size_t start) {
    tdirective d;
    const size_t save = p;
    if (p < fmt_.size() && fmt_[p] >= '0' && fmt_[p] <= '9') {
      const int32_t n = number(p);
      if (p < fmt_.size() && fmt_[p] == ':') {
        d.index = n;
        used_ = n;
        ++p;
      } else {
        p = save;  // it was the width
      }
    }
    if (p < fmt_.size() && fmt_[p] == '-') {
      d.left = true;
      ++p;
    }
    d.width = number(p);
    if (p < fmt_.size() && fmt_[p] == '.') {
      ++p;
      d.precision = number(p);
      if (d.precision < 0) d.precision = 0;
    }
    if (d.width < 0 && d.width != -1) {  // a negative * width: left-justified
      d.left = true;
      d.width = -d.width;
    }
    static constexpr std::string_view kTypes = "deufgnsx";
    char t = p < fmt_.size() ? static_cast<char>(fmt_[p] | 0x20) : 0;
    if (t == 0 || kTypes.find(t) == std::string_view::npos)
      fail("ungueltige Angabe \"" + fmt_.substr(start, p + 1 - start) + "\"");
    d.type = t;
    ++p;
    return d;
  }

  const tval *next() {
    if (used_ >= args_.count()) fail("Argument " + std::to_string(used_ + 1) + " fehlt");
    // An element written as an expression ([-x, n + 1]) is computed here.
    tval *e = args_.elems()->at(used_++).get();
    current_ = e ? deref_once(e->compute()) : nullptr;
    if (!current_) fail("Argument " + std::to_string(used_) + " hat keinen Wert");
    return current_.get();
  }

  [[noreturn]] void mismatch(char type) const {
    fail("Argument " + std::to_string(used_) + " passt nicht zu %" + std::string(1, type));
  }

  std::string convert(const tdirective &d) {
    const tval *v = next();
    switch (d.type) {
      case 'd':
      case 'u':
      case 'x': {
        if (v->vk != VK::integer) mismatch(d.type);
        const int32_t n = static_cast<const tintval *>(v)->ord;
        const uint32_t u = static_cast<uint32_t>(n);
        std::string digits;
        if (d.type == 'x') {
          static constexpr char kHex[] = "0123456789ABCDEF";
          uint32_t w = u;
          do digits.insert(digits.begin(), kHex[w & 15]); while (w >>= 4);
        } else {
          digits = d.type == 'u' ? std::to_string(u) : std::to_string(n < 0 ? -int64_t{n} : int64_t{n});
        }
        if (d.precision > static_cast<int32_t>(digits.size()))
          digits.insert(0, static_cast<size_t>(d.precision) - digits.size(), '0');
        return d.type == 'd' && n < 0 ? "-" + digits : digits;
      }
      case 's': {
        if (v->vk != VK::string && v->vk != VK::character) mismatch(d.type);
        std::string s = textof(v);
        if (d.precision >= 0 && static_cast<size_t>(d.precision) < s.size())
          s.resize(charoffset(s, static_cast<size_t>(d.precision)));
        return s;
      }
      default: {
        double x;
        if (v->vk == VK::real)
          x = static_cast<const trealval *>(v)->value;
        else if (v->vk == VK::integer)
          x = static_cast<const tintval *>(v)->ord;
        else
          mismatch(d.type);
        const int32_t prec = d.precision;
        switch (d.type) {
          case 'e': return exponent_text(x, prec < 0 ? 17 : (prec < 2 ? 2 : prec > 17 ? 17 : prec), 3);  // two digits at least
          case 'g': return format_general(x, prec < 0 ? 17 : (prec < 1 ? 1 : prec > 17 ? 17 : prec));
          case 'f': return fixed_text(x, prec < 0 ? 2 : (prec > 18 ? 18 : prec), false);
          default: return fixed_text(x, prec < 0 ? 2 : (prec > 18 ? 18 : prec), true);  // 'n'
        }
      }
    }
  }

  static std::string pad(const tdirective &d, std::string s) {
    if (d.width <= 0) return s;
    const size_t chars = charcount(s);
    if (static_cast<size_t>(d.width) <= chars) return s;
    std::string fill(static_cast<size_t>(d.width) - chars, ' ');
    return d.left ? s + fill : fill + s;
  }

  const std::string &fmt_;
  const tarrval &args_;
  int32_t used_ = 0;  // the next argument's number
  ref<tval> current_;  // the argument being converted
};

}  // namespace

// format(fmt, [args])
ref<tval> bi_format(tvallist *args) {
  std::string fmt = getstringpar(args, 0)->text;
  ref<tval> list = hasarg(args, 1) ? getpartyped(args, 1, VK::array) : ref<tval>(make<tarrval>(stdt.arrayofstring));
  return make<tstringval>(tformatter(fmt, static_cast<const tarrval &>(*list)).run());
}

// strtointdef(s, default)
ref<tval> bi_strtointdef(tvallist *args) {
  std::string s = getstringpar(args, 0)->text;
  int32_t v = 0;
  return make<tintval>(parse_int32(s, v) ? v : getintpar(args, 1));
}

// strtofloatdef(s, default): the default may be an integer.
ref<tval> bi_strtofloatdef(tvallist *args) {
  std::string s = getstringpar(args, 0)->text;
  double v = 0;
  if (parse_real(s, v)) return make<trealval>(v);
  targ d = knownpar(args, 1);
  if (d.kind == AK::integer) return make<trealval>(static_cast<tintval *>(d.value.get())->ord);
  if (d.kind != AK::real) argfail(M::wrong_param_type);
  return make<trealval>(static_cast<trealval *>(d.value.get())->value);
}

namespace {

// The array of strings that the variable behind node holds, when it is its
// own (unshared first) and may be refilled in place; null otherwise.
tarrval *ownstringarray(tval *node) {
  if (!node || !node->isref()) return nullptr;
  tloc l = static_cast<tdesignator *>(node)->locate_write();
  if (l.str || l.level != 0 || l.index < 0 || l.index >= l.list->count()) return nullptr;
  tval *o = unshare(l.list->at(l.index));
  if (!o || o->vk != VK::array || o->typ != stdt.arrayofstring) return nullptr;
  auto *a = static_cast<tarrval *>(o);
  return a->unboxed() ? nullptr : a;
}

// t := s, without the general case's checks when t has the room.
void settext(std::string &t, std::string_view s) {
  if (s.size() > t.capacity()) return t.assign(s), void();
  t.resize(s.size());
  std::memcpy(t.data(), s.data(), s.size());
}

}  // namespace

// fields(s, var a): the runs of characters between blanks and tabs. The
// array is refilled in place when the variable holds its own array of
// strings (each string made the array's own first), so a loop over the
// lines of a file makes no new objects; with the store shortcuts off the
// variable gets a new array.
ref<tval> bi_fields(tvallist *args) {
  ref<tstringval> source = getstringpar(args, 0);  // held: a may contain it
  const std::string_view s = source->text;
  if (!hasarg(args, 1)) argfail(M::too_few_params);
  tval *target = args->at(1).get();
  if (!target || !target->isref()) argfail(M::no_variable);
  tarrval *own = storeshortcuts ? ownstringarray(target) : nullptr;
  ref<tarrval> fresh = own ? nullptr : make<tarrval>(stdt.arrayofstring);
  tarrval &a = own ? *own : *fresh;
  tvallist &items = *a.elems();
  const int32_t had = items.count();
  int32_t n = 0;
  mystring::for_each_field(s, [&](const char *start, size_t len) {
    if (n == INT32_MAX) fault("Bereichsueberschreitung: zu viele Felder");
    const std::string_view field(start, len);
    tval *e = n < had ? unshare(items.at(n)) : nullptr;
    if (e && e->vk == VK::string)
      settext(static_cast<tstringval *>(e)->text, field);
    else if (n < had)
      items.at(n) = make<tstringval>(std::string(field));
    else
      a.append(make<tstringval>(std::string(field)));
    ++n;
  });
  if (n < had) items.setcount(n);
  if (fresh) tvarbinding::store(target, fresh);
  return make<tintval>(n);
}

}  // namespace tv
