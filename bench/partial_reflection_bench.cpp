// A fast run with partial reflections on beside the same scene's plain run:
// panes and prisms of glass and beam splitters lit by a row of lights. The
// run with partial reflections traces many more pieces (every branch), so
// "ratio" is the cost per traced piece, to stay within 2.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "optics/run_control.h"
#include "paired_timing.h"
#include "platform/headless.h"

namespace bench {
namespace {

/// Counts the travelled pieces of a run and draws nothing.
class TravelledPieces : public optics::PieceSink {
 public:
  void Take(const optics::Piece& piece) override {
    if (piece.Kind == optics::PieceKind::Travelled) ++count;
  }
  int64_t count = 0;
};

std::unique_ptr<scene::Workbench> Scene(bool fresnel) {
  auto wb = std::make_unique<scene::Workbench>();
  scene::Scene& s = wb->scene;
  s.Scale = 1;
  s.OriginX = 400;
  s.OriginY = 300;
  s.Fresnel = fresnel;
  for (int i = 0; i < 4; ++i) {
    auto& q = s.Quadrates.Items[s.Quadrates.Count++];
    q.X1 = static_cast<float>(200 + 120 * i), q.Y1 = 60;
    q.X2 = static_cast<float>(230 + 120 * i), q.Y2 = 540;
    q.RefractiveIndex = 1.5f;
    auto& t = s.Triangles.Items[s.Triangles.Count++];
    t.X1 = static_cast<float>(150 + 150 * i), t.Y1 = 580;
    t.X2 = static_cast<float>(220 + 150 * i), t.Y2 = 580;
    t.X3 = static_cast<float>(185 + 150 * i), t.Y3 = 540;
    t.RefractiveIndex = 1.6f;
  }
  for (int i = 0; i < 2; ++i) {
    auto& b = s.BeamSplitters.Items[s.BeamSplitters.Count++];
    b.X1 = static_cast<float>(640 + 60 * i), b.Y1 = 200;
    b.X2 = static_cast<float>(700 + 60 * i), b.Y2 = 400;
    b.Reflectance = 0.3f;
  }
  for (int k = 0; k < 24; ++k) {
    auto& l = s.Lights.Items[s.Lights.Count++];
    l.X1 = 20, l.Y1 = static_cast<float>(80 + 18 * k);
    l.X2 = 30, l.Y2 = static_cast<float>(80 + 18 * k + (k % 5) - 2);
    l.IndexMultiple = 1;
  }
  return wb;
}

void BM_PartialReflectionsPerPiece(benchmark::State& state) {
  auto split = Scene(true), plain = Scene(false);
  platform::HeadlessShell shell;
  TravelledPieces splitPieces, plainPieces;
  optics::RunOptions options;
  RunPaired(
      state, 2.0,
      [&] {
        splitPieces.count = 0;
        optics::Run(*split, splitPieces, shell, options);
      },
      [&] {
        plainPieces.count = 0;
        optics::Run(*plain, plainPieces, shell, options);
      });
  // The medians are of whole runs; per piece each is divided by its run's pieces.
  const double perSplit = state.counters["subject_us"] / static_cast<double>(splitPieces.count);
  const double perPlain = state.counters["baseline_us"] / static_cast<double>(plainPieces.count);
  state.counters["ratio"] = perPlain > 0 ? perSplit / perPlain : 0;
  state.counters["pieces"] = static_cast<double>(splitPieces.count);
  state.counters["baseline_pieces"] = static_cast<double>(plainPieces.count);
}
BENCHMARK(BM_PartialReflectionsPerPiece)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
