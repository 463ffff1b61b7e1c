// Stateless plane geometry on 32-bit float coordinates, shared by the
// renderer, the editor, the Properties command and the simulation: direction
// angles, distances, lines in slope-intercept form, ray hits on segments and
// arcs, and the point-in-triangle test. The tolerances, the order of the
// comparisons and the rounding to float of every stored intermediate decide
// which hits a run finds, so they are kept exactly as documented here.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "scene/workbench.h"

namespace geometry {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kThreeHalfPi = 4.71238898038469;
inline constexpr double kTwoPi = 6.283185307179586;
/// pi in extended precision, for showing angles in degrees.
inline constexpr long double kPiExtended = 3.14159265358979323846264338327950288L;

/// An angle in degrees as the program shows it: the float widened and
/// multiplied by 180 / pi in extended precision, so the text carries the
/// float's rounding (an angle straight up reads 90.0000025044782).
inline long double Degrees(float radians) {
  return static_cast<long double>(radians) * 180 / kPiExtended;
}

/// Tolerance of angle comparisons (radians) and of the angle rules.
inline constexpr double kAngleTolerance = 1e-6;

/// Results of RaySegmentHit and RayArcHit.
inline constexpr int32_t hitNone = 0;
inline constexpr int32_t hitFound = 1;
inline constexpr int32_t hitAtStart = 2;

/// A line as the simulation carries it: a reference point's x, the direction
/// angle and, unless IsVerticalAngle(Angle), slope and intercept of y = k x + m.
struct TLine {
  float RefX = 0;
  float Angle = 0;
  float Slope = 0;
  float Intercept = 0;
};

/// True within about 0.0014 rad of pi/2 or 3 pi/2 (|sin a -+ 1| < 1e-6); such
/// lines are intersected as exactly vertical through their reference point.
bool IsVerticalAngle(float a);

/// True unless a lies within 1e-6 of pi/2 or 3 pi/2; only then may a line's
/// slope and intercept be computed.
bool HasSlope(float a);

/// Angle 0..2 pi (rarely the float just above 2 pi) of the direction from the
/// first to the second surface point (y down, so the angle is counter-clockwise
/// on the screen). Two equal points give 0.
float DirectionAngle(float x1, float y1, float x2, float y2);

/// As DirectionAngle for two points in experiment coordinates (y up).
float ExperimentDirectionAngle(float x1, float y1, float x2, float y2);

/// What the intersection routines need of a line's angle: the angle less pi
/// when it is at least pi (one subtraction), and IsVerticalAngle.
struct AngleFacts {
  float Reduced = 0;
  bool Upright = false;
};

AngleFacts AngleFactsOf(float a);

/// Fills the derived fields of a table entry (ReducedAngle, Upright and the
/// ranges of its end points) from its other fields; whoever sets or changes an
/// entry calls it before the entry is stepped against.
void PrepareSegment(scene::TSegmentRec& s);

/// A ray as the surface tests of one step read it, worked out once per step.
struct RayLine {
  explicit RayLine(const scene::TRayRec& r);

