#include "app/surface_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/qt_canvas.h"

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

// Surface pixels are whole numbers; a fractional position is truncated.
int PixelX(const QMouseEvent* e) {
  return static_cast<int>(e->position().x());
}
int PixelY(const QMouseEvent* e) {
  return static_cast<int>(e->position().y());
}

/// Posted to the widget to handle the move that waits.
const QEvent::Type kFlushMoveEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

SurfaceWidget::SurfaceWidget(QtCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setObjectName("Image1");
  setFixedSize(canvas.Width(), canvas.Height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContextMenuPolicy(Qt::NoContextMenu);
}

QSize SurfaceWidget::sizeHint() const {
  return {canvas_.Width(), canvas_.Height()};
}

void SurfaceWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.drawImage(e->rect(), canvas_.Image(), e->rect());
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
  if (onPress) onPress(ButtonOf(e), PixelX(e), PixelY(e));
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!coalesceMoves_) {
    if (onMove) onMove(PixelX(e), PixelY(e));
    return;
  }
  // The moves that arrive before the posted event is delivered only update
  // the position; the event then handles the newest of them.
  pendingX_ = PixelX(e);
  pendingY_ = PixelY(e);
  if (!movePending_) {
    movePending_ = true;
    QCoreApplication::postEvent(this, new QEvent(kFlushMoveEvent), Qt::LowEventPriority);
  }
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  FlushMove();
  if (onRelease) onRelease(ButtonOf(e), PixelX(e), PixelY(e));
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  // The double click comes first, then the press of the second click, as on
  // the platform the editor was designed for; the press may grab what lies
  // under the pointer after the Properties dialog has closed, which the
  // editor's double-click guard then defuses.
  FlushMove();
  const MouseButton button = ButtonOf(e);
  const int x = PixelX(e), y = PixelY(e);
  if (button == MouseButton::Left && onDoubleClick) onDoubleClick();
  if (onPress) onPress(button, x, y);
}

}  // namespace app
