// Snap to Grid and Shift's 15 degrees: the rounding of directions, where a
// placement, a move and a handle land, and the exact direction a segment
// drawn or reshaped with Shift is stored with.
#include "editor/pointer_constraints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane_geometry.h"
#include "set_bench.h"

namespace editor_test {
namespace {

// Checks the rounding functions by themselves first, then whole gestures on a bench that already
// holds a light, a block and a line, so a newly drawn light, block or line lands at index 1. Grid
// points are multiples of 10 in experiment coordinates, counted from the origin, not surface
// pixels. Shift keeps a segment's length and turns its direction; angles run anticlockwise
// although surface y grows downwards.
constexpr double kDegree = geometry::kPi / 180;

TEST(PointerConstraints, DirectionsRoundToTheNearestFifteenDegrees) {
  struct Case {
    double degrees, rounded;
  };
  // The cases sit on both sides of the half steps: 7.4 falls to 0 and 7.6 rises to 15. Results
  // stay within one turn: -8 rounds to -15 and is given as 345, 359.9 rounds to a full turn and
  // must come back as 0, and 720 + 31 counts as 31 and gives 30.
  const Case cases[] = {
      {0, 0},    {7.4, 0},   {7.6, 15},  {22.4, 15}, {44, 45},     {90, 90},    {-7.4, 0},
      {-8, 345}, {352.6, 0}, {359.9, 0}, {367, 0},   {180.1, 180}, {-180, 180}, {720 + 31, 30},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(editor::RoundedDirection(c.degrees * kDegree), c.rounded * kDegree, 1e-12)
        << c.degrees;
  }
}

TEST(PointerConstraints, TurnedToStepKeepsTheLength) {
  struct Case {
    scene::PointD moving, expected;
  };
  // r is about 100.50 and q about 95.52, the distances from the pivot (100, 100) that the turn
  // must keep. The point (30, 35) lies at 137.1 degrees, so it turns to 135 and lands near (32.45,
  // 32.45).
  const double r = std::hypot(100.0, 10.0), q = std::hypot(70.0, 65.0);
  const Case cases[] = {
      {{200, 110}, {100 + r, 100}},  // a little below the x axis: right
      {{100, 0}, {100, 0}},          // straight up stays
      {{30, 35}, {100 - q / std::sqrt(2.0), 100 - q / std::sqrt(2.0)}},  // near 135 degrees
      {{100, 100}, {100, 100}},  // no length: nowhere to turn
  };
  for (const Case& c : cases) {
    const scene::PointD p = editor::TurnedToStep({100, 100}, c.moving);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
  }
}

// The origin (403, 297) is off the surface's own tens on both axes, so snapping surface pixels
// instead of experiment coordinates would give other numbers.
struct SnapBench : SetBench {
  SnapBench() {
    s().OriginX = 403;
    s().OriginY = 297;
    s().SnapToGrid = true;
  }
};

TEST(SnapToGrid, ANewBlocksCornersLandOnGridPoints) {
  SnapBench b;
  // 511 is 108 right of the origin and snaps to 110, giving 513; 597 is 194 right, snaps to 190
  // and gives 593. Upwards, 260 is 37 above and goes to 40, so 257. 222 is 75 above, a tie that
  // goes to 80, so 217.
  b.Draw(scene::tlQuadrate, 511, 222, 597, 260);
  const auto& q = b.s().Quadrates.Items[1];
  EXPECT_EQ(std::vector<float>({q.X1, q.Y1, q.X2, q.Y2}), std::vector<float>({513, 217, 593, 257}));
}

TEST(SnapToGrid, PointsLandOnGridPointsForEveryScaleWhoseLinesAreWholePixels) {
  for (int scale : {1, 2, 5}) {
    SCOPED_TRACE(scale);
    SnapBench b;
    b.s().Scale = scale;
    b.Draw(scene::tlLine, 511, 222, 597, 261);
    const auto& l = b.s().Lines.Items[1];
    for (double u : {scene::ToExperimentX(b.s(), l.X1), scene::ToExperimentX(b.s(), l.X2)}) {
      // The remainder can be compared exactly because these grid lines fall on whole pixels; a
      // negative zero from a point left of the origin still equals 0.
      EXPECT_EQ(std::fmod(u, 10), 0) << u;
    }
    for (double v : {scene::ToExperimentY(b.s(), l.Y1), scene::ToExperimentY(b.s(), l.Y2)}) {
      EXPECT_EQ(std::fmod(v, 10), 0) << v;
    }
  }
}

TEST(SnapToGrid, AMovePutsTheReferencePointOnTheGridAndAHandleGoesToOne) {
  SnapBench b;
  // The corner would go to (327, 111), which is -76 and 186 from the origin; it snaps to -80 and
  // 190, hence (323, 107). The block keeps its size of 100 by 80.
  b.Drag(350, 120, 377, 151);  // the block from (300, 80), grabbed 50, 40 from it
  const auto& q = b.s().Quadrates.Items[0];
  EXPECT_EQ(std::vector<float>({q.X1, q.Y1, q.X2, q.Y2}), std::vector<float>({323, 107, 423, 187}));
  // The move left the block selected, so this press takes its corner handle. 455 is 52 right of
  // the origin and snaps to 50; 199 is 98 above it and snaps to 100.
  b.Drag(423, 187, 455, 199);  // its corner (X2, Y2)
  EXPECT_EQ(q.X2, 453);
  EXPECT_EQ(q.Y2, 197);
  EXPECT_EQ(q.X1, 323) << "the other corners stay";
}

TEST(SnapToGrid, OffPlacesAtThePointerAsAlways) {
  SetBench b;
  b.Draw(scene::tlQuadrate, 511, 222, 597, 260);
  const auto& q = b.s().Quadrates.Items[1];
  EXPECT_EQ(std::vector<float>({q.X1, q.Y1, q.X2, q.Y2}), std::vector<float>({511, 222, 597, 260}));
}

TEST(ShiftAngles, ASegmentDrawnWithShiftHasAMultipleOfFifteenDegrees) {
  struct Case {
    int tool;
    int x, y;  ///< the release, from the press at (400, 300)
    double degrees;
  };
  // The raw directions are about 11.3, 40.6, 194.0, 87.1 and 320.2 degrees, each nearer to the
  // listed multiple than to its neighbours.
  const Case cases[] = {
      {scene::tlLight, 500, 280, 15},          {scene::tlLine, 470, 240, 45},
      {scene::tlPlaneMirror, 360, 310, 195},   {scene::tlConvergingLens, 405, 200, 90},
      {scene::tlDivergingLens, 430, 325, 315},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    SetBench b;
    b.s().Tool = c.tool;
    b.PressWith(400, 300, kShift);
    // Called directly so that the Shift state goes with the move as well as with the press and
    // release.
    editor::MoveOnSurface(b.wb, b.canvas, b.shell, c.x, c.y, kShift);
    b.ReleaseWith(c.x, c.y, kShift);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    scene::VisitList(b.s(), c.tool, [&](const auto& list) {
      ASSERT_GE(list.Count, 1);
      // The bench starts with a light and a line, so the new record is the last one and not always
      // the first.
      const auto& r = list.Items[list.Count - 1];
      // Lists whose records have no X2 must still compile here; for them the zeros stay and the
      // check on x1 fails.
      if constexpr (requires { r.X2; }) x1 = r.X1, y1 = r.Y1, x2 = r.X2, y2 = r.Y2;
    });
    EXPECT_EQ(x1, 400);
    EXPECT_EQ(y1, 300);
    // The end must be stored unrounded. For the first case it is about (498.50, 273.61); whole
    // pixels would turn the light by more than a tenth of a degree.
    EXPECT_NEAR(geometry::Degrees(geometry::DirectionAngle(x1, y1, x2, y2)), c.degrees, 1e-4);
    EXPECT_NEAR(std::hypot(x2 - 400.0, y2 - 300.0), std::hypot(c.x - 400.0, c.y - 300.0), 1e-3)
        << "the length of the drag";
    EXPECT_NEAR(std::stod(b.shell.StatusText(2)), c.degrees, 1e-4) << "panel 2 while drawing";
  }
}

TEST(ShiftAngles, AHandleDraggedWithShiftTurnsTheSegmentToFifteenDegrees) {
  for (int handle : {1, 2}) {
    SCOPED_TRACE(handle);
    SetBench b;
    // Selects the light first: its handles can be grabbed once it is selected, which the ASSERT on
    // DragMode confirms.
    b.Click(150, 100);  // the light (100, 100)-(200, 100)
    const int hx = handle == 1 ? 100 : 200;
    b.PressWith(hx, 100, kShift);
    ASSERT_EQ(b.s().DragMode, scene::Dragging::Handle);
    // Both pointers lie about 29.9 degrees off the horizontal through the fixed end, so both round
    // to 30.
    const int tx = handle == 1 ? 113 : 187, ty = handle == 1 ? 50 : 150;
    editor::MoveOnSurface(b.wb, b.canvas, b.shell, tx, ty, kShift);
    b.ReleaseWith(tx, ty, kShift);
    const auto& l = b.s().Lights.Items[0];
    // Handle 1 swings the first end about (200, 100), handle 2 the second
    // about (100, 100); either way the light now heads 30 degrees down.
    EXPECT_NEAR(geometry::Degrees(geometry::DirectionAngle(l.X1, l.Y1, l.X2, l.Y2)), 330, 1e-4);
    EXPECT_EQ(handle == 1 ? l.X2 : l.X1, handle == 1 ? 200 : 100) << "the other end stays";
  }
}

TEST(ShiftAngles, WithoutShiftTheSegmentEndsAtThePointer) {
  SetBench b;
  // The same drag as the light's with Shift above, which ended at 15 degrees instead of at (500,
  // 280).
  b.Draw(scene::tlLight, 400, 300, 500, 280);
  const auto& l = b.s().Lights.Items[1];
  EXPECT_EQ(l.X2, 500);
  EXPECT_EQ(l.Y2, 280);
}

}  // namespace
}  // namespace editor_test
