// The measuring tool: the reading in experiment units and degrees, its text,
// the points Shift snaps to (the last run's hit points only while the
// experiment is the one that ran), and the line that goes with the next press.
#include "editor/measuring.h"

#include "editor/editing_keys.h"

#include <gtest/gtest.h>

#include "set_bench.h"

namespace editor_test {
namespace {

TEST(Measuring, ReadsDistanceInExperimentUnitsAndDirectionInDegrees) {
  struct Case {
    int scale;
    scene::PointD from, to;
    const char* label;
  };
  const Case cases[] = {
      {1, {100, 100}, {200, 100}, "100.00, 0.00\u00b0"},
      {1, {100, 100}, {100, 0}, "100.00, 90.00\u00b0"},
      {1, {100, 100}, {0, 100}, "100.00, 180.00\u00b0"},
      {1, {100, 100}, {100, 200}, "100.00, 270.00\u00b0"},
      {1, {0, 0}, {30, -40}, "50.00, 53.13\u00b0"},
      {2, {100, 100}, {150, 100}, "100.00, 0.00\u00b0"},
      {1, {100, 100}, {100, 100}, "0.00, 0.00\u00b0"},
      {1, {0, 0}, {1000000, 1}, "1000000.00, 0.00\u00b0"},  // a hair below the axis
  };
  for (const Case& c : cases) {
    scene::Scene s;
    s.Scale = c.scale;
    EXPECT_EQ(editor::ReadingLabel(editor::MeasureReading(s, c.from, c.to), '.'), c.label);
  }
  scene::Scene s;
  s.Scale = 1;
  const auto r = editor::MeasureReading(s, {0, 0}, {100, 0});
  EXPECT_EQ(editor::ReadingStatus(r, ','), "Distance 100,00, direction 0,00\u00b0");
}

TEST(Measuring, ADragShowsTheReadingAndTheLineStaysUntilTheNextPress) {
  SetBench b;
  b.s().Tool = editor::tlMeasure;
  b.Drag(250, 300, 350, 300);
  const scene::Measurement& m = b.wb.editing.Measure;
  EXPECT_TRUE(m.Shown);
  EXPECT_EQ(m.From, (scene::PointD{250, 300}));
  EXPECT_EQ(m.To, (scene::PointD{350, 300}));
  EXPECT_EQ(b.shell.StatusText(3), "Distance 100.00, direction 0.00\u00b0");
  EXPECT_EQ(b.s().Tool, editor::tlMeasure) << "the tool stays for the next measurement";
  EXPECT_EQ(scene::InstrumentCount(b.s()), 3);
  EXPECT_TRUE(b.canvas.calls.empty()) << "nothing is drawn into the picture";

  b.s().Tool = scene::tlSelect;
  b.Click(700, 500);
  EXPECT_FALSE(b.wb.editing.Measure.Shown);
  EXPECT_EQ(b.shell.StatusText(3), "");
}

TEST(Measuring, ShiftSnapsTheEndsToInstrumentPoints) {
  SetBench b;
  b.s().Tool = editor::tlMeasure;
  b.PressWith(104, 97, kShift);                                      // near A's first end
  editor::MoveOnSurface(b.wb, b.canvas, b.shell, 296, 158, kShift);  // near B's corner
  b.ReleaseWith(296, 158, kShift);
  EXPECT_EQ(b.wb.editing.Measure.From, (scene::PointD{100, 100}));
  EXPECT_EQ(b.wb.editing.Measure.To, (scene::PointD{300, 160}));

  b.Drag(104, 97, 296, 158);  // without Shift: at the pointer
  EXPECT_EQ(b.wb.editing.Measure.From, (scene::PointD{104, 97}));
}

TEST(Measuring, SnapPointsTakeTheLastRunsHitsWhileTheExperimentIsUnchanged) {
  SetBench b;
  editor::HitPointRecorder recorder(b.wb);
  recorder.RayLaunched(0, {});
  optics::Hit hit;
  hit.X = 350, hit.Y = -150;  // experiment coordinates, origin at (0, 0)
  recorder.RayHit(0, hit, {}, {});
  const auto has = [&](scene::PointD p) {
    const auto points = editor::SnapPoints(b.wb);
    return std::find(points.begin(), points.end(), p) != points.end();
  };
  EXPECT_TRUE(has({350, 150}));
  EXPECT_TRUE(has({300, 80})) << "and the instruments' points";
  b.s().Quadrates.Items[0].X1 += 1;
  EXPECT_FALSE(has({350, 150})) << "the rays no longer lie there";
}

TEST(Measuring, SnapToPointTakesTheNearestWithinReach) {
  const std::vector<scene::PointD> points{{10, 10}, {14, 10}, {100, 100}};
  EXPECT_EQ(editor::SnapToPoint(points, 13, 10, 8), (scene::PointD{14, 10}));
  EXPECT_EQ(editor::SnapToPoint(points, 11, 11, 8), (scene::PointD{10, 10}));
  EXPECT_EQ(editor::SnapToPoint(points, 50, 50, 8), (scene::PointD{50, 50}));
  EXPECT_EQ(editor::SnapToPoint({}, 3, 4, 8), (scene::PointD{3, 4}));
}

TEST(Measuring, EscapeEndsAMeasurementAndKeepsTheTool) {
  SetBench b;
  b.s().Tool = editor::tlMeasure;
  b.Press(100, 300);
  b.Move(200, 300);
  editor::EscapeKey(b.wb, b.canvas, b.shell);
  b.Release(200, 300);
  EXPECT_FALSE(b.wb.editing.Measure.Shown);
  EXPECT_EQ(b.s().Tool, editor::tlMeasure);
}

}  // namespace
}  // namespace editor_test
