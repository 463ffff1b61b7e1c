// The images of a run: which lights form a group, and where the rays of a
// group meet after the last instrument all of them passed, as the lens and
// mirror equations put it. The scenes have the origin at (400, 300), so
// experiment x = surface x - 400 and experiment y = 300 - surface y.
#include "optics/ray_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "optics/last_passes.h"
#include "optics_bench.h"
#include "scene/material.h"

namespace {

using namespace optics;
using namespace geometry;
using optics_test::Bench;

/// Where the equations put an image; the run's floats stay well within this.
constexpr double kImageTolerance = 0.5;

struct Centred : Bench {
  Centred() {
    wb.scene.OriginX = 400;
    wb.scene.OriginY = 300;
  }
  /// n lights from the surface point (x, y), spread evenly over `degrees`
  /// about the direction `middle` (degrees, counter-clockwise on the screen).
  void Fan(float x, float y, int n, double degrees, double middle = 0, double length = 20) {
    for (int j = 0; j < n; ++j) {
      const double a = (middle + (static_cast<double>(j) / (n - 1) - 0.5) * degrees) * kPi / 180;
      Light(x, y, static_cast<float>(x + length * std::cos(a)),
            static_cast<float>(y - length * std::sin(a)));
    }
  }
  /// n lights heading right from x, at surface heights y0, y0 + step, ...
  void Beam(float x, float y0, float step, int n) {
    for (int j = 0; j < n; ++j) Light(x, y0 + j * step, x + 40, y0 + j * step);
  }
  /// The converging lens of focal length 100 on the y axis, 200 pixels long.
  void LensAtOrigin() { Lens(true, 400, 200, 400, 400, 100); }
  /// The concave mirror of radius 400 whose focus is the origin.
  void ConcaveMirror() { SphereMirror(false, 200, 300, 400, -0.5f, 0.5f); }

