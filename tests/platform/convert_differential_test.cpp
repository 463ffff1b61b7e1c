// The fast number conversions against the C library they must agree with bit
// for bit: FloatToStr of a double (to_chars) against the extended-precision
// path (printf), and StrToFloat (from_chars where it can) against strtod, on
// many random values and on the values where rounding is closest to a tie.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/convert.h"

namespace {

using platform::FloatToStr;
using platform::StrToFloat;

/// A finite float of uniformly random bits.
float RandomFloat(std::mt19937& rng) {
  for (;;) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    if (std::isfinite(f)) return f;
  }
}

TEST(FloatToStrDifferential, DoublesShowPrintfsDigits) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> anyDouble(-1e300, 1e300);
  for (int n = 0; n < 200000; ++n) {
    const double v = n % 4 == 3 ? anyDouble(rng) * std::ldexp(1.0, -static_cast<int>(rng() % 2000))
                                : static_cast<double>(RandomFloat(rng));
    for (char sep : {'.', ','}) {
      ASSERT_EQ(FloatToStr(v, sep), FloatToStr(static_cast<long double>(v), sep))
          << std::hexfloat << v;
    }
  }
}

// Catches digits rounded half away from zero: a float m * 2^-12 with m odd
// and 24 bits long has exactly 16 significant digits ending in 5, so its
// fifteenth digit is an exact tie, which printf rounds to even
// (2048.000244140625 shows as 2048.00024414062).
TEST(FloatToStrDifferential, ExactTiesRoundToEven) {
  EXPECT_EQ(FloatToStr(2048.000244140625), "2048.00024414062");
  int ties = 0;
  for (int exponent : {-12, -13}) {
    for (uint32_t m = (1u << 23) + 1; m < (1u << 23) + 20001; m += 2) {
      const double v = std::ldexp(static_cast<double>(m), exponent);
      ASSERT_EQ(static_cast<double>(static_cast<float>(v)), v);
      ASSERT_EQ(FloatToStr(v), FloatToStr(static_cast<long double>(v))) << std::hexfloat << v;
      ASSERT_EQ(FloatToStr(-v), FloatToStr(static_cast<long double>(-v))) << std::hexfloat << v;
      ++ties;
    }
  }
  EXPECT_EQ(ties, 20000);
}

/// strtod in the C locale on the text with the separator made a point and a
/// leading plus dropped: what StrToFloat must give for a text it accepts.
double Strtod(std::string text, char sep) {
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  for (char& c : text) {
    if (c == sep) c = '.';
  }
  return std::strtod(text.c_str(), nullptr);
}

TEST(StrToFloatDifferential, AgreesWithStrtod) {
  std::mt19937 rng(11);
  const char* const signs[] = {"", "-", "+"};
  int read = 0;
  for (int n = 0; n < 200000; ++n) {
    const char sep = n % 3 == 0 ? ',' : '.';
    std::string text;
    switch (n % 4) {
      case 0: {  // what the writer writes
        text = FloatToStr(static_cast<double>(RandomFloat(rng)), sep);
        break;
      }
      case 1: {  // a float's shortest and longer forms
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*g", static_cast<int>(1 + rng() % 25),
                      static_cast<double>(RandomFloat(rng)));
        text = buffer;
        for (char& c : text) {
          if (c == '.') c = sep;
        }
        break;
      }
      default: {  // long digit strings, exponents near the ends of the range
        text = signs[rng() % 3];
        const int whole = static_cast<int>(rng() % 30), fraction = static_cast<int>(rng() % 30);
        for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + rng() % 10);
        if (fraction > 0 || whole == 0) {
          text += sep;
          for (int i = 0; i < fraction + (whole == 0); ++i) {
            text += static_cast<char>('0' + rng() % 10);
          }
        }
        if (rng() % 2) {
          text += "eE"[rng() % 2];
          text += signs[rng() % 3];
          text += std::to_string(rng() % 340);
        }
        break;
      }
    }
    const auto got = StrToFloat(text, sep);
    const double want = Strtod(text, sep);
    if (!std::isfinite(want)) {
      EXPECT_FALSE(got.has_value()) << text;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << text;
    ASSERT_EQ(std::bit_cast<uint64_t>(*got), std::bit_cast<uint64_t>(want)) << text;
    ++read;
  }
  EXPECT_GT(read, 190000);
}

}  // namespace
