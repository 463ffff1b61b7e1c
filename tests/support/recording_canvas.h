// A canvas that records every drawing call with the pen, brush and font in
// force, for tests where the exact sequence of calls is the point.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace testing_support {

struct CanvasCall {
  enum Op { LineTo, Rectangle, Ellipse, Arc, TextOut } op;
  std::vector<int> args;  ///< LineTo: x0, y0 (pen position), x, y; others: as passed
  std::string text;
  platform::TPen pen;
  platform::TBrush brush;
  platform::TFont font;
};

class RecordingCanvas : public platform::Canvas {
 public:
  explicit RecordingCanvas(int width = 800, int height = 600) : width_(width), height_(height) {}

  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  /// Fake metrics: each character is Font.Size pixels wide (plus 1 when bold),
  /// a line is 2 * Font.Size pixels high.
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  std::vector<CanvasCall> calls;

  /// The calls of one kind, in order.
  std::vector<CanvasCall> Only(CanvasCall::Op op) const;

 private:
  void Record(CanvasCall::Op op, std::vector<int> args, std::string text = {});
  int width_, height_;
};

}  // namespace testing_support
