// Building the segment and ray tables at the start of a run.
#include "optics/ray_launch.h"

#include <algorithm>

#include "optics/geometry.h"
#include "optics/nearest_hit.h"

namespace optics {

namespace {

class SegmentAppender {
 public:
  explicit SegmentAppender(scene::Workbench& wb) : wb_(wb) { wb_.sim.SegmentCount = 0; }

  /// One entry from surface point (x1, y1) to (x2, y2). The table holds every
  /// surface of a full scene; the capacity check only guards a damaged count.
  void Add(float x1, float y1, float x2, float y2, int32_t kind, int32_t index) {
    auto& sim = wb_.sim;
    if (sim.SegmentCount >= scene::kMaxSegments) return;
    scene::TSegmentRec& e = sim.Segments[sim.SegmentCount++];
    const scene::Scene& s = wb_.scene;
    e.X1 = ExperimentX(s, x1);
    e.Y1 = ExperimentY(s, y1);
    e.X2 = ExperimentX(s, x2);
    e.Y2 = ExperimentY(s, y2);
    e.Angle = DirectionAngle(x1, y1, x2, y2);
    if (HasSlope(e.Angle)) LineThroughPoints(e.X1, e.Y1, e.X2, e.Y2, e.Slope, e.Intercept);
    e.Kind = kind;
    e.Index = index;
    PrepareSegment(e);
  }

 private:
  scene::Workbench& wb_;
};

template <class List>
int32_t CountOf(const List& list) {
  return std::clamp<int32_t>(list.Count, 0, scene::MaxPerKind);
}

}  // namespace

float ExperimentX(const scene::Scene& s, float x) {
  return static_cast<float>(scene::ToExperimentX(s, x));
}

float ExperimentY(const scene::Scene& s, float y) {
  return static_cast<float>(scene::ToExperimentY(s, y));
}

void BuildSegments(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  SegmentAppender add(wb);
  for (int32_t i = 0; i < CountOf(s.PlaneMirrors); ++i) {
    const auto& m = s.PlaneMirrors.Items[i];
    add.Add(m.X1, m.Y1, m.X2, m.Y2, scene::tlPlaneMirror, i);
  }
  for (int32_t i = 0; i < CountOf(s.Quadrates); ++i) {
    const auto& q = s.Quadrates.Items[i];
    add.Add(q.X1, q.Y1, q.X2, q.Y1, scene::tlQuadrate, i);
    add.Add(q.X2, q.Y2, q.X2, q.Y1, scene::tlQuadrate, i);
    add.Add(q.X1, q.Y2, q.X2, q.Y2, scene::tlQuadrate, i);
    add.Add(q.X1, q.Y2, q.X1, q.Y1, scene::tlQuadrate, i);
  }
  for (int32_t i = 0; i < CountOf(s.Triangles); ++i) {
    const auto& t = s.Triangles.Items[i];
    add.Add(t.X1, t.Y1, t.X2, t.Y2, scene::tlTriangle, i);
    add.Add(t.X1, t.Y1, t.X3, t.Y3, scene::tlTriangle, i);
    add.Add(t.X3, t.Y3, t.X2, t.Y2, scene::tlTriangle, i);
  }
  for (int32_t i = 0; i < CountOf(s.ConvergingLenses); ++i) {
    const auto& l = s.ConvergingLenses.Items[i];
    add.Add(l.X1, l.Y1, l.X2, l.Y2, scene::tlConvergingLens, i);
  }
  for (int32_t i = 0; i < CountOf(s.DivergingLenses); ++i) {
    const auto& l = s.DivergingLenses.Items[i];
    add.Add(l.X1, l.Y1, l.X2, l.Y2, scene::tlDivergingLens, i);
  }
  // The stepping meets the arcs themselves; the chords only hold the place.
  for (int32_t i = 0; i < CountOf(s.ConvexMirrors); ++i) {
    const auto& m = s.ConvexMirrors.Items[i];
    add.Add(m.StartX, m.StartY, m.EndX, m.EndY, scene::tlConvexMirror, i);
  }
  for (int32_t i = 0; i < CountOf(s.ConcaveMirrors); ++i) {
    const auto& m = s.ConcaveMirrors.Items[i];
    add.Add(m.StartX, m.StartY, m.EndX, m.EndY, scene::tlConcaveMirror, i);
  }
  PrepareHitSearch(wb);
}

void LaunchRays(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  auto& sim = wb.sim;
  sim.RayCount = std::min(CountOf(s.Lights), scene::kMaxRays);
  for (int32_t i = 0; i < sim.RayCount; ++i) {
    const scene::TLightRec& light = s.Lights.Items[i];
    scene::TRayRec& r = sim.Rays[i];
    r.X = ExperimentX(s, light.X2);
    r.Y = ExperimentY(s, light.Y2);
    r.IndexMultiple = light.IndexMultiple;
    r.Red = light.Red;
    r.Green = light.Green;
    r.Blue = light.Blue;
    r.Angle = DirectionAngle(light.X1, light.Y1, light.X2, light.Y2);
    if (HasSlope(r.Angle)) LineAtAngle(r.X, r.Y, r.Angle, r.Slope, r.Intercept);
    const StartMedium start = MediumAtStart(s, light);
    r.Medium = start.Kind == scene::tlSelect ? -1 : start.Kind;
  }
}

StartMedium MediumAtStart(const scene::Scene& s, const scene::TLightRec& light) {
  StartMedium found;
  for (int32_t q = 0; q < CountOf(s.Quadrates); ++q) {
    const auto& b = s.Quadrates.Items[q];
    if (light.X2 > b.X1 && light.X2 < b.X2 && light.Y2 > b.Y1 && light.Y2 < b.Y2) {
      found = {scene::tlQuadrate, q};
      break;
    }
  }
  const int32_t px = ToPixel(light.X2);
  const int32_t py = ToPixel(light.Y2);
  for (int32_t t = 0; t < CountOf(s.Triangles); ++t) {
    const auto& tr = s.Triangles.Items[t];
    if (PointInTriangle(tr.X1, tr.Y1, tr.X2, tr.Y2, tr.X3, tr.Y3, px, py)) {
      found = {scene::tlTriangle, t};
      break;
    }
  }
  return found;
}

}  // namespace optics
