// Live rays: which changes retrace, and the pictures of a retrace and of a
// drag's frames (the real record untouched until the release, the outline
// drawn once over the fresh picture, the canvas's pen kept).
#include "editor/live_rays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "editor/measuring.h"
#include "editor/multi_selection.h"
#include "editor/undo_commands.h"
#include "editor_bench.h"
#include "platform/headless.h"
#include "render/image_markers.h"

namespace editor_test {
namespace {

using editor::LiveAction;
using editor::LiveChange;
using editor::LiveState;
using testing_support::CanvasCall;

constexpr LiveState kOff{};
constexpr LiveState kOn{true};
constexpr LiveState kOnRunWaiting{true, true};
constexpr LiveState kOnFigure{true, false, true};
constexpr LiveState kOnDrag{true, false, false, true};
constexpr LiveState kOffRunWaiting{false, true};
constexpr LiveState kOffFigure{false, false, true};
constexpr LiveState kOffDrag{false, false, false, true};

TEST(LiveRays, WhichChangesRetrace) {
  struct Case {
    LiveChange change;
    LiveState state;
    LiveAction action;
  };
  const Case cases[] = {
      // Every change of the experiment, and whatever repainted the scene.
      {LiveChange::Release, kOn, LiveAction::Retrace},
      {LiveChange::Properties, kOn, LiveAction::Retrace},
      {LiveChange::Repaint, kOn, LiveAction::Retrace},
      {LiveChange::Repaint, kOnFigure, LiveAction::None},
      {LiveChange::Paste, kOn, LiveAction::Retrace},
      {LiveChange::Delete, kOn, LiveAction::Retrace},
      {LiveChange::Undo, kOn, LiveAction::Retrace},
      {LiveChange::Redo, kOn, LiveAction::Retrace},
      {LiveChange::Open, kOn, LiveAction::Retrace},
      {LiveChange::New, kOn, LiveAction::Retrace},
      {LiveChange::PressOnNothing, kOn, LiveAction::Retrace},
      {LiveChange::Undo, kOnDrag, LiveAction::Retrace},
      // Nothing in the experiment or on the picture changed.
      {LiveChange::Press, kOn, LiveAction::None},
      {LiveChange::PointerMove, kOn, LiveAction::None},
      {LiveChange::Copy, kOn, LiveAction::None},
      {LiveChange::Save, kOn, LiveAction::None},
      {LiveChange::RunControl, kOn, LiveAction::None},
      // A drag's every move.
      {LiveChange::DragMove, kOnDrag, LiveAction::DragFrame},
      {LiveChange::DragMove, kOn, LiveAction::None},
      {LiveChange::DragMove, kOffDrag, LiveAction::None},
      // Off: the program as it was.
      {LiveChange::Release, kOff, LiveAction::None},
      {LiveChange::Undo, kOff, LiveAction::None},
      {LiveChange::PressOnNothing, kOff, LiveAction::None},
      // A rubber band or New's cross-hair would be painted over.
      {LiveChange::New, kOnFigure, LiveAction::None},
      {LiveChange::Paste, kOnFigure, LiveAction::None},
      // The press armed the band after its repaint, before drawing any.
      {LiveChange::PressOnNothing, kOnFigure, LiveAction::Retrace},
      // A slow run's picture is its own until a change ends the run.
      {LiveChange::Release, kOnRunWaiting, LiveAction::None},
      {LiveChange::LiveRaysOn, kOnRunWaiting, LiveAction::None},
      {LiveChange::LiveRaysOff, kOffRunWaiting, LiveAction::None},
      // Run draws on the scene without live rays, so a slow run shows its steps.
      {LiveChange::RunStarts, kOn, LiveAction::RemoveRays},
      {LiveChange::RunStarts, kOnRunWaiting, LiveAction::RemoveRays},
      {LiveChange::RunStarts, kOff, LiveAction::None},
      {LiveChange::RunStarts, kOnFigure, LiveAction::None},
      // Turning live rays on and off.
      {LiveChange::LiveRaysOn, kOn, LiveAction::Retrace},
      {LiveChange::LiveRaysOn, kOnDrag, LiveAction::DragFrame},
      {LiveChange::LiveRaysOn, kOnFigure, LiveAction::None},
      {LiveChange::LiveRaysOff, kOff, LiveAction::RemoveRays},
      {LiveChange::LiveRaysOff, kOffDrag, LiveAction::RemoveRays},
      {LiveChange::LiveRaysOff, kOffFigure, LiveAction::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor::LiveActionFor(c.change, c.state), c.action)
        << "change " << static_cast<int>(c.change) << ", on " << c.state.LiveRaysOn << " run "
        << c.state.RunWaiting << " figure " << c.state.FigureHeld << " drag " << c.state.DragHeld;
  }
}

TEST(LiveRays, TheStateOfTheWorkbench) {
  struct Case {
    const char* what;
    scene::Placing placeMode;
    scene::Dragging dragMode;
    bool ignoreNextMove, running, endRequested;
    LiveState state;
  };
  using scene::Dragging, scene::Placing;
  const Case cases[] = {
      {"idle", Placing::None(), Dragging::None, false, false, false, kOn},
      {"moving", Placing::None(), Dragging::Moving, false, false, false, kOnDrag},
      {"a handle", Placing::None(), Dragging::Handle, false, false, false, kOnDrag},
      {"a grab after a double click", Placing::None(), Dragging::Moving, true, false, false, kOn},
      {"a rubber band", Placing::Drawing(scene::tlLight), Dragging::None, false, false, false,
       kOnFigure},
      {"the origin click", Placing::Origin(), Dragging::None, false, false, false, kOnFigure},
      {"a run waiting", Placing::None(), Dragging::None, false, true, false, kOnRunWaiting},
      {"a run ending", Placing::None(), Dragging::None, false, true, true, kOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::Workbench wb;
    wb.scene.PlaceMode = c.placeMode;
    wb.scene.DragMode = c.dragMode;
    wb.words.IgnoreNextMove = c.ignoreNextMove;
    wb.run.Running = c.running;
    wb.run.EndRequested = c.endRequested;
    const LiveState s = editor::LiveStateOf(wb, true);
    EXPECT_EQ(s.LiveRaysOn, true);
    EXPECT_EQ(s.RunWaiting, c.state.RunWaiting);
    EXPECT_EQ(s.FigureHeld, c.state.FigureHeld);
    EXPECT_EQ(s.DragHeld, c.state.DragHeld);
  }
}

TEST(LiveRays, APressRetracesOnlyWhenItRepainted) {
  struct Case {
    bool left;
    scene::Placing placeModeBefore;
    scene::Dragging dragModeAfter;
    LiveChange change;
  };
  using scene::Dragging, scene::Placing;
  const Case cases[] = {
      // selection cleared, repainted
      {true, Placing::None(), Dragging::None, LiveChange::PressOnNothing},
      {true, Placing::None(), Dragging::Moving, LiveChange::Press},  // grabbed: marks drawn
      {true, Placing::None(), Dragging::Handle, LiveChange::Press},  // a handle grabbed
      {true, Placing::Origin(), Dragging::None, LiveChange::Press},  // the origin click armed
      // a placement still pending
      {true, Placing::Drawing(scene::tlLine), Dragging::None, LiveChange::Press},
      {false, Placing::None(), Dragging::None, LiveChange::Press},  // a right press
  };
  for (const Case& c : cases) {
    scene::Scene after;
    after.DragMode = c.dragModeAfter;
    EXPECT_EQ(editor::PressChange(c.left, c.placeModeBefore, after), c.change)
        << c.left << " " << c.placeModeBefore.tool << " " << static_cast<int>(c.dragModeAfter);
  }
}

/// A white light along y = 100 from x 100 to 110, its ray heading right.
struct LiveBench : EditorBench {
  editor::LiveRays live;

  LiveBench() {
    s().OriginX = 400;
    s().OriginY = 300;
    auto& l = Add(s().Lights);
    l.X1 = 100, l.Y1 = 100, l.X2 = 110, l.Y2 = 100;
    l.IndexMultiple = 1;
    l.Red = l.Green = l.Blue = 255;
  }

  /// The lines drawn since `from`, as (x0, y0, x, y).
  std::vector<std::vector<int>> LinesSince(size_t from, platform::PenMode mode) const {
    std::vector<std::vector<int>> out;
    for (size_t i = from; i < canvas.calls.size(); ++i) {
      const CanvasCall& c = canvas.calls[i];
      if (c.op == CanvasCall::LineTo && c.pen.Mode == mode) out.push_back(c.args);
    }
    return out;
  }
  bool Drew(size_t from, std::vector<int> line, platform::PenMode mode) const {
    const auto lines = LinesSince(from, mode);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST(LiveRays, ADragFrameShowsTheRayWhereTheReleaseWouldPutTheLight) {
  LiveBench b;
  b.Press(105, 100);
  ASSERT_EQ(b.s().DragMode, scene::Dragging::Moving);
  const size_t before = b.canvas.calls.size();
  b.live.MouseMove(b.wb, b.canvas, b.shell, 105, 150);

  // The ray from the light's tip 50 pixels lower, 500 pixels long, in copy
  // mode; the outline once over it, in XOR; the record as it was.
  EXPECT_TRUE(b.Drew(before, {110, 150, 610, 150}, platform::PenMode::pmCopy));
  EXPECT_FALSE(b.Drew(before, {110, 100, 610, 100}, platform::PenMode::pmCopy));
  EXPECT_EQ(b.LinesSince(before, platform::PenMode::pmXor),
            (std::vector<std::vector<int>>{{100, 150, 110, 150}}));
  EXPECT_EQ(b.canvas.calls.back().pen.Mode, platform::PenMode::pmXor);
  EXPECT_EQ(b.s().Lights.Items[0].Y1, 100);
  EXPECT_EQ(b.wb.words.PrevY, 150);
  EXPECT_EQ(b.canvas.Pen.Mode, platform::PenMode::pmXor);
  EXPECT_EQ(b.shell.StatusText(1), "Y:150");
}

TEST(LiveRays, ADragOfManyFramesIsOneStep) {
  LiveBench b;
  b.wb.history.Reset(b.s());
  b.Press(105, 100);
  for (int y = 101; y <= 140; ++y) b.live.MouseMove(b.wb, b.canvas, b.shell, 105, y);
  editor::ReleaseAsStep(b.wb, b.forms, b.canvas, b.shell, MouseButton::Left, 105, 140);
  EXPECT_EQ(b.wb.history.UndoCount(), 1u);
  EXPECT_EQ(b.wb.history.UndoLabel(), editor::kStepMove);
  EXPECT_EQ(b.s().Lights.Items[0].Y1, 140);
}

TEST(LiveRays, AMoveAtTheSamePointDrawsNoFrame) {
  LiveBench b;
  b.Press(105, 100);
  b.live.MouseMove(b.wb, b.canvas, b.shell, 105, 150);
  const size_t before = b.canvas.calls.size();
  b.live.MouseMove(b.wb, b.canvas, b.shell, 105, 150);
  EXPECT_EQ(b.canvas.calls.size(), before);
}

TEST(LiveRays, MovesWithoutADragAreTheEditorsOwn) {
  LiveBench b;
  b.s().Tool = scene::tlLine;
  b.Press(300, 300);  // arms a line's rubber band
  const size_t before = b.canvas.calls.size();
  b.live.MouseMove(b.wb, b.canvas, b.shell, 320, 300);
  EXPECT_EQ(b.LinesSince(before, platform::PenMode::pmXor),
            (std::vector<std::vector<int>>{{300, 300, 300, 300}, {300, 300, 320, 300}}));
  EXPECT_EQ(b.LinesSince(before, platform::PenMode::pmCopy).size(), 0u);
}

TEST(LiveRays, ARetraceKeepsThePenTheEditorSetUp) {
  LiveBench b;
  b.Press(105, 100);  // the grab leaves the red XOR pen and a clear brush
  const platform::TPen pen = b.canvas.Pen;
  const size_t before = b.canvas.calls.size();
  b.live.Apply(LiveAction::Retrace, b.wb, b.canvas, b.shell);
  EXPECT_TRUE(b.Drew(before, {110, 100, 610, 100}, platform::PenMode::pmCopy));
  EXPECT_EQ(b.canvas.Pen.Mode, pen.Mode);
  EXPECT_EQ(b.canvas.Pen.Color, pen.Color);
  EXPECT_EQ(b.canvas.Brush.Style, platform::BrushStyle::bsClear);
}

TEST(LiveRays, ARetraceNeverWaitsNorChoosesTheArrow) {
  // A Run would wait at the hit in slow mode and press the arrow tool.
  LiveBench b;
  auto& m = b.Add(b.s().PlaneMirrors);
  m.X1 = 300, m.Y1 = 50, m.X2 = 300, m.Y2 = 150;
  b.s().SlowDelay = 100;
  b.s().Tool = scene::tlLight;
  b.shell.slowDown = true;
  const size_t before = b.canvas.calls.size();
  b.live.Apply(LiveAction::Retrace, b.wb, b.canvas, b.shell);
  EXPECT_TRUE(b.Drew(before, {110, 100, 300, 100}, platform::PenMode::pmCopy));
  EXPECT_EQ(b.shell.processCalls, 0);
  EXPECT_EQ(b.shell.arrowPresses, 0);
  EXPECT_EQ(b.s().Tool, scene::tlLight);
  EXPECT_EQ(b.s().RunState, scene::RunMode::Running);
}

TEST(LiveRays, ARetracesHitsAreTheMeasuringToolsSnapPoints) {
  // Shift snapped only to a Run's hits, not to those of the rays on show.
  LiveBench b;
  auto& m = b.Add(b.s().PlaneMirrors);
  m.X1 = 300, m.Y1 = 50, m.X2 = 300, m.Y2 = 150;
  b.live.Apply(LiveAction::Retrace, b.wb, b.canvas, b.shell);
  const std::vector<scene::PointD> points = editor::SnapPoints(b.wb);
  EXPECT_NE(std::find(points.begin(), points.end(), scene::PointD{300, 100}), points.end());
}

TEST(LiveRays, RaysRemovedDuringADragLeaveTheOutlineForTheNextMoveToErase) {
  LiveBench b;
  b.Press(105, 100);
  b.live.MouseMove(b.wb, b.canvas, b.shell, 105, 150);
  const size_t before = b.canvas.calls.size();
  b.live.Apply(LiveAction::RemoveRays, b.wb, b.canvas, b.shell);
  // The scene without rays: the light at its place, then the outline at 150.
  EXPECT_FALSE(b.Drew(before, {110, 100, 610, 100}, platform::PenMode::pmCopy));
  EXPECT_EQ(b.LinesSince(before, platform::PenMode::pmXor),
            (std::vector<std::vector<int>>{{100, 150, 110, 150}}));
  const size_t removed = b.canvas.calls.size();
  b.Move(105, 160);  // live rays off: the editor's own XOR feedback
  EXPECT_EQ(b.LinesSince(removed, platform::PenMode::pmXor),
            (std::vector<std::vector<int>>{{100, 150, 110, 150}, {100, 160, 110, 160}}));
}

TEST(LiveRays, TurningLiveRaysOnDuringADragShowsTheFrameWhereTheOutlineIs) {
  LiveBench b;
  b.Press(105, 100);
  b.Move(105, 130);  // live rays off so far: an XOR outline at 130
  const size_t before = b.canvas.calls.size();
  b.live.Apply(LiveAction::DragFrame, b.wb, b.canvas, b.shell);
  EXPECT_TRUE(b.Drew(before, {110, 130, 610, 130}, platform::PenMode::pmCopy));
  EXPECT_EQ(b.LinesSince(before, platform::PenMode::pmXor),
            (std::vector<std::vector<int>>{{100, 130, 110, 130}}));
}

// A frame showed the drag at the raw pointer: with Snap to Grid the release
// puts it on the grid, with Shift on the rounded direction; a move of several
// or of a beam showed only the grabbed light moved. Each frame must draw the
// picture (copy-mode lines) that the release at the same pointer gives.
TEST(LiveRays, AFrameDrawsWhatTheReleaseAtThatPointerGives) {
  struct Case {
    const char* name;
    std::function<void(LiveBench&)> setUp;  ///< then the press at (105, 100)
    editor::Modifiers mods;
    int x, y;
  };
  const auto secondLight = [](LiveBench& b) {
    auto& l = b.Add(b.s().Lights);
    l.X1 = 100, l.Y1 = 200, l.X2 = 110, l.Y2 = 210;
    l.IndexMultiple = 1;
    l.Red = 255;
  };
  const Case cases[] = {
      {"snap to grid", [](LiveBench& b) { b.s().SnapToGrid = true; }, {}, 117, 163},
      {"several",
       [&](LiveBench& b) {
         secondLight(b);
         editor::SelectItems(b.s(), {{scene::tlLight, 0}, {scene::tlLight, 1}});
       },
       {},
       131,
       147},
      {"shift on a handle",
       [](LiveBench& b) {
         b.Click(105, 100);  // select the light; the press below grabs its second end
         b.wb.words = {};
       },
       {true},
       160,
       127},
  };
  for (const Case& c : cases) {
    LiveBench b;
    c.setUp(b);
    if (std::string(c.name) == "shift on a handle") {
      b.Press(110, 100);
      ASSERT_EQ(b.s().DragMode, scene::Dragging::Handle) << c.name;
    } else {
      b.Press(105, 100);
      ASSERT_EQ(b.s().DragMode, scene::Dragging::Moving) << c.name;
    }
    const size_t frameStart = b.canvas.calls.size();
    b.live.MouseMove(b.wb, b.canvas, b.shell, c.x, c.y, c.mods);
    const auto frame = b.LinesSince(frameStart, platform::PenMode::pmCopy);
    editor::ReleaseOnSurface(b.wb, b.forms, b.canvas, b.shell, MouseButton::Left, c.x, c.y, c.mods);
    const size_t afterStart = b.canvas.calls.size();
    b.live.Apply(LiveAction::Retrace, b.wb, b.canvas, b.shell);
    EXPECT_EQ(frame, b.LinesSince(afterStart, platform::PenMode::pmCopy)) << c.name;
  }
}

// The live picture once lacked the image markers a fast Run draws after its rays.
TEST(LiveRays, ARetraceAndADragFrameMarkTheImagesAFastRunMarks) {
  LiveBench b;
  auto& second = b.Add(b.s().Lights);  // from the first light's start: one object point
  second.X1 = 100, second.Y1 = 100, second.X2 = 110, second.Y2 = 104;
  second.IndexMultiple = 1;
  second.Red = second.Green = second.Blue = 255;
  auto& lens = b.Add(b.s().ConvergingLenses);
  lens.X1 = 200, lens.Y1 = 20, lens.X2 = 200, lens.Y2 = 180;
  lens.FocalLength = 40;
  lens.Red = 255;
  // The markers' texts and places a fast Run of `s` leaves.
  const auto runMarks = [](const scene::Scene& s) {
    auto wb = std::make_unique<scene::Workbench>();
    wb->scene = s;
    testing_support::RecordingCanvas canvas;
    platform::HeadlessShell shell;
    render::RunAndMarkImages(*wb, canvas, shell);
    return canvas.calls;
  };
  const auto marks = [](const std::vector<CanvasCall>& calls, size_t from) {
    std::vector<std::pair<std::string, std::vector<int>>> out;
    for (size_t i = from; i < calls.size(); ++i) {
      if (calls[i].op == CanvasCall::TextOut && calls[i].text.find("image") != std::string::npos)
        out.push_back({calls[i].text, calls[i].args});
    }
    return out;
  };

  size_t from = b.canvas.calls.size();
  b.live.Apply(LiveAction::Retrace, b.wb, b.canvas, b.shell);
  const auto still = marks(b.canvas.calls, from);
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still[0].first, render::kRealImageText);
  EXPECT_EQ(still, marks(runMarks(b.s()), 0));

  // The lens dragged 30 pixels right: the frame marks the image it gives there.
  b.Press(200, 130);
  ASSERT_EQ(b.s().DragMode, scene::Dragging::Moving);
  from = b.canvas.calls.size();
  b.live.MouseMove(b.wb, b.canvas, b.shell, 230, 130);
  scene::Scene moved = b.s();
  moved.ConvergingLenses.Items[0].X1 = moved.ConvergingLenses.Items[0].X2 = 230;
  moved.DragMode = scene::Dragging::None;
  const auto dragged = marks(b.canvas.calls, from);
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_NE(dragged, still);
  EXPECT_EQ(dragged, marks(runMarks(moved), 0));
}

}  // namespace
}  // namespace editor_test
