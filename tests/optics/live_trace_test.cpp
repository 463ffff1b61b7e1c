// The live trace against a fast run: the same lines, each drawn once at its
// last place; and the rays it keeps between traces against a trace made from
// nothing, over random scenes and random changes.
#include "optics/live_trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "fake_shell.h"
#include "full_scene.h"
#include "optics/run_control.h"
#include "optics_bench.h"
#include "recording_canvas.h"
#include "render/run_drawing.h"

namespace {

using Line = std::tuple<int, int, int, int, platform::TColor, platform::PenStyle>;

// Reads back each LineTo call as a tuple of its two ends, pen colour and pen style. Two lines
// count as the same only if all six values match, so a line drawn again from its other end is a
// different one.
std::vector<Line> LinesOf(const testing_support::RecordingCanvas& canvas) {
  std::vector<Line> lines;
  for (const auto& c : canvas.Only(testing_support::CanvasCall::LineTo)) {
    // With a copying pen a repeated line paints over the earlier one, so only its last place in
    // the order matters. The check is an EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    EXPECT_EQ(c.pen.Mode, platform::PenMode::pmCopy);
    lines.emplace_back(c.args[0], c.args[1], c.args[2], c.args[3], c.pen.Color, c.pen.Style);
  }
  return lines;
}

/// The lines of a fast run of the scene, as Run draws them.
std::vector<Line> FastRunLines(const scene::Scene& s) {
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = s;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;
  shell.slowDown = false;
  render::RunOnCanvas(*wb, canvas, shell);
  return LinesOf(canvas);
}

/// Only the last drawing of each line, in order.
std::vector<Line> LastDrawings(const std::vector<Line>& lines) {
  // Walking from the back, the first time a line turns up is its last drawing, and insert refuses
  // the earlier ones. The lines A B A C are kept as C A B.
  std::set<Line> later;
  std::vector<Line> kept;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (later.insert(*it).second) kept.push_back(*it);
  }
  // Turns the kept lines back into drawing order: C A B becomes B A C.
  return {kept.rbegin(), kept.rend()};
}

std::vector<Line> LiveLines(optics::LiveTrace& trace, const scene::Scene& s) {
  auto work = std::make_unique<scene::Workbench>();
  work->scene = s;
  testing_support::RecordingCanvas canvas;
  trace.Trace(*work, canvas.Width(), canvas.Height());
  render::DrawLivePicture(canvas, trace);
  return LinesOf(canvas);
}

/// A scene of the optics bench, for the small cases.
scene::Scene Prisms() {
  optics_test::Bench b;
  b.wb.scene.OriginX = 400;
  b.wb.scene.OriginY = 300;
  b.Triangle(300, 300, 400, 300, 350, 210, 1.5f);
  b.Light(100, 260, 200, 262).Green = 120;
  b.Light(100, 280, 200, 281, 1.05f);
  b.Lens(true, 500, 200, 500, 400, 60);
  b.Lens(false, 600, 200, 600, 400, 60);
  b.SphereMirror(false, 700, 300, 50, optics_test::Radians(120), optics_test::Radians(240));
  b.Quadrate(150, 400, 250, 450, 1.3f);
  // The ray starts at the light's second end, (180, 420), which lies inside the block from (150,
  // 400) to (250, 450), so this ray is launched within the medium.
  b.Light(120, 470, 180, 420);
  return b.wb.scene;
}

TEST(LiveTrace, DrawsTheLinesOfAFastRunEachOnceAtItsLastPlace) {
  // The empty scene covers the case without lights: both lists of lines are empty and no ray is
  // stepped.
  const scene::Scene scenes[] = {bench::FullScene(), Prisms(), scene::Scene{}};
  for (const scene::Scene& s : scenes) {
    optics::LiveTrace trace;
    const std::vector<Line> run = FastRunLines(s);
    const std::vector<Line> live = LiveLines(trace, s);
    EXPECT_EQ(live, LastDrawings(run));
    EXPECT_EQ(trace.SteppedRays(), s.Lights.Count);
  }
}

TEST(LiveTrace, WithPartialReflectionsDrawsTheFastRunsBranchesToo) {
  scene::Scene s = Prisms();
  s.Fresnel = true;
  s.Tool = scene::tlLight;
  optics::LiveTrace trace;
  const std::vector<Line> run = FastRunLines(s);
  // Twice: a second trace keeps nothing of the first that could be stale.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(LiveLines(trace, s), LastDrawings(run));
    EXPECT_GT(trace.SteppedRays(), s.Lights.Count) << "the parts split off are traced";
    EXPECT_EQ(trace.Paths().size(), static_cast<size_t>(trace.SteppedRays()));
  }
  auto work = std::make_unique<scene::Workbench>();
  work->scene = s;
  trace.Trace(*work, 800, 600);
  EXPECT_EQ(work->scene.Tool, scene::tlLight) << "the live trace leaves the tool alone";
}

