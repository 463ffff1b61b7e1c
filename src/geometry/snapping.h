// The points Snap to Grid puts instruments on. The grid runs through the
// experiment's origin with a line every 10 experiment units (so 10 / Scale
// surface pixels apart) and every fifth line brighter; where that would crowd
// lines closer than a few pixels it takes every fifth line instead, as often
// as needed, so that the grid never fills the surface. Snapping goes to the
// pixels the lines are drawn on (render/grid.h draws them from the same
// spacing), so a snapped point lies on the drawn grid.
#pragma once

#include <cstdint>

#include "scene/scene.h"

namespace geometry {

/// Experiment units between two grid lines at Scale 1 or wherever they are
/// at least kMinGridPixels apart.
inline constexpr double kGridUnits = 10;
/// Every fifth line is a major line.
inline constexpr int64_t kMajorEvery = 5;
/// Lines closer than this (surface pixels) take every fifth line instead.
inline constexpr double kMinGridPixels = 4;

/// Surface pixels between two grid lines for the scene's Scale (any sign), or
/// 0 when there is no grid (Scale 0).
double GridSpacing(const scene::Scene& s);

/// The pixel of the grid line nearest to surface coordinate v on an axis whose
/// grid runs through `origin` with lines `spacing` pixels apart; v itself when
/// spacing is not positive.
int SnapCoordinate(int64_t origin, double spacing, int v);

/// The grid point nearest to (x, y), as drawn; (x, y) itself without a grid.
struct GridPoint {
  int x = 0, y = 0;
  bool operator==(const GridPoint&) const = default;
};
GridPoint SnapToGrid(const scene::Scene& s, int x, int y);

}  // namespace geometry
