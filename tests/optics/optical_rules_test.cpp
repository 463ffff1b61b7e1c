// The optical rules on small scenes, each run as a fast run and read back from
// the trace: the outgoing angle and the medium marker after every hit.
#include "optics/optical_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "optics_bench.h"

namespace {

using namespace optics;
using namespace geometry;
using optics_test::Bench;
using optics_test::Degrees;
using optics_test::Radians;

constexpr double kAngleEps = 1e-5;

TEST(PlaneMirror, ReflectingSideFollowsTheOrderOfTheEnds) {
  struct Case {
    const char* name;
    float x1, y1, x2, y2;  // the mirror on the surface
    bool absorbed;
    double angle;  // outgoing, when reflected
  };
  // The ray travels right (angle 0) along y = 100 and meets a mirror at x = 200.
  const Case cases[] = {
      {"drawn up the screen: back side", 200, 150, 200, 50, true, 0},
      {"drawn down the screen: head-on", 200, 50, 200, 150, false, kPi},
      {"45 degrees, reflecting down", 150, 50, 250, 150, false, 3 * kHalfPi},
      {"45 degrees from the other end: back", 250, 150, 150, 50, true, 0},
  };
  for (const auto& c : cases) {
    Bench b;
    b.Light(0, 100, 10, 100);
    b.PlaneMirror(c.x1, c.y1, c.x2, c.y2);
    b.Run();
    const auto& ray = b.trace.rays.at(0);
    ASSERT_GE(ray.hits.size(), 1u) << c.name;
    EXPECT_EQ(ray.hits[0].absorbed, c.absorbed) << c.name;
    EXPECT_EQ(ray.end, c.absorbed ? RayEnd::Absorbed : RayEnd::Free) << c.name;
    if (c.absorbed) {
      EXPECT_EQ(ray.hits.size(), 1u) << c.name;
      EXPECT_EQ(b.wb.sim.Rays[0].X, 10) << c.name << ": an absorbed ray keeps its start";
    } else {
      EXPECT_NEAR(ray.hits[0].angle, c.angle, kAngleEps) << c.name;
    }
  }
}

TEST(PlaneMirror, VerticalRay) {
  // A ray straight up the screen meets a horizontal mirror drawn left to right
  // (reflecting side below) and comes back down; drawn right to left it is absorbed.
  for (bool leftToRight : {true, false}) {
    Bench b;
    b.Light(150, 300, 150, 290);
    if (leftToRight) {
      b.PlaneMirror(100, 100, 200, 100);
    } else {
      b.PlaneMirror(200, 100, 100, 100);
    }
    b.Run();
    const auto& hits = b.trace.rays.at(0).hits;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].x, 150);
    EXPECT_EQ(hits[0].y, -100);
    EXPECT_EQ(hits[0].absorbed, !leftToRight);
    if (leftToRight) {
      EXPECT_NEAR(hits[0].angle, 3 * kHalfPi, kAngleEps);
    }
  }
}

TEST(SphereMirrors, OneSidedByKind) {
  struct Case {
    const char* name;
    bool convex;
    float x1, x2;  // the light; its ray runs along the circle's diameter y = 100
    bool absorbed;
    double angle;
  };
  // Circle centre (200, 100), radius 50, the left half present (pi/2 .. 3 pi/2).
  const Case cases[] = {
      {"convex from outside", true, 40, 50, false, kPi},
      {"convex from inside", true, 200, 190, true, 0},
      {"concave from outside", false, 40, 50, true, 0},
      {"concave from inside", false, 200, 190, false, 0},
  };
  for (const auto& c : cases) {
    Bench b;
    b.Light(c.x1, 100, c.x2, 100);
    b.SphereMirror(c.convex, 200, 100, 50, static_cast<float>(kHalfPi),
                   static_cast<float>(3 * kHalfPi));
    b.Run();
    const auto& hits = b.trace.rays.at(0).hits;
    ASSERT_GE(hits.size(), 1u) << c.name;
    EXPECT_NEAR(hits[0].x, 150, 1e-3) << c.name;
    EXPECT_EQ(hits[0].absorbed, c.absorbed) << c.name;
    if (!c.absorbed) {
      EXPECT_NEAR(NormalizeAngle(hits[0].angle), c.angle, kAngleEps) << c.name;
      EXPECT_LT(hits[0].angle, kTwoPi + 1e-6) << c.name;
    }
  }
}

