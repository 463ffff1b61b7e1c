// The run inspector: stepping shows the trace up to the marked hit, marks go
// with the scene they belong to, and a press near a drawn piece picks its row.
#include "editor/ray_inspector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "fake_shell.h"
#include "optics/ledger_text.h"
#include "project_probe.h"
#include "recording_canvas.h"
#include "render/run_drawing.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

constexpr platform::TColor kFirstRay = platform::RGB(255, 0, 0);
constexpr platform::TColor kSecondRay = platform::RGB(0, 255, 0);

class Inspector : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::Scene& s = wb.scene;
    s.Scale = 1;
    // Light 1 goes right along y 300 to a mirror that sends it straight up;
    // light 2 runs along y 500 and meets nothing.
    auto& l1 = s.Lights.Items[s.Lights.Count++];
    l1 = {{}, 100, 300, 150, 300, 1, 255, 0, 0};
    auto& l2 = s.Lights.Items[s.Lights.Count++];
    l2 = {{}, 100, 500, 150, 500, 1, 0, 255, 0};
    auto& m = s.PlaneMirrors.Items[s.PlaneMirrors.Count++];
    m.X1 = 350, m.Y1 = 250, m.X2 = 250, m.Y2 = 350;
    RecordingCanvas scratch;
    render::CanvasPieces drawing(scratch);
    auto run = optics::RunRecorded(wb, drawing, shell);
    ASSERT_TRUE(run.has_value());
    inspector.Load(wb, std::move(*run));
    // Light 1: reflection, left; light 2: left.
    ASSERT_EQ(inspector.Rows().size(), 3u);
  }

  /// Ray lines drawn in a colour: those reaching right of the lights, whose
  /// own strokes (in the same colour) end at x 150.
  size_t LinesIn(platform::TColor color) const {
    size_t n = 0;
    for (const auto& c : canvas.Only(CanvasCall::LineTo)) {
      n += c.pen.Color == color && std::max(c.args[0], c.args[2]) > 160;
    }
    return n;
  }

  scene::Workbench wb;
  testing_support::FakeShell shell;
  RecordingCanvas canvas;
  editor::RayInspector inspector;
};

TEST_F(Inspector, SteppingDrawsTheTraceOnlyUpToTheMarkedHit) {
  EXPECT_EQ(inspector.StepForward(wb, canvas, '.'), 0u);
  // The repainted scene, then light 1 up to its hit: the piece and the dotted
  // backward extension in its colour, the normal in grey; nothing of light 2.
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].op, CanvasCall::Rectangle);  // the wipe
  EXPECT_EQ(LinesIn(kFirstRay), 2u);
  EXPECT_EQ(LinesIn(kSecondRay), 0u);
  EXPECT_EQ(canvas.Only(CanvasCall::Arc).size(), 2u);  // the readout of the hit

  canvas.calls.clear();
  EXPECT_EQ(inspector.StepForward(wb, canvas, '.'), 1u);
  EXPECT_EQ(LinesIn(kFirstRay), 3u);  // the free flight as well
  EXPECT_EQ(LinesIn(kSecondRay), 0u);

  canvas.calls.clear();
  EXPECT_EQ(inspector.StepForward(wb, canvas, '.'), 2u);
  EXPECT_EQ(inspector.StepForward(wb, canvas, '.'), 2u);
  canvas.calls.clear();
  EXPECT_EQ(inspector.StepForward(wb, canvas, '.'), 2u);  // stays on the last row
  EXPECT_EQ(LinesIn(kSecondRay), 1u);

  canvas.calls.clear();
  EXPECT_EQ(inspector.StepBack(wb, canvas, '.'), 1u);
  EXPECT_EQ(LinesIn(kSecondRay), 0u);

  canvas.calls.clear();
  EXPECT_TRUE(inspector.ShowAll(wb, canvas, '.'));
  EXPECT_FALSE(inspector.Limit().has_value());
  EXPECT_EQ(inspector.Marked(), 1u);
  EXPECT_EQ(LinesIn(kSecondRay), 1u);
}

TEST_F(Inspector, StepBackWithoutAMarkStartsAtTheEnd) {
  EXPECT_EQ(inspector.StepBack(wb, canvas, '.'), 2u);
}

TEST_F(Inspector, MarkingWithoutSteppingShowsEverything) {
  EXPECT_TRUE(inspector.Mark(wb, canvas, 0, '.'));
  EXPECT_FALSE(inspector.Limit().has_value());
  EXPECT_EQ(LinesIn(kSecondRay), 1u);
  canvas.calls.clear();
  EXPECT_TRUE(inspector.Mark(wb, canvas, std::nullopt, '.'));  // Escape
  EXPECT_TRUE(canvas.Only(CanvasCall::Arc).empty());
  EXPECT_EQ(LinesIn(kSecondRay), 1u);
}

