// The pieces of a run's picture: experiment points go back to surface pixels
// (rounded to float, then truncated toward zero) and lengths given in surface
// pixels are stretched by Scale in experiment coordinates.
#pragma once

#include "optics/traced_run.h"
#include "platform/pen.h"
#include "scene/workbench.h"

namespace optics {

inline constexpr platform::TColor kNormalColor = platform::RGB(100, 100, 100);
inline constexpr platform::TColor kPartialReflectionColor = platform::RGB(150, 150, 150);
/// Surface pixels of a free flight and of a backward extension.
inline constexpr double kLongLinePixels = 500;
/// Surface pixels of the normal to either side, and of the partial reflection.
inline constexpr double kShortLinePixels = 100;

/// The ray's drawing colour, each channel taken as its low byte.
platform::TColor RayColor(const scene::TRayRec& r);

/// The experiment point `pixels` surface pixels from (u, v) along `angle`,
/// each coordinate rounded to float.
void PointAlong(const scene::Scene& s, float u, float v, double angle, double pixels, float& pu,
                float& pv);

/// The piece between two experiment points, solid.
Piece PieceBetween(const scene::Scene& s, PieceKind kind, platform::TColor color, float u1,
                   float v1, float u2, float v2);

/// The piece from (u, v), `pixels` surface pixels long along `angle`, solid.
Piece PieceAlong(const scene::Scene& s, PieceKind kind, platform::TColor color, float u, float v,
                 double angle, double pixels);

}  // namespace optics
