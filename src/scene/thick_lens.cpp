#include "scene/thick_lens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace scene {

namespace {

/// Where a face's vertex lies along the axis from the centre.
double VertexOffset(const TThickLensRec& r, bool second) {
  const double half = static_cast<double>(r.Thickness) / 2;
  return second ? half : -half;
}

LensFace FaceOf(const TThickLensRec& r, const LensFaces& f, double radius, bool second) {
  LensFace face;
  const double vertex = VertexOffset(r, second);
  const double h = f.HalfDiameter;
  const auto at = [&](double along, double across) {
    return ArcPoint{r.CenterX + along * f.AxisX + across * f.AcrossX,
                    r.CenterY + along * f.AxisY + across * f.AcrossY};
  };
  face.Top = at(vertex + SagOf(radius, h), h);
  face.Bottom = at(vertex + SagOf(radius, -h), -h);
  if (radius == 0) return face;
  face.Flat = false;
  const ArcPoint centre = at(vertex + radius, 0);
  face.CenterX = centre.x;
  face.CenterY = centre.y;
  face.Radius = std::fabs(radius);
  const double axis = static_cast<double>(r.AxisAngle);
  face.Facing = radius > 0 ? axis + std::numbers::pi : axis;
  face.Least = std::sqrt(std::max(0.0, radius * radius - h * h));
  return face;
}

/// The axial gap between the faces at `height` across the axis.
double GapAt(const TThickLensRec& r, double height) {
  return static_cast<double>(r.Thickness) + SagOf(r.Radius2, height) - SagOf(r.Radius1, height);
}

/// The integral of a face's sag over -h..h.
double SagIntegral(double radius, double h) {
  if (radius == 0) return 0;
  const double a = std::fabs(radius);
  const double root = std::sqrt(std::max(0.0, a * a - h * h));
  const double circle = h * root + a * a * std::asin(std::min(1.0, h / a));
  return 2 * h * radius - (radius > 0 ? circle : -circle);
}

}  // namespace

double SagOf(double radius, double height) {
  if (radius == 0) return 0;
  const double root = std::sqrt(std::max(0.0, radius * radius - height * height));
  return radius > 0 ? radius - root : radius + root;
}

LensFaces FacesOf(const TThickLensRec& r) {
  LensFaces f;
  const double axis = static_cast<double>(r.AxisAngle);
  // Surface y runs down: a screen angle's direction is (cos, -sin).
  f.AxisX = std::cos(axis);
  f.AxisY = -std::sin(axis);
  f.AcrossX = f.AxisY;
  f.AcrossY = -f.AxisX;
  f.HalfDiameter = static_cast<double>(r.Diameter) / 2;
  f.First = FaceOf(r, f, r.Radius1, false);
  f.Second = FaceOf(r, f, r.Radius2, true);
  return f;
}

bool LensHolds(const TThickLensRec& r, double x, double y) {
  const LensFaces f = FacesOf(r);
  const double dx = x - r.CenterX, dy = y - r.CenterY;
  const double along = dx * f.AxisX + dy * f.AxisY;
  const double across = dx * f.AcrossX + dy * f.AcrossY;
  if (!(std::fabs(across) < f.HalfDiameter)) return false;
  return along > VertexOffset(r, false) + SagOf(r.Radius1, across) &&
         along < VertexOffset(r, true) + SagOf(r.Radius2, across);
}

namespace {

double SegmentDistance(const ArcPoint& a, const ArcPoint& b, double x, double y) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double length2 = ex * ex + ey * ey;
  double t = length2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (a.x + t * ex), y - (a.y + t * ey));
}

double FaceDistance(const LensFace& f, double x, double y) {
  if (f.Flat) return SegmentDistance(f.Top, f.Bottom, x, y);
  const double dx = x - f.CenterX, dy = y - f.CenterY;
  const double distance = std::hypot(dx, dy);
  // Surface y runs down: the facing's direction is (cos, -sin).
  const double along = dx * std::cos(f.Facing) - dy * std::sin(f.Facing);
  if (distance > 0 && along * f.Radius >= f.Least * distance) return std::fabs(distance - f.Radius);
  return std::min(std::hypot(x - f.Top.x, y - f.Top.y), std::hypot(x - f.Bottom.x, y - f.Bottom.y));
}

}  // namespace

