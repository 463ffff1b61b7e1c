// A film of drawing: every operation a canvas was asked for, with the pen,
// brush and font it was drawn with, so that the same picture can be drawn
// again later, whole or only up to some point (the run inspector shows a run
// up to a chosen hit this way, on a freshly repainted scene).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class CanvasFilm {
 public:
  /// Number of operations on the film.
  size_t Size() const { return ops_.size(); }
  void Clear();
  /// Room for `count` operations, so that a long film grows without copying.
  void Reserve(size_t count) { ops_.reserve(count); }

  /// Draws the first `count` operations (all, when count exceeds Size()) on
  /// the canvas, each with its own pen, brush and font; afterwards the
  /// canvas's pen, brush, font and pen position are as they were.
  void Replay(Canvas& canvas, size_t count) const;

 private:
  friend class FilmingCanvas;

  enum class OpKind : uint8_t { Line, Rectangle, Ellipse, Arc, Text };
  struct Op {
    OpKind Kind = OpKind::Line;
    int32_t V[8] = {};
    TPen Pen;
    TBrush Brush;
    int32_t Text = -1;  ///< position in texts_ of a text operation
  };
  struct TextOp {
    std::string Text;
    TFont Font;
  };

  std::vector<Op> ops_;
  std::vector<TextOp> texts_;
};

/// A canvas that draws everything on a target canvas and puts it on a film as
/// well. Measuring (TextWidth, TextHeight) and the size come from the target.
/// It starts with the target's pen, brush, font and pen position, and hands
/// its own back when it goes, so the target ends as if drawn on directly.
class FilmingCanvas : public Canvas {
 public:
  FilmingCanvas(Canvas& target, CanvasFilm& film);
  ~FilmingCanvas() override { Sync(); }
  FilmingCanvas(const FilmingCanvas&) = delete;
  FilmingCanvas& operator=(const FilmingCanvas&) = delete;

  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }

 private:
  /// This canvas's pen, brush, font and pen position given to the target.
  void Sync();
  void Record(CanvasFilm::OpKind kind, std::initializer_list<int> values, int32_t text = -1);

  Canvas& target_;
  CanvasFilm& film_;
};

}  // namespace platform
