// Lines of a run on the drawing surface.
#include "optics/ray_drawing.h"

#include <cmath>

#include "geometry/plane_geometry.h"

namespace optics {

using geometry::ToPixel;

namespace {

void ToSurfacePixel(const scene::Scene& s, float u, float v, int& x, int& y) {
  x = ToPixel(static_cast<float>(scene::ToSurfaceX(s, u)));
  y = ToPixel(static_cast<float>(scene::ToSurfaceY(s, v)));
}

}  // namespace

platform::TColor RayColor(const scene::TRayRec& r) {
  return platform::RGB(r.Red, r.Green, r.Blue);
}

void PointAlong(const scene::Scene& s, float u, float v, double angle, double pixels, float& pu,
                float& pv) {
  const double length = pixels * s.Scale;
  pu = static_cast<float>(u + length * std::cos(angle));
  pv = static_cast<float>(v + length * std::sin(angle));
}

void DrawExperimentLine(const scene::Scene& s, platform::Canvas& canvas, float u1, float v1,
                        float u2, float v2) {
  int x1, y1, x2, y2;
  ToSurfacePixel(s, u1, v1, x1, y1);
  ToSurfacePixel(s, u2, v2, x2, y2);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void DrawAlong(const scene::Scene& s, platform::Canvas& canvas, float u, float v, double angle,
               double pixels) {
  float eu, ev;
  PointAlong(s, u, v, angle, pixels, eu, ev);
  DrawExperimentLine(s, canvas, u, v, eu, ev);
}

}  // namespace optics
