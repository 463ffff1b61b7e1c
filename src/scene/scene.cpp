#include "scene/scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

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

int32_t DetectorBinCount(const TDetectorRec& d) {
  if (!(d.Bins >= kMinDetectorBins)) return kMinDetectorBins;
  if (!(d.Bins <= kMaxDetectorBins)) return kMaxDetectorBins;
  return static_cast<int32_t>(d.Bins);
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
  s.HideRays = false;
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

bool IsLocked(const Scene& s, int32_t kind, int32_t index) {
  bool locked = false;
  VisitList(s, kind, [&](const auto& list) {
    locked = index >= 0 && index < list.Count && index < kMaxPerKind && list.Items[index].Locked;
  });
  return locked;
}

bool AnyLocked(const Scene& s) {
  bool any = false;
  ForEachKind(s, [&](const auto& list, const KindFacts&) {
    for (int32_t i = 0; i < list.Count && i < kMaxPerKind && !any; ++i) any = list.Items[i].Locked;
  });
  return any;
}

int32_t UnlockAll(Scene& s) {
  int32_t freed = 0;
  ForEachKind(s, [&](auto& list, const KindFacts&) {
    // Only slots that hold a lock are written, so no room is taken for others.
    for (int32_t i = 0; i < list.Count && i < kMaxPerKind; ++i) {
      if (!std::as_const(list.Items)[i].Locked) continue;
      list.Items[i].Locked = false;
      ++freed;
    }
  });
  return freed;
}

bool ForgetLockedSelection(Scene& s) {
  if (s.SelKind <= 0) return false;
  int32_t current = 0;
  VisitList(s, s.SelKind, [&](const auto& list) { current = list.Current; });
  if (!IsLocked(s, s.SelKind, current)) return false;
  s.SelKind = 0;
  s.Selection.Count = 0;
  s.Selection.Primary = {};
  return true;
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

GapSpan GapSpanOf(const TApertureRec& a) {
  const double dx = static_cast<double>(a.X2) - a.X1, dy = static_cast<double>(a.Y2) - a.Y1;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return {};
  const double along =
      ((static_cast<double>(a.GapX) - a.X1) * dx + (static_cast<double>(a.GapY) - a.Y1) * dy) /
      (length * length);
  const double center = std::clamp(along, 0.0, 1.0);
  const double half = std::fabs(static_cast<double>(a.GapWidth)) / 2 / length;
  return {center, std::clamp(center - half, 0.0, 1.0), std::clamp(center + half, 0.0, 1.0)};
}

ArcPoint AlongAperture(const TApertureRec& a, double t) {
  return {a.X1 + t * (static_cast<double>(a.X2) - a.X1),
          a.Y1 + t * (static_cast<double>(a.Y2) - a.Y1)};
}

double ReflectedShare(const TBeamSplitterRec& r) {
  const float stored = r.Reflectance;
  if (!(stored > 0)) return 0;
  if (!(stored < 1)) return 1;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, stored);
  double share = stored;
  std::from_chars(text, written.ptr, share);
  return share;
}

ArcPoint ZeroEndOf(const TProtractorRec& p) {
  const double a = p.Angle, r = p.Radius;
  return {p.CenterX + r * std::cos(a), p.CenterY - r * std::sin(a)};
}

ArcPoint ParabolaPoint(const TParabolicMirrorRec& r, double w) {
  const double a = r.AxisAngle, f = r.FocalLength;
  const double u = f != 0 ? w * w / (4 * f) : 0;
  // Surface y runs down: the axis is (cos a, -sin a), its left (-sin a, -cos a).
  const double ax = std::cos(a), ay = -std::sin(a);
  return {r.VertexX + u * ax - w * ay, r.VertexY + u * ay + w * ax};
}

ArcPoint FocusOf(const TParabolicMirrorRec& r) {
  const double a = r.AxisAngle, f = r.FocalLength;
  return {r.VertexX + f * std::cos(a), r.VertexY - f * std::sin(a)};
}

RimEnds RimOf(const TParabolicMirrorRec& r) {
  const double half = static_cast<double>(r.Aperture) / 2;
  return {ParabolaPoint(r, -half), ParabolaPoint(r, half)};
}

void SetFocus(TParabolicMirrorRec& r, double fx, double fy) {
  const double dx = fx - r.VertexX, dy = r.VertexY - fy;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return;
  double axis = std::atan2(dy, dx);
  if (axis < 0) axis += 2 * std::numbers::pi;
  r.AxisAngle = static_cast<float>(axis);
  r.FocalLength = static_cast<float>(length);
}

}  // namespace scene
