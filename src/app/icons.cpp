// Tool button faces, the program icon and the about picture, all drawn with
// QPainter. Faces are drawn on a 20-unit grid and rendered at 1x and 2x so they
// stay sharp on high-density screens; the instrument faces repeat the shapes
// the renderer draws for each kind.
#include "app/icons.h"

#include "app/lazy_icon.h"
#include "app/picture_store.h"
#include "editor/measuring.h"
#include "scene/kinds.h"
#include "scene/light_group_links.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace app {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFaceUnits = 20;
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

const QColor kInk(40, 40, 40);
const QColor kGlass(150, 205, 255, 150);
const QColor kLensGlass(110, 180, 245, 190);
const QColor kGlassEdge(30, 80, 160);
const QColor kMirror(70, 70, 90);
const QColor kPaper(255, 255, 255);
const QColor kPaperEdge(110, 110, 110);

QPen Pen(const QColor& color, double width) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void Stroke(QPainter& p, const QColor& color, double width, QPointF a, QPointF b) {
  p.setPen(Pen(color, width));
  p.drawLine(a, b);
}

void FillPolygon(QPainter& p, const QPolygonF& poly, const QColor& fill, const QColor& edge,
                 double width = 1.0) {
  p.setPen(Pen(edge, width));
  p.setBrush(fill);
  p.drawPolygon(poly);
}

void FillRect(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge,
              double width = 1.0) {
  p.setPen(edge.alpha() == 0 ? QPen(Qt::NoPen) : Pen(edge, width));
  p.setBrush(fill);
  p.drawRect(r);
}

/// An arrow stroke of screen angle b (counter-clockwise, y down) at point at.
void ArrowStroke(QPainter& p, QPointF at, double b, double length) {
  p.drawLine(at, QPointF(at.x() + length * std::cos(b), at.y() - length * std::sin(b)));
}

void CentredLetter(QPainter& p, const QString& letter, const QColor& color, int pixelSize) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(true);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(0, 0, kFaceUnits, kFaceUnits), Qt::AlignCenter, letter);
}

// ---- instrument faces ----

void FaceQuadrate(QPainter& p) {
  FillRect(p, QRectF(3, 5, 14, 10), kGlass, kGlassEdge, 1.4);
}

void FaceTriangle(QPainter& p) {
  FillPolygon(p, QPolygonF({{10, 3}, {17.5, 16.5}, {2.5, 16.5}}), kGlass, kGlassEdge, 1.4);
}

void FaceCircleGlass(QPainter& p) {
  p.setPen(Pen(kGlassEdge, 1.4));
  p.setBrush(kGlass);
  p.drawEllipse(QRectF(3, 3, 14, 14));
}

/// A bent five-sided block of glass, one corner turned in.
void FacePolygonGlass(QPainter& p) {
  FillPolygon(p, QPolygonF({{3, 4}, {16, 3}, {11, 10}, {17, 16.5}, {4, 16}}), kGlass, kGlassEdge,
              1.4);
}

void FaceSemicircleGlass(QPainter& p) {
  QPainterPath half;
  half.moveTo(3, 7);
  half.arcTo(QRectF(3, 0, 14, 14), 180, 180);
  half.closeSubpath();
  p.setPen(Pen(kGlassEdge, 1.4));
  p.setBrush(kGlass);
  p.drawPath(half.translated(0, 3));
}

/// A biconvex lens of glass across the face, two caps meeting at a short rim.
void FaceThickLens(QPainter& p) {
  QPainterPath lens;
  lens.moveTo(8, 3);
  lens.lineTo(12, 3);
  lens.quadTo(17, 10, 12, 17);
  lens.lineTo(8, 17);
  lens.quadTo(3, 10, 8, 3);
  p.setPen(Pen(kGlassEdge, 1.4));
  p.setBrush(kGlass);
  p.drawPath(lens);
}

/// A vertical lens from (10, 3) to (10, 17) with the renderer's arrow strokes:
/// 5 pi / 6 either side for a converging lens, pi / 6 for a diverging one.
void LensStrokes(QPainter& p, double spread) {
  p.setPen(Pen(kInk, 1.4));
  const QPointF top(10, 3), bottom(10, 17);
  p.drawLine(top, bottom);
  const double up = kPi / 2, down = 3 * kPi / 2;
  ArrowStroke(p, top, up + spread, 4.5);
  ArrowStroke(p, top, up - spread, 4.5);
  ArrowStroke(p, bottom, down + spread, 4.5);
  ArrowStroke(p, bottom, down - spread, 4.5);
}

void FaceConvergingLens(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kLensGlass);
  p.drawEllipse(QRectF(6, 4, 8, 12));
  LensStrokes(p, 5 * kPi / 6);
}

