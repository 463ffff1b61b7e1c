// The grid's drawing; see grid.h.
#include "render/grid.h"

#include <cmath>

#include "geometry/plane_geometry.h"
#include "geometry/snapping.h"

namespace render {

namespace {

/// The lines of one axis from pixel 0 to size - 1: fn(pixel, major).
template <class Fn>
void EachLine(int64_t origin, double spacing, int size, Fn fn) {
  if (!(spacing > 0) || size <= 0) return;
  const double first = std::ceil((0.0 - static_cast<double>(origin)) / spacing);
  const double last = std::floor((static_cast<double>(size) - 1 - origin) / spacing);
  for (double k = first; k <= last; ++k) {
    const int pixel = geometry::ToPixel(static_cast<double>(origin) + k * spacing);
    if (pixel < 0 || pixel >= size) continue;
    fn(pixel, std::fmod(k, static_cast<double>(geometry::kMajorEvery)) == 0);
  }
}

}  // namespace

void DrawGrid(const scene::Scene& s, platform::Canvas& canvas) {
  const double spacing = geometry::GridSpacing(s);
  const int width = canvas.Width();
  const int height = canvas.Height();
  canvas.Pen.Mode = platform::PenMode::pmCopy;
  canvas.Pen.Style = platform::PenStyle::psSolid;
  // The minor lines first, so that a major line is never crossed by a fainter one.
  for (const bool majors : {false, true}) {
    canvas.Pen.Color = majors ? kGridMajorColor : kGridMinorColor;
    EachLine(s.OriginX, spacing, width, [&](int x, bool major) {
      if (major != majors) return;
      canvas.MoveTo(x, 0);
      canvas.LineTo(x, height);
    });
    EachLine(s.OriginY, spacing, height, [&](int y, bool major) {
      if (major != majors) return;
      canvas.MoveTo(0, y);
      canvas.LineTo(width, y);
    });
  }
}

}  // namespace render