  const scene::TRayRec& Ray;
  AngleFacts Facts;
  double Reduced;  ///< Facts.Reduced, widened
  double Slope, Intercept;
  double SlopeIntercept;  ///< Slope * Intercept, the first term of an arc's t
  double ArcA;            ///< Slope * Slope + 1 as a float, an arc's A
  /// The direction's cosine and sine, which the tests along the direction
  /// (a circle's, a parabola's) read instead of working them out per surface.
  double Cos, Sin;
  /// Where a point must lie for its direction from the start to match the
  /// ray's angle within the tolerance: x > PastX, x < BeforeX, y > PastY and
  /// y < BeforeY, each bound the start's coordinate on the side the angle
  /// heads to, or NaN where the angle allows either side.
  float PastX, BeforeX, PastY, BeforeY;
};

/// Euclidean distance, rounded to float.
float PointDistance(float x1, float y1, float x2, float y2);

/// Slope k and intercept m of the line through two points; call only when
/// HasSlope holds for their direction (x1 != x2).
void LineThroughPoints(float x1, float y1, float x2, float y2, float& k, float& m);

/// Slope k = tan a and intercept m of the line through (x, y) at angle a.
void LineAtAngle(float x, float y, float a, float& k, float& m);

/// 0 when the lines are parallel (angles reduced below pi agree within 1e-6),
/// nothing written; otherwise 1 with the intersection written to (x, y).
int32_t LineIntersection(const TLine& l1, const TLine& l2, float& x, float& y);

/// Where ray r meets segment s (end points included): hitFound with the point
/// written to (x, y); hitAtStart when the meeting point is the ray's start
/// exactly; hitNone when parallel, off the segment or behind the ray.
int32_t RaySegmentHit(const scene::TSegmentRec& s, const scene::TRayRec& r, float& x, float& y);

/// Where ray r meets the arc of the circle (cx, cy, radius) running from angle
/// a0 to a1 as seen from the centre (an arc with a0 < 0 reaches across
/// direction 0): hitFound with the nearer counting point written to (x, y);
/// hitAtStart when either circle point is the ray's start exactly, on the arc
/// or not; otherwise hitNone.
int32_t RayArcHit(float cx, float cy, float a0, float a1, float radius, const scene::TRayRec& r,
                  float& x, float& y);

/// The step's test of one segment: true when RaySegmentHit(s, ray) would give
/// hitFound at a point strictly nearer to the ray's start than `best` (any
/// distance when best is 0), with the point written to (x, y) and its
/// PointDistance from the start to d. s must be prepared (PrepareSegment).
/// The step's search has already dropped the segments that lie wholly behind
/// the ray's bounds (RayLine::PastX ...), most of them, before this test.
inline bool NearerSegmentHit(const scene::TSegmentRec& s, const RayLine& ray, float best, float& x,
                             float& y, float& d);

/// The step's test of one arc, as NearerSegmentHit for RayArcHit.
/// Whether the ray meets the whole circle of `radius` about (cx, cy) ahead,
/// strictly nearer than `best` (anywhere when best is 0), writing the point
/// and its distance. A ray that starts on the circle (it has just crossed it)
/// meets it next where it leaves on the far side: a crossing within a
/// rounding of the start is the start itself.
/// With `half`, only the part of the circle at least `least` from the centre
/// towards the direction `facing` (radians) counts: the half towards it for
/// 0, a cap for more.
inline bool NearerCircleHit(double cx, double cy, double radius, const RayLine& ray, float best,
                            float& x, float& y, float& d, bool half = false, float facing = 0,
                            double least = 0);

/// Whether the ray meets, nearer than `best` (0: no limit), the parabola with
/// vertex (vx, vy), axis direction `axis` (radians), focal length `focal` and
/// half width `halfWidth` across the axis, all in experiment coordinates;
/// writes the nearer crossing ahead and its distance. The crossings are the
/// roots of a quadratic in the mirror's frame, solved without cancellation,
/// so a ray along the axis (one root) and a grazing one are met exactly. A ray
/// that starts on the curve (it has just been reflected there) meets it next
/// at its other crossing, if that lies within the width.
bool NearerParabolaHit(double vx, double vy, double axis, double focal, double halfWidth,
                       const RayLine& ray, float best, float& x, float& y, float& d);

/// A parabola as NearerParabolaHit reads it, its axis's cosine and sine
/// worked out once.
struct ParabolaFrame {
  double VertexX, VertexY, AxisX, AxisY, Focal, HalfWidth;
};

/// NearerParabolaHit with the axis given by its cosine and sine.
inline bool NearerParabolaHit(const ParabolaFrame& p, const RayLine& ray, float best, float& x,
                              float& y, float& d);

/// The outward normal (away from the focus's side) of that parabola at the
/// point (x, y) of it, as an angle in radians, 0 to 2 pi.
float ParabolaNormal(double vx, double vy, double axis, double focal, double x, double y);

inline bool NearerArcHit(float cx, float cy, float a0, float a1, float radius, const RayLine& ray,
                         float best, float& x, float& y, float& d);

/// Whether the surface pixel (x, y) lies inside the triangle of the three
/// vertices (surface pixels, truncated toward zero to whole pixels as ToPixel
/// does), its edges and vertices included. The test is exact, in whole surface
/// pixels, so neither the experiment's origin nor its scale can change the
/// answer. A triangle of zero area (collinear or equal vertices) contains
/// nothing.
/// Whether the polygon through `points` in turn (closed from the last to the
/// first; surface pixels, compared in double) is simple: at least three
/// corners, no edge of zero length, and no two edges that cross or touch but
/// the neighbours at their shared corner (which must not fold back along each
/// other).
bool PolygonIsSimple(const std::vector<scene::VertexPoint>& points);

/// Whether (x, y) lies strictly inside the polygon (even-odd rule, in
/// double), on none of its edges.
bool PointInPolygon(const std::vector<scene::VertexPoint>& points, double x, double y);

bool PointInTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int32_t x,
                     int32_t y);