void FaceDivergingLens(QPainter& p) {
  QPainterPath shape;
  shape.moveTo(5.5, 5);
  shape.lineTo(14.5, 5);
  shape.quadTo(10, 10, 14.5, 15);
  shape.lineTo(5.5, 15);
  shape.quadTo(10, 10, 5.5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(kLensGlass);
  p.drawPath(shape);
  LensStrokes(p, kPi / 6);
}

/// An arc of the circle (cx, cy, r) between two angles in degrees, with short
/// hatch strokes on the side away from the light: outside the circle for a
/// concave mirror, inside for a convex one, as the renderer draws them.
void SphereMirror(QPainter& p, double cx, double cy, double r, double from, double to,
                  bool hatchOutside) {
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(kMirror, 1.0));
  for (double t = from; t <= to + 1e-9; t += (to - from) / 5) {
    const double a = t * kPi / 180;
    const double r2 = hatchOutside ? r + 3 : r - 3;
    p.drawLine(QPointF(cx + r * std::cos(a), cy - r * std::sin(a)),
               QPointF(cx + r2 * std::cos(a), cy - r2 * std::sin(a)));
  }
  p.setPen(Pen(kMirror, 2.0));
  p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), static_cast<int>(from * 16),
            static_cast<int>((to - from) * 16));
}

void FaceConvexMirror(QPainter& p) {
  SphereMirror(p, 19, 10, 11, 130, 230, false);
}
void FaceConcaveMirror(QPainter& p) {
  SphereMirror(p, 1, 10, 11, -50, 50, true);
}

/// A parabola opening to the left, hatched behind along its outward normals,
/// with its focus marked by a small circle as the renderer marks it.
void FaceParabolicMirror(QPainter& p) {
  constexpr double kVertexX = 15, kAxisY = 10, kFocal = 2.5, kHalfWidth = 7;
  const auto at = [&](double w) { return QPointF(kVertexX - w * w / (4 * kFocal), kAxisY + w); };
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(kMirror, 1.0));
  for (int i = 0; i <= 4; ++i) {
    const double w = -kHalfWidth + 2 * kHalfWidth * i / 4;
    const double nx = 2 * kFocal, ny = w, len = std::hypot(nx, ny);
    p.drawLine(at(w), at(w) + QPointF(3 * nx / len, 3 * ny / len));
  }
  QPainterPath curve;
  curve.moveTo(at(-kHalfWidth));
  for (int i = 1; i <= 14; ++i) curve.lineTo(at(-kHalfWidth + 2 * kHalfWidth * i / 14));
  p.setPen(Pen(kMirror, 2.0));
  p.drawPath(curve);
  p.setPen(Pen(QColor(200, 0, 0), 1.0));
  p.drawEllipse(QRectF(kVertexX - kFocal - 1.5, kAxisY - 1.5, 3, 3));
}

/// A ray from the left meets a half-silvered plate at 45 degrees: part goes
/// straight on, part is reflected upwards, fainter.
void FaceBeamSplitter(QPainter& p) {
  const QColor ray(200, 0, 0), faint(230, 140, 140);
  Stroke(p, ray, 1.2, QPointF(1, 10), QPointF(10, 10));
  Stroke(p, ray, 1.2, QPointF(10, 10), QPointF(19, 10));
  Stroke(p, faint, 1.2, QPointF(10, 10), QPointF(10, 1));
  Stroke(p, kMirror, 1.0, QPointF(4, 16), QPointF(16, 4));
  Stroke(p, kMirror, 1.0, QPointF(5.5, 17.5), QPointF(17.5, 5.5));
}

void FacePlaneMirror(QPainter& p) {
  const QPointF a(4, 16), b(16, 4);
  p.setPen(Pen(kMirror, 1.0));
  const double k = kPi / 4;  // the direction from a to b on the screen
  for (int i = 0; i < 5; ++i) {
    const QPointF at = a + (b - a) * (i / 5.0 + 0.05);
    ArrowStroke(p, at, k + 3 * kPi / 4, 3.5);
  }
  Stroke(p, kMirror, 2.0, a, b);
}

