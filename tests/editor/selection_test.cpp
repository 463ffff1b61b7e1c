// Hit testing and selection: the order of the search, the hit zones of every
// kind, the handles and their ties, the marks and the angle read-out.
#include <gtest/gtest.h>

#include "editor/editing_keys.h"
#include "editor_bench.h"

namespace editor_test {
namespace {

using testing_support::CanvasCall;

void SetEnds(scene::TLightRec& r, float x1, float y1, float x2, float y2) {
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
}

// Stores the two corners as given, without sorting them, so a test can build a box whose first
// corner lies right of and below its second. The record type only needs fields X1 to Y2.
template <class Rec>
void SetBox(Rec& r, float x1, float y1, float x2, float y2) {
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
}

TEST(Selection, KindsAreSearchedInTheirFixedOrderAndOlderFirstWithinAKind) {
  EditorBench b;
  // The lights are added last and the quadrate first, so a search in the order of adding would
  // give the wrong answer at (200, 150), where two identical lights lie over the quadrate.
  SetBox(b.Add(b.s().Quadrates), 100, 100, 300, 300);
  SetBox(b.Add(b.s().PlaneMirrors), 150, 250, 250, 250);
  SetEnds(b.Add(b.s().Lights), 150, 150, 250, 150);
  SetEnds(b.Add(b.s().Lights), 150, 150, 250, 150);
  struct Case {
    int x, y, kind, index;
  };
  const Case cases[] = {
      {200, 150, scene::tlLight, 0},     // a light over a quadrate: the light, the older one
      {200, 250, scene::tlQuadrate, 0},  // a quadrate over a plane mirror: the quadrate
      {200, 200, scene::tlQuadrate, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    // Starts each click with nothing selected, because the handles of a selected instrument take
    // precedence over bodies.
    b.s().SelKind = 0;
    b.Click(c.x, c.y);
    EXPECT_EQ(b.s().SelKind, c.kind);
    scene::VisitList(b.s(), c.kind, [&](const auto& list) { EXPECT_EQ(list.Current, c.index); });
  }
}

TEST(Selection, BodyHitZonesOfEveryShape) {
  EditorBench b;
  auto& line = b.Add(b.s().Lines);
  line.X1 = 100, line.Y1 = 200, line.X2 = 200, line.Y2 = 200;  // 100 pixels long
  SetBox(b.Add(b.s().Remarks), 400, 100, 450, 120);
  auto& t = b.Add(b.s().Triangles);
  t.X1 = 300, t.Y1 = 300, t.X2 = 350, t.Y2 = 360, t.X3 = 250, t.Y3 = 360;
  auto& m = b.Add(b.s().ConvexMirrors);
  m.CenterX = 600, m.CenterY = 400, m.Radius = 50;
  m.StartAngle = -1.0472f, m.EndAngle = 1.0472f;  // the arc lies on the right
  scene::UpdateMirrorEnds(m);
  SetBox(b.Add(b.s().Quadrates), 500, 100, 600, 200);
  struct Case {
    int x, y, kind;  // 0: nothing hit
  };
  const Case cases[] = {
      {150, 207, scene::tlLine},
      {150, 193, scene::tlLine},
      {150, 208, 0},
      {150, 192, 0},
      {201, 200, 0},
      {425, 110, scene::tlRemark},
      {400, 110, 0},
      {425, 120, 0},
      {500, 150, 0},
      {501, 199, scene::tlQuadrate},
      {300, 340, scene::tlTriangle},
      {300, 290, 0},
      {600, 400, 0},                      // inside the circle, far from its line
      {659, 400, scene::tlConvexMirror},  // 9 pixels outside the drawn arc
      {660, 400, 0},
      // The circle where no arc is drawn selected the mirror from afar.
      {541, 400, 0},                      // 9 pixels outside the circle, opposite the arc
      {550, 400, 0},                      // on the circle, opposite the arc
      {617, 353, scene::tlConvexMirror},  // on the circle, 9 pixels beyond the arc's end
      {613, 352, 0},                      // on the circle, 13 pixels beyond it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    b.s().SelKind = 0;
    b.Click(c.x, c.y);
    EXPECT_EQ(b.s().SelKind, c.kind);
  }
}

// Catches a press on the row of a triangle's vertex that selected the triangle
// from far away, depending on the origin and the scale.
TEST(Selection, TriangleHitIsExactOnAVertexRowWhateverTheOrigin) {
  struct Case {
    int x, y, kind;
  };
  // The row y = 100 touches the triangle at its top vertex alone, so 599 misses and 600 hits. The
  // point (600, 160) lies on the lower edge, which counts as a hit, unlike the edges of a
  // quadrate.
  const Case cases[] = {
      {100, 100, 0},
      {599, 100, 0},
      {600, 100, scene::tlTriangle},
      {600, 160, scene::tlTriangle},
      {600, 130, scene::tlTriangle},
  };
  // The triangle and the clicks are in the same pixel coordinates in each frame, so the expected
  // answers do not change with the origin or the scale.
  const struct {
    int32_t originX, originY, scale;
  } frames[] = {{0, 0, 1}, {400, 300, 1}, {-123, 77, 2}, {799, 599, 7}};
  for (const auto& f : frames) {
    EditorBench b;
    b.s().OriginX = f.originX, b.s().OriginY = f.originY, b.s().Scale = f.scale;
    auto& t = b.Add(b.s().Triangles);
    t.X1 = 600, t.Y1 = 100, t.X2 = 650, t.Y2 = 160, t.X3 = 550, t.Y3 = 160;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " at origin (" << f.originX << ", "
                                      << f.originY << "), scale " << f.scale);
      b.s().SelKind = 0;
      b.Click(c.x, c.y);
      EXPECT_EQ(b.s().SelKind, c.kind);
    }
  }
}

TEST(Selection, ReversedQuadrateIsFoundOnlyThroughItsHandles) {
  EditorBench b;
  // X1 = 200 and X2 = 100, so the middle of the drawn shape counts as outside the body.
  SetBox(b.Add(b.s().Quadrates), 200, 200, 100, 100);
  b.Press(150, 150);
  EXPECT_EQ(b.s().SelKind, 0);
  b.Release(150, 150);
  // Selected by hand, since the press on its middle did not select it. The next press is 1 and 2
  // pixels from (X1, Y1), which is handle 1.
  b.s().SelKind = scene::tlQuadrate;
  b.Press(201, 202);
  EXPECT_EQ(b.s().DragMode, scene::Dragging::Handle);
  EXPECT_EQ(b.wb.words.HandleIndex, 1);
}

TEST(Selection, HandleReachesFourPixelsButNotFive) {
  struct Case {
    int x, y;
    scene::Dragging dragMode;
    int handle;
  };
  constexpr auto kHandle = scene::Dragging::Handle, kMoving = scene::Dragging::Moving;
  // The reach is measured on each axis separately: (104, 104) is more than 5 pixels from the end
  // along the diagonal and still takes the handle, while 5 pixels on one axis is too far. Those
  // misses are still close enough to the segment's body to begin a move.
  const Case cases[] = {
      {104, 104, kHandle, 1}, {96, 96, kHandle, 1},   {105, 104, kMoving, 0},
      {104, 105, kMoving, 0}, {196, 153, kHandle, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EditorBench b;
    SetEnds(b.Add(b.s().Lights), 100, 100, 200, 150);
    b.s().SelKind = scene::tlLight;
    b.Press(c.x, c.y);
    EXPECT_EQ(b.s().DragMode, c.dragMode);
    EXPECT_EQ(b.wb.words.HandleIndex, c.handle);
  }
}

TEST(Selection, HandleTiesAndTheGrabbedPoint) {
  {
    SCOPED_TRACE("segment ends 3 pixels apart: the second end wins");
    EditorBench b;
    SetEnds(b.Add(b.s().Lights), 100.7f, 100, 103, 100);
    b.s().SelKind = scene::tlLight;
    b.Press(101, 100);
    EXPECT_EQ(b.wb.words.HandleIndex, 2);
  }
  {
    SCOPED_TRACE("quadrate corners within reach of both: the first wins");
    EditorBench b;
    SetBox(b.Add(b.s().Quadrates), 100.6f, 100, 103, 200);
    b.s().SelKind = scene::tlQuadrate;
    b.Press(102, 101);
    EXPECT_EQ(b.wb.words.HandleIndex, 1);
    EXPECT_EQ(b.wb.words.AnchorX, 102);  // the press point
    EXPECT_EQ(b.wb.words.PrevX, 102);
    EXPECT_EQ(b.wb.words.DragDX, 2);  // off the handle's truncated pixel
    EXPECT_EQ(b.wb.words.DragDY, 1);
    EXPECT_TRUE(b.canvas.calls.empty());  // a handle grab draws nothing
  }
  {
    SCOPED_TRACE("inside a selected quadrate near a corner: the handle, not a move");
    EditorBench b;
    SetBox(b.Add(b.s().Quadrates), 100, 100, 200, 200);
    b.s().SelKind = scene::tlQuadrate;
    b.Press(103, 103);
    EXPECT_EQ(b.s().DragMode, scene::Dragging::Handle);
    EXPECT_EQ(b.wb.words.HandleIndex, 1);
  }
  {
    SCOPED_TRACE("spherical mirrors and remarks have no handles");
    EditorBench b;
    SetBox(b.Add(b.s().Remarks), 100, 100, 150, 120);
    b.s().SelKind = scene::tlRemark;
    b.Press(101, 101);
    EXPECT_EQ(b.s().DragMode, scene::Dragging::Moving);
  }
}

TEST(Selection, MarksAndTheAngleOfASegment) {
  EditorBench b;
  auto& line = b.Add(b.s().Lines);
  line.X1 = 100.6f, line.Y1 = 100, line.X2 = 100.6f, line.Y2 = 200;  // straight down
  b.Press(101, 150);
  EXPECT_EQ(b.shell.StatusText(2), "270.00");
  const auto marks = b.canvas.Only(CanvasCall::Rectangle);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].args, std::vector<int>({95, 95, 105, 105}));
  EXPECT_EQ(marks[1].args, std::vector<int>({95, 195, 105, 205}));
  EXPECT_EQ(marks[0].pen.Color, platform::clBlue);
  EXPECT_EQ(marks[0].pen.Mode, platform::PenMode::pmCopy);
  EXPECT_EQ(marks[0].brush.Style, platform::BrushStyle::bsSolid);
  // Left ready for the move outline.
  EXPECT_EQ(b.canvas.Pen.Mode, platform::PenMode::pmXor);
  EXPECT_EQ(b.canvas.Pen.Color, platform::clRed);
  EXPECT_EQ(b.canvas.Brush.Style, platform::BrushStyle::bsClear);
}

