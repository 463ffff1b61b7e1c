// An achromatic doublet traced face by face: a biconvex crown lens of N-BK7
// cemented to a flint meniscus of N-SF11, against a biconvex N-BK7 lens of
// the same focal length. Between the blue F and the red C lines the
// doublet's focus moves far less than the single lens's, and a ray crosses
// the cemented face once, from the one glass straight into the other.
#include <gtest/gtest.h>

#include <cmath>

#include "optics/trace_recorder.h"
#include "optics_bench.h"

namespace optics_test {
namespace {

constexpr float kAxisY = 300;
// The crown's faces are of radius 186, 12 thick; the flint shares its second
// face and is 4 thick with a back face of radius -393. By the thin-lens
// achromat condition f1 V1 + f2 V2 = 0 for a 300 focus, f1 = 179.9 and
// f2 = -449.6 with V 64.17 (N-BK7) and 25.68 (N-SF11).
constexpr float kCrownX = 400, kCrownRadius = 186, kCrownThickness = 12;
constexpr float kFlintX = kCrownX + kCrownThickness / 2 + 2, kFlintBack = -393, kFlintThickness = 4;
// The single lens: faces of radius 310, 8 thick, f = 300 at the d line.
constexpr float kSingletRadius = 310, kSingletThickness = 8;
constexpr float kDiameter = 80;
constexpr float kHeight = 2;  // a paraxial ray's height above the axis

scene::Material Preset(const char* name) {
  scene::Material m;
  m.Law = scene::MaterialLaw::Preset;
  m.Preset = name;
  return m;
}

void AddDoublet(Bench& b) {
  b.ThickLens(kCrownX, kAxisY, 0, kCrownRadius, -kCrownRadius, kCrownThickness, kDiameter, 1.5f)
      .Material = Preset("N-BK7");
  b.ThickLens(kFlintX, kAxisY, 0, -kCrownRadius, kFlintBack, kFlintThickness, kDiameter, 1.8f)
      .Material = Preset("N-SF11");
}

void AddSinglet(Bench& b) {
  b.ThickLens(kCrownX, kAxisY, 0, kSingletRadius, -kSingletRadius, kSingletThickness, kDiameter,
              1.5f)
      .Material = Preset("N-BK7");
}

/// The one ray of `nanometres` launched parallel to the axis `height` above it.
optics::RayPath TraceParallel(void (*lens)(Bench&), float nanometres, float height = kHeight) {
  Bench b;
  lens(b);
  auto& light = b.Light(100, kAxisY - height, 110, kAxisY - height);
  light.Spectrum.Mode = scene::ColorMode::Wavelength;
  light.Spectrum.Wavelength = nanometres;
  optics::TraceRecorder recorder;
  optics::RunOptions options;
  options.Observer = &recorder;
  optics::Run(b.wb, b.pieces, b.shell, options);
  return recorder.Run().Rays.at(0);
}

/// Where the ray leaving the last face crosses the axis (experiment x).
double AxisCrossing(const optics::RayPath& ray) {
  const optics::Hit& out = ray.Hits.back();
  return out.X + (-kAxisY - out.Y) / std::tan(static_cast<double>(out.Leaving));
}

/// The focal length the leaving ray's slope gives.
double FocalLength(const optics::RayPath& ray) {
  return -kHeight / std::tan(static_cast<double>(ray.Hits.back().Leaving));
}

TEST(AchromaticDoublet, ItsFocusMovesAtLeastFiveTimesLessBetweenTheFAndCLinesThanASingleLens) {
  const double singletShift = AxisCrossing(TraceParallel(AddSinglet, 486.1f)) -
                              AxisCrossing(TraceParallel(AddSinglet, 656.3f));
  const double doubletShift = AxisCrossing(TraceParallel(AddDoublet, 486.1f)) -
                              AxisCrossing(TraceParallel(AddDoublet, 656.3f));
  EXPECT_LT(singletShift, -4) << "blue focuses short of red in one glass";
  EXPECT_LT(5 * std::fabs(doubletShift), std::fabs(singletShift));
  const double singletFocus = FocalLength(TraceParallel(AddSinglet, 587.6f));
  const double doubletFocus = FocalLength(TraceParallel(AddDoublet, 587.6f));
  EXPECT_NEAR(doubletFocus, singletFocus, 0.02 * singletFocus) << "the same focal length";
}

TEST(AchromaticDoublet, ARayCrossesTheCementedFaceOnceFromCrownIntoFlintBySnellsLaw) {
  for (const float height : {kHeight, 21.0f, 38.5f, -30.0f})
    for (const float nm : {486.1f, 587.6f, 656.3f}) {
      SCOPED_TRACE(testing::Message() << nm << " nm at " << height);
      const optics::RayPath ray = TraceParallel(AddDoublet, nm, height);
      ASSERT_EQ(ray.Hits.size(), 3u) << "in, across the cemented face, out";
      const optics::Hit& cemented = ray.Hits[1];
      const auto crown = static_cast<float>(scene::MaterialIndexAt(Preset("N-BK7"), nm));
      const auto flint = static_cast<float>(scene::MaterialIndexAt(Preset("N-SF11"), nm));
      EXPECT_EQ(cemented.NBefore, crown);
      EXPECT_EQ(cemented.NAfter, flint);
      EXPECT_NEAR(crown * std::sin(cemented.Incidence * geometry::kPi / 180),
                  flint * std::sin(cemented.Exit * geometry::kPi / 180), 1e-6);
      EXPECT_EQ(ray.Hits[2].NBefore, flint);
      EXPECT_EQ(ray.Hits[2].NAfter, 1.0f);
      EXPECT_EQ(ray.Hits[2].Medium, -1) << "out in the air";
    }
}

}  // namespace
}  // namespace optics_test