TEST(SphereMirrors, ArcAcrossDirectionZeroAndOffAxisReflection) {
  // A concave arc from -pi/6 to pi/6, facing left; a ray from inside the circle
  // heading right 20 pixels above the centre reflects in the tangent there.
  Bench b;
  b.Light(190, 80, 200, 80);
  b.SphereMirror(false, 200, 100, 100, static_cast<float>(-kPi / 6), static_cast<float>(kPi / 6));
  b.Run();
  const auto& hits = b.trace.rays.at(0).hits;
  ASSERT_GE(hits.size(), 1u);
  const double n = std::asin(20.0 / 100.0);  // outward normal at the hit
  EXPECT_NEAR(hits[0].x, 200 + 100 * std::cos(n), 1e-3);
  EXPECT_NEAR(hits[0].y, -80, 1e-3);
  EXPECT_FALSE(hits[0].absorbed);
  EXPECT_NEAR(hits[0].angle, NormalizeAngle(2 * (n + kHalfPi)), kAngleEps);
}

TEST(SphereMirrors, RadiusScalesWithTheScene) {
  // At Scale 2 the ray meets the mirror where it is drawn: the left point of a
  // circle of radius 50 pixels about (200, 100) is the surface point (150, 100).
  Bench b;
  b.wb.scene.Scale = 2;
  b.Light(40, 100, 50, 100);
  b.SphereMirror(true, 200, 100, 50, static_cast<float>(kHalfPi), static_cast<float>(3 * kHalfPi));
  b.Run();
  const auto& hits = b.trace.rays.at(0).hits;
  ASSERT_GE(hits.size(), 1u);
  EXPECT_NEAR(hits[0].x, 150 * 2, 1e-3);
  EXPECT_NEAR(hits[0].y, -100 * 2, 1e-3);
}

TEST(MediumFace, NormalIncidencePassesStraightThroughABlock) {
  Bench b;
  b.Light(0, 100, 10, 100);
  b.Quadrate(100, 50, 200, 150, 1.5f);
  b.Run();
  const auto& hits = b.trace.rays.at(0).hits;
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].segment, 3);  // the left face
  EXPECT_EQ(hits[0].angle, 0.0f);
  EXPECT_EQ(hits[0].medium, 3) << "entered through face 3";
  EXPECT_EQ(hits[1].segment, 1);  // the right face
  EXPECT_EQ(hits[1].angle, 0.0f);
  EXPECT_EQ(hits[1].medium, -1);
  // The grey partial reflection at the entry runs straight back, 100 pixels.
  bool found = false;
  for (const auto& call : b.canvas.Only(testing_support::CanvasCall::LineTo)) {
    if (call.pen.Color == platform::RGB(150, 150, 150) && call.args[0] == 100) {
      EXPECT_EQ(call.args, (std::vector<int>{100, 100, 0, 100}));
      found = true;
      break;
    }
  }
  EXPECT_TRUE(found);
}

TEST(MediumFace, TotalReflectionFrom41Point8Degrees) {
  // From inside a block of index 1.5 towards its right face at incidence i.
  struct Case {
    double degrees;
    bool total;
  };
  const Case cases[] = {{41.7, false}, {41.9, true}, {60, true}, {20, false}};
  for (const auto& c : cases) {
    Bench b;
    b.Quadrate(0, 0, 400, 400, 1.5f);
    const float a = Radians(c.degrees);
    b.Light(300 - 10 * std::cos(a), 200 + 10 * std::sin(a), 300, 200);
    b.Run();
    const auto& ray = b.trace.rays.at(0);
    ASSERT_EQ(ray.launch.Medium, 2);
    ASSERT_GE(ray.hits.size(), 1u);
    EXPECT_EQ(ray.hits[0].segment, 1) << c.degrees;
    if (c.total) {
      EXPECT_NEAR(ray.hits[0].angle, NormalizeAngle(kPi - a), kAngleEps) << c.degrees;
      EXPECT_EQ(ray.hits[0].medium, 1) << "stays inside";
    } else {
      const double r = std::asin(1.5 * std::sin(static_cast<double>(a)));
      EXPECT_NEAR(ray.hits[0].angle, r, 1e-4) << c.degrees;
      EXPECT_EQ(ray.hits[0].medium, -1);
    }
  }
}

