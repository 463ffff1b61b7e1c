// The geometry primitives on the cases that decide which hits a run finds.
#include "optics/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace optics;

scene::TRayRec Ray(float x, float y, float angle) {
  scene::TRayRec r;
  r.X = x;
  r.Y = y;
  r.Angle = angle;
  if (HasSlope(angle)) LineAtAngle(x, y, angle, r.Slope, r.Intercept);
  return r;
}

scene::TSegmentRec Segment(float x1, float y1, float x2, float y2) {
  scene::TSegmentRec s;
  s.X1 = x1;
  s.Y1 = y1;
  s.X2 = x2;
  s.Y2 = y2;
  s.Angle = ExperimentDirectionAngle(x1, y1, x2, y2);
  if (HasSlope(s.Angle)) LineThroughPoints(x1, y1, x2, y2, s.Slope, s.Intercept);
  return s;
}

struct AngleCase {
  float x2, y2;
  float expected;
};

TEST(DirectionAngle, ScreenDirections) {
  const AngleCase cases[] = {
      {10, 0, 0.0f},
      {0, -10, 1.5707964f},  // up on the screen
      {0, 10, 4.712389f},
      {-10, 0, static_cast<float>(kPi)},
      {10, 10, static_cast<float>(static_cast<float>(-kPi / 4) + kTwoPi)},
      {0, 0, 0.0f},  // equal points: no direction, 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectionAngle(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
  }
  EXPECT_EQ(ExperimentDirectionAngle(0, 0, 0, 10), 1.5707964f);
  EXPECT_EQ(ExperimentDirectionAngle(0, 0, 0, -10), 4.712389f);
  EXPECT_EQ(ExperimentDirectionAngle(3, 3, 3, 3), 0.0f);
  EXPECT_NEAR(ExperimentDirectionAngle(0, 0, 10, 10), kPi / 4, 1e-7);
}

TEST(DirectionAngle, TinyNegativeArcTangentGivesFloatAboveTwoPi) {
  // atan2 of a tiny negative y rounds back up to just above 2 pi as a float.
  const float a = ExperimentDirectionAngle(0, 0, 1000, -1e-6f);
  EXPECT_GE(static_cast<double>(a), kTwoPi);
}

TEST(PointDistance, RoundsOnce) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(PointDistance(1, 1, 1, 1), 0.0f);
  EXPECT_EQ(PointDistance(0, 0, 1, 1), static_cast<float>(std::sqrt(2.0)));
}

TEST(AngleRules, VerticalAndSlope) {
  EXPECT_TRUE(IsVerticalAngle(static_cast<float>(kHalfPi)));
  EXPECT_TRUE(IsVerticalAngle(static_cast<float>(kHalfPi + 0.0013)));
  EXPECT_FALSE(IsVerticalAngle(static_cast<float>(kHalfPi + 0.0016)));
  EXPECT_TRUE(IsVerticalAngle(static_cast<float>(kThreeHalfPi - 0.0013)));
  EXPECT_FALSE(IsVerticalAngle(0.0f));
  EXPECT_FALSE(HasSlope(static_cast<float>(kHalfPi)));
  EXPECT_FALSE(HasSlope(static_cast<float>(kThreeHalfPi)));
  EXPECT_TRUE(HasSlope(static_cast<float>(kHalfPi + 1e-5)));
  EXPECT_TRUE(HasSlope(0.0f));
}

TEST(Lines, SlopeAndIntercept) {
  float k = 9, m = 9;
  LineThroughPoints(0, 1, 2, 5, k, m);
  EXPECT_EQ(k, 2.0f);
  EXPECT_EQ(m, 1.0f);
  LineAtAngle(1, 1, static_cast<float>(kPi / 4), k, m);
  EXPECT_FLOAT_EQ(k, 1.0f);
  EXPECT_NEAR(m, 0.0f, 1e-6);
}

