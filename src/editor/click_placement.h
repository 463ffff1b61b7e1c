// Placing an instrument point by point: each release of a click adds a point,
// a rubber line follows the pointer from the last one, and the figure is
// placed whole, as one step, when it is finished (a click on the first point
// of a closed figure, a double click, or the kind's last point). Escape, or
// another tool, abandons it. Which kinds are placed so, and whether their
// figure is closed, is in their facts (scene::Placement).
#pragma once

#include "dialogs/form_shell.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

/// How near (surface pixels, either way) a click must be to a closed figure's
/// first point to close it there.
inline constexpr int kCloseReach = 5;

/// Shown when a double click ends a figure with too few points to place.
inline constexpr const char* kTooFewClicksMessage =
    "Too few points: a closed outline needs three, a path two.";

/// Whether a placement by clicks is under way: points were clicked with the
/// tool that is still chosen and still placing.
bool ClickPlacementUnderWay(const scene::Workbench& wb);

/// A left press: true when a placement by clicks is under way and the press
/// belongs to it (its release adds the point). A path left behind by a tool
/// change or a run is dropped here, and false returned.
bool ClickPress(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// The release of a click while the PlaceMode's tool places by clicks: adds
/// (x, y) (a point on the last one is not added twice), and finishes the
/// figure at its first point (closed kinds, from the third point on) or at the
/// kind's last point. Returns false when the PlaceMode's tool is placed by a
/// drag, so that the release goes on as usual.
bool ClickRelease(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                  int y);

/// The rubber line of a placement by clicks for the pointer at (x, y): from
/// the last point (and, for a closed figure, back to the first) in the XOR
/// pen. Returns false when the PlaceMode's tool is placed by a drag.
bool ClickRubberLine(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// A double click while a placement by clicks is under way finishes it;
/// right after a click that finished one it does nothing. Returns whether
/// the double click was the placement's (nothing else is to answer it).
bool ClickDoubleClick(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell);

/// Drops the points clicked so far (Escape, Undo, a new experiment).
void DropClickPath(scene::Workbench& wb);

}  // namespace editor