/// A float coordinate truncated toward zero to a whole pixel; values beyond
/// the int range are clamped and NaN gives 0, so a damaged scene cannot make
/// the conversion undefined.
int ToPixel(double v);

namespace detail {

// The tests a step makes of every surface are inline, so that the common
// outcome, a miss, costs no call; only the rare near cases go on out of line.

/// Steps 1 and 2 of RaySegmentHit: the crossing of the two lines when it lies
/// on the (prepared) segment, end points included, and the lines are not
/// parallel. The crossing's y is worked out only for an x within range.
/// For a segment and a ray that both count as vertical: true when the ray
/// has no slope of its own, so the segment's line gives the crossing at the
/// ray's x instead (`crosses` false when the segment has no slope either).
bool VerticalRayOnUprightSegment(const scene::TSegmentRec& s, const RayLine& l, bool& crosses);

inline bool CrossingOnSegment(const scene::TSegmentRec& s, const RayLine& l, float& x, float& y) {
  const double k1 = s.Slope, m1 = s.Intercept;
  bool segmentUpright = s.Upright;
  bool rayUpright = !s.Upright && l.Facts.Upright;
  if (s.Upright && l.Facts.Upright) {
    bool crosses = true;
    if (VerticalRayOnUprightSegment(s, l, crosses)) {
      if (!crosses) return false;
      segmentUpright = false;
      rayUpright = true;
    }
  }
  float px;
  if (segmentUpright) {
    px = s.X1;
  } else if (rayUpright) {
    px = l.Ray.X;
  } else {
    px = static_cast<float>((m1 - l.Intercept) / (l.Slope - k1));
  }
  if (!(s.MinX <= px && px <= s.MaxX)) return false;
  if (std::fabs(static_cast<double>(s.ReducedAngle) - l.Reduced) < kAngleTolerance) return false;
  double wideY;
  if (segmentUpright) {
    wideY = l.Slope * static_cast<double>(s.X1) + l.Intercept;
  } else if (rayUpright) {
    wideY = k1 * static_cast<double>(l.Ray.X) + m1;
  } else {
    wideY = (m1 - l.Intercept) * k1 / (l.Slope - k1) + m1;
  }
  const float py = static_cast<float>(wideY);
  if (!(s.MinY <= py && py <= s.MaxY)) return false;
  x = px;
  y = py;
  return true;
}

/// The rest of NearerSegmentHit, for a crossing that lies on the segment.
bool KeepCrossing(const scene::TRayRec& r, float px, float py, float best, float& x, float& y,
                  float& d);

/// Step 1 of RayArcHit up to the sign of the discriminant D, which it
/// returns; t is set for a ray that is not upright.
inline float ArcDiscriminant(double cx, double cy, double radius, const RayLine& l, float& t) {
  if (l.Facts.Upright) {
    const double px = l.Ray.X;
    return static_cast<float>(4.0 * cy * cy -
                              4.0 * ((px - cx) * (px - cx) + cy * cy - radius * radius));
  }
  t = static_cast<float>(l.SlopeIntercept - l.Slope * cy - cx);
  const double dt = t;
  return static_cast<float>(
      4.0 * dt * dt -
      4.0 * l.ArcA * ((l.Intercept - cy) * (l.Intercept - cy) + cx * cx - radius * radius));
}

/// The rest of RayArcHit once D >= 0 (or NaN), counting only candidates
/// strictly nearer than `best` (all when best is 0); writes the point and its
/// distance for hitFound.
int32_t ArcPointsHit(float cx, float cy, float a0, float a1, const RayLine& l, float disc, float t,
                     float best, float& x, float& y, float& d);

/// The rest of NearerCircleHit once the ray's line meets the circle: its
/// crossings t = -b -+ sqrt(disc) along the ray from the start's offset
/// (ox, oy) to the centre.
bool CircleRootsHit(double radius, double ox, double oy, double b, double disc, const RayLine& ray,
                    float best, float& x, float& y, float& d, bool half, float facing,
                    double least);

/// The rest of NearerParabolaHit once its quadratic a t^2 + b t + c (a =
/// dw^2) has real roots: ow and dw are the start's and the direction's parts
/// across the axis.
bool ParabolaRootsHit(const ParabolaFrame& p, const RayLine& ray, double ow, double dw, double b,
                      double c, double disc, float best, float& x, float& y, float& d);

}  // namespace detail

