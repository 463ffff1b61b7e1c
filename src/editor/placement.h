// Placing new instruments with the mouse: the arm step of a press, the XOR
// rubber band while the button is held, the crosshair and the origin click
// after New, and the commit step that ends every release.
#pragma once

#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

/// A left press that starts a placement (or, after New, the origin click):
/// the press point becomes the fixed end of the rubber band, a chosen tool
/// becomes PlaceMode, and the canvas gets the red XOR pen with a clear brush.
void Arm(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// The rubber band of PlaceMode Drawing for the pointer at (x, y): erases the
/// figure at (PrevX, PrevY) and draws the one at (x, y). Returns whether it
/// drew, that is whether PrevX, PrevY are to follow the pointer.
bool RubberBand(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                int y);

/// The crosshair of the pending origin click, in the canvas's current pen.
/// Returns whether it drew.
bool Crosshair(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// The release that fixes the experiment origin at (x, y) with Scale 1.
void OriginClick(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// The end of every release at (x, y): places the instrument that PlaceMode
/// (or the remark tool) asks for, through the mirror and remark dialogs where
/// the kind has one, selects it, repaints, and returns to the arrow tool. A
/// click without a drag places nothing but a remark; a full list places
/// nothing and says so.
void CommitStep(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                dialogs::FormShell& shell, int x, int y);

}  // namespace editor