double LensEdgeDistance(const TThickLensRec& r, double x, double y) {
  const LensFaces f = FacesOf(r);
  return std::min({FaceDistance(f.First, x, y), FaceDistance(f.Second, x, y),
                   SegmentDistance(f.First.Top, f.Second.Top, x, y),
                   SegmentDistance(f.First.Bottom, f.Second.Bottom, x, y)});
}

double LensReach(const TThickLensRec& r) {
  const LensFaces f = FacesOf(r);
  double reach = 0;
  for (const ArcPoint& p : {f.First.Top, f.First.Bottom, f.Second.Top, f.Second.Bottom}) {
    reach = std::max(reach, std::hypot(p.x - r.CenterX, p.y - r.CenterY));
  }
  const double half = std::fabs(static_cast<double>(r.Thickness)) / 2;
  return std::max({reach, half, f.HalfDiameter});
}

double LensArea(const TThickLensRec& r) {
  const double h = static_cast<double>(r.Diameter) / 2;
  return 2 * h * static_cast<double>(r.Thickness) + SagIntegral(r.Radius2, h) -
         SagIntegral(r.Radius1, h);
}

LensFault CheckLens(const TThickLensRec& r) {
  if (!(r.Thickness > 0) || !(r.Diameter > 0)) return LensFault::NotPositive;
  const double h = static_cast<double>(r.Diameter) / 2;
  for (const float radius : {r.Radius1, r.Radius2}) {
    if (radius != 0 && !(h <= std::fabs(static_cast<double>(radius)))) return LensFault::TooWide;
  }
  // The faces may touch at the rim, nowhere inside it.
  constexpr int kSamples = 256;
  for (int k = 0; k < kSamples; ++k) {
    if (!(GapAt(r, h * k / kSamples) > 0)) return LensFault::FacesCross;
  }
  const double rimTolerance = 1e-6 * (h + std::fabs(static_cast<double>(r.Thickness)));
  if (!(GapAt(r, h) >= -rimTolerance)) return LensFault::FacesCross;
  return LensFault::Buildable;
}

double LensFocalLength(const TThickLensRec& r) {
  const double n = r.RefractiveIndex, d = r.Thickness;
  const double c1 = r.Radius1 == 0 ? 0 : 1 / static_cast<double>(r.Radius1);
  const double c2 = r.Radius2 == 0 ? 0 : 1 / static_cast<double>(r.Radius2);
  const double power = (n - 1) * (c1 - c2 + (n - 1) * d * c1 * c2 / n);
  if (power == 0) return std::numeric_limits<double>::infinity();
  return 1 / power;
}

std::array<ArcPoint, 3> LensHandlesOf(const TThickLensRec& r) {
  const LensFaces f = FacesOf(r);
  const double reach = std::fabs(static_cast<double>(r.Thickness)) / 2 + f.HalfDiameter / 2;
  return {ArcPoint{r.CenterX, r.CenterY},
          ArcPoint{r.CenterX + reach * f.AxisX, r.CenterY + reach * f.AxisY},
          ArcPoint{r.CenterX + f.HalfDiameter * f.AcrossX, r.CenterY + f.HalfDiameter * f.AcrossY}};
}

void SetLensShape(TThickLensRec& r, LensShape shape) {
  const double d = r.Diameter, h = d / 2;
  double r1 = d, r2 = -d;
  switch (shape) {
    case LensShape::Biconvex:
      break;
    case LensShape::Biconcave:
      r1 = -d, r2 = d;
      break;
    case LensShape::PlanoConvex:
      r2 = 0;
      break;
    case LensShape::Meniscus:
      r2 = 2 * d;
      break;
  }
  r.Radius1 = static_cast<float>(r1);
  r.Radius2 = static_cast<float>(r2);
  // The thinnest place: at the rim of a lens thicker in the middle, on the
  // axis of one thinner there.
  const double rimGap = SagOf(r2, h) - SagOf(r1, h);
  r.Thickness = static_cast<float>(d / 10 + std::max(0.0, -rimGap));
}

void SetLensAcross(TThickLensRec& r, double x1, double y1, double x2, double y2) {
  r.CenterX = static_cast<float>((x1 + x2) / 2);
  r.CenterY = static_cast<float>((y1 + y2) / 2);
  r.Diameter = static_cast<float>(std::hypot(x2 - x1, y2 - y1));
  double axis = std::atan2(y1 - y2, x2 - x1) - std::numbers::pi / 2;
  if (axis < 0) axis += 2 * std::numbers::pi;
  r.AxisAngle = static_cast<float>(axis);
  SetLensShape(r, LensShape::Biconvex);
}

}  // namespace scene
