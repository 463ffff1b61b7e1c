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

  /// While on, a mouse move is handled once the events already waiting have
  /// been delivered, and only the newest of the moves among them: a slow
  /// frame never leaves the pointer behind. A press, release or double click
  /// first hands on the move still waiting.
  void SetCoalesceMoves(bool on);

 protected:
  bool event(QEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  void FlushMove();

  QtCanvas& canvas_;
  bool coalesceMoves_ = false;
  bool movePending_ = false;
  int pendingX_ = 0, pendingY_ = 0;
};

}  // namespace app
