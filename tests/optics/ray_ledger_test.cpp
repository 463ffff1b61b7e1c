// The ray ledger of small scenes: the event, instrument, angles, indices and
// lengths of every hit, and the last row of each ray; and the piece marks that
// stepping relies on.
#include "optics/ray_ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "optics/ledger_text.h"
#include "optics_bench.h"

namespace {

using namespace optics;
using namespace geometry;
using optics_test::Bench;

constexpr double kDegreeTolerance = 1e-3;  // the lights' directions are floats
constexpr double kLengthTolerance = 1e-3;

/// What a row should hold; NaN where the cell must stay empty.
struct Expected {
  std::string Event;
  std::string Instrument;
  double Incidence = kNoValue;
  double Exit = kNoValue;
  double NBefore = kNoValue;
  double NAfter = kNoValue;
  double Length = kNoValue;
};

struct LedgerCase {
  const char* Name;
  std::function<void(Bench&)> Build;
  int32_t StepCap;
  std::vector<Expected> Rows;  ///< the first light's rows, the last one included
};

void PrintTo(const LedgerCase& c, std::ostream* os) {
  *os << c.Name;
}

const double kRefracted = std::asin(std::sin(30.0 * kPi / 180) / 1.5) * 180 / kPi;  // 19.47

/// A light 30 degrees above the horizontal, ending at (x, y).
void LightAt30(Bench& b, float x, float y) {
  b.Light(x - 86.60254f, y + 50, x, y);
}

void ExpectCell(double actual, double expected, double tolerance, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " should be empty, is " << actual;
  } else {
    EXPECT_NEAR(actual, expected, tolerance) << what;
  }
}

class LedgerScenes : public ::testing::TestWithParam<LedgerCase> {};

TEST_P(LedgerScenes, RowsOfTheFirstLight) {
  const LedgerCase& c = GetParam();
  Bench b;
  c.Build(b);
  RayLedger ledger(b.wb);
  RunOptions options;
  options.StepCap = c.StepCap;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);

  std::vector<LedgerRow> rows;
  for (const LedgerRow& r : ledger.Rows()) {
    if (r.Light == 0) rows.push_back(r);
  }
  ASSERT_EQ(rows.size(), c.Rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const LedgerRow& r = rows[i];
    const Expected& e = c.Rows[i];
    const std::string at = "row " + std::to_string(i + 1);
    EXPECT_EQ(r.Step, static_cast<int32_t>(i + 1)) << at;
    EXPECT_EQ(LedgerEventName(r.Event), e.Event) << at;
    EXPECT_EQ(r.Final, i + 1 == rows.size()) << at;
    EXPECT_EQ(LedgerCell(r, LedgerColumn::Instrument, '.'), e.Instrument) << at;
    ExpectCell(r.Incidence, e.Incidence, kDegreeTolerance, at + " incidence");
    ExpectCell(r.Exit, e.Exit, kDegreeTolerance, at + " exit");
    ExpectCell(r.NBefore, e.NBefore, 1e-6, at + " n before");
    ExpectCell(r.NAfter, e.NAfter, 1e-6, at + " n after");
    ExpectCell(r.Length, e.Length, kLengthTolerance, at + " length");
  }
  // The path is the running sum of the pieces.
  double path = 0;
  for (const LedgerRow& r : rows) {
    if (!r.Final) path += r.Length;
    EXPECT_NEAR(r.Path, path, 1e-9);
  }
}