TEST(Selection, QuadrateSelectionLeavesTheAnglePanelAndMarksFourCorners) {
  EditorBench b;
  SetBox(b.Add(b.s().Quadrates), 100, 100, 200, 150);
  // A text no angle could produce, so any write to the panel by the press would be noticed.
  b.shell.SetStatusText(2, "before");
  b.Press(150, 120);
  EXPECT_EQ(b.shell.StatusText(2), "before");
  const auto marks = b.canvas.Only(CanvasCall::Rectangle);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[1].args, std::vector<int>({95, 145, 105, 155}));  // (X1, Y2)
  EXPECT_EQ(marks[2].args, std::vector<int>({195, 95, 205, 105}));  // (X2, Y1)
}

TEST(Selection, PressOnNothingClearsTheSelectionAndArms) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100, 100, 200, 100);
  b.s().SelKind = scene::tlLight;
  b.s().Tool = scene::tlLine;
  b.Press(400, 400);
  EXPECT_EQ(b.s().SelKind, 0);
  // The press that drops the old selection also starts the drawing with the current tool, so no
  // second press is needed.
  EXPECT_EQ(b.s().PlaceMode, scene::Placing::Drawing(scene::tlLine));
  EXPECT_EQ(b.wb.words.AnchorX, 400);
}