  std::vector<RayImage> Images() {
    LeavingRays leaving;
    RunOptions options;
    options.Observer = &leaving;
    optics::Run(wb, pieces, shell, options);
    EXPECT_TRUE(leaving.Complete(wb.sim.RayCount));
    return FindImages(wb.scene, leaving.Paths());
  }
};

struct Expected {
  double x, y;
  ImageKind kind;
};

struct ImageCase {
  const char* name;
  std::function<void(Centred&)> build;
  std::optional<Expected> image;
};

TEST(RayImages, WhereTheEquationsPutThem) {
  const ImageCase cases[] = {
      // 1/v = 1/100 - 1/250.
      {"fan through a converging lens",
       [](Centred& b) {
         b.LensAtOrigin();
         b.Fan(150, 300, 5, 30);
       },
       Expected{500.0 / 3, 0, ImageKind::Real}},
      // Object at (-50, 20), inside the focal length: v = -100, magnified twice.
      {"object inside the focal length",
       [](Centred& b) {
         b.LensAtOrigin();
         b.Fan(350, 280, 5, 30, 0, 10);
       },
       Expected{-100, 40, ImageKind::Virtual}},
      // Paraxial rays (heights up to 10) meet at half the radius.
      {"concave mirror, parallel beam",
       [](Centred& b) {
         b.ConcaveMirror();
         b.Beam(60, 290, 5, 5);
       },
       Expected{0, 0, ImageKind::Real}},
      // The mirror x = 0 reflects the side facing the object at (-100, 30).
      {"plane mirror",
       [](Centred& b) {
         b.PlaneMirror(400, 100, 400, 500);
         b.Fan(300, 270, 5, 30);
       },
       Expected{100, 30, ImageKind::Virtual}},
      // After the lens the rays head for (500/3, 0); a mirror at 45 degrees
      // through (150, 0) turns them down before they meet there.
      {"the last instrument all rays passed",
       [](Centred& b) {
         b.LensAtOrigin();
         b.PlaneMirror(500, 250, 600, 350);
         b.Fan(150, 300, 5, 30);
       },
       Expected{150, -50.0 / 3, ImageKind::Real}},
      // The ideal mirror x = 0 reflects on the side x < 0, where a real image
      // lies; 1/u + 1/v = 1/f with u, v counted in front of it.
      // u = 250, f = 100: v = 500/3, magnified -v/u = -2/3.
      {"converging ideal mirror, object beyond the focus",
       [](Centred& b) {
         b.IdealMirror(400, 100, 400, 500, 100);
         b.Fan(150, 280, 5, 30);
       },
       Expected{-500.0 / 3, -40.0 / 3, ImageKind::Real}},
      // u = 200 = 2f: v = 200, the same size upside down.
      {"converging ideal mirror, object at twice the focal length",
       [](Centred& b) {
         b.IdealMirror(400, 100, 400, 500, 100);
         b.Fan(200, 270, 5, 20);
       },
       Expected{-200, -30, ImageKind::Real}},
      // u = 50 inside f = 100: v = -100 behind the mirror, magnified twice.
      {"converging ideal mirror, object inside the focal length",
       [](Centred& b) {
         b.IdealMirror(400, 100, 400, 500, 100);
         b.Fan(350, 280, 5, 30, 0, 10);
       },
       Expected{100, 40, ImageKind::Virtual}},
      // f = -100, u = 100: v = -50 behind the mirror, magnified 1/2.
      {"diverging ideal mirror",
       [](Centred& b) {
         b.IdealMirror(400, 100, 400, 500, -100);
         b.Fan(300, 270, 5, 30);
       },
       Expected{50, 15, ImageKind::Virtual}},
      // Parallel rays: u infinite, v = f, whatever the heights (no aberration).
      {"converging ideal mirror, parallel beam",
       [](Centred& b) {
         b.IdealMirror(400, 100, 400, 500, 100);
         b.Beam(60, 150, 75, 5);
       },
       Expected{-100, 0, ImageKind::Real}},
      {"diverging ideal mirror, parallel beam",
       [](Centred& b) {
         b.IdealMirror(400, 100, 400, 500, -100);
         b.Beam(60, 150, 75, 5);
       },
       Expected{100, 0, ImageKind::Virtual}},
      // From the focal point the rays leave the lens parallel.
      {"rays leaving parallel",
       [](Centred& b) {
         b.LensAtOrigin();
         b.Fan(300, 300, 5, 30);
       },
       std::nullopt},
      // Two lines always cross somewhere; nearly parallel ones far away.
      {"two rays leaving parallel",
       [](Centred& b) {
         b.LensAtOrigin();
         b.Fan(300, 300, 2, 30);
       },
       std::nullopt},
      {"a parallel beam stays parallel after a plane mirror",
       [](Centred& b) {
         b.PlaneMirror(400, 100, 400, 500);
         b.Beam(60, 280, 10, 4);
       },
       std::nullopt},
      // Heights up to 150 on a radius of 400: spherical aberration spreads the
      // crossings far more than 1 unit.
      {"lines that miss each other",
       [](Centred& b) {
         b.ConcaveMirror();
         b.Beam(60, 150, 75, 5);
       },
       std::nullopt},
      // The outer rays pass beside a short lens: no instrument in common.
      {"no instrument all rays passed",
       [](Centred& b) {
         b.Lens(true, 400, 280, 400, 320, 100);
         b.Fan(150, 300, 5, 30);
       },
       std::nullopt},
      {"no instrument at all", [](Centred& b) { b.Fan(150, 300, 5, 30); }, std::nullopt},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Centred b;
    c.build(b);
    const auto images = b.Images();
    if (!c.image) {
      EXPECT_TRUE(images.empty());
      continue;
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Light, 0);
    EXPECT_EQ(images[0].Kind, c.image->kind);
    EXPECT_NEAR(images[0].X, c.image->x, kImageTolerance);
    EXPECT_NEAR(images[0].Y, c.image->y, kImageTolerance);
    EXPECT_LE(images[0].Spread, kImageSpreadLimit);
  }
}

struct SourceImageCase {
  const char* name;
  float x, y;             ///< the source (surface pixels)
  float rays, from, to;   ///< its rays and cone (degrees)
  double imageX, imageY;  ///< experiment coordinates
};

// A point source's rays are rays of one object point: through the converging
// lens of focal length 100 they meet where 1/u + 1/v = 1/f puts its image,
// at height -v/u times the object's. Its rays that miss the lens form no
// image with the others.
TEST(RayImages, APointSourcesRaysMeetWhereTheLensEquationPutsItsImage) {
  const SourceImageCase cases[] = {
      {"on the axis, u = 250", 150, 300, 5, -15, 15, 500.0 / 3, 0},
      {"above the axis, u = 250", 150, 280, 7, -15, 15, 500.0 / 3, -20 * (500.0 / 3) / 250},
      {"u = 300, full circle", 100, 300, 36, 0, 360, 150, 0},
  };
  for (const SourceImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Centred b;
    b.LensAtOrigin();
    b.Light(100, 550, 120, 550);  // a light that meets nothing comes first
    b.PointSource(c.x, c.y, c.rays, static_cast<float>(c.from * kPi / 180),
                  static_cast<float>(c.to * kPi / 180));
    const auto images = b.Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Kind, ImageKind::Real);
    EXPECT_EQ(images[0].SourceKind, scene::tlPointSource);
    EXPECT_EQ(images[0].SourceIndex, 0);
    EXPECT_NEAR(images[0].X, c.imageX, kImageTolerance);
    EXPECT_NEAR(images[0].Y, c.imageY, kImageTolerance);
  }
}

