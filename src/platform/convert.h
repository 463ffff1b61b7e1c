// Number and text conversions with the conventions the program shows to users:
// general float format with 15 significant digits, and a decimal separator
// passed in (the user's locale in the program, fixed in tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// General format, 15 significant digits: trailing zeros and a trailing
/// separator dropped; fixed notation when |v| >= 0.00001 and at most 15 digits
/// stand before the separator, otherwise "E" notation ("1E-6", "1.5E20").
/// A float passed in is widened, so it shows its rounding (1.3f -> 1.29999995231628).
std::string FloatToStr(double value, char decimalSeparator = '.');
/// FloatToStr(value, decimalSeparator) appended to out.
void AppendFloatToStr(std::string& out, double value, char decimalSeparator = '.');
/// The same for an extended-precision value (angles turned into degrees are
/// computed and shown that way).
std::string FloatToStr(long double value, char decimalSeparator = '.');
/// The general format of FloatToStr with `significant` digits (1 to 18)
/// instead of 15. The fixed notation is taken when the number as rounded to
/// its digits is at least 0.00001 ("0.00001" for the float nearest to it).
std::string FloatToStrDigits(long double value, int significant, char decimalSeparator = '.');

/// Decimal number with optional surrounding blanks, sign, fraction and exponent,
/// using only the given separator. Empty text, other characters, "inf", "nan"
/// and values beyond the range of a double are errors (nothing).
std::optional<double> StrToFloat(std::string_view text, char decimalSeparator = '.');

/// Whole number: optional blanks around, optional sign, decimal digits, within int32.
std::optional<int32_t> StrToInt(std::string_view text);

std::string IntToStr(int64_t value);

/// Whether a value rounds to a finite 32-bit float. FLT_MAX shown with 15
/// digits (3.40282346638529E38) lies a little above FLT_MAX and still does.
bool RoundsToFiniteFloat(double value);

}  // namespace platform
