// The baselines of the drawing benchmarks: the calls a routine made on a
// recording canvas, drawn again straight with QPainter as plain figures
// (solid one-pixel pens in copy mode, the same colours, boxes and texts).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QString>

#include <vector>

#include "recording_canvas.h"

namespace bench {

/// How many calls of each kind a recording holds.
struct CallCounts {
  int lines = 0, rectangles = 0, ellipses = 0, arcs = 0, texts = 0;
};

class PainterReplay {
 public:
  /// Turns the recorded calls into QPainter figures once, so that drawing
  /// them later costs only the painting. Text is measured on `device`.
  PainterReplay(const std::vector<testing_support::CanvasCall>& calls, const QImage& device);

  /// Paints every figure into the image in the recorded order.
  void Draw(QImage& image) const;

  const CallCounts& Counts() const { return counts_; }

 private:
  struct Figure {
    testing_support::CanvasCall::Op op;
    QPen pen;
    bool filled = false;
    QColor fill;
    QRect box;
    QLine line;
    int startAngle16 = 0, spanAngle16 = 0;  // arcs, in 1/16 degree
    int fontIndex = -1;                     // texts
    int baseline = 0;
    QString text;
  };
  std::vector<Figure> figures_;
  std::vector<QFont> fonts_;
  CallCounts counts_;
};

}  // namespace bench
