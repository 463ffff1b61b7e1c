// The hit routines and the step's nearest-hit search against a plain reference
// written straight from the documented rules, on many random and
// near-degenerate cases. Every shortcut the routines take must leave each
// result and each written point bit for bit as the reference gives it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "fake_shell.h"
#include "full_scene.h"
#include "geometry/plane_geometry.h"
#include "optics/hit_grid.h"
#include "optics/ray_launch.h"
#include "optics/ray_step.h"
#include "optics/run_control.h"
#include "recording_canvas.h"
#include "render/run_drawing.h"
#include "scene/workbench.h"

namespace {

/// The random scenes hold up to this many of a kind: more than a line-format
/// file holds, few enough to compare every ray quickly.
constexpr int32_t kMostPerKind = 40;

using geometry::hitAtStart;
using geometry::hitFound;
using geometry::hitNone;

// ---- the reference: one routine per documented rule, no shortcut ----------

constexpr double kPi = 3.141592653589793;
// The reference uses its own constants rather than those of optics, so a changed constant there
// shows up as a mismatch instead of moving both sides together.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;
// Serves two kinds of comparison: angles against angles, and a sine against 1 or -1. The second is
// far wider as an angle, about 0.0014 rad, because the sine is flat near upright.
constexpr double kTol = 1e-6;

// Direction from the first point to the second with y upwards, normally from 0 to 2 pi. The
// differences are rounded to float before the tests for 0, and the arc tangent is rounded to float
// before its sign is tested; both orders affect the last bit.
float RefAngle(float x1, float y1, float x2, float y2) {
  const float dx = static_cast<float>(static_cast<double>(x2) - x1);
  const float dy = static_cast<float>(static_cast<double>(y2) - y1);
  if (dx == 0 && dy > 0) return static_cast<float>(kHalfPi);
  if (dx == 0 && dy < 0) return static_cast<float>(kThreeHalfPi);
  if (dx == 0) return 0;  // the program's choice for two equal points
  float a = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
  // A tiny negative arc tangent may already have rounded to -0, which is not below 0 and so stays
  // next to 0 instead of jumping to 2 pi. RefAhead depends on this, since it does not wrap angles.
  if (a < 0) a = static_cast<float>(a + kTwoPi);
  return a;
}

// Tested on the sine, so both upwards and downwards count, with a tolerance of about 0.0014 rad.
bool RefVertical(float a) {
  const double s = std::sin(static_cast<double>(a));
  return std::fabs(s - 1) < kTol || std::fabs(s + 1) < kTol;
}

// Takes half a turn off so that opposite directions compare as equal. Results just above 0 and
// just below pi stay far apart and do not count as parallel.
float RefReduced(float a) {
  return a >= kPi ? static_cast<float>(a - kPi) : a;
}

// Computed in double and rounded to float only once; equal float distances decide ties, so that
// rounding is part of the result.
float RefDistance(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// A point is ahead when its direction from the start matches the ray's angle within the tolerance.
// There is no wrapping: for a ray along 0, a point in direction 6.2831 is not ahead.
bool RefAhead(const scene::TRayRec& r, float x, float y) {
  return std::fabs(static_cast<double>(RefAngle(r.X, r.Y, x, y)) - r.Angle) <= kTol;
}

// The order of the checks is part of the rule: parallel, crossing point, inside the segment's
// bounds, start, ahead. Both outputs are written only when the result is hitFound, which lets
// callers detect a stray write.
int32_t RefSegmentHit(const scene::TSegmentRec& s, const scene::TRayRec& r, float& x, float& y) {
  if (std::fabs(static_cast<double>(RefReduced(s.Angle)) - RefReduced(r.Angle)) < kTol) {
    return hitNone;
  }
  const double k1 = s.Slope, m1 = s.Intercept, k2 = r.Slope, m2 = r.Intercept;
  // Both vertical and the ray without a slope of its own (within 1e-6 of
  // upright): the segment's line, when it has a slope, gives the crossing at
  // the ray's x; two lines without a slope do not cross.
  const auto noSlope = [](float a) {
    return std::fabs(a - kHalfPi) <= kTol || std::fabs(a - kThreeHalfPi) <= kTol;
  };
  // Upright here has two widths. The ray must be within 1e-6 of upright, where its slope fields
  // mean nothing, while the segment need only be within the wider sine tolerance and may still
  // have a usable line.
  const bool rayOnSegmentLine = RefVertical(s.Angle) && RefVertical(r.Angle) && noSlope(r.Angle);
  if (rayOnSegmentLine && noSlope(s.Angle)) return hitNone;
  float px, py;
  // A segment that is nearly upright is cut at its first end's x, not where its leaning line
  // crosses.
  if (RefVertical(s.Angle) && !rayOnSegmentLine) {
    px = s.X1;
    py = static_cast<float>(k2 * px + m2);
  } else if (RefVertical(r.Angle)) {
    px = r.X;
    py = static_cast<float>(k1 * px + m1);
  } else {
    // Both coordinates come from the same unrounded quotient, so y is not computed from the
    // rounded x. For slopes 1 and -1 with intercepts 0 and 10 the quotient is -10 / -2 = 5, giving
    // the point (5, 5).
    px = static_cast<float>((m1 - m2) / (k2 - k1));
    py = static_cast<float>((m1 - m2) * k1 / (k2 - k1) + m1);
  }
  // Ends are included and may come in either order. A coordinate that is not a number fails every
  // comparison and so ends as a miss.
  const bool inX = (s.X1 <= px && px <= s.X2) || (s.X2 <= px && px <= s.X1);
  const bool inY = (s.Y1 <= py && py <= s.Y2) || (s.Y2 <= py && py <= s.Y1);
  if (!inX || !inY) return hitNone;
  // Must come before the check for ahead: RefAngle gives 0 for two equal points, which would make
  // the answer depend on the ray's own angle.
  if (px == r.X && py == r.Y) return hitAtStart;
  if (!RefAhead(r, px, py)) return hitNone;
  x = px;
  y = py;
  return hitFound;
}

int32_t RefArcHit(float cx, float cy, float a0, float a1, float radius, const scene::TRayRec& r,
                  float& x, float& y) {
  // Solves the ray's line against the full circle, then keeps the points that lie on the arc and
  // ahead. Several intermediate values are deliberately rounded to float; with those roundings in
  // other places the results would no longer agree bit for bit.
  const double dcx = cx, dcy = cy, dr = radius;
  float p[2][2];
  if (RefVertical(r.Angle)) {
    const double px = r.X;
    // Discriminant of the quadratic in y at the ray's fixed x. With the centre at (0, 0), radius
    // 10 and x = 0 it is 400, its root 20, and the points are y = 10 and y = -10.
    const float d =
        static_cast<float>(4.0 * dcy * dcy - 4.0 * ((px - dcx) * (px - dcx) + dcy * dcy - dr * dr));
    if (d < 0) return hitNone;
    const double root = std::sqrt(static_cast<double>(d));
    p[0][0] = p[1][0] = r.X;
    p[0][1] = static_cast<float>((2.0 * dcy + root) * 0.5);
    p[1][1] = static_cast<float>((2.0 * dcy - root) * 0.5);
  } else {
    const double k = r.Slope, m = r.Intercept;
    // Putting y = k x + m into the circle gives a quadratic in x with half linear coefficient t
    // and leading coefficient a. For a ray along y = 0 through a circle of radius 10 about the
    // origin, t = 0, a = 1, the discriminant is 400 and x is 10 or -10.
    const double t = static_cast<float>(k * m - k * dcy - dcx);
    const double a = static_cast<float>(k * k + 1.0);
    const float d =
        static_cast<float>(4.0 * t * t - 4.0 * a * ((m - dcy) * (m - dcy) + dcx * dcx - dr * dr));
    if (d < 0) return hitNone;
    const double root = std::sqrt(static_cast<double>(d));
    p[0][0] = static_cast<float>((root - 2.0 * t) / (2.0 * a));
    p[1][0] = static_cast<float>((-2.0 * t - root) / (2.0 * a));
    p[0][1] = static_cast<float>(k * p[0][0] + m);
    p[1][1] = static_cast<float>(k * p[1][0] + m);
  }
  bool counts[2];
  for (int i = 0; i < 2; ++i) {
    const float b = RefAngle(cx, cy, p[i][0], p[i][1]);
    // The second half serves arcs that begin below 0. With a start of -0.52, direction 6.0 becomes
    // 6.0 - 6.28 = -0.28 and counts. The end angle is not consulted for such a direction.
    const bool onArc = (a0 <= b && b <= a1) || (a0 < 0 && b - kTwoPi >= a0);
    counts[i] = onArc && RefAhead(r, p[i][0], p[i][1]);
  }
  // Both points are checked whether or not they lie on the arc, and before the other crossing is
  // considered. A ray starting on the circle therefore reports hitAtStart even when it would meet
  // the arc on the far side.
  for (int i = 0; i < 2; ++i) {
    if (p[i][0] == r.X && p[i][1] == r.Y) return hitAtStart;
  }
  if (!counts[0] && !counts[1]) return hitNone;
  // With two valid points the nearer wins, and at equal distance the first, the one computed with
  // the positive root.
  int take = counts[0] ? 0 : 1;
  if (counts[0] && counts[1]) {
    take =
        RefDistance(r.X, r.Y, p[0][0], p[0][1]) <= RefDistance(r.X, r.Y, p[1][0], p[1][1]) ? 0 : 1;
  }
  x = p[take][0];
  y = p[take][1];
  return hitFound;
}

/// The step's search: every entry in order, a spherical mirror on its arc.
optics::NearestHit RefNearest(const scene::Workbench& wb, const scene::TRayRec& r) {
  const scene::Scene& s = wb.scene;
  float best = 0;
  optics::NearestHit nearest;
  for (int32_t k = 0; k < wb.sim.SegmentCount; ++k) {
    const scene::TSegmentRec& seg = wb.sim.Segments[k];
    float x = 0, y = 0;
    int32_t result;
    if ((seg.Kind == scene::tlConvexMirror || seg.Kind == scene::tlConcaveMirror) &&
        seg.Index >= 0 && seg.Index < scene::kMaxPerKind) {
      const auto& m = seg.Kind == scene::tlConvexMirror ? s.ConvexMirrors.Items[seg.Index]
                                                        : s.ConcaveMirrors.Items[seg.Index];
      result = RefArcHit(optics::ExperimentX(s, m.CenterX), optics::ExperimentY(s, m.CenterY),
                         m.StartAngle, m.EndAngle,
                         static_cast<float>(static_cast<double>(m.Radius) * s.Scale), r, x, y);
    } else {
      result = RefSegmentHit(seg, r, x, y);
    }
    if (result != hitFound) continue;
    const float d = RefDistance(x, y, r.X, r.Y);
    if (d < best || best == 0) {
      best = d;
      nearest = {k, x, y};
    }
  }
  return best == 0 ? optics::NearestHit{} : nearest;
}

// ---- random cases -----------------------------------------------------------

uint32_t Bits(float v) {
  // Comparing bits tells -0 from 0 and treats equal NaN patterns as equal; a float comparison
  // would do neither.
  return std::bit_cast<uint32_t>(v);
}

class Cases {
 public:
  explicit Cases(uint32_t seed) : rng_(seed) {}

  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  // Gives 0 to n - 1, so n must be at least 1; callers picking from a list must first check that
  // it is not empty.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool OneIn(int n) { return Pick(n) == 0; }

  /// A coordinate: mostly whole pixels (as drawn), sometimes any float,
  /// sometimes one already used, so that equal and shared values are common.
  float Coord() {
    // Of the eight picks, three give whole pixels through the default branch, and one each gives a
    // reused value, a wide float, a small float, a value at the edge of 0, and the extreme group.
    float v;
    switch (Pick(8)) {
      case 6:  // at or next to 0, where directions round to +-0
        v = std::numeric_limits<float>::denorm_min() * static_cast<float>(Pick(5) - 2);
        break;
      case 7: {  // beyond the range of the drawing, as a damaged file may give
        static const float kFar[] = {3e38f,
                                     -3e38f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     1e20f,
                                     -1e20f};
        // Only one in eight of these picks is huge or infinite, 1 in 64 of all coordinates; the
        // rest are tiny. More would turn most cases into trivial misses.
        v = OneIn(8) ? kFar[Pick(6)] : static_cast<float>(Uniform(-1e-30, 1e-30));
        break;
      }
      case 0:
        if (!used_.empty()) {
          v = used_[Pick(static_cast<int>(used_.size()))];
          break;
        }
        // Reached only while no coordinate has been drawn yet.
        [[fallthrough]];
      case 1:
        v = static_cast<float>(Uniform(-1000, 1000));
        break;
      case 2:
        v = static_cast<float>(Uniform(-1, 1));
        break;
      default:
        v = static_cast<float>(std::floor(Uniform(-600, 600)));
        break;
    }
    // Reused values are stored again, and only the last 64 are kept, so later shapes share
    // coordinates mainly with those drawn shortly before.
    used_.push_back(v);
    if (used_.size() > 64) used_.erase(used_.begin());
    return v;
  }

  /// A value next to v: the same, a float or two away, or a little off.
  float Near(float v) {
    switch (Pick(5)) {
      case 0:
        return v;
      case 1:
        return std::nextafter(v, std::numeric_limits<float>::infinity());
      case 2:
        return std::nextafter(v, -std::numeric_limits<float>::infinity());
      case 3:
        return static_cast<float>(v + Uniform(-1e-3, 1e-3));
      default:
        return static_cast<float>(v + Uniform(-2, 2));
    }
  }

  /// An angle, often on or beside an axis, the upright tolerance or 2 pi.
  float AngleNear() {
    // These are the angles where the rules change: the two uprights, the wrap between 0 and 2 pi,
    // and pi, where reduction to half a turn begins.
    static const double kMarks[] = {0, kHalfPi, kPi, kThreeHalfPi, kTwoPi};
    const double mark = kMarks[Pick(5)];
    switch (Pick(7)) {
      case 0:
        return static_cast<float>(mark);
      case 1:
        // Straddles the 1e-6 within which an angle has no slope and directions count as equal.
        return static_cast<float>(mark + Uniform(-3e-6, 3e-6));
      case 2:
        // Straddles the sine tolerance, whose edge lies about 0.0014 rad from upright.
        return static_cast<float>(mark + Uniform(-0.0016, 0.0016));
      case 3:
        return static_cast<float>(mark + Uniform(-0.02, 0.02));
      case 4: {
        float a = static_cast<float>(mark);
        // Walks up to three neighbouring floats, each step up or down, so the result may fall just
        // below 0 or above 2 pi.
        for (int n = Pick(4); n > 0; --n) a = std::nextafter(a, OneIn(2) ? 10.0f : -10.0f);
        return a;
      }
      default:
        return static_cast<float>(Uniform(0, kTwoPi));
    }
  }

  /// Slope and intercept as the table holds them: from the points when the
  /// angle has a slope, otherwise left as whatever was there before.
  void LineFields(float angle, float x1, float y1, float x2, float y2, float& k, float& m) {
    if (geometry::HasSlope(angle) && x1 != x2) {
      geometry::LineThroughPoints(x1, y1, x2, y2, k, m);
    } else {
      k = static_cast<float>(Uniform(-1e7, 1e7));
      m = static_cast<float>(Uniform(-1e3, 1e3));
    }
  }

  scene::TSegmentRec Segment() {
    scene::TSegmentRec s;
    s.X1 = Coord();
    s.Y1 = Coord();
    switch (Pick(6)) {
      case 0:  // upright
        s.X2 = s.X1;
        s.Y2 = Coord();
        break;
      case 1:  // nearly upright or nearly flat
        s.X2 = Near(s.X1);
        s.Y2 = Coord();
        break;
      case 2:
        s.X2 = Coord();
        s.Y2 = Near(s.Y1);
        break;
      case 3:  // both end points (nearly) equal
        s.X2 = Near(s.X1);
        s.Y2 = Near(s.Y1);
        break;
      default:
        s.X2 = Coord();
        s.Y2 = Coord();
        break;
    }
    s.Angle = OneIn(6) ? AngleNear() : geometry::ExperimentDirectionAngle(s.X1, s.Y1, s.X2, s.Y2);
    LineFields(s.Angle, s.X1, s.Y1, s.X2, s.Y2, s.Slope, s.Intercept);
    s.Kind = scene::tlPlaneMirror;
    return s;
  }

  /// A ray from (x, y): towards a given point, along or beside an axis, or anywhere.
  scene::TRayRec RayFrom(float x, float y, float towardX, float towardY) {
    scene::TRayRec r;
    r.X = x;
    r.Y = y;
    switch (Pick(4)) {
      case 0:
        r.Angle = geometry::ExperimentDirectionAngle(x, y, towardX, towardY);
        break;
      case 1:
        r.Angle = geometry::ExperimentDirectionAngle(x, y, Near(towardX), Near(towardY));
        break;
      case 2:
        r.Angle = AngleNear();
        break;
      default:
        r.Angle = static_cast<float>(Uniform(0, kTwoPi));
        break;
    }
    if (geometry::HasSlope(r.Angle) || OneIn(4)) {
      geometry::LineAtAngle(r.X, r.Y, r.Angle, r.Slope, r.Intercept);
      if (OneIn(4)) r.Intercept = Near(r.Intercept);  // as rounding leaves it after a turn
    } else {
      r.Slope = static_cast<float>(Uniform(-1e7, 1e7));
      r.Intercept = static_cast<float>(Uniform(-1e3, 1e3));
    }
    return r;
  }

  /// A ray aimed at, started on, or passing near the segment.
  scene::TRayRec RayFor(const scene::TSegmentRec& s) {
    // One time in four t is exactly 0 or 1 and the target is an end point, where the inclusive
    // bounds matter.
    const double t = OneIn(4) ? Pick(2) : Uniform(0, 1);
    const float onX = static_cast<float>(s.X1 + t * (static_cast<double>(s.X2) - s.X1));
    const float onY = static_cast<float>(s.Y1 + t * (static_cast<double>(s.Y2) - s.Y1));
    switch (Pick(5)) {
      case 0:  // starting on the segment or at an end point
        return RayFrom(Near(onX), Near(onY), Coord(), Coord());
      case 1: {  // starting on the segment's line, where the crossing is found
        scene::TRayRec r = RayFrom(Coord(), Coord(), onX, onY);
        float x, y;
        // The start is the rounded crossing as the reference gives it, since a point computed
        // along the segment would rarely equal it bit for bit. Without this, hitAtStart would
        // seldom occur. On a miss x and y are unset, so the first ray is returned.
        if (RefSegmentHit(s, r, x, y) == hitFound) return RayFrom(x, y, Coord(), Coord());
        return r;
      }
      default:
        return RayFrom(Coord(), Coord(), onX, onY);
    }
  }

  struct Arc {
    float cx, cy, a0, a1, radius;
  };

  Arc ArcCase() {
    // The braces fix the order of the two Coord calls: centre x is drawn before centre y.
    Arc a{Coord(), Coord(), 0, 0, 0};
    a.radius = OneIn(10)
                   ? 0.0f
                   : static_cast<float>(OneIn(2) ? std::floor(Uniform(1, 400)) : Uniform(0, 400));
    // The range reaches below 0 and past 2 pi, to cover arcs across direction 0 and arcs that lie
    // partly beyond a full turn.
    a.a0 = OneIn(3) ? AngleNear() : static_cast<float>(Uniform(-1.5, 6.5));
    // One arc in six ends at or before its start. It then has no ordinary span, though a negative
    // start can still admit directions just below 2 pi.
    a.a1 = OneIn(6) ? static_cast<float>(a.a0 - Uniform(0, 1))
                    : static_cast<float>(a.a0 + Uniform(0, 4));
    return a;
  }

  scene::TRayRec RayForArc(const Arc& a) {
    // One time in three the target is exactly the arc's starting end, the edge of the angle test.
    const double b = OneIn(3) ? a.a0 : Uniform(-1, 7);
    const float onX = static_cast<float>(a.cx + a.radius * std::cos(b));
    const float onY = static_cast<float>(a.cy + a.radius * std::sin(b));
    switch (Pick(6)) {
      case 0:  // upright and tangent, or through the centre
        return RayFrom(OneIn(2) ? a.cx + a.radius : a.cx, Coord(), a.cx, Coord());
      case 1:
        return RayFrom(Near(onX), Near(onY), Coord(), Coord());
      case 2: {  // starting where a crossing lies
        scene::TRayRec r = RayFrom(Coord(), Coord(), onX, onY);
        float x, y;
        // Starts from the exact crossing, as for segments. Replacing either target coordinate by
        // the centre's sends many of these rays back across the circle.
        if (RefArcHit(a.cx, a.cy, a.a0, a.a1, a.radius, r, x, y) == hitFound) {
          return RayFrom(x, y, OneIn(2) ? a.cx : Coord(), OneIn(2) ? a.cy : Coord());
        }
        return r;
      }
      case 3:
        // From close to the centre the ray leaves almost along a radius, so its own angle and the
        // direction on the arc nearly coincide.
        return RayFrom(Near(a.cx), Near(a.cy), onX, onY);
      default:
        return RayFrom(Coord(), Coord(), onX, onY);
    }
  }

 private:
  std::mt19937 rng_;
  std::vector<float> used_;
};

std::string Describe(const scene::TSegmentRec& s, const scene::TRayRec& r) {
  std::ostringstream out;
  // Nine significant digits identify any float uniquely, so a failing case can be rebuilt exactly
  // from the message.
  out.precision(9);
  out << "segment (" << s.X1 << ", " << s.Y1 << ") - (" << s.X2 << ", " << s.Y2 << ") angle "
      << s.Angle << " k " << s.Slope << " m " << s.Intercept << "; ray (" << r.X << ", " << r.Y
      << ") angle " << r.Angle << " k " << r.Slope << " m " << r.Intercept;
  return out.str();
}

// ---- the comparisons ----------------------------------------------------------

// Regression: the direction to a point a hair below a ray heading along 0
// rounds to -0, not to just below 2 pi; the point lies ahead.
TEST(HitDifferential, TinyDropBelowAnAxisIsAhead) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  scene::TRayRec r;
  r.Intercept = -tiny;  // the ray's line passes a hair below its start
  scene::TSegmentRec s;
  s.X1 = s.X2 = 10;
  s.Y1 = -1;
  s.Y2 = 1;
  s.Angle = static_cast<float>(kHalfPi);
  float x = 0, y = 0, rx = 0, ry = 0;
  ASSERT_EQ(RefSegmentHit(s, r, rx, ry), hitFound);
  EXPECT_EQ(geometry::RaySegmentHit(s, r, x, y), hitFound);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(Bits(y), Bits(-tiny));
}

TEST(HitDifferential, RaySegmentHitMatchesTheReference) {
  Cases c(20261222);
  int found = 0, atStart = 0;
  for (int n = 0; n < 300000; ++n) {
    const scene::TSegmentRec s = c.Segment();
    const scene::TRayRec r = c.RayFor(s);
    float x = -7, y = -7, rx = -7, ry = -7;
    const int32_t got = geometry::RaySegmentHit(s, r, x, y);
    const int32_t want = RefSegmentHit(s, r, rx, ry);
    ASSERT_EQ(got, want) << Describe(s, r);
    ASSERT_EQ(Bits(x), Bits(rx)) << Describe(s, r);
    ASSERT_EQ(Bits(y), Bits(ry)) << Describe(s, r);
    found += want == hitFound;
    atStart += want == hitAtStart;
  }
  // The cases must reach every outcome often, or they prove little.
  EXPECT_GT(found, 30000);
  EXPECT_GT(atStart, 3000);
}

TEST(HitDifferential, RayArcHitMatchesTheReference) {
  Cases c(7);
  int found = 0, atStart = 0;
  for (int n = 0; n < 300000; ++n) {
    const Cases::Arc a = c.ArcCase();
    const scene::TRayRec r = c.RayForArc(a);
    float x = -7, y = -7, rx = -7, ry = -7;
    const int32_t got = geometry::RayArcHit(a.cx, a.cy, a.a0, a.a1, a.radius, r, x, y);
    const int32_t want = RefArcHit(a.cx, a.cy, a.a0, a.a1, a.radius, r, rx, ry);
    ASSERT_EQ(got, want) << "arc (" << a.cx << ", " << a.cy << ") r " << a.radius << " from "
                         << a.a0 << " to " << a.a1 << "; ray (" << r.X << ", " << r.Y << ") angle "
                         << r.Angle;
    ASSERT_EQ(Bits(x), Bits(rx));
    ASSERT_EQ(Bits(y), Bits(ry));
    found += want == hitFound;
    atStart += want == hitAtStart;
  }
  EXPECT_GT(found, 30000);
  EXPECT_GT(atStart, 3000);
}

/// Random scenes of every surface kind, some edges shared (touching media,
/// ties), some rays started on a surface, through BuildSegments like a run.
TEST(HitDifferential, NearestHitMatchesTheReference) {
  Cases c(99);
  int hits = 0;
  for (int sceneNo = 0; sceneNo < 300; ++sceneNo) {
    auto wb = std::make_unique<scene::Workbench>();
    scene::Scene& s = wb->scene;
    s.OriginX = c.Pick(800);
    s.OriginY = c.Pick(600);
    s.Scale = 1 + c.Pick(3);
    auto fill = [&](auto& list, auto&& make) {
      list.Count = c.Pick(kMostPerKind + 1);
      for (int32_t i = 0; i < list.Count; ++i) make(list.Items[i]);
    };
    fill(s.PlaneMirrors, [&](scene::TPlaneMirrorRec& m) {
      m.X1 = c.Coord(), m.Y1 = c.Coord();
      m.X2 = c.OneIn(4) ? m.X1 : c.Coord(), m.Y2 = c.Coord();
    });
    fill(s.Quadrates, [&](scene::TQuadrateRec& q) {
      q.X1 = c.Coord(), q.Y1 = c.Coord();
      q.X2 = c.Near(q.X1 + static_cast<float>(c.Pick(200))), q.Y2 = q.Y1 + c.Pick(200);
    });
    fill(s.Triangles, [&](scene::TTriangleRec& t) {
      t.X1 = c.Coord(), t.Y1 = c.Coord(), t.X2 = c.Near(t.X1), t.Y2 = c.Coord();
      t.X3 = c.Coord(), t.Y3 = c.Near(t.Y1);
    });
    fill(s.ConvergingLenses, [&](scene::TLensRec& l) {
      l.X1 = c.Coord(), l.Y1 = c.Coord(), l.X2 = c.Near(l.X1), l.Y2 = c.Coord();
    });
    fill(s.DivergingLenses, [&](scene::TLensRec& l) {
      l.X1 = c.Coord(), l.Y1 = c.Coord(), l.X2 = c.Coord(), l.Y2 = c.Coord();
    });
    auto sphere = [&](scene::TSphereMirrorRec& m) {
      const Cases::Arc a = c.ArcCase();
      m.CenterX = a.cx, m.CenterY = a.cy, m.Radius = a.radius;
      m.StartAngle = a.a0, m.EndAngle = a.a1;
      scene::UpdateMirrorEnds(m);
    };
    fill(s.ConvexMirrors, sphere);
    fill(s.ConcaveMirrors, sphere);
    optics::BuildSegments(*wb);
    for (int n = 0; n < 400; ++n) {
      scene::TRayRec r;
      const int32_t k = wb->sim.SegmentCount > 0 ? c.Pick(wb->sim.SegmentCount) : 0;
      const scene::TSegmentRec& seg = wb->sim.Segments[k];
      if (wb->sim.SegmentCount > 0 && c.OneIn(2)) {
        // Start at the hit on one surface, as the ray does after a hit.
        r = c.RayFor(seg);
        const optics::NearestHit first = RefNearest(*wb, r);
        if (first.Segment >= 0) r = c.RayFrom(first.X, first.Y, c.Coord(), c.Coord());
      } else {
        r = c.RayFrom(c.Coord(), c.Coord(), c.Coord(), c.Coord());
      }
      const optics::NearestHit got = optics::FindNearestHit(*wb, r);
      const optics::NearestHit want = RefNearest(*wb, r);
      ASSERT_EQ(got.Segment, want.Segment) << "scene " << sceneNo << " ray " << n;
      ASSERT_EQ(Bits(got.X), Bits(want.X)) << "scene " << sceneNo << " ray " << n;
      ASSERT_EQ(Bits(got.Y), Bits(want.Y)) << "scene " << sceneNo << " ray " << n;
      hits += want.Segment >= 0;
    }
  }
  EXPECT_GT(hits, 20000);
}

/// The grid's search against the plain one on the same random scenes, some
/// with surfaces far beyond the drawing or not numbers at all.
TEST(HitDifferential, GridSearchMatchesThePlainSearch) {
  Cases c(4242);
  int hits = 0;
  for (int sceneNo = 0; sceneNo < 300; ++sceneNo) {
    auto wb = std::make_unique<scene::Workbench>();
    scene::Scene& s = wb->scene;
    s.OriginX = c.Pick(800);
    s.OriginY = c.Pick(600);
    s.Scale = 1 + c.Pick(3);
    // Mostly a crowded drawing, where the grid has many cells to skip.
    const bool crowded = !c.OneIn(4);
    const auto coord = [&] {
      return crowded && !c.OneIn(20) ? static_cast<float>(std::floor(c.Uniform(0, 800)))
                                     : c.Coord();
    };
    auto fill = [&](auto& list, auto&& make) {
      list.Count = c.Pick(kMostPerKind + 1);
      for (int32_t i = 0; i < list.Count; ++i) make(list.Items[i]);
    };
    fill(s.PlaneMirrors, [&](scene::TPlaneMirrorRec& m) {
      m.X1 = coord(), m.Y1 = coord();
      m.X2 = c.OneIn(4) ? m.X1 : c.Near(m.X1 + static_cast<float>(c.Pick(80) - 40));
      m.Y2 = c.OneIn(4) ? m.Y1 : c.Near(m.Y1 + static_cast<float>(c.Pick(80) - 40));
    });
    fill(s.Quadrates, [&](scene::TQuadrateRec& q) {
      q.X1 = coord(), q.Y1 = coord();
      q.X2 = c.Near(q.X1 + static_cast<float>(c.Pick(60))), q.Y2 = q.Y1 + c.Pick(60);
    });
    fill(s.Triangles, [&](scene::TTriangleRec& t) {
      t.X1 = coord(), t.Y1 = coord(), t.X2 = c.Near(t.X1 + 40), t.Y2 = c.Near(t.Y1);
      t.X3 = c.Near(t.X1 + 20), t.Y3 = c.Near(t.Y1 - 35);
    });
    fill(s.ConvergingLenses, [&](scene::TLensRec& l) {
      l.X1 = coord(), l.Y1 = coord(), l.X2 = c.Near(l.X1), l.Y2 = c.Near(l.Y1 + 40);
    });
    fill(s.DivergingLenses, [&](scene::TLensRec& l) {
      l.X1 = coord(), l.Y1 = coord(), l.X2 = coord(), l.Y2 = coord();
    });
    auto sphere = [&](scene::TSphereMirrorRec& m) {
      const Cases::Arc a = c.ArcCase();
      m.CenterX = a.cx, m.CenterY = a.cy, m.Radius = a.radius;
      m.StartAngle = a.a0, m.EndAngle = a.a1;
      scene::UpdateMirrorEnds(m);
    };
    fill(s.ConvexMirrors, sphere);
    fill(s.ConcaveMirrors, sphere);
    optics::BuildSegments(*wb);
    optics::HitGrid grid;
    grid.Build(*wb);
    for (int n = 0; n < 400; ++n) {
      scene::TRayRec r;
      const int32_t k = wb->sim.SegmentCount > 0 ? c.Pick(wb->sim.SegmentCount) : 0;
      if (wb->sim.SegmentCount > 0 && c.OneIn(2)) {
        r = c.RayFor(wb->sim.Segments[k]);
        const optics::NearestHit first = optics::FindNearestHit(*wb, r);
        if (first.Segment >= 0) {
          r = c.RayFrom(first.X, first.Y, c.OneIn(2) ? first.X : c.Coord(), c.Coord());
        }
      } else {
        const float x = optics::ExperimentX(s, coord()), y = optics::ExperimentY(s, coord());
        r = c.OneIn(3)
                ? c.RayFrom(c.Coord(), c.Coord(), c.Coord(), c.Coord())
                : c.RayFrom(x, y, optics::ExperimentX(s, coord()), optics::ExperimentY(s, coord()));
      }
      const optics::NearestHit want = optics::FindNearestHit(*wb, r);
      const optics::NearestHit got = grid.FindNearest(*wb, r);
      ASSERT_EQ(got.Segment, want.Segment) << "scene " << sceneNo << " ray " << n;
      ASSERT_EQ(Bits(got.X), Bits(want.X)) << "scene " << sceneNo << " ray " << n;
      ASSERT_EQ(Bits(got.Y), Bits(want.Y)) << "scene " << sceneNo << " ray " << n;
      hits += want.Segment >= 0;
    }
  }
  EXPECT_GT(hits, 30000);
}

// Regression: a ray a hair off upright meets a spherical mirror of radius 0
// where the float test in slope and intercept puts the point, 63 units off
// the circle; the range the step drops mirrors by must still hold it.
TEST(HitDifferential, ASteepRayMeetsAMirrorWhereItsTestPutsThePoint) {
  auto wb = std::make_unique<scene::Workbench>();
  scene::Scene& s = wb->scene;
  s.Scale = 1;
  auto& m = s.ConvexMirrors.Items[s.ConvexMirrors.Count++];
  m.CenterX = static_cast<float>(scene::ToSurfaceX(s, -583));
  m.CenterY = static_cast<float>(scene::ToSurfaceY(s, 206));
  m.StartAngle = 3.16127f, m.EndAngle = 5.84285f;
  scene::UpdateMirrorEnds(m);
  // A plane mirror farther along the ray, which a range of the circle alone finds.
  auto& plane = s.PlaneMirrors.Items[s.PlaneMirrors.Count++];
  plane.X1 = static_cast<float>(scene::ToSurfaceX(s, -700));
  plane.X2 = static_cast<float>(scene::ToSurfaceX(s, -600));
  plane.Y1 = plane.Y2 = static_cast<float>(scene::ToSurfaceY(s, 24));
  optics::BuildSegments(*wb);
  scene::TRayRec r;
  r.X = -646, r.Y = 180.710815f, r.Angle = 4.71387291f;
  r.Slope = -673.886108f, r.Intercept = -435149.719f;
  const optics::NearestHit want = RefNearest(*wb, r);
  ASSERT_GE(want.Segment, 0);
  ASSERT_EQ(wb->sim.Segments[want.Segment].Kind, scene::tlConvexMirror);
  const optics::NearestHit got = optics::FindNearestHit(*wb, r);
  EXPECT_EQ(got.Segment, want.Segment);
  EXPECT_EQ(Bits(got.X), Bits(want.X));
  EXPECT_EQ(Bits(got.Y), Bits(want.Y));
}

/// Random scenes of every curve (circles, semicircles, thick lenses, parabolic
/// and spherical mirrors) among plane mirrors: the grid tests every curve at
/// every step, so it is the plain search the ranges of the curves answer to.
TEST(HitDifferential, CurvesRangesDropNothingTheirTestsMeet) {
  Cases c(31337);
  int hits = 0, curveHits = 0;
  for (int sceneNo = 0; sceneNo < 200; ++sceneNo) {
    auto wb = std::make_unique<scene::Workbench>();
    scene::Scene& s = wb->scene;
    s.OriginX = c.Pick(800);
    s.OriginY = c.Pick(600);
    s.Scale = 1 + c.Pick(3);
    const auto coord = [&] {
      return !c.OneIn(20) ? static_cast<float>(std::floor(c.Uniform(0, 800))) : c.Coord();
    };
    const auto size = [&](double lo, double hi) {
      return c.OneIn(10) ? static_cast<float>(c.Uniform(0, 1))
                         : static_cast<float>(c.Uniform(lo, hi));
    };
    auto fill = [&](auto& list, int most, auto&& make) {
      list.Count = c.Pick(most + 1);
      for (int32_t i = 0; i < list.Count; ++i) make(list.Items[i]);
    };
    fill(s.PlaneMirrors, 10, [&](scene::TPlaneMirrorRec& m) {
      m.X1 = coord(), m.Y1 = coord();
      m.X2 = c.Near(m.X1 + static_cast<float>(c.Pick(80) - 40)), m.Y2 = c.Near(m.Y1 + 30);
    });
    fill(s.CircleGlasses, 12, [&](scene::TCircleGlassRec& g) {
      g.CenterX = coord(), g.CenterY = coord(), g.Radius = size(1, 80);
      g.RefractiveIndex = 1.5f;
    });
    fill(s.SemicircleGlasses, 12, [&](scene::TSemicircleGlassRec& g) {
      g.CenterX = coord(), g.CenterY = coord(), g.Radius = size(1, 80);
      g.Facing = c.AngleNear(), g.RefractiveIndex = 1.5f;
    });
    fill(s.ThickLenses, 8, [&](scene::TThickLensRec& l) {
      l.CenterX = coord(), l.CenterY = coord(), l.AxisAngle = c.AngleNear();
      l.Diameter = static_cast<float>(c.Uniform(10, 80));
      const auto face = [&] {
        const double r = l.Diameter / 2 + c.Uniform(1, 200);
        return c.OneIn(5) ? 0.0f : static_cast<float>(c.OneIn(2) ? r : -r);
      };
      l.Radius1 = face(), l.Radius2 = face();
      l.Thickness = static_cast<float>(c.Uniform(2, 60)), l.RefractiveIndex = 1.5f;
    });
    fill(s.ParabolicMirrors, 8, [&](scene::TParabolicMirrorRec& p) {
      p.VertexX = coord(), p.VertexY = coord(), p.AxisAngle = c.AngleNear();
      p.FocalLength = size(1, 200), p.Aperture = size(2, 300);
    });
    auto sphere = [&](scene::TSphereMirrorRec& m) {
      const Cases::Arc a = c.ArcCase();
      m.CenterX = coord(), m.CenterY = coord(), m.Radius = c.OneIn(2) ? a.radius : size(1, 80);
      m.StartAngle = a.a0, m.EndAngle = a.a1;
      scene::UpdateMirrorEnds(m);
    };
    fill(s.ConvexMirrors, 8, sphere);
    fill(s.ConcaveMirrors, 8, sphere);
    optics::BuildSegments(*wb);
    optics::HitGrid grid;
    grid.Build(*wb);
    for (int n = 0; n < 400; ++n) {
      scene::TRayRec r;
      const float x = optics::ExperimentX(s, coord()), y = optics::ExperimentY(s, coord());
      r = c.OneIn(8)
              ? c.RayFrom(c.Coord(), c.Coord(), c.Coord(), c.Coord())
              : c.RayFrom(x, y, optics::ExperimentX(s, coord()), optics::ExperimentY(s, coord()));
      if (c.OneIn(2)) {
        // On from the surface it meets, as the ray goes on after a hit.
        const optics::NearestHit first = grid.FindNearest(*wb, r);
        if (first.Segment >= 0) {
          r = c.RayFrom(first.X, first.Y, c.OneIn(2) ? optics::ExperimentX(s, coord()) : c.Coord(),
                        optics::ExperimentY(s, coord()));
        }
      }
      const optics::NearestHit want = grid.FindNearest(*wb, r);
      const optics::NearestHit got = optics::FindNearestHit(*wb, r);
      ASSERT_EQ(got.Segment, want.Segment) << "scene " << sceneNo << " ray " << n;
      ASSERT_EQ(Bits(got.X), Bits(want.X)) << "scene " << sceneNo << " ray " << n;
      ASSERT_EQ(Bits(got.Y), Bits(want.Y)) << "scene " << sceneNo << " ray " << n;
      hits += want.Segment >= 0;
      curveHits += want.Segment >= 0 && optics::MetOnArc(wb->sim.Segments[want.Segment]);
    }
  }
  // The cases must meet the curves often, or they prove little.
  EXPECT_GT(hits, 40000);
  EXPECT_GT(curveHits, 25000);
}

/// Every step of a fast run of the full scene, searched both ways.
TEST(HitDifferential, GridSearchFollowsTheFullScenesRaysStepByStep) {
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = bench::FullScene();
  optics::BuildSegments(*wb);
  optics::LaunchRays(*wb);
  optics::HitGrid grid;
  grid.Build(*wb);
  testing_support::RecordingCanvas canvas;
  render::CanvasPieces pieces(canvas);
  testing_support::FakeShell shell;
  shell.slowDown = false;
  int steps = 0;
  for (int32_t i = 0; i < wb->sim.RayCount; ++i) {
    for (int n = 0; n < optics::kFastRunStepCap; ++n) {
      const scene::TRayRec& r = wb->sim.Rays[i];
      const optics::NearestHit want = optics::FindNearestHit(*wb, r);
      const optics::NearestHit got = grid.FindNearest(*wb, r);
      ASSERT_EQ(got.Segment, want.Segment) << "ray " << i << " step " << n;
      ASSERT_EQ(Bits(got.X), Bits(want.X)) << "ray " << i << " step " << n;
      ASSERT_EQ(Bits(got.Y), Bits(want.Y)) << "ray " << i << " step " << n;
      ++steps;
      optics::StepReport report;
      canvas.calls.clear();
      if (optics::StepRay(*wb, i, pieces, shell, report) != optics::StepResult::Hit) break;
    }
  }
  EXPECT_GT(steps, 25000);
}

}  // namespace
