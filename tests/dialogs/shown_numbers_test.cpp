// The numbers the dialogs show: the shortest text that reads back to the
// stored float.
#include "dialogs/shown_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/convert.h"

namespace dialogs {
namespace {

TEST(ShortestFloatText, ShowsTheValueAsItWasTyped) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {123.2f, "123.2"},
      {1.3f, "1.3"},
      {-0.1f, "-0.1"},
      {100, "100"},
      {0, "0"},
      {1e-6f, "1E-6"},
      {0.00001f, "0.00001"},
      {1.5e20f, "1.5E20"},
      {FLT_MAX, "3.4028235E38"},
      {FLT_TRUE_MIN, "1E-45"},
      {16777217.0f, "16777216"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestFloatText(c.value, '.'), c.text) << c.text;
  EXPECT_EQ(ShortestFloatText(123.2f, ','), "123,2");
}

TEST(ShortestFloatText, EveryFloatReadsBackToItself) {
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    const float value = std::bit_cast<float>(bits(random));
    if (!std::isfinite(value)) continue;
    const std::string text = ShortestFloatText(value, ',');
    const auto read = platform::StrToFloat(text, ',');
    ASSERT_TRUE(read.has_value()) << text;
    ASSERT_EQ(static_cast<float>(*read), value) << text;
  }
}

TEST(ShortestText, TakesTheFirstTextThatReadsBack) {
  // Two digits already give a number within a tenth of 2/3.
  EXPECT_EQ(ShortestText(2.0L / 3, '.', [](double v) { return std::fabs(v - 2.0 / 3) < 0.1; }),
            "0.7");
  // Nothing reads back: the 17-digit text of the value.
  EXPECT_EQ(ShortestText(2.0L / 3, '.', [](double) { return false; }), "0.66666666666666667");
}

}  // namespace
}  // namespace dialogs
