// What the editor does with the whole selection: a move drag of several
// instruments, nudging with the arrow keys, turning segments with [ and ],
// and Copy, Paste and Delete of several. With one instrument (or one beam or
// fan) selected, Copy, Paste and Delete are the commands they always were.
// Points are surface pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

inline constexpr char kStepNudge[] = "Nudge";
inline constexpr char kStepTurn[] = "Turn";

/// A press at (x, y) on a handle of a picked instrument (the selected one
/// first) grabs it for reshaping; it becomes the selected instrument and the
/// others stay selected. False when no such handle is under the pointer.
bool GrabPickedHandle(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// A press at (x, y) while several are selected. A handle of a picked
/// instrument grabs that one for reshaping (it becomes the selected
/// instrument; the others stay selected); the body of any member grabs the
/// whole selection for a move. Returns whether it grabbed; false leaves
/// everything as it was.
bool GrabSelection(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                   int y);

/// The outline of a move of the whole selection for the pointer at (x, y)
/// (already constrained): every member moved as the grabbed one, erasing the
/// outline at (PrevX, PrevY) first. False when no such move is in progress.
bool SelectionMoveFeedback(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// The outline of that move for the pointer at (x, y), drawn once (a frame
/// of Live Rays draws it over a fresh picture).
void DrawSelectionMoveOutline(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// The release of that move at the pointer (x, y), before any constraint:
/// every member moves by the grabbed one's offset (its reference point
/// keeping the grab offset, on the grid with Snap to Grid) and the scene is
/// repainted. A release where the press was (a click) moves nothing and
/// selects the clicked instrument alone. False when no such move was in
/// progress.
bool FinishSelectionMove(scene::Workbench& wb, platform::Canvas& canvas, int x, int y, bool shift);

/// Moves the records by (dx, dy) pixels, each value computed in double and
/// stored as float; a spherical mirror's arc ends follow its centre.
void MoveItems(scene::Scene& s, const std::vector<scene::SelectedItem>& items, double dx,
               double dy);

/// The arrow keys: moves the selection by (dx, dy) whole pixels and repaints.
/// False, doing nothing, with nothing selected or while the mouse is placing
/// or dragging.
bool NudgeSelection(scene::Workbench& wb, platform::Canvas& canvas, int dx, int dy);

/// [ and ]: turns every selected segment (light, lens, plane mirror, line) by
/// `degrees` (counter-clockwise as seen) about its midpoint, a beam or fan as
/// a whole about the middle of its lights, and repaints. False when nothing
/// turned.
bool TurnSelection(scene::Workbench& wb, platform::Canvas& canvas, double degrees);

/// Records the change a key made as a step; a held-down key's repeats join
/// the step its first press made.
void RecordKeyStep(scene::Workbench& wb, const std::string& label, bool repeat);

/// Whether the clipboard holds a copy of several instruments.
bool HoldsSeveral(const scene::Workbench& wb);

/// Copy: one instrument as Copy always did; several (a beam or fan included)
/// all together, keeping their arrangement and which of them form a group.
void CopySelection(scene::Workbench& wb);

/// Paste: a copy of several puts the top-left corner of their extent at the
/// last pointer position (on the grid with Snap to Grid), moved as a whole
/// onto the surface when they would reach beyond it, appends them all,
/// links copied beams and fans again and selects the copies; when a list
/// cannot take its share nothing is pasted and a message says so. Otherwise
/// Paste as always, at the pointer's grid point with Snap to Grid.
void PasteCopies(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell);

/// Delete: several instruments all at once (nothing is selected afterwards);
/// one instrument or one beam or fan as always.
void DeleteSelection(scene::Workbench& wb, platform::Canvas& canvas);

}  // namespace editor
