/*
 * Translates recorded canvas calls into a list of QPainter figures, then paints that list in
 * order. The constructor settles colours, boxes, angles and text metrics; Draw switches on the
 * kind of figure and sets the painter state it needs. A text figure refers to its font by index,
 * which stays valid while the font list grows.
 */
#include "painter_replay.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace bench {

namespace {

using testing_support::CanvasCall;

// TColor keeps red in its low byte and blue in the third, so 0x0000FF becomes pure red.
QColor ToQColor(platform::TColor c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

/// Counter-clockwise screen angle of (x, y) seen from the box's centre, in
/// 1/16 degree as QPainter::drawArc takes it.
int Angle16(const QRect& box, int x, int y) {
  // Screen y grows downward, so cy - y flips it to make angles counter-clockwise. In a 100 by 100
  // box at the origin, the point (50, 0) gives 90 degrees, or 1440.
  const double cx = box.x() + box.width() / 2.0, cy = box.y() + box.height() / 2.0;
  return static_cast<int>(std::atan2(cy - y, x - cx) * 180 / std::numbers::pi * 16);
}

// The corners may come in either order. QRect's two-point form includes its bottom-right corner,
// hence the -1: x values 10 and 30 give a width of 20.
QRect BoxOf(const std::vector<int>& a) {
  return QRect(QPoint(std::min(a[0], a[2]), std::min(a[1], a[3])),
               QPoint(std::max(a[0], a[2]) - 1, std::max(a[1], a[3]) - 1));
}

}  // namespace

PainterReplay::PainterReplay(const std::vector<CanvasCall>& calls, const QImage& device) {
  for (const CanvasCall& c : calls) {
    Figure f;
    f.op = c.op;
    f.pen = QPen(ToQColor(c.pen.Color), 0);
    f.pen.setCapStyle(Qt::FlatCap);
    switch (c.op) {
      case CanvasCall::LineTo:
        f.line = QLine(c.args[0], c.args[1], c.args[2], c.args[3]);
        ++counts_.lines;
        break;
      case CanvasCall::Rectangle:
      case CanvasCall::Ellipse:
        f.box = BoxOf(c.args);
        f.filled = c.brush.Style == platform::BrushStyle::bsSolid;
        f.fill = ToQColor(c.brush.Color);
        ++(c.op == CanvasCall::Rectangle ? counts_.rectangles : counts_.ellipses);
        break;
      case CanvasCall::Arc: {
        f.box = BoxOf(c.args);
        const int start = Angle16(f.box, c.args[4], c.args[5]);
        int span = Angle16(f.box, c.args[6], c.args[7]) - start;
        // Keeps the sweep counter-clockwise: start 1440 and end 0 give -1440, which becomes 4320.
        // Equal angles become a full turn, 5760.
        if (span <= 0) span += 360 * 16;
        f.startAngle16 = start;
        f.spanAngle16 = span;
        ++counts_.arcs;
        break;
      }
      case CanvasCall::TextOut: {
        QFont font(QString::fromStdString(c.font.Name));
        font.setPointSize(c.font.Size);
        font.setStyleStrategy(QFont::NoAntialias);
        f.fontIndex = static_cast<int>(fonts_.size());
        fonts_.push_back(font);
        f.pen = QPen(ToQColor(c.font.Color));
        f.text = QString::fromStdString(c.text);
        const QFontMetrics fm(font, &device);
        // drawText places text by its baseline, while the call gives the top, so the ascent is
        // added.
        f.baseline = c.args[1] + fm.ascent();
        f.box = QRect(c.args[0], c.args[1], fm.horizontalAdvance(f.text), fm.height());
        f.filled = c.brush.Style == platform::BrushStyle::bsSolid;
        f.fill = ToQColor(c.brush.Color);
        ++counts_.texts;
        break;
      }
    }
    figures_.push_back(std::move(f));
  }
}

void PainterReplay::Draw(QImage& image) const {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  for (const Figure& f : figures_) {
    switch (f.op) {
      case CanvasCall::LineTo:
        p.setPen(f.pen);
        p.drawLine(f.line);
        break;
      case CanvasCall::Rectangle:
        if (f.filled) p.fillRect(f.box, f.fill);
        p.setPen(f.pen);
        // An earlier ellipse may have left its brush set; clearing it makes drawRect paint the
        // outline alone.
        p.setBrush(Qt::NoBrush);
        p.drawRect(f.box);
        break;
      case CanvasCall::Ellipse:
        p.setPen(f.pen);
        p.setBrush(f.filled ? QBrush(f.fill) : QBrush(Qt::NoBrush));
        p.drawEllipse(f.box);
        break;
      case CanvasCall::Arc:
        p.setPen(f.pen);
        p.drawArc(f.box, f.startAngle16, f.spanAngle16);
        break;
      case CanvasCall::TextOut:
        if (f.filled) p.fillRect(f.box, f.fill);
        p.setFont(fonts_[static_cast<size_t>(f.fontIndex)]);
        p.setPen(f.pen);
        p.drawText(f.box.x(), f.baseline, f.text);
        break;
    }
  }
}

}  // namespace bench
