// The window's canvas: the raster as QtCanvas draws it, and the record of what
// was drawn since the last wipe, which the zoomed view draws again; XOR
// outlines that cancel in the record and toggle in the zoomed picture.
#include "app/canvas_record.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "app/surface_painter.h"
#include "dialogs/forms.h"
#include "editor/mouse_handlers.h"
#include "fake_shell.h"
#include "render/redraw.h"
#include "scene/workbench.h"

namespace {

using Kind = app::CanvasOp::Kind;

// The drag test below grabs the light at its midpoint (200, 150), so these end points are tied to
// the numbers there. UpdateMirrorEnds comes after the centre, radius and angles, which fix where
// the arc ends.
scene::Scene SceneWithALightAndAMirror() {
  scene::Scene s;
  s.OriginX = 400;
  s.OriginY = 300;
  s.Scale = 1;
  auto& l = s.Lights.Items[s.Lights.Count++];
  l.X1 = 100, l.Y1 = 100, l.X2 = 300, l.Y2 = 200;
  l.Red = l.Green = l.Blue = 255;
  auto& m = s.ConvexMirrors.Items[s.ConvexMirrors.Count++];
  m.CenterX = 500, m.CenterY = 400, m.Radius = 60;
  m.StartAngle = -1.0f, m.EndAngle = 1.0f;
  scene::UpdateMirrorEnds(m);
  m.Green = 255;
  s.SelKind = scene::tlLight;
  return s;
}

// Both canvases get the same calls from ReDraw, so a single differing pixel means that keeping the
// record changed the drawing.
TEST(CanvasRecord, TheRasterIsWhatQtCanvasDraws) {
  const scene::Scene s = SceneWithALightAndAMirror();
  app::QtCanvas plain;
  app::SurfaceCanvas recorded;
  render::ReDraw(s, plain);
  render::ReDraw(s, recorded);
  EXPECT_EQ(plain.Image(), recorded.Image());
}

TEST(CanvasRecord, AWipeStartsTheRecordAfreshAndReDrawMarksItsLayers) {
  const scene::Scene s = SceneWithALightAndAMirror();
  app::SurfaceCanvas c;
  c.Pen.Color = platform::clRed;
  c.MoveTo(0, 599);
  c.LineTo(799, 0);  // a ray of an earlier run
  ASSERT_EQ(c.Record().Ops().size(), 1u);
  const uint64_t before = c.Record().Generation();
  render::ReDraw(s, c);
  const auto& ops = c.Record().Ops();
  ASSERT_FALSE(ops.empty());
  EXPECT_NE(c.Record().Generation(), before);
  EXPECT_EQ(ops.front().kind, Kind::Rectangle) << "the wipe itself comes first";
  EXPECT_EQ(c.Record().SettledCount(), ops.size());
  int axes = 0, figures = 0, handles = 0;
  for (const app::CanvasOp& op : ops) {
    if (op.layer == platform::DrawingLayer::Axes) ++axes;
    if (op.layer == platform::DrawingLayer::Figures && op.kind == Kind::Line) ++figures;
    if (op.layer == platform::DrawingLayer::Handles) {
      ++handles;
      EXPECT_EQ(op.kind, Kind::Rectangle);
    }
  }
  EXPECT_GT(axes, 10) << "axes, ticks and labels";
  EXPECT_GT(figures, 3) << "the light and its arrow, the mirror's hatching";
  EXPECT_EQ(handles, 2) << "the selected light's two ends";
  EXPECT_EQ(c.Layer, platform::DrawingLayer::Figures) << "rays of a run are figures";

  // A rectangle that leaves a pixel is no wipe.
  const size_t count = ops.size();
  // A right edge at 799 leaves the last column of the 800 by 600 surface uncovered. The record
  // then grows by one entry, where a wipe would start it over. `count` is copied beforehand
  // because `ops` refers to the live list.
  c.Brush.Style = platform::BrushStyle::bsSolid;
  c.Rectangle(0, 0, 799, 600);
  EXPECT_EQ(c.Record().Ops().size(), count + 1);
}

TEST(CanvasRecord, XorFiguresDrawnAgainCancelAndOthersSettle) {
  app::SurfaceCanvas c;
  c.Pen.Mode = platform::PenMode::pmXor;
  c.Pen.Color = platform::clRed;
  c.Brush.Style = platform::BrushStyle::bsClear;
  auto triangle = [&](int x) {
    c.MoveTo(x, 100);
    c.LineTo(x + 50, 160);
    c.LineTo(x - 50, 160);
    c.LineTo(x, 100);
  };
  // Seven drawing calls, two triangles of three lines and a rectangle, leave one entry. The
  // triangles cancel across the rectangle because XOR gives the same pixels in whatever order it
  // is applied.
  triangle(200);
  c.Rectangle(10, 10, 40, 30);
  triangle(200);  // erases the first triangle: only the rectangle is left
  ASSERT_EQ(c.Record().Ops().size(), 1u);
  EXPECT_EQ(c.Record().Ops()[0].kind, Kind::Rectangle);
  // An XOR figure is not settled, since the same figure may still come and remove it.
  EXPECT_EQ(c.Record().SettledCount(), 0u);

  c.Pen.Mode = platform::PenMode::pmCopy;
  c.MoveTo(0, 0);
  c.LineTo(5, 5);
  // A copy-mode line overwrites pixels, so a later XOR can no longer undo what lies beneath it:
  // the line settles both itself and the rectangle before it.
  EXPECT_EQ(c.Record().SettledCount(), 2u);
  c.Pen.Mode = platform::PenMode::pmXor;
  c.Rectangle(10, 10, 40, 30);  // over a copy-mode line: it cannot cancel
  EXPECT_EQ(c.Record().Ops().size(), 3u);
  c.Pen.Color = platform::clBlue;
  c.Rectangle(10, 10, 40, 30);  // another colour is another figure
  EXPECT_EQ(c.Record().Ops().size(), 4u);

  c.MoveTo(7, 7);
  c.LineTo(7, 7);  // paints nothing, records nothing
  c.Ellipse(3, 3, 3, 9);
  EXPECT_EQ(c.Record().Ops().size(), 4u);
}

TEST(CanvasRecord, PastTheCapOrAtAHugeCurveTheRecordGivesUpUntilTheNextWipe) {
  app::SurfaceCanvas c;
  // The `<=` draws one line more than the cap, and the remainder keeps the lines on the surface's
  // 600 rows.
  for (size_t i = 0; i <= app::CanvasRecord::kMaxOps; ++i) {
    c.MoveTo(0, static_cast<int>(i % 600));
    c.LineTo(1, static_cast<int>(i % 600));
  }
  EXPECT_FALSE(c.Record().Complete());
  EXPECT_TRUE(c.Record().Ops().empty());
  c.Brush.Style = platform::BrushStyle::bsSolid;
  // Reaches one pixel past each side, so the border falls outside and the brush covers the whole
  // surface, which makes this a wipe.
  c.Rectangle(-1, -1, 801, 601);
  EXPECT_TRUE(c.Record().Complete());

  c.Brush.Style = platform::BrushStyle::bsClear;
  // The record was complete just before, with almost nothing in it, so it is the curve's size, a
  // box 4,000,000 wide, that makes it give up.
  c.Arc(-2000000, -2000000, 2000000, 2000000, 0, 0, 1, 1);  // a mirror of a huge radius
  EXPECT_FALSE(c.Record().Complete());
}

/// Whether a pixel of the colour lies within 3 pixels of (x, y).
bool Near(const QImage& image, int x, int y, QRgb color) {
  // A square of 7 by 7 pixels allows for line width and rounding in the zoomed picture. No bounds
  // are checked, so (x, y) must lie at least 3 pixels inside the image.
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      if (image.pixel(x + dx, y + dy) == color) return true;
  return false;
}

int Differing(const QImage& a, const QImage& b) {
  // The first image sets the range, so the second has to be at least as large.
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST(SurfacePainter, DragOutlinesToggleTheZoomedPictureAndEraseThemselves) {
  scene::Workbench wb;
  wb.scene = SceneWithALightAndAMirror();
  // With nothing selected ReDraw draws no handles, so the two counted below come from the press.
  wb.scene.SelKind = 0;
  dialogs::Forms forms;
  testing_support::FakeShell shell;
  app::SurfaceCanvas c;
  render::ReDraw(wb.scene, c);
  app::SurfacePainter painter;
  const app::ReplayStyle zoomed{2, false};
  const QRect area(0, 0, 1600, 1200);
  editor::PressOnSurface(wb, c, shell, editor::MouseButton::Left, 200, 150);
  ASSERT_EQ(wb.scene.DragMode, scene::Dragging::Moving) << "grabbed the light";
  const auto& ops = c.Record().Ops();
  EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                          [](const app::CanvasOp& op) {
                            return op.layer == platform::DrawingLayer::Handles;
                          }),
            2)
      << "the marks the press draws are handles too";
  EXPECT_EQ(c.Layer, platform::DrawingLayer::Figures);
  const QImage before = painter.Picture(c, zoomed, area).copy();  // with its handles
  // The pointer moves by (60, 40), and the light's ends (100, 100) and (300, 200) shift with it.
  // At x = 200 the outline is 40 pixels along at a slope of one half, so y = 140 + 20 = 160, the
  // point looked up below.
  editor::MoveOnSurface(wb, c, shell, 260, 190);
  const QImage dragging = painter.Picture(c, zoomed, area).copy();
  // The outline from (160, 140) to (360, 240) in XOR red over black, and the
  // light's old place (through (200, 150)) toggled from white to cyan.
  EXPECT_TRUE(Near(dragging, 2 * 200, 2 * 160, qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(before, 2 * 200, 2 * 150, qRgb(255, 255, 255)));
  EXPECT_TRUE(Near(dragging, 2 * 200, 2 * 150, qRgb(0, 255, 255)));
  EXPECT_FALSE(Near(dragging, 2 * 200, 2 * 150, qRgb(255, 255, 255)));
  // An extra stop on the way back shows that an outline is erased where it was drawn.
  editor::MoveOnSurface(wb, c, shell, 230, 120);
  editor::MoveOnSurface(wb, c, shell, 200, 150);
  EXPECT_EQ(Differing(painter.Picture(c, zoomed, area), before), 0);
  EXPECT_EQ(c.Record().Ops().size(), c.Record().SettledCount())
      << "back at the press point nothing is left to toggle";
}

}  // namespace
