#include "app/canvas_record.h"

#include <algorithm>

namespace app {

bool CanvasOp::Toggles() const {
  return pen.Mode == platform::PenMode::pmXor && kind != Kind::Text && kind != Kind::Picture;
}

bool CanvasOp::AddsLight() const {
  return pen.Mode == platform::PenMode::pmAdd && kind != Kind::Text && kind != Kind::Picture;
}

bool CanvasOp::SameFigure(const CanvasOp& o) const {
  return kind == o.kind && pen.Color == o.pen.Color && pen.Style == o.pen.Style &&
         pen.Mode == o.pen.Mode && brush.Color == o.brush.Color && brush.Style == o.brush.Style &&
         layer == o.layer && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && x3 == o.x3 &&
         y3 == o.y3 && x4 == o.x4 && y4 == o.y4;
}

namespace {

bool CurveWithinReach(const CanvasOp& op) {
  if (op.kind != CanvasOp::Kind::Ellipse && op.kind != CanvasOp::Kind::Arc) return true;
  for (int v : {op.x1, op.y1, op.x2, op.y2}) {
    if (v < -CanvasRecord::kMaxCurveReach || v > CanvasRecord::kMaxCurveReach) return false;
  }
  return true;
}

}  // namespace

void CanvasRecord::Wipe() {
  ops_.clear();
  settled_ = 0;
  complete_ = true;
  ++wipes_;
  ++generation_;
  ++revision_;
}

void CanvasRecord::Add(CanvasOp op) {
  if (!complete_) return;
  ++revision_;
  if (op.Toggles()) {
    // Only XOR figures lie between the settled part and the end, and XOR
    // toggles commute: drawing a figure again anywhere among them undoes it.
    for (size_t i = ops_.size(); i > settled_; --i) {
      if (ops_[i - 1].SameFigure(op)) {
        ops_.erase(ops_.begin() + static_cast<std::ptrdiff_t>(i - 1));
        return;
      }
    }
  }
  if (ops_.size() >= kMaxOps || !CurveWithinReach(op)) {
    ops_.clear();
    ops_.shrink_to_fit();
    settled_ = 0;
    complete_ = false;
    ++generation_;
    return;
  }
  const bool toggles = op.Toggles();
  ops_.push_back(std::move(op));
  if (!toggles) settled_ = ops_.size();
}

CanvasOp SurfaceCanvas::Op(CanvasOp::Kind kind) const {
  CanvasOp op;
  op.kind = kind;
  op.pen = Pen;
  op.brush = Brush;
  op.layer = Layer;
  return op;
}

void SurfaceCanvas::LineTo(int x, int y) {
  // A line to its own start paints nothing.
  if (x != PenX || y != PenY) {
    CanvasOp op = Op(CanvasOp::Kind::Line);
    op.x1 = PenX, op.y1 = PenY, op.x2 = x, op.y2 = y;
    record_.Add(std::move(op));
  }
  QtCanvas::LineTo(x, y);
}

void SurfaceCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const int64_t left = std::min(x1, x2);
  const int64_t right = int64_t{std::max(x1, x2)} - 1;
  const int64_t top = std::min(y1, y2);
  const int64_t bottom = int64_t{std::max(y1, y2)} - 1;
  if (left <= right && top <= bottom) {
    // A solid copy-mode rectangle over every pixel leaves nothing of what was
    // drawn before (the wipe of ReDraw and of New).
    const bool paintsAll = Pen.Mode == platform::PenMode::pmCopy &&
                           Pen.Style == platform::PenStyle::psSolid &&
                           Brush.Style == platform::BrushStyle::bsSolid && left <= 0 && top <= 0 &&
                           right >= Width() - 1 && bottom >= Height() - 1;
    if (paintsAll) record_.Wipe();
    CanvasOp op = Op(CanvasOp::Kind::Rectangle);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    record_.Add(std::move(op));
  }
  QtCanvas::Rectangle(x1, y1, x2, y2);
}

void SurfaceCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x1 != x2 && y1 != y2) {
    CanvasOp op = Op(CanvasOp::Kind::Ellipse);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    record_.Add(std::move(op));
  }
  QtCanvas::Ellipse(x1, y1, x2, y2);
}

void SurfaceCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (x1 != x2 && y1 != y2) {
    CanvasOp op = Op(CanvasOp::Kind::Arc);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.x3 = x3, op.y3 = y3, op.x4 = x4, op.y4 = y4;
    record_.Add(std::move(op));
  }
  QtCanvas::Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void SurfaceCanvas::TextOut(int x, int y, const std::string& text) {
  if (!text.empty()) {
    CanvasOp op = Op(CanvasOp::Kind::Text);
    op.x1 = x, op.y1 = y;
    op.font = Font;
    op.text = text;
    record_.Add(std::move(op));
  }
  QtCanvas::TextOut(x, y, text);
}

void SurfaceCanvas::Draw(int x, int y, const QImage& picture) {
  CanvasOp op = Op(CanvasOp::Kind::Picture);
  op.x1 = x, op.y1 = y;
  op.picture = picture;
  record_.Add(std::move(op));
  QtCanvas::Draw(x, y, picture);
}

}  // namespace app
