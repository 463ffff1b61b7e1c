// The QImage canvas on real pixels: end points, edges, fills, XOR, arc
// direction, pen patterns, colours and text backgrounds.
#include "app/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

#include <limits>
#include <utility>

namespace {

using platform::BrushStyle;
using platform::PenMode;
using platform::PenStyle;

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

QRgb At(const app::QtCanvas& c, int x, int y) {
  return c.Image().pixel(x, y);
}

int CountColor(const app::QtCanvas& c, QRgb color, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += At(c, x, y) == color;
  return n;
}

TEST(QtCanvas, StartsBlackAt800By600) {
  app::QtCanvas c;
  EXPECT_EQ(c.Width(), 800);
  EXPECT_EQ(c.Height(), 600);
  EXPECT_EQ(c.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(CountColor(c, kBlack, QRect(0, 0, 800, 600)), 800 * 600);
}

TEST(QtCanvas, ColoursAreWindowsRgbWithRedInTheLowByte) {
  app::QtCanvas c;
  const struct {
    platform::TColor color;
    QRgb pixel;
  } cases[] = {{platform::clRed, qRgb(255, 0, 0)},
               {platform::clBlue, qRgb(0, 0, 255)},
               {platform::RGB(10, 20, 30), qRgb(10, 20, 30)}};
  int y = 10;
  for (const auto& k : cases) {
    c.Pen.Color = k.color;
    c.MoveTo(10, y);
    c.LineTo(20, y);
    EXPECT_EQ(At(c, 15, y), k.pixel) << "colour " << k.color;
    y += 2;
  }
}

TEST(QtCanvas, LineToLeavesItsEndPointUnpainted) {
  app::QtCanvas c;
  c.Pen.Color = platform::clWhite;
  c.MoveTo(10, 10);
  c.LineTo(20, 10);
  EXPECT_EQ(At(c, 10, 10), kWhite);
  EXPECT_EQ(At(c, 19, 10), kWhite);
  EXPECT_EQ(At(c, 20, 10), kBlack);
  EXPECT_EQ(c.PenX, 20);
  EXPECT_EQ(c.PenY, 10);
  EXPECT_EQ(CountColor(c, kWhite, QRect(0, 0, 800, 600)), 10);

  // Diagonal and steep lines, both directions: n pixels for a major span of n.
  app::QtCanvas d;
  d.Pen.Color = platform::clWhite;
  d.MoveTo(50, 50);
  d.LineTo(40, 80);
  EXPECT_EQ(At(d, 50, 50), kWhite);
  EXPECT_EQ(At(d, 40, 80), kBlack);
  EXPECT_EQ(CountColor(d, kWhite, QRect(0, 0, 800, 600)), 30);

  // A line to its own start paints nothing.
  app::QtCanvas e;
  e.Pen.Color = platform::clWhite;
  e.MoveTo(5, 5);
  e.LineTo(5, 5);
  EXPECT_EQ(CountColor(e, kWhite, QRect(0, 0, 800, 600)), 0);
}

TEST(QtCanvas, LinesReachingFarOffTheImageAreClipped) {
  app::QtCanvas c;
  c.Pen.Color = platform::clWhite;
  c.MoveTo(-2000000000, 300);
  c.LineTo(2000000000, 300);
  EXPECT_EQ(CountColor(c, kWhite, QRect(0, 300, 800, 1)), 800);
  EXPECT_EQ(CountColor(c, kWhite, QRect(0, 0, 800, 600)), 800);
}

TEST(QtCanvas, RectangleKeepsRightAndBottomEdgeInsideAndFillsWithTheBrush) {
  app::QtCanvas c;
  c.Pen.Color = platform::clWhite;
  c.Brush.Color = platform::clBlue;
  c.Brush.Style = BrushStyle::bsSolid;
  c.Rectangle(10, 10, 20, 20);
  // Outline on 10..19 in both directions.
  EXPECT_EQ(At(c, 10, 10), kWhite);
  EXPECT_EQ(At(c, 19, 10), kWhite);
  EXPECT_EQ(At(c, 10, 19), kWhite);
  EXPECT_EQ(At(c, 19, 19), kWhite);
  EXPECT_EQ(At(c, 20, 15), kBlack);
  EXPECT_EQ(At(c, 15, 20), kBlack);
  EXPECT_EQ(CountColor(c, kWhite, QRect(0, 0, 800, 600)), 36);
  EXPECT_EQ(CountColor(c, qRgb(0, 0, 255), QRect(11, 11, 8, 8)), 64);

  // Corners given the other way round cover the same pixels.
  app::QtCanvas d;
  d.Pen.Color = platform::clWhite;
  d.Brush.Style = BrushStyle::bsClear;
  d.Rectangle(20, 20, 10, 10);
  EXPECT_EQ(At(d, 10, 10), kWhite);
  EXPECT_EQ(At(d, 19, 19), kWhite);
  EXPECT_EQ(At(d, 15, 15), kBlack);
  EXPECT_EQ(CountColor(d, kWhite, QRect(0, 0, 800, 600)), 36);
}

TEST(QtCanvas, WipeFromOutsideTheImagePaintsEveryPixel) {
  app::QtCanvas c;
  c.Brush.Color = platform::clWhite;
  c.Brush.Style = BrushStyle::bsSolid;
  c.Pen.Color = platform::clRed;
  c.Rectangle(-1, -1, c.Width() + 1, c.Height() + 1);
  EXPECT_EQ(CountColor(c, kWhite, QRect(0, 0, 800, 600)), 800 * 600);
}

TEST(QtCanvas, EllipseStaysInsideItsBox) {
  app::QtCanvas c;
  c.Pen.Color = platform::clWhite;
  c.Brush.Color = platform::clBlue;
  c.Brush.Style = BrushStyle::bsSolid;
  c.Ellipse(100, 100, 106, 106);
  EXPECT_EQ(CountColor(c, kWhite, QRect(100, 100, 6, 6)) +
                CountColor(c, qRgb(0, 0, 255), QRect(100, 100, 6, 6)),
            CountColor(c, kWhite, QRect(0, 0, 800, 600)) +
                CountColor(c, qRgb(0, 0, 255), QRect(0, 0, 800, 600)));
  EXPECT_EQ(At(c, 100, 102), kWhite);  // left edge, middle rows
  EXPECT_EQ(At(c, 105, 103), kWhite);  // right edge one inside the corner
  EXPECT_EQ(At(c, 102, 102), qRgb(0, 0, 255));
  EXPECT_EQ(At(c, 100, 100), kBlack);  // corners stay outside the circle

  // The 2 by 2 dot the renderer uses for a mirror's centre.
  app::QtCanvas d;
  d.Pen.Color = platform::clWhite;
  d.Brush.Style = BrushStyle::bsClear;
  d.Ellipse(49, 49, 51, 51);
  EXPECT_EQ(CountColor(d, kWhite, QRect(49, 49, 2, 2)), 4);
  EXPECT_EQ(CountColor(d, kWhite, QRect(0, 0, 800, 600)), 4);
}

TEST(QtCanvas, ArcRunsCounterClockwiseFromStartToEnd) {
  // From the ray to the right to the ray to the left, counter-clockwise on the
  // screen: the upper half of the circle.
  app::QtCanvas up;
  up.Pen.Color = platform::clWhite;
  up.Arc(100, 100, 200, 200, 200, 150, 100, 150);
  EXPECT_GT(CountColor(up, kWhite, QRect(100, 100, 100, 45)), 100);
  EXPECT_EQ(CountColor(up, kWhite, QRect(100, 155, 100, 45)), 0);
  EXPECT_EQ(At(up, 149, 100), kWhite);

  // Swapping the points draws the lower half.
  app::QtCanvas down;
  down.Pen.Color = platform::clWhite;
  down.Arc(100, 100, 200, 200, 100, 150, 200, 150);
  EXPECT_EQ(CountColor(down, kWhite, QRect(100, 100, 100, 45)), 0);
  EXPECT_GT(CountColor(down, kWhite, QRect(100, 155, 100, 45)), 100);
  EXPECT_EQ(At(down, 149, 199), kWhite);

  // Equal rays: the whole circle, the same pixels as the ellipse outline.
  app::QtCanvas whole, ellipse;
  whole.Pen.Color = ellipse.Pen.Color = platform::clWhite;
  ellipse.Brush.Style = BrushStyle::bsClear;
  whole.Arc(100, 100, 200, 200, 300, 150, 300, 150);
  ellipse.Ellipse(100, 100, 200, 200);
  EXPECT_EQ(whole.Image(), ellipse.Image());
}

TEST(QtCanvas, AddModeAddsEachChannelHeldAtFullAndCopyPaintsOver) {
  app::QtCanvas c;
  c.Pen.Mode = PenMode::pmAdd;
  c.Pen.Color = platform::RGB(200, 0, 40);
  c.MoveTo(10, 20);
  c.LineTo(50, 20);
  c.Pen.Color = platform::RGB(100, 255, 30);
  c.MoveTo(30, 10);
  c.LineTo(30, 40);
  EXPECT_EQ(At(c, 30, 20), qRgb(255, 255, 70)) << "the sum, held at 255";
  EXPECT_EQ(At(c, 20, 20), qRgb(200, 0, 40));
  c.Pen.Mode = PenMode::pmCopy;
  c.Pen.Color = platform::RGB(0, 0, 255);
  c.MoveTo(10, 20);
  c.LineTo(50, 20);
  EXPECT_EQ(At(c, 30, 20), qRgb(0, 0, 255));
}

TEST(QtCanvas, XorDrawingTwiceRestoresThePicture) {
  app::QtCanvas c;
  // A picture with some colour in it.
  c.Brush.Color = platform::RGB(40, 90, 200);
  c.Brush.Style = BrushStyle::bsSolid;
  c.Pen.Color = platform::RGB(200, 30, 60);
  c.Rectangle(50, 50, 300, 250);
  c.Pen.Color = platform::clWhite;
  c.MoveTo(0, 0);
  c.LineTo(400, 300);
  const QImage before = c.Image().copy();

  auto drawFigures = [](app::QtCanvas& k) {
    k.Pen.Mode = PenMode::pmXor;
    k.Pen.Color = platform::clRed;
    k.Brush.Style = BrushStyle::bsClear;
    k.MoveTo(10, 200);
    k.LineTo(350, 40);
    k.LineTo(120, 270);
    k.Rectangle(30, 30, 200, 180);
    k.Ellipse(60, 60, 240, 150);
    k.Arc(80, 80, 280, 280, 280, 180, 180, 80);
    k.Pen.Style = PenStyle::psDashDot;
    k.Rectangle(100, 90, 139, 160);
    k.Pen.Style = PenStyle::psSolid;
  };
  drawFigures(c);
  EXPECT_NE(c.Image(), before);
  drawFigures(c);
  EXPECT_EQ(c.Image(), before);
}

TEST(QtCanvas, PatternedPensLeaveGaps) {
  for (PenStyle style : {PenStyle::psDot, PenStyle::psDashDot}) {
    app::QtCanvas c;
    c.Pen.Color = platform::clWhite;
    c.Pen.Style = style;
    c.MoveTo(10, 10);
    c.LineTo(110, 10);
    const int lit = CountColor(c, kWhite, QRect(10, 10, 100, 1));
    EXPECT_GT(lit, 20) << static_cast<int>(style);
    EXPECT_LT(lit, 80) << static_cast<int>(style);
    EXPECT_EQ(At(c, 10, 10), kWhite) << "the pattern starts with a dash";
  }
}

TEST(QtCanvas, TextBackgroundIsOpaqueUnlessTheBrushIsClear) {
  for (BrushStyle style : {BrushStyle::bsSolid, BrushStyle::bsClear}) {
    app::QtCanvas c;
    c.Brush.Color = platform::clBlue;
    c.Brush.Style = style;
    c.Font.Name = "Ms Scans Seris";  // no such face: the fallback stands in
    c.Font.Size = 12;
    c.Font.Color = platform::clWhite;
    const int w = c.TextWidth("Lumivex");
    const int h = c.TextHeight("Lumivex");
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 8);
    c.TextOut(100, 100, "Lumivex");
    const QRect box(100, 100, w, h);
    const int blue = CountColor(c, qRgb(0, 0, 255), box);
    const int white = CountColor(c, kWhite, box);
    EXPECT_GT(white, 0) << "glyphs in the font colour";
    if (style == BrushStyle::bsSolid) {
      EXPECT_EQ(blue + white, w * h) << "the whole box is background or glyph";
    } else {
      EXPECT_EQ(blue, 0);
      EXPECT_EQ(CountColor(c, kBlack, box) + white, w * h);
    }
    // Nothing outside the text's box.
    EXPECT_EQ(CountColor(c, kWhite, QRect(0, 0, 800, 600)), white);
  }
}

TEST(QtCanvas, TextAtTheEndsOfTheIntRangePaintsNothing) {
  // Regression: the label of an axis whose origin a project puts at the edge
  // of the int range overflowed when the text's extent was added.
  app::QtCanvas c;
  c.Brush.Color = platform::clBlue;
  c.Brush.Style = BrushStyle::bsSolid;
  c.Font.Color = platform::clWhite;
  const int big = std::numeric_limits<int>::max();
  const int small = std::numeric_limits<int>::min();
  for (auto [x, y] : {std::pair{0, big}, {big, 0}, {big, big}, {small, 0}, {0, small}}) {
    c.TextOut(x, y, "-2147483648");
  }
  EXPECT_EQ(CountColor(c, kBlack, QRect(0, 0, 800, 600)), 800 * 600);
  // Text reaching onto the image from beyond its corner is still drawn.
  c.TextOut(-4, -4, "Lumivex");
  EXPECT_GT(CountColor(c, qRgb(0, 0, 255), QRect(0, 0, 10, 10)), 0);
}

TEST(QtCanvas, TextMetricsFollowTheFont) {
  app::QtCanvas c;
  c.Font.Name = "DejaVu Sans";
  c.Font.Size = 8;
  const int small = c.TextWidth("Hello");
  const int smallH = c.TextHeight("Hello");
  c.Font.Size = 24;
  EXPECT_GT(c.TextWidth("Hello"), 2 * small);
  EXPECT_GT(c.TextHeight("Hello"), 2 * smallH);
  const int regular = c.TextWidth("Hello");
  c.Font.Bold = true;
  EXPECT_GT(c.TextWidth("Hello"), regular);
  c.Font.Size = 0;  // a size read from a broken file still measures
  EXPECT_GT(c.TextHeight("x"), 0);
}

// Catches a size of zero or less from a file that was drawn at 1 point.
TEST(QtCanvas, ASizeOfZeroOrLessIsDrawnAtTheSmallestSizeTheFontDialogLists) {
  app::QtCanvas c;
  c.Font.Name = "DejaVu Sans";
  const std::string text = "Lumivex remark";
  c.Font.Size = 1;
  const int onePoint = c.TextWidth(text);
  c.Font.Size = QFontDatabase::standardSizes().front();
  const int smallest = c.TextWidth(text);
  const int smallestH = c.TextHeight(text);
  ASSERT_GT(smallest, onePoint);
  for (int size : {0, -1, -1000}) {
    c.Font.Size = size;
    EXPECT_EQ(c.TextWidth(text), smallest) << size;
    EXPECT_EQ(c.TextHeight(text), smallestH) << size;
  }
}

// Catches the sans-serif style hint that made every face the machine lacks
// fall back to one sans face.
TEST(QtCanvas, AMissingFaceIsReplacedByTheFontMatchersChoiceOfItsKind) {
  app::QtCanvas c;
  c.Font.Size = 12;
  const auto widthIn = [&](const std::string& face, const std::string& text) {
    c.Font.Name = face;
    return c.TextWidth(text);
  };
  const std::string text = "Refraction at the prism";
  // The face Qt and the font matcher choose for the name, with no hint.
  const auto matched = [](const char* face) {
    return QFontInfo(QFont(face)).family().toStdString();
  };
  for (const char* face : {"Times New Roman", "Courier New", "Arial"}) {
    SCOPED_TRACE(face);
    EXPECT_EQ(widthIn(face, text), widthIn(matched(face), text));
  }
  EXPECT_NE(widthIn("Times New Roman", text), widthIn("Arial", text)) << "a serif, not the sans";
  EXPECT_EQ(widthIn("Courier New", "iiiiiiiiii"), widthIn("Courier New", "MMMMMMMMMM"))
      << "a monospace face";
  EXPECT_NE(widthIn("Arial", "iiiiiiiiii"), widthIn("Arial", "MMMMMMMMMM"));
}

TEST(QtCanvas, DrawCopiesAPicture) {
  app::QtCanvas c;
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  picture.setPixel(0, 0, qRgb(200, 100, 50));
  c.Draw(160, 100, picture);
  EXPECT_EQ(At(c, 160, 100), qRgb(200, 100, 50));
  EXPECT_EQ(At(c, 163, 102), qRgb(1, 2, 3));
  EXPECT_EQ(At(c, 164, 102), kBlack);
  EXPECT_EQ(CountColor(c, qRgb(1, 2, 3), QRect(0, 0, 800, 600)), 11);
}

}  // namespace
