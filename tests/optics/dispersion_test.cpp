// Rays of a wavelength in glass of a material: each sees its own index, a
// white light sends one ray per wavelength, and an RGB light sees the
// material's index at the d line.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "optics/optical_rules.h"
#include "optics/ray_images.h"
#include "optics/ray_ledger.h"
#include "optics_bench.h"

namespace {

using namespace optics;
using namespace geometry;
using optics_test::Bench;

constexpr double kAngleTolerance = 1e-3 * kPi / 180;  // a thousandth of a degree

scene::Material Preset(const char* name) {
  scene::Material m;
  m.Law = scene::MaterialLaw::Preset;
  m.Preset = name;
  return m;
}

/// Snell's law in double at a straight face from (x1, y1) to (x2, y2)
/// (experiment coordinates): the direction's component along the face is
/// scaled by n1 / n2, the one across it keeps its side.
double Refract(double angle, double x1, double y1, double x2, double y2, double n1, double n2) {
  const double len = std::hypot(x2 - x1, y2 - y1);
  const double tx = (x2 - x1) / len, ty = (y2 - y1) / len;
  const double dx = std::cos(angle), dy = std::sin(angle);
  const double along = (dx * tx + dy * ty) * n1 / n2;
  const double across = dx * -ty + dy * tx;
  const double out = std::copysign(std::sqrt(1 - along * along), across);
  return std::atan2(along * ty + out * tx, along * tx - out * ty);
}

/// An equilateral prism of N-SF11, base horizontal, and one light on its left face.
struct PrismBench : Bench {
  PrismBench() {
    Triangle(200, 300, 400, 300, 300, static_cast<float>(300 - 100 * std::sqrt(3.0)), 1.5f);
    wb.scene.Triangles.Items[0].Material = Preset("N-SF11");
  }
};

TEST(Dispersion, APrismBendsEachWavelengthBySnellsLawWithItsOwnIndex) {
  PrismBench b;
  for (const float nm : {486.1f, 587.6f, 656.3f}) {
    auto& light = b.Light(140, 260, 150, 255);
    light.Spectrum.Mode = scene::ColorMode::Wavelength;
    light.Spectrum.Wavelength = nm;
  }
  b.Run();
  ASSERT_EQ(b.trace.rays.size(), 3u);
  const double h = 100 * std::sqrt(3.0);
  double last = 0;
  for (size_t i = 0; i < 3; ++i) {
    const auto& ray = b.trace.rays[i];
    ASSERT_EQ(ray.hits.size(), 2u) << i;
    const double n = static_cast<float>(
        scene::MaterialIndexAt(Preset("N-SF11"), static_cast<double>(ray.launch.Wavelength)));
    // Experiment coordinates: y is the surface's y turned up.
    const double inside = Refract(ray.launch.Angle, 200, -300, 300, -(300 - h), 1, n);
    const double out = Refract(inside, 400, -300, 300, -(300 - h), n, 1);
    EXPECT_NEAR(std::remainder(ray.hits[1].angle - out, 2 * kPi), 0, kAngleTolerance) << i;
    if (i > 0) EXPECT_GT(std::remainder(ray.hits[1].angle - last, 2 * kPi), 0) << "red bent least";
    last = ray.hits[1].angle;
  }
}

TEST(Dispersion, AWhiteLightSendsOneRayPerWavelengthInItsColour) {
  PrismBench b;
  b.Light(140, 260, 150, 255).Spectrum.Mode = scene::ColorMode::White;
  b.Light(140, 250, 150, 245);  // an RGB light after it
  b.Run();
  ASSERT_EQ(b.trace.rays.size(), 8u);
  for (int k = 0; k < 7; ++k) {
    const scene::TRayRec& r = b.trace.rays[k].launch;
    EXPECT_EQ(r.SourceIndex, 0);
    EXPECT_EQ(r.Wavelength, 400.0f + 50 * k);
    EXPECT_EQ(r.IndexMultiple, 1);
    EXPECT_EQ(r.Red + 256 * r.Green + 65536 * r.Blue, scene::WavelengthColor(r.Wavelength));
  }
  EXPECT_EQ(b.trace.rays[7].launch.SourceIndex, 1);
  EXPECT_EQ(b.trace.rays[7].launch.Wavelength, 0);
  // Violet leaves the prism bent furthest from its way in.
  EXPECT_LT(std::remainder(b.trace.rays[0].hits[1].angle - b.trace.rays[6].hits[1].angle, 2 * kPi),
            -0.01);
}

TEST(Dispersion, TheLedgerListsEachWavelengthOfAWhiteLightAsATracedRayOfItsOwn) {
  PrismBench b;
  auto& white = b.Light(140, 260, 150, 255);
  white.Spectrum = {scene::ColorMode::White, 0, 3, 450, 650};
  b.Light(140, 250, 150, 245);
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);
  // Each ray: two faces and its last row.
  ASSERT_EQ(ledger.Rows().size(), 4u * 3);
  const float wavelengths[] = {450, 550, 650, 0};
  for (size_t i = 0; i < ledger.Rows().size(); ++i) {
    const LedgerRow& row = ledger.Rows()[i];
    EXPECT_EQ(row.Light, static_cast<int32_t>(i / 3)) << i;
    EXPECT_EQ(row.SourceIndex, i < 9 ? 0 : 1) << i;
    EXPECT_EQ(row.Wavelength, wavelengths[i / 3]) << i;
  }
  EXPECT_NE(ledger.Rows()[1].NBefore, ledger.Rows()[4].NBefore) << "each its own index";
}

