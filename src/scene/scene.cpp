#include "scene/scene.h"

#include <cmath>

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

}  // namespace scene
