// Ordinal, numeric and conversion routines: inc/dec, succ/pred, round,
// trunc, abs, chr, ord, the number-text conversions, floattostrf and the
// script's parameters. Integer arithmetic is checked: a result outside the
// 32-bit range ends the run.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/diag.h"
#include "stdlib/args.h"
#include "stdlib/handlers.h"
#include "stdlib/numbers.h"
#include "stdlib/state.h"

namespace tv {

// Integer text: optional blanks, a sign, then decimal digits or "$" and
// hexadecimal digits, nothing after. Hexadecimal takes up to 32 bits and
// reads them as a signed integer ($FFFFFFFF is -1), as the number syntax
// of the script language does.
bool parse_int32(const std::string &t, int32_t &out) {
  size_t p = 0;
  while (p < t.size() && t[p] == ' ') ++p;
  bool neg = false;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) neg = t[p++] == '-';
  bool hex = p < t.size() && t[p] == '$';
  if (hex) ++p;
  if (p >= t.size()) return false;
  const int base = hex ? 16 : 10;
  const uint64_t limit = hex ? 0xFFFFFFFFull : (neg ? 2147483648ull : 2147483647ull);
  uint64_t v = 0;
  for (; p < t.size(); ++p) {
    char c = t[p];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
            : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
    if (d < 0) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (v > limit) return false;
  }
  uint32_t u = static_cast<uint32_t>(v);
  if (neg) u = 0u - u;  // two's complement; -2147483648 and -$80000000 fit
  out = static_cast<int32_t>(u);
  return true;
}

// Real text: optional blanks, a sign, digits with an optional "." (the
// decimal separator of our platform) and at least one digit, an optional
// exponent "e"/"E" with sign and digits, optional blanks. Too large a
// number is invalid; too small a one becomes 0.
bool parse_real(const std::string &t, double &out) {
  size_t p = 0, n = t.size();
  while (p < n && t[p] == ' ') ++p;
  while (n > p && t[n - 1] == ' ') --n;
  bool neg = false;
  if (p < n && (t[p] == '+' || t[p] == '-')) neg = t[p++] == '-';
  auto isdigit = [&t](size_t i) { return t[i] >= '0' && t[i] <= '9'; };
  std::string intpart, fracpart;
  while (p < n && isdigit(p)) intpart += t[p++];
  if (p < n && t[p] == '.') {
    ++p;
    while (p < n && isdigit(p)) fracpart += t[p++];
  }
  if (intpart.empty() && fracpart.empty()) return false;
  std::string exppart;
  if (p < n && (t[p] == 'e' || t[p] == 'E')) {
    ++p;
    if (p < n && (t[p] == '+' || t[p] == '-')) exppart += t[p++];
    size_t digits = 0;
    while (p < n && isdigit(p)) {
      exppart += t[p++];
      ++digits;
    }
    if (digits == 0) return false;
  }
  if (p != n) return false;
  // from_chars does not depend on the C locale.
  std::string norm = (intpart.empty() ? "0" : intpart) + (fracpart.empty() ? "" : "." + fracpart) +
                     (exppart.empty() ? "" : "e" + exppart);
  double v = 0;
  auto [end, ec] = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (end != norm.data() + norm.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow by the decimal exponent of the first
    // significant digit (saturated, the exponent may have many digits).
    std::string digits = intpart + fracpart;
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) first = digits.size() - 1;
    long long e = 0;
    bool eneg = !exppart.empty() && exppart[0] == '-';
    for (char c : exppart)
      if (c >= '0' && c <= '9' && e < 100000000) e = e * 10 + (c - '0');
    if (eneg) e = -e;
    e += static_cast<long long>(intpart.size()) - static_cast<long long>(first) - 1;
    if (e > 0) return false;
    v = 0.0;
  } else if (ec != std::errc()) {
    return false;
  }
  out = neg ? -v : v;
  return true;
}