TEST(Dispersion, AnRgbLightSeesTheMaterialsIndexAtTheDLineTimesItsMultiple) {
  PrismBench b;
  b.Light(140, 260, 150, 255, 1.02f);
  const float indexD = static_cast<float>(scene::IndexD(Preset("N-SF11")) * 1.02f);
  EXPECT_EQ(EffectiveIndex(b.wb.scene, scene::tlTriangle, 0, 1.02f), indexD);
  EXPECT_EQ(EffectiveIndex(b.wb.scene, scene::tlTriangle, 0, 1.02f, 0), indexD);
  b.wb.scene.Triangles.Items[0].Material = scene::Material{};
  EXPECT_EQ(EffectiveIndex(b.wb.scene, scene::tlTriangle, 0, 1.02f, 486.1f),
            static_cast<float>(1.5 * 1.02f))
      << "a constant index is the same at every wavelength";
}

TEST(Dispersion, EveryMediumKindSeesItsMaterialsIndexAtTheRaysWavelength) {
  Bench b;
  b.Quadrate(10, 10, 50, 50, 1.5f);
  b.Triangle(100, 100, 200, 100, 150, 20, 1.5f);
  b.Circle(300, 300, 40, 1.5f);
  b.Semicircle(400, 300, 40, 0, 1.5f);
  b.wb.scene.ThickLenses.Items[b.wb.scene.ThickLenses.Count++].RefractiveIndex = 1.5f;
  auto& polygon = b.wb.scene.PolygonGlasses.Items[b.wb.scene.PolygonGlasses.Count++];
  polygon.Vertices = {{500, 100}, {560, 100}, {530, 150}};
  polygon.RefractiveIndex = 1.5f;
  const scene::Material bk7 = Preset("N-BK7");
  b.wb.scene.Quadrates.Items[0].Material = bk7;
  b.wb.scene.Triangles.Items[0].Material = bk7;
  b.wb.scene.CircleGlasses.Items[0].Material = bk7;
  b.wb.scene.SemicircleGlasses.Items[0].Material = bk7;
  b.wb.scene.ThickLenses.Items[0].Material = bk7;
  polygon.Material = bk7;
  const auto expected = static_cast<float>(scene::MaterialIndexAt(bk7, 486.1f));
  const std::vector<int32_t> media{scene::tlQuadrate,    scene::tlTriangle,
                                   scene::tlCircleGlass, scene::tlSemicircleGlass,
                                   scene::tlThickLens,   scene::tlPolygonGlass};
  for (const int32_t kind : media) {
    EXPECT_EQ(EffectiveIndex(b.wb.scene, kind, 0, 1, 486.1f), expected) << kind;
  }
  // A medium kind added later joins this list, or its glass has no material.
  for (const scene::KindFacts& k : scene::kKinds) {
    if (k.optics == scene::Optics::Medium) {
      EXPECT_NE(std::find(media.begin(), media.end(), k.code), media.end()) << k.noun;
    }
  }
}

TEST(Dispersion, TheIdealLensBendsEveryWavelengthAlike) {
  Bench b;
  b.Lens(true, 300, 100, 300, 300, 100);
  for (const float nm : {400.0f, 700.0f}) {
    auto& light = b.Light(100, 150, 110, 150);
    light.Spectrum.Mode = scene::ColorMode::Wavelength;
    light.Spectrum.Wavelength = nm;
  }
  b.Run();
  ASSERT_EQ(b.trace.rays.size(), 2u);
  EXPECT_EQ(b.Angles(0), b.Angles(1));
}

// Catches image groups that took a white light's rays for the lights after it.
TEST(Dispersion, LightsAfterAWhiteLightFormTheirImageFromTheirOwnRays) {
  auto imagesOf = [](bool whiteFirst) {
    Bench b;
    if (whiteFirst) b.Light(100, 500, 110, 500).Spectrum.Mode = scene::ColorMode::White;
    b.Lens(true, 300, 100, 300, 300, 100);
    b.Light(150, 200, 160, 197);
    b.Light(150, 200, 160, 203);
    LeavingRays leaving;
    RunOptions options;
    options.Observer = &leaving;
    optics::Run(b.wb, b.pieces, b.shell, options);
    return FindImages(b.wb.scene, leaving.Paths());
  };
  const std::vector<RayImage> alone = imagesOf(false), after = imagesOf(true);
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].X, alone[0].X);
  EXPECT_EQ(after[0].Y, alone[0].Y);
  EXPECT_EQ(after[0].Light, 7) << "the first ray after the white light's seven";
  EXPECT_EQ(after[0].SourceIndex, 1);
}

}  // namespace
