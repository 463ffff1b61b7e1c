#include "scene/scene.h"

#include <cmath>
#include <numbers>

namespace scene {

ArcPoint MirrorPoint(const TSphereMirrorRec& m, float angle) {
  const double r = m.Radius;
  return {std::cos(static_cast<double>(angle)) * r + m.CenterX,
          m.CenterY - std::sin(static_cast<double>(angle)) * r};
}

void UpdateMirrorEnds(TSphereMirrorRec& m) {
  const ArcPoint start = MirrorPoint(m, m.StartAngle);
  const ArcPoint end = MirrorPoint(m, m.EndAngle);
  m.StartX = static_cast<float>(start.x);
  m.StartY = static_cast<float>(start.y);
  m.EndX = static_cast<float>(end.x);
  m.EndY = static_cast<float>(end.y);
}

int32_t SourceRayCount(const TPointSourceRec& p) {
  if (!(p.Rays >= kMinSourceRays)) return kMinSourceRays;
  if (!(p.Rays <= kMaxSourceRays)) return kMaxSourceRays;
  return static_cast<int32_t>(p.Rays);
}

double SourceRayAngle(const TPointSourceRec& p, int32_t k) {
  constexpr double kTurn = 2 * 3.14159265358979323846;
  const double from = p.FromAngle;
  const double to = p.ToAngle;
  const int32_t n = SourceRayCount(p);
  // The cone runs counter-clockwise from `from` to `to`; ends a whole turn
  // apart (or more) mean the full circle, whose last ray stops a step short of
  // the first.
  const double sweep = to - from;
  if (std::fabs(sweep) >= kTurn * (1 - 1e-7)) return from + kTurn * k / n;
  double span = std::fmod(sweep, kTurn);
  if (span < 0) span += kTurn;
  return from + span * k / (n - 1);
}

void ClearQj(Scene& s) {
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    VisitList(s, kind, [](auto& list) { list.Count = 0; });
  }
  s.SelKind = 0;
  s.Selection.Count = 0;
  s.Intro.clear();
  s.Fresnel = false;
  s.PowerThreshold = kDefaultPowerThreshold;
}

bool HasList(int32_t kind) {
  return std::apply([&](const auto&... row) { return ((row.kind == kind) || ...); }, kKindLists);
}

int32_t InstrumentCount(const Scene& s) {
  int32_t n = 0;
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    VisitList(s, kind, [&](const auto& list) { n += list.Count; });
  }
  return n;
}

double ToExperimentX(const Scene& s, double x) {
  return (x - s.OriginX) * static_cast<double>(s.Scale);
}
double ToExperimentY(const Scene& s, double y) {
  return (s.OriginY - y) * static_cast<double>(s.Scale);
}
double ToSurfaceX(const Scene& s, double u) {
  return u / s.Scale + s.OriginX;
}
double ToSurfaceY(const Scene& s, double v) {
  return s.OriginY - v / s.Scale;
}

DiameterEnds DiameterOf(const TSemicircleGlassRec& r) {
  const double cx = r.CenterX, cy = r.CenterY, radius = r.Radius;
  const double side = static_cast<double>(r.Facing) - std::numbers::pi / 2;
  // Surface y runs down: a screen angle's point is (cos, -sin) from the centre.
  const double ux = radius * std::cos(side), uy = -radius * std::sin(side);
  return {{cx + ux, cy + uy}, {cx - ux, cy - uy}};
}

void SetDiameter(TSemicircleGlassRec& r, double x1, double y1, double x2, double y2) {
  r.CenterX = static_cast<float>((x1 + x2) / 2);
  r.CenterY = static_cast<float>((y1 + y2) / 2);
  r.Radius = static_cast<float>(std::hypot(x2 - x1, y2 - y1) / 2);
  // The drawing direction as a screen angle, turned a quarter clockwise.
  double facing = std::atan2(y1 - y2, x2 - x1) - std::numbers::pi / 2;
  if (facing < 0) facing += 2 * std::numbers::pi;
  r.Facing = static_cast<float>(facing);
}

}  // namespace scene