/// A plane mirror, hatched behind, with its focus in front on the dotted axis:
/// a flat mirror that focuses.
void FaceIdealMirror(QPainter& p) {
  const QPointF a(7, 17), b(7, 3);
  p.setPen(Pen(kMirror, 1.0));
  const double k = kPi / 2;  // the direction from a to b on the screen
  for (int i = 0; i < 5; ++i) {
    const QPointF at = a + (b - a) * (i / 5.0 + 0.05);
    ArrowStroke(p, at, k + 3 * kPi / 4, 3.5);
  }
  QPen axis = Pen(kInk, 1.0);
  axis.setStyle(Qt::DotLine);
  p.setPen(axis);
  p.drawLine(QPointF(7, 10), QPointF(19, 10));
  p.setPen(Pen(kInk, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(14.5, 10), 1.8, 1.8);
  Stroke(p, kMirror, 2.0, a, b);
}

/// A dark bar hatched to both sides: a screen absorbs from either side.
void FaceScreen(QPainter& p) {
  const QPointF a(4, 16), b(16, 4);
  const QColor dark(40, 40, 40);
  p.setPen(Pen(dark, 1.0));
  for (int i = 0; i <= 5; ++i) {
    const QPointF at = a + (b - a) * (i / 5.0);
    p.drawLine(at + QPointF(-3, -3), at + QPointF(3, 3));
  }
  Stroke(p, dark, 3.0, a, b);
}

/// A ruled strip with a bar chart's peak above it: the detector and its plot.
void FaceDetector(QPainter& p) {
  const QColor dark(40, 40, 40);
  p.setPen(Pen(dark, 1.0));
  for (int i = 0; i <= 4; ++i) {
    const double x = 3 + 3.5 * i;
    p.drawLine(QPointF(x, 14), QPointF(x, i == 0 || i == 4 ? 18 : 16.5));
  }
  Stroke(p, dark, 2.0, QPointF(3, 15), QPointF(17, 15));
  const double heights[] = {2, 5, 10, 5, 2};
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 0, 0));
  for (int i = 0; i < 5; ++i) {
    p.drawRect(QRectF(3 + 2.8 * i, 12 - heights[i], 2.4, heights[i]));
  }
  p.setBrush(Qt::NoBrush);
}

/// A screen broken by a gap in its middle, a ray passing through the gap.
void FaceAperture(QPainter& p) {
  const QColor dark(40, 40, 40);
  p.setPen(Pen(QColor(200, 0, 0), 1.2));
  p.drawLine(QPointF(2, 10), QPointF(18, 10));
  for (const auto& [from, to] : {std::pair{QPointF(10, 2), QPointF(10, 7.5)},
                                 std::pair{QPointF(10, 12.5), QPointF(10, 18)}}) {
    p.setPen(Pen(dark, 1.0));
    for (int i = 0; i <= 2; ++i) {
      const QPointF at = from + (to - from) * (i / 2.0);
      p.drawLine(at + QPointF(-2.5, -2.5), at + QPointF(2.5, 2.5));
    }
    Stroke(p, dark, 3.0, from, to);
  }
}

/// A half circle with its diameter and a few ticks: the protractor's scale.
void FaceProtractor(QPainter& p) {
  const QPointF c(10, 14);
  const double r = 8;
  p.setPen(Pen(kInk, 1.2));
  p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
  p.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
  p.setPen(Pen(kInk, 0.8));
  for (int k = 1; k < 6; ++k) {
    const double a = k * kPi / 6;
    const QPointF d(std::cos(a), -std::sin(a));
    p.drawLine(c + r * d, c + (k == 3 ? r - 4 : r - 2.5) * d);
  }
}

/// A lamp with rays in every direction: a point source sends them all round.
void FacePointSource(QPainter& p) {
  const QPointF c(10, 10);
  p.setPen(Pen(QColor(200, 0, 0), 1.2));
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    const QPointF d(std::cos(a), -std::sin(a));
    p.drawLine(c + 4.5 * d, c + 8.5 * d);
  }
  p.setPen(Pen(QColor(200, 120, 0), 1.0));
  p.setBrush(QColor(255, 210, 40));
  p.drawEllipse(QRectF(6.5, 6.5, 7, 7));
}

void FaceLight(QPainter& p) {
  p.setPen(Pen(QColor(200, 120, 0), 1.0));
  p.setBrush(QColor(255, 210, 40));
  p.drawEllipse(QRectF(2, 6.5, 7, 7));
  p.setPen(Pen(QColor(200, 0, 0), 1.5));
  const QPointF tip(18, 10);
  p.drawLine(QPointF(9.5, 10), tip);
  ArrowStroke(p, tip, 5 * kPi / 6, 4.5);
  ArrowStroke(p, tip, -5 * kPi / 6, 4.5);
}

/// A light's red ray from `from` in screen direction b, with its arrowhead.
void RayArrow(QPainter& p, QPointF from, double b, double length) {
  p.setPen(Pen(QColor(200, 0, 0), 1.3));
  const QPointF tip(from.x() + length * std::cos(b), from.y() - length * std::sin(b));
  p.drawLine(from, tip);
  ArrowStroke(p, tip, b + 5 * kPi / 6, 3);
  ArrowStroke(p, tip, b - 5 * kPi / 6, 3);
}

/// Three parallel rays leaving the line they are spread across.
void FaceParallelBeam(QPainter& p) {
  Stroke(p, kInk, 1.4, {4, 2.5}, {4, 17.5});
  for (double y : {4.5, 10.0, 15.5}) RayArrow(p, {4, y}, 0, 13.5);
}

