// A small workbench for the optics tests: a scene at Scale 1 with the origin at
// the surface's top-left corner (experiment y = -surface y), a recording canvas,
// a scripted shell (fast by default) and an observer that keeps the trace.
#pragma once

#include <vector>

#include "fake_shell.h"
#include "geometry/plane_geometry.h"
#include "optics/ray_launch.h"
#include "optics/run_control.h"
#include "recording_canvas.h"
#include "render/run_drawing.h"
#include "scene/workbench.h"

namespace optics_test {

// One hit as the observer saw it. The place is in the experiment frame, so surface y = 100 reads
// as -100 at Scale 1; angle and medium are the ray's own values after the hit, with medium -1 in
// air.
struct TraceHit {
  int32_t segment;
  float x, y;
  bool absorbed;
  float angle;
  int32_t medium;
};

struct TraceRay {
  scene::TRayRec launch;
  std::vector<TraceHit> hits;
  optics::RayEnd end = optics::RayEnd::Free;
};

class Recorder : public optics::RunObserver {
 public:
  void RayLaunched(int32_t, const scene::TRayRec& ray) override { rays.push_back({ray, {}}); }
  void RayHit(int32_t, const optics::Hit& h, const scene::TSegmentRec&,
              const scene::TRayRec& ray) override {
    rays.back().hits.push_back({h.Segment, h.X, h.Y, h.Absorbed(), ray.Angle, ray.Medium});
  }
  void RayEnded(int32_t, optics::RayEnd end) override { rays.back().end = end; }
  std::vector<TraceRay> rays;
};

struct Bench {
  scene::Workbench wb;
  testing_support::RecordingCanvas canvas;
  /// The run's pieces drawn on `canvas` as the window draws them.
  render::CanvasPieces pieces{canvas};
  testing_support::FakeShell shell;
  Recorder trace;

  Bench() {
    wb.scene.Scale = 1;
    wb.scene.SlowDelay = 100;
    shell.slowDown = false;
  }