TEST(MediumFace, TrappedRayEndsAtTheStepCap) {
  Bench b;
  b.Quadrate(100, 100, 300, 300, 3.0f);  // critical angle about 19.5 degrees
  b.Light(140, 210, 150, 200);           // 45 degrees: reflected at every face, no corner
  b.Run();
  ASSERT_EQ(b.trace.rays.size(), 1u);
  EXPECT_EQ(b.trace.rays[0].hits.size(), static_cast<size_t>(kFastRunStepCap));
  EXPECT_EQ(b.trace.rays[0].end, RayEnd::Limit);

  Bench capped;
  capped.Quadrate(100, 100, 300, 300, 3.0f);
  capped.Light(140, 210, 150, 200);
  capped.Run(7);
  EXPECT_EQ(capped.trace.rays[0].hits.size(), 7u);
  EXPECT_EQ(capped.trace.rays[0].end, RayEnd::Limit);
}

TEST(MediumFace, TouchingBlocksAreCrossedFromOneIntoTheOther) {
  // Catches a ray that left the first of two touching blocks into air and took
  // the second block's far face for an entry from air.
  Bench b;
  b.Light(0, 100, 10, 100);
  b.Quadrate(100, 50, 200, 150, 1.5f);
  b.Quadrate(200, 50, 300, 150, 1.5f);
  b.Run();
  const auto& hits = b.trace.rays.at(0).hits;
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].segment, 3);
  EXPECT_EQ(hits[1].segment, 1);  // the earlier of the two faces at x = 200 wins the tie
  EXPECT_EQ(hits[1].medium, 1) << "in the second block";
  EXPECT_EQ(hits[2].segment, 5);
  EXPECT_EQ(hits[2].medium, -1) << "the far face is left into air";
  for (const auto& h : hits) EXPECT_EQ(h.angle, 0.0f);
}

TEST(MediumFace, PrismMinimumDeviation) {
  // A 60 degree prism of index 1.5, base horizontal; the symmetric ray runs
  // parallel to the base inside and is turned by 2 asin(0.75) - 60 degrees.
  Bench b;
  const double h = 100 * std::sqrt(3.0);
  b.Triangle(200, 300, 400, 300, 300, static_cast<float>(300 - h), 1.5f);
  const double in = std::asin(0.75) - kPi / 6;  // incoming direction, experiment frame
  const double yHit = 300 - h / 2;              // middle of the left face
  const double x2 = 150, y2 = yHit + 100 * std::tan(in);
  b.Light(static_cast<float>(x2 - 10 * std::cos(in)), static_cast<float>(y2 + 10 * std::sin(in)),
          static_cast<float>(x2), static_cast<float>(y2));
  b.Run();
  const auto& ray = b.trace.rays.at(0);
  ASSERT_EQ(ray.hits.size(), 2u);
  EXPECT_NEAR(std::sin(ray.hits[0].angle), 0, 1e-4) << "parallel to the base inside";
  const double deviation = Degrees(ray.launch.Angle - (ray.hits[1].angle - kTwoPi));
  EXPECT_NEAR(deviation, 37.18, 0.005);
}

TEST(PolygonGlass, ATrianglesThreeVerticesTraceLikeThatPrism) {
  // The same three vertices as a prism and as a polygon, in either order, and
  // rays through one face and out of another, or totally reflected inside.
  struct Case {
    float x1, y1, x2, y2;
  };
  const Case lights[] = {{100, 260, 110, 262}, {100, 150, 110, 160}, {150, 330, 160, 320}};
  for (const bool reversed : {false, true}) {
    for (const Case& l : lights) {
      SCOPED_TRACE(testing::Message()
                   << "reversed " << reversed << ", light " << l.x1 << "," << l.y1);
      Bench prism, polygon;
      prism.Triangle(200, 300, 400, 300, 300, 127, 1.5f);
      std::vector<scene::VertexPoint> corners{{200, 300}, {400, 300}, {300, 127}};
      if (reversed) std::reverse(corners.begin(), corners.end());
      polygon.Polygon(corners, 1.5f);
      for (Bench* b : {&prism, &polygon}) {
        b->Light(l.x1, l.y1, l.x2, l.y2);
        b->Run();
      }
      const auto& a = prism.trace.rays.at(0).hits;
      const auto& p = polygon.trace.rays.at(0).hits;
      ASSERT_EQ(p.size(), a.size());
      ASSERT_GE(a.size(), 2u);
      for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_NEAR(Degrees(std::remainder(p[k].angle - a[k].angle, kTwoPi)), 0, 1e-4) << k;
        EXPECT_NEAR(p[k].x, a[k].x, 1e-3) << k;
        EXPECT_NEAR(p[k].y, a[k].y, 1e-3) << k;
        EXPECT_EQ(p[k].medium == -1, a[k].medium == -1) << k;
      }
    }
  }
}

