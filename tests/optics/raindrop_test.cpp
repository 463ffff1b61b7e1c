// A raindrop: a circle of water lit by parallel rays of one wavelength at
// every height across it, with partial reflections on, so that the parts
// reflected inside the drop are traced. The rays that leave after one inner
// reflection bunch at the primary rainbow's angle, those after two at the
// secondary's, as Descartes' construction and the sky's measured bows say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "optics/trace_recorder.h"
#include "optics_bench.h"

namespace optics_test {
namespace {

constexpr float kDropX = 400, kDropY = 300, kDropRadius = 100;
// The bows' angles from the antisolar direction, traced against Descartes' in
// double: the drop is sampled a pixel apart in height, and the angle is
// stationary at the bow, so the sampling costs far less than this.
constexpr double kDescartesTolerance = 0.02;

scene::Material Water() {
  scene::Material m;
  m.Law = scene::MaterialLaw::Preset;
  m.Preset = "water";
  return m;
}

/// Descartes' bow after `reflections` inner reflections: the extreme over
/// every height of the angle between the sunlight's direction and the way
/// back to the drop, 180 - D (one reflection) or D - 180 (two), with the
/// deviation D(b) = 180 (k) + 2i - 2 (k + 1) r.
double DescartesBow(double n, int reflections) {
  double best = reflections == 1 ? 0 : 180;
  for (int j = 1; j < 100000; ++j) {
    const double s = j / 100000.0;
    const double i = Degrees(std::asin(s)), r = Degrees(std::asin(s / n));
    const double deviation = 180.0 * reflections + 2 * i - 2 * (reflections + 1) * r;
    best = reflections == 1 ? std::max(best, 180 - deviation) : std::min(best, deviation - 180);
  }
  return best;
}

struct Bows {
  double primary = 0, secondary = 180;
  int primaryRays = 0, secondaryRays = 0;
};

/// Traces rays of `nanometres` heading right into the drop at every whole
/// pixel of height above its centre, and reads each ray that left the drop
/// after one or two reflections inside it.
Bows TraceBows(float nanometres) {
  Bench b;
  b.wb.scene.Fresnel = true;
  b.wb.scene.PowerThreshold = 1e-4f;
  b.Circle(kDropX, kDropY, kDropRadius, 1.333f);
  b.wb.scene.CircleGlasses.Items[0].Material = Water();
  for (int h = 1; h < kDropRadius; ++h) {
    const float y = kDropY - static_cast<float>(h);
    auto& light = b.Light(200, y, 250, y);
    light.Spectrum.Mode = scene::ColorMode::Wavelength;
    light.Spectrum.Wavelength = nanometres;
  }
  optics::TraceRecorder recorder;
  optics::RunOptions options;
  options.Observer = &recorder;
  optics::Run(b.wb, b.pieces, b.shell, options);
  const auto& rays = recorder.Run().Rays;
  EXPECT_EQ(b.wb.sim.CappedBranches, 0);

  // A branch that starts inside the drop is a part reflected there; the ray
  // it came from carries on out through the face.
  std::vector<int> reflections(rays.size(), 0);
  Bows bows;
  for (size_t k = 0; k < rays.size(); ++k) {
    const scene::TRayRec& launch = rays[k].Launch;
    if (launch.ParentRay >= 0) {
      reflections[k] = reflections[static_cast<size_t>(launch.ParentRay)] + (launch.Inside ? 1 : 0);
    }
    if (reflections[k] == 0 || !launch.Inside || rays[k].Hits.empty()) continue;
    const optics::Hit& out = rays[k].Hits.front();
    EXPECT_EQ(out.Medium, -1) << "ray " << k << " leaves the drop at its next face";
    // The sunlight heads along angle 0; the bow is seen looking back along
    // the leaving ray.
    const double bow = 180 - std::fabs(Degrees(std::remainder(out.Leaving, 2 * geometry::kPi)));
    if (reflections[k] == 1) {
      bows.primary = std::max(bows.primary, bow);
      ++bows.primaryRays;
    } else if (reflections[k] == 2) {
      bows.secondary = std::min(bows.secondary, bow);
      ++bows.secondaryRays;
    }
  }
  return bows;
}

TEST(Raindrop, RedAndVioletRaysMakeThePrimaryAndSecondaryRainbowsAtDescartesAngles) {
  struct Case {
    const char* colour;
    float nanometres;
    double primary, primaryTolerance;  // the measured bow in the sky, degrees
  };
  // Red at the hydrogen C line, violet at the edge of the visible spectrum.
  const Case cases[] = {{"red", 656.3f, 42.3, 0.3}, {"violet", 400.0f, 40.6, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    const Bows bows = TraceBows(c.nanometres);
    const double n = scene::MaterialIndexAt(Water(), c.nanometres);
    EXPECT_EQ(bows.primaryRays, kDropRadius - 1) << "every ray is reflected once inside";
    EXPECT_EQ(bows.secondaryRays, kDropRadius - 1) << "and once more";
    EXPECT_NEAR(bows.primary, c.primary, c.primaryTolerance);
    EXPECT_NEAR(bows.primary, DescartesBow(n, 1), kDescartesTolerance);
    EXPECT_NEAR(bows.secondary, DescartesBow(n, 2), kDescartesTolerance);
  }
}

TEST(Raindrop, TheSecondaryBowLiesOutsideThePrimaryWithItsColoursReversed) {
  const Bows red = TraceBows(656.3f), violet = TraceBows(400.0f);
  EXPECT_GT(red.primary, violet.primary) << "red outermost in the primary";
  EXPECT_LT(red.secondary, violet.secondary) << "red innermost in the secondary";
  EXPECT_GT(red.secondary, 50.0);
  EXPECT_LT(violet.secondary, 54.0);
}

}  // namespace
}  // namespace optics_test
