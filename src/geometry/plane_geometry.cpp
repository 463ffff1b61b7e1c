// Plane geometry primitives. Each expression is evaluated in double from the
// float inputs and rounded once to float where its result is stored.
#include "geometry/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace geometry {

namespace {

float Angle(double dx, double dy) {
  const float fx = static_cast<float>(dx);
  const float fy = static_cast<float>(dy);
  if (fx == 0.0f) {
    if (fy > 0.0f) return static_cast<float>(kHalfPi);
    if (fy < 0.0f) return static_cast<float>(kThreeHalfPi);
    return 0.0f;  // two equal points have no direction
  }
  float a = static_cast<float>(std::atan2(static_cast<double>(fy), static_cast<double>(fx)));
  if (a < 0.0f) a = static_cast<float>(static_cast<double>(a) + kTwoPi);
  return a;
}

float ReducedBelowPi(float a) {
  if (a >= kPi) return static_cast<float>(static_cast<double>(a) - kPi);
  return a;
}

bool Equal(float ax, float ay, float bx, float by) {
  return ax == bx && ay == by;
}

/// |ExperimentDirectionAngle(start, P) - angle| <= tolerance.
bool Ahead(const scene::TRayRec& r, float px, float py) {
  const float dir = ExperimentDirectionAngle(r.X, r.Y, px, py);
  return std::fabs(static_cast<double>(dir) - r.Angle) <= kAngleTolerance;
}

bool OnArc(float cx, float cy, float a0, float a1, float px, float py) {
  const float b = ExperimentDirectionAngle(cx, cy, px, py);
  if (a0 <= b && b <= a1) return true;
  return a0 < 0.0f && static_cast<double>(b) - kTwoPi >= a0;
}

bool VerticalBySine(float a) {
  const double s = std::sin(static_cast<double>(a));
  return std::fabs(s - 1.0) < kAngleTolerance || std::fabs(s + 1.0) < kAngleTolerance;
}

}  // namespace

bool IsVerticalAngle(float a) {
  // |sin a -+ 1| < 1e-6 holds only within about 0.0014 rad of pi/2 + k pi. A
  // run asks this for every surface at every step, so the common answers come
  // without the sine: the angles of upright surfaces, the floats nearest pi/2
  // and 3 pi/2 (within 1.3e-7 of them, so |sin a -+ 1| < 1e-14), are vertical;
  // an angle in 0..2 pi (and a little beyond) more than 0.01 from both has
  // |sin a| <= cos 0.01 and is not.
  constexpr float kUp = static_cast<float>(kHalfPi);
  constexpr float kDown = static_cast<float>(kThreeHalfPi);
  if (a == kUp || a == kDown) return true;
  const double d = a;
  if (d >= 0 && d <= kTwoPi + 0.5 && std::fabs(d - kHalfPi) > 0.01 &&
      std::fabs(d - kThreeHalfPi) > 0.01) {
    return false;
  }
  return VerticalBySine(a);
}

bool HasSlope(float a) {
  return std::fabs(a - kThreeHalfPi) > kAngleTolerance && std::fabs(a - kHalfPi) > kAngleTolerance;
}

AngleFacts AngleFactsOf(float a) {
  return {ReducedBelowPi(a), IsVerticalAngle(a)};
}

namespace {

/// The range [lo, hi] of two values, NaN at both ends when either is NaN, so
/// that lo <= v && v <= hi holds exactly when v lies between them, whichever
/// is the smaller, both included.
void RangeOf(float a, float b, float& lo, float& hi) {
  if (std::isnan(a) || std::isnan(b)) {
    lo = hi = std::numeric_limits<float>::quiet_NaN();
  } else {
    lo = std::min(a, b);
    hi = std::max(a, b);
  }
}

}  // namespace

