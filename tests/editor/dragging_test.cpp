// Dragging: moves and handle drags written at the release, their XOR outlines
// drawn from the values frozen at the press, the pointer read-out and the
// double-click guard.
#include <gtest/gtest.h>

#include <cmath>

#include "editor_bench.h"

namespace editor_test {
namespace {

using testing_support::CanvasCall;

template <class Rec>
std::vector<float> Ends(const Rec& r) {
  return {r.X1, r.Y1, r.X2, r.Y2};
}

template <class Rec>
void SetEnds(Rec& r, float x1, float y1, float x2, float y2) {
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
}

TEST(Dragging, MovingALightKeepsTheGrabOffset) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100, 100, 200, 150);
  b.Press(150, 125);
  EXPECT_EQ(b.s().DragMode, scene::Dragging::Moving);
  b.Move(155, 130);
  EXPECT_EQ(Ends(b.s().Lights.Items[0]), std::vector<float>({100, 100, 200, 150}));
  b.Release(160, 135);
  EXPECT_EQ(Ends(b.s().Lights.Items[0]), std::vector<float>({110, 110, 210, 160}));
  EXPECT_EQ(b.s().DragMode, scene::Dragging::None);
  EXPECT_EQ(b.s().SelKind, scene::tlLight);
}

TEST(Dragging, AClickChangesNothing) {
  // A click on a light whose points are not whole pixels moved it to whole pixels.
  struct Case {
    const char* what;
    bool selected;  ///< selected before the press: the press grabs a handle
    int x, y;
  };
  const Case cases[] = {
      {"the body", false, 150, 100},
      {"the first end's handle", true, 103, 101},
      {"the second end's handle", true, 198, 99},
  };
  for (const bool snap : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (snap ? ", Snap to Grid" : ""));
      EditorBench b;
      b.s().SnapToGrid = snap;
      SetEnds(b.Add(b.s().Lights), 100.6f, 100.3f, 200.2f, 99.7f);
      if (c.selected) b.s().SelKind = scene::tlLight;
      b.Press(c.x, c.y);
      EXPECT_NE(b.s().DragMode, scene::Dragging::None);
      b.Release(c.x, c.y);
      EXPECT_EQ(Ends(b.s().Lights.Items[0]), std::vector<float>({100.6f, 100.3f, 200.2f, 99.7f}));
      EXPECT_EQ(b.s().DragMode, scene::Dragging::None);
    }
  }
}

TEST(Dragging, MovesAndHandlesGoByExactlyThePointersOffset) {
  // A drag moved a point that is not a whole pixel by its truncated offset, or put a
  // handle at the pointer.
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100.6f, 100.3f, 200.2f, 99.7f);
  b.Drag(150, 100, 160, 95);
  const float x1 = 100.6f + 10, y1 = 100.3f - 5, x2 = 200.2f + 10, y2 = 99.7f - 5;
  EXPECT_EQ(Ends(b.s().Lights.Items[0]), std::vector<float>({x1, y1, x2, y2}));
  b.Drag(113, 97, 120, 130);  // the first end's handle, grabbed 2 or 3 pixels off
  EXPECT_EQ(Ends(b.s().Lights.Items[0]), std::vector<float>({x1 + 7, y1 + 33, x2, y2}));
}

TEST(Dragging, HandleOutlineStandsWhereTheReleaseWouldPutTheHandle) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100.6f, 100, 200, 150);
  b.s().SelKind = scene::tlLight;
  b.Press(103, 102);
  b.Move(123, 122);
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].args, std::vector<int>({100, 100, 200, 150}));  // erases the picture
  EXPECT_EQ(lines[1].args, std::vector<int>({120, 120, 200, 150}));
  b.Release(123, 122);
  EXPECT_EQ(Ends(b.s().Lights.Items[0]), std::vector<float>({100.6f + 20, 120, 200, 150}));
}

