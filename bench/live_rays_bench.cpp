// One mouse move of a drag with Live Rays on, on the full scene: the scene
// as the release would leave it, the rays of all thirty lights over it and
// the outline, beside the same frame without rays (the scene repainted with
// the instrument at the pointer, and the outline). The grabs are those of
// the editor's drag benchmark; "ratio" is the live frame over the frame
// without rays, to stay within 3. A second case drags a prism of flint glass
// under a white light of 64 wavelengths, every one of which the move
// re-steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "app/qt_canvas.h"
#include "editor/dragging.h"
#include "editor/live_rays.h"
#include "editor/selection.h"
#include "full_scene.h"
#include "paired_timing.h"
#include "platform/headless.h"
#include "render/redraw.h"

namespace bench {
namespace {

struct Grab {
  const char* name;
  int x, y;
};

// As in editor_bench.cpp: light 15 bounces in the first mirror box, block 0
// holds light 0, the last case drags the first end of plane mirror 29.
constexpr Grab kGrabs[] = {
    {"light", 66, 333},          {"quadrate", 24, 16},           {"triangle", 34, 180},
    {"concave_mirror", 20, 531}, {"plane_mirror_end", 796, 350},
};

struct LiveFixture {
  std::unique_ptr<scene::Workbench> wb = std::make_unique<scene::Workbench>();
  std::unique_ptr<scene::Workbench> work = std::make_unique<scene::Workbench>();
  app::QtCanvas canvas;
  platform::HeadlessShell shell;
  editor::LiveRays live;

  LiveFixture() { wb->scene = FullScene(); }
  explicit LiveFixture(const scene::Scene& s) { wb->scene = s; }

  /// Presses as the window would with Live Rays on; false when nothing was grabbed.
  bool Press(const Grab& grab) {
    live.Apply(editor::LiveAction::Retrace, *wb, canvas, shell);
    const bool handle = grab.name == std::string_view("plane_mirror_end");
    if (handle) {
      editor::SelectAt(*wb, canvas, shell, 796, 470);
      wb->scene.DragMode = scene::Dragging::None;
      canvas.Pen.Mode = platform::PenMode::pmCopy;
    }
    return editor::SelectAt(*wb, canvas, shell, grab.x, grab.y) &&
           wb->scene.DragMode == (handle ? scene::Dragging::Handle : scene::Dragging::Moving);
  }

  /// The frame of the same move without rays.
  void FrameWithoutRays(int x, int y) {
    const platform::TPen pen = canvas.Pen;
    const platform::TBrush brush = canvas.Brush;
    work->scene = wb->scene;
    work->words = wb->words;
    platform::NullCanvas nowhere;
    editor::FinishDrag(*work, nowhere, x, y);
    render::ReDraw(work->scene, canvas);
    canvas.Pen = pen;
    canvas.Brush = brush;
    editor::DrawDragOutline(*wb, canvas, shell, x, y);
  }
};

/// Times the frames of a drag that grabbed `grab`: the pointer wanders a few
/// pixels to and fro, as a hand does, and every frame moves the instrument.
void TimeDragFrames(benchmark::State& state, LiveFixture& f, const Grab& grab) {
  if (!f.Press(grab)) {
    state.SkipWithError("the press grabbed nothing");
    return;
  }
  int step = 0;
  const auto next = [&](int& x, int& y) {
    ++step;
    x = grab.x + 20 + (step % 8) - 4;
    y = grab.y + (step % 6) - 3;
  };
  int x, y;
  next(x, y);
  f.live.MouseMove(*f.wb, f.canvas, f.shell, x, y);  // the first frame steps every ray
  int stepped = 0, frames = 0;
  RunPaired(
      state, 3,
      [&] {
        next(x, y);
        f.live.MouseMove(*f.wb, f.canvas, f.shell, x, y);
        stepped += f.live.Trace().SteppedRays();
        ++frames;
      },
      [&] { f.FrameWithoutRays(x, y); });
  state.counters["rays_stepped"] = frames > 0 ? static_cast<double>(stepped) / frames : 0;
}

void BM_LiveDragFrame(benchmark::State& state) {
  const Grab& grab = kGrabs[state.range(0)];
  state.SetLabel(grab.name);
  LiveFixture f;
  TimeDragFrames(state, f, grab);
}
BENCHMARK(BM_LiveDragFrame)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// White light of the most wavelengths a light sends into an equilateral
/// prism of N-SF11, as in the white-light example.
scene::Scene WhiteBeamScene() {
  scene::Scene s;
  s.OriginX = 400;
  s.OriginY = 300;
  s.Scale = 1;
  scene::TLightRec& light = s.Lights.Items[s.Lights.Count++];
  light.X1 = 174, light.Y1 = 395, light.X2 = 224, light.Y2 = 362;
  light.IndexMultiple = 1;
  light.Red = light.Green = light.Blue = 255;
  light.Spectrum.Mode = scene::ColorMode::White;
  light.Spectrum.Count = scene::kMaxWhiteCount;
  scene::TTriangleRec& prism = s.Triangles.Items[s.Triangles.Count++];
  prism.X1 = 250, prism.Y1 = 400, prism.X2 = 450, prism.Y2 = 400, prism.X3 = 350,
  prism.Y3 = 226.79f;
  prism.RefractiveIndex = 1.78f;
  prism.Material.Law = scene::MaterialLaw::Preset;
  prism.Material.Preset = "N-SF11";
  prism.Red = 128, prism.Green = 200, prism.Blue = 255;
  return s;
}

void BM_LiveDragWhiteBeam(benchmark::State& state) {
  LiveFixture f(WhiteBeamScene());
  TimeDragFrames(state, f, Grab{"prism", 350, 350});
}
BENCHMARK(BM_LiveDragWhiteBeam)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