TEST(Selection, LeftPressEndsAWaitingRunAndARightPressDoesNot) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100, 100, 200, 100);
  b.s().SelKind = scene::tlLight;
  // Set by hand with no run in progress, so an end request can come only from the presses.
  b.wb.run.Running = true;
  b.Press(400, 400, MouseButton::Right);
  EXPECT_FALSE(b.wb.run.EndRequested);
  EXPECT_EQ(b.s().SelKind, scene::tlLight);  // a right press selects nothing
  // The right press still records where the mouse was, although it leaves the selection and the
  // run alone.
  EXPECT_EQ(b.wb.words.LastX, 400);
  b.Press(150, 100);
  EXPECT_TRUE(b.wb.run.EndRequested);
  // A left press sets both the request and the run state; the undo tests expect the same pair from
  // Undo and Redo.
  EXPECT_EQ(b.s().RunState, scene::RunMode::StopRequested);
}

/// Three lights from one start point, as a fan leaves them, and a line
/// crossing that point: four instruments under the press at (100, 100).
void FanAtOnePoint(EditorBench& b) {
  SetEnds(b.Add(b.s().Lights), 100, 100, 300, 100);
  SetEnds(b.Add(b.s().Lights), 100, 100, 300, 200);
  SetEnds(b.Add(b.s().Lights), 100, 100, 300, 0);
  auto& line = b.Add(b.s().Lines);
  line.X1 = 50, line.Y1 = 100, line.X2 = 150, line.Y2 = 100;
}

