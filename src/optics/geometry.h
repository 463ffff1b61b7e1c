// Stateless plane geometry on 32-bit float coordinates, shared by the
// renderer, the editor, the Properties command and the simulation: direction
// angles, distances, lines in slope-intercept form, ray hits on segments and
// arcs, and the point-in-triangle test. The tolerances, the order of the
// comparisons and the rounding to float of every stored intermediate decide
// which hits a run finds, so they are kept exactly as documented here.
#pragma once

#include <cmath>
#include <cstdint>

#include "scene/workbench.h"

namespace optics {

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

/// Fills s.ReducedAngle and s.Upright from s.Angle; whoever sets or changes
/// a table entry's Angle calls it before the entry is stepped against.
void PrepareSegment(scene::TSegmentRec& s);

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

/// The step's test of one segment: true when RaySegmentHit(s, r) would give
/// hitFound at a point strictly nearer to the ray's start than `best` (any
/// distance when best is 0), with the point written to (x, y) and its
/// PointDistance from the start to d. Reads s's prepared ReducedAngle and
/// Upright; rf = AngleFactsOf(r.Angle).
inline bool NearerSegmentHit(const scene::TSegmentRec& s, const scene::TRayRec& r,
                             const AngleFacts& rf, float best, float& x, float& y, float& d);

/// The step's test of one arc, as NearerSegmentHit for RayArcHit.
bool NearerArcHit(float cx, float cy, float a0, float a1, float radius, const scene::TRayRec& r,
                  const AngleFacts& rf, float best, float& x, float& y, float& d);

/// Whether the surface pixel (x, y) lies inside the triangle of the three
/// vertices (surface pixels, truncated toward zero to whole pixels), counted by
/// a ray towards growing experiment x that must cross exactly one edge.
bool PointInTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int32_t x,
                     int32_t y, int32_t originX, int32_t originY, int32_t scale);

/// A float coordinate truncated toward zero to a whole pixel; values beyond
/// the int range are clamped and NaN gives 0, so a damaged scene cannot make
/// the conversion undefined.
int ToPixel(double v);

namespace detail {

/// Steps 1 and 2 of RaySegmentHit: the crossing of the two lines, when they are
/// not parallel and it lies on the segment (end points included). sf holds the
/// segment's angle facts, rf the ray's. Inline, because a step asks it of
/// every surface: the crossing's x is worked out in both forms and one is
/// chosen, so that nothing waits on a branch before the range test, and its y
/// only for a crossing within the x range.
inline bool CrossingOnSegment(const scene::TSegmentRec& s, const AngleFacts& sf,
                              const scene::TRayRec& r, const AngleFacts& rf, float& x, float& y) {
  const double k1 = s.Slope, m1 = s.Intercept;
  const double k2 = r.Slope, m2 = r.Intercept;
  const bool parallel = std::fabs(static_cast<double>(sf.Reduced) - rf.Reduced) < kAngleTolerance;
  const bool rayUpright = !sf.Upright && rf.Upright;
  const float sloped = static_cast<float>((m1 - m2) / (k2 - k1));
  const float px = sf.Upright ? s.X1 : rayUpright ? r.X : sloped;
  const bool inX = ((s.X1 <= px) & (px <= s.X2)) | ((s.X2 <= px) & (px <= s.X1));
  if (parallel | !inX) return false;
  double wideY;
  if (sf.Upright) {
    wideY = k2 * static_cast<double>(s.X1) + m2;
  } else if (rayUpright) {
    wideY = k1 * static_cast<double>(r.X) + m1;
  } else {
    wideY = (m1 - m2) * k1 / (k2 - k1) + m1;
  }
  const float py = static_cast<float>(wideY);
  const bool inY = (s.Y1 <= py && py <= s.Y2) || (s.Y2 <= py && py <= s.Y1);
  if (!inY) return false;
  x = px;
  y = py;
  return true;
}

/// The rest of NearerSegmentHit, for the few crossings that lie on the segment.
bool KeepCrossing(const scene::TRayRec& r, float px, float py, float best, float& x, float& y,
                  float& d);

}  // namespace detail

inline bool NearerSegmentHit(const scene::TSegmentRec& s, const scene::TRayRec& r,
                             const AngleFacts& rf, float best, float& x, float& y, float& d) {
  float px, py;
  if (!detail::CrossingOnSegment(s, {s.ReducedAngle, s.Upright}, r, rf, px, py)) return false;
  return detail::KeepCrossing(r, px, py, best, x, y, d);
}

}  // namespace optics
