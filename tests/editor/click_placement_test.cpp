// Placing a polygon of glass point by point: closing at the first point or by
// a double click, one undo step, Escape, refusals.
#include "editor/click_placement.h"
#include "editor/drag_offsets.h"

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/form_checks.h"
#include "editor/editing_keys.h"
#include "editor/undo_commands.h"
#include "editor_bench.h"

namespace {

using editor_test::EditorBench;

struct ClickBench : EditorBench {
  ClickBench() {
    wb.history.Reset(s());
    s().Tool = scene::tlPolygonGlass;
  }
  /// A click recorded as the window records its release.
  void Step(int x, int y) {
    Press(x, y);
    editor::ReleaseAsStep(wb, forms, canvas, shell, editor::MouseButton::Left, x, y);
  }
  /// The first click of a double click, then the double click and its second press and release.
  void DoubleClick(int x, int y) {
    Step(x, y);
    editor::DoubleClickAsStep(wb, forms, canvas, shell);
    Step(x, y);
  }
  const scene::TInstrumentList<scene::TPolygonGlassRec>& Polygons() { return s().PolygonGlasses; }
};

TEST(ClickPlacement, AClickOnTheFirstPointClosesTheOutlineAsOneStep) {
  ClickBench b;
  for (const auto& [x, y] : {std::pair{100, 100}, {200, 100}, {200, 200}, {100, 200}}) {
    b.Step(x, y);
    EXPECT_EQ(b.Polygons().Count, 0) << "nothing placed before the outline is closed";
    EXPECT_TRUE(editor::ClickPlacementUnderWay(b.wb));
  }
  b.Step(102, 98);  // within reach of the first point
  ASSERT_EQ(b.Polygons().Count, 1);
  const std::vector<scene::VertexPoint> square{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
  EXPECT_EQ(b.Polygons().Items[0].Vertices, square);
  EXPECT_EQ(b.s().SelKind, scene::tlPolygonGlass);
  EXPECT_EQ(b.s().Tool, scene::tlSelect);
  EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo Place Polygon Glass");
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_EQ(b.Polygons().Count, 0);
  EXPECT_FALSE(b.wb.history.CanUndo()) << "the clicks before the last made no steps";
}

TEST(ClickPlacement, ADoubleClickFinishesWithoutOpeningADialog) {
  ClickBench b;
  int dialogs = 0;
  b.shell.onInstrumentForm = [&](dialogs::InstrumentForm&) { ++dialogs; };
  b.Step(100, 100);
  b.Step(200, 120);
  b.DoubleClick(150, 200);
  ASSERT_EQ(b.Polygons().Count, 1);
  EXPECT_EQ(b.Polygons().Items[0].Vertices.size(), 3u) << "the double click's point once";
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo Place Polygon Glass");
}

// A double click on the point that had just closed the outline opened the
// Properties dialog of the new polygon.
TEST(ClickPlacement, ADoubleClickOnTheClosingPointOpensNoDialog) {
  ClickBench b;
  int dialogs = 0;
  b.shell.onInstrumentForm = [&](dialogs::InstrumentForm&) { ++dialogs; };
  b.Step(100, 100);
  b.Step(200, 120);
  b.Step(150, 200);
  b.DoubleClick(100, 100);
  EXPECT_EQ(b.Polygons().Count, 1);
  EXPECT_EQ(dialogs, 0);
}

TEST(ClickPlacement, EscapeAbandonsThePointsAndTheToolGoesBackToTheArrow) {
  ClickBench b;
  b.Step(100, 100);
  b.Step(200, 100);
  editor::EscapeKey(b.wb, b.canvas, b.shell);
  EXPECT_FALSE(editor::ClickPlacementUnderWay(b.wb));
  EXPECT_EQ(b.s().Tool, scene::tlSelect);
  b.s().Tool = scene::tlPolygonGlass;
  for (const auto& [x, y] : {std::pair{300, 300}, {400, 300}, {350, 400}, {300, 300}}) b.Step(x, y);
  ASSERT_EQ(b.Polygons().Count, 1);
  EXPECT_EQ(b.Polygons().Items[0].Vertices.front(), (scene::VertexPoint{300, 300}))
      << "the abandoned points are gone";
}

TEST(ClickPlacement, AnOutlineThatCrossesItselfOrHasTooFewPointsIsRefusedWithAMessage) {
  ClickBench b;
  for (const auto& [x, y] : {std::pair{100, 100}, {200, 200}, {200, 100}, {100, 200}, {100, 100}})
    b.Step(x, y);
  EXPECT_EQ(b.Polygons().Count, 0);
  ASSERT_EQ(b.shell.messages.size(), 1u);
  EXPECT_EQ(b.shell.messages[0], dialogs::kPolygonCrossesItself);
  EXPECT_FALSE(b.wb.history.CanUndo());

  b.s().Tool = scene::tlPolygonGlass;
  b.Step(100, 100);
  b.DoubleClick(200, 100);
  EXPECT_EQ(b.Polygons().Count, 0);
  ASSERT_EQ(b.shell.messages.size(), 2u);
  EXPECT_EQ(b.shell.messages[1], editor::kTooFewClicksMessage);
}

TEST(ClickPlacement, TheRubberLineRunsFromTheLastPointToThePointerAndBackToTheFirst) {
  ClickBench b;
  b.Step(100, 100);
  b.Step(200, 100);
  b.canvas.calls.clear();
  b.Move(150, 180);
  using testing_support::CanvasCall;
  std::vector<std::vector<int>> lines;
  for (const CanvasCall& c : b.canvas.Only(CanvasCall::LineTo)) lines.push_back(c.args);
  const std::vector<std::vector<int>> expected{{200, 100, 150, 180}, {150, 180, 100, 100}};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(b.canvas.Pen.Mode, platform::PenMode::pmXor);
}

}  // namespace

namespace {

// A move or paste far from the origin rounded every corner's x to one value,
// and the saved file then refused to open: the outline stays where it was.
TEST(PolygonMove, AMoveThatWouldFoldTheOutlineOntoItselfLeavesItWhereItWas) {
  scene::TPolygonGlassRec r;
  r.Vertices = {{100, 100}, {180, 100}, {140, 160}};
  const auto before = r.Vertices;
  editor::MoveRecordBy(r, 1.7e22, 0);
  EXPECT_EQ(r.Vertices, before);
  editor::MoveRecordBy(r, 10.5, -4);
  const std::vector<scene::VertexPoint> moved{{110.5f, 96}, {190.5f, 96}, {150.5f, 156}};
  EXPECT_EQ(r.Vertices, moved);
}

}  // namespace