const LedgerCase kCases[] = {
    {"RefractionAt30IntoIndex15",
     [](Bench& b) {
       LightAt30(b, 200, 250);
       b.Quadrate(300, 100, 500, 500, 1.5f);
     },
     kFastRunStepCap,
     {{"refraction", "quadrate 1", 30, kRefracted, 1, 1.5, 100 / std::cos(kPi / 6)},
      {"refraction", "quadrate 1", kRefracted, 30, 1.5, 1, 200 / std::cos(kRefracted* kPi / 180)},
      {"left", ""}}},
    {"TotalReflectionInsideABlock",
     [](Bench& b) {
       // Starts inside the block, meets its top at 60 degrees (beyond the
       // critical 41.8), bounces along and leaves through the right face.
       LightAt30(b, 320, 150);
       b.Quadrate(300, 100, 700, 200, 1.5f);
     },
     kFastRunStepCap,
     {{"total reflection", "quadrate 1", 60, 60, 1.5, 1, 50 / std::sin(kPi / 6)},
      {"total reflection", "quadrate 1", 60, 60, 1.5, 1, 100 / std::sin(kPi / 6)},
      {"refraction", "quadrate 1", 30, std::asin(1.5 * 0.5) * 180 / kPi, 1.5, 1,
       (700 - 320 - 3 * 86.60254) / std::cos(kPi / 6)},
      {"left", ""}}},
    {"PlaneMirrorAt45",
     [](Bench& b) {
       b.Light(100, 300, 150, 300);
       b.PlaneMirror(350, 250, 250, 350);  // reflects the ray straight up
     },
     kFastRunStepCap,
     {{"reflection", "plane mirror 1", 45, 45, 1, 1, 150}, {"left", ""}}},
    {"MirrorInsideGlassKeepsTheGlassIndex",
     [](Bench& b) {
       b.Light(290, 150, 320, 150, 1.2f);
       b.Quadrate(300, 100, 500, 200, 1.5f);
       b.PlaneMirror(400, 100, 400, 200);  // faces the light: reflects it back
     },
     kFastRunStepCap,
     {{"reflection", "plane mirror 1", 0, 0, 1.8, 1.8, 80},
      {"refraction", "quadrate 1", 0, 0, 1.8, 1, 100},
      {"left", ""}}},
    {"LensPassesARayAlongItsAxis",
     [](Bench& b) {
       b.Light(100, 250, 150, 250);
       b.Lens(true, 300, 100, 300, 400, 100);  // the ray runs along the axis
     },
     kFastRunStepCap,
     {{"lens", "converging lens 1", 0, 0, 1, 1, 150}, {"left", ""}}},
    {"ConvergingLensOffAxis",
     [](Bench& b) {
       b.Light(100, 200, 150, 200);
       b.Lens(true, 300, 100, 300, 400, 100);  // 50 above the axis, focus 100 behind
     },
     kFastRunStepCap,
     {{"lens", "converging lens 1", 0, std::atan(0.5) * 180 / kPi, 1, 1, 150}, {"left", ""}}},
    {"AbsorbedByAMirrorsBack",
     [](Bench& b) {
       b.Light(100, 300, 150, 300);
       b.PlaneMirror(250, 350, 250, 250);  // its reflecting face looks away from the light
     },
     kFastRunStepCap,
     {{"absorbed", "plane mirror 1", 0, kNoValue, 1, kNoValue, 100},
      {"absorbed", "plane mirror 1"}}},
    {"StepLimitBetweenTwoMirrors",
     [](Bench& b) {
       b.Light(150, 300, 200, 300);
       b.PlaneMirror(300, 250, 300, 350);  // both reflecting faces look inwards
       b.PlaneMirror(100, 350, 100, 250);
     },
     4,
     {{"reflection", "plane mirror 1", 0, 0, 1, 1, 100},
      {"reflection", "plane mirror 2", 0, 0, 1, 1, 200},
      {"reflection", "plane mirror 1", 0, 0, 1, 1, 200},
      {"reflection", "plane mirror 2", 0, 0, 1, 1, 200},
      {"step limit", ""}}},
};

INSTANTIATE_TEST_SUITE_P(Scenes, LedgerScenes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RayLedger, LastRowsSayWhereTheRayEnded) {
  Bench b;
  b.Light(100, 300, 150, 300);
  b.PlaneMirror(250, 350, 250, 250);  // back side: absorbed at (250, -300)
  b.Light(100, 400, 150, 400);        // meets nothing
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  const auto& rows = ledger.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].X, 250.0f);
  EXPECT_EQ(rows[1].Y, -300.0f);
  EXPECT_EQ(rows[2].Light, 1);
  EXPECT_EQ(rows[2].Step, 1);
  EXPECT_EQ(rows[2].X, 150.0f);  // the free flight starts at the light
  EXPECT_EQ(rows[2].ToX, 650.0f);
  EXPECT_EQ(rows[2].Path, 0);
}

TEST(RayLedger, ARestartedRunKeepsOnlyTheLastPass) {
  // Run pressed in the first hit's wait: the ledger and the record start again.
  Bench b;
  b.Light(100, 300, 150, 300);
  b.PlaneMirror(350, 250, 250, 350);
  b.shell.slowDown = true;
  b.wb.scene.SlowDelay = 1;
  bool restarted = false;
  b.shell.onProcess = [&](int) {
    if (!restarted) {
      restarted = true;
      optics::Run(b.wb, b.pieces, b.shell);
    }
  };
  const auto run = RunRecorded(b.wb, b.pieces, b.shell);
  ASSERT_TRUE(run.has_value());
  ASSERT_EQ(run->Rows.size(), 2u);
  EXPECT_EQ(run->Rows[0].Event, LedgerEvent::Reflection);
  // One pass: piece and normal of the hit, the backward extension, the free flight.
  EXPECT_EQ(run->Trace.PieceCount(), 4u);
  EXPECT_EQ(run->Rows[0].PieceMark, 3u);
  EXPECT_EQ(run->Rows[1].PieceMark, 4u);
}

