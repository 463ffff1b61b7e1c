// Dispatch of the surface's mouse events to the editor's branches.
#include "editor/mouse_handlers.h"

#include "editor/clipboard.h"
#include "editor/dragging.h"
#include "editor/placement.h"
#include "editor/selection.h"
#include "editor/status_read_out.h"
#include "optics/run_control.h"

namespace editor {

void PressOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                    MouseButton button, int x, int y) {
  wb.words.LastX = x;
  wb.words.LastY = y;
  if (button == MouseButton::Right) {
    UpdatePopupMenu(wb, shell);
    return;
  }
  if (button != MouseButton::Left) return;

  optics::EndRunForChange(wb);
  if (wb.scene.PlaceMode == scene::Placing::None() && SelectAt(wb, canvas, shell, x, y)) return;
  Arm(wb, canvas, x, y);
}

void MoveOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                   int y) {
  wb.words.LastX = x;
  wb.words.LastY = y;
  ShowPointer(wb.scene, shell, x, y);
  if (DoubleClickGuard(wb)) return;

  const scene::Placing placing = wb.scene.PlaceMode;
  bool drawn = false;
  if (placing == scene::Placing::Origin()) {
    drawn = Crosshair(wb, canvas, x, y);
  } else if (placing.IsDrawing()) {
    drawn = RubberBand(wb, canvas, shell, x, y);
  } else {
    drawn = DragFeedback(wb, canvas, shell, x, y);
  }
  if (drawn) {
    wb.words.PrevX = x;
    wb.words.PrevY = y;
  }
}

void ReleaseOnSurface(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                      dialogs::FormShell& shell, MouseButton /*button*/, int x, int y) {
  canvas.Pen.Mode = platform::PenMode::pmCopy;
  if (wb.scene.PlaceMode == scene::Placing::Origin()) {
    OriginClick(wb, canvas, x, y);
  } else if (wb.scene.PlaceMode == scene::Placing::None()) {
    FinishDrag(wb, canvas, x, y);
  }
  CommitStep(wb, forms, canvas, shell, x, y);
}

}  // namespace editor
