// placeholder until the canvas lands
#include "app/qt_canvas.h"

namespace app {

QtCanvas::QtCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  image_.fill(Qt::black);
}
void QtCanvas::LineTo(int x, int y) { MoveTo(x, y); }
void QtCanvas::Rectangle(int, int, int, int) {}
void QtCanvas::Ellipse(int, int, int, int) {}
void QtCanvas::Arc(int, int, int, int, int, int, int, int) {}
void QtCanvas::TextOut(int, int, const std::string&) {}
int QtCanvas::TextWidth(const std::string&) { return 0; }
int QtCanvas::TextHeight(const std::string&) { return 0; }
void QtCanvas::Draw(int, int, const QImage&) {}

}  // namespace app
