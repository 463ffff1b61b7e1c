// The editor's work on the full scene while the user holds or presses the
// mouse: one move of a drag (erase the outline, draw it anew) and one press
// that searches the lists (SelectAt). Each must stay well under a millisecond;
// "ratio" is the median time over that millisecond.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "app/qt_canvas.h"
#include "editor/dragging.h"
#include "editor/selection.h"
#include "full_scene.h"
#include "paired_timing.h"
#include "platform/headless.h"
#include "render/redraw.h"

namespace bench {
namespace {

constexpr double kBudgetSeconds = 1e-3;

/// Where a press grabs an instrument of the full scene, and which.
struct Grab {
  const char* name;
  int x, y;
};

// The press points lie on the instruments' bodies; the last case grabs the
// first end of plane mirror 29 after selecting it, for a handle drag.
constexpr Grab kGrabs[] = {
    {"light", 66, 333},           // light 15, inside the first mirror box
    {"quadrate", 24, 16},         // block 0, clear of its light
    {"triangle", 34, 180},        // prism 0
    {"concave_mirror", 20, 531},  // the bottom of mirror 0's circle
    {"plane_mirror_end", 796, 350},
};

struct EditorFixture {
  std::unique_ptr<scene::Workbench> wb = std::make_unique<scene::Workbench>();
  app::QtCanvas canvas;
  platform::HeadlessShell shell;

  EditorFixture() {
    wb->scene = FullScene();
    render::ReDraw(wb->scene, canvas);
  }
};

void BM_DragMove(benchmark::State& state) {
  const Grab& grab = kGrabs[state.range(0)];
  state.SetLabel(grab.name);
  EditorFixture f;
  scene::Scene& s = f.wb->scene;
  const bool handle = grab.name == std::string_view("plane_mirror_end");
  if (handle) {
    // Select the mirror by its middle, release, then press on its first end.
    editor::SelectAt(*f.wb, f.canvas, f.shell, 796, 470);
    s.DragMode = scene::Dragging::None;
    f.canvas.Pen.Mode = platform::PenMode::pmCopy;
  }
  if (!editor::SelectAt(*f.wb, f.canvas, f.shell, grab.x, grab.y) ||
      s.DragMode != (handle ? scene::Dragging::Handle : scene::Dragging::Moving)) {
    state.SkipWithError("the press grabbed nothing");
    return;
  }
  int step = 0;
  RunAgainstBudget(state, kBudgetSeconds, [&] {
    // The pointer wanders a few pixels to and fro, as a hand does.
    ++step;
    const int dx = (step % 8) - 4, dy = (step % 6) - 3;
    editor::DragFeedback(*f.wb, f.canvas, f.shell, grab.x + 20 + dx, grab.y + dy);
  });
}
BENCHMARK(BM_DragMove)->DenseRange(0, 4)->UseManualTime();

void BM_SelectAt(benchmark::State& state) {
  EditorFixture f;
  scene::Scene& s = f.wb->scene;
  // Plane mirrors are searched last, and mirror 29 is the last of them: the
  // press tests every instrument of the scene before it finds one.
  bool grabbed = true;
  RunAgainstBudget(state, kBudgetSeconds, [&] {
    grabbed = editor::SelectAt(*f.wb, f.canvas, f.shell, 796, 470) &&
              s.SelKind == scene::tlPlaneMirror && s.PlaneMirrors.Current == 29 && grabbed;
    s.SelKind = 0;
    s.DragMode = scene::Dragging::None;
    f.canvas.Pen.Mode = platform::PenMode::pmCopy;
  });
  if (!grabbed) state.SkipWithError("the press did not find plane mirror 29");
}
BENCHMARK(BM_SelectAt)->UseManualTime();

}  // namespace
}  // namespace bench
