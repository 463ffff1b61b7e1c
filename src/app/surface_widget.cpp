#include "app/surface_widget.h"

#include <QKeyEvent>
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

}  // namespace

SurfaceWidget::SurfaceWidget(QtCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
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
  return {canvas_.Width(), canvas_.Height()};
}

void SurfaceWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.drawImage(e->rect(), canvas_.Image(), e->rect());
  if (onPaintOverlay) onPaintOverlay(p);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
  modifiers_ = e->modifiers();
  if (onPress) onPress(ButtonOf(e), PixelX(e), PixelY(e));
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
  modifiers_ = e->modifiers();
  if (onMove) onMove(PixelX(e), PixelY(e));
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  modifiers_ = e->modifiers();
  if (onRelease) onRelease(ButtonOf(e), PixelX(e), PixelY(e));
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  // The double click comes first, then the press of the second click, as on
  // the platform the editor was designed for; the press may grab what lies
  // under the pointer after the Properties dialog has closed, which the
  // editor's double-click guard then defuses.
  modifiers_ = e->modifiers();
  const MouseButton button = ButtonOf(e);
  const int x = PixelX(e), y = PixelY(e);
  if (button == MouseButton::Left && onDoubleClick) onDoubleClick();
  if (onPress) onPress(button, x, y);
}

}  // namespace app