TEST(RayLedger, RecordedRunDrawsAgainWhatItDrew) {
  Bench b;
  b.Light(100, 300, 150, 300);
  b.Quadrate(300, 100, 500, 500, 1.5f);
  const auto run = RunRecorded(b.wb, b.pieces, b.shell);
  ASSERT_TRUE(run.has_value());
  testing_support::RecordingCanvas again;
  render::DrawTrace(again, run->Trace);
  ASSERT_EQ(again.calls.size(), b.canvas.calls.size());
  for (size_t i = 0; i < again.calls.size(); ++i) {
    EXPECT_EQ(again.calls[i].args, b.canvas.calls[i].args) << i;
    EXPECT_EQ(again.calls[i].pen.Color, b.canvas.calls[i].pen.Color) << i;
    EXPECT_EQ(again.calls[i].pen.Style, b.canvas.calls[i].pen.Style) << i;
  }
  // Each row's mark counts the drawing of its step and of all before it.
  for (size_t i = 1; i < run->Rows.size(); ++i) {
    EXPECT_LT(run->Rows[i - 1].PieceMark, run->Rows[i].PieceMark);
  }
  EXPECT_EQ(run->Rows.back().PieceMark, run->Trace.PieceCount());
}

TEST(RayLedger, KindsAreNamedAsUsersKnowThem) {
  const std::pair<int32_t, std::string> cases[] = {
      {scene::tlQuadrate, "quadrate"},
      {scene::tlTriangle, "prism"},
      {scene::tlConvergingLens, "converging lens"},
      {scene::tlDivergingLens, "diverging lens"},
      {scene::tlConvexMirror, "convex mirror"},
      {scene::tlConcaveMirror, "concave mirror"},
      {scene::tlPlaneMirror, "plane mirror"},
      // No ray meets these, and the others are no kind at all.
      {scene::tlLight, ""},
      {scene::tlLine, ""},
      {scene::tlRemark, ""},
      {scene::tlSelect, ""},
      {scene::tlReserved4, ""},
      {scene::kKindCount, ""},
      {-1, ""},
  };
  for (const auto& [kind, name] : cases) EXPECT_EQ(InstrumentKindName(kind), name) << kind;
}

/// Keeps what a ledger hands on.
struct KeptRows : LedgerRowSink {
  std::vector<LedgerRow> rows;
  void Row(const LedgerRow& row) override { rows.push_back(row); }
};

// Catches a ledger that hands on other rows than it keeps, in particular an
// absorbed ray's last row that no longer knows the hit it ended at.
TEST(RayLedger, ASinkGetsTheRowsTheLedgerWouldKeep) {
  Bench b;
  b.Light(100, 300, 150, 300);
  b.Quadrate(200, 250, 300, 350, 1.5f);
  b.PlaneMirror(400, 350, 400, 250);  // its back: the ray is absorbed there
  b.Light(100, 120, 150, 130);
  b.PlaneMirror(300, 100, 340, 200);
  const auto ledgerRun = [&](RunObserver& observer) {
    RunOptions options;
    options.Observer = &observer;
    optics::Run(b.wb, b.pieces, b.shell, options);
  };
  RayLedger kept(b.wb);
  ledgerRun(kept);
  KeptRows sink;
  RayLedger handing(b.wb, sink);
  ledgerRun(handing);

  EXPECT_TRUE(handing.Rows().empty());
  ASSERT_EQ(sink.rows.size(), kept.Rows().size());
  ASSERT_GE(sink.rows.size(), 4u);
  EXPECT_EQ(LedgerCsv(sink.rows), LedgerCsv(kept.Rows()));
  // The first ray's last row: where the mirror's back took it.
  const LedgerRow& absorbed = sink.rows[3];
  ASSERT_TRUE(absorbed.Final);
  ASSERT_EQ(absorbed.Event, LedgerEvent::Absorbed);
  EXPECT_EQ(InstrumentKindName(absorbed.Kind), "plane mirror");
  EXPECT_EQ(absorbed.Index, 0);
  EXPECT_EQ(absorbed.X, 400.0f);
  EXPECT_EQ(absorbed.Y, -300.0f);
}