TEST(Dragging, QuadrateCornerDragReSortsTheCorners) {
  EditorBench b;
  SetEnds(b.Add(b.s().Quadrates), 100, 100, 200, 200);
  b.s().SelKind = scene::tlQuadrate;
  b.Drag(100, 100, 250, 260);
  EXPECT_EQ(Ends(b.s().Quadrates.Items[0]), std::vector<float>({200, 200, 250, 260}));
  // The handle numbers now name the new corners: (200, 200) is corner 1.
  b.Press(201, 201);
  EXPECT_EQ(b.wb.words.HandleIndex, 1);
}

TEST(Dragging, TriangleVertexMayCrossTheOppositeEdge) {
  EditorBench b;
  auto& t = b.Add(b.s().Triangles);
  t.X1 = 300, t.Y1 = 200, t.X2 = 350, t.Y2 = 260, t.X3 = 250, t.Y3 = 260;
  b.s().SelKind = scene::tlTriangle;
  b.Drag(250, 260, 300, 300);
  EXPECT_EQ(std::vector<float>({t.X1, t.Y1, t.X2, t.Y2, t.X3, t.Y3}),
            std::vector<float>({300, 200, 350, 260, 300, 300}));
}

TEST(Dragging, RemarkMoveKeepsItsSizeExactly) {
  // A moved remark's box lost the fraction of its size.
  EditorBench b;
  auto& r = b.Add(b.s().Remarks);
  SetEnds(r, 100.5f, 100, 150.9f, 120.5f);
  b.Drag(120, 110, 220, 210);
  EXPECT_EQ(Ends(r), std::vector<float>({200.5f, 200, 150.9f + 100, 220.5f}));
}

TEST(Dragging, TriangleAndMirrorMovesCarryTheirOtherPoints) {
  EditorBench b;
  auto& t = b.Add(b.s().Triangles);
  t.X1 = 300, t.Y1 = 200, t.X2 = 350, t.Y2 = 260.5f, t.X3 = 250, t.Y3 = 260.5f;
  b.Drag(300, 240, 310, 250);
  EXPECT_EQ(std::vector<float>({t.X1, t.Y1, t.X2, t.Y2, t.X3, t.Y3}),
            std::vector<float>({310, 210, 360, 270.5f, 260, 270.5f}));

  auto& m = b.Add(b.s().ConcaveMirrors);
  m.CenterX = 500, m.CenterY = 400, m.Radius = 50, m.StartAngle = -1, m.EndAngle = 1;
  scene::UpdateMirrorEnds(m);
  b.Drag(550, 400, 560, 390);
  EXPECT_EQ(m.CenterX, 510);
  EXPECT_EQ(m.CenterY, 390);
  EXPECT_NEAR(m.StartX, 510 + 50 * std::cos(-1.0), 1e-4);
  EXPECT_NEAR(m.EndY, 390 - 50 * std::sin(1.0), 1e-4);
}

TEST(Dragging, MoveOutlineIsDrawnFromTheValuesFrozenAtThePress) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100, 100, 200, 150);
  b.Press(150, 125);
  b.canvas.calls.clear();
  b.Move(160, 135);
  b.Move(160, 135);  // the pointer did not move: nothing
  b.Move(170, 145);
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].args, std::vector<int>({100, 100, 200, 150}));  // erases the picture
  EXPECT_EQ(lines[1].args, std::vector<int>({110, 110, 210, 160}));
  EXPECT_EQ(lines[2].args, lines[1].args);
  EXPECT_EQ(lines[3].args, std::vector<int>({120, 120, 220, 170}));
  for (const auto& c : lines) EXPECT_EQ(c.pen.Mode, platform::PenMode::pmXor);
}

TEST(Dragging, MoveOutlinesOfBoxesAndMirrors) {
  EditorBench b;
  SetEnds(b.Add(b.s().Quadrates), 100, 100, 150.7f, 130);
  b.Press(110, 110);
  b.Move(120, 130);
  EXPECT_EQ(b.canvas.Only(CanvasCall::Rectangle).back().args,
            std::vector<int>({110, 120, 160, 150}));
  b.Release(120, 130);

  auto& m = b.Add(b.s().ConvexMirrors);
  m.CenterX = 500, m.CenterY = 400, m.Radius = 50, m.StartAngle = 0, m.EndAngle = 1.5707964f;
  scene::UpdateMirrorEnds(m);
  b.Press(550, 400);
  b.canvas.calls.clear();
  b.Move(560, 410);
  const auto arcs = b.canvas.Only(CanvasCall::Arc);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].args, std::vector<int>({450, 350, 550, 450, 550, 400, 500, 350}));
  EXPECT_EQ(arcs[1].args, std::vector<int>({460, 360, 560, 460, 560, 410, 510, 360}));
}

