// Number formatting and parsing as users see it in the dialogs, the status bar
// and project files.
#include "platform/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::FloatToStr;
using platform::IntToStr;
using platform::StrToFloat;
using platform::StrToInt;

// Tables of inputs and expected results drive most of the checks here: a loop runs the conversion
// on each row and prints the row's text when it fails. The parsers return an optional, so an
// accepted text is first tested for having a value and then compared, while a refused one is
// tested only for having none. Writing and reading meet in a round trip that passes the same
// separator both ways. The constant is a double, so the degree values computed from it are rounded
// to double before they are formatted.
constexpr double kPi = 3.141592653589793;

// The rows pin where the notation changes: 0.00001 stays in plain decimals but 1e-6 becomes 1E-6,
// and 999999999999999 is written out but 1e15 becomes 1E15. Exponents carry no plus sign, trailing
// zeros are dropped, and negative zero loses its sign.
TEST(FloatToStr, GeneralFormatWithFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {100, "100"},
      {0, "0"},
      {-0.0, "0"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {123456.789, "123456.789"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {1e-6, "1E-6"},
      {-1e-6, "-1E-6"},
      {1.5e20, "1.5E20"},
      {1e15, "1E15"},
      {999999999999999, "999999999999999"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e-300, "1E-300"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      // 32-bit floats widened to double show their rounding.
      {1.3f, "1.29999995231628"},
      {1e-6f, "9.99999997475243E-7"},
      {1e15f, "999999986991104"},
      // Angles of float directions shown in degrees.
      {static_cast<double>(static_cast<float>(kPi / 2)) * 180 / kPi, "90.0000025044782"},
      {static_cast<double>(static_cast<float>(3 * kPi / 2)) * 180 / kPi, "270.000000683245"},
      {static_cast<double>(static_cast<float>(kPi / 3)) * 180 / kPi, "60.0000016696521"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST(FloatToStr, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FloatToStr(-2.5, ','), "-2,5");
  EXPECT_EQ(FloatToStr(1.5e20, ','), "1,5E20");
  EXPECT_EQ(FloatToStr(0.00001, ','), "0,00001");
  EXPECT_EQ(FloatToStr(100.0, ','), "100");
}

TEST(FloatToStr, ShowsExtendedValuesToTheirOwnFifteenDigits) {
  // The float direction of (1, 3) in degrees is 71.56504872704695... as a long
  // double; through a double it would read ...047.
  const float radians = static_cast<float>(std::atan2(3.0, 1.0));
  // The cast comes first so that the product and the quotient are both computed as long double,
  // and so that the long double overload is the one called.
  const long double degrees =
      static_cast<long double>(radians) * 180 / 3.14159265358979323846264338327950288L;
  EXPECT_EQ(FloatToStr(degrees), "71.5650487270469");
}

// The notation follows the rounded value: 0.00001f is 0.00001 at one digit but 9.99999974737875E-6
// at fifteen. Rounding may carry into a new place (9.99 to 10), places beyond the digits are
// filled with zeros (123456790000), and a count of 0 still shows one digit.
TEST(FloatToStrDigits, RoundsToTheGivenDigitsInTheSameNotation) {
  const struct {
    long double value;
    int digits;
    const char* text;
  } cases[] = {
      {123.2f, 4, "123.2"},
      {123.2f, 15, "123.199996948242"},
      {9.99, 1, "10"},
      {-0.000012345, 3, "-0.0000123"},
      {1e-6f, 1, "1E-6"},
      {1.5e20, 1, "2E20"},
      {123456790528.0, 8, "123456790000"},
      {2.0 / 3.0, 17, "0.66666666666666663"},
      {0.00001f, 1, "0.00001"},
      {0.00001f, 15, "9.99999974737875E-6"},
      {5.0, 0, "5"},
      {0.0, 3, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FloatToStrDigits(c.value, c.digits), c.text) << c.text;
  }
  EXPECT_EQ(platform::FloatToStrDigits(2.5, 2, ','), "2,5");
}

// Blanks around the number are skipped, and digits may be absent on one side of the point. A value
// too small for a double, such as 1e-400, reads as 0 and is not refused.
TEST(StrToFloat, AcceptsDecimalNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0", 0},        {"100", 100},         {"  1.5  ", 1.5}, {"\t-2.5", -2.5}, {"+3", 3},
      {".5", 0.5},     {"-.5", -0.5},        {"5.", 5},        {"1e3", 1000},    {"1E-3", 0.001},
      {"2.5e+2", 250}, {"-1.5E20", -1.5e20}, {"007", 7},       {"1e-400", 0},
  };
  for (const auto& c : cases) {
    const auto v = StrToFloat(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;
  }
}

// Infinity, NaN and hexadecimal are refused although strtod would take them, and so is 1e400,
// which is too large for a double.
TEST(StrToFloat, RejectsWhatIsNotANumber) {
  for (const char* text :
       {"",   "   ", "12a", "a12", "inf",   "-inf", "nan", "NaN",  "1e",    "1e+",
        "e5", ".",   "-",   "+",   "1.2.3", "1 2",  "--1", "0x10", "1e400", "1,5"}) {
    EXPECT_FALSE(StrToFloat(text).has_value()) << '"' << text << '"';
  }
}

TEST(StrToFloat, OnlyTheGivenSeparatorCounts) {
  EXPECT_EQ(StrToFloat("1,5", ','), 1.5);
  EXPECT_EQ(StrToFloat(" -0,25e1 ", ','), -2.5);
  EXPECT_FALSE(StrToFloat("1.5", ',').has_value());
  EXPECT_FALSE(StrToFloat("1,5", '.').has_value());
}

TEST(StrToFloat, ReadsBackWhatFloatToStrWrites) {
  for (double v : {0.1, -2.5, 1e-6, 1.5e20, 90.0000025044782, 1.0 / 3.0}) {
    for (char sep : {'.', ','}) {
      const auto back = StrToFloat(FloatToStr(v, sep), sep);
      ASSERT_TRUE(back.has_value());
      // Fifteen digits do not hold every double: 1/3 is written as 0.333333333333333, about
      // 3.3e-16 too small, so the tolerance is relative to the value.
      EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
  }
  // A float survives the trip exactly: 15 digits are more than it holds.
  const float f = 1.3f;
  EXPECT_EQ(static_cast<float>(*StrToFloat(FloatToStr(f))), f);
}

// Both ends of the range are accepted, and one step beyond either gives no value instead of a
// wrapped one. Only one sign is allowed, directly before the digits.
TEST(StrToInt, WholeNumbersWithinInt32) {
  const struct {
    const char* text;
    int32_t value;
  } good[] = {{"0", 0},
              {"42", 42},
              {" -7 ", -7},
              {"+5", 5},
              {"2147483647", std::numeric_limits<int32_t>::max()},
              {"-2147483648", std::numeric_limits<int32_t>::min()}};
  for (const auto& c : good) {
    const auto v = StrToInt(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;
  }
  for (const char* text :
       {"", " ", "+", "-", "1.5", "12a", "2147483648", "-2147483649", "+-5", "- 5", "1 2", "1e3"}) {
    EXPECT_FALSE(StrToInt(text).has_value()) << '"' << text << '"';
  }
}

TEST(IntToStr, Decimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-100), "-100");
  // This is 2 to the power 32, which would come out as 0 if the argument were narrowed to 32 bits.
  EXPECT_EQ(IntToStr(4294967296LL), "4294967296");
}

}  // namespace
