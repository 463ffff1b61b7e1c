// The surface's picture kept a second time, as the list of drawing operations
// that made it since the last wipe of the whole surface, so that the window can
// draw it again as vectors at any zoom and device pixel ratio
// (surface_painter.h). SurfaceCanvas is the window's canvas: the raster
// QtCanvas, which stays the picture at 100%, feeding the list.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "app/qt_canvas.h"
#include "platform/canvas.h"

namespace app {

/// One drawing operation with the pen, brush, font and layer in force. The
/// coordinates are those passed to the canvas (a line: from the pen position
/// in x1, y1 to x2, y2).
struct CanvasOp {
  enum class Kind : uint8_t { Line, Rectangle, Ellipse, Arc, Text, Picture };

  Kind kind = Kind::Line;
  platform::TPen pen;
  platform::TBrush brush;
  platform::DrawingLayer layer = platform::DrawingLayer::Figures;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  platform::TFont font;  ///< Text only
  std::string text;      ///< Text only
  QImage picture;        ///< Picture only

  /// XOR drawing: the operation toggles its pixels, whatever lies beneath.
  bool Toggles() const;
  /// Add-mode drawing: the operation adds its colour to the pixels beneath.
  bool AddsLight() const;
  /// The same figure with the same pen, brush and layer (texts and pictures
  /// never toggle, so they are not compared).
  bool SameFigure(const CanvasOp& other) const;
};

/// The operations since the last wipe, in drawing order. A wipe (a copy-mode
/// rectangle that paints every pixel of the surface) empties the list first.
/// An XOR figure drawn again over only other XOR figures cancels the first
/// drawing (toggles commute), so the outlines of a drag or a rubber band keep
/// the list short. Past a cap, or at an ellipse or arc too large to be drawn
/// again exactly, the list is dropped until the next wipe and the picture is
/// then only the raster.
class CanvasRecord {
 public:
  /// A slow run of many rays stays well below this; a fast run that bounces
  /// rays for thousands of steps may pass it.
  static constexpr size_t kMaxOps = 60000;
  /// Ellipses and arcs whose box reaches further from the surface than this
  /// many pixels are left to the raster (a mirror of a huge radius read from
  /// a file); lines, rectangles and texts are clipped when drawn again.
  static constexpr int kMaxCurveReach = 1 << 16;

  void Add(CanvasOp op);
  /// Empties the list before the wipe's own operation is added.
  void Wipe();

  const std::vector<CanvasOp>& Ops() const { return ops_; }
  /// False once the cap was passed, until the next wipe.
  bool Complete() const { return complete_; }
  /// Changes at each wipe and when the list is dropped: a picture drawn from
  /// the list before is no longer a prefix of it.
  uint64_t Generation() const { return generation_; }
  /// Counts the wipes only: whatever was drawn since a wipe is on the surface
  /// while this stays the same.
  uint64_t Wipes() const { return wipes_; }
  /// Changes at every addition or cancellation.
  uint64_t Revision() const { return revision_; }
  /// The operations before this index stay as they are until the next wipe;
  /// those from it on are the trailing XOR figures, which a later XOR drawing
  /// may still cancel.
  size_t SettledCount() const { return settled_; }

 private:
  std::vector<CanvasOp> ops_;
  size_t settled_ = 0;
  bool complete_ = true;
  uint64_t generation_ = 0;
  uint64_t wipes_ = 0;
  uint64_t revision_ = 0;
};

/// The window's canvas: draws on the raster exactly as QtCanvas does and
/// records every operation in a CanvasRecord.
class SurfaceCanvas : public QtCanvas {
 public:
  explicit SurfaceCanvas(int width = 800, int height = 600) : QtCanvas(width, height) {}

  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  /// Draws a picture with its top-left corner at (x, y), copying its pixels.
  void Draw(int x, int y, const QImage& picture);

  const CanvasRecord& Record() const { return record_; }

 private:
  CanvasOp Op(CanvasOp::Kind kind) const;

  CanvasRecord record_;
};

}  // namespace app
