// The run as data: each ray's pieces in drawing order with their kinds, its
// hits with what the rules worked with, and the slow run's pieces handed on
// before it waits.
#include "optics/traced_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optics/trace_recorder.h"
#include "optics_bench.h"

namespace {

using optics::HitEvent;
using optics::PieceKind;
using optics_test::Bench;

// Flattens a ray to its kinds in recorded order, so one vector comparison checks both the number
// of pieces and their sequence.
std::vector<PieceKind> KindsOf(const optics::RayPath& ray) {
  std::vector<PieceKind> kinds;
  for (const optics::Piece& p : ray.Pieces) kinds.push_back(p.Kind);
  return kinds;
}

// Runs the bench with a recorder as observer. The options hold only a pointer to the local
// recorder, so it has to outlive Run, and the record is taken once Run has returned.
optics::TracedRun Traced(Bench& b) {
  optics::TraceRecorder recorder;
  optics::RunOptions options;
  options.Observer = &recorder;
  optics::Run(b.wb, b.pieces, b.shell, options);
  return recorder.TakeRun();
}

TEST(TracedRun, EachRayKeepsItsPiecesHitsAndEnd) {
  constexpr PieceKind T = PieceKind::Travelled, N = PieceKind::Normal,
                      P = PieceKind::PartialReflection, E = PieceKind::Extension,
                      A = PieceKind::LensAxis;
  struct Case {
    const char* name;
    // A plain function pointer, so the builders in the table must be lambdas without captures.
    void (*build)(Bench&);
    std::vector<PieceKind> kinds;
    std::vector<HitEvent> events;
    // For each hit, how many pieces the ray had once that hit's own pieces were in. Through the
    // block, T N P E gives 4 and the next four give 8; the ninth piece, the last T, follows no
    // further hit.
    std::vector<size_t> piecesAtHit;
    optics::RayEnd end;
  };
  const Case cases[] = {
      {"through a block",
       [](Bench& b) { b.Quadrate(300, 50, 400, 150, 1.5f); },
       {T, N, P, E, T, N, P, E, T},
       {HitEvent::Refraction, HitEvent::Refraction},
       {4, 8},
       optics::RayEnd::Free},
      {"a diverging lens",
       [](Bench& b) { b.Lens(false, 300, 50, 300, 150, 60); },
       {T, N, A, E, T},
       {HitEvent::Lens},
       {4},
       optics::RayEnd::Free},
      {"a mirror's back",
       [](Bench& b) { b.PlaneMirror(300, 150, 300, 50); },
       {T, N},
       {HitEvent::Absorbed},
       {2},
       optics::RayEnd::Absorbed},
      {"nothing", [](Bench&) {}, {T}, {}, {}, optics::RayEnd::Free},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // A level ray at y = 100, which meets the middle of the shapes spanning y 50 to 150.
    b.Light(100, 100, 110, 100);
    c.build(b);
    const optics::TracedRun run = Traced(b);
    // Fatal, because the next line indexes the first ray.
    ASSERT_EQ(run.Rays.size(), 1u);
    const optics::RayPath& ray = run.Rays[0];
    EXPECT_EQ(KindsOf(ray), c.kinds);
    std::vector<HitEvent> events;
    for (const optics::Hit& h : ray.Hits) events.push_back(h.Event);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ray.PiecesAtHit, c.piecesAtHit);
    EXPECT_EQ(ray.End, c.end);
    EXPECT_TRUE(run.Complete());
    // What the canvas got is the record, piece for piece.
    EXPECT_EQ(b.canvas.Only(testing_support::CanvasCall::LineTo).size(), run.PieceCount());
  }
}

TEST(TracedRun, AFacesHitCarriesItsAnglesIndicesAndAWholePower) {
  Bench b;
  // The slant matters: y changes by 10 per 20 of x, so the ray reaches x = 300 at y = 100 with a
  // sine of incidence near 0.447 and of exit near 0.298. A level ray would make both angles zero
  // and Snell's check trivial.
  b.Light(100, 200, 120, 190);
  b.Quadrate(300, 0, 400, 300, 1.5f);
  const optics::TracedRun run = Traced(b);
  ASSERT_EQ(run.Rays.size(), 1u);
  ASSERT_GE(run.Rays[0].Hits.size(), 1u);
  const optics::Hit& entry = run.Rays[0].Hits[0];
  EXPECT_EQ(entry.Kind, scene::tlQuadrate);
  EXPECT_EQ(entry.Index, 0);
  EXPECT_EQ(entry.X, 300);
  EXPECT_FLOAT_EQ(entry.NBefore, 1);
  EXPECT_FLOAT_EQ(entry.NAfter, 1.5f);
  // Snell's law between the angles to the normal.
  EXPECT_NEAR(std::sin(entry.Incidence * geometry::kPi / 180),
              1.5 * std::sin(entry.Exit * geometry::kPi / 180), 1e-5);
  EXPECT_GT(entry.Incidence, entry.Exit);
  EXPECT_EQ(entry.Power, 1);
  EXPECT_EQ(entry.Wavelength, 0);
}

TEST(TracedRun, TheSlowRunHandsOnThePieceAndNormalBeforeItWaits) {
  Bench b;
  b.Light(100, 100, 110, 100);
  // The end points are in the reverse order of the absorbing case above, so the ray meets the
  // mirror's other side.
  b.PlaneMirror(300, 50, 300, 150);
  b.shell.slowDown = true;
  b.wb.scene.SlowDelay = 1;
  // Declared here instead of using Traced, because the callback reads the recorder while the run
  // is still going.
  optics::TraceRecorder recorder;
  std::vector<size_t> drawnAtWait, keptAtWait;
  b.shell.onProcess = [&](int) {
    drawnAtWait.push_back(b.canvas.Only(testing_support::CanvasCall::LineTo).size());
    keptAtWait.push_back(recorder.PieceCount());
  };
  optics::RunOptions options;
  options.Observer = &recorder;
  optics::Run(b.wb, b.pieces, b.shell, options);
  // One element means one wait; its value 2 is the travelled piece and the normal, already drawn
  // by then.
  EXPECT_EQ(drawnAtWait, (std::vector<size_t>{2}));
  EXPECT_EQ(keptAtWait, (std::vector<size_t>{2}));
}

TEST(TracedRun, AStoppedRunIsNotComplete) {
  Bench b;
  b.Light(100, 100, 110, 100);
  b.PlaneMirror(300, 50, 300, 150);
  b.shell.slowDown = true;
  b.wb.scene.SlowDelay = 1;
  // Stops from inside the first wait, so the record ends with the two pieces handed on before it.
  b.shell.onProcess = [&](int) { optics::Stop(b.wb); };
  const optics::TracedRun run = Traced(b);
  ASSERT_EQ(run.Rays.size(), 1u);
  EXPECT_EQ(run.Rays[0].End, optics::RayEnd::Stopped);
  EXPECT_FALSE(run.Complete());
  EXPECT_EQ(run.PieceCount(), 2u);
}

}  // namespace
