// Each operation is drawn as the raster canvas draws it, in continuous
// coordinates: a line from pixel centre to pixel centre, a rectangle's outline
// through the centres of its edge pixels, an ellipse inscribed half a pixel
// inside its box. Pens are cosmetic (their width in device pixels), so a line
// stays one device pixel wide at every zoom; dash patterns keep their length in
// surface pixels.
#include "app/surface_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "app/line_clip.h"
#include "app/qt_canvas.h"

namespace app {

namespace {

using Kind = CanvasOp::Kind;

constexpr double kTwoPi = 2 * std::numbers::pi;
// Lines and rectangles are clipped to the surface grown by this margin in
// surface pixels before they reach QPainter, which is neither fast nor exact
// far outside its device; nothing of them is visible there.
constexpr double kClipMargin = 16;
// Text whose box lies further than this off the surface cannot show a pixel,
// as on the raster.
constexpr int64_t kTextOffSurfaceMargin = 100000;
// The raster's dash patterns in surface pixels, starting with "on".
constexpr qreal kDashDot[] = {9, 6, 3, 6};
constexpr qreal kDot[] = {3, 3};

QColor ToQColor(platform::TColor c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

/// The pen width in device pixels for a figure of this layer.
int PenWidth(const CanvasOp& op, const ReplayStyle& style) {
  return style.thickLines && op.layer != platform::DrawingLayer::Axes ? 2 : 1;
}

/// A cosmetic pen of the op's colour and style; `phase` surface pixels of the
/// pattern are already behind (a line clipped at its start).
QPen PenOf(const CanvasOp& op, const ReplayStyle& style, double phase = 0) {
  const int width = PenWidth(op, style);
  QPen pen(ToQColor(op.pen.Color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  const qreal* runs = nullptr;
  int count = 0;
  if (op.pen.Style == platform::PenStyle::psDashDot) runs = kDashDot, count = 4;
  if (op.pen.Style == platform::PenStyle::psDot) runs = kDot, count = 2;
  if (runs) {
    // A cosmetic pen's pattern is counted in pen widths of device pixels.
    const double unit = style.scale / width;
    QList<qreal> pattern;
    for (int i = 0; i < count; ++i) pattern << std::max(runs[i] * unit, 0.01);
    pen.setDashPattern(pattern);
    pen.setDashOffset(phase * unit);
  }
  return pen;
}

QPointF Centre(double x, double y) {
  return {x + 0.5, y + 0.5};
}

void ReplayLine(QPainter& p, const CanvasOp& op, const ReplayStyle& style, const QRectF& clip) {
  double x0 = op.x1, y0 = op.y1, x1 = op.x2, y1 = op.y2, t0 = 0;
  if (!ClipLineToBox(clip, x0, y0, x1, y1, &t0)) return;
  // The raster's pattern advances one step per pixel along the major axis.
  const double major = std::max(std::abs(static_cast<double>(op.x2) - op.x1),
                                std::abs(static_cast<double>(op.y2) - op.y1));
  p.setPen(PenOf(op, style, t0 * major));
  p.drawLine(Centre(x0, y0), Centre(x1, y1));
}

double Clamp(double v, const QRectF& clip, bool horizontal) {
  return horizontal ? std::clamp(v, clip.left(), clip.right())
                    : std::clamp(v, clip.top(), clip.bottom());
}

void ReplayRectangle(QPainter& p, const CanvasOp& op, const ReplayStyle& style, const QRectF& clip,
                     const std::optional<QRectF>& onSurface) {
  // The edge pixels, right and bottom one inside the given corner, clamped to
  // the margin around the surface (a clamped edge is off the surface anyway).
  const double left = Clamp(std::min(op.x1, op.x2), clip, true);
  const double right = Clamp(static_cast<double>(std::max(op.x1, op.x2)) - 1, clip, true);
  const double top = Clamp(std::min(op.y1, op.y2), clip, false);
  const double bottom = Clamp(static_cast<double>(std::max(op.y1, op.y2)) - 1, clip, false);
  const QRectF outline(Centre(left, top), Centre(right, bottom));
  if (op.brush.Style != platform::BrushStyle::bsClear) {
    // A copy-mode fill reaches the outline's centre line, so no gap shows
    // between them at any zoom; an XOR fill keeps to the inner pixels, so
    // that no pixel toggles twice.
    const bool toggles = op.Toggles();
    const QRectF inner =
        toggles ? QRectF(QPointF(left + 1, top + 1), QPointF(right, bottom)) : outline;
    if (inner.width() > 0 && inner.height() > 0) {
      p.fillRect(inner, ToQColor(op.brush.Color));
    }
  }
  const QPen pen = PenOf(op, style);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (onSurface && !onSurface->contains(QRectF(QPointF(left, top), QPointF(right, bottom)))) {
    // A thick pen reaches a pixel beyond the raster's: only the sides whose
    // pixels lie on the surface are drawn, so that an outline just off it
    // (the repaint's wipe) leaves the edge alone.
    const auto on = [&](double v, bool horizontal) {
      return horizontal ? v >= onSurface->left() && v <= onSurface->right()
                        : v >= onSurface->top() && v <= onSurface->bottom();
    };
    if (on(top, false)) p.drawLine(Centre(left, top), Centre(right, top));
    if (on(bottom, false)) p.drawLine(Centre(left, bottom), Centre(right, bottom));
    if (on(left, true)) p.drawLine(Centre(left, top), Centre(left, bottom));
    if (on(right, true)) p.drawLine(Centre(right, top), Centre(right, bottom));
  } else {
    p.drawRect(outline);
  }
  if (style.thickLines && op.layer == platform::DrawingLayer::Handles) {
    // A white frame just outside the handle's outline, so that the handle
    // shows on any colour beneath it.
    const double out = pen.widthF() / style.scale;
    QPen white = pen;
    white.setColor(Qt::white);
    p.setPen(white);
    p.drawRect(outline.adjusted(-out, -out, out, out));
  }
}

/// The ellipse the outline's centre line follows: half a pixel inside the box.
QRectF InscribedRect(const CanvasOp& op) {
  const double left = std::min(op.x1, op.x2), right = std::max(op.x1, op.x2);
  const double top = std::min(op.y1, op.y2), bottom = std::max(op.y1, op.y2);
  return QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
}

void ReplayEllipse(QPainter& p, const CanvasOp& op, const ReplayStyle& style) {
  p.setPen(PenOf(op, style));
  if (op.brush.Style == platform::BrushStyle::bsClear) {
    p.setBrush(Qt::NoBrush);
  } else {
    p.setBrush(ToQColor(op.brush.Color));
  }
  p.drawEllipse(InscribedRect(op));
}

/// The parametric angle, in degrees counter-clockwise on the screen, of the
/// point where the ray from the ellipse's centre towards (x, y) crosses it.
double ArcAngle(const QRectF& r, double x, double y) {
  const QPointF c = r.center();
  const double theta = std::atan2(c.y() - y, x - c.x());
  const double a = std::max(r.width(), 1e-9) / 2, b = std::max(r.height(), 1e-9) / 2;
  return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180 / std::numbers::pi;
}

void ReplayArc(QPainter& p, const CanvasOp& op, const ReplayStyle& style) {
  const QRectF r = InscribedRect(op);
  const double start = ArcAngle(r, op.x3 + 0.5, op.y3 + 0.5);
  const double end = ArcAngle(r, op.x4 + 0.5, op.y4 + 0.5);
  double span = std::fmod(end - start + 360, 360);
  if (span == 0) span = 360;
  QPainterPath path;
  path.arcMoveTo(r, start);
  path.arcTo(r, start, span);
  p.setPen(PenOf(op, style));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void ReplayText(QPainter& p, const CanvasOp& op, const ReplayStyle& style, const QRectF& surface) {
  QFont font = QtFont(op.font);
  const QString text = QString::fromStdString(op.text);
  // Measured as on the raster (the same resolution), so the box matches.
  const QFontMetrics fm(font, p.device());
  const int64_t right = int64_t{op.x1} + fm.horizontalAdvance(text);
  const int64_t bottom = int64_t{op.y1} + fm.height();
  if (op.x1 > surface.right() + kTextOffSurfaceMargin ||
      op.y1 > surface.bottom() + kTextOffSurfaceMargin || right < -kTextOffSurfaceMargin ||
      bottom < -kTextOffSurfaceMargin) {
    return;
  }
  if (op.brush.Style != platform::BrushStyle::bsClear) {
    p.fillRect(QRectF(op.x1, op.y1, fm.horizontalAdvance(text), fm.height()),
               ToQColor(op.brush.Color));
  }
  // Enlarged text is drawn smooth; at one device pixel per surface pixel it
  // stays as the raster draws it.
  if (style.scale != 1) font.setStyleStrategy(QFont::PreferAntialias);
  p.setRenderHint(QPainter::TextAntialiasing, style.scale != 1);
  p.setFont(font);
  p.setPen(ToQColor(op.font.Color));
  p.drawText(QPointF(op.x1, op.y1 + fm.ascent()), text);
}

void ReplayPicture(QPainter& p, const CanvasOp& op) {
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(QRectF(op.x1, op.y1, op.picture.width(), op.picture.height()), op.picture);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace

void ReplayOps(QPainter& p, const std::vector<CanvasOp>& ops, size_t first, size_t last,
               const ReplayStyle& style, const QSize& surface) {
  // The clip box covers the part of the surface the device shows.
  const QRectF shown = p.transform().inverted().mapRect(
      QRectF(0, 0, p.device() ? p.device()->width() : 0, p.device() ? p.device()->height() : 0));
  const QRectF clip = shown.adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
  // With thick lines, the pixels of the surface, from the first to the last
  // (see ReplayRectangle); lines are clipped to them.
  std::optional<QRectF> onSurface;
  if (style.thickLines && surface.isValid()) {
    onSurface = QRectF(QPointF(0, 0), QPointF(surface.width() - 1, surface.height() - 1));
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  last = std::min(last, ops.size());
  for (size_t i = first; i < last; ++i) {
    const CanvasOp& op = ops[i];
    p.setCompositionMode(op.Toggles()     ? QPainter::RasterOp_SourceXorDestination
                         : op.AddsLight() ? QPainter::CompositionMode_Plus
                                          : QPainter::CompositionMode_SourceOver);
    switch (op.kind) {
      case Kind::Line:
        ReplayLine(p, op, style, onSurface ? clip.intersected(*onSurface) : clip);
        break;
      case Kind::Rectangle:
        ReplayRectangle(p, op, style, clip, onSurface);
        break;
      case Kind::Ellipse:
        ReplayEllipse(p, op, style);
        break;
      case Kind::Arc:
        ReplayArc(p, op, style);
        break;
      case Kind::Text:
        ReplayText(p, op, style, shown);
        break;
      case Kind::Picture:
        ReplayPicture(p, op);
        break;
    }
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

const QImage& SurfacePainter::Picture(const SurfaceCanvas& canvas, const ReplayStyle& style,
                                      const QRect& area) {
  const CanvasRecord& record = canvas.Record();
  const std::vector<CanvasOp>& ops = record.Ops();
  auto begin = [&](QImage& image) {
    auto painter = std::make_unique<QPainter>(&image);
    painter->setTransform(QTransform(style.scale, 0, 0, style.scale, -area.left(), -area.top()));
    return painter;
  };

  if (!valid_ || style != style_ || area != area_ || generation_ != record.Generation()) {
    settled_ = QImage(area.size(), QImage::Format_RGB32);
    // The same resolution as the raster, so that fonts measure alike.
    settled_.setDotsPerMeterX(canvas.Image().dotsPerMeterX());
    settled_.setDotsPerMeterY(canvas.Image().dotsPerMeterY());
    settled_.fill(Qt::black);
    settledCount_ = 0;
    style_ = style;
    area_ = area;
    generation_ = record.Generation();
    valid_ = true;
    pictureValid_ = false;
  }
  if (pictureValid_ && pictureRevision_ == record.Revision()) return *shown_;

  const size_t settled = std::min(record.SettledCount(), ops.size());
  if (settledCount_ < settled) {
    ReplayOps(*begin(settled_), ops, settledCount_, settled, style, canvas.Image().size());
    settledCount_ = settled;
  }
  if (settled == ops.size()) {
    shown_ = &settled_;
  } else {
    picture_ = settled_.copy();
    ReplayOps(*begin(picture_), ops, settled, ops.size(), style, canvas.Image().size());
    shown_ = &picture_;
  }
  pictureRevision_ = record.Revision();
  pictureValid_ = true;
  return *shown_;
}

}  // namespace app
