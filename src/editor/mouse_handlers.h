// The three mouse handlers of the drawing surface. They dispatch, in a fixed
// order, between selecting and grabbing, placing new instruments, the origin
// click after New, dragging, and the pointer read-out. Coordinates are whole
// surface pixels.
#pragma once

#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

enum class MouseButton { Left, Right, Middle };

/// A press: remembers the point for Paste; a right press brings the pop-up's
/// items up to date; a left press ends a waiting run, then hit-tests (when no
/// placement is pending) and, if nothing was grabbed, arms a placement.
void PressOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                    MouseButton button, int x, int y);

/// A move, button held or not: the pointer read-out, the double-click guard,
/// then the crosshair, the rubber band or the drag outline as the modes say.
void MoveOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                   int y);

/// A release of any button: copy pen mode, then the origin click or the end of
/// a drag, then the commit step, which always returns to the arrow tool.
void ReleaseOnSurface(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                      dialogs::FormShell& shell, MouseButton button, int x, int y);

}  // namespace editor
