// The geometry primitives on the cases that decide which hits a run finds.
#include "geometry/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace geometry;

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

// An upright ray has no slope of its own: its slope fields hold whatever an
// earlier ray left in the table. Meeting a segment that leans within the
// vertical tolerance read them, so the same scene hit or missed by history.
TEST(RaySegmentHit, UprightRayMeetsALeaningSegmentOnTheSegmentsLine) {
  const auto seg = Segment(10, -100, static_cast<float>(10 + 200 * std::tan(0.001)), 100);
  ASSERT_TRUE(IsVerticalAngle(seg.Angle) && HasSlope(seg.Angle));
  const float up = static_cast<float>(kHalfPi);
  ASSERT_FALSE(HasSlope(up));
  for (const float leftOver : {0.0f, 5.0f, -3e7f}) {
    scene::TRayRec ray = Ray(10.1f, -200, up);
    ray.Slope = leftOver;
    ray.Intercept = leftOver;
    float x = 0, y = 0;
    ASSERT_EQ(RaySegmentHit(seg, ray, x, y), hitFound) << leftOver;
    EXPECT_EQ(x, 10.1f);
    EXPECT_NEAR(y, seg.Slope * 10.1 + seg.Intercept, 1e-3) << leftOver;
  }
  // Two lines without a slope, 1.8e-6 rad apart, do not cross.
  auto upright = Segment(10, -100, 10, 100);
  upright.Angle = static_cast<float>(kHalfPi - 0.9e-6);
  float x = 0, y = 0;
  EXPECT_EQ(RaySegmentHit(upright, Ray(10, -200, static_cast<float>(kHalfPi + 0.9e-6)), x, y),
            hitNone);
  const TLine a{10, upright.Angle, 5, 5}, b{10, static_cast<float>(kHalfPi + 0.9e-6), 7, 7};
  EXPECT_EQ(LineIntersection(a, b, x, y), 0);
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
  const char* what;
  float x1, y1, x2, y2, x3, y3;
  int x, y;
  bool inside;
};

// Catches the crossing count in floats that went wrong on the row of a vertex
// (a press at (100, 100) found the prism below far to its right).
TEST(PointInTriangle, ExactInWholePixelsEdgesAndVerticesIncluded) {
  const TriangleCase cases[] = {
      {"apex row, far left", 600, 100, 650, 160, 550, 160, 100, 100, false},
      {"apex row, near left", 600, 100, 650, 160, 550, 160, 599, 100, false},
      {"apex row, near right", 600, 100, 650, 160, 550, 160, 601, 100, false},
      {"the apex", 600, 100, 650, 160, 550, 160, 600, 100, true},
      {"interior", 600, 100, 650, 160, 550, 160, 600, 130, true},
      {"on the horizontal edge", 600, 100, 650, 160, 550, 160, 600, 160, true},
      {"a base vertex", 600, 100, 650, 160, 550, 160, 550, 160, true},
      {"base row, beyond the vertex", 600, 100, 650, 160, 550, 160, 651, 160, false},
      {"on a slanted edge", 600, 100, 650, 160, 550, 160, 575, 130, true},
      {"just outside a slanted edge", 600, 100, 650, 160, 550, 160, 574, 130, false},
      {"a middle vertex's row, inside", 100, 100, 200, 150, 120, 200, 150, 150, true},
      {"a middle vertex's row, the vertex", 100, 100, 200, 150, 120, 200, 200, 150, true},
      {"a middle vertex's row, beyond it", 100, 100, 200, 150, 120, 200, 201, 150, false},
      {"a middle vertex's row, far left", 100, 100, 200, 150, 120, 200, 20, 150, false},
      {"vertices truncated: inside", 100.9f, 100.7f, 200.2f, 100.1f, 150.5f, 20.9f, 150, 99, true},
      {"vertices truncated: the base", 100.9f, 100.7f, 200.2f, 100.1f, 150.5f, 20.9f, 150, 100,
       true},
      {"vertices truncated: below", 100.9f, 100.7f, 200.2f, 100.1f, 150.5f, 20.9f, 150, 101, false},
      {"vertices truncated: above", 100.9f, 100.7f, 200.2f, 100.1f, 150.5f, 20.9f, 150, 10, false},
      {"negative vertices truncate toward zero", -10.9f, -10.9f, 10, -10, 0, 10, -10, -10, true},
      {"collinear, on the line", 100, 100, 200, 200, 300, 300, 200, 200, false},
      {"collinear, a vertex", 100, 100, 200, 200, 300, 300, 100, 100, false},
      {"all vertices equal", 10, 10, 10, 10, 10, 10, 10, 10, false},
      {"far outside the range of pixels", -1e20f, 0, 1e20f, 0, 0, 1e20f, 0, 2147483647, false},
  };
  for (const auto& c : cases) {
    // Either orientation, and any vertex first.
    EXPECT_EQ(PointInTriangle(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x, c.y), c.inside) << c.what;
    EXPECT_EQ(PointInTriangle(c.x3, c.y3, c.x2, c.y2, c.x1, c.y1, c.x, c.y), c.inside)
        << c.what << ", vertices reversed";
    EXPECT_EQ(PointInTriangle(c.x2, c.y2, c.x3, c.y3, c.x1, c.y1, c.x, c.y), c.inside)
        << c.what << ", vertices rotated";
  }
}

