/*
 * Turns each drawing call into an entry in one list, in call order, with copies of the pen, brush
 * and font so later changes to them leave earlier entries intact.
 */
#include "recording_canvas.h"

namespace testing_support {

void RecordingCanvas::Record(CanvasCall::Op op, std::vector<int> args, std::string text) {
  calls.push_back({op, std::move(args), std::move(text), Pen, Brush, Font});
}

void RecordingCanvas::LineTo(int x, int y) {
  // Recorded before the pen moves: from (0, 0), lines to (5, 5) and (9, 5) give {0, 0, 5, 5} and
  // {5, 5, 9, 5}.
  Record(CanvasCall::LineTo, {PenX, PenY, x, y});
  PenX = x;
  PenY = y;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Record(CanvasCall::Rectangle, {x1, y1, x2, y2});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Record(CanvasCall::Ellipse, {x1, y1, x2, y2});
}

void RecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Record(CanvasCall::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  Record(CanvasCall::TextOut, {x, y}, text);
}

int RecordingCanvas::TextWidth(const std::string& text) {
  // Counts bytes, so a two-byte UTF-8 letter is two wide; "abc" in bold size 10 gives 33.
  return static_cast<int>(text.size()) * (Font.Size + (Font.Bold ? 1 : 0));
}

int RecordingCanvas::TextHeight(const std::string&) {
  return 2 * Font.Size;
}

std::vector<CanvasCall> RecordingCanvas::Only(CanvasCall::Op op) const {
  std::vector<CanvasCall> out;
  for (const auto& c : calls) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

}  // namespace testing_support