TEST(Dragging, HandleOutlinesDrawTheEdgesThatMeetTheHandle) {
  struct Case {
    int pressX, pressY;
    std::vector<int> outline;  // the rectangle for the pointer at (250, 260)
  };
  const Case cases[] = {
      {100, 100, {250, 260, 200, 200}},
      {100, 200, {250, 100, 200, 260}},
      {200, 100, {100, 260, 250, 200}},
      {200, 200, {100, 100, 250, 260}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pressX << "," << c.pressY);
    EditorBench b;
    SetEnds(b.Add(b.s().Quadrates), 100, 100, 200, 200);
    b.s().SelKind = scene::tlQuadrate;
    b.Press(c.pressX, c.pressY);
    b.Move(250, 260);
    const auto rects = b.canvas.Only(CanvasCall::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].args, c.outline);
  }

  EditorBench b;
  auto& t = b.Add(b.s().Triangles);
  t.X1 = 300, t.Y1 = 200, t.X2 = 350, t.Y2 = 260, t.X3 = 250, t.Y3 = 260;
  b.s().SelKind = scene::tlTriangle;
  b.Press(350, 260);
  b.Move(400, 300);
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].args, std::vector<int>({400, 300, 300, 200}));
  EXPECT_EQ(lines[3].args, std::vector<int>({400, 300, 250, 260}));
}

TEST(Dragging, SegmentHandleShowsTheComingDirection) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 200, 300, 300, 300);
  b.s().SelKind = scene::tlLight;
  b.Press(300, 300);  // the second end
  b.Move(200, 250);
  EXPECT_EQ(b.shell.StatusText(2), "90.00");
  EXPECT_EQ(b.canvas.Only(CanvasCall::LineTo).back().args, std::vector<int>({200, 250, 200, 300}));
  b.Release(200, 250);

  b.Press(200, 300);  // the first end, dragged below the second
  b.Move(200, 350);
  EXPECT_EQ(b.shell.StatusText(2), "90.00");
}

TEST(Dragging, PointerReadOutInExperimentUnits) {
  EditorBench b;
  b.s().OriginX = 400, b.s().OriginY = 300;
  b.Move(350, 250);
  EXPECT_EQ(b.shell.StatusText(0), "X:-50");
  EXPECT_EQ(b.shell.StatusText(1), "Y:50");
  b.s().Scale = 3;
  b.Move(401, 302);
  EXPECT_EQ(b.shell.StatusText(0), "X:3");
  EXPECT_EQ(b.shell.StatusText(1), "Y:-6");
  EXPECT_EQ(b.wb.words.LastX, 401);
}

TEST(Dragging, DoubleClickGuardSwallowsTheFirstMove) {
  EditorBench b;
  SetEnds(b.Add(b.s().Lights), 100, 100, 200, 100);
  b.Press(150, 100);  // the press of a double click's second click grabs the light
  b.wb.words.IgnoreNextMove = true;
  b.canvas.calls.clear();
  b.Move(180, 130);
  EXPECT_FALSE(b.wb.words.IgnoreNextMove);
  EXPECT_EQ(b.s().DragMode, scene::Dragging::None);
  EXPECT_TRUE(b.canvas.calls.empty());
  EXPECT_EQ(b.shell.StatusText(0), "X:180");  // the read-out still runs
  b.Move(190, 140);
  b.Release(190, 140);
  EXPECT_EQ(Ends(b.s().Lights.Items[0]), std::vector<float>({100, 100, 200, 100}));
}

}  // namespace
}  // namespace editor_test
