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

/// The keys held down with a mouse event.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
};

/// A press: remembers the point for Paste; a right press brings the pop-up's
/// items up to date; a left press ends a waiting run, then hit-tests (when no
/// placement is pending) and, if nothing was grabbed, arms a placement, or
/// with the arrow the selection band. Besides: the measuring tool measures;
/// Shift with the arrow adds an instrument to the selection or takes it out
/// (on empty surface the band adds); with several selected, a press on any of
/// them grabs them all; Ctrl with a placement tool always places; with Snap to
/// Grid a placement starts on the nearest grid point.
void PressOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                    MouseButton button, int x, int y, Modifiers mods = {});

/// A move, button held or not: the pointer read-out, the double-click guard,
/// then the crosshair, the rubber band or the drag outline as the modes say
/// (or the selection band, a move of several, a measurement), for the pointer
/// as Snap to Grid and Shift take it.
void MoveOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                   int y, Modifiers mods = {});

/// Shift turned a segment: panel 2 shows the direction the release will
/// store (from the exact end `end`) rather than the nearest pixel's.
void ShowExactAngle(scene::Workbench& wb, platform::Shell& shell, scene::PointD end);

/// A release of any button: copy pen mode, then the origin click or the end of
/// a drag, then the commit step, which always returns to the arrow tool (the
/// measuring tool stays). The selection band and a move of several end here.
void ReleaseOnSurface(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                      dialogs::FormShell& shell, MouseButton button, int x, int y,
                      Modifiers mods = {});

}  // namespace editor
