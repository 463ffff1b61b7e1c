// One scene painted by ReDraw on the real QImage canvas, checked at pixels
// where the axes, a label, a light, a quadrate, its handles and a mirror's
// centre dot must be.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "app/qt_canvas.h"
#include "render/redraw.h"

namespace {

QRgb At(const app::QtCanvas& c, int x, int y) {
  return c.Image().pixel(x, y);
}

TEST(ReDrawPixels, SceneOnTheQtCanvas) {
  scene::Scene s;
  s.OriginX = 400;
  s.OriginY = 300;
  s.Scale = 1;
  s.Lights.Count = 1;
  s.Lights.Items[0] = {"", 100.9f, 100, 200, 100, 1, 255, 255, 0};
  s.Quadrates.Count = 1;
  s.Quadrates.Items[0] = {"", 500, 400, 600, 500, 1.3f, 0, 255, 255};
  s.ConvexMirrors.Count = 1;
  auto& m = s.ConvexMirrors.Items[0];
  m.CenterX = 200;
  m.CenterY = 450;
  m.Radius = 50;
  m.StartAngle = -1.0471976f;
  m.EndAngle = 1.0471976f;
  scene::UpdateMirrorEnds(m);
  m.Green = 255;
  s.SelKind = scene::tlQuadrate;

  app::QtCanvas c;
  // Something left over from a run, which the wipe must remove.
  c.Pen.Color = platform::clRed;
  c.MoveTo(0, 599);
  c.LineTo(799, 0);
  render::ReDraw(s, c);

  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  const QRgb yellow = qRgb(255, 255, 0), cyan = qRgb(0, 255, 255), blue = qRgb(0, 0, 255);
  EXPECT_EQ(At(c, 700, 550), black);
  EXPECT_EQ(At(c, 700, 74), black) << "the old ray is gone";

  // Axes through the origin, a tick above the x axis and its label below.
  EXPECT_EQ(At(c, 400, 10), white);
  EXPECT_EQ(At(c, 10, 300), white);
  EXPECT_EQ(At(c, 450, 297), white);
  EXPECT_EQ(At(c, 450, 296), black);
  int labelPixels = 0;
  for (int y = 303; y < 320; ++y)
    for (int x = 450; x < 470; ++x) labelPixels += At(c, x, y) == white;
  EXPECT_GT(labelPixels, 5) << "the label \"50\"";

  // The light starts at the truncated pixel 100.
  EXPECT_EQ(At(c, 99, 100), black);
  EXPECT_EQ(At(c, 100, 100), yellow);
  EXPECT_EQ(At(c, 150, 100), yellow);

  // The quadrate's outline on 500..599, hollow, with a handle on each corner:
  // blue squares filled black.
  EXPECT_EQ(At(c, 500, 450), cyan);
  EXPECT_EQ(At(c, 599, 450), cyan);
  EXPECT_EQ(At(c, 600, 450), black);
  EXPECT_EQ(At(c, 550, 450), black);
  EXPECT_EQ(At(c, 495, 400), blue);
  EXPECT_EQ(At(c, 504, 400), blue);
  EXPECT_EQ(At(c, 500, 400), black) << "the handle's fill covers the corner";
  EXPECT_EQ(At(c, 604, 504), blue);

  // The mirror's 2 by 2 centre dot.
  EXPECT_EQ(At(c, 199, 449), qRgb(0, 255, 0));
  EXPECT_EQ(At(c, 200, 449), qRgb(0, 255, 0));
}

}  // namespace

// A remark of millions of characters painted nothing at all (its laid-out
// width overflowed the text engine) after seconds of work: its start shows as
// that of a short remark does.
TEST(ReDrawPixels, AHugeRemarkShowsItsStartAsAShortOneDoes) {
  const std::string piece = "Every kind of instrument ";
  std::string huge;
  while (huge.size() < 8 * 1024 * 1024) huge += piece;
  auto picture = [](const std::string& text) {
    scene::Scene s;
    s.Scale = 1;
    s.OriginX = -10;  // the axes off the surface
    s.OriginY = -10;
    s.Remarks.Items[s.Remarks.Count++] = {text, 20, 560, 80, 580, 120, 255, 120, 12, "DejaVu Sans"};
    app::QtCanvas c;
    render::ReDraw(s, c);
    return c.Image();
  };
  const QImage shortOne = picture(piece + piece + piece + piece + piece + piece + piece + piece);
  const QImage hugeOne = picture(huge);
  int lit = 0;
  for (int y = 540; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      ASSERT_EQ(hugeOne.pixel(x, y), shortOne.pixel(x, y)) << x << ", " << y;
      lit += shortOne.pixel(x, y) != qRgb(0, 0, 0);
    }
  }
  EXPECT_GT(lit, 500) << "the text shows";
}