TEST(PolygonGlass, ALightInsideAConcaveOutlineStartsInItsMedium) {
  // A U of glass: the notch between its arms is air, the arms are glass.
  Bench b;
  b.Polygon({{100, 100},
             {400, 100},
             {400, 400},
             {300, 400},
             {300, 200},
             {200, 200},
             {200, 400},
             {100, 400}},
            1.5f);
  b.Light(140, 300, 150, 300);  // in the left arm, heading into the notch
  b.Light(240, 300, 250, 300);  // in the notch, heading into the right arm
  b.Run(1);
  EXPECT_NE(b.trace.rays.at(0).launch.Medium, -1) << "the arm is glass";
  EXPECT_EQ(b.trace.rays.at(1).launch.Medium, -1) << "the notch is air";
}

TEST(CircleGlass, ARayAtImpactParameterBLeavesDeviatedByTwiceIMinusR) {
  // A horizontal ray b above the centre of a circle of radius R meets the rim
  // at sin i = b / R, crosses at sin r = sin i / n and leaves turned towards
  // the centre by 2 (i - r).
  constexpr float kRadius = 100;
  for (const float n : {1.33f, 1.5f, 1.9f}) {
    for (const float b : {10.0f, 30.0f, 50.0f, 70.0f, 90.0f}) {
      SCOPED_TRACE(testing::Message() << "n " << n << ", b " << b);
      Bench bench;
      bench.Circle(400, 300, kRadius, n);
      bench.Light(100, 300 - b, 110, 300 - b);
      bench.Run();
      const auto& hits = bench.trace.rays.at(0).hits;
      ASSERT_EQ(hits.size(), 2u);
      const double i = std::asin(static_cast<double>(b) / kRadius);
      const double r = std::asin(std::sin(i) / n);
      const double turned = Degrees(std::fabs(std::remainder(hits[1].angle, kTwoPi)));
      EXPECT_NEAR(turned, Degrees(2 * (i - r)), 1e-3);
      EXPECT_LT(std::sin(hits[1].angle), 0) << "turned towards the centre";
    }
  }
}

TEST(CircleGlass, ALightInsideMeetsTheRimFromItsMediumAndReflectsTotallyPastTheCriticalAngle) {
  // From inside glass of index 1.5 the critical angle is asin(1 / 1.5) = 41.8
  // degrees; a horizontal ray b above the centre meets the rim at asin(b / R).
  struct Case {
    float b;
    bool total;
  };
  for (const Case c : {Case{60, false}, Case{70, true}, Case{90, true}}) {
    SCOPED_TRACE(c.b);
    Bench bench;
    bench.Circle(400, 300, 100, 1.5f);
    bench.Light(390, 300 - c.b, 400, 300 - c.b);
    bench.Run(1);
    const auto& ray = bench.trace.rays.at(0);
    EXPECT_NE(ray.launch.Medium, -1) << "starts in the glass";
    ASSERT_EQ(ray.hits.size(), 1u);
    const double phi = std::asin(static_cast<double>(c.b) / 100);
    if (c.total) {
      EXPECT_NEAR(ray.hits[0].angle, NormalizeAngle(static_cast<float>(kPi + 2 * phi)), 1e-5);
      EXPECT_NE(ray.hits[0].medium, -1) << "stays inside";
    } else {
      // Out of the glass the ray bends away from the normal at phi.
      const auto out = static_cast<float>(phi - std::asin(1.5 * std::sin(phi)));
      EXPECT_NEAR(ray.hits[0].angle, NormalizeAngle(out), 1e-5) << "refracted out";
      EXPECT_EQ(ray.hits[0].medium, -1);
    }
  }
}

