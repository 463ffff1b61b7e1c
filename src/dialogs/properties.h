// The Properties command: edits the selected instrument, or the experiment when
// nothing is selected, through its dialog's form model.
#pragma once

#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "platform/canvas.h"
#include "scene/workbench.h"

namespace dialogs {

/// Opens the selected instrument's dialog (the experiment dialog when nothing is
/// selected) filled from the scene; on Ok ends a waiting run, stores the edits
/// and repaints. DragMode and PlaceMode are None afterwards whatever happened.
void EditProperties(scene::Workbench& wb, Forms& forms, platform::Canvas& canvas, FormShell& shell);

/// A double click on the surface: with an instrument selected, sets
/// IgnoreNextMove and runs the command; otherwise nothing.
void DoubleClickOnSurface(scene::Workbench& wb, Forms& forms, platform::Canvas& canvas,
                          FormShell& shell);

}  // namespace dialogs
