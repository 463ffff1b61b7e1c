// A prediction's first leg against the real ray's first traced leg: the
// nearest light is chosen, and the angle between the legs is the closed-form
// one.
#include "optics/prediction_offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "optics/run_control.h"
#include "optics/trace_recorder.h"
#include "optics_bench.h"

namespace {

using optics_test::Bench;

constexpr double kAngleTolerance = 1e-4;  // degrees; the ray's direction is a float

optics::TracedRun Traced(Bench& b) {
  optics::TraceRecorder recorder;
  optics::RunOptions options;
  options.Observer = &recorder;
  optics::NoPieces nowhere;
  optics::Run(b.wb, nowhere, b.shell, options);
  return recorder.TakeRun();
}

double Degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

TEST(PredictionOffset, TheAngleBetweenTheFirstLegsIsTheClosedFormOne) {
  Bench b;
  b.Light(100, 300, 160, 300);  // to the right along the screen
  const optics::TracedRun run = Traced(b);
  const struct {
    double x2, y2, degrees;
  } cases[] = {
      {200, 300, 0},   // along the ray
      {200, 200, 45},  // up and right
      {200, 400, 45},  // down and right: the same angle
      {100, 200, 90},  // straight up
      {0, 300, 180},   // backwards
      {200, 300 - 100 * std::tan(4.2 * std::numbers::pi / 180), 4.2},  // 4.2 degrees up
      {0, 300 + 100 * std::tan(30 * std::numbers::pi / 180), 150},     // back and down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const auto offset = optics::OffsetOfPrediction(b.wb.scene, run, 100, 300, c.x2, c.y2);
    ASSERT_TRUE(offset.has_value());
    EXPECT_EQ(offset->Light, 0);
    EXPECT_NEAR(offset->Degrees, c.degrees, kAngleTolerance);
  }
}

TEST(PredictionOffset, TheNearestLightIsTheOneCompared) {
  Bench b;
  b.Light(100, 100, 100, 160);  // straight down the screen
  b.Light(100, 400, 160, 340);  // up and right at 45 degrees
  const optics::TracedRun run = Traced(b);
  // A prediction drawn from beside the second light, heading right.
  const auto offset = optics::OffsetOfPrediction(b.wb.scene, run, 130, 380, 230, 380);
  ASSERT_TRUE(offset.has_value());
  EXPECT_EQ(offset->Light, 1);
  EXPECT_NEAR(offset->Degrees, 45, kAngleTolerance);
  // From beside the first one, down and to the right at 60 degrees from the vertical.
  const double a = 60 * std::numbers::pi / 180;
  const auto first = optics::OffsetOfPrediction(b.wb.scene, run, 105, 120, 105 + std::sin(a) * 50,
                                                120 + std::cos(a) * 50);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Light, 0);
  EXPECT_NEAR(first->Degrees, Degrees(a), kAngleTolerance);
}

TEST(PredictionOffset, NothingToCompareWithoutALegOrALightsRay) {
  Bench b;
  const optics::TracedRun none = Traced(b);
  EXPECT_FALSE(optics::OffsetOfPrediction(b.wb.scene, none, 0, 0, 10, 0).has_value());
  b.Light(100, 300, 160, 300);
  const optics::TracedRun run = Traced(b);
  EXPECT_FALSE(optics::OffsetOfPrediction(b.wb.scene, run, 50, 50, 50, 50).has_value());
}

TEST(PredictionOffset, TheReadoutHasOneDecimalInTheUsersSeparator) {
  EXPECT_EQ(optics::OffByText(4.2, '.'), "off by 4.2\u00b0");
  EXPECT_EQ(optics::OffByText(4.25, ','), "off by 4,2\u00b0");
  EXPECT_EQ(optics::OffByText(0, '.'), "off by 0.0\u00b0");
  EXPECT_EQ(optics::OffByText(179.96, '.'), "off by 180.0\u00b0");
}

}  // namespace
