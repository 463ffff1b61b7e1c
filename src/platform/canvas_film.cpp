// Recording drawing operations and drawing them again.
#include "platform/canvas_film.h"

#include <algorithm>

namespace platform {

// Text operations hold positions in texts_, so the two lists must be emptied together.
void CanvasFilm::Clear() {
  ops_.clear();
  texts_.clear();
}

void CanvasFilm::Replay(Canvas& canvas, size_t count) const {
  const TPen pen = canvas.Pen;
  const TBrush brush = canvas.Brush;
  const TFont font = canvas.Font;
  const int penX = canvas.PenX, penY = canvas.PenY;
  // A count past the end draws the whole film; a smaller one draws only its beginning.
  const size_t n = std::min(count, ops_.size());
  for (size_t i = 0; i < n; ++i) {
    const Op& op = ops_[i];
    const int32_t* v = op.V;
    canvas.Pen = op.Pen;
    canvas.Brush = op.Brush;
    switch (op.Kind) {
      case OpKind::Line:
        // Each line carries its own start, so it does not depend on where the operation before it
        // left the pen.
        canvas.MoveTo(v[0], v[1]);
        canvas.LineTo(v[2], v[3]);
        break;
      case OpKind::Rectangle:
        canvas.Rectangle(v[0], v[1], v[2], v[3]);
        break;
      case OpKind::Ellipse:
        canvas.Ellipse(v[0], v[1], v[2], v[3]);
        break;
      case OpKind::Arc:
        canvas.Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
      case OpKind::Text:
        if (op.Text >= 0 && static_cast<size_t>(op.Text) < texts_.size()) {
          const TextOp& t = texts_[static_cast<size_t>(op.Text)];
          canvas.Font = t.Font;
          canvas.TextOut(v[0], v[1], t.Text);
        }
        break;
    }
  }
  // The loop leaves the last operation's tools and pen position behind, so the caller's own are
  // put back.
  canvas.Pen = pen;
  canvas.Brush = brush;
  canvas.Font = font;
  canvas.PenX = penX;
  canvas.PenY = penY;
}

// Callers set Pen, Brush and Font here as plain fields, which the target does not notice; they
// start as copies of its own and are handed over before a drawing or measuring call.
FilmingCanvas::FilmingCanvas(Canvas& target, CanvasFilm& film) : target_(target), film_(film) {
  Pen = target.Pen;
  Brush = target.Brush;
  Font = target.Font;
  PenX = target.PenX;
  PenY = target.PenY;
}

void FilmingCanvas::Sync() {
  target_.Pen = Pen;
  target_.Brush = Brush;
  target_.Font = Font;
  target_.PenX = PenX;
  target_.PenY = PenY;
}

void FilmingCanvas::Record(CanvasFilm::OpKind kind, std::initializer_list<int> values,
                           int32_t text) {
  // Copied from a blank operation: a value-initialised one is zeroed first.
  static constexpr CanvasFilm::Op kBlank;
  CanvasFilm::Op& op = film_.ops_.emplace_back(kBlank);
  op.Kind = kind;
  // A line fills 4 of the 8 slots and an arc all 8; slots left over keep kBlank's values.
  std::copy_n(values.begin(), std::min<size_t>(values.size(), 8), op.V);
  op.Pen = Pen;
  op.Brush = Brush;
  op.Text = text;
}

void FilmingCanvas::LineTo(int x, int y) {
  Record(CanvasFilm::OpKind::Line, {PenX, PenY, x, y});
  // A line needs no font (a canvas may note the brush with it): the run
  // draws thousands, and the font follows with the next text or measure, or
  // when the filming ends.
  target_.Pen = Pen;
  target_.Brush = Brush;
  target_.PenX = PenX;
  target_.PenY = PenY;
  target_.LineTo(x, y);
  // Moved only after recording, since the old position is the line's start: from (0, 0), LineTo(5,
  // 0) and LineTo(5, 5) record 0, 0, 5, 0 and then 5, 0, 5, 5.
  PenX = x;
  PenY = y;
}

void FilmingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Record(CanvasFilm::OpKind::Rectangle, {x1, y1, x2, y2});
  Sync();
  target_.Rectangle(x1, y1, x2, y2);
}

void FilmingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Record(CanvasFilm::OpKind::Ellipse, {x1, y1, x2, y2});
  Sync();
  target_.Ellipse(x1, y1, x2, y2);
}

void FilmingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Record(CanvasFilm::OpKind::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
  Sync();
  target_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void FilmingCanvas::TextOut(int x, int y, const std::string& text) {
  // The text goes in first, so that its position is the size less one, 0 for the first. Its font
  // is kept beside it because Record stores only the pen and brush.
  film_.texts_.push_back({text, Font});
  Record(CanvasFilm::OpKind::Text, {x, y}, static_cast<int32_t>(film_.texts_.size() - 1));
  Sync();
  target_.TextOut(x, y, text);
}

int FilmingCanvas::TextWidth(const std::string& text) {
  // Measuring records nothing, but it needs the current font, which LineTo does not hand over.
  Sync();
  return target_.TextWidth(text);
}

int FilmingCanvas::TextHeight(const std::string& text) {
  Sync();
  return target_.TextHeight(text);
}

}  // namespace platform
