#include "scene/scene.h"

#include <cmath>

namespace scene {

void UpdateMirrorEnds(TSphereMirrorRec& m) {
  const double r = m.Radius;
  m.StartX = static_cast<float>(std::cos(static_cast<double>(m.StartAngle)) * r + m.CenterX);
  m.StartY = static_cast<float>(m.CenterY - std::sin(static_cast<double>(m.StartAngle)) * r);
  m.EndX = static_cast<float>(std::cos(static_cast<double>(m.EndAngle)) * r + m.CenterX);
  m.EndY = static_cast<float>(m.CenterY - std::sin(static_cast<double>(m.EndAngle)) * r);
}

void ClearQj(Scene& s) {
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    VisitList(s, kind, [](auto& list) { list.Count = 0; });
  }
  s.SelKind = 0;
  s.Intro.clear();
}

bool HasList(int32_t kind) {
  return kind == tlLight || kind == tlQuadrate || kind == tlTriangle ||
         (kind >= tlConvergingLens && kind <= tlRemark);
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
