// The pieces of a run's picture in surface pixels.
#include "optics/ray_pieces.h"

#include <cmath>

#include "geometry/plane_geometry.h"

namespace optics {

using geometry::ToPixel;

namespace {

void ToSurfacePixel(const scene::Scene& s, float u, float v, int32_t& x, int32_t& y) {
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

Piece PieceBetween(const scene::Scene& s, PieceKind kind, platform::TColor color, float u1,
                   float v1, float u2, float v2) {
  Piece piece;
  piece.Kind = kind;
  piece.Color = color;
  ToSurfacePixel(s, u1, v1, piece.X1, piece.Y1);
  ToSurfacePixel(s, u2, v2, piece.X2, piece.Y2);
  return piece;
}

Piece PieceAlong(const scene::Scene& s, PieceKind kind, platform::TColor color, float u, float v,
                 double angle, double pixels) {
  float eu, ev;
  PointAlong(s, u, v, angle, pixels, eu, ev);
  return PieceBetween(s, kind, color, u, v, eu, ev);
}

}  // namespace optics