TEST(RayImages, EachGroupHasItsOwnImageNamedByItsFirstLight) {
  Centred b;
  b.LensAtOrigin();
  b.Light(0, 0, 10, 0);  // alone: no group
  b.Fan(150, 300, 3, 20);
  b.Fan(150, 250, 3, 20);
  const auto images = b.Images();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].Light, 1);
  EXPECT_NEAR(images[0].Y, 0, kImageTolerance);
  EXPECT_EQ(images[1].Light, 4);
  EXPECT_NEAR(images[1].Y, -50 * (500.0 / 3) / 250, kImageTolerance);  // magnified -2/3
}

/// Where a thick lens of index n (radii r1, r2, thickness d, centred on the
/// origin, its axis along x) puts the paraxial image of an axis point `a`
/// before its first vertex (a = infinity: a parallel beam), as experiment x:
/// the refraction at each face in turn, n2/v - n1/u = (n2 - n1)/R.
double ThickLensImageX(double n, double r1, double r2, double d, double a) {
  const double v1 = n / ((n - 1) / r1 - (std::isinf(a) ? 0 : 1 / a));
  const double v2 = 1 / ((1 - n) / r2 + n / (v1 - d));
  return d / 2 + v2;
}

struct ColourCase {
  const char* name;
  std::function<scene::LightSpectrum&(Centred&)> build;  ///< the white light, built
  double objectDistance;                                 ///< from the first vertex
};