// A screen ends a ray from either side, where a plane mirror's front reflects.
TEST(RayLedger, AScreenAbsorbsARayFromEitherSide) {
  Bench b;
  auto& screen = b.wb.scene.Screens.Items[b.wb.scene.Screens.Count++];
  screen.X1 = 400, screen.Y1 = 100, screen.X2 = 400, screen.Y2 = 500;
  b.Light(300, 250, 310, 250);  // from the left
  b.Light(500, 350, 490, 350);  // from the right
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  for (const int32_t light : {0, 1}) {
    std::vector<LedgerRow> rows;
    for (const LedgerRow& r : ledger.Rows()) {
      if (r.Light == light) rows.push_back(r);
    }
    // The hit, then the ray's last row where the screen took it.
    ASSERT_EQ(rows.size(), 2u) << light;
    EXPECT_EQ(rows[0].Step, 1);
    EXPECT_EQ(rows[0].Event, LedgerEvent::Absorbed);
    EXPECT_EQ(InstrumentKindName(rows[0].Kind), "screen");
    EXPECT_EQ(rows[0].X, 400.0f);
    EXPECT_TRUE(rows[1].Final);
    EXPECT_EQ(rows[1].Event, LedgerEvent::Absorbed);
  }
}

/// The headings the rows of the first light give, one per row; NaN where
/// the cell must stay empty.
struct HeadingCase {
  const char* Name;
  std::function<void(Bench&)> Build;
  std::vector<double> Directions;
};

const double kSnellUp = std::asin(std::sin(kPi / 6) / 1.5) * 180 / kPi;  // 19.47

const HeadingCase kHeadingCases[] = {
    // Heading 30 degrees up into glass of index 1.5 across a vertical face:
    // Snell turns it to asin(sin 30 / 1.5), and it leaves the far face at 30.
    {"RefractionUpwards",
     [](Bench& b) {
       LightAt30(b, 200, 250);
       b.Quadrate(300, 100, 500, 500, 1.5f);
     },
     {kSnellUp, 30, 30}},
    // Heading 30 degrees down (330): the refracted heading is 360 - 19.47.
    {"RefractionDownwards",
     [](Bench& b) {
       b.Light(200 - 86.60254f, 200, 200, 250);
       b.Quadrate(300, 100, 500, 500, 1.5f);
     },
     {360 - kSnellUp, 330, 330}},
    // Heading +x onto a mirror at 45 degrees: reflected straight up.
    {"ReflectionAt45",
     [](Bench& b) {
       b.Light(100, 300, 150, 300);
       b.PlaneMirror(350, 250, 250, 350);
     },
     {90, 90}},
    // Heading 180 onto a mirror at 45 degrees: reflected straight down.
    {"ReflectionDownwards",
     [](Bench& b) {
       b.Light(500, 300, 450, 300);
       b.PlaneMirror(250, 350, 350, 250);
     },
     {270, 270}},
    // A mirror's back takes the ray: no heading after that hit; the last row
    // keeps the heading the ray had.
    {"AbsorbedKeepsTheArrivingHeading",
     [](Bench& b) {
       b.Light(100, 300, 150, 300);
       b.PlaneMirror(250, 350, 250, 250);
     },
     {kNoValue, 0}},
};

class LedgerHeadings : public ::testing::TestWithParam<HeadingCase> {};

