// The drawing surface on any QPainter: an image at any scale, an SVG generator,
// a PDF writer, a printer. Each call becomes one figure of the painter (a
// line, a rectangle, an ellipse, an arc, a text), so vector devices keep lines
// as lines and text as text. QtCanvas stays the screen's surface: it follows
// the pixel rules of the classic canvas exactly, which a painter cannot.
#pragma once

#include <QPainter>

#include "platform/canvas.h"

namespace app {

class PainterCanvas : public platform::Canvas {
 public:
  /// Draws with `painter` in surface pixels of a width x height surface; one
  /// surface pixel is `scale` units of the painter's coordinates as they are
  /// now (its transform is restored when the canvas goes). A pixel's figure
  /// is centred on the pixel, pens are one surface pixel wide, fonts are
  /// sized as on the 96-dpi surface whatever the device's resolution.
  explicit PainterCanvas(QPainter& painter, double scale = 1, int width = 800, int height = 600);
  ~PainterCanvas() override;
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;

  double Scale() const { return scale_; }

  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  /// Measured as on the screen's surface, so that what the core lays out
  /// (a remark's box) does not depend on the device.
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  /// The pen (or none) and brush (or none) of the canvas state on the painter.
  void UsePen();
  void UseFill();
  /// The font as drawn on this device.
  QFont DeviceFont() const;
  /// The surface and the margin around it within which figures are kept whole.
  QRectF FarBox() const;

  QPainter& painter_;
  double scale_;
  int width_, height_;
};

}  // namespace app
