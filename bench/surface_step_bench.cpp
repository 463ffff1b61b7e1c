// One step's nearest-hit search among surfaces of the newer shapes beside the
// same number of plain segments: the edges of polygons of glass beside plane
// mirrors on the same lines, and curves (circles and semicircles of glass,
// spherical mirrors, thick lenses' faces, parabolic mirrors) beside plane
// mirrors on their chords. Both tables hold
// the same number of entries, so "ratio" is the cost per surface, to stay
// within 1.15. Then a live-rays frame of a 64-vertex polygon lit by a
// 360-ray point source, against the budget of an interactive frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "optics/live_trace.h"
#include "optics/ray_launch.h"
#include "optics/ray_step.h"
#include "paired_timing.h"
#include "platform/headless.h"

namespace bench {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
/// The surfaces of each table: 16 shapes of 16 edges, or 16 groups of curves.
constexpr int kShapes = 16, kEdges = 16;
/// Rays of one timed batch, aimed across the field in a fan.
constexpr int kRays = 64;

/// Where shape `i` of a 4 x 4 field sits (surface pixels).
double CentreX(int i) {
  return 100 + 180 * (i % 4);
}
double CentreY(int i) {
  return 80 + 140 * (i / 4);
}

std::unique_ptr<scene::Workbench> Bench() {
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene.Scale = 1;
  wb->scene.OriginX = 400;
  wb->scene.OriginY = 300;
  return wb;
}

void AddMirror(scene::Scene& s, double x1, double y1, double x2, double y2) {
  auto& m = s.PlaneMirrors.Items[s.PlaneMirrors.Count++];
  m.X1 = static_cast<float>(x1), m.Y1 = static_cast<float>(y1);
  m.X2 = static_cast<float>(x2), m.Y2 = static_cast<float>(y2);
}

/// The rays of a batch: from the left edge, spread over the field.
std::vector<scene::TRayRec> Rays(scene::Workbench& wb) {
  auto& l = wb.scene.Lights;
  l.Count = 0;
  for (int k = 0; k < kRays; ++k) {
    auto& light = l.Items[l.Count++];
    light.X1 = 0, light.Y1 = static_cast<float>(20 + 9 * k);
    light.X2 = 10, light.Y2 = static_cast<float>(20 + 9 * k + (k % 7) - 3);
    light.IndexMultiple = 1;
  }
  optics::BuildSegments(wb);
  optics::LaunchRays(wb);
  return {wb.sim.Rays.begin(), wb.sim.Rays.begin() + wb.sim.RayCount};
}

/// Searches the nearest hit of every ray of the batch.
void SearchAll(const scene::Workbench& wb, const std::vector<scene::TRayRec>& rays) {
  for (const scene::TRayRec& r : rays) benchmark::DoNotOptimize(optics::FindNearestHit(wb, r));
}

void BM_StepAmongPolygonEdges(benchmark::State& state) {
  auto polygons = Bench(), segments = Bench();
  for (int i = 0; i < kShapes; ++i) {
    auto& p = polygons->scene.PolygonGlasses.Items[polygons->scene.PolygonGlasses.Count++];
    p.RefractiveIndex = 1.5f;
    std::vector<std::pair<double, double>> corners;
    for (int k = 0; k < kEdges; ++k) {
      // A star of alternating radii: concave, as a fibre's outline is.
      const double a = kTurn * k / kEdges, r = k % 2 ? 30 : 55;
      corners.push_back({CentreX(i) + r * std::cos(a), CentreY(i) - r * std::sin(a)});
      p.Vertices.push_back(
          {static_cast<float>(corners.back().first), static_cast<float>(corners.back().second)});
    }
    for (int k = 0; k < kEdges; ++k) {
      const auto& a = corners[k];
      const auto& b = corners[(k + 1) % kEdges];
      AddMirror(segments->scene, a.first, a.second, b.first, b.second);
    }
  }
  const auto polygonRays = Rays(*polygons), segmentRays = Rays(*segments);
  RunPaired(
      state, 1.15, [&] { SearchAll(*polygons, polygonRays); },
      [&] { SearchAll(*segments, segmentRays); });
  state.counters["surfaces"] = polygons->sim.SegmentCount;
  state.counters["baseline_surfaces"] = segments->sim.SegmentCount;
}
BENCHMARK(BM_StepAmongPolygonEdges)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StepAmongArcs(benchmark::State& state) {
  auto arcs = Bench(), segments = Bench();
  scene::Scene& s = arcs->scene;
  // Round the field: circles, semicircles (two entries each) and concave
  // and convex mirrors, each a small shape; at its centre a thick lens and
  // beside it a parabolic mirror.
  for (int i = 0; i < kShapes; ++i) {
    auto& lens = s.ThickLenses.Items[s.ThickLenses.Count++];
    lens.CenterX = static_cast<float>(CentreX(i)), lens.CenterY = static_cast<float>(CentreY(i));
    lens.Radius1 = 20, lens.Radius2 = -20, lens.Thickness = 6, lens.Diameter = 14;
    lens.RefractiveIndex = 1.5f;
    auto& dish = s.ParabolicMirrors.Items[s.ParabolicMirrors.Count++];
    dish.VertexX = static_cast<float>(CentreX(i) + 20);
    dish.VertexY = static_cast<float>(CentreY(i) + 20);
    dish.AxisAngle = static_cast<float>(kTurn / 8), dish.FocalLength = 6, dish.Aperture = 16;
    for (int k = 0; k < kEdges / 4; ++k) {
      const double cx = CentreX(i) + 40 * std::cos(kTurn * k / 4);
      const double cy = CentreY(i) - 40 * std::sin(kTurn * k / 4);
      auto& c = s.CircleGlasses.Items[s.CircleGlasses.Count++];
      c.CenterX = static_cast<float>(cx), c.CenterY = static_cast<float>(cy), c.Radius = 8;
      c.RefractiveIndex = 1.5f;
      auto& h = s.SemicircleGlasses.Items[s.SemicircleGlasses.Count++];
      h.CenterX = static_cast<float>(cx + 12), h.CenterY = static_cast<float>(cy), h.Radius = 6;
      h.RefractiveIndex = 1.5f;
      for (auto* list : {&s.ConcaveMirrors, &s.ConvexMirrors}) {
        auto& m = list->Items[list->Count++];
        m.CenterX = static_cast<float>(cx), m.CenterY = static_cast<float>(cy + 14);
        m.Radius = 10, m.StartAngle = -0.6f, m.EndAngle = 0.6f;
        scene::UpdateMirrorEnds(m);
      }
    }
  }
  optics::BuildSegments(*arcs);
  // As many plain segments, each on its entry's chord or diameter.
  for (int32_t k = 0; k < arcs->sim.SegmentCount; ++k) {
    const scene::TSegmentRec& e = arcs->sim.Segments[k];
    AddMirror(segments->scene, scene::ToSurfaceX(s, e.X1), scene::ToSurfaceY(s, e.Y1),
              scene::ToSurfaceX(s, e.X2), scene::ToSurfaceY(s, e.Y2));
  }
  const auto arcRays = Rays(*arcs), segmentRays = Rays(*segments);
  RunPaired(
      state, 1.15, [&] { SearchAll(*arcs, arcRays); }, [&] { SearchAll(*segments, segmentRays); });
  state.counters["surfaces"] = arcs->sim.SegmentCount;
  state.counters["baseline_surfaces"] = segments->sim.SegmentCount;
}
BENCHMARK(BM_StepAmongArcs)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// A live-rays picture of a 64-vertex polygon lit by a 360-ray point source,
/// traced afresh as a drag's frame does, within a 30-frames-a-second budget.
void BM_LiveFramePolygonAndPointSource(benchmark::State& state) {
  auto wb = Bench();
  scene::Scene& s = wb->scene;
  auto& p = s.PolygonGlasses.Items[s.PolygonGlasses.Count++];
  p.RefractiveIndex = 1.5f;
  for (int k = 0; k < scene::kMaxPolygonVertices; ++k) {
    const double a = kTurn * k / scene::kMaxPolygonVertices, r = k % 2 ? 150 : 180;
    p.Vertices.push_back(
        {static_cast<float>(400 + r * std::cos(a)), static_cast<float>(300 - r * std::sin(a))});
  }
  auto& source = s.PointSources.Items[s.PointSources.Count++];
  source.CenterX = 400, source.CenterY = 300, source.Rays = 360;
  source.FromAngle = 0, source.ToAngle = static_cast<float>(kTurn);
  source.IndexMultiple = 1;
  source.Red = source.Green = source.Blue = 255;
  optics::LiveTrace trace;
  float x = 400;
  RunAgainstBudget(state, 1.0 / 30, [&] {
    // The source moves a pixel each frame, so every ray is traced again.
    x = x == 400 ? 401 : 400;
    source.CenterX = x;
    trace.Trace(*wb, 800, 600);
  });
  state.counters["rays"] = 360;
  state.counters["surfaces"] = scene::kMaxPolygonVertices;
}
BENCHMARK(BM_LiveFramePolygonAndPointSource)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
