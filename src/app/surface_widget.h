// The widget that shows the drawing surface (Image1) at the window's zoom and
// forwards its mouse events in whole surface pixels. At one device pixel per
// surface pixel it shows the raster as it is; at any other scale, or with
// thick lines, it draws the canvas's record again as vectors.
#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

#include "app/surface_painter.h"
#include "app/view_mapping.h"

namespace app {

class SurfaceCanvas;

enum class MouseButton { Left, Right, Middle };

class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(SurfaceCanvas& canvas, QWidget* parent);

  std::function<void(MouseButton, int x, int y)> onPress;
  std::function<void(int x, int y)> onMove;
  std::function<void(MouseButton, int x, int y)> onRelease;
  std::function<void()> onDoubleClick;

  QSize sizeHint() const override;

  /// Shows the surface at this zoom: the widget takes the zoomed size.
  void SetZoom(Zoom zoom);
  Zoom zoom() const { return zoom_; }
  /// Instruments, rays and normals two device pixels wide, handles outlined.
  void SetThickLines(bool on);
  bool ThickLines() const { return thickLines_; }
  /// The mapping for the widget's own points (no scrolling).
  ViewMapping Mapping() const;
  /// While on, a mouse move is handled once the events already waiting have
  /// been delivered, and only the newest of the moves among them: a slow
  /// frame never leaves the pointer behind. A press, release or double click
  /// first hands on the move still waiting.
  void SetCoalesceMoves(bool on);
  /// Paints over the picture, in surface pixels (the measuring line).
  std::function<void(QPainter&)> onPaintOverlay;
  /// A key pressed while the surface has the keyboard focus; the handler
  /// accepts the event when it used the key.
  std::function<void(QKeyEvent*)> onKey;

  /// The keys held down with the mouse event being handled.
  Qt::KeyboardModifiers EventModifiers() const { return modifiers_; }

 protected:
  bool event(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  SurfacePixel PixelOf(const QMouseEvent* e) const;

  SurfaceCanvas& canvas_;
  Zoom zoom_;
  bool thickLines_ = false;
  SurfacePainter painter_;
  void FlushMove();
  bool coalesceMoves_ = false;
  bool movePending_ = false;
  int pendingX_ = 0, pendingY_ = 0;
  Qt::KeyboardModifiers modifiers_;
};

}  // namespace app