TEST_F(Inspector, AChangedSceneIsNotShownWithTheOldTrace) {
  wb.scene.PlaneMirrors.Items[0].X1 += 10;
  EXPECT_FALSE(inspector.Showable(wb));
  EXPECT_FALSE(inspector.Mark(wb, canvas, 0, '.'));
  EXPECT_FALSE(inspector.StepBack(wb, canvas, '.').has_value());
  EXPECT_TRUE(canvas.calls.empty());
  // Moved back, the trace belongs to the scene again.
  wb.scene.PlaneMirrors.Items[0].X1 -= 10;
  EXPECT_TRUE(inspector.Showable(wb));
}

// Catches a trace shown over a scene whose screen or point source changed:
// the line format, which holds neither, took them for unchanged.
TEST_F(Inspector, AChangeToAKindOnlyFormat2HoldsIsAChangedScene) {
  const std::function<void(scene::Scene&)> changes[] = {
      [](scene::Scene& s) {
        auto& screen = s.Screens.Items[s.Screens.Count++];
        screen.X1 = 600, screen.Y1 = 100, screen.X2 = 600, screen.Y2 = 400;
      },
      [](scene::Scene& s) {
        auto& p = s.PointSources.Items[s.PointSources.Count++];
        p.CenterX = 500, p.CenterY = 200, p.Rays = 4, p.ToAngle = 6.2831855f;
      },
  };
  const scene::Scene traced = wb.scene;
  for (const auto& change : changes) {
    wb.scene = traced;
    change(wb.scene);
    EXPECT_FALSE(inspector.Showable(wb));
  }
}

TEST_F(Inspector, NothingIsShownDuringADragOrARun) {
  wb.scene.DragMode = scene::Dragging::Moving;
  EXPECT_FALSE(inspector.Showable(wb));
  wb.scene.DragMode = scene::Dragging::None;
  wb.run.Running = true;
  EXPECT_FALSE(inspector.Showable(wb));
}

TEST_F(Inspector, APressNearAPiecePicksTheRowOfItsHit) {
  // Light 1's first piece runs from (150, 300) to the mirror at (300, 300),
  // then it flies up from there; light 2 flies along y 500.
  EXPECT_EQ(inspector.RowAt(wb, 200, 302), 0u);
  EXPECT_EQ(inspector.RowAt(wb, 301, 200), 1u);
  EXPECT_EQ(inspector.RowAt(wb, 400, 497), 2u);
  EXPECT_FALSE(inspector.RowAt(wb, 200, 310).has_value());
  // Only what is drawn can be picked.
  inspector.StepForward(wb, canvas, '.');
  EXPECT_FALSE(inspector.RowAt(wb, 400, 500).has_value());
  EXPECT_EQ(inspector.RowAt(wb, 200, 300), 0u);
  // Another tool places instruments instead.
  wb.scene.Tool = scene::tlLine;
  EXPECT_FALSE(inspector.RowAt(wb, 200, 300).has_value());
}

TEST(RayInspectorOnDamagedFiles, EveryFuzzInputIsTabledSteppedAndPicked) {
  // Whatever the reader keeps of a damaged file (huge or non-finite values,
  // degenerate instruments) must tabulate, step and pick without a fault.
  const char* root = std::getenv("LUMIVEX_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  size_t files = 0;
  for (const char* folder : {"fuzz/corpus", "fuzz/crashes"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(root) / folder)) {
      if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      scene::Workbench wb;
      wb.scene = testing_support::StartScene();
      scene::ClearQj(wb.scene);
      project::ReadProject(bytes.str(), wb.scene);
      platform::NullCanvas canvas;
      render::CanvasPieces drawing(canvas);
      testing_support::FastRunShell shell;
      auto run = optics::RunRecorded(wb, drawing, shell, optics::RunOptions{50});
      ASSERT_TRUE(run.has_value());
      const std::string csv = optics::LedgerCsv(run->Rows);
      EXPECT_EQ(static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')),
                run->Rows.size() + 1);
      editor::RayInspector inspector;
      inspector.Load(wb, std::move(*run));
      for (size_t i = 0; i < inspector.Rows().size(); ++i) {
        ASSERT_EQ(inspector.StepForward(wb, canvas, '.'), i);
      }
      inspector.RowAt(wb, 400, 300);
    }
  }
  EXPECT_GT(files, 0u);
}

}  // namespace
