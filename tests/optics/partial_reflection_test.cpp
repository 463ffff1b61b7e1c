// Partial reflections: Fresnel's shares at a face, the branches a run traces
// from them, and the power a whole run accounts for.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "optics/fresnel.h"
#include "optics/ray_ledger.h"
#include "optics_bench.h"

namespace {

using namespace optics;
using optics_test::Bench;
using scene::Polarization;

constexpr double kShareTolerance = 1e-9;
constexpr double kRunTolerance = 1e-6;

TEST(FresnelPower, NormalIncidenceOnGlassReflectsFourPercent) {
  for (Polarization light : {Polarization::Unpolarised, Polarization::S, Polarization::P}) {
    EXPECT_NEAR(FresnelPower(1.0, 1.5, 0.0, light).Reflected, 0.04, 1e-4);
    EXPECT_NEAR(FresnelPower(1.5, 1.0, 0.0, light).Reflected, 0.04, 1e-4);
  }
}

TEST(FresnelPower, PPolarisedLightAtBrewstersAngleIsNotReflected) {
  const double brewster = std::atan(1.5);
  EXPECT_LT(FresnelPower(1.0, 1.5, brewster, Polarization::P).Reflected, 1e-6);
  EXPECT_GT(FresnelPower(1.0, 1.5, brewster, Polarization::S).Reflected, 0.1);
  // Inside the glass Brewster's angle is arctan(1 / n).
  EXPECT_LT(FresnelPower(1.5, 1.0, std::atan(1 / 1.5), Polarization::P).Reflected, 1e-6);
}

TEST(FresnelPower, ReflectedAndTransmittedMakeTheWholeAndTotalReflectionKeepsAll) {
  struct Case {
    double n1, n2, degrees;
  };
  const Case cases[] = {{1, 1.5, 0},  {1, 1.5, 30}, {1, 1.5, 60},    {1, 1.5, 89.9},
                        {1.5, 1, 20}, {1.5, 1, 41}, {1.33, 1.7, 45}, {2.4, 1.33, 30}};
  for (const Case& c : cases) {
    for (Polarization light : {Polarization::Unpolarised, Polarization::S, Polarization::P}) {
      const FresnelShares f = FresnelPower(c.n1, c.n2, c.degrees * geometry::kPi / 180, light);
      EXPECT_NEAR(f.Reflected + f.Transmitted, 1.0, kShareTolerance) << c.n1 << " " << c.degrees;
      EXPECT_GE(f.Reflected, 0.0);
    }
  }
  const FresnelShares beyond = FresnelPower(1.5, 1.0, 45 * geometry::kPi / 180, Polarization::S);
  EXPECT_EQ(beyond.Reflected, 1.0);
  EXPECT_EQ(beyond.Transmitted, 0.0);
}

/// A glass block of index 1.5 and a light meeting its left face at 30
/// degrees, in a fresh bench; partial reflections on unless told.
struct WindowBench : Bench {
  explicit WindowBench(bool fresnel = true, float threshold = scene::kDefaultPowerThreshold) {
    wb.scene.Fresnel = fresnel;
    wb.scene.PowerThreshold = threshold;
    Light(100, 300 + 100 * std::tan(geometry::kPi / 6), 200, 300);
    Quadrate(300, 200, 400, 500, 1.5f);
  }
};

/// The ledger of a run of `b`, with b.trace watching too; its pieces in `pieces`.
std::vector<LedgerRow> LedgerOf(Bench& b, PieceList* pieces = nullptr) {
  RayLedger ledger(b.wb);
  ObserverPair both(ledger, &b.trace);
  RunOptions options;
  options.Observer = &both;
  PieceList kept;
  optics::Run(b.wb, pieces ? *pieces : kept, b.shell, options);
  return ledger.Rows();
}

int PartialReflectionStubs(const PieceList& list) {
  int n = 0;
  for (const Piece& p : list.pieces) n += p.Kind == PieceKind::PartialReflection;
  return n;
}

TEST(PartialReflections, EveryFaceSplitsTheRayWithoutLosingPower) {
  WindowBench b(true, 1e-6f);
  const std::vector<LedgerRow> rows = LedgerOf(b);
  std::map<std::pair<int32_t, int32_t>, double> powerAt;  // after each hit
  std::map<int32_t, double> launched;                     // each branch's power at launch
  for (const LedgerRow& r : rows) {
    if (!r.Final) powerAt[{r.Light, r.Step}] = r.Power;
  }
  for (int32_t i = 0; i < b.wb.sim.RayCount; ++i) launched[i] = b.trace.rays.at(i).launch.Power;
  int32_t splits = 0;
  for (int32_t i = 1; i < b.wb.sim.RayCount; ++i) {
    const scene::TRayRec& branch = b.trace.rays.at(i).launch;
    ASSERT_GE(branch.ParentRay, 0);
    ASSERT_LT(branch.ParentRay, i) << "a branch is traced after the ray it came from";
    const double before = branch.ParentStep == 1
                              ? launched[branch.ParentRay]
                              : powerAt.at({branch.ParentRay, branch.ParentStep - 1});
    const double after = powerAt.at({branch.ParentRay, branch.ParentStep});
    EXPECT_NEAR(branch.Power + after, before, kShareTolerance) << "branch " << i;
    ++splits;
  }
  EXPECT_GE(splits, 4) << "both faces of the block split the ray, again and again";
  // The first reflection off the front face at 30 degrees: Fresnel's mean share.
  const FresnelShares front =
      FresnelPower(1.0, 1.5, 30 * geometry::kPi / 180, Polarization::Unpolarised);
  EXPECT_NEAR(b.trace.rays.at(1).launch.Power, front.Reflected, 1e-6);
  EXPECT_EQ(b.trace.rays.at(1).launch.ParentRay, 0);
  EXPECT_EQ(b.trace.rays.at(1).launch.ParentStep, 1);
}

TEST(PartialReflections, AWholeRunAccountsForTheEmittedPower) {
  for (float threshold : {0.01f, 0.001f, 0.2f}) {
    WindowBench b(true, threshold);
    b.Light(100, 250, 200, 260);
    const std::vector<LedgerRow> rows = LedgerOf(b);
    double ended = 0;
    for (const LedgerRow& r : rows) {
      if (!r.Final) continue;
      ASSERT_TRUE(r.Event == LedgerEvent::Left || r.Event == LedgerEvent::Absorbed ||
                  r.Event == LedgerEvent::BelowThreshold)
          << LedgerEventName(r.Event);
      ended += r.Power;
    }
    EXPECT_NEAR(ended + b.wb.sim.DroppedPower, 2.0, kRunTolerance) << threshold;
    EXPECT_GT(b.wb.sim.DroppedBranches, 0) << threshold;
    for (int32_t i = 0; i < b.wb.sim.RayCount; ++i) {
      EXPECT_GE(b.trace.rays.at(i).launch.Power, threshold) << "no branch below the threshold";
    }
  }
}

TEST(PartialReflections, OffTracesOneRayPerLightWithTheGreyReflection) {
  WindowBench plain(false);
  PieceList plainPieces, splitPieces;
  LedgerOf(plain, &plainPieces);
  WindowBench split(true);
  LedgerOf(split, &splitPieces);
  EXPECT_EQ(plain.wb.sim.RayCount, 1);
  EXPECT_GT(split.wb.sim.RayCount, 1);
  // The main ray takes the same path either way.
  ASSERT_EQ(plain.trace.rays[0].hits.size(), split.trace.rays[0].hits.size());
  for (size_t h = 0; h < plain.trace.rays[0].hits.size(); ++h) {
    EXPECT_EQ(plain.trace.rays[0].hits[h].angle, split.trace.rays[0].hits[h].angle);
  }
  EXPECT_GT(PartialReflectionStubs(plainPieces), 0);
  EXPECT_EQ(PartialReflectionStubs(splitPieces), 0)
      << "no fixed-length grey stub with partial reflections";
}

TEST(PartialReflections, ABranchThatWouldNeverEndStopsAtTheCap) {
  // A ray crossing a row of blocks splits at every face and its parts bounce
  // between the faces: with a tiny threshold only the run's limit of branches
  // ends it.
  Bench b;
  b.wb.scene.Fresnel = true;
  b.wb.scene.PowerThreshold = 1e-30f;
  b.Light(10, 300, 20, 301);
  for (int k = 0; k < 12; ++k) b.Quadrate(40 + 60 * k, 100, 80 + 60 * k, 500, 1.9f);
  b.Run(50);
  EXPECT_EQ(b.wb.sim.RayCount, 1 + kMaxBranches);
  EXPECT_GT(b.wb.sim.CappedBranches, 0);
  EXPECT_EQ(b.shell.StatusText(3),
            "Partial reflections: " + std::to_string(b.wb.sim.CappedBranches) +
                " branches beyond the limit of 10000 were dropped");
  // A run that drops nothing takes its note away.
  b.wb.scene.Fresnel = false;
  b.Run();
  EXPECT_EQ(b.shell.StatusText(3), "");
}

TEST(PartialReflections, TheStatusBarSaysHowManyPartsFellBelowTheThreshold) {
  WindowBench b(true, 0.05f);
  b.shell.SetStatusText(3, "a note of its own");
  b.Run();
  ASSERT_GT(b.wb.sim.DroppedBranches, 0);
  EXPECT_EQ(b.shell.StatusText(3),
            "Partial reflections: " + std::to_string(b.wb.sim.DroppedBranches) +
                " branches below the threshold were dropped");
  Bench all;  // a mirror splits nothing
  all.wb.scene.Fresnel = true;
  all.Light(0, 100, 10, 100);
  all.PlaneMirror(200, 50, 200, 150);
  all.shell.SetStatusText(3, "a note of its own");
  all.Run();
  EXPECT_EQ(all.shell.StatusText(3), "a note of its own") << "another note stays";
}

}  // namespace