TEST(SemicircleGlass, ARayToTheCentreIsUnbentAtTheCurvedFaceAndBendsBySnellAtTheFlatOne) {
  // A half disc of index 1.5 about (400, 300), its curved half to the left. A
  // ray aimed at the centre through the curved face meets it along the normal;
  // at the flat face it meets the normal at alpha and leaves at
  // asin(1.5 sin alpha), or is totally reflected past asin(1 / 1.5) = 41.8.
  for (const double alpha : {0.0, 10.0, 25.0, 40.0, 43.0, 60.0}) {
    SCOPED_TRACE(alpha);
    Bench bench;
    bench.Semicircle(400, 300, 100, static_cast<float>(kPi), 1.5f);
    // From 200 px out on the left, below the axis, heading up to the centre.
    const double a = alpha * kPi / 180;
    const auto x = static_cast<float>(400 - 200 * std::cos(a));
    const auto y = static_cast<float>(300 + 200 * std::sin(a));
    bench.Light(static_cast<float>(x - 10 * std::cos(a)), static_cast<float>(y + 10 * std::sin(a)),
                x, y);
    bench.Run(2);
    const auto& ray = bench.trace.rays.at(0);
    ASSERT_EQ(ray.hits.size(), 2u);
    EXPECT_NEAR(ray.hits[0].angle, ray.launch.Angle, 1e-5) << "unbent at the curved face";
    const double sinOut = 1.5 * std::sin(a);
    if (sinOut >= 1) {
      EXPECT_NEAR(ray.hits[1].angle, NormalizeAngle(static_cast<float>(kPi - a)), 1e-5)
          << "totally reflected back into the glass";
    } else {
      EXPECT_NEAR(ray.hits[1].angle, NormalizeAngle(static_cast<float>(std::asin(sinOut))), 1e-4);
    }
  }
}

TEST(MediumFace, IndexMultipleSplitsColours) {
  Bench b;
  const double h = 100 * std::sqrt(3.0);
  b.Triangle(200, 300, 400, 300, 300, static_cast<float>(300 - h), 1.5f);
  b.Light(140, 260, 150, 255, 1.0f);
  b.Light(140, 260, 150, 255, 1.05f);
  b.Run();
  ASSERT_EQ(b.trace.rays.size(), 2u);
  ASSERT_EQ(b.trace.rays[0].hits.size(), 2u);
  ASSERT_EQ(b.trace.rays[1].hits.size(), 2u);
  EXPECT_GT(std::fabs(b.trace.rays[0].hits[1].angle - b.trace.rays[1].hits[1].angle), 1e-3);
}

/// The ideal-lens law the construction expresses: tan(out) = tan(in) - h / f
/// for a lens across the horizontal axis y = -100 (experiment frame).
double LensLaw(double in, double h, double f) {
  return std::atan(std::tan(in) - h / f);
}

TEST(Lens, ConstructionFollowsTheLensLaw) {
  // Converging lens at x = 200 from (200, 20) to (200, 180), focal length 50.
  struct Case {
    const char* name;
    float ax, ay;  // start of the ray (surface)
    double in;     // its direction (experiment)
  };
  const Case cases[] = {
      {"far object, above the axis", 20, 80, -0.05},
      {"far object, below the axis", 20, 130, 0.1},
      {"through the centre", 100, 50, -0.4636476},
      {"inside the focal length", 170, 90, 0.1},
      {"on the axis", 100, 100, 0.2},
      {"in the front focal plane", 150, 90, -0.1},
      {"parallel to the axis", 20, 70, 0.0},
  };
  for (const auto& c : cases) {
    Bench b;
    b.Lens(true, 200, 20, 200, 180, 50);
    b.Light(static_cast<float>(c.ax - 10 * std::cos(c.in)),
            static_cast<float>(c.ay + 10 * std::sin(c.in)), c.ax, c.ay);
    b.Run();
    const auto& ray = b.trace.rays.at(0);
    ASSERT_GE(ray.hits.size(), 1u) << c.name;
    const auto& hit = ray.hits[0];
    EXPECT_EQ(hit.x, 200) << c.name;
    const double h = hit.y + 100;
    const double launched = ray.launch.Angle > kPi ? ray.launch.Angle - kTwoPi : ray.launch.Angle;
    const double out = hit.angle > kPi ? hit.angle - kTwoPi : hit.angle;
    EXPECT_NEAR(out, LensLaw(launched, h, 50), 1e-4) << c.name;
  }
}