/// The crossing count the test replaced, at origin (0, 0) and scale 1: a ray
/// towards growing x from the point must cross exactly one edge.
bool CrossingCountInside(int x1, int y1, int x2, int y2, int x3, int y3, int x, int y) {
  const int vx[3] = {x1, x2, x3}, vy[3] = {y1, y2, y3};
  const scene::TRayRec ray = Ray(static_cast<float>(x), static_cast<float>(-y), 0);
  int crossings = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    scene::TSegmentRec edge = Segment(static_cast<float>(vx[i]), static_cast<float>(-vy[i]),
                                      static_cast<float>(vx[j]), static_cast<float>(-vy[j]));
    float hx, hy;
    crossings += RaySegmentHit(edge, ray, hx, hy) == hitFound;
  }
  return crossings == 1;
}

// Away from the rows of the vertices and from the edges the count was right:
// there the answers, and so every launch and selection, stay as they were.
TEST(PointInTriangle, AgreesWithTheCrossingCountAwayFromVertexRowsAndEdges) {
  uint32_t seed = 12345;
  const auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  int compared = 0, inside = 0;
  for (int n = 0; n < 200000; ++n) {
    const int v[6] = {next(800), next(600), next(800), next(600), next(800), next(600)};
    const int x = next(800), y = next(600);
    if (y == v[1] || y == v[3] || y == v[5]) continue;
    bool nearEdge = false;
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const double ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
      const double cross = ex * (y - v[2 * i + 1]) - ey * (x - v[2 * i]);
      nearEdge |= std::fabs(cross) < 0.5 * std::hypot(ex, ey);  // within half a pixel
    }
    if (nearEdge) continue;
    const bool want = CrossingCountInside(v[0], v[1], v[2], v[3], v[4], v[5], x, y);
    ASSERT_EQ(PointInTriangle(static_cast<float>(v[0]), static_cast<float>(v[1]),
                              static_cast<float>(v[2]), static_cast<float>(v[3]),
                              static_cast<float>(v[4]), static_cast<float>(v[5]), x, y),
              want)
        << "(" << v[0] << "," << v[1] << ") (" << v[2] << "," << v[3] << ") (" << v[4] << ","
        << v[5] << ") point " << x << "," << y;
    ++compared;
    inside += want;
  }
  EXPECT_GT(compared, 150000);
  EXPECT_GT(inside, 10000);
}

TEST(ToPixel, TruncatesTowardZeroAndClamps) {
  EXPECT_EQ(ToPixel(10.9), 10);
  EXPECT_EQ(ToPixel(-10.9), -10);
  EXPECT_EQ(ToPixel(1e20), 1000000000);
  EXPECT_EQ(ToPixel(-1e20), -1000000000);
  EXPECT_EQ(ToPixel(std::nan("")), 0);
}

}  // namespace

TEST(PolygonIsSimple, RefusesOutlinesThatCrossOrTouchThemselves) {
  using V = std::vector<scene::VertexPoint>;
  struct Case {
    const char* what;
    V points;
    bool simple;
  };
  const Case cases[] = {
      {"a triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
      {"a concave arrow", {{0, 0}, {10, 5}, {0, 10}, {4, 5}}, true},
      {"a bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
      {"a corner on another edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false},
      {"two corners alike", {{0, 0}, {10, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
      {"an edge of no length", {{0, 0}, {0, 0}, {10, 0}, {0, 10}}, false},
      {"folded back along itself", {{0, 0}, {10, 0}, {5, 0}}, false},
      {"two points", {{0, 0}, {10, 0}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(geometry::PolygonIsSimple(c.points), c.simple) << c.what;
}

TEST(PointInPolygon, AConcaveOutlineHoldsItsArmsNotItsNotch) {
  const std::vector<scene::VertexPoint> u{{0, 0},   {30, 0},  {30, 30}, {20, 30},
                                          {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  EXPECT_TRUE(geometry::PointInPolygon(u, 5, 20));
  EXPECT_TRUE(geometry::PointInPolygon(u, 25, 20));
  EXPECT_TRUE(geometry::PointInPolygon(u, 15, 5));
  EXPECT_FALSE(geometry::PointInPolygon(u, 15, 20)) << "the notch";
  EXPECT_FALSE(geometry::PointInPolygon(u, 10, 20)) << "on an edge";
  EXPECT_FALSE(geometry::PointInPolygon(u, 40, 5));
}
