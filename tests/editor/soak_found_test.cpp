// Faults the random walk of tests/soak found, each reproduced by hand in the
// fewest actions.
#include <gtest/gtest.h>

#include <cfloat>

#include "editor/clipboard.h"
#include "editor/measuring.h"
#include "editor/multi_selection.h"
#include "editor/selection_commands.h"
#include "editor_bench.h"
#include "optics/ray_ledger.h"
#include "optics/run_control.h"
#include "project/file_commands.h"
#include "project/project_file.h"
#include "render/run_drawing.h"

namespace editor_test {
namespace {

struct FoundBench : EditorBench {
  FoundBench() { wb.history.Reset(wb.scene); }
  void Select(int32_t kind, int32_t index) {
    wb.scene.SelKind = kind;
    scene::VisitList(wb.scene, kind, [&](auto& list) { list.Current = index; });
  }
  bool Saves() const { return project::WriteProject(wb.scene, '.').Ok; }
};

// New while a handle was held left the drag armed: a later right click moved
// the end of whatever was selected by then to the click.
TEST(SoakFound, NewEndsTheDragTheMouseHolds) {
  FoundBench b;
  b.Add(b.s().Lines) = {"", 100, 100, 200, 100, 255, 255, 255};
  b.Select(scene::tlLine, 0);
  b.wb.history.Reset(b.s());
  b.Press(200, 100);  // the second end's handle
  ASSERT_EQ(b.s().DragMode, scene::Dragging::Handle);
  project::New(b.wb, b.canvas, b.shell);
  b.Release(300, 300);  // the origin click
  b.Draw(scene::tlLine, 100, 500, 150, 500);
  ASSERT_EQ(b.s().Lines.Count, 1);
  b.Click(400, 50, MouseButton::Right);
  const scene::TLineRec placed{"", 100, 500, 150, 500, 255, 255, 255};
  EXPECT_EQ(b.s().Lines.Items[0], placed);
}

// A click on a prism whose vertices lie at the ends of the float range moved
// it by the offset the pixel words could hold, and its far vertices became
// infinite: the experiment could no longer be saved.
TEST(SoakFound, AClickOnAPrismSpanningTheFloatRangeLeavesItSaveable) {
  FoundBench b;
  const scene::TTriangleRec prism{"",      400,  -FLT_MAX, 100, FLT_MAX, 700,
                                  FLT_MAX, 1.3f, 255,      255, 255};
  b.Add(b.s().Triangles) = prism;
  b.Click(400, 300);
  EXPECT_EQ(b.s().SelKind, scene::tlTriangle);
  EXPECT_EQ(b.s().Triangles.Items[0], prism);
  EXPECT_TRUE(b.Saves());
}

// A click on a block reaching beyond a billion pixels threw its corners to
// where the clamped offset and size put them.
TEST(SoakFound, AClickOnABlockBeyondThePixelRangeDoesNotMoveIt) {
  FoundBench b;
  const scene::TQuadrateRec block{"", -2e9f, 100, 500, 200, 1.3f, 255, 255, 255};
  b.Add(b.s().Quadrates) = block;
  b.Click(300, 150);
  EXPECT_EQ(b.s().SelKind, scene::tlQuadrate);
  EXPECT_EQ(b.s().Quadrates.Items[0], block);
}

// Pasting a line whose ends span the whole float range put its second end at
// infinity.
TEST(SoakFound, APasteThatWouldNotBeFiniteIsRefused) {
  FoundBench b;
  b.Add(b.s().Lines) = {"", -FLT_MAX, 100, FLT_MAX, 100, 255, 255, 255};
  b.Select(scene::tlLine, 0);
  editor::CopySelectedRecord(b.wb);
  b.Move(100, 100);
  editor::PasteClipboard(b.wb, b.canvas, b.shell);
  EXPECT_EQ(b.s().Lines.Count, 1);
  EXPECT_EQ(b.shell.messages, std::vector<std::string>{editor::kBeyondRangeMessage});
  EXPECT_TRUE(b.Saves());
}

// A release with the measuring tool, chosen while a move was held, left the
// move armed: the next click of the arrow on empty surface moved the line there.
TEST(SoakFound, AReleaseWithTheMeasuringToolEndsTheMoveItsPressBegan) {
  FoundBench b;
  b.Add(b.s().Lines) = {"", 100, 100, 200, 100, 255, 255, 255};
  b.wb.history.Reset(b.s());
  b.Press(150, 100);
  ASSERT_EQ(b.s().DragMode, scene::Dragging::Moving);
  b.Move(150, 120);
  b.s().Tool = editor::tlMeasure;
  b.Release(150, 120);
  EXPECT_EQ(b.s().DragMode, scene::Dragging::None);
  const scene::TLineRec afterRelease = b.s().Lines.Items[0];
  b.s().Tool = scene::tlSelect;
  b.Click(600, 500);
  EXPECT_EQ(b.s().Lines.Items[0], afterRelease);
}

// New during a slow run's wait ended the run, and the run still handed its
// rows to the ray table, which took them for the empty experiment New made.
TEST(SoakFound, ARunEndedByAChangeDuringItsWaitRecordsNoTable) {
  for (const bool change : {false, true}) {
    FoundBench b;
    b.Add(b.s().Lights) = {"", 100, 300, 200, 300, 1, 255, 255, 255};
    b.Add(b.s().PlaneMirrors) = {"", 500, 100, 500, 500, 255, 255, 255};
    b.s().SlowDelay = 5;
    b.wb.history.Reset(b.s());
    b.shell.slowDown = true;
    b.shell.onProcess = [&](int pass) {
      if (pass != 1) return;
      if (change) {
        project::New(b.wb, b.canvas, b.shell);
      } else {
        optics::Stop(b.wb);
      }
    };
    render::CanvasPieces drawing(b.canvas);
    const auto run = optics::RunRecorded(b.wb, drawing, b.shell);
    EXPECT_EQ(run.has_value(), !change) << (change ? "New" : "Stop");
  }
}

// Pasting several, one of them a line spanning the whole float range, put
// that line's second end at infinity: the experiment could no longer be saved.
TEST(SoakFound, APasteOfSeveralThatWouldNotBeFiniteIsRefused) {
  FoundBench b;
  b.Add(b.s().Lines) = {"", -FLT_MAX, 100, FLT_MAX, 100, 255, 255, 255};
  b.Add(b.s().Lines) = {"", 100, 200, 300, 200, 255, 255, 255};
  editor::SelectItems(b.s(), {{scene::tlLine, 0}, {scene::tlLine, 1}});
  editor::CopySelection(b.wb);
  ASSERT_TRUE(editor::HoldsSeveral(b.wb));
  b.Move(100, 100);
  editor::PasteCopies(b.wb, b.canvas, b.shell);
  EXPECT_EQ(b.s().Lines.Count, 2);
  EXPECT_EQ(b.shell.messages, std::vector<std::string>{editor::kBeyondRangeMessage});
  EXPECT_TRUE(b.Saves());
}

// Turning a line with an end at the corner of the float range put the other
// end at infinity.
TEST(SoakFound, ATurnThatWouldNotBeFiniteLeavesTheSegment) {
  FoundBench b;
  const scene::TLineRec line{"", -FLT_MAX, FLT_MAX, 100, 100, 255, 255, 255};
  b.Add(b.s().Lines) = line;
  b.Select(scene::tlLine, 0);
  editor::TurnSelection(b.wb, b.canvas, 1);
  EXPECT_EQ(b.s().Lines.Items[0], line);
  EXPECT_TRUE(b.Saves());
}

// Dragging a set by a prism whose first vertex lies beyond the pixel range
// moved the set by the clamped offset, some 3e38 pixels: the prism's far
// vertices became infinite and the experiment could no longer be saved.
TEST(SoakFound, DraggingASetByAPrismBeyondThePixelRangeMovesNothing) {
  FoundBench b;
  const scene::TTriangleRec prism{"",      400,  -FLT_MAX, 100, FLT_MAX, 700,
                                  FLT_MAX, 1.3f, 255,      255, 255};
  const scene::TLineRec line{"", 100, 500, 200, 500, 255, 255, 255};
  b.Add(b.s().Triangles) = prism;
  b.Add(b.s().Lines) = line;
  editor::SelectItems(b.s(), {{scene::tlTriangle, 0}, {scene::tlLine, 0}});
  b.Drag(400, 300, 460, 340);
  EXPECT_EQ(b.s().Triangles.Items[0], prism);
  EXPECT_EQ(b.s().Lines.Items[0], line);
  EXPECT_TRUE(b.Saves());
}

}  // namespace
}  // namespace editor_test