TEST(Lens, OnTheAxisCrossesAtTheImageDistance) {
  // A light on the axis 100 pixels before a lens of focal length 50: its image
  // lies 100 pixels behind the lens, where the ray crosses the axis again.
  Bench b;
  b.Lens(true, 200, 20, 200, 180, 50);
  b.PlaneMirror(300, 180, 300, 20);  // a screen behind the lens that absorbs the ray
  b.Light(90, 102, 100, 100);
  b.Run();
  const auto& hits = b.trace.rays.at(0).hits;
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[1].x, 300, 1e-3);
  EXPECT_NEAR(hits[1].y, -100, 1e-3);
}

TEST(Lens, DivergingLensDrawsItsAxisAndSpreadsAParallelRay) {
  Bench b;
  b.Lens(false, 200, 20, 200, 180, 50);
  b.Light(10, 80, 20, 80);
  b.Run();
  const auto& hits = b.trace.rays.at(0).hits;
  ASSERT_EQ(hits.size(), 1u);
  // Away from the near focal point (150, 100): up and to the right.
  EXPECT_NEAR(hits[0].angle, std::atan2(20.0, 50.0), kAngleEps);
  // From the near focal point to the far one; the axis angle's float rounding
  // may put an end a pixel off after truncation.
  bool axis = false;
  for (const auto& call : b.canvas.Only(testing_support::CanvasCall::LineTo)) {
    const auto& a = call.args;
    if (a[0] == 150 && a[2] == 250 && std::abs(a[1] - 100) <= 1 && std::abs(a[3] - 100) <= 1) {
      EXPECT_EQ(call.pen.Color, platform::RGB(100, 100, 100));
      EXPECT_EQ(call.pen.Style, platform::PenStyle::psSolid);
      axis = true;
    }
  }
  EXPECT_TRUE(axis);
}

TEST(NormalizeAngle, BringsIntoOneTurnAsAFloat) {
  // Each step is stored as a float, so what comes out lies below 2 pi as a
  // float too, even where a + 2 pi rounds up to the float above 2 pi.
  for (float a : {-1e-8f, -1e-45f, static_cast<float>(-kHalfPi), static_cast<float>(kTwoPi),
                  static_cast<float>(4 * kTwoPi + 1), 1e30f, 0.0f, 3.0f}) {
    const float n = NormalizeAngle(a);
    EXPECT_GE(n, 0) << a;
    EXPECT_LT(n, kTwoPi) << a;
    const double apart = std::remainder(static_cast<double>(n) - a, kTwoPi);
    EXPECT_LT(std::fabs(apart), 1e-6 * std::fmax(1.0, std::fabs(a))) << a;
  }
  EXPECT_EQ(NormalizeAngle(3.0f), 3.0f);
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::nanf(""))));
}

