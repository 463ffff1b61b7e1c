#include "app/view_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace app {

namespace {

/// a / b of two zooms compared without division: a.n * b.d against b.n * a.d.
int64_t CrossLeft(Zoom a, Zoom b) {
  return int64_t{a.numerator} * b.denominator;
}

}  // namespace

int Zoom::Percent() const {
  return static_cast<int>(std::lround(100.0 * numerator / denominator));
}

bool Zoom::operator==(const Zoom& other) const {
  return CrossLeft(*this, other) == CrossLeft(other, *this);
}

bool Zoom::operator<(const Zoom& other) const {
  return CrossLeft(*this, other) < CrossLeft(other, *this);
}

Zoom ZoomStepIn(Zoom zoom) {
  for (Zoom step : kZoomSteps) {
    if (zoom < step) return step;
  }
  return zoom;
}

Zoom ZoomStepOut(Zoom zoom) {
  for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
    if (*it < zoom) return *it;
  }
  return zoom;
}

Zoom ZoomStepForPercent(int percent) {
  Zoom best = kZoomSteps.front();
  for (Zoom step : kZoomSteps) {
    if (std::abs(int64_t{step.Percent()} - percent) < std::abs(int64_t{best.Percent()} - percent)) {
      best = step;
    }
  }
  return best;
}

Zoom FitZoom(int viewportWidth, int viewportHeight, int surfaceWidth, int surfaceHeight) {
  if (viewportWidth <= 0 || viewportHeight <= 0 || surfaceWidth <= 0 || surfaceHeight <= 0) {
    return kSmallestZoom;
  }
  const Zoom byWidth{viewportWidth, surfaceWidth};
  const Zoom byHeight{viewportHeight, surfaceHeight};
  const Zoom fit = byWidth < byHeight ? byWidth : byHeight;
  if (fit < kSmallestZoom) return kSmallestZoom;
  if (kLargestZoom < fit) return kLargestZoom;
  return fit;
}

ViewMapping::ViewMapping(Zoom zoom, double devicePixelRatio, ScrollOffsets scroll)
    : zoom_(zoom), devicePixelRatio_(devicePixelRatio), scroll_(scroll) {}

SurfacePixel ViewMapping::WidgetToSurface(double x, double y) const {
  // Multiplied first, then divided once: a widget point on a whole surface
  // pixel's edge gives that pixel exactly, whatever the fraction.
  const double n = zoom_.numerator;
  const double d = zoom_.denominator;
  return {static_cast<int>(x * d / n), static_cast<int>(y * d / n)};
}

SurfacePixel ViewMapping::ViewportToSurface(double x, double y) const {
  return WidgetToSurface(x + scroll_.x, y + scroll_.y);
}

int ViewMapping::WidgetLength(int surfaceLength) const {
  const int64_t scaled = int64_t{surfaceLength} * zoom_.numerator;
  return static_cast<int>((scaled + zoom_.denominator - 1) / zoom_.denominator);
}

ScrollOffsets ViewMapping::ScrollKeeping(double x, double y, Zoom newZoom) const {
  // The widget point under (x, y) scales by new / old zoom.
  const double ratio = static_cast<double>(CrossLeft(newZoom, zoom_)) /
                       static_cast<double>(CrossLeft(zoom_, newZoom));
  return {static_cast<int>((x + scroll_.x) * ratio - x),
          static_cast<int>((y + scroll_.y) * ratio - y)};
}

}  // namespace app
