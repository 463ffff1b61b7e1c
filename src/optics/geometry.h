// Stateless plane geometry on 32-bit float coordinates, shared by the
// renderer, the editor, the Properties command and the simulation: direction
// angles, distances, lines in slope-intercept form, ray hits on segments and
// arcs, and the point-in-triangle test. The tolerances, the order of the
// comparisons and the rounding to float of every stored intermediate decide
// which hits a run finds, so they are kept exactly as documented here.
#pragma once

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

/// Whether the surface pixel (x, y) lies inside the triangle of the three
/// vertices (surface pixels, truncated toward zero to whole pixels), counted by
/// a ray towards growing experiment x that must cross exactly one edge.
bool PointInTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int32_t x,
                     int32_t y, int32_t originX, int32_t originY, int32_t scale);

/// A float coordinate truncated toward zero to a whole pixel; values beyond
/// the int range are clamped and NaN gives 0, so a damaged scene cannot make
/// the conversion undefined.
int ToPixel(double v);

}  // namespace optics