// A white light through a lens of N-BK7 meets again at one image for each
// wavelength, where the lens's index at that wavelength puts it (the row of
// markers of chromatic aberration), in the order of the rays' wavelengths;
// the run's last passes find the same images as its whole paths.
TEST(RayImages, AWhiteLightHasAnImagePerWavelengthWhereItsIndexPutsIt) {
  constexpr double kR = 200, kThickness = 20;
  const ColourCase cases[] = {
      {"a point source on the axis",
       [](Centred& b) -> scene::LightSpectrum& {
         return b
             .PointSource(100, 300, 5, static_cast<float>(-0.5 * kPi / 180),
                          static_cast<float>(0.5 * kPi / 180))
             .Spectrum;
       },
       300 - kThickness / 2},
      {"a parallel beam",
       [](Centred& b) -> scene::LightSpectrum& {
         b.Beam(100, 294, 4, 3);
         return b.wb.scene.Lights.Items[0].Spectrum;
       },
       INFINITY},
  };
  scene::Material bk7;
  bk7.Law = scene::MaterialLaw::Preset;
  bk7.Preset = "N-BK7";
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    Centred b;
    b.ThickLens(400, 300, 0, kR, -kR, kThickness, 80, 1.5f).Material = bk7;
    scene::LightSpectrum& white = c.build(b);
    white = {scene::ColorMode::White, 0, 2, 486.1f, 656.3f};
    // Every light of the beam is white, each traced at both wavelengths.
    for (int i = 0; i < b.wb.scene.Lights.Count; ++i) b.wb.scene.Lights.Items[i].Spectrum = white;
    LeavingRays leaving;
    LastPasses last;
    ObserverPair both(leaving, &last);
    RunOptions options;
    options.Observer = &both;
    optics::Run(b.wb, b.pieces, b.shell, options);
    const auto images = FindImages(b.wb.scene, leaving.Paths());
    ASSERT_EQ(images.size(), 2u);
    const float wavelengths[] = {486.1f, 656.3f};
    for (size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(wavelengths[k]);
      const double n = scene::MaterialIndexAt(bk7, wavelengths[k]);
      EXPECT_EQ(images[k].Wavelength, wavelengths[k]);
      EXPECT_EQ(images[k].Kind, ImageKind::Real);
      EXPECT_NEAR(images[k].X, ThickLensImageX(n, kR, -kR, kThickness, c.objectDistance),
                  kImageTolerance);
      EXPECT_NEAR(images[k].Y, 0, kImageTolerance);
    }
    EXPECT_LT(images[0].X + 2, images[1].X) << "blue is bent more: its image lies nearer";
    const auto kept = FindImages(b.wb.scene, last.Paths());
    ASSERT_EQ(kept.size(), 2u);
    for (size_t k = 0; k < 2; ++k) EXPECT_EQ(kept[k].Wavelength, images[k].Wavelength);
  }
}

struct GroupCase {
  const char* name;
  std::vector<std::array<float, 4>> lights;
  std::vector<std::vector<int32_t>> groups;
};

TEST(RayImages, GroupsNeedNoLink) {
  const GroupCase cases[] = {
      {"rays starting at one point", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 1}}},
      {"lights starting at one point", {{5, 5, 10, 5}, {5, 5, 5, 20}, {5, 5, 0, 0}}, {{0, 1, 2}}},
      {"one direction", {{0, 0, 10, 0}, {0, 10, 30, 10}}, {{0, 1}}},
      {"one point first, then the direction",
       {{0, 0, 10, 0}, {0, 0, 0, 10}, {5, 5, 15, 5}},
       {{0, 1}}},
      {"one ray twice", {{0, 0, 10, 0}, {0, 0, 10, 0}}, {}},
      {"one line", {{0, 0, 10, 0}, {20, 0, 30, 0}}, {}},
      {"a light of no length", {{3, 3, 3, 3}, {3, 3, 10, 3}}, {}},
      {"opposite directions", {{0, 0, 10, 0}, {0, 10, -10, 10}}, {}},
      {"unrelated lights", {{0, 0, 10, 3}, {50, 50, 40, 70}}, {}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    for (const auto& l : c.lights) b.Light(l[0], l[1], l[2], l[3]);
    EXPECT_EQ(ImageGroups(b.wb.scene, b.wb.scene.Lights.Count), c.groups);
  }
}

// Catches images from a stopped pass, or from a pass that has not traced
// every light yet.
TEST(RayImages, AStoppedPassIsNotComplete) {
  LeavingRays leaving;
  const scene::TRayRec ray;
  leaving.RayLaunched(0, ray);
  leaving.RayEnded(0, RayEnd::Free);
  leaving.RayLaunched(1, ray);
  leaving.RayEnded(1, RayEnd::Stopped);
  EXPECT_FALSE(leaving.Complete(2));
  leaving.RayLaunched(0, ray);  // Run again from the first light
  leaving.RayEnded(0, RayEnd::Free);
  EXPECT_FALSE(leaving.Complete(2)) << "light 1 not traced in this pass";
  EXPECT_TRUE(leaving.Complete(1));
}

}  // namespace