TEST(LineIntersection, ParallelAndCrossing) {
  float x = 7, y = 7;
  // Angles a and a + pi reduce to the same direction: parallel, nothing written.
  const TLine a{0, 0.5f, std::tan(0.5f), 0};
  const TLine b{0, static_cast<float>(0.5 + kPi), std::tan(0.5f), 3};
  EXPECT_EQ(LineIntersection(a, b, x, y), 0);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  // Just above 0 and just below pi are not parallel.
  const TLine c{0, 1e-7f, 1e-7f, 0};
  const TLine d{0, static_cast<float>(kPi - 1e-7), -1e-7f, 1};
  EXPECT_EQ(LineIntersection(c, d, x, y), 1);
  EXPECT_GT(std::fabs(x), 1e6);
  // A near-vertical line is taken as vertical through its reference x.
  const TLine v{5, static_cast<float>(kHalfPi + 0.001), 1000, -4000};
  const TLine h{0, 0, 0, 2};
  EXPECT_EQ(LineIntersection(v, h, x, y), 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(LineIntersection(h, v, x, y), 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 2);
}

struct SegmentCase {
  const char* name;
  scene::TSegmentRec seg;
  scene::TRayRec ray;
  int32_t result;
  float x, y;
};

TEST(RaySegmentHit, Cases) {
  const SegmentCase cases[] = {
      {"ahead", Segment(10, -5, 10, 5), Ray(0, 0, 0), hitFound, 10, 0},
      {"end point included", Segment(10, 0, 10, 5), Ray(0, 0, 0), hitFound, 10, 0},
      {"other end point", Segment(10, -5, 10, 0), Ray(0, 0, 0), hitFound, 10, 0},
      {"misses", Segment(10, 1, 10, 5), Ray(0, 0, 0), hitNone, 0, 0},
      {"behind", Segment(-10, -5, -10, 5), Ray(0, 0, 0), hitNone, 0, 0},
      {"at start", Segment(0, -5, 0, 5), Ray(0, 0, 0), hitAtStart, 0, 0},
      {"parallel", Segment(0, 1, 10, 1), Ray(0, 0, 0), hitNone, 0, 0},
      {"vertical ray", Segment(-5, 10, 5, 10), Ray(0, 0, static_cast<float>(kHalfPi)), hitFound, 0,
       10},
      {"vertical ray behind", Segment(-5, -10, 5, -10), Ray(0, 0, static_cast<float>(kHalfPi)),
       hitNone, 0, 0},
      {"diagonal", Segment(0, 10, 10, 0), Ray(0, 0, static_cast<float>(kPi / 4)), hitFound, 5, 5},
  };
  for (const auto& c : cases) {
    float x = -99, y = -99;
    EXPECT_EQ(RaySegmentHit(c.seg, c.ray, x, y), c.result) << c.name;
    if (c.result == hitFound) {
      EXPECT_FLOAT_EQ(x, c.x) << c.name;
      EXPECT_FLOAT_EQ(y, c.y) << c.name;
    } else {
      EXPECT_EQ(x, -99) << c.name << ": nothing written";
    }
  }
}

TEST(RaySegmentHit, NearVerticalSegmentIsCutThroughFirstEnd) {
  // The segment leans 0.001 rad off vertical: the hit is at x = X1 exactly,
  // not where the leaning line crosses.
  auto seg = Segment(10, -100, static_cast<float>(10 + 200 * std::tan(0.001)), 100);
  ASSERT_TRUE(IsVerticalAngle(seg.Angle));
  float x = 0, y = 0;
  ASSERT_EQ(RaySegmentHit(seg, Ray(0, 50, 0), x, y), hitFound);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 50);
}

struct ArcCase {
  const char* name;
  float a0, a1;
  scene::TRayRec ray;
  int32_t result;
  float x, y;
};