TEST(IdealMirror, ReflectsOnThePlaneMirrorsSideTowardsItsFocus) {
  struct Case {
    const char* name;
    float y;               // the ray travels right along this surface height
    float x1, y1, x2, y2;  // the mirror, centred at (200, 100)
    float focal;
    bool absorbed;
  };
  // Parallel rays leave through the focus, a focal length in front of the
  // centre for a converging mirror; a diverging one sends them away from the
  // point as far behind it.
  const Case cases[] = {
      {"on the axis: straight back", 100, 200, 50, 200, 150, 80, false},
      {"above the axis, converging", 80, 200, 50, 200, 150, 80, false},
      {"below the axis, converging", 130, 200, 50, 200, 150, 80, false},
      {"above the axis, diverging", 80, 200, 50, 200, 150, -80, false},
      {"drawn up the screen: back side", 80, 200, 150, 200, 50, 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.Light(10, c.y, 20, c.y);
    b.IdealMirror(c.x1, c.y1, c.x2, c.y2, c.focal);
    b.Run();
    const auto& ray = b.trace.rays.at(0);
    ASSERT_GE(ray.hits.size(), 1u);
    EXPECT_EQ(ray.hits[0].absorbed, c.absorbed);
    if (c.absorbed) continue;
    // The focus in experiment coordinates (y = -surface y): (200 - f, -100).
    const double fx = 200.0 - c.focal, fy = -100.0;
    const double hx = ray.hits[0].x, hy = ray.hits[0].y;
    const double toFocus = std::atan2(fy - hy, fx - hx);
    const double expected = c.focal > 0 ? toFocus : toFocus + kPi;
    EXPECT_NEAR(std::remainder(ray.hits[0].angle - expected, kTwoPi), 0, kAngleEps);
  }
}

TEST(PlaneMirror, ReflectedAngleStaysBelowTwoPi) {
  // The mirror image 2 ts - theta of this ray is -2.4e-8 rad, whose sum with
  // 2 pi rounds to the float above 2 pi; the ray must not keep that angle.
  Bench b;
  b.Light(0, 105.000137f, 500, 100);
  b.PlaneMirror(900, 95.5f, 1100, 94.5f);
  b.Run();
  const auto& hits = b.trace.rays.at(0).hits;
  ASSERT_GE(hits.size(), 1u);
  EXPECT_FALSE(hits[0].absorbed);
  EXPECT_LT(2.0 * b.wb.sim.Segments[0].Angle - b.trace.rays[0].launch.Angle, 0);
  EXPECT_GE(hits[0].angle, 0);
  EXPECT_LT(hits[0].angle, kTwoPi);
}

TEST(EffectiveIndex, ReadsTheMediumsOwnRecordAndAirForOtherKinds) {
  // Catches an index read from another kind's list (a block's face with a
  // prism's index), from a slot other than the entry's, or from a record
  // that has no refractive index at all.
  constexpr float kMultiple = 1.5f;
  Bench b;
  scene::ForEachKind(b.wb.scene, [&](auto& list, const scene::KindFacts& facts) {
    using Rec = typename std::remove_cvref_t<decltype(list)>::Record;
    if constexpr (requires(Rec & r) { r.RefractiveIndex; }) {
      list.Items[0].RefractiveIndex = 1.25f + static_cast<float>(facts.code);
      list.Items[3].RefractiveIndex = 2.5f + static_cast<float>(facts.code);
    }
  });
  scene::ForEachKind(b.wb.scene, [&](const auto& list, const scene::KindFacts& facts) {
    using Rec = typename std::remove_cvref_t<decltype(list)>::Record;
    const int32_t code = facts.code;
    if constexpr (requires(const Rec& r) { r.RefractiveIndex; }) {
      const auto times = [&](float n) {
        return static_cast<float>(static_cast<double>(n) * kMultiple);
      };
      EXPECT_EQ(EffectiveIndex(b.wb.scene, code, 3, kMultiple),
                times(list.Items[3].RefractiveIndex))
          << facts.caption;
      EXPECT_EQ(EffectiveIndex(b.wb.scene, code, scene::kMaxPerKind, kMultiple),
                times(list.Items[0].RefractiveIndex))
          << facts.caption << ": an index beyond the list reads slot 0";
    } else {
      EXPECT_EQ(EffectiveIndex(b.wb.scene, code, 3, kMultiple), kMultiple) << facts.caption;
    }
  });
  EXPECT_EQ(EffectiveIndex(b.wb.scene, scene::kKindCount, 0, kMultiple), kMultiple);
}

/// A parabolic mirror's frame in experiment coordinates (y up): its vertex,
/// the unit vector along its axis and the one a quarter turn counter-clockwise.
struct Frame {
  double vx, vy, ax, ay;
  double X(double u, double w) const { return vx + u * ax - w * ay; }
  double Y(double u, double w) const { return vy + u * ay + w * ax; }
  double U(double x, double y) const { return (x - vx) * ax + (y - vy) * ay; }
  double W(double x, double y) const { return (y - vy) * ax - (x - vx) * ay; }
};

/// A parabolic mirror with its vertex at the surface point (vx, vy), in the
/// bench's frame.
Frame Mirror(Bench& bench, double axis, float focal, float aperture, float vx = 500,
             float vy = 300) {
  bench.ParabolicMirror(vx, vy, static_cast<float>(axis), focal, aperture);
  return {vx, -static_cast<double>(vy), std::cos(axis), std::sin(axis)};
}

/// A light from the experiment point (x, y) heading towards `heading` (radians).
void LightFrom(Bench& bench, double x, double y, double heading) {
  bench.Light(static_cast<float>(x), static_cast<float>(-y),
              static_cast<float>(x + 10 * std::cos(heading)),
              static_cast<float>(-y - 10 * std::sin(heading)));
}

/// The difference of two directions, brought into -pi..pi.
double Turn(double a, double b) {
  return std::remainder(a - b, 2 * kPi);
}

constexpr double kFocal = 80;

TEST(ParabolicMirror, ParallelRaysMeetAtTheFocusWithinAHundredthOfAPixel) {
  // Rays along the axis towards the vertex, at heights across the whole
  // aperture (the one on the axis included), for an axis along -x and one
  // along no axis of the surface.
  for (const double axis : {kPi, 2.3}) {
    for (const double h : {-140.0, -90.0, -40.0, -7.5, 0.0, 25.0, 75.0, 130.0}) {
      SCOPED_TRACE(testing::Message() << "axis " << axis << " height " << h);
      Bench bench;
      const Frame m = Mirror(bench, axis, kFocal, 300);
      LightFrom(bench, m.X(400, h), m.Y(400, h), axis + kPi);
      bench.Run(1);
      const auto& ray = bench.trace.rays.at(0);
      ASSERT_EQ(ray.hits.size(), 1u);
      const auto& hit = ray.hits[0];
      ASSERT_FALSE(hit.absorbed);
      EXPECT_NEAR(m.W(hit.x, hit.y), h, 1e-3) << "met where the ray crosses the curve";
      const double fx = m.X(kFocal, 0) - hit.x, fy = m.Y(kFocal, 0) - hit.y;
      const double dx = std::cos(static_cast<double>(hit.angle));
      const double dy = std::sin(static_cast<double>(hit.angle));
      EXPECT_NEAR(fx * dy - fy * dx, 0, 0.01) << "the reflected ray passes the focus";
      EXPECT_GT(fx * dx + fy * dy, 0) << "heading for it";
    }
  }
}

TEST(ParabolicMirror, ARayFromTheFocusLeavesParallelToTheAxis) {
  for (const double axis : {kPi, 2.3}) {
    for (const double spread : {0.0, 20.0, -35.0, 45.0, -70.0}) {
      SCOPED_TRACE(testing::Message() << "axis " << axis << " spread " << spread);
      Bench bench;
      const Frame m = Mirror(bench, axis, kFocal, 300);
      LightFrom(bench, m.X(kFocal, 0), m.Y(kFocal, 0), axis + kPi + spread * kPi / 180);
      bench.Run(1);
      const auto& ray = bench.trace.rays.at(0);
      ASSERT_EQ(ray.hits.size(), 1u);
      ASSERT_FALSE(ray.hits[0].absorbed);
      EXPECT_NEAR(Turn(ray.hits[0].angle, axis), 0, 1e-5);
    }
  }
}

TEST(ParabolicMirror, ItsBackAbsorbsAsASphericalMirrorsDoes) {
  for (const double h : {0.0, 60.0, -100.0}) {
    SCOPED_TRACE(h);
    Bench bench;
    const Frame m = Mirror(bench, 2.3, kFocal, 300);
    // From behind the vertex, heading along the axis into the back.
    LightFrom(bench, m.X(-100, h), m.Y(-100, h), 2.3);
    bench.Run(2);
    const auto& ray = bench.trace.rays.at(0);
    ASSERT_EQ(ray.hits.size(), 1u);
    EXPECT_TRUE(ray.hits[0].absorbed);
    EXPECT_EQ(ray.end, optics::RayEnd::Absorbed);
  }
}

TEST(ParabolicMirror, ARayMayMeetItTwice) {
  // A deep mirror (f = 50, rims 200 across the axis); a ray from the axis
  // 10 from the vertex, heading across it, meets the curve at w = sqrt(4 f u)
  // and again on the same side nearer the rim, and leaves.
  Bench bench;
  const Frame m = Mirror(bench, 0, 50, 400, 400, 300);
  LightFrom(bench, m.X(10, 0), m.Y(10, 0), kPi / 2);
  bench.Run(3);
  const auto& ray = bench.trace.rays.at(0);
  ASSERT_EQ(ray.hits.size(), 2u);
  for (const auto& hit : ray.hits) {
    EXPECT_FALSE(hit.absorbed);
    const double w = m.W(hit.x, hit.y);
    EXPECT_NEAR(m.U(hit.x, hit.y), w * w / 200, 1e-3) << "on the curve";
  }
  EXPECT_NEAR(m.W(ray.hits[0].x, ray.hits[0].y), std::sqrt(200.0 * 10), 1e-3);
  EXPECT_NEAR(m.U(ray.hits[1].x, ray.hits[1].y), 160, 1e-2);
  EXPECT_EQ(ray.end, optics::RayEnd::Free);
}

}  // namespace
