#include "app/surface_widget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/canvas_record.h"

namespace app {

namespace {

MouseButton ButtonOf(const QMouseEvent* e) {
  switch (e->button()) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    default:
      return MouseButton::Middle;
  }
}

/// Posted to the widget to handle the move that waits.
const QEvent::Type kFlushMoveEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

SurfaceWidget::SurfaceWidget(SurfaceCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
  setObjectName("Image1");
  setFixedSize(canvas.Width(), canvas.Height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContextMenuPolicy(Qt::NoContextMenu);
  // The surface holds the window's keyboard focus, so that the editing keys
  // reach the editor also after a menu was used from the keyboard (the menu
  // bar gives the focus back to the widget that had it, and keeps it when
  // none had).
  setFocusPolicy(Qt::StrongFocus);
}

void SurfaceWidget::keyPressEvent(QKeyEvent* e) {
  if (onKey) {
    onKey(e);
    if (e->isAccepted()) return;
  }
  QWidget::keyPressEvent(e);
}

QSize SurfaceWidget::sizeHint() const {
  const ViewMapping m = Mapping();
  return {m.WidgetLength(canvas_.Width()), m.WidgetLength(canvas_.Height())};
}

void SurfaceWidget::SetZoom(Zoom zoom) {
  zoom_ = zoom;
  setFixedSize(sizeHint());
  update();
}

void SurfaceWidget::SetThickLines(bool on) {
  thickLines_ = on;
  update();
}

ViewMapping SurfaceWidget::Mapping() const {
  return ViewMapping(zoom_, devicePixelRatioF());
}

void SurfaceWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const ViewMapping mapping = Mapping();
  const double z = zoom_.Factor();
  const QImage& raster = canvas_.Image();
  // What the window paints over the picture (the measuring line) is given in
  // surface pixels, at the view's scale.
  const auto overlay = [&] {
    if (!onPaintOverlay) return;
    p.save();
    p.scale(z, z);
    onPaintOverlay(p);
    p.restore();
  };
  if (mapping.OneToOne() && !thickLines_) {
    const QRectF r = e->rect();
    p.drawImage(r, raster, QRectF(r.topLeft() / z, r.size() / z));
    overlay();
    return;
  }
  if (!canvas_.Record().Complete()) {
    // The record was given up (a very long run): the raster, smoothly scaled.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, raster.width() * z, raster.height() * z), raster);
    overlay();
    return;
  }
  // The whole visible part is composed at once, so that painting a part of
  // it again draws nothing anew.
  const QRect visible = visibleRegion().boundingRect();
  const QRect logical = visible.contains(e->rect()) ? visible : e->rect();
  const double dpr = devicePixelRatioF();
  const QRect device =
      QRectF(QPointF(logical.topLeft()) * dpr, QSizeF(logical.size()) * dpr).toAlignedRect();
  const QImage& picture = painter_.Picture(canvas_, {mapping.DeviceScale(), thickLines_}, device);
  p.drawImage(QRectF(QPointF(device.topLeft()) / dpr, QSizeF(device.size()) / dpr), picture);
  overlay();
}

SurfacePixel SurfaceWidget::PixelOf(const QMouseEvent* e) const {
  return Mapping().WidgetToSurface(e->position().x(), e->position().y());
}

void SurfaceWidget::SetCoalesceMoves(bool on) {
  FlushMove();
  coalesceMoves_ = on;
}

void SurfaceWidget::FlushMove() {
  if (!movePending_) return;
  movePending_ = false;
  if (onMove) onMove(pendingX_, pendingY_);
}

bool SurfaceWidget::event(QEvent* e) {
  if (e->type() == kFlushMoveEvent) {
    FlushMove();
    return true;
  }
  return QWidget::event(e);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
  FlushMove();
  modifiers_ = e->modifiers();
  const SurfacePixel px = PixelOf(e);
  if (onPress) onPress(ButtonOf(e), px.x, px.y);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
  modifiers_ = e->modifiers();
  const SurfacePixel px = PixelOf(e);
  if (!coalesceMoves_) {
    if (onMove) onMove(px.x, px.y);
    return;
  }
  // The moves that arrive before the posted event is delivered only update
  // the position; the event then handles the newest of them.
  pendingX_ = px.x;
  pendingY_ = px.y;
  if (!movePending_) {
    movePending_ = true;
    QCoreApplication::postEvent(this, new QEvent(kFlushMoveEvent), Qt::LowEventPriority);
  }
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  FlushMove();
  modifiers_ = e->modifiers();
  const SurfacePixel px = PixelOf(e);
  if (onRelease) onRelease(ButtonOf(e), px.x, px.y);
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  // The double click comes first, then the press of the second click, as on
  // the platform the editor was designed for; the press may grab what lies
  // under the pointer after the Properties dialog has closed, which the
  // editor's double-click guard then defuses.
  FlushMove();
  modifiers_ = e->modifiers();
  const MouseButton button = ButtonOf(e);
  const SurfacePixel px = PixelOf(e);
  if (button == MouseButton::Left && onDoubleClick) onDoubleClick();
  if (onPress) onPress(button, px.x, px.y);
}

}  // namespace app
