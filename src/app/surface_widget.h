// The widget that shows the drawing surface (Image1) and forwards its mouse
// events in whole surface pixels.
#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

namespace app {

class QtCanvas;

enum class MouseButton { Left, Right, Middle };

class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(QtCanvas& canvas, QWidget* parent);

  std::function<void(MouseButton, int x, int y)> onPress;
  std::function<void(int x, int y)> onMove;
  std::function<void(MouseButton, int x, int y)> onRelease;
  std::function<void()> onDoubleClick;
  /// Paints over the picture, in surface pixels (the measuring line).
  std::function<void(QPainter&)> onPaintOverlay;
  /// A key pressed while the surface has the keyboard focus; the handler
  /// accepts the event when it used the key.
  std::function<void(QKeyEvent*)> onKey;

  /// The keys held down with the mouse event being handled.
  Qt::KeyboardModifiers EventModifiers() const { return modifiers_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  QtCanvas& canvas_;
  Qt::KeyboardModifiers modifiers_;
};

}  // namespace app