// The direction column is the ray's heading after each hit, counter-clockwise
// from +x in experiment coordinates, within one full turn.
TEST_P(LedgerHeadings, DirectionAfterEachHit) {
  const HeadingCase& c = GetParam();
  Bench b;
  c.Build(b);
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  ASSERT_EQ(ledger.Rows().size(), c.Directions.size());
  for (size_t i = 0; i < c.Directions.size(); ++i) {
    const double d = ledger.Rows()[i].Direction;
    ExpectCell(d, c.Directions[i], kDegreeTolerance, "row " + std::to_string(i + 1));
    if (!std::isnan(d)) {
      EXPECT_TRUE(d >= 0 && d < 360) << d;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LedgerHeadings, ::testing::ValuesIn(kHeadingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RayLedger, HeadingsStayWithinOneTurn) {
  for (const auto& [radians, degrees] : std::vector<std::pair<double, double>>{
           {0, 0}, {kPi, 180}, {-kHalfPi, 270}, {5 * kPi, 180}, {-1e-18, 0}, {2 * kPi, 0}}) {
    EXPECT_NEAR(HeadingDegrees(radians), degrees, 1e-9) << radians;
  }
}

// Each row names the light that emitted its ray.
TEST(RayLedger, RowsNameTheirSource) {
  Bench b;
  b.Light(100, 300, 150, 300);
  b.PlaneMirror(250, 350, 250, 250);
  b.Light(100, 400, 150, 400);
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  ASSERT_EQ(ledger.Rows().size(), 3u);
  for (const LedgerRow& r : ledger.Rows()) {
    EXPECT_EQ(LedgerCell(r, LedgerColumn::Source, '.'), r.Light == 0 ? "light 1" : "light 2");
  }
}

// Each ray of a point source appears in the ledger under its own number,
// after the lights' rays, named by its source, heading as the source sent it.
TEST(RayLedger, APointSourcesRaysAreEachInTheLedger) {
  Bench b;
  b.Light(100, 100, 110, 100);
  b.PointSource(400, 300, 4, 0, static_cast<float>(2 * kPi));
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  ASSERT_EQ(ledger.Rows().size(), 5u);
  EXPECT_EQ(LedgerCell(ledger.Rows()[0], LedgerColumn::Source, '.'), "light 1");
  for (int k = 0; k < 4; ++k) {
    const LedgerRow& r = ledger.Rows()[1 + k];
    EXPECT_EQ(LedgerCell(r, LedgerColumn::Light, '.'), std::to_string(2 + k));
    EXPECT_EQ(LedgerCell(r, LedgerColumn::Source, '.'), "point source 1");
    EXPECT_EQ(LedgerCell(r, LedgerColumn::Event, '.'), "left");
    EXPECT_NEAR(r.Direction, 90.0 * k, kDegreeTolerance) << k;
  }
}

TEST(RayLedger, RunDuringAWaitOnlyAsksForARestart) {
  Bench b;
  b.wb.run.Running = true;
  EXPECT_FALSE(RunRecorded(b.wb, b.pieces, b.shell).has_value());
  EXPECT_TRUE(b.wb.run.RestartRequested);
}

// Catches a ray through an aperture's gap being stopped or turned, or one
// beside the gap passing.
TEST(RayLedger, AnApertureStopsRaysButThoseThroughItsGap) {
  struct Case {
    float y;  ///< where the light crosses x = 400, heading right
    bool passes;
  };
  const Case cases[] = {{300, true}, {285, true}, {318, true}, {200, false}, {330, false}};
  Bench b;
  auto& stop = b.wb.scene.Apertures.Items[b.wb.scene.Apertures.Count++];
  stop = {"", 400, 100, 400, 500, 400, 300, 40};
  for (const Case& c : cases) b.Light(300, c.y, 310, c.y);
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  for (int32_t light = 0; light < static_cast<int32_t>(std::size(cases)); ++light) {
    std::vector<LedgerRow> rows;
    for (const LedgerRow& r : ledger.Rows()) {
      if (r.Light == light) rows.push_back(r);
    }
    ASSERT_FALSE(rows.empty()) << light;
    if (cases[light].passes) {
      // Only its last row, off the surface, still heading right.
      ASSERT_EQ(rows.size(), 1u) << light;
      EXPECT_NE(rows[0].Event, LedgerEvent::Absorbed) << light;
      EXPECT_GT(rows[0].ToX, 400.0f) << light;
      EXPECT_NEAR(rows[0].Direction, 0, kDegreeTolerance) << light;
    } else {
      ASSERT_EQ(rows.size(), 2u) << light;
      EXPECT_EQ(rows[0].Event, LedgerEvent::Absorbed) << light;
      EXPECT_EQ(InstrumentKindName(rows[0].Kind), "aperture") << light;
      EXPECT_EQ(LedgerCsv(rows).find("aperture 1") != std::string::npos, true) << light;
      EXPECT_EQ(rows[0].X, 400.0f) << light;
      EXPECT_TRUE(rows[1].Final) << light;
    }
  }
}

// Catches a protractor that rays meet: it has no surface and leaves a ray as
// it was.
TEST(RayLedger, AProtractorNeverMeetsARay) {
  Bench b;
  auto& scale = b.wb.scene.Protractors.Items[b.wb.scene.Protractors.Count++];
  scale = {"", 400, 300, 150, 0, 255, 255, 255};
  b.Light(200, 250, 210, 250);
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  EXPECT_EQ(b.wb.sim.SegmentCount, 0);
  ASSERT_EQ(ledger.Rows().size(), 1u);
  EXPECT_TRUE(ledger.Rows()[0].Final);
  EXPECT_NEAR(ledger.Rows()[0].Direction, 0, kDegreeTolerance);
  EXPECT_EQ(LedgerCsv(ledger.Rows()).find("protractor"), std::string::npos);
}

}  // namespace