RayLine::RayLine(const scene::TRayRec& r)
    : Ray(r),
      Facts(AngleFactsOf(r.Angle)),
      Reduced(Facts.Reduced),
      Slope(r.Slope),
      Intercept(r.Intercept),
      SlopeIntercept(Slope * Intercept),
      ArcA(static_cast<float>(Slope * Slope + 1.0)),
      Cos(std::cos(static_cast<double>(r.Angle))),
      Sin(std::sin(static_cast<double>(r.Angle))) {
  // The float direction to a point at offset (fx, fy) from the start, as
  // ExperimentDirectionAngle gives it, lies by the signs of the offset in
  //   fx > 0: fy > 0 [0, pi/2]; fy = 0 at 0; fy < 0 at -0 (the arc tangent
  //           of a tiny ratio rounds to -0) or in [3 pi/2, 2 pi]
  //   fx < 0: fy > 0 [pi/2, pi]; fy = 0 at pi; fy < 0 [pi, 3 pi/2]
  //   fx = 0: fy > 0 at pi/2; fy < 0 at 3 pi/2,
  // each bound give or take the float rounding (about 1e-7); the sign of fx is
  // that of the point's x less the start's, for a finite start. An angle more
  // than kMargin outside every range with fx <= 0 thus needs fx > 0, and so on.
  constexpr double kMargin = 0.01;
  const float none = std::numeric_limits<float>::quiet_NaN();
  PastX = BeforeX = PastY = BeforeY = none;
  if (!std::isfinite(r.X) || !std::isfinite(r.Y)) return;
  const double a = r.Angle;
  const bool beyond = a < -kMargin || a > kTwoPi + kMargin;  // no direction matches
  if (a < kHalfPi - kMargin || a > kThreeHalfPi + kMargin) PastX = r.X;
  if ((a > kHalfPi + kMargin && a < kThreeHalfPi - kMargin) || beyond) BeforeX = r.X;
  if ((a > kMargin && a < kPi - kMargin) || beyond) PastY = r.Y;
  if (a > kPi + kMargin || a < -kMargin) BeforeY = r.Y;
}

void PrepareSegment(scene::TSegmentRec& s) {
  const AngleFacts f = AngleFactsOf(s.Angle);
  s.ReducedAngle = f.Reduced;
  s.Upright = f.Upright;
  RangeOf(s.X1, s.X2, s.MinX, s.MaxX);
  RangeOf(s.Y1, s.Y2, s.MinY, s.MaxY);
}

float DirectionAngle(float x1, float y1, float x2, float y2) {
  return Angle(static_cast<double>(x2) - x1, static_cast<double>(y1) - y2);
}