TEST(LiveTrace, TheFullScenesTrappedRaysDrawFewDistinctLines) {
  // Thousands of pieces of the rays bouncing in the mirror boxes and blocks
  // fall on the same pixels; drawing each once is what makes a frame cheap.
  optics::LiveTrace trace;
  const scene::Scene s = bench::FullScene();
  // Multiplying the smaller side avoids the rounding of an integer division. A run that drew
  // nothing would fail too, since 0 is not less than 0.
  EXPECT_LT(LiveLines(trace, s).size() * 20, FastRunLines(s).size());
}

TEST(LiveTrace, LeavesTheSceneAsItWas) {
  auto work = std::make_unique<scene::Workbench>();
  work->scene = Prisms();
  work->scene.Tool = scene::tlLight;
  work->scene.RunState = scene::RunMode::Paused;
  testing_support::RecordingCanvas canvas;
  optics::LiveTrace trace;
  trace.Trace(*work, canvas.Width(), canvas.Height());
  EXPECT_EQ(work->scene.Tool, scene::tlLight);
  EXPECT_EQ(work->scene.RunState, scene::RunMode::Paused);
}

/// Moves every point of the instrument by (dx, dy).
template <class Rec>
void Shift(Rec& r, float dx, float dy) {
  if constexpr (std::is_same_v<Rec, scene::TSphereMirrorRec>) {
    r.CenterX += dx;
    r.CenterY += dy;
    // The mirror's end points follow from its centre, radius and angles; without this call they
    // would stay where the old centre put them.
    scene::UpdateMirrorEnds(r);
  } else {
    r.X1 += dx, r.Y1 += dy, r.X2 += dx, r.Y2 += dy;
    // The third corner must sit behind if constexpr, since this code is also instantiated for
    // records that have only two points.
    if constexpr (std::is_same_v<Rec, scene::TTriangleRec>) r.X3 += dx, r.Y3 += dy;
  }
}

struct Which {
  int32_t kind;
  int32_t index;
};

