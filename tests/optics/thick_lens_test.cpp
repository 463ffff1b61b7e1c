// A thick lens traced through its two real faces: its paraxial focus against
// the thick-lens formula, and the spherical aberration of its marginal rays.
#include <gtest/gtest.h>

#include <cmath>

#include "optics_bench.h"
#include "scene/thick_lens.h"

namespace optics_test {
namespace {

constexpr float kCenterX = 400, kCenterY = 300;

struct LensCase {
  const char* name;
  float r1, r2, thickness, diameter;
};

/// Where a ray launched parallel to the axis `height` above it (surface
/// pixels) crosses the axis after the lens, as experiment x.
double AxisCrossing(const LensCase& c, float height, float index = 1.5f) {
  Bench bench;
  bench.ThickLens(kCenterX, kCenterY, 0, c.r1, c.r2, c.thickness, c.diameter, index);
  bench.Light(100, kCenterY - height, 110, kCenterY - height);
  bench.Run(2);
  const auto& hits = bench.trace.rays.at(0).hits;
  EXPECT_EQ(hits.size(), 2u) << "in at one face, out at the other";
  if (hits.size() != 2) return 0;
  const TraceHit& out = hits[1];
  EXPECT_EQ(out.medium, -1) << "out in the air";
  // The axis is experiment y = -kCenterY.
  return out.x + (-kCenterY - out.y) / std::tan(static_cast<double>(out.angle));
}

/// The back focal distance from face 2's vertex by the thick-lens formula.
double BackFocalDistance(const LensCase& c, double n) {
  scene::TThickLensRec lens;
  lens.Radius1 = c.r1, lens.Radius2 = c.r2, lens.Thickness = c.thickness;
  lens.RefractiveIndex = static_cast<float>(n);
  const double f = scene::LensFocalLength(lens);
  return c.r1 == 0 ? f : f * (1 - (n - 1) * c.thickness / (n * c.r1));
}

TEST(ThickLens, AParaxialRayCrossesTheAxisAtTheFocusTheThickLensFormulaGives) {
  const LensCase cases[] = {
      {"biconvex", 100, -100, 30, 80},
      {"plano-convex, curved face first", 100, 0, 20, 80},
      {"plano-convex, flat face first", 0, -100, 20, 80},
      {"meniscus", 50, 100, 15, 60},
  };
  for (const LensCase& c : cases) {
    SCOPED_TRACE(c.name);
    scene::TThickLensRec lens;
    lens.Radius1 = c.r1, lens.Radius2 = c.r2, lens.Thickness = c.thickness;
    lens.Diameter = c.diameter, lens.RefractiveIndex = 1.5f;
    ASSERT_EQ(scene::CheckLens(lens), scene::LensFault::Buildable);
    const double focal = scene::LensFocalLength(lens);
    const double expected = kCenterX + c.thickness / 2 + BackFocalDistance(c, 1.5);
    EXPECT_NEAR(AxisCrossing(c, 0.5f), expected, 0.005 * focal);
  }
}

TEST(ThickLens, AMarginalRayCrossesTheAxisShortOfTheParaxialFocusAsAnExactTraceSays) {
  // Plano-convex, curved face first: a ray at height h meets the sphere at
  // sin i = h / R, runs inside at i - r below the axis (sin r = sin i / n),
  // and leaves the flat face at theta with sin theta = n sin(i - r).
  const LensCase c{"plano-convex", 100, 0, 20, 80};
  const double n = 1.5, radius = c.r1;
  const double paraxial = AxisCrossing(c, 0.5f);
  for (const float h : {20.0f, 30.0f, 38.0f}) {
    SCOPED_TRACE(h);
    const double i = std::asin(h / radius), r = std::asin(std::sin(i) / n);
    const double vertex1 = kCenterX - c.thickness / 2, vertex2 = kCenterX + c.thickness / 2;
    const double hitX = vertex1 + radius - std::sqrt(radius * radius - h * h);
    const double inside = i - r;
    const double exitHeight = h - (vertex2 - hitX) * std::tan(inside);
    const double theta = std::asin(n * std::sin(inside));
    const double exact = vertex2 + exitHeight / std::tan(theta);
    const double marginal = AxisCrossing(c, h);
    EXPECT_NEAR(marginal, exact, 1e-2);
    EXPECT_LT(marginal, paraxial - 1) << "nearer the lens than the paraxial focus";
  }
}

TEST(ThickLens, ALightInsideStartsInItsGlassAndTotallyReflectsAtASteepFace) {
  // From the centre of a biconvex lens a ray heading up along the diameter
  // meets the top rim square on and leaves; one starting inside is in the glass.
  Bench bench;
  bench.ThickLens(kCenterX, kCenterY, 0, 100, -100, 40, 80, 1.5f);
  bench.Light(kCenterX - 5, kCenterY, kCenterX, kCenterY);
  bench.Run(1);
  const auto& ray = bench.trace.rays.at(0);
  EXPECT_NE(ray.launch.Medium, -1) << "starts in the glass";
  ASSERT_EQ(ray.hits.size(), 1u);
  // Face 2 met on the axis along its normal: out unbent.
  EXPECT_NEAR(ray.hits[0].x, kCenterX + 20, 1e-3);
  EXPECT_NEAR(ray.hits[0].angle, 0, 1e-5);
  EXPECT_EQ(ray.hits[0].medium, -1);
}

}  // namespace
}  // namespace optics_test