inline bool NearerParabolaHit(const ParabolaFrame& p, const RayLine& ray, float best, float& x,
                              float& y, float& d) {
  if (!(p.Focal > 0) || !(p.HalfWidth > 0)) return false;
  const double ax = p.AxisX, ay = p.AxisY, focal = p.Focal;
  // The mirror's frame: u along the axis, w a quarter turn counter-clockwise.
  const double ox = ray.Ray.X - p.VertexX, oy = ray.Ray.Y - p.VertexY;
  const double ou = ox * ax + oy * ay, ow = oy * ax - ox * ay;
  const double du = ray.Cos * ax + ray.Sin * ay, dw = ray.Sin * ax - ray.Cos * ay;
  // (ow + t dw)^2 = 4 f (ou + t du): a t^2 + b t + c = 0.
  const double a = dw * dw;
  const double b = 2 * ow * dw - 4 * focal * du;
  const double c = ow * ow - 4 * focal * ou;
  const double disc = b * b - 4 * a * c;
  if (!(disc >= 0)) return false;
  return detail::ParabolaRootsHit(p, ray, ow, dw, b, c, disc, best, x, y, d);
}

inline bool NearerCircleHit(double cx, double cy, double radius, const RayLine& ray, float best,
                            float& x, float& y, float& d, bool half, float facing, double least) {
  // The line's distance from the centre against the radius, before anything
  // dearer: most curves a step tests lie off its line.
  const double ox = ray.Ray.X - cx, oy = ray.Ray.Y - cy;
  // |o + t u|^2 = radius^2: t^2 + 2 b t + c = 0.
  const double b = ox * ray.Cos + oy * ray.Sin;
  const double c = ox * ox + oy * oy - radius * radius;
  const double disc = b * b - c;
  if (!(disc >= 0) || !(radius > 0)) return false;
  return detail::CircleRootsHit(radius, ox, oy, b, disc, ray, best, x, y, d, half, facing, least);
}

inline bool NearerSegmentHit(const scene::TSegmentRec& s, const RayLine& ray, float best, float& x,
                             float& y, float& d) {
  float px, py;
  if (!detail::CrossingOnSegment(s, ray, px, py)) return false;
  return detail::KeepCrossing(ray.Ray, px, py, best, x, y, d);
}

inline bool NearerArcHit(float cx, float cy, float a0, float a1, float radius, const RayLine& ray,
                         float best, float& x, float& y, float& d) {
  float t = 0;
  const float disc = detail::ArcDiscriminant(cx, cy, radius, ray, t);
  if (disc < 0.0f) return false;
  return detail::ArcPointsHit(cx, cy, a0, a1, ray, disc, t, best, x, y, d) == hitFound;
}

}  // namespace geometry
