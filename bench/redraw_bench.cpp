// ReDraw of the full scene on the Qt canvas, beside its baseline: the same
// wipe, lines, boxes, ellipses, arcs and texts painted straight with QPainter.
#include <benchmark/benchmark.h>

#include "app/qt_canvas.h"
#include "full_scene.h"
#include "painter_replay.h"
#include "paired_timing.h"
#include "recording_canvas.h"
#include "render/redraw.h"

namespace bench {
namespace {

void BM_ReDraw(benchmark::State& state) {
  const scene::Scene s = FullScene();
  app::QtCanvas canvas;
  testing_support::RecordingCanvas recorder(canvas.Width(), canvas.Height());
  render::ReDraw(s, recorder);
  const PainterReplay replay(recorder.calls, canvas.Image());
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);

  RunPaired(
      state, 1.5, [&] { render::ReDraw(s, canvas); }, [&] { replay.Draw(image); });
  const CallCounts& n = replay.Counts();
  state.counters["lines"] = n.lines;
  state.counters["texts"] = n.texts;
  state.counters["figures"] = n.rectangles + n.ellipses + n.arcs;
}
BENCHMARK(BM_ReDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