namespace {


[[noreturn]] void overflow(const char *routine) { fault(std::string("Integer-Ueberlauf bei ") + routine); }

[[noreturn]] void rangefault(const std::string &what) { fault("Bereichsueberschreitung: " + what); }

// inc and dec: the variable's own object is changed in place.
ref<tval> step(tvallist *args, int32_t sign, const char *routine) {
  targ x = getvar(args, 0);
  if (x.kind == AK::unknown) throw targerror();
  int32_t n = hasarg(args, 1) ? getintpar(args, 1) : 1;
  if (!x.value->isordinal()) {
    errorreport(M::wrong_type);
    return nullptr;
  }
  auto *o = static_cast<tordinalval *>(x.value.get());
  int32_t r = 0;
  if (sign > 0 ? __builtin_add_overflow(o->getord(), n, &r) : __builtin_sub_overflow(o->getord(), n, &r))
    overflow(routine);
  o->setord(r);  // a character wraps (textmode.h); an enumeration is not range-checked
  return nullptr;
}

// succ and pred: a new value of the argument's class.
ref<tval> neighbour(tvallist *args, int32_t delta, const char *routine) {
  targ x = knownpar(args, 0);
  if (!x.value->isordinal()) {
    errorreport(M::wrong_type);
    return nullptr;
  }
  int32_t r = 0;
  if (__builtin_add_overflow(static_cast<tordinalval *>(x.value.get())->getord(), delta, &r)) overflow(routine);
  switch (x.value->vk) {
    case VK::character: return make<tcharval>(wrapcharcode(r));  // wrapped as inc does
    case VK::enumeration: return make<tenumval>(r, x.value->typ);  // may leave the type's range
    default: return make<tintval>(r);
  }
}

// A real that must fit a 32-bit integer after rounding.
int32_t toint32(double r, double x, const char *routine) {
  if (!(r >= -2147483648.0 && r <= 2147483647.0))  // NaN fails too
    rangefault(std::string(routine) + "(" + format_general(x, 15) + ") liegt ausserhalb des Integerbereichs");
  return static_cast<int32_t>(r);
}

// ---------------------------------------------------------------- numbers


// ------------------------------------------------------------ floattostrf

// The exact decimal digits of |x| > 0 (glibc prints the exact expansion of
// a double) and the decimal exponent of the first digit.
void exact_digits(double ax, std::string &digits, int &exp10) {
  char buf[900];
  std::snprintf(buf, sizeof buf, "%.780e", ax);  // 767 digits are enough for any double
  std::string s(buf);
  size_t e = s.find('e');
  exp10 = std::atoi(s.c_str() + e + 1);
  digits.clear();
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Rounds the digit string to n significant digits, halves away from zero
// (the usual rule of the platform's formatting). n <= 0 leaves either
// nothing ("0") or a carry into a new leading digit.
void round_digits(std::string &digits, int &exp10, int n) {
  if (n >= static_cast<int>(digits.size())) return;
  if (n <= 0) {
    // Every digit is cut: the result is 1 one place above the first digit,
    // or no significant digit at all.
    if (n == 0 && digits[0] >= '5') {
      digits = "1";
      exp10 += 1;
    } else {
      digits = "0";
      exp10 = INT_MIN / 2;
    }
    return;
  }
  const bool up = digits[static_cast<size_t>(n)] >= '5';
  digits.resize(static_cast<size_t>(n));
  if (!up) return;
  int i = n - 1;
  while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
  if (i < 0) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    exp10 += 1;
  } else {
    ++digits[static_cast<size_t>(i)];
  }
}

bool iszero_digits(const std::string &d) { return d.find_first_not_of('0') == std::string::npos; }

// Digit at the decimal position pos (0 = units, 1 = tens, -1 = tenths).
char digit_at(const std::string &digits, int exp10, int pos) {
  long long k = static_cast<long long>(exp10) - pos;
  return k >= 0 && k < static_cast<long long>(digits.size()) ? digits[static_cast<size_t>(k)] : '0';
}

std::string special(double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

// Scientific: one digit before the point, precision significant digits,
// an exponent with sign and at least `expdigits` digits (one at least).
std::string format_exponent(double x, int precision, int expdigits) {
  if (!std::isfinite(x)) return special(x);
  std::string digits = "0";
  int exp10 = 0;
  if (x != 0) {
    exact_digits(std::fabs(x), digits, exp10);
    round_digits(digits, exp10, precision);
  }
  digits.resize(static_cast<size_t>(precision), '0');
  std::string r = x < 0 && !iszero_digits(digits) ? "-" : "";
  r += digits.substr(0, 1);
  if (precision > 1) r += "." + digits.substr(1);
  std::string e = std::to_string(exp10 < 0 ? -exp10 : exp10);
  if (static_cast<int>(e.size()) < expdigits) e.insert(0, static_cast<size_t>(expdigits) - e.size(), '0');
  return r + "E" + (exp10 < 0 ? "-" : "+") + e;
}

// Fixed point with `decimals` decimals, the value first rounded to
// precision significant digits; thousands separators when grouped. More
// integer digits than the precision allows: the general format instead.
std::string format_fixed(double x, int precision, int decimals, bool grouped) {
  if (!std::isfinite(x)) return special(x);
  std::string digits = "0";
  int exp10 = INT_MIN / 2;
  if (x != 0) {
    exact_digits(std::fabs(x), digits, exp10);
    int keep = exp10 + 1 + decimals;
    round_digits(digits, exp10, keep < precision ? keep : precision);
  }
  if (!iszero_digits(digits) && exp10 + 1 > precision) return format_general(x, precision);
  std::string intpart;
  for (int pos = exp10 > 0 ? exp10 : 0; pos >= 0; --pos) {
    intpart += digit_at(digits, exp10, pos);
    if (grouped && pos > 0 && pos % 3 == 0) intpart += ',';
  }
  std::string r = x < 0 && !iszero_digits(digits) ? "-" : "";
  r += intpart;
  if (decimals > 0) {
    r += '.';
    for (int pos = -1; pos >= -decimals; --pos) r += digit_at(digits, exp10, pos);
  }
  return r;
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The general format, its exponent (if any) written with at least
// `expdigits` digits.
std::string format_general_padded(double x, int precision, int expdigits) {
  std::string r = format_general(x, precision);
  size_t e = r.find('E');
  if (e == std::string::npos) return r;
  size_t from = e + 1 + (e + 1 < r.size() && r[e + 1] == '-' ? 1 : 0);
  int have = static_cast<int>(r.size() - from);
  if (have < expdigits) r.insert(from, static_cast<size_t>(expdigits - have), '0');
  return r;
}

}  // namespace

std::string fixed_text(double x, int decimals, bool grouped) {
  return format_fixed(x, 1000, decimals, grouped);  // every digit of the real counts
}

std::string exponent_text(double x, int precision, int expdigits) { return format_exponent(x, precision, expdigits); }

ref<tval> bi_inc(tvallist *args) { return step(args, +1, "inc"); }
ref<tval> bi_dec(tvallist *args) { return step(args, -1, "dec"); }
ref<tval> bi_succ(tvallist *args) { return neighbour(args, +1, "succ"); }
ref<tval> bi_pred(tvallist *args) { return neighbour(args, -1, "pred"); }

// rint rounds in the current rounding mode, which is to nearest with
// halves to the even neighbour: round(2.5) = 2, round(3.5) = 4.
ref<tval> bi_round(tvallist *args) {
  double x = getrealpar(args, 0);
  return make<tintval>(toint32(std::rint(x), x, "round"));
}

ref<tval> bi_trunc(tvallist *args) {
  double x = getrealpar(args, 0);
  return make<tintval>(toint32(std::trunc(x), x, "trunc"));
}

ref<tval> bi_abs(tvallist *args) {
  targ x = knownpar(args, 0);
  switch (x.kind) {
    case AK::integer: {
      int32_t v = static_cast<tintval *>(x.value.get())->ord;
      if (v == INT32_MIN) overflow("abs");
      return make<tintval>(v < 0 ? -v : v);
    }
    case AK::real: return make<trealval>(std::fabs(static_cast<trealval *>(x.value.get())->value));
    default: errorreport(M::parameter_wrong); return nullptr;
  }
}

ref<tval> bi_chr(tvallist *args) {
  int32_t n = getintpar(args, 0);
  if (!utf8mode()) return make<tstringval>(std::string(1, static_cast<char>(static_cast<uint32_t>(n) & 0xFF)));
  if (!utf8::encodable(n)) rangefault("chr(" + std::to_string(n) + ") ist kein Zeichen");
  return make<tstringval>(utf8::text(n));
}

ref<tval> bi_ord(tvallist *args) {
  targ x = knownpar(args, 0);
  switch (x.kind) {
    case AK::character:
    case AK::integer:
    case AK::enumeration: return make<tintval>(static_cast<tordinalval *>(x.value.get())->getord());
    case AK::string: {
      const std::string &t = static_cast<tstringval *>(x.value.get())->text;
      if (t.empty()) rangefault("leerer String bei ord");
      return make<tintval>(firstcode(t));
    }
    default: errorreport(M::wrong_parameter); return make<tintval>(0);
  }
}

ref<tval> bi_inttostr(tvallist *args) { return make<tstringval>(std::to_string(getintpar(args, 0))); }

ref<tval> bi_strtoint(tvallist *args) {
  ref<tstringval> s = getstringpar(args, 0);
  int32_t v = 0;
  if (!parse_int32(s->text, v)) fault("'" + s->text + "' ist kein gueltiger Integerwert");
  return make<tintval>(v);
}

ref<tval> bi_strtofloat(tvallist *args) {
  ref<tstringval> s = getstringpar(args, 0);
  double v = 0;
  if (!parse_real(s->text, v)) fault("'" + s->text + "' ist kein gueltiger Gleitkommawert");
  return make<trealval>(v);
}

// Formats: 0 general (digits: least exponent digits), 1 scientific, 2 fixed,
// 3 number (fixed with "," between thousands), 4 currency (the number
// format followed by " EUR": locale-free text).
ref<tval> bi_floattostrf(tvallist *args) {
  double x = getrealpar(args, 0);
  int32_t format = getintpar(args, 1);
  int precision = clamp(getintpar(args, 2), 1, 18);
  int32_t digits = getintpar(args, 3);
  std::string r;
  switch (format) {
    case 0: r = format_general_padded(x, precision, clamp(digits, 0, 4)); break;
    case 1: r = format_exponent(x, precision, clamp(digits, 0, 4)); break;
    case 2: r = format_fixed(x, precision, clamp(digits, 0, 18), false); break;
    case 3: r = format_fixed(x, precision, clamp(digits, 0, 18), true); break;
    case 4: r = format_fixed(x, precision, clamp(digits, 0, 18), true) + " EUR"; break;
    default: rangefault("unbekanntes Format " + std::to_string(format) + " bei floattostrf");
  }
  return make<tstringval>(r);
}

ref<tval> bi_paramstr(tvallist *args) {
  int32_t i = getintpar(args, 0);
  if (g_params.fromcommand) {
    if (i < 0 || i > 10) rangefault("paramstr(" + std::to_string(i) + "), erlaubt sind 0 bis 10");
    return make<tstringval>(g_params.words[static_cast<size_t>(i)]);
  }
  // The process's parameter i + 1: processargs holds them without the program.
  if (i < 0 || static_cast<size_t>(i) >= g_params.processargs.size()) return make<tstringval>();
  return make<tstringval>(g_params.processargs[static_cast<size_t>(i)]);
}

ref<tval> bi_paramcount(tvallist *) {
  if (g_params.fromcommand) return make<tintval>(g_params.argcount);
  return make<tintval>(static_cast<int32_t>(g_params.processargs.size()) - 1);
}

}  // namespace tv
