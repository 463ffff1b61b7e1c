// The surface's picture at any zoom and device pixel ratio, drawn again as
// vectors from the canvas's record (canvas_record.h): lines one device pixel
// wide (two with thick lines) whatever the zoom, text scaled as outlines, XOR
// figures toggling the picture beneath them as on the raster. The picture of
// the visible part is composed in one device-size image and kept, so a repaint
// with nothing new drawn costs one copy to the screen, and new operations are
// drawn over the kept picture.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "app/canvas_record.h"

class QPainter;

namespace app {

/// How the operations are drawn: device pixels per surface pixel, and whether
/// instruments, rays and normals are drawn two device pixels wide and the
/// selection handles outlined in white (for projectors).
struct ReplayStyle {
  double scale = 1;
  bool thickLines = false;
  bool operator==(const ReplayStyle&) const = default;
};

/// Draws ops[first, last) through the painter, whose transform maps surface
/// coordinates (pixel i spans i to i + 1) to the painter's device. With thick
/// lines and the surface's size given, what lies wholly off the surface's
/// pixels draws nothing on them, as on the raster.
void ReplayOps(QPainter& painter, const std::vector<CanvasOp>& ops, size_t first, size_t last,
               const ReplayStyle& style, const QSize& surface = {});

class SurfacePainter {
 public:
  /// The picture of the device pixels `area` of the zoomed surface (device
  /// pixel (0, 0) is the surface's top-left corner), from the canvas's
  /// record, which must be complete. The image stays valid until the next call.
  const QImage& Picture(const SurfaceCanvas& canvas, const ReplayStyle& style, const QRect& area);

 private:
  ReplayStyle style_;
  QRect area_;
  uint64_t generation_ = 0;
  bool valid_ = false;
  /// The settled operations drawn so far, and how many they are.
  QImage settled_;
  size_t settledCount_ = 0;
  /// The settled picture with the trailing XOR figures over it.
  QImage picture_;
  uint64_t pictureRevision_ = 0;
  bool pictureValid_ = false;
  const QImage* shown_ = nullptr;
};

}  // namespace app