TEST(RayArcHit, Cases) {
  // A circle of radius 10 about the origin.
  const float pi6 = static_cast<float>(kPi / 6);
  const float full = static_cast<float>(kTwoPi);
  const ArcCase cases[] = {
      {"inside outwards", 0, full, Ray(0, 0, 0), hitFound, 10, 0},
      {"outside nearer point", 0, full, Ray(-20, 0, 0), hitFound, -10, 0},
      {"outside far side only", static_cast<float>(-kHalfPi), static_cast<float>(kHalfPi),
       Ray(-20, 0, 0), hitFound, 10, 0},
      {"across direction 0", -pi6, pi6, Ray(0, 0, 0), hitFound, 10, 0},
      {"across direction 0, below", -pi6, pi6, Ray(0, 0, static_cast<float>(11 * kPi / 6 + 0.05)),
       hitFound, static_cast<float>(10 * std::cos(-kPi / 6 + 0.05)),
       static_cast<float>(10 * std::sin(-kPi / 6 + 0.05))},
      {"not the far side", -pi6, pi6, Ray(0, 0, static_cast<float>(kPi)), hitNone, 0, 0},
      {"start above end", 1.0f, 0.5f, Ray(0, 0, 0.7f), hitNone, 0, 0},
      {"beyond 2 pi never hit", static_cast<float>(5 * kPi / 3), static_cast<float>(7 * kPi / 3),
       Ray(0, 0, 0.5f), hitNone, 0, 0},
      {"vertical ray", 0, full, Ray(0, 0, static_cast<float>(kHalfPi)), hitFound, 0, 10},
      {"vertical ray down", 0, full, Ray(0, 0, static_cast<float>(kThreeHalfPi)), hitFound, 0, -10},
      {"tangent", 0, full, Ray(-20, 10, 0), hitFound, 0, 10},
      {"clear miss", 0, full, Ray(-20, 11, 0), hitNone, 0, 0},
      {"start on circle", 0, full, Ray(-10, 0, 0), hitAtStart, 0, 0},
      {"start on circle off the arc", 1.0f, 2.0f, Ray(-10, 0, 0), hitAtStart, 0, 0},
      {"behind", 0, full, Ray(20, 0, 0), hitNone, 0, 0},
  };
  for (const auto& c : cases) {
    float x = -99, y = -99;
    EXPECT_EQ(RayArcHit(0, 0, c.a0, c.a1, 10, c.ray, x, y), c.result) << c.name;
    if (c.result == hitFound) {
      EXPECT_NEAR(x, c.x, 1e-4) << c.name;
      EXPECT_NEAR(y, c.y, 1e-4) << c.name;
    } else {
      EXPECT_EQ(x, -99) << c.name << ": nothing written";
    }
  }
}

struct TriangleCase {
  int x, y;
  bool inside;
};

TEST(PointInTriangle, CountsOneCrossing) {
  // Triangle (100,100), (200,100), (150,20) in surface pixels; fractions are
  // truncated away.
  const TriangleCase cases[] = {
      {150, 80, true},  {150, 99, true},  {150, 101, false}, {50, 80, false},
      {250, 80, false}, {150, 10, false}, {149, 30, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointInTriangle(100.9f, 100.7f, 200.2f, 100.1f, 150.5f, 20.9f, c.x, c.y, 0, 0, 1),
              c.inside)
        << c.x << "," << c.y;
    EXPECT_EQ(PointInTriangle(100.9f, 100.7f, 200.2f, 100.1f, 150.5f, 20.9f, c.x, c.y, 400, 300, 2),
              c.inside)
        << c.x << "," << c.y << " at origin (400, 300), scale 2";
  }
  // Degenerate triangle with equal vertices: no crash, nothing inside.
  EXPECT_FALSE(PointInTriangle(10, 10, 10, 10, 10, 10, 10, 10, 0, 0, 1));
}

TEST(ToPixel, TruncatesTowardZeroAndClamps) {
  EXPECT_EQ(ToPixel(10.9), 10);
  EXPECT_EQ(ToPixel(-10.9), -10);
  EXPECT_EQ(ToPixel(1e20), 1000000000);
  EXPECT_EQ(ToPixel(-1e20), -1000000000);
  EXPECT_EQ(ToPixel(std::nan("")), 0);
}

}  // namespace
