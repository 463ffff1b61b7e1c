// The grid of View > Grid, drawn on the lines whose spacing and pixels
// geometry/snapping.h works out, so that a snapped point lies on a drawn line.
#pragma once

#include "platform/canvas.h"
#include "scene/scene.h"

namespace render {

inline constexpr platform::TColor kGridMinorColor = platform::RGB(40, 40, 40);
inline constexpr platform::TColor kGridMajorColor = platform::RGB(80, 80, 80);

/// Draws the grid over the whole surface in copy mode with a solid pen:
/// vertical and horizontal lines, the major ones brighter. Leaves the pen
/// colour at the last line's.
void DrawGrid(const scene::Scene& s, platform::Canvas& canvas);

}  // namespace render