  scene::TLightRec& Light(float x1, float y1, float x2, float y2, float multiple = 1) {
    auto& l = wb.scene.Lights.Items[wb.scene.Lights.Count++];
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    l.IndexMultiple = multiple;
    l.Red = 255;
    return l;
  }
  /// A white point source at (x, y) of `rays` rays from `from` to `to`
  /// (radians, counter-clockwise on the screen).
  scene::TPointSourceRec& PointSource(float x, float y, float rays, float from, float to,
                                      float multiple = 1) {
    auto& p = wb.scene.PointSources.Items[wb.scene.PointSources.Count++];
    p.CenterX = x, p.CenterY = y;
    p.Rays = rays;
    p.FromAngle = from, p.ToAngle = to;
    p.IndexMultiple = multiple;
    p.Red = p.Green = p.Blue = 255;
    return p;
  }
  void PlaneMirror(float x1, float y1, float x2, float y2) {
    auto& m = wb.scene.PlaneMirrors.Items[wb.scene.PlaneMirrors.Count++];
    m.X1 = x1, m.Y1 = y1, m.X2 = x2, m.Y2 = y2;
  }
  /// A beam splitter from (x1, y1) to (x2, y2) reflecting `reflectance` of a ray.
  void BeamSplitter(float x1, float y1, float x2, float y2, float reflectance) {
    auto& b = wb.scene.BeamSplitters.Items[wb.scene.BeamSplitters.Count++];
    b.X1 = x1, b.Y1 = y1, b.X2 = x2, b.Y2 = y2;
    b.Reflectance = reflectance;
  }
  void Quadrate(float x1, float y1, float x2, float y2, float index) {
    auto& q = wb.scene.Quadrates.Items[wb.scene.Quadrates.Count++];
    q.X1 = x1, q.Y1 = y1, q.X2 = x2, q.Y2 = y2;
    q.RefractiveIndex = index;
  }
  void Triangle(float x1, float y1, float x2, float y2, float x3, float y3, float index) {
    auto& t = wb.scene.Triangles.Items[wb.scene.Triangles.Count++];
    t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2, t.X3 = x3, t.Y3 = y3;
    t.RefractiveIndex = index;
  }
  void Circle(float cx, float cy, float radius, float index) {
    auto& c = wb.scene.CircleGlasses.Items[wb.scene.CircleGlasses.Count++];
    c.CenterX = cx, c.CenterY = cy, c.Radius = radius;
    c.RefractiveIndex = index;
  }
  void Semicircle(float cx, float cy, float radius, float facing, float index) {
    auto& c = wb.scene.SemicircleGlasses.Items[wb.scene.SemicircleGlasses.Count++];
    c.CenterX = cx, c.CenterY = cy, c.Radius = radius, c.Facing = facing;
    c.RefractiveIndex = index;
  }
  /// A thick lens about (cx, cy), its axis along `axis` (radians on the screen).
  scene::TThickLensRec& ThickLens(float cx, float cy, float axis, float r1, float r2,
                                  float thickness, float diameter, float index) {
    auto& c = wb.scene.ThickLenses.Items[wb.scene.ThickLenses.Count++];
    c.CenterX = cx, c.CenterY = cy, c.AxisAngle = axis;
    c.Radius1 = r1, c.Radius2 = r2, c.Thickness = thickness, c.Diameter = diameter;
    c.RefractiveIndex = index;
    return c;
  }
  /// A parabolic mirror with its vertex at (vx, vy), its axis towards
  /// `axis` (radians, counter-clockwise on the screen), in surface pixels.
  scene::TParabolicMirrorRec& ParabolicMirror(float vx, float vy, float axis, float focal,
                                              float aperture) {
    auto& m = wb.scene.ParabolicMirrors.Items[wb.scene.ParabolicMirrors.Count++];
    m.VertexX = vx, m.VertexY = vy, m.AxisAngle = axis;
    m.FocalLength = focal, m.Aperture = aperture;
    return m;
  }
  void Polygon(std::vector<scene::VertexPoint> vertices, float index) {
    auto& p = wb.scene.PolygonGlasses.Items[wb.scene.PolygonGlasses.Count++];
    p.Vertices = std::move(vertices);
    p.RefractiveIndex = index;
  }
  void Lens(bool converging, float x1, float y1, float x2, float y2, float focal) {
    auto& list = converging ? wb.scene.ConvergingLenses : wb.scene.DivergingLenses;
    auto& l = list.Items[list.Count++];
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    l.FocalLength = focal;
  }
  /// An ideal mirror from (x1, y1) to (x2, y2), reflecting on the right of
  /// that direction; `focal` is negative for a diverging one.
  void IdealMirror(float x1, float y1, float x2, float y2, float focal) {
    auto& m = wb.scene.IdealMirrors.Items[wb.scene.IdealMirrors.Count++];
    m.X1 = x1, m.Y1 = y1, m.X2 = x2, m.Y2 = y2;
    m.FocalLength = focal;
  }
  void SphereMirror(bool convex, float cx, float cy, float radius, float start, float end) {
    auto& list = convex ? wb.scene.ConvexMirrors : wb.scene.ConcaveMirrors;
    auto& m = list.Items[list.Count++];
    m.CenterX = cx, m.CenterY = cy, m.Radius = radius;
    m.StartAngle = start, m.EndAngle = end;
    scene::UpdateMirrorEnds(m);
  }

  /// A whole run with the trace recorder watching.
  void Run(int32_t cap = optics::kFastRunStepCap) {
    optics::RunOptions options;
    options.StepCap = cap;
    options.Observer = &trace;
    optics::Run(wb, pieces, shell, options);
  }
  /// The outgoing angles of ray i's hits.
  std::vector<float> Angles(size_t i = 0) const {
    std::vector<float> out;
    for (const auto& h : trace.rays.at(i).hits) out.push_back(h.angle);
    return out;
  }
};

inline double Degrees(double radians) {
  return radians * 180.0 / geometry::kPi;
}
inline float Radians(double degrees) {
  return static_cast<float>(degrees * geometry::kPi / 180.0);
}

}  // namespace optics_test
