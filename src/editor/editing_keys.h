// The keys people try first on a drawing surface, and Properties with several
// instruments selected: Escape cancels what the mouse is doing, then clears
// the selection; Properties edits one instrument at a time.
#pragma once

#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

inline constexpr char kSeveralSelectedNote[] =
    "Several instruments are selected: select one to edit its properties.";

/// Whether a press has started something its release will finish: a
/// placement, a drag, the selection band or a measurement.
bool GestureInProgress(const scene::Workbench& wb);

/// Ends what a press started without finishing it: nothing is placed, moved
/// or reshaped (the records are only written at a release), the outlines go
/// with a repaint, and a placement tool gives way to the arrow as a release
/// would. The release that follows does nothing. False with nothing started.
bool CancelGesture(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell);

/// Escape: cancels what the mouse is doing; otherwise removes the measuring
/// line and clears the selection (repainting).
void EscapeKey(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell);

/// Forgets the band, a move of several and a measurement being dragged (the
/// double-click guard ends the drag its press started).
void DropSetGestures(scene::Workbench& wb);

/// A left press begins: the measuring line and the editor's note in the
/// status bar go, and the selection set follows the selection.
void BeginPress(scene::Workbench& wb, platform::Shell& shell);

/// Properties: with several instruments selected nothing is edited and the
/// status bar says so; otherwise the command as always (dialogs::EditProperties).
void EditProperties(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                    dialogs::FormShell& shell);

/// A double click: with several selected, the note instead of a dialog (the
/// double-click guard is still set); otherwise dialogs::DoubleClickOnSurface.
void DoubleClickProperties(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                           dialogs::FormShell& shell);

}  // namespace editor
