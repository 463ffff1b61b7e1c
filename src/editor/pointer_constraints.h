// Precise placing: where the gesture in progress takes the pointer when Snap
// to Grid is on or Shift is held. A placement's points and the point a dragged
// handle would reach go to the nearest grid point; a move puts the grabbed
// instrument's reference point on one; Shift turns a segment (light, lens,
// plane mirror, line) being drawn or reshaped to the nearest multiple of 15
// degrees, keeping its length. A release at the press point is never
// constrained: it changes nothing (drag_offsets.h). The
// editor works on whole surface pixels, so the pointer is taken to the pixel
// nearest the exact point, and after the release the moved end of a single
// segment is put on the exact direction.
#pragma once

#include <optional>

#include "platform/canvas.h"
#include "scene/workbench.h"

namespace editor {

/// Shift turns directions to multiples of this many degrees.
inline constexpr double kAngleStepDegrees = 15;

/// The multiple of 15 degrees nearest to `angle` (radians, any value), as
/// radians in [0, 2 pi).
double RoundedDirection(double angle);

/// `moving` turned about `fixed` to the nearest multiple of 15 degrees at its
/// own distance from `fixed` (screen frame, counter-clockwise as seen).
scene::PointD TurnedToStep(scene::PointD fixed, scene::PointD moving);

/// The fixed end of the segment being drawn (the press point) or reshaped
/// (the other end of the selected segment); nothing when no segment is drawn
/// or reshaped. Beams and fans count as segments from the press point.
std::optional<scene::PointD> FixedEnd(scene::Workbench& wb);

/// The pointer as the gesture takes it: whole pixels, and for Shift the
/// exact point on the rounded direction.
struct Pointer {
  int x = 0, y = 0;
  std::optional<scene::PointD> exact;  ///< Shift turned a segment: its exact end
};
Pointer ConstrainPointer(scene::Workbench& wb, int x, int y, bool shift);

/// The exact end a coming release is to store: which record and which end;
/// read before the release runs.
struct ExactEnd {
  int32_t Kind = 0;
  int32_t Handle = 0;  ///< 1 or 2: the end that moves; 2 for a placement
  bool Placing = false;
  int32_t CountBefore = 0;
  scene::PointD Point;
};
std::optional<ExactEnd> PendingExactEnd(scene::Workbench& wb, const Pointer& p);

/// After the release: when the release placed that segment (it is the new,
/// selected record) or reshaped it, its moved end becomes the exact point
/// (stored as float) and the scene is repainted.
void StoreExactEnd(scene::Workbench& wb, platform::Canvas& canvas,
                   const std::optional<ExactEnd>& e);

}  // namespace editor
