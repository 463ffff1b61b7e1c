// The segment and ray tables built at the start of a run.
#include "optics/ray_launch.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "optics_bench.h"

namespace {

using namespace optics;
using namespace geometry;
using optics_test::Bench;

TEST(BuildSegments, ListOrderFacesAndConvertedEnds) {
  Bench b;
  b.wb.scene.OriginX = 400;
  b.wb.scene.OriginY = 300;
  b.wb.scene.Scale = 2;
  b.SphereMirror(false, 500, 300, 50, 0, 1);
  b.Lens(true, 100, 100, 100, 200, 40);
  b.Triangle(10, 10, 30, 10, 20, 0, 1.5f);
  b.Quadrate(100, 50, 200, 150, 1.5f);
  b.PlaneMirror(410, 300, 420, 290);
  BuildSegments(b.wb);
  const auto& seg = b.wb.sim.Segments;
  ASSERT_EQ(b.wb.sim.SegmentCount, 1 + 4 + 3 + 1 + 1);
  const int32_t kinds[] = {10, 2, 2, 2, 2, 3, 3, 3, 6, 9};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(seg[k].Kind, kinds[k]) << k;
  // Plane mirror: converted ends, angle of the surface points, slope of the converted ends.
  EXPECT_EQ(seg[0].X1, 20);
  EXPECT_EQ(seg[0].Y1, 0);
  EXPECT_EQ(seg[0].X2, 40);
  EXPECT_EQ(seg[0].Y2, 20);
  EXPECT_EQ(seg[0].Angle, DirectionAngle(410, 300, 420, 290));
  EXPECT_FLOAT_EQ(seg[0].Slope, 1);
  EXPECT_FLOAT_EQ(seg[0].Intercept, -20);
  // The quadrate's faces: top, right (upwards), bottom, left (upwards).
  EXPECT_EQ(seg[1].Angle, 0.0f);
  EXPECT_EQ(seg[2].Angle, 1.5707964f);
  EXPECT_EQ(seg[2].X1, ExperimentX(b.wb.scene, 200));
  EXPECT_EQ(seg[2].Y1, ExperimentY(b.wb.scene, 150));
  EXPECT_EQ(seg[3].Angle, 0.0f);
  EXPECT_EQ(seg[4].Angle, 1.5707964f);
  // Triangle faces 1-2, 1-3, 3-2.
  EXPECT_EQ(seg[6].X2, ExperimentX(b.wb.scene, 20));
  EXPECT_EQ(seg[7].X1, ExperimentX(b.wb.scene, 20));
  // The concave mirror's chord.
  const auto& m = b.wb.scene.ConcaveMirrors.Items[0];
  EXPECT_EQ(seg[9].X1, ExperimentX(b.wb.scene, m.StartX));
  EXPECT_EQ(seg[9].Y2, ExperimentY(b.wb.scene, m.EndY));
  EXPECT_EQ(seg[9].Index, 0);
}

TEST(BuildSegments, VerticalSegmentKeepsItsSlopeFields) {
  Bench b;
  b.wb.sim.Segments.resize(1);
  b.wb.sim.Segments[0].Slope = 7;
  b.wb.sim.Segments[0].Intercept = 8;
  b.PlaneMirror(100, 200, 100, 100);
  BuildSegments(b.wb);
  EXPECT_EQ(b.wb.sim.Segments[0].Angle, 1.5707964f);
  EXPECT_EQ(b.wb.sim.Segments[0].Slope, 7);
  EXPECT_EQ(b.wb.sim.Segments[0].Intercept, 8);
}

TEST(BuildSegments, FullSceneFitsTheTable) {
  Bench b;
  auto& s = b.wb.scene;
  for (int i = 0; i < scene::kMaxPerKind; ++i) {
    b.PlaneMirror(i, 0, i, 10);
    b.Quadrate(i, 0, i + 5, 5, 1.5f);
    b.Triangle(i, 0, i + 5, 0, i, 5, 1.5f);
    b.Lens(true, i, 0, i, 10, 10);
    b.Lens(false, i, 0, i, 10, 10);
    b.SphereMirror(true, i, 0, 10, 0, 1);
    b.SphereMirror(false, i, 0, 10, 0, 1);
    s.Screens.Items[s.Screens.Count++] = {"", static_cast<float>(i), 0, static_cast<float>(i), 10};
    b.IdealMirror(i, 0, i, 10, 10);
    b.Circle(i, 50, 5, 1.5f);
    b.Semicircle(i, 80, 5, 0, 1.5f);
    const auto x = static_cast<float>(i);
    s.Apertures.Items[s.Apertures.Count++] = {"", x, 100, x, 120, x, 110, 4};
    // Thin in the middle, so both rims stand.
    b.ThickLens(i, 120, 0, -20, 20, 2, 10, 1.5f);
    b.ParabolicMirror(i, 120, 0, 10, 20);
    std::vector<scene::VertexPoint> corners;
    for (int k = 0; k < scene::kMaxPolygonVertices; ++k) {
      const double a = 2 * std::numbers::pi * k / scene::kMaxPolygonVertices;
      corners.push_back(
          {static_cast<float>(i + 5 * std::cos(a)), static_cast<float>(120 - 5 * std::sin(a))});
    }
    b.Polygon(std::move(corners), 1.5f);
    b.BeamSplitter(x, 130, x, 140, 0.5f);
    s.Detectors.Items[s.Detectors.Count++] = {"", x, 130, x, 140, 50};
    b.Light(0, i, 1, i);
  }
  BuildSegments(b.wb);
  LaunchRays(b.wb);
  constexpr int32_t kFull = scene::kMaxPerKind;
  EXPECT_EQ(b.wb.sim.SegmentCount, scene::kMaxSegments);
  EXPECT_EQ(b.wb.sim.SegmentCount, (26 + scene::kMaxPolygonVertices) * kFull);
  EXPECT_EQ(b.wb.sim.Segments[12 * kFull - 1].Kind, scene::tlConcaveMirror);
  EXPECT_EQ(b.wb.sim.Segments[12 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[13 * kFull - 1].Kind, scene::tlScreen);
  EXPECT_EQ(b.wb.sim.Segments[13 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[14 * kFull - 1].Kind, scene::tlIdealMirror);
  EXPECT_EQ(b.wb.sim.Segments[14 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[15 * kFull - 1].Kind, scene::tlCircleGlass);
  EXPECT_EQ(b.wb.sim.Segments[15 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[17 * kFull - 1].Kind, scene::tlSemicircleGlass);
  EXPECT_EQ(b.wb.sim.Segments[17 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[19 * kFull - 1].Kind, scene::tlAperture);
  EXPECT_EQ(b.wb.sim.Segments[19 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[23 * kFull - 1].Kind, scene::tlThickLens);
  EXPECT_EQ(b.wb.sim.Segments[23 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[24 * kFull - 1].Kind, scene::tlParabolicMirror);
  EXPECT_EQ(b.wb.sim.Segments[24 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[scene::kMaxSegments - 2 * kFull - 1].Kind, scene::tlPolygonGlass);
  EXPECT_EQ(b.wb.sim.Segments[scene::kMaxSegments - 2 * kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[scene::kMaxSegments - kFull - 1].Kind, scene::tlBeamSplitter);
  EXPECT_EQ(b.wb.sim.Segments[scene::kMaxSegments - kFull - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.Segments[scene::kMaxSegments - 1].Kind, scene::tlDetector);
  EXPECT_EQ(b.wb.sim.Segments[scene::kMaxSegments - 1].Index, kFull - 1);
  EXPECT_EQ(b.wb.sim.RayCount, kFull);
  EXPECT_EQ(b.wb.sim.Rays[kFull - 1].Y, -(kFull - 1));
  // A damaged count cannot make the launch read or write past the lists.
  s.Lights.Count = kFull + 970;
  s.PlaneMirrors.Count = -3;
  BuildSegments(b.wb);
  LaunchRays(b.wb);
  EXPECT_EQ(b.wb.sim.RayCount, kFull);
  EXPECT_EQ(b.wb.sim.SegmentCount, (25 + scene::kMaxPolygonVertices) * kFull);
}

TEST(LaunchRays, StartDirectionAndColour) {
  Bench b;
  b.wb.scene.OriginX = 100;
  b.wb.scene.OriginY = 100;
  auto& l = b.Light(50, 50, 60, 40, 1.25f);
  l.Green = 7;
  b.Light(10, 200, 10, 150);  // straight up the screen
  b.wb.sim.Rays.resize(2);
  b.wb.sim.Rays[1].Slope = 5;
  LaunchRays(b.wb);
  ASSERT_EQ(b.wb.sim.RayCount, 2);
  const auto& r = b.wb.sim.Rays[0];
  EXPECT_EQ(r.X, -40);
  EXPECT_EQ(r.Y, 60);
  EXPECT_EQ(r.Angle, DirectionAngle(50, 50, 60, 40));
  EXPECT_FLOAT_EQ(r.Slope, 1);
  EXPECT_FLOAT_EQ(r.Intercept, 100);
  EXPECT_EQ(r.IndexMultiple, 1.25f);
  EXPECT_EQ(r.Red, 255);
  EXPECT_EQ(r.Green, 7);
  EXPECT_EQ(r.Medium, -1);
  EXPECT_EQ(b.wb.sim.Rays[1].Angle, 1.5707964f);
  EXPECT_EQ(b.wb.sim.Rays[1].Slope, 5) << "no slope for a vertical ray";
}

struct SourceCase {
  const char* name;
  float rays, fromDegrees, toDegrees;
  std::vector<double> degrees;  ///< the rays' headings, counter-clockwise from +x
};

// A point source of n rays over a cone sends n rays from its centre, evenly
// spaced from the cone's first edge to its last; round the full circle the
// last ray stops one step short of the first.
TEST(LaunchRays, APointSourceSendsItsRaysAcrossItsCone) {
  const SourceCase cases[] = {
      {"cone of five", 5, -30, 30, {330, 345, 0, 15, 30}},
      {"two rays", 2, 10, 100, {10, 100}},
      {"cone across zero, counter-clockwise", 3, 300, 60, {300, 0, 60}},
      {"full circle", 4, 0, 360, {0, 90, 180, 270}},
      {"full circle turned", 3, 90, 450, {90, 210, 330}},
      {"a fraction of a ray is cut off", 3.9f, 0, 90, {0, 45, 90}},
      {"fewer than two rays send two", 1, 0, 90, {0, 90}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.wb.scene.OriginX = 400;
    b.wb.scene.OriginY = 300;
    b.Light(100, 100, 120, 100);
    b.PointSource(450, 250, c.rays, static_cast<float>(c.fromDegrees * kPi / 180),
                  static_cast<float>(c.toDegrees * kPi / 180));
    LaunchRays(b.wb);
    ASSERT_EQ(b.wb.sim.RayCount, 1 + static_cast<int32_t>(c.degrees.size()));
    EXPECT_EQ(b.wb.sim.Rays[0].SourceKind, scene::tlLight);
    EXPECT_EQ(b.wb.sim.Rays[0].SourceIndex, 0);
    for (size_t k = 0; k < c.degrees.size(); ++k) {
      const scene::TRayRec& r = b.wb.sim.Rays[1 + k];
      EXPECT_EQ(r.X, 50);
      EXPECT_EQ(r.Y, 50);
      EXPECT_NEAR(r.Angle, c.degrees[k] * kPi / 180, 1e-6) << k;
      EXPECT_EQ(r.SourceKind, scene::tlPointSource);
      EXPECT_EQ(r.SourceIndex, 0);
      EXPECT_EQ(r.Medium, -1);
      EXPECT_EQ(r.Red, 255);
    }
  }
}

// The ray table grows to hold every ray of every point source, after the
// lights' rays.
TEST(LaunchRays, EveryRayOfEveryPointSourceIsLaunched) {
  Bench b;
  b.Light(100, 100, 120, 100);
  for (int j = 0; j < 3; ++j) b.PointSource(100, 100, 360, 0, static_cast<float>(2 * kPi));
  LaunchRays(b.wb);
  ASSERT_EQ(b.wb.sim.RayCount, 1 + 3 * 360);
  EXPECT_EQ(b.wb.sim.Rays[0].SourceKind, scene::tlLight);
  EXPECT_EQ(b.wb.sim.Rays[1].SourceIndex, 0);
  EXPECT_EQ(b.wb.sim.Rays[1 + 360].SourceIndex, 1);
  EXPECT_EQ(b.wb.sim.Rays[3 * 360].SourceIndex, 2);
}

TEST(LaunchRays, APointSourceInsideGlassStartsInIt) {
  Bench b;
  b.Quadrate(100, 100, 300, 300, 1.5f);
  b.PointSource(200, 200, 4, 0, static_cast<float>(2 * kPi));
  LaunchRays(b.wb);
  ASSERT_EQ(b.wb.sim.RayCount, 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(b.wb.sim.Rays[k].Medium, scene::tlQuadrate) << k;
}

TEST(LaunchRays, StartInsideAMedium) {
  struct Case {
    float x, y;
    int32_t medium;
  };
  // Quadrate (100,100)-(200,200); triangle (150,150), (300,150), (150,300).
  const Case cases[] = {
      {120, 120, 2},   // inside the quadrate only
      {100, 120, -1},  // on its edge: outside
      {250, 160, 3},   // inside the triangle only
      {170, 170, 3},   // inside both: the triangle scan comes last
      {350, 350, -1},
  };
  for (const auto& c : cases) {
    Bench b;
    b.Quadrate(100, 100, 200, 200, 1.5f);
    b.Triangle(150, 150, 300, 150, 150, 300, 1.5f);
    b.Light(c.x - 10, c.y, c.x, c.y);
    LaunchRays(b.wb);
    EXPECT_EQ(b.wb.sim.Rays[0].Medium, c.medium) << c.x << "," << c.y;
  }
  Bench reversed;
  reversed.Quadrate(200, 200, 100, 100, 1.5f);
  reversed.Light(110, 120, 120, 120);
  LaunchRays(reversed.wb);
  EXPECT_EQ(reversed.wb.sim.Rays[0].Medium, -1) << "corners in reverse order contain nothing";
}

// Catches a launch medium that came from a crossing count gone wrong on the row
// of a vertex, so that the light's entry into the prism was traced as an exit,
// and that changed with the origin and the scale.
TEST(LaunchRays, StartOnAVertexRowWhateverTheOriginAndScale) {
  struct Case {
    float x, y;
    int32_t medium;
  };
  // Triangle (600,100), (650,160), (550,160) and triangle (100,300), (200,350),
  // (120,400), whose second vertex lies on the row between the other two.
  const Case cases[] = {
      {100, 100, -1}, {599, 100, -1}, {600, 100, 3},  {600, 160, 3},
      {150, 350, 3},  {200, 350, 3},  {201, 350, -1}, {20, 350, -1},
  };
  const struct {
    int32_t originX, originY, scale;
  } frames[] = {{0, 0, 1}, {400, 300, 1}, {-123, 77, 2}, {799, 599, 7}};
  for (const auto& f : frames) {
    for (const auto& c : cases) {
      Bench b;
      b.wb.scene.OriginX = f.originX;
      b.wb.scene.OriginY = f.originY;
      b.wb.scene.Scale = f.scale;
      b.Triangle(600, 100, 650, 160, 550, 160, 1.5f);
      b.Triangle(100, 300, 200, 350, 120, 400, 1.5f);
      b.Light(c.x - 10, c.y, c.x, c.y);
      LaunchRays(b.wb);
      EXPECT_EQ(b.wb.sim.Rays[0].Medium, c.medium)
          << c.x << "," << c.y << " at origin (" << f.originX << ", " << f.originY << "), scale "
          << f.scale;
    }
  }
}

}  // namespace
