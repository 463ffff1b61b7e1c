// What one step draws and which surface it picks.
#include "optics/ray_step.h"

#include <gtest/gtest.h>

#include "optics_bench.h"

namespace {

using namespace optics;
using optics_test::Bench;
using testing_support::CanvasCall;

std::vector<CanvasCall> Lines(const Bench& b) {
  return b.canvas.Only(CanvasCall::LineTo);
}

TEST(StepRay, FreeFlightIs500SurfacePixelsAtAnyScale) {
  struct Case {
    int originX, originY, scale;
  };
  for (const Case c : {Case{0, 0, 1}, Case{400, 300, 2}, Case{17, 401, 3}}) {
    Bench b;
    b.wb.scene.OriginX = c.originX;
    b.wb.scene.OriginY = c.originY;
    b.wb.scene.Scale = c.scale;
    b.Light(100, 100, 110, 100).Green = 300;  // only the low byte counts
    b.Run();
    const auto lines = Lines(b);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{110, 100, 610, 100}));
    EXPECT_EQ(lines[0].pen.Color, platform::RGB(255, 300 & 0xFF, 0));
    EXPECT_EQ(lines[0].pen.Style, platform::PenStyle::psSolid);
    EXPECT_EQ(b.trace.rays.at(0).end, RayEnd::Free);
  }
}

TEST(StepRay, PiecesTruncateTowardZero) {
  Bench b;
  b.Light(100.9f, 100.7f, 110.9f, 100.7f);
  b.Run();
  const auto lines = Lines(b);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{110, 100, 610, 100}));
}

TEST(StepRay, HitDrawsPieceNormalAndBackwardExtension) {
  Bench b;
  b.Light(0, 100, 10, 100);
  b.PlaneMirror(200, 50, 200, 150);  // head-on: the ray comes straight back
  b.Run();
  const auto lines = Lines(b);
  ASSERT_EQ(lines.size(), 4u);
  // The piece up to the mirror, in the ray's colour.
  EXPECT_EQ(lines[0].args, (std::vector<int>{10, 100, 200, 100}));
  EXPECT_EQ(lines[0].pen.Color, platform::RGB(255, 0, 0));
  // The normal, 100 pixels to either side, grey.
  EXPECT_EQ(lines[1].pen.Color, platform::RGB(100, 100, 100));
  EXPECT_EQ(lines[1].pen.Style, platform::PenStyle::psSolid);
  // The normal's angle carries the float rounding of 3 pi / 2 + pi / 2, so an
  // end may truncate to the pixel before.
  EXPECT_NEAR(lines[1].args[0], 300, 1);
  EXPECT_NEAR(lines[1].args[1], 100, 1);
  EXPECT_NEAR(lines[1].args[2], 100, 1);
  EXPECT_NEAR(lines[1].args[3], 100, 1);
  // The backward extension: dotted, 500 pixels behind the outgoing direction.
  EXPECT_EQ(lines[2].pen.Style, platform::PenStyle::psDot);
  EXPECT_EQ(lines[2].pen.Color, platform::RGB(255, 0, 0));
  EXPECT_EQ(lines[2].args[0], 200);
  EXPECT_EQ(lines[2].args[2], 700);
  // The free flight back to the left; the pen is solid again.
  EXPECT_EQ(lines[3].pen.Style, platform::PenStyle::psSolid);
  EXPECT_EQ(lines[3].args, (std::vector<int>{200, 100, -300, 100}));
  EXPECT_EQ(b.canvas.Pen.Style, platform::PenStyle::psSolid);
}

TEST(StepRay, NearestSurfaceAndTieGoesToTheEarlierEntry) {
  Bench b;
  b.Light(0, 100, 10, 100);
  b.PlaneMirror(300, 50, 300, 150);
  b.PlaneMirror(200, 150, 200, 50);  // nearer, back side: absorbs
  b.Run();
  ASSERT_EQ(b.trace.rays.at(0).hits.size(), 1u);
  EXPECT_EQ(b.trace.rays[0].hits[0].segment, 1);
  EXPECT_TRUE(b.trace.rays[0].hits[0].absorbed);

  Bench tie;
  tie.Light(0, 100, 10, 100);
  tie.PlaneMirror(200, 50, 200, 150);  // reflects
  tie.PlaneMirror(200, 150, 200, 50);  // the same place, would absorb
  tie.Run();
  ASSERT_GE(tie.trace.rays.at(0).hits.size(), 1u);
  EXPECT_EQ(tie.trace.rays[0].hits[0].segment, 0);
  EXPECT_FALSE(tie.trace.rays[0].hits[0].absorbed);
}

TEST(StepRay, SlowWaitPassesPerHit) {
  struct Case {
    bool slowDown;
    int32_t delay;
    int expectedPasses;
  };
  for (const Case c : {Case{true, 3, 3}, Case{true, 0, 0}, Case{false, 100, 0}}) {
    Bench b;
    b.shell.slowDown = c.slowDown;
    b.wb.scene.SlowDelay = c.delay;
    b.Light(0, 100, 10, 100);
    b.PlaneMirror(200, 50, 200, 150);
    b.Run();
    EXPECT_EQ(b.shell.processCalls, c.expectedPasses) << c.slowDown << " " << c.delay;
    EXPECT_EQ(b.shell.refreshCalls, c.expectedPasses) << c.slowDown << " " << c.delay;
  }
}

TEST(StepRay, OutOfRangeRayEnds) {
  Bench b;
  StepReport report;
  EXPECT_EQ(StepRay(b.wb, 0, b.pieces, b.shell, report), StepResult::RayEnded);
  EXPECT_EQ(StepRay(b.wb, -1, b.pieces, b.shell, report), StepResult::RayEnded);
  EXPECT_TRUE(b.canvas.calls.empty());
}

}  // namespace
