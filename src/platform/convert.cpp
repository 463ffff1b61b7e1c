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

/// The general format. The fixed notation is chosen from the value itself
/// (FloatToStr, as the files have always been written) or from the value as
/// rounded to its digits (FloatToStrDigits, where 9.9999997E-6 rounded to one
/// digit is 0.00001 and shows so).
std::string GeneralFormat(long double value, int significant, char decimalSeparator,
                          bool fixedByRoundedValue) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  significant = std::clamp(significant, 1, kMaxDigits);

  // The significant digits, rounded to nearest: d.ddd...e[+-]x
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, std::fabs(value));
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (IsDigit(*p)) digits += *p;
  }
  const int exponent = std::atoi(p + 1);  // value = d.ddd x 10^exponent
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const bool large =
      fixedByRoundedValue ? exponent >= kFixedExponent : std::fabs(value) >= kFixedThreshold;
  std::string out = value < 0 ? "-" : "";
  if (large && exponent < kPrecision) {
    if (exponent < 0) {
      out += '0';
      out += decimalSeparator;
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const size_t intDigits = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits);
        out += decimalSeparator;
        out += digits.substr(intDigits);
      }
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += decimalSeparator;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

}  // namespace

std::string FloatToStr(double value, char decimalSeparator) {
  // Every double is exactly a long double, and printf rounds both correctly.
  return FloatToStr(static_cast<long double>(value), decimalSeparator);
}

std::string FloatToStr(long double value, char decimalSeparator) {
  return GeneralFormat(value, kPrecision, decimalSeparator, false);
}

std::string FloatToStrDigits(long double value, int significant, char decimalSeparator) {
  return GeneralFormat(value, significant, decimalSeparator, true);
}

std::optional<double> StrToFloat(std::string_view text, char decimalSeparator) {
  text = Trim(text);
  // Check the syntax ourselves, then hand a normalised copy to from_chars,
  // which is independent of the C locale.
  std::string normal;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    normal += text[i++];
    ++mantissaDigits;
  }
  if (i < text.size() && text[i] == decimalSeparator) {
    normal += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      normal += text[i++];
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    size_t expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      normal += text[i++];
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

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
