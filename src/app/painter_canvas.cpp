// The canvas calls as painter figures. A surface pixel (x, y) is the unit
// square from (x, y) to (x + 1, y + 1), so a one-pixel pen along pixel centres
// covers the same pixels the screen's canvas paints, at any scale. Figures
// reaching far beyond the surface are cut at a distance first: a project may
// put points anywhere in the int range, and paint engines work in narrower
// fixed-point ranges.
#include "app/painter_canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "app/line_clip.h"

namespace app {

namespace {

// How far beyond the surface (in surface pixels) figures are kept whole; what
// lies further cannot show and is cut off.
constexpr double kFarMargin = 100000;
// The screen's surface is 96 dots per inch: 96 / 72 pixels per point.
constexpr double kSurfaceDpi = 96;
constexpr int kSurfaceDotsPerMeter = 3780;
// Point sizes beyond this would keep the text engine busy for minutes.
constexpr int kMaxPointSize = 1000;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

constexpr qreal kDashDot[] = {9, 6, 3, 6};
constexpr qreal kDot[] = {3, 3};

QColor ToQColor(platform::TColor c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

/// The figure box of the canvas's two corners: the pixel centres from the
/// top-left corner to one pixel inside the bottom-right one; a figure one
/// pixel wide or high has a box of no width or height. Nothing when the
/// corners span no pixel.
std::optional<QRectF> FigureBox(int x1, int y1, int x2, int y2) {
  const double left = std::min(x1, x2);
  const double top = std::min(y1, y2);
  const double right = std::max(x1, x2);
  const double bottom = std::max(y1, y2);
  if (right - left < 1 || bottom - top < 1) return std::nullopt;
  return QRectF(QPointF(left + 0.5, top + 0.5), QPointF(right - 0.5, bottom - 0.5));
}

/// The font as the screen's surface has it, for measuring.
QFont SurfaceFont(const platform::TFont& f) {
  QFont font(QString::fromStdString(f.Name));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(std::clamp(f.Size, 1, kMaxPointSize));
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setStrikeOut(f.StrikeOut);
  return font;
}

/// A 96-dpi device to measure text on, as the screen's surface measures it.
const QImage& SurfaceDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(kSurfaceDotsPerMeter);
    image.setDotsPerMeterY(kSurfaceDotsPerMeter);
    return image;
  }();
  return device;
}

/// Direction of (x, y) seen from (cx, cy), counter-clockwise on the screen, in radians.
double ScreenAngle(double cx, double cy, double x, double y) {
  return std::atan2(cy - y, x - cx);
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, double scale, int width, int height)
    : painter_(painter), scale_(scale), width_(width), height_(height) {
  painter_.save();
  painter_.scale(scale_, scale_);
}

PainterCanvas::~PainterCanvas() {
  painter_.restore();
}

void PainterCanvas::UsePen() {
  QPen pen(ToQColor(Pen.Color), 1);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (Pen.Style) {
    case platform::PenStyle::psDashDot:
      pen.setDashPattern(QList<qreal>(std::begin(kDashDot), std::end(kDashDot)));
      break;
    case platform::PenStyle::psDot:
      pen.setDashPattern(QList<qreal>(std::begin(kDot), std::end(kDot)));
      break;
    case platform::PenStyle::psSolid:
      break;
  }
  painter_.setPen(pen);
  // XOR drawing (rubber bands) and light added to light exist only on raster
  // devices; the vector devices (SVG, PDF) write neither, so there a
  // wavelength's ray is drawn over what lies beneath.
  const QPaintEngine* engine = painter_.paintEngine();
  const bool raster = engine && engine->type() == QPaintEngine::Raster;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  if (Pen.Mode == platform::PenMode::pmXor && raster) {
    mode = QPainter::RasterOp_SourceXorDestination;
  } else if (Pen.Mode == platform::PenMode::pmAdd && raster) {
    mode = QPainter::CompositionMode_Plus;
  }
  painter_.setCompositionMode(mode);
}

void PainterCanvas::UseFill() {
  if (Brush.Style == platform::BrushStyle::bsClear) {
    painter_.setBrush(Qt::NoBrush);
  } else {
    painter_.setBrush(ToQColor(Brush.Color));
  }
}

QRectF PainterCanvas::FarBox() const {
  return QRectF(0, 0, width_, height_).adjusted(-kFarMargin, -kFarMargin, kFarMargin, kFarMargin);
}

QFont PainterCanvas::DeviceFont() const {
  QFont font = SurfaceFont(Font);
  // The face that is really drawn, so that an SVG names a font that exists
  // rather than the one asked for.
  font.setFamily(QFontInfo(font).family());
  const QPaintDevice* device = painter_.device();
  const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : kSurfaceDpi;
  font.setPointSizeF(std::clamp(Font.Size, 1, kMaxPointSize) * kSurfaceDpi / dpi);
  return font;
}

void PainterCanvas::LineTo(int x, int y) {
  double x0 = PenX + 0.5, y0 = PenY + 0.5, x1 = x + 0.5, y1 = y + 0.5;
  PenX = x;
  PenY = y;
  if (!ClipLineToBox(FarBox(), x0, y0, x1, y1)) return;
  UsePen();
  painter_.drawLine(QLineF(x0, y0, x1, y1));
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const std::optional<QRectF> figure = FigureBox(x1, y1, x2, y2);
  if (!figure) return;
  UsePen();
  if (figure->width() == 0 || figure->height() == 0) {
    // One pixel wide or high: the outline is a line.
    double ax = figure->left(), ay = figure->top(), bx = figure->right(), by = figure->bottom();
    if (!ClipLineToBox(FarBox(), ax, ay, bx, by)) return;
    // Square caps reach the outer edges of the end pixels, as the outline does.
    QPen pen = painter_.pen();
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    painter_.drawLine(QLineF(ax, ay, bx, by));
    return;
  }
  // Edges moved to the far box stay out of sight, like those they replace.
  const QRectF box = figure->intersected(FarBox());
  if (box.isEmpty()) return;
  // An outline wholly off the surface (the wipe's) cannot show on the
  // screen; on a vector device a viewer would smear it into the picture's edge.
  const bool outlineOff = std::min(x1, x2) < 0 && std::min(y1, y2) < 0 &&
                          std::max(x1, x2) > width_ && std::max(y1, y2) > height_;
  if (outlineOff) painter_.setPen(Qt::NoPen);
  UseFill();
  painter_.drawRect(box);
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const std::optional<QRectF> box = FigureBox(x1, y1, x2, y2);
  if (!box) return;
  UsePen();
  UseFill();
  painter_.drawEllipse(*box);
}

void PainterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const std::optional<QRectF> figure = FigureBox(x1, y1, x2, y2);
  if (!figure) return;
  const QRectF& box = *figure;
  // The end points' directions from the centre; the painter wants the angles
  // of an ellipse's parameter, which differ from them unless it is a circle.
  // Pixel (x, y) is centred on (x + 0.5, y + 0.5), as is the box.
  const double cx = box.center().x() - 0.5;
  const double cy = box.center().y() - 0.5;
  const double a = box.width() / 2;
  const double b = box.height() / 2;
  const auto parameter = [&](double x, double y) {
    const double t = ScreenAngle(cx, cy, x, y);
    return std::atan2(a * std::sin(t), b * std::cos(t)) * kDegreesPerRadian;
  };
  const double start = parameter(x3, y3);
  double span = std::fmod(parameter(x4, y4) - start + 720, 360);
  if (span == 0) span = 360;
  QPainterPath path;
  path.arcMoveTo(box, start);
  path.arcTo(box, start, span);
  UsePen();
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPath(path);
}

void PainterCanvas::TextOut(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFont font = DeviceFont();
  const QFontMetricsF fm(font, painter_.device());
  const QRectF box(x, y, fm.horizontalAdvance(s), fm.height());
  if (!box.intersects(FarBox())) return;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (Brush.Style != platform::BrushStyle::bsClear) {
    painter_.fillRect(box, ToQColor(Brush.Color));
  }
  painter_.setFont(font);
  painter_.setPen(ToQColor(Font.Color));
  painter_.drawText(QPointF(x, y + fm.ascent()), s);
}

int PainterCanvas::TextWidth(const std::string& text) {
  QFont font = SurfaceFont(Font);
  font.setStyleStrategy(QFont::NoAntialias);
  return QFontMetrics(font, &SurfaceDevice()).horizontalAdvance(QString::fromStdString(text));
}

int PainterCanvas::TextHeight(const std::string&) {
  QFont font = SurfaceFont(Font);
  font.setStyleStrategy(QFont::NoAntialias);
  return QFontMetrics(font, &SurfaceDevice()).height();
}

}  // namespace app