struct Picked {
  int kind, index;
};

std::vector<Picked> ClicksAt(EditorBench& b, int x, int y, int clicks) {
  std::vector<Picked> picked;
  for (int i = 0; i < clicks; ++i) {
    b.Click(x, y);
    int index = -1;
    scene::VisitList(b.s(), b.s().SelKind, [&](const auto& list) { index = list.Current; });
    picked.push_back({b.s().SelKind, index});
    EXPECT_EQ(b.shell.StatusText(3), std::to_string(i % 4 + 1) + " of 4 here") << "click " << i + 1;
  }
  return picked;
}

TEST(Selection, ClickingAgainAtOnePixelPicksTheNextThereAndRoundAgain) {
  EditorBench b;
  FanAtOnePoint(b);
  const std::vector<Picked> picked = ClicksAt(b, 100, 100, 5);
  const Picked expected[] = {{scene::tlLight, 0},
                             {scene::tlLight, 1},
                             {scene::tlLight, 2},
                             {scene::tlLine, 0},
                             {scene::tlLight, 0}};
  for (size_t i = 0; i < picked.size(); ++i) {
    EXPECT_EQ(picked[i].kind, expected[i].kind) << "click " << i + 1;
    EXPECT_EQ(picked[i].index, expected[i].index) << "click " << i + 1;
  }
}

TEST(Selection, AMoveOrAPressElsewhereStartsFromTheFirstAgain) {
  const struct {
    const char* between;
    bool moved;
  } cases[] = {{"a move away and back", true}, {"a press elsewhere", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.between);
    EditorBench b;
    FanAtOnePoint(b);
    // The first light and the line lie under (120, 100), away from any end.
    b.Click(120, 100);
    b.Click(120, 100);
    EXPECT_EQ(b.s().SelKind, scene::tlLine);
    if (c.moved) {
      b.Move(121, 100);
      b.Move(120, 100);
    } else {
      b.Click(600, 500);  // on nothing
    }
    b.Click(120, 100);
    EXPECT_EQ(b.s().SelKind, scene::tlLight);
    EXPECT_EQ(b.s().Lights.Current, 0);
    EXPECT_EQ(b.shell.StatusText(3), "1 of 2 here");
  }
}

TEST(Selection, AHandleOfTheSelectedIsGrabbedFirstThenTheNextIsPicked) {
  EditorBench b;
  FanAtOnePoint(b);
  b.Click(100, 100);  // the first light
  b.Press(100, 100);  // on its first end, where the others lie too: the next one
  EXPECT_EQ(b.s().DragMode, scene::Dragging::Moving);
  EXPECT_EQ(b.s().Lights.Current, 1);
  b.Release(100, 100);
  b.s().SelKind = scene::tlLight;
  b.s().Lights.Current = 0;
  b.wb.editing.Pick = {};
  b.Press(100, 100);  // the first press there: the handle as ever
  EXPECT_EQ(b.s().DragMode, scene::Dragging::Handle);
  EXPECT_EQ(b.wb.words.HandleIndex, 1);
}

TEST(Selection, ADoubleClickEditsTheInstrumentClickedOnNotTheNext) {
  EditorBench b;
  FanAtOnePoint(b);
  b.Click(100, 100);
  b.Click(100, 100);  // the second light
  b.shell.onInstrumentForm = [](dialogs::InstrumentForm&) {};
  // The double click's first press steps on; the double click itself and the
  // press that comes with it go back to the light clicked on.
  b.Press(100, 100);
  b.Release(100, 100);
  EXPECT_EQ(b.s().Lights.Current, 2);
  editor::DoubleClickProperties(b.wb, b.forms, b.canvas, b.shell);
  EXPECT_EQ(b.s().Lights.Current, 1);
  b.Press(100, 100);
  b.Release(100, 100);
  EXPECT_EQ(b.s().SelKind, scene::tlLight);
  EXPECT_EQ(b.s().Lights.Current, 1);
  EXPECT_EQ(b.shell.dialogCalls, 1);
}

TEST(Selection, OneInstrumentAloneUnderThePointerSaysNothing) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100, 100, 300, 100);
  b.Click(200, 100);
  b.Click(200, 100);
  EXPECT_EQ(b.s().Lights.Current, 0);
  EXPECT_EQ(b.shell.StatusText(3), "");
}

}  // namespace
}  // namespace editor_test
