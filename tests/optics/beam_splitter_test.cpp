// The beam splitter: the shares it reflects and passes from either side, with
// partial reflections on or off, the reflectances that make no branch, and
// the power a Michelson layout accounts for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "optics/ray_ledger.h"
#include "optics_bench.h"

namespace {

using namespace optics;
using optics_test::Bench;

constexpr double kShareTolerance = 1e-9;
constexpr double kRunTolerance = 1e-6;
constexpr double kAngleTolerance = 1e-5;

/// The ledger of a run of `b`, with b.trace watching too.
std::vector<LedgerRow> LedgerOf(Bench& b) {
  RayLedger ledger(b.wb);
  ObserverPair both(ledger, &b.trace);
  RunOptions options;
  options.Observer = &both;
  PieceList kept;
  optics::Run(b.wb, kept, b.shell, options);
  return ledger.Rows();
}

/// The smallest difference of two directions (radians), whatever their turns.
double TurnBetween(double a, double b) {
  return std::fabs(std::remainder(a - b, 2 * geometry::kPi));
}

TEST(BeamSplitter, ThirtyPercentReflectsThreeTenthsAndPassesSevenFromEitherSide) {
  struct Case {
    bool fresnel;
    float lightX;  ///< the light heads right from x < 300 or left from x > 300
  };
  for (const Case c : {Case{false, 100}, Case{false, 500}, Case{true, 100}, Case{true, 500}}) {
    SCOPED_TRACE(testing::Message() << "fresnel " << c.fresnel << " from x " << c.lightX);
    Bench b;
    b.wb.scene.Fresnel = c.fresnel;
    // A splitter across the surface diagonal at 45 degrees through (300, 300).
    b.BeamSplitter(250, 350, 350, 250, 0.3f);
    const float toward = c.lightX < 300 ? c.lightX + 10 : c.lightX - 10;
    b.Light(c.lightX, 300, toward, 300);
    const std::vector<LedgerRow> rows = LedgerOf(b);

    ASSERT_EQ(b.wb.sim.RayCount, 2) << "the ray and the branch it split into";
    const scene::TRayRec& through = b.wb.sim.Rays[0];
    const scene::TRayRec& reflected = b.trace.rays.at(1).launch;
    EXPECT_NEAR(through.Power, 0.7, kShareTolerance);
    EXPECT_NEAR(reflected.Power, 0.3, kShareTolerance);
    EXPECT_EQ(reflected.ParentRay, 0);
    EXPECT_EQ(reflected.ParentStep, 1);
    // The ray goes on unturned; the branch leaves as off a mirror in the
    // splitter's line, a quarter turn from the arriving ray.
    const double arriving = b.trace.rays.at(0).launch.Angle;
    EXPECT_LT(TurnBetween(through.Angle, arriving), kAngleTolerance);
    EXPECT_LT(std::fabs(TurnBetween(reflected.Angle, arriving) - geometry::kHalfPi),
              kAngleTolerance);
    // It starts where the ray met the splitter (experiment y is up).
    EXPECT_NEAR(reflected.X, 300, 1e-3);
    EXPECT_NEAR(reflected.Y, -300, 1e-3);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].Event, LedgerEvent::Split);
    EXPECT_EQ(std::string(LedgerEventName(rows[0].Event)), "split");
    EXPECT_NEAR(rows[0].Power, 0.7, kShareTolerance);
  }
}

TEST(BeamSplitter, NoShareOrAWholeOneMakesNoBranch) {
  struct Case {
    float reflectance;
    bool reflected;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{-2, false}, Case{5, true}}) {
    SCOPED_TRACE(c.reflectance);
    Bench b;
    b.BeamSplitter(250, 350, 350, 250, c.reflectance);
    b.Light(100, 300, 110, 300);
    LedgerOf(b);
    EXPECT_EQ(b.wb.sim.RayCount, 1);
    EXPECT_EQ(b.wb.sim.Rays[0].Power, 1.0);
    const double turn = TurnBetween(b.wb.sim.Rays[0].Angle, 0);
    EXPECT_NEAR(turn, c.reflected ? geometry::kHalfPi : 0, kAngleTolerance);
  }
}

TEST(BeamSplitter, AMichelsonRunAccountsForTheEmittedPower) {
  for (const bool fresnel : {false, true}) {
    SCOPED_TRACE(fresnel);
    Bench b;
    b.wb.scene.Fresnel = fresnel;
    // A half-silvered splitter at 45 degrees, an arm to the right and one
    // upwards each closed by a plane mirror facing it, and a screen below
    // where the arms meet again.
    b.BeamSplitter(370, 330, 430, 270, 0.5f);
    b.PlaneMirror(600, 250, 600, 350);  // faces left
    b.PlaneMirror(350, 100, 450, 100);  // faces down
    b.wb.scene.Screens.Items[b.wb.scene.Screens.Count++] = {"", 350, 500, 450, 500};
    b.Light(100, 300, 110, 300);
    const std::vector<LedgerRow> rows = LedgerOf(b);
    double ended = 0;
    int split = 0;
    for (const LedgerRow& r : rows) {
      split += r.Event == LedgerEvent::Split;
      if (!r.Final) continue;
      ASSERT_TRUE(r.Event == LedgerEvent::Left || r.Event == LedgerEvent::Absorbed ||
                  r.Event == LedgerEvent::BelowThreshold)
          << LedgerEventName(r.Event);
      ended += r.Power;
    }
    EXPECT_GE(split, 3) << "the splitter meets the ray going out and both arms coming back";
    EXPECT_NEAR(ended + b.wb.sim.DroppedPower, 1.0, kRunTolerance);
  }
}

}  // namespace
