// The grid's spacing and the snapping to its lines; see snapping.h.
#include "geometry/snapping.h"

#include <cmath>

#include "geometry/plane_geometry.h"

namespace geometry {

double GridSpacing(const scene::Scene& s) {
  const double scale = std::fabs(static_cast<double>(s.Scale));
  if (scale == 0) return 0;
  double spacing = kGridUnits / scale;
  while (spacing < kMinGridPixels) spacing *= static_cast<double>(kMajorEvery);
  return spacing;
}

int SnapCoordinate(int64_t origin, double spacing, int v) {
  if (!(spacing > 0)) return v;
  const double k = std::round((static_cast<double>(v) - origin) / spacing);
  return ToPixel(static_cast<double>(origin) + k * spacing);
}

GridPoint SnapToGrid(const scene::Scene& s, int x, int y) {
  const double spacing = GridSpacing(s);
  return {SnapCoordinate(s.OriginX, spacing, x), SnapCoordinate(s.OriginY, spacing, y)};
}

}  // namespace geometry