float ExperimentDirectionAngle(float x1, float y1, float x2, float y2) {
  return Angle(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

float PointDistance(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void LineThroughPoints(float x1, float y1, float x2, float y2, float& k, float& m) {
  k = static_cast<float>((static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1));
  m = static_cast<float>(static_cast<double>(y1) - static_cast<double>(k) * x1);
}

void LineAtAngle(float x, float y, float a, float& k, float& m) {
  k = static_cast<float>(std::tan(static_cast<double>(a)));
  m = static_cast<float>(static_cast<double>(y) - static_cast<double>(k) * x);
}

namespace {

/// Angles reduced below pi that agree within the tolerance.
bool Parallel(const TLine& l1, const TLine& l2) {
  const float a1 = ReducedBelowPi(l1.Angle);
  const float a2 = ReducedBelowPi(l2.Angle);
  return std::fabs(static_cast<double>(a1) - a2) < kAngleTolerance;
}

/// Where two lines that are not parallel cross, each coordinate computed in
/// double and rounded to float only when asked for. An upright line is taken
/// as exactly vertical through its reference point.
class Crossing {
 public:
  Crossing(const TLine& l1, const TLine& l2)
      : l1_(l1),
        l2_(l2),
        upright1_(IsVerticalAngle(l1.Angle)),
        upright2_(!upright1_ && IsVerticalAngle(l2.Angle)) {
    // Both lines count as vertical and the second has no slope of its own
    // (its fields were never worked out): the first line's slope, when it has
    // one, gives the crossing on the second; two lines without a slope do not
    // cross.
    if (upright1_ && IsVerticalAngle(l2.Angle) && !HasSlope(l2.Angle)) {
      upright1_ = false;
      upright2_ = true;
      crosses_ = HasSlope(l1.Angle);
    }
  }

  bool Crosses() const { return crosses_; }

  float X() const {
    if (upright1_) return l1_.RefX;
    if (upright2_) return l2_.RefX;
    const double k1 = l1_.Slope, m1 = l1_.Intercept;
    const double k2 = l2_.Slope, m2 = l2_.Intercept;
    return static_cast<float>((m1 - m2) / (k2 - k1));
  }

  float Y() const {
    const double k1 = l1_.Slope, m1 = l1_.Intercept;
    const double k2 = l2_.Slope, m2 = l2_.Intercept;
    if (upright1_) return static_cast<float>(k2 * static_cast<double>(l1_.RefX) + m2);
    if (upright2_) return static_cast<float>(k1 * static_cast<double>(l2_.RefX) + m1);
    return static_cast<float>((m1 - m2) * k1 / (k2 - k1) + m1);
  }

 private:
  const TLine& l1_;
  const TLine& l2_;
  bool upright1_, upright2_;
  bool crosses_ = true;
};

}  // namespace

int32_t LineIntersection(const TLine& l1, const TLine& l2, float& x, float& y) {
  if (Parallel(l1, l2)) return 0;
  const Crossing c(l1, l2);
  if (!c.Crosses()) return 0;
  x = c.X();
  y = c.Y();
  return 1;
}

int32_t RaySegmentHit(const scene::TSegmentRec& s, const scene::TRayRec& r, float& x, float& y) {
  scene::TSegmentRec prepared = s;
  PrepareSegment(prepared);
  float px, py;
  if (!detail::CrossingOnSegment(prepared, RayLine(r), px, py)) return hitNone;
  if (Equal(px, py, r.X, r.Y)) return hitAtStart;
  if (!Ahead(r, px, py)) return hitNone;
  x = px;
  y = py;
  return hitFound;
}

namespace detail {

bool VerticalRayOnUprightSegment(const scene::TSegmentRec& s, const RayLine& l, bool& crosses) {
  // Both count as vertical. A ray without a slope of its own (its fields were
  // never worked out, or hold the tangent's huge value) meets the segment
  // where the segment's own line, when it has a slope, crosses the ray's x;
  // two lines without a slope do not cross.
  if (HasSlope(l.Ray.Angle)) return false;
  crosses = HasSlope(s.Angle);
  return true;
}

bool KeepCrossing(const scene::TRayRec& r, float px, float py, float best, float& x, float& y,
                  float& d) {
  if (Equal(px, py, r.X, r.Y)) return false;
  // The distance decides before the direction: a crossing the step would not
  // keep needs no arc tangent.
  const float dist = PointDistance(px, py, r.X, r.Y);
  if (!(dist < best || best == 0)) return false;
  if (!Ahead(r, px, py)) return false;
  x = px;
  y = py;
  d = dist;
  return true;
}

int32_t ArcPointsHit(float cx, float cy, float a0, float a1, const RayLine& l, float disc, float t,
                     float best, float& x, float& y, float& d) {
  const scene::TRayRec& r = l.Ray;
  const double dcy = cy;
  const double root = std::sqrt(static_cast<double>(disc));
  float p1x, p1y, p2x, p2y;
  if (l.Facts.Upright) {
    p1x = p2x = r.X;
    p1y = static_cast<float>((2.0 * dcy + root) * 0.5);
    p2y = static_cast<float>((2.0 * dcy - root) * 0.5);
  } else {
    const double dt = t, da = l.ArcA;
    p1x = static_cast<float>((root - 2.0 * dt) / (2.0 * da));
    p2x = static_cast<float>((-2.0 * dt - root) / (2.0 * da));
    p1y = static_cast<float>(l.Slope * p1x + l.Intercept);
    p2y = static_cast<float>(l.Slope * p2x + l.Intercept);
  }
  if (Equal(p1x, p1y, r.X, r.Y) || Equal(p2x, p2y, r.X, r.Y)) return hitAtStart;
  // A candidate no nearer than the step's best hit could not be the one the
  // step keeps, so it is not tested further.
  const float d1 = PointDistance(r.X, r.Y, p1x, p1y);
  const float d2 = PointDistance(r.X, r.Y, p2x, p2y);
  const auto counts = [&](float px, float py, float dist) {
    if (!(dist < best || best == 0)) return false;
    return Ahead(r, px, py) && OnArc(cx, cy, a0, a1, px, py);
  };
  const bool counts1 = counts(p1x, p1y, d1);
  const bool counts2 = counts(p2x, p2y, d2);
  if (!counts1 && !counts2) return hitNone;
  const bool takeFirst = counts1 && (!counts2 || d1 <= d2);
  x = takeFirst ? p1x : p2x;
  y = takeFirst ? p1y : p2y;
  d = takeFirst ? d1 : d2;
  return hitFound;
}

}  // namespace detail

int32_t RayArcHit(float cx, float cy, float a0, float a1, float radius, const scene::TRayRec& r,
                  float& x, float& y) {
  const RayLine l(r);
  float t = 0;
  const float disc = detail::ArcDiscriminant(cx, cy, radius, l, t);
  if (disc < 0.0f) return hitNone;
  float d;
  return detail::ArcPointsHit(cx, cy, a0, a1, l, disc, t, 0, x, y, d);
}

namespace detail {

bool CircleRootsHit(double radius, double ox, double oy, double b, double disc, const RayLine& ray,
                    float best, float& x, float& y, float& d, bool half, float facing,
                    double least) {
  const scene::TRayRec& r = ray.Ray;
  const double ux = ray.Cos, uy = ray.Sin;
  const double root = std::sqrt(disc);
  // Float points carry a relative rounding of about 6e-8; a crossing within a
  // few of those of the start is where the ray stands.
  const double atStart = 1e-6 * (std::fabs(r.X) + std::fabs(r.Y) + radius) + 1e-9;
  for (const double t : {-b - root, -b + root}) {
    if (t <= atStart) continue;
    const double hx = ox + t * ux, hy = oy + t * uy;
    if (half &&
        hx * std::cos(static_cast<double>(facing)) + hy * std::sin(static_cast<double>(facing)) <
            least) {
      continue;
    }
    const float px = static_cast<float>(r.X + t * ux);
    const float py = static_cast<float>(r.Y + t * uy);
    if (Equal(px, py, r.X, r.Y)) continue;
    const float dist = static_cast<float>(t);
    if (!(dist < best || best == 0)) return false;
    x = px;
    y = py;
    d = dist;
    return true;
  }
  return false;
}

}  // namespace detail

bool NearerParabolaHit(double vx, double vy, double axis, double focal, double halfWidth,
                       const RayLine& ray, float best, float& x, float& y, float& d) {
  return NearerParabolaHit({vx, vy, std::cos(axis), std::sin(axis), focal, halfWidth}, ray, best, x,
                           y, d);
}

namespace detail {

bool ParabolaRootsHit(const ParabolaFrame& p, const RayLine& ray, double ow, double dw, double b,
                      double c, double disc, float best, float& x, float& y, float& d) {
  const double vx = p.VertexX, vy = p.VertexY, focal = p.Focal, halfWidth = p.HalfWidth;
  const scene::TRayRec& r = ray.Ray;
  const double dx = ray.Cos, dy = ray.Sin;
  const double a = dw * dw;
  // q = -(b + sign(b) sqrt(disc)) / 2 gives the roots q / a and c / q with no
  // cancellation; along the axis a = 0 and c / q = -c / b is the only one.
  const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
  constexpr double kNone = std::numeric_limits<double>::infinity();
  double t1 = a != 0 ? q / a : kNone;
  double t2 = q != 0 ? c / q : (a != 0 ? -b / (2 * a) : kNone);
  if (t2 < t1) std::swap(t1, t2);
  // Float points carry a relative rounding of about 6e-8: a start within a
  // few of those of the curve stands on it, and its crossing nearest to 0 is
  // the start itself.
  const double scale = std::fabs(r.X) + std::fabs(r.Y) + std::fabs(vx) + std::fabs(vy) + focal;
  const double slack = 1e-6 * scale + 1e-9;
  const bool onCurve = std::fabs(c) <= (2 * std::fabs(ow) + 4 * focal) * slack;
  const double startRoot = std::fabs(t1) <= std::fabs(t2) ? t1 : t2;
  for (const double t : {t1, t2}) {
    if (!(t > slack) || t == kNone) continue;
    if (onCurve && t == startRoot) continue;
    if (std::fabs(ow + t * dw) > halfWidth) continue;
    const float px = static_cast<float>(r.X + t * dx);
    const float py = static_cast<float>(r.Y + t * dy);
    if (Equal(px, py, r.X, r.Y)) continue;
    const auto dist = static_cast<float>(t);
    if (!(dist < best || best == 0)) return false;
    x = px;
    y = py;
    d = dist;
    return true;
  }
  return false;
}

}  // namespace detail

float ParabolaNormal(double vx, double vy, double axis, double focal, double x, double y) {
  const double ax = std::cos(axis), ay = std::sin(axis);
  const double w = (y - vy) * ax - (x - vx) * ay;
  // The gradient of w^2 - 4 f u, which grows away from the focus's side.
  const double nu = -2 * focal, nw = w;
  double n = std::atan2(nu * ay + nw * ax, nu * ax - nw * ay);
  if (n < 0) n += 2 * std::numbers::pi;
  return static_cast<float>(n);
}

namespace {

struct Pixel {
  int64_t x, y;
};

/// Twice the signed area of the triangle o, a, b: positive when b lies to the
/// left of o->a in a frame with y up, zero when the three are collinear.
int64_t Cross(Pixel o, Pixel a, Pixel b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

namespace {

/// The sign of the cross product (b - a) x (c - a): 1 left, -1 right, 0 on the line.
int Turn(const scene::VertexPoint& a, const scene::VertexPoint& b, const scene::VertexPoint& c) {
  const double cross = (static_cast<double>(b.X) - a.X) * (static_cast<double>(c.Y) - a.Y) -
                       (static_cast<double>(b.Y) - a.Y) * (static_cast<double>(c.X) - a.X);
  return (cross > 0) - (cross < 0);
}

/// Whether c, on the line through a and b, lies within their box.
bool WithinBox(const scene::VertexPoint& a, const scene::VertexPoint& b,
               const scene::VertexPoint& c) {
  return std::min(a.X, b.X) <= c.X && c.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= c.Y &&
         c.Y <= std::max(a.Y, b.Y);
}

/// Whether the closed segments a-b and c-d have a point in common.
bool SegmentsMeet(const scene::VertexPoint& a, const scene::VertexPoint& b,
                  const scene::VertexPoint& c, const scene::VertexPoint& d) {
  const int d1 = Turn(a, b, c), d2 = Turn(a, b, d), d3 = Turn(c, d, a), d4 = Turn(c, d, b);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && WithinBox(a, b, c)) || (d2 == 0 && WithinBox(a, b, d)) ||
         (d3 == 0 && WithinBox(c, d, a)) || (d4 == 0 && WithinBox(c, d, b));
}

}  // namespace

bool PolygonIsSimple(const std::vector<scene::VertexPoint>& points) {
  const size_t n = points.size();
  if (n < 3) return false;
  for (const scene::VertexPoint& p : points) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (points[i] == points[(i + 1) % n]) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const scene::VertexPoint &a = points[i], &b = points[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      const scene::VertexPoint &c = points[j], &d = points[(j + 1) % n];
      const bool next = j == i + 1, last = i == 0 && j == n - 1;
      if (next || last) {
        // Neighbours share one corner; they may not run back along each other.
        const scene::VertexPoint& shared = next ? b : a;
        const scene::VertexPoint& far1 = next ? a : b;
        const scene::VertexPoint& far2 = next ? d : c;
        if (Turn(far1, shared, far2) == 0 &&
            (static_cast<double>(far1.X) - shared.X) * (static_cast<double>(far2.X) - shared.X) +
                    (static_cast<double>(far1.Y) - shared.Y) *
                        (static_cast<double>(far2.Y) - shared.Y) >
                0) {
          return false;
        }
        continue;
      }
      if (SegmentsMeet(a, b, c, d)) return false;
    }
  }
  return true;
}

bool PointInPolygon(const std::vector<scene::VertexPoint>& points, double x, double y) {
  const size_t n = points.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = points[i].X, yi = points[i].Y, xj = points[j].X, yj = points[j].Y;
    // On an edge is not inside.
    const double cross = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
    if (cross == 0 && std::min(xi, xj) <= x && x <= std::max(xi, xj) && std::min(yi, yj) <= y &&
        y <= std::max(yi, yj)) {
      return false;
    }
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool PointInTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int32_t x,
                     int32_t y) {
  const Pixel a{ToPixel(x1), ToPixel(y1)};
  const Pixel b{ToPixel(x2), ToPixel(y2)};
  const Pixel c{ToPixel(x3), ToPixel(y3)};
  const Pixel p{x, y};
  // Outside the bounding box is outside. Inside it, every coordinate lies
  // within the +-1e9 that ToPixel keeps the vertices to, so each difference
  // below is at most 2e9, each product at most 4e18 and each cross product at
  // most 8e18: all exact in 64 bits.
  if (p.x < std::min({a.x, b.x, c.x}) || p.x > std::max({a.x, b.x, c.x}) ||
      p.y < std::min({a.y, b.y, c.y}) || p.y > std::max({a.y, b.y, c.y})) {
    return false;
  }
  const int64_t area = Cross(a, b, c);
  if (area == 0) return false;
  // Inside or on the boundary: p lies on the triangle's side of every edge, or
  // on the edge's line (a zero).
  const int64_t d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  if (area > 0) return d1 >= 0 && d2 >= 0 && d3 >= 0;
  return d1 <= 0 && d2 <= 0 && d3 <= 0;
}

int ToPixel(double v) {
  constexpr double kLimit = 1e9;
  if (std::isnan(v)) return 0;
  if (v > kLimit) return static_cast<int>(kLimit);
  if (v < -kLimit) return static_cast<int>(-kLimit);
  return static_cast<int>(v);
}

}  // namespace geometry
