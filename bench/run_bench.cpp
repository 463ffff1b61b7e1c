// A fast run of the full scene (every trapped ray ends at the step cap),
// first on a canvas that draws nothing, beside a plain loop that does the
// same number of steps of the bare geometry; then on the Qt canvas, beside
// the same pieces painted straight with QPainter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/qt_canvas.h"
#include "full_scene.h"
#include "optics/ray_launch.h"
#include "optics/run_control.h"
#include "painter_replay.h"
#include "paired_timing.h"
#include "platform/headless.h"
#include "recording_canvas.h"
#include "render/redraw.h"
#include "render/run_drawing.h"

namespace bench {
namespace {

/// Counts the steps of a run: every hit, and every step that met nothing.
class StepCounter : public optics::RunObserver {
 public:
  void RayLaunched(int32_t, const scene::TRayRec&) override {}
  void RayHit(int32_t, const optics::Hit&, const scene::TSegmentRec&,
              const scene::TRayRec&) override {
    ++steps;
  }
  void RayEnded(int32_t, optics::RayEnd end) override {
    if (end == optics::RayEnd::Free) ++steps;
    if (end == optics::RayEnd::Limit) ++capped;
  }
  int64_t steps = 0;
  int capped = 0;
};

/// The bare geometry of a step: the ray's line against every surface's line
/// in double precision, the nearest crossing ahead kept, no rounding to float
/// and no test of the hit's direction. The ray then reflects off the surface
/// it hit, or starts again from the next light when it met nothing.
class PlainTracer {
 public:
  explicit PlainTracer(const scene::SimTables& sim) {
    for (int32_t k = 0; k < sim.SegmentCount; ++k) {
      const scene::TSegmentRec& s = sim.Segments[k];
      segments_.push_back(
          {s.X1, s.Y1, static_cast<double>(s.X2) - s.X1, static_cast<double>(s.Y2) - s.Y1});
    }
    for (int32_t i = 0; i < sim.RayCount; ++i) {
      const scene::TRayRec& r = sim.Rays[i];
      launches_.push_back({r.X, r.Y, std::cos(static_cast<double>(r.Angle)),
                           std::sin(static_cast<double>(r.Angle))});
    }
  }

  /// Makes `steps` steps; returns a checksum so that nothing is optimised away.
  double Trace(int64_t steps) const {
    size_t light = 0;
    Ray r = launches_[light];
    double sum = 0;
    for (int64_t n = 0; n < steps; ++n) {
      double best = std::numeric_limits<double>::infinity();
      const Segment* hit = nullptr;
      for (const Segment& s : segments_) {
        const double denom = r.dx * s.dy - r.dy * s.dx;
        if (denom == 0) continue;
        const double wx = s.x - r.x, wy = s.y - r.y;
        const double t = (wx * s.dy - wy * s.dx) / denom;
        const double u = (wx * r.dy - wy * r.dx) / denom;
        if (u >= 0 && u <= 1 && t > 1e-9 && t < best) {
          best = t;
          hit = &s;
        }
      }
      if (!hit) {
        light = (light + 1) % launches_.size();
        r = launches_[light];
        continue;
      }
      r.x += best * r.dx;
      r.y += best * r.dy;
      const double len2 = hit->dx * hit->dx + hit->dy * hit->dy;
      const double along = 2 * (r.dx * hit->dx + r.dy * hit->dy) / len2;
      r.dx = along * hit->dx - r.dx;
      r.dy = along * hit->dy - r.dy;
      sum += best;
    }
    return sum;
  }

 private:
  struct Segment {
    double x, y, dx, dy;
  };
  struct Ray {
    double x, y, dx, dy;
  };
  std::vector<Segment> segments_;
  std::vector<Ray> launches_;
};

struct RunFixture {
  std::unique_ptr<scene::Workbench> wb = std::make_unique<scene::Workbench>();
  platform::HeadlessShell shell;

  RunFixture() { wb->scene = FullScene(); }

  void Run(platform::Canvas& canvas, optics::RunObserver* observer = nullptr) {
    optics::RunOptions options;
    options.Observer = observer;
    render::RunOnCanvas(*wb, canvas, shell, options);
  }
};

void SetRunCounters(benchmark::State& state, const StepCounter& counter, const RunFixture& f) {
  state.counters["steps"] = static_cast<double>(counter.steps);
  state.counters["capped_rays"] = counter.capped;
  state.counters["surfaces"] = f.wb->sim.SegmentCount;
}

void BM_FastRun(benchmark::State& state) {
  RunFixture f;
  platform::NullCanvas canvas;
  StepCounter counter;
  f.Run(canvas, &counter);
  const PlainTracer plain(f.wb->sim);
  optics::BuildSegments(*f.wb);
  optics::LaunchRays(*f.wb);
  RunPaired(
      state, 2.0, [&] { f.Run(canvas); },
      [&] { benchmark::DoNotOptimize(plain.Trace(counter.steps)); });
  SetRunCounters(state, counter, f);
}
BENCHMARK(BM_FastRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FastRunDrawn(benchmark::State& state) {
  RunFixture f;
  app::QtCanvas canvas;
  render::ReDraw(f.wb->scene, canvas);
  testing_support::RecordingCanvas recorder(canvas.Width(), canvas.Height());
  StepCounter counter;
  f.Run(recorder, &counter);
  const PainterReplay replay(recorder.calls, canvas.Image());
  QImage image = canvas.Image().copy();
  RunPaired(
      state, 1.5, [&] { f.Run(canvas); }, [&] { replay.Draw(image); });
  SetRunCounters(state, counter, f);
  state.counters["lines"] = replay.Counts().lines;
}
BENCHMARK(BM_FastRunDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