/// Three rays spreading from one source point.
void FaceFan(QPainter& p) {
  p.setPen(Pen(QColor(200, 120, 0), 1.0));
  p.setBrush(QColor(255, 210, 40));
  p.drawEllipse(QRectF(1, 7.5, 5, 5));
  for (double b : {kPi / 5, 0.0, -kPi / 5}) RayArrow(p, {5, 10}, b, 13);
}

void FaceLine(QPainter& p) {
  Stroke(p, kInk, 1.6, {3.5, 16.5}, {16.5, 3.5});
}

/// A dashed path bent once, as a student draws the ray they expect.
void FacePrediction(QPainter& p) {
  p.save();
  QPen pen(QColor(255, 160, 0), 1.8);
  pen.setStyle(Qt::DashLine);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{2.5, 15.5}, {9.5, 8.5}, {17.5, 10.5}}));
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 160, 0));
  p.drawEllipse(QPointF(2.5, 15.5), 1.6, 1.6);
}

void FaceRemark(QPainter& p) {
  CentredLetter(p, "A", QColor(0, 0, 255), 16);
}

/// A ruler lying aslant, with its ticks.
void FaceMeasure(QPainter& p) {
  p.save();
  p.translate(10, 10);
  p.rotate(-35);
  FillRect(p, QRectF(-9.5, -3.5, 19, 7), QColor(250, 215, 90), QColor(150, 105, 20), 1.0);
  p.setPen(Pen(QColor(90, 60, 10), 0.9));
  for (int i = 0; i <= 8; ++i) {
    const double x = -8 + i * 2.0;
    p.drawLine(QPointF(x, -3.5), QPointF(x, i % 4 == 0 ? 0.5 : -1.3));
  }
  p.restore();
}

void FaceArrow(QPainter& p) {
  const QPolygonF arrow(
      {{6, 2}, {6, 16.5}, {9.3, 13.3}, {11.6, 18.2}, {13.8, 17.2}, {11.5, 12.4}, {16, 12.4}});
  FillPolygon(p, arrow, Qt::black, Qt::white, 1.0);
}

// ---- command faces ----

void Page(QPainter& p, double x, double y, double w, double h) {
  FillRect(p, QRectF(x, y, w, h), kPaper, kPaperEdge);
}

void FaceNew(QPainter& p) {
  FillPolygon(p, QPolygonF({{5, 2}, {12, 2}, {16, 6}, {16, 18}, {5, 18}}), kPaper, kPaperEdge);
  p.setPen(Pen(kPaperEdge, 1.0));
  p.drawPolyline(QPolygonF({{12, 2}, {12, 6}, {16, 6}}));
}

void FaceOpen(QPainter& p) {
  FillPolygon(p, QPolygonF({{2, 4}, {8, 4}, {9.5, 6}, {16, 6}, {16, 16}, {2, 16}}),
              QColor(215, 165, 40), QColor(140, 100, 20));
  FillPolygon(p, QPolygonF({{4.5, 9}, {19, 9}, {16, 16}, {2, 16}}), QColor(250, 210, 90),
              QColor(140, 100, 20));
}

void FaceSave(QPainter& p) {
  FillRect(p, QRectF(3, 3, 14, 14), QColor(50, 90, 170), QColor(20, 40, 90));
  FillRect(p, QRectF(6, 3, 8, 5), QColor(210, 210, 215), QColor(20, 40, 90));
  FillRect(p, QRectF(5.5, 10.5, 9, 6.5), kPaper, QColor(20, 40, 90));
}

void FaceCopy(QPainter& p) {
  // Two pages in the blue of the Properties face, the copy in front: grey
  // pages alone look like a disabled button.
  const QColor edge(40, 90, 180);
  FillRect(p, QRectF(3, 2, 9, 11), QColor(215, 230, 250), edge);
  FillRect(p, QRectF(8, 7, 9, 11), kPaper, edge);
  p.setPen(Pen(QColor(60, 120, 210), 1.2));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(10, 10 + 2.5 * i), QPointF(15, 10 + 2.5 * i));
}

void FacePaste(QPainter& p) {
  FillRect(p, QRectF(4, 3.5, 12, 14.5), QColor(175, 125, 60), QColor(110, 70, 30));
  Page(p, 6, 7, 8, 9.5);
  FillRect(p, QRectF(7, 2, 6, 3.5), QColor(190, 190, 195), QColor(90, 90, 95));
}

void FaceDelete(QPainter& p) {
  const QColor red(205, 30, 30);
  Stroke(p, red, 3.0, {5, 5}, {15, 15});
  Stroke(p, red, 3.0, {15, 5}, {5, 15});
}

