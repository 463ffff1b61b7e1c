#include "platform/convert.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <locale.h>

namespace platform {

namespace {

constexpr int kPrecision = 15;
constexpr int kMaxDigits = 18;  ///< enough for any long double
constexpr double kFixedThreshold = 0.00001;
constexpr int kFixedExponent = -5;  ///< 1E-5, the smallest number in fixed notation

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/// Appends the general form of a finite, non-zero value from its sign, its
/// `significant` digits as printf's %.*e writes them ("d.dddddddddddddde-x")
/// and whether it lies at or above the fixed-notation threshold. With
/// byRoundedExponent the fixed notation is chosen from the value as rounded
/// to its digits instead (9.9999997E-6 rounded to one digit is 0.00001 and
/// shows so).
void AppendGeneral(std::string& out, bool negative, const char* scientific, bool aboveThreshold,
                   char decimalSeparator, int significant = kPrecision,
                   bool byRoundedExponent = false) {
  char digits[kMaxDigits + 1];
  int count = 0;
  const char* p = scientific;
  for (; *p && *p != 'e' && *p != 'E'; ++p) {
    if (IsDigit(*p) && count < significant) digits[count++] = *p;
  }
  // value = d.ddd x 10^exponent
  int exponent = 0;
  if (*p) {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; IsDigit(*p); ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  const std::string_view shown(digits, static_cast<size_t>(count));

  if (byRoundedExponent) aboveThreshold = exponent >= kFixedExponent;
  if (negative) out += '-';
  if (aboveThreshold && exponent < kPrecision) {
    if (exponent < 0) {
      out += '0';
      out += decimalSeparator;
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += shown;
    } else {
      const size_t intDigits = static_cast<size_t>(exponent) + 1;
      if (shown.size() <= intDigits) {
        out += shown;
        out.append(intDigits - shown.size(), '0');
      } else {
        out += shown.substr(0, intDigits);
        out += decimalSeparator;
        out += shown.substr(intDigits);
      }
    }
  } else {
    out += shown[0];
    if (shown.size() > 1) {
      out += decimalSeparator;
      out += shown.substr(1);
    }
    out += 'E';
    char text[8];
    const auto written = std::to_chars(text, text + sizeof text, exponent);
    out.append(text, written.ptr);
  }
}

/// NAN, INF, -INF and 0 as the general format shows them; false for any other value.
template <class Float>
bool AppendSpecial(std::string& out, Float value) {
  if (std::isnan(value)) {
    out += "NAN";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
  } else if (value == 0) {
    out += '0';
  } else {
    return false;
  }
  return true;
}

}  // namespace

void AppendFloatToStr(std::string& out, double value, char decimalSeparator) {
  if (AppendSpecial(out, value)) return;
  // 15 significant digits, rounded to nearest (ties to even) from the exact
  // value, as printf rounds them; to_chars gives the same digits faster.
  char scientific[40];
  const auto written =
      std::to_chars(scientific, scientific + sizeof scientific - 1, std::fabs(value),
                    std::chars_format::scientific, kPrecision - 1);
  *written.ptr = '\0';
  AppendGeneral(out, value < 0, scientific, std::fabs(value) >= kFixedThreshold, decimalSeparator);
}

std::string FloatToStr(double value, char decimalSeparator) {
  std::string out;
  AppendFloatToStr(out, value, decimalSeparator);
  return out;
}

std::string FloatToStr(long double value, char decimalSeparator) {
  std::string out;
  if (AppendSpecial(out, value)) return out;
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*Le", kPrecision - 1, std::fabs(value));
  AppendGeneral(out, value < 0, scientific, std::fabs(value) >= kFixedThreshold, decimalSeparator);
  return out;
}

std::string FloatToStrDigits(long double value, int significant, char decimalSeparator) {
  std::string out;
  if (AppendSpecial(out, value)) return out;
  significant = std::clamp(significant, 1, kMaxDigits);
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*Le", significant - 1, std::fabs(value));
  AppendGeneral(out, value < 0, scientific, false, decimalSeparator, significant, true);
  return out;
}

std::optional<double> StrToFloat(std::string_view text, char decimalSeparator) {
  text = Trim(text);
  // Check the syntax ourselves: [sign] digits [separator digits] [e [sign]
  // digits], with at least one mantissa digit.
  size_t i = 0;
  bool plus = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    plus = text[i] == '+';
    ++i;
  }
  size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  bool separator = false;
  if (i < text.size() && text[i] == decimalSeparator) {
    separator = true;
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  // from_chars reads such a text as it stands when it has no plus sign and no
  // separator but a point; it rounds to nearest as strtod does, and is
  // independent of the C locale. A value it calls out of range goes on to
  // strtod below, which gives an underflow its tiny or zero number.
  if (!plus && (!separator || decimalSeparator == '.')) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size()) {
      if (!std::isfinite(value)) return std::nullopt;
      return value;
    }
  }

  // A normalised copy for strtod: the plus dropped, the separator a point.
  std::string normal;
  normal.reserve(text.size());
  for (char c : text.substr(plus ? 1 : 0)) normal += c == decimalSeparator ? '.' : c;
  // strtod in the "C" locale, whatever locale the application has set; an
  // underflow gives a tiny or zero number, an overflow infinity.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  const double value = strtod_l(normal.c_str(), &end, cLocale);
  if (end != normal.c_str() + normal.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int32_t> StrToInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string IntToStr(int64_t value) {
  return std::to_string(value);
}

bool RoundsToFiniteFloat(double value) {
  // Half a unit in the last place above FLT_MAX: below it a double rounds to a
  // finite float, at or above it to infinity.
  constexpr double kFloatRoundingLimit = static_cast<double>(FLT_MAX) + 0x1p103;
  return std::fabs(value) < kFloatRoundingLimit;
}

}  // namespace platform
