// The drawing surface on a persistent QImage: what is drawn stays until it is
// painted over. Pixel rules follow the classic GDI canvas the program was
// designed around (see platform/canvas.h): no antialiasing, line-to leaves its
// end point unpainted, rectangles keep their right and bottom edge inside, XOR
// drawing undoes itself when repeated.
#pragma once

#include <QFont>
#include <QImage>

#include "platform/canvas.h"

namespace app {

/// The Qt font the canvas draws and measures a font of the program with.
QFont QtFont(const platform::TFont& font);

/// A remark's size in points as it is drawn. A size of zero or less (read from
/// a file: the dialogs offer none) is drawn at the smallest size the font
/// dialog lists, so the text stays readable; the dialogs show it so too.
int DrawnPointSize(int size);

class QtCanvas : public platform::Canvas {
 public:
  explicit QtCanvas(int width = 800, int height = 600);

  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  /// Draws a picture with its top-left corner at (x, y), copying its pixels.
  void Draw(int x, int y, const QImage& picture);

 private:
  QImage image_;
};

}  // namespace app
