// Moving a grabbed instrument or one of its handles: the XOR outline that
// follows the pointer, the double-click guard, and the write at the release.
#pragma once

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

/// After a double click: the first move clears IgnoreNextMove, ends any
/// placement or drag that the double click's press started, and is ignored.
/// Returns whether it consumed the move.
bool DoubleClickGuard(scene::Workbench& wb);

/// The outline of a drag (DragMode Moving or Handle) for the pointer at (x, y): erases
/// the outline at (PrevX, PrevY) and draws the one at (x, y), where the release
/// there would put the record or handle; the record itself is not touched. A handle drag of a
/// segment shows its coming direction in panel 2. Returns whether it drew.
bool DragFeedback(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                  int y);

/// The outline of a drag (DragMode Moving or Handle) for the pointer at (x, y), drawn
/// once with the canvas's pen, erasing nothing: for a picture painted afresh.
/// Shows a segment handle's coming direction as DragFeedback does. Returns
/// whether it drew.
bool DrawDragOutline(const scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                     int x, int y);

/// The release at (x, y) of a drag (the pointer as ConstrainPointer gave it):
/// moves the record, or the grabbed handle's point (re-sorting a quadrate's
/// corners), by the offset of drag_offsets.h; a release at the press point
/// changes nothing. Then DragMode None and a repaint. With no drag in progress
/// it does nothing.
void FinishDrag(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

}  // namespace editor