TEST(LiveTrace, StepsAnewOnlyTheRaysAChangeCanReach) {
  // Light 0 runs through the prism, light 1 below it through the block.
  const auto make = [] {
    optics_test::Bench b;
    b.wb.scene.OriginX = 400;
    b.wb.scene.OriginY = 300;
    b.Triangle(300, 300, 400, 300, 350, 210, 1.5f);
    b.Light(100, 270, 200, 270);
    b.Quadrate(300, 450, 400, 500, 1.5f);
    b.Light(100, 470, 200, 472);
    b.Light(100, 100, 200, 90);  // light 2 meets nothing
    return b.wb.scene;
  };
  struct Case {
    const char* change;
    void (*apply)(scene::Scene&);
    int32_t stepped;
  };
  // The last number is how many of the three rays the second draw steps. Moving the block up by
  // 390 puts it at y 60 to 110; light 2 passes x = 300 at y = 80 and now hits it, while light 1
  // loses it, so two rays are stepped. Moved down by 2000 it only leaves light 1's way. Origin and
  // scale concern every ray.
  const Case cases[] = {
      {"nothing", [](scene::Scene&) {}, 0},
      {"light 0 moved", [](scene::Scene& s) { Shift(s.Lights.Items[0], 0, 5); }, 1},
      {"light 1 recoloured", [](scene::Scene& s) { s.Lights.Items[1].Blue = 9; }, 1},
      {"prism moved", [](scene::Scene& s) { Shift(s.Triangles.Items[0], 3, 0); }, 1},
      {"prism's index", [](scene::Scene& s) { s.Triangles.Items[0].RefractiveIndex = 1.6f; }, 1},
      {"block moved into light 2's way",
       [](scene::Scene& s) { Shift(s.Quadrates.Items[0], 0, -390); }, 2},
      {"block moved far off", [](scene::Scene& s) { Shift(s.Quadrates.Items[0], 0, 2000); }, 1},
      {"origin moved", [](scene::Scene& s) { s.OriginX = 410; }, 3},
      {"scale", [](scene::Scene& s) { s.Scale = 2; }, 3},
      {"a mirror added",
       [](scene::Scene& s) {
         // Light 2 passes x = 700 at y = 40, clear of this mirror's span from 0 to 10, and is
         // still expected to be stepped: an added instrument renews all rays, whether they meet it
         // or not.
         auto& m = s.PlaneMirrors.Items[s.PlaneMirrors.Count++];
         m.X1 = 700, m.Y1 = 0, m.X2 = 700, m.Y2 = 10;
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    optics::LiveTrace trace;
    scene::Scene s = make();
    // This draw only fills the trace with the rays of the unchanged scene; its lines are not
    // needed.
    LiveLines(trace, s);
    c.apply(s);
    const std::vector<Line> kept = LiveLines(trace, s);
    EXPECT_EQ(trace.SteppedRays(), c.stepped);
    optics::LiveTrace fresh;
    // The count alone would not notice a kept ray that is out of date, so the lines are compared
    // with those of a trace that has kept nothing.
    EXPECT_EQ(kept, LiveLines(fresh, s));
  }
}

TEST(LiveTrace, AChangedMediumTheRayWasWeighedWithStepsItAgain) {
  // Catches kept rays that ignored a medium whose faces the path never met:
  // the tank the ray travels in, or a block touching the glass where the ray
  // enters both. The ray ends on a mirror's back inside the small block.
  const auto make = [] {
    optics_test::Bench b;
    b.Quadrate(100, 100, 700, 500, 1.33f);  // the tank
    b.Quadrate(300, 200, 500, 400, 1.5f);   // glass in it
    b.Quadrate(300, 230, 350, 260, 1.4f);   // a small block on the glass's left face
    b.PlaneMirror(320, 270, 320, 220);      // its back faces the ray
    b.Light(150, 329, 200, 300);            // starts in the water
    return b.wb.scene;
  };
  const struct {
    const char* change;
    void (*apply)(scene::Scene&);
  } cases[] = {
      {"the tank's index", [](scene::Scene& s) { s.Quadrates.Items[0].RefractiveIndex = 1.2f; }},
      {"the small block moved off", [](scene::Scene& s) { Shift(s.Quadrates.Items[2], 0, 300); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    optics::LiveTrace trace;
    scene::Scene s = make();
    const std::vector<Line> before = LiveLines(trace, s);
    c.apply(s);
    const std::vector<Line> kept = LiveLines(trace, s);
    EXPECT_EQ(trace.SteppedRays(), 1);
    EXPECT_NE(kept, before) << "the change turns the ray";
    optics::LiveTrace fresh;
    EXPECT_EQ(kept, LiveLines(fresh, s));
  }
}

/// A random scene crowded into the middle of the surface, so that rays meet
/// many surfaces and changes reach some of them.
scene::Scene RandomScene(std::mt19937& rng) {
  std::uniform_real_distribution<float> x(150, 650), y(100, 500), unit(0, 1);
  std::uniform_int_distribution<int> few(0, 3);
  optics_test::Bench b;
  b.wb.scene.OriginX = 400;
  b.wb.scene.OriginY = 300;
  const int lights = 2 + few(rng);
  for (int i = 0; i < lights; ++i) {
    const float x1 = x(rng), y1 = y(rng);
    // The second end lies within 5 pixels of the first in x and y, so the ray may head in any
    // direction.
    b.Light(x1, y1, x1 + 10 * (unit(rng) - 0.5f), y1 + 10 * (unit(rng) - 0.5f),
            1 + 0.1f * unit(rng));
  }
  // Setting n in the loop's initialiser draws it once; a call in the condition would draw a new
  // limit on each pass. There are 1 to 4 plane mirrors, while the kinds below may be absent.
  for (int i = 0, n = 1 + few(rng); i < n; ++i) b.PlaneMirror(x(rng), y(rng), x(rng), y(rng));
  for (int i = 0, n = few(rng); i < n; ++i) {
    const float x1 = x(rng), y1 = y(rng);
    b.Quadrate(x1, y1, x1 + 30 + 80 * unit(rng), y1 + 30 + 80 * unit(rng), 1 + unit(rng));
  }
  for (int i = 0, n = few(rng); i < n; ++i) {
    const float x1 = x(rng), y1 = y(rng);
    b.Triangle(x1, y1, x1 + 80, y1, x1 + 40, y1 - 70, 1 + unit(rng));
  }
  for (int i = 0, n = few(rng); i < n; ++i) {
    const float x1 = x(rng), y1 = y(rng);
    b.Lens(unit(rng) < 0.5f, x1, y1, x1 + 20 * unit(rng), y1 + 80, 20 + 80 * unit(rng));
  }
  for (int i = 0, n = few(rng); i < n; ++i) {
    // The arc starts at -60 degrees and ends between 60 and 180, so it spans direction zero.
    b.SphereMirror(unit(rng) < 0.5f, x(rng), y(rng), 20 + 60 * unit(rng), optics_test::Radians(-60),
                   optics_test::Radians(60 + 120 * unit(rng)));
  }
  return b.wb.scene;
}

/// One random change of the kind the editor and the dialogs make.
void RandomChange(scene::Scene& s, std::mt19937& rng) {
  std::uniform_real_distribution<float> step(-12, 12), unit(0, 1);
  std::uniform_int_distribution<int> kinds(0, 9);
  // Returns a random item among the first Count, or null for an empty list, where the range 0 to
  // -1 would be invalid for the distribution. The cast gives both returns the same type, as the
  // deduced return type requires. On null the change is simply left out.
  const auto pick = [&](auto& list) -> auto* {
    if (list.Count == 0) return static_cast<decltype(&list.Items[0])>(nullptr);
    return &list.Items[std::uniform_int_distribution<int>(0, list.Count - 1)(rng)];
  };
  switch (kinds(rng)) {
    case 0:
      if (auto* r = pick(s.Lights)) Shift(*r, step(rng), step(rng));
      break;
    case 1:
      if (auto* r = pick(s.PlaneMirrors)) Shift(*r, step(rng), step(rng));
      break;
    case 2:
      if (auto* r = pick(s.Quadrates)) Shift(*r, step(rng), step(rng));
      break;
    case 3:
      if (auto* r = pick(s.Triangles)) Shift(*r, step(rng), step(rng));
      break;
    case 4:
      if (auto* r = pick(s.ConvexMirrors)) Shift(*r, step(rng), step(rng));
      if (auto* r = pick(s.ConcaveMirrors)) r->EndAngle += 0.1f;
      break;
    case 5:
      if (auto* r = pick(s.ConvergingLenses)) r->FocalLength += step(rng);
      if (auto* r = pick(s.DivergingLenses)) Shift(*r, step(rng), 0);
      break;
    case 6:
      if (auto* r = pick(s.Quadrates)) r->RefractiveIndex = 1 + unit(rng);
      if (auto* r = pick(s.Triangles)) r->RefractiveIndex = 1 + unit(rng);
      break;
    case 7:
      if (auto* r = pick(s.Lights)) r->IndexMultiple = 1 + 0.1f * unit(rng);
      break;
    case 8:
      // A moved origin makes every ray step again, so it is kept rare: 0.1 times 0.3, about 3
      // changes in 100.
      if (unit(rng) < 0.3f) s.OriginX += 1;
      break;
    default:
      // A handle drag: one end of a mirror.
      if (auto* r = pick(s.PlaneMirrors)) r->X2 += step(rng);
      break;
  }
}

TEST(LiveTrace, KeptRaysDrawWhatATraceFromNothingDraws) {
  std::mt19937 rng(17);
  int32_t rays = 0, stepped = 0;
  for (int scene = 0; scene < 40; ++scene) {
    // The loop counter hides the namespace of the same name, but a name before :: is looked up
    // among namespaces and types only, so this still compiles.
    scene::Scene s = RandomScene(rng);
    // One trace lives through all 25 changes of its scene, so an error in what it keeps can also
    // surface several changes later.
    optics::LiveTrace trace;
    LiveLines(trace, s);
    for (int change = 0; change < 25; ++change) {
      RandomChange(s, rng);
      const std::vector<Line> kept = LiveLines(trace, s);
      optics::LiveTrace fresh;
      ASSERT_EQ(kept, LiveLines(fresh, s)) << "scene " << scene << ", change " << change;
      rays += s.Lights.Count;
      stepped += trace.SteppedRays();
    }
  }
  // Most changes leave most rays as they were: the kept rays were used.
  EXPECT_LT(stepped * 2, rays);
  // Without this, a counter stuck at zero would satisfy the check above.
  EXPECT_GT(stepped, 0);
}

TEST(LiveTrace, ForgetStepsEveryRayAgain) {
  optics::LiveTrace trace;
  const scene::Scene s = Prisms();
  LiveLines(trace, s);
  LiveLines(trace, s);
  // The second draw of an unchanged scene steps nothing, which proves that the trace held rays for
  // Forget to drop.
  EXPECT_EQ(trace.SteppedRays(), 0);
  trace.Forget();
  LiveLines(trace, s);
  EXPECT_EQ(trace.SteppedRays(), s.Lights.Count);
}

}  // namespace
