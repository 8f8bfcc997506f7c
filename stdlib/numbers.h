// Numbers from text, shared by strtoint/strtofloat and by read/readln.
#pragma once

#include <cstdint>
#include <string>

namespace tv {

// Integer text: optional blanks, a sign, decimal digits or "$" and
// hexadecimal digits; false when the text is no 32-bit integer.
bool parse_int32(const std::string &t, int32_t &out);
// Real text with "." as the decimal separator and an optional exponent;
// false when the text is no number (or too large for a real).
bool parse_real(const std::string &t, double &out);

// Real to text (halves rounded away from zero, from the real's exact
// value): fixed point with `decimals` decimals, "," between thousands
// when grouped; scientific with `precision` significant digits and an
// exponent of at least `expdigits` digits.
std::string fixed_text(double x, int decimals, bool grouped);
std::string exponent_text(double x, int precision, int expdigits);

}  // namespace tv