/// A curved arrow: a stroke that rises from the lower right, bends over to
/// the left and ends in a filled head pointing left. Redo is its mirror.
void CurvedArrow(QPainter& p) {
  const QColor ink(40, 90, 180);
  QPainterPath bend;
  bend.moveTo(15.5, 16.5);
  bend.cubicTo(18.5, 10.5, 15, 6.5, 8.5, 7.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.drawPath(bend);
  FillPolygon(p, QPolygonF({{2.5, 8}, {9.5, 3}, {9.5, 12.5}}), ink, ink, 0.8);
}

void FaceUndo(QPainter& p) {
  CurvedArrow(p);
}

void FaceRedo(QPainter& p) {
  p.translate(kFaceUnits, 0);
  p.scale(-1, 1);
  CurvedArrow(p);
}

void FaceProperties(QPainter& p) {
  FillRect(p, QRectF(2.5, 3, 15, 14), kPaper, kPaperEdge);
  FillRect(p, QRectF(2.5, 3, 15, 3), QColor(40, 90, 180), QColor(40, 90, 180));
  for (int i = 0; i < 3; ++i) {
    const double y = 8.5 + 3 * i;
    Stroke(p, QColor(120, 120, 120), 1.0, {4.5, y + 0.5}, {8.5, y + 0.5});
    FillRect(p, QRectF(10, y - 0.5, 5.5, 2), Qt::white, QColor(90, 90, 90), 0.8);
  }
}

void FaceRun(QPainter& p) {
  FillPolygon(p, QPolygonF({{6, 3.5}, {16.5, 10}, {6, 16.5}}), QColor(40, 170, 60),
              QColor(20, 100, 30));
}

void FaceStop(QPainter& p) {
  FillRect(p, QRectF(5, 5, 10, 10), QColor(210, 40, 40), QColor(120, 20, 20));
}

void FacePause(QPainter& p) {
  const QColor fill(60, 90, 160), edge(30, 50, 100);
  FillRect(p, QRectF(5, 4, 3.5, 12), fill, edge);
  FillRect(p, QRectF(11.5, 4, 3.5, 12), fill, edge);
}

void FaceSlow(QPainter& p) {
  // An hourglass: the run waits after every hit.
  const QColor glassEdge(90, 70, 40), sand(225, 175, 60);
  FillPolygon(p, QPolygonF({{6, 3}, {14, 3}, {10, 10}}), QColor(235, 240, 250), glassEdge);
  FillPolygon(p, QPolygonF({{10, 10}, {14, 17}, {6, 17}}), QColor(235, 240, 250), glassEdge);
  FillPolygon(p, QPolygonF({{10, 12}, {13, 17}, {7, 17}}), sand, sand, 0.5);
  Stroke(p, glassEdge, 2.0, {4.5, 2.5}, {15.5, 2.5});
  Stroke(p, glassEdge, 2.0, {4.5, 17.5}, {15.5, 17.5});
}

void FaceLiveRays(QPainter& p) {
  // A prism whose ray follows it: the ray bends through the glass, and speed
  // strokes behind the prism show it moving.
  FillPolygon(p, QPolygonF({{12.5, 3}, {18.5, 16}, {6.5, 16}}), kGlass, kGlassEdge, 1.2);
  const QColor ray(220, 30, 30);
  Stroke(p, ray, 1.5, {1.5, 7.5}, {9.6, 10.2});
  Stroke(p, ray, 1.5, {9.6, 10.2}, {15.4, 11.6});
  Stroke(p, ray, 1.5, {15.4, 11.6}, {19, 17.5});
  const QColor speed(110, 110, 110);
  Stroke(p, speed, 1.2, {1.5, 12.5}, {5, 12.5});
  Stroke(p, speed, 1.2, {0.5, 15.5}, {4, 15.5});
}

void FaceHomePage(QPainter& p) {
  FillRect(p, QRectF(5, 9.5, 10, 8), QColor(240, 225, 190), QColor(120, 90, 50));
  FillRect(p, QRectF(8.5, 12, 3, 5.5), QColor(150, 90, 40), QColor(120, 90, 50), 0.8);
  FillPolygon(p, QPolygonF({{2, 10}, {10, 3}, {18, 10}}), QColor(200, 50, 40), QColor(130, 30, 20));
}

void FaceMail(QPainter& p) {
  FillRect(p, QRectF(2, 5, 16, 10.5), kPaper, kPaperEdge);
  p.setPen(Pen(kPaperEdge, 1.0));
  p.drawPolyline(QPolygonF({{2, 5}, {10, 11}, {18, 5}}));
}

void FaceHelp(QPainter& p) {
  p.setPen(Pen(QColor(20, 60, 140), 1.0));
  p.setBrush(QColor(40, 100, 200));
  p.drawEllipse(QRectF(2, 2, 16, 16));
  CentredLetter(p, "?", Qt::white, 13);
}

using Face = void (*)(QPainter&);

/// A button of the instrument tool bar beside its face. A kind's row has no
/// hint of its own: the kind table gives it.
struct InstrumentRow {
  const char* name;
  int32_t tool;
  Face face;
  const char* hint = nullptr;
  bool hidden = false;
};

// The tool codes here are the tools the buttons pick.
constexpr InstrumentRow kInstrumentRows[] = {
    {"SpeedButton11", scene::tlQuadrate, FaceQuadrate},
    {"SpeedButton12", scene::tlTriangle, FaceTriangle},
    {"SpeedButton17", scene::tlConvergingLens, FaceConvergingLens},
    {"SpeedButton18", scene::tlDivergingLens, FaceDivergingLens},
    {"SpeedButton25", scene::tlConvexMirror, FaceConvexMirror},
    {"SpeedButton26", scene::tlConcaveMirror, FaceConcaveMirror},
    {"SpeedButton24", scene::tlPlaneMirror, FacePlaneMirror},
    {"SpeedButton19", scene::tlLight, FaceLight},
    {"SpeedButton32", scene::tlParallelBeam, FaceParallelBeam, "parallel beam"},
    {"SpeedButton33", scene::tlFan, FaceFan, "fan"},
    {"SpeedButton21", scene::tlLine, FaceLine},
    {"SpeedButton36", scene::tlScreen, FaceScreen},
    {"SpeedButton37", scene::tlIdealMirror, FaceIdealMirror},
    {"SpeedButton39", scene::tlCircleGlass, FaceCircleGlass},
    {"SpeedButton40", scene::tlSemicircleGlass, FaceSemicircleGlass},
    {"SpeedButton41", scene::tlPointSource, FacePointSource},
    {"SpeedButton38", scene::tlAperture, FaceAperture},
    {"SpeedButton42", scene::tlProtractor, FaceProtractor},
    {"SpeedButton43", scene::tlPolygonGlass, FacePolygonGlass},
    {"SpeedButton44", scene::tlThickLens, FaceThickLens},
    {"SpeedButton45", scene::tlParabolicMirror, FaceParabolicMirror},
    {"SpeedButton46", scene::tlPrediction, FacePrediction},
    {"SpeedButton47", scene::tlBeamSplitter, FaceBeamSplitter},
    {"SpeedButton48", scene::tlDetector, FaceDetector},
    {"SpeedButton22", scene::tlRemark, FaceRemark},
    {"SpeedButton35", editor::tlMeasure, FaceMeasure, "measure"},
    {"SpeedButton13", scene::tlSelect, FaceArrow, ""},
    {"SpeedButton14", scene::tlReserved4, nullptr, "", true},
    {"SpeedButton15", scene::tlReserved5, nullptr, "", true},
};

/// Every instrument kind has exactly one button, which takes its hint from
/// the kind table, and every other tool's button has a hint of its own.
constexpr bool EveryKindHasOneButton() {
  for (const scene::KindFacts& k : scene::kKinds) {
    int rows = 0;
    for (const InstrumentRow& r : kInstrumentRows) rows += r.tool == k.code ? 1 : 0;
    if (rows != 1) return false;
  }
  for (const InstrumentRow& r : kInstrumentRows) {
    if (scene::IsKind(r.tool) == (r.hint != nullptr)) return false;
  }
  return true;
}
static_assert(EveryKindHasOneButton());

const std::map<QString, Face>& Faces() {
  static const std::map<QString, Face> faces = [] {
    std::map<QString, Face> m = {
        // command tool bar
        {"SpeedButton7", FaceNew},        {"SpeedButton6", FaceOpen},
        {"SpeedButton5", FaceSave},       {"SpeedButton4", FaceCopy},
        {"SpeedButton3", FacePaste},      {"SpeedButton2", FaceDelete},
        {"SpeedButton30", FaceUndo},      {"SpeedButton31", FaceRedo},
        {"SpeedButton1", FaceProperties}, {"SpeedButton8", FaceRun},
        {"SpeedButton20", FaceStop},      {"SpeedButton29", FacePause},
        {"SpeedButton16", FaceSlow},      {"SpeedButton34", FaceLiveRays},
        {"SpeedButton9", FaceHomePage},   {"SpeedButton27", FaceMail},
        {"SpeedButton28", FaceHelp},
    };
    for (const InstrumentRow& r : kInstrumentRows) {
      if (r.face) m.emplace(r.name, r.face);
    }
    return m;
  }();
  return faces;
}

QImage DrawFace(Face face, int scale) {
  QImage image(kFaceUnits * scale, kFaceUnits * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(scale, scale);
  face(p);
  p.end();
  return image;
}

/// A face as a pixmap, which only the GUI thread may make.
QPixmap FacePixmap(const QImage& image, int scale) {
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

QString FacePictureName(const QString& buttonName, int scale) {
  return "face/" + buttonName + "@" + QString::number(scale);
}

/// A face at a scale: the stored picture, or drawn when none is stored.
QImage FaceImage(const QString& buttonName, Face face, int scale) {
  const QImage stored = StoredPicture(FacePictureName(buttonName, scale));
  return stored.isNull() ? DrawFace(face, scale) : stored;
}

// ---- the program icon, on a 256-unit grid shared with data/lumivex.svg ----

struct Band {
  QColor color;
  double y0, y1;  // where the band meets the right edge
};

void DrawProgramIcon(QPainter& p) {
  QPainterPath tile;
  tile.addRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 24, 44));
  p.drawPath(tile);
  p.setClipPath(tile);

  const QPointF entry(81, 122), exit(155, 122);
  // The white ray, and its way through the glass.
  p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(0, 154), entry);
  p.setBrush(QColor(170, 215, 255, 90));
  p.setPen(QPen(QColor(200, 230, 255), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolygon(QPolygonF({{118, 48}, {192, 196}, {44, 196}}));
  p.setPen(QPen(QColor(255, 255, 255, 200), 6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(entry, exit);

  const Band bands[] = {
      {QColor(232, 40, 40), 132, 146},  {QColor(250, 140, 30), 146, 160},
      {QColor(250, 225, 40), 160, 174}, {QColor(60, 200, 70), 174, 188},
      {QColor(40, 120, 240), 188, 202}, {QColor(150, 70, 220), 202, 216},
  };
  p.setPen(Qt::NoPen);
  for (const Band& b : bands) {
    p.setBrush(b.color);
    p.drawPolygon(QPolygonF({exit, {256, b.y0}, {256, b.y1}}));
  }
}

// ---- the about picture ----

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a) {
  return {k * a.x, k * a.y};
}
double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
Vec Unit(Vec a) {
  return (1 / std::sqrt(Dot(a, a))) * a;
}
QPointF Pt(Vec a) {
  return {a.x, a.y};
}

/// Snell's law for a unit direction d meeting a face with unit normal n (any
/// orientation); eta is the ratio of the indices before and after the face.
/// Returns false on total reflection.
bool Refract(Vec d, Vec n, double eta, Vec& out) {
  if (Dot(d, n) > 0) n = -1 * n;
  const double cosi = -Dot(d, n);
  const double k = 1 - eta * eta * (1 - cosi * cosi);
  if (k < 0) return false;
  out = Unit(eta * d + (eta * cosi - std::sqrt(k)) * n);
  return true;
}

/// Where the ray o + t d (t > 0) crosses the segment a-b, if it does.
bool Cross(Vec o, Vec d, Vec a, Vec b, Vec& hit) {
  const Vec e = b - a;
  const double den = d.x * e.y - d.y * e.x;
  if (std::fabs(den) < 1e-12) return false;
  const Vec w = a - o;
  const double t = (w.x * e.y - w.y * e.x) / den;
  const double s = (w.x * d.y - w.y * d.x) / den;
  if (t <= 1e-9 || s < 0 || s > 1) return false;
  hit = o + t * d;
  return true;
}

Vec NormalOf(Vec a, Vec b) {
  return Unit({b.y - a.y, a.x - b.x});
}

QColor SpectrumColour(double f) {  // f = 0 red .. 1 violet
  return QColor::fromHsvF(static_cast<float>(0.78 * f), 0.95f, 1.0f);
}

void DrawAboutPicture(QPainter& p) {
  QLinearGradient sky(0, 0, 0, 318);
  sky.setColorAt(0, QColor(12, 20, 42));
  sky.setColorAt(1, QColor(0, 0, 0));
  p.fillRect(QRect(0, 0, 480, 318), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // A 60-degree prism, apex up, and a white ray at about minimum deviation.
  const Vec apex{150, 34}, left{62, 186}, right{238, 186};
  const Vec entry = left + 0.55 * (apex - left);
  const Vec incoming = Unit({0.93, -0.36});
  const double screenX = 452;

  p.setPen(QPen(QColor(255, 255, 255), 3, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(Pt(entry - 260 * incoming), Pt(entry));

  p.setBrush(QColor(120, 180, 255, 55));
  p.setPen(QPen(QColor(190, 220, 255), 2));
  p.drawPolygon(QPolygonF({Pt(apex), Pt(right), Pt(left)}));

  // Each colour sees its own index; the spread is exaggerated so that the
  // fan shows at this size.
  constexpr int kShades = 48;
  for (int i = 0; i < kShades; ++i) {
    const double f = i / double(kShades - 1);
    const double index = 1.46 + 0.16 * f;
    Vec inside, out, exitPoint, onScreen;
    if (!Refract(incoming, NormalOf(left, apex), 1 / index, inside)) continue;
    if (!Cross(entry, inside, apex, right, exitPoint)) continue;
    if (!Refract(inside, NormalOf(apex, right), index, out)) continue;
    onScreen = exitPoint + ((screenX - exitPoint.x) / out.x) * out;
    QColor c = SpectrumColour(f);
    c.setAlpha(70);
    p.setPen(QPen(c, 1.2));
    p.drawLine(Pt(entry), Pt(exitPoint));
    c.setAlpha(255);
    p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(Pt(exitPoint), Pt(onScreen));
  }
  // The screen that catches the spectrum.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 155, 170));
  p.drawRect(QRectF(screenX, 96, 6, 170));

  QFont title("DejaVu Sans");
  title.setPixelSize(46);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QPointF(34, 254), "Lumivex");
  const double titleRight = 34 + QFontMetricsF(title).horizontalAdvance("Lumivex");

  QFont small("DejaVu Sans");
  small.setPixelSize(18);
  p.setFont(small);
  p.setPen(QColor(190, 200, 220));
  p.drawText(QPointF(titleRight + 10, 254), "Ver1.0");

  QFont line("DejaVu Sans");
  line.setPixelSize(13);
  p.setFont(line);
  p.setPen(QColor(140, 150, 175));
  p.drawText(QPointF(36, 276), "a workbench for two-dimensional geometric optics");
}

}  // namespace

QIcon ToolButtonIcon(const QString& buttonName) {
  const auto& faces = Faces();
  const auto it = faces.find(buttonName);
  if (it == faces.end()) return {};
  // The face at its shown size is taken now, the double-density one only
  // when a high-density screen asks for more pixels than the 20 units.
  QIcon start;
  start.addPixmap(FacePixmap(FaceImage(buttonName, it->second, 1), 1));
  const QSize single(kFaceUnits, kFaceUnits);
  return LazyIcon(
      start, {single, 2 * single},
      [buttonName, face = it->second, single, doubled = false](QIcon& icon, QSize need) mutable {
        if (doubled || (need.width() <= single.width() && need.height() <= single.height())) {
          return;
        }
        icon.addPixmap(FacePixmap(FaceImage(buttonName, face, 2), 2));
        doubled = true;
      });
}

std::vector<InstrumentButton> InstrumentButtons() {
  std::vector<InstrumentButton> buttons;
  for (const InstrumentRow& r : kInstrumentRows) {
    const scene::KindFacts* kind = scene::FactsOf(r.tool);
    const QString hint =
        kind ? QString::fromUtf8(kind->hint.data(), static_cast<qsizetype>(kind->hint.size()))
             : QString::fromUtf8(r.hint);
    buttons.push_back({r.name, r.tool, hint, r.hidden});
  }
  return buttons;
}

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);
  DrawProgramIcon(p);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

namespace {

QString IconPictureName(int size) {
  return "icon/" + QString::number(size);
}

/// The program icon's images, taken once for every icon that asks.
const std::vector<QImage>& ProgramIconImages() {
  static const std::vector<QImage> images = [] {
    std::vector<QImage> taken;
    for (int size : kIconSizes) {
      const QImage stored = StoredPicture(IconPictureName(size));
      taken.push_back(stored.isNull() ? ProgramIconImage(size) : stored);
    }
    return taken;
  }();
  return images;
}

QImage DrawAboutPictureImage() {
  QImage canvas(480, 318, QImage::Format_RGB32);
  QPainter p(&canvas);
  DrawAboutPicture(p);
  p.end();
  return canvas.convertToFormat(QImage::Format_RGB888);
}

constexpr const char* kAboutPictureName = "about";

}  // namespace

QIcon ProgramIcon() {
  // Drawn at the first request for any of its pictures, then kept: start-up
  // asks for the icon twice, most platforms never ask it for a picture at
  // all, and the images never change.
  QList<QSize> sizes;
  for (int size : kIconSizes) sizes.push_back(QSize(size, size));
  return LazyIcon(QIcon(), sizes, [](QIcon& icon, QSize) {
    if (!icon.isNull()) return;
    for (const QImage& image : ProgramIconImages()) icon.addPixmap(QPixmap::fromImage(image));
  });
}

QImage AboutPicture() {
  // Taken once and shared: the About box and every return to the main window
  // show the same picture.
  static const QImage picture = [] {
    const QImage stored = StoredPicture(kAboutPictureName);
    return stored.isNull() ? DrawAboutPictureImage() : stored;
  }();
  return picture;
}

std::vector<NamedPicture> DrawEveryStoredPicture() {
  std::vector<NamedPicture> pictures;
  pictures.push_back({kAboutPictureName, DrawAboutPictureImage()});
  for (const auto& [name, face] : Faces()) {
    for (int scale : {1, 2})
      pictures.push_back({FacePictureName(name, scale), DrawFace(face, scale)});
  }
  for (int size : kIconSizes) pictures.push_back({IconPictureName(size), ProgramIconImage(size)});
  return pictures;
}

}  // namespace app
