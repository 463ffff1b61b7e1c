// How the 800 by 600 drawing surface is shown in the window: the zoom, the
// zoom steps, the zoom that fits a viewport, and the mapping between points of
// the viewport or of the surface widget and whole surface pixels. Plain C++,
// so the mapping is tested without a window.
#pragma once

#include <array>

namespace app {

/// A zoom factor as a fraction of whole numbers: the steps (1/3, 2/3) and the
/// zoom that fits a viewport (its height over 600) are exact, so a widget
/// position maps to the same surface pixel on every machine.
struct Zoom {
  int numerator = 1;
  int denominator = 1;

  double Factor() const { return static_cast<double>(numerator) / denominator; }
  /// The zoom in whole percent, rounded: "33" for 1/3.
  int Percent() const;
  /// True when both fractions have the same value (2/4 equals 1/2).
  bool operator==(const Zoom& other) const;
  bool operator<(const Zoom& other) const;
};

/// The zoom steps of Zoom In and Zoom Out, 25% to 800%.
inline constexpr std::array<Zoom, 13> kZoomSteps = {{{1, 4},
                                                     {1, 3},
                                                     {1, 2},
                                                     {2, 3},
                                                     {3, 4},
                                                     {1, 1},
                                                     {5, 4},
                                                     {3, 2},
                                                     {2, 1},
                                                     {3, 1},
                                                     {4, 1},
                                                     {6, 1},
                                                     {8, 1}}};
inline constexpr Zoom kSmallestZoom = kZoomSteps.front();
inline constexpr Zoom kLargestZoom = kZoomSteps.back();

/// The smallest step above the zoom (the zoom itself at the top), and the
/// largest step below it (the zoom itself at the bottom).
Zoom ZoomStepIn(Zoom zoom);
Zoom ZoomStepOut(Zoom zoom);
/// The step whose percent is the given one, or the nearest step.
Zoom ZoomStepForPercent(int percent);
/// The largest zoom at which a surface of the given size fits the viewport,
/// kept within the smallest and the largest step. A viewport without area
/// gets the smallest step.
Zoom FitZoom(int viewportWidth, int viewportHeight, int surfaceWidth, int surfaceHeight);

/// A whole surface pixel.
struct SurfacePixel {
  int x = 0;
  int y = 0;
  bool operator==(const SurfacePixel&) const = default;
};

/// Scroll bar values, in logical pixels of the widget.
struct ScrollOffsets {
  int x = 0;
  int y = 0;
  bool operator==(const ScrollOffsets&) const = default;
};

/// The mapping between the viewport (the visible part of the scroll box), the
/// surface widget inside it and the surface, for one zoom, device pixel ratio
/// and scroll position. Widget and viewport points are in logical pixels, as
/// Qt reports them; the widget's top-left corner lies at minus the scroll
/// offsets in the viewport (a negative offset is the margin that centres a
/// widget smaller than the viewport).
class ViewMapping {
 public:
  explicit ViewMapping(Zoom zoom = {}, double devicePixelRatio = 1, ScrollOffsets scroll = {});

  Zoom zoom() const { return zoom_; }

  /// The surface pixel under a point of the widget: the point divided by the
  /// zoom, truncated toward zero as every position of the editor is.
  SurfacePixel WidgetToSurface(double x, double y) const;
  /// The surface pixel under a point of the viewport.
  SurfacePixel ViewportToSurface(double x, double y) const;
  /// The widget's length for a surface length: every surface pixel is shown,
  /// the last one perhaps in part.
  int WidgetLength(int surfaceLength) const;
  /// Device pixels per surface pixel: the zoom times the device pixel ratio.
  double DeviceScale() const { return zoom_.Factor() * devicePixelRatio_; }
  /// True when each surface pixel is exactly one device pixel, so the raster
  /// picture is shown as it is.
  bool OneToOne() const { return DeviceScale() == 1; }
  /// The scroll offsets at the new zoom that keep the surface point now under
  /// the viewport point (x, y) under it (before the scroll bars clamp them).
  ScrollOffsets ScrollKeeping(double x, double y, Zoom newZoom) const;

 private:
  Zoom zoom_;
  double devicePixelRatio_;
  ScrollOffsets scroll_;
};

}  // namespace app
