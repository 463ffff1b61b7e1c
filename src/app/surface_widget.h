// The widget that shows the drawing surface (Image1) and forwards its mouse
// events in whole surface pixels.
#pragma once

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

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  QtCanvas& canvas_;
};

}  // namespace app
