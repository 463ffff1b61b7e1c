// The painter canvas: figures at a view scale on an image, lines and text as
// elements of an SVG, and far-off or degenerate figures on every device.
#include "app/painter_canvas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <climits>
#include <functional>
#include <map>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

/// An image `scale` times the surface, black, painted without antialiasing.
QImage Paint(int scale, const std::function<void(app::PainterCanvas&)>& draw) {
  QImage image(80 * scale, 60 * scale, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  {
    app::PainterCanvas canvas(painter, scale, 80, 60);
    canvas.Pen.Color = platform::clWhite;
    canvas.Brush.Style = platform::BrushStyle::bsClear;
    draw(canvas);
  }
  return image;
}

TEST(PainterCanvas, AtAViewScaleEachSurfacePixelIsAScaleSquare) {
  for (const int scale : {1, 2, 4}) {
    SCOPED_TRACE(scale);
    const QImage image = Paint(scale, [](app::PainterCanvas& c) {
      c.MoveTo(10, 20);
      c.LineTo(30, 20);
    });
    // Row 20 of the surface is device rows 20 s .. 21 s - 1; the line runs
    // from the centre of pixel 10 to the centre of pixel 30.
    const int middle = 20 * scale + scale / 2;
    EXPECT_EQ(image.pixel(20 * scale, middle), kWhite);
    EXPECT_EQ(image.pixel(20 * scale, 20 * scale), kWhite);
    EXPECT_EQ(image.pixel(20 * scale, 21 * scale - 1), kWhite);
    EXPECT_EQ(image.pixel(20 * scale, 20 * scale - 1), kBlack);
    EXPECT_EQ(image.pixel(20 * scale, 21 * scale), kBlack);
    EXPECT_EQ(image.pixel(9 * scale, middle), kBlack);
    EXPECT_EQ(image.pixel(31 * scale, middle), kBlack);
  }
}

TEST(PainterCanvas, RectangleKeepsItsRightAndBottomEdgeInsideAndFills) {
  const QImage image = Paint(2, [](app::PainterCanvas& c) {
    c.Brush.Style = platform::BrushStyle::bsSolid;
    c.Brush.Color = platform::clRed;
    c.Rectangle(10, 10, 20, 20);
  });
  EXPECT_EQ(image.pixel(2 * 10 + 1, 2 * 15), kWhite);  // left edge, pixel 10
  EXPECT_EQ(image.pixel(2 * 19 + 1, 2 * 15), kWhite);  // right edge, pixel 19
  EXPECT_EQ(image.pixel(2 * 20 + 1, 2 * 15), kBlack);  // pixel 20 stays
  EXPECT_EQ(image.pixel(2 * 15, 2 * 15), qRgb(255, 0, 0));
}

// Catches a rectangle one pixel wide vanishing: its box has no width.
TEST(PainterCanvas, ARectangleOnePixelWideIsALine) {
  const QImage image = Paint(2, [](app::PainterCanvas& c) { c.Rectangle(10, 10, 11, 20); });
  EXPECT_EQ(image.pixel(2 * 10 + 1, 2 * 15), kWhite);
  EXPECT_EQ(image.pixel(2 * 10 + 1, 2 * 10 + 1), kWhite);
  EXPECT_EQ(image.pixel(2 * 11 + 1, 2 * 15), kBlack);
}

std::map<QString, int> SvgElements(const QByteArray& svg, QString* problem) {
  std::map<QString, int> count;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) ++count[xml.name().toString()];
  }
  if (xml.hasError()) *problem = xml.errorString();
  return count;
}

TEST(PainterCanvas, OnAnSvgLinesStayLinesAndTextStaysText) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setViewBox(QRect(0, 0, 800, 600));
  {
    QPainter painter(&svg);
    app::PainterCanvas c(painter);
    c.Pen.Style = platform::PenStyle::psDashDot;
    c.MoveTo(1, 1);
    c.LineTo(100, 50);
    c.Pen.Style = platform::PenStyle::psSolid;
    c.LineTo(200, 50);
    c.LineTo(200, 50);  // no length: paints nothing, as on the screen
    c.Brush.Style = platform::BrushStyle::bsClear;
    c.TextOut(10, 10, "n = 1.5 <glass>");
  }
  QString problem;
  const auto count = SvgElements(buffer.data(), &problem);
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
  EXPECT_EQ(count.count("polyline") ? count.at("polyline") : 0, 2);
  ASSERT_EQ(count.count("text"), 1u);
  EXPECT_TRUE(buffer.data().contains("n = 1.5 &lt;glass&gt;"));
  EXPECT_TRUE(buffer.data().contains("stroke-dasharray=\"9,6,3,6\""));
}

/// Figures a damaged project can ask for: the ends of the int range, empty
/// and inverted boxes, circles far larger than the surface.
const std::function<void(app::PainterCanvas&)> kFarFigures[] = {
    [](auto& c) { c.MoveTo(INT_MIN, INT_MIN), c.LineTo(INT_MAX, INT_MAX); },
    [](auto& c) { c.MoveTo(INT_MIN, 300), c.LineTo(INT_MAX, 301); },
    [](auto& c) {
      c.Pen.Style = platform::PenStyle::psDot, c.MoveTo(-1000000000, 5), c.LineTo(1000000000, 5);
    },
    [](auto& c) { c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
    [](auto& c) { c.Rectangle(5, 5, 5, 5); },
    [](auto& c) { c.Rectangle(20, 20, 10, 10); },
    [](auto& c) { c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
    [](auto& c) { c.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000); },
    [](auto& c) { c.Arc(-1000000000, -1000000000, 1000000000, 1000000000, 0, 0, 800, 600); },
    [](auto& c) { c.Arc(-1000000000, 300 - 2000000000, 1000000000, 300, 0, 0, 800, 0); },
    [](auto& c) { c.Arc(10, 10, 10, 10, 0, 0, 1, 1); },
    [](auto& c) { c.TextOut(INT_MAX, INT_MAX, "far"); },
    [](auto& c) { c.TextOut(INT_MIN, 10, "far"); },
    [](auto& c) { c.Font.Size = INT_MAX, c.TextOut(0, 0, "big"); },
};

TEST(PainterCanvas, FarAndDegenerateFiguresPaintOnEveryDevice) {
  for (size_t i = 0; i < std::size(kFarFigures); ++i) {
    SCOPED_TRACE(i);
    const QImage image = Paint(4, kFarFigures[i]);
    EXPECT_EQ(image.size(), QSize(320, 240));

    QBuffer svgBuffer;
    svgBuffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&svgBuffer);
    {
      QPainter painter(&svg);
      app::PainterCanvas c(painter);
      kFarFigures[i](c);
    }
    QString problem;
    SvgElements(svgBuffer.data(), &problem);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();

    QBuffer pdfBuffer;
    pdfBuffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBuffer);
    {
      QPainter painter(&pdf);
      app::PainterCanvas c(painter, pdf.width() / 800.0);
      kFarFigures[i](c);
    }
    EXPECT_TRUE(pdfBuffer.data().startsWith("%PDF-"));
  }
}

}  // namespace
