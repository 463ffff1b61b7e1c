// Dispatch of the surface's mouse events to the editor's branches.
#include "editor/mouse_handlers.h"

#include <cmath>

#include "editor/click_placement.h"
#include "editor/clipboard.h"
#include "editor/dragging.h"
#include "editor/editing_keys.h"
#include "editor/measuring.h"
#include "editor/multi_selection.h"
#include "editor/placement.h"
#include "editor/pointer_constraints.h"
#include "editor/selection.h"
#include "editor/selection_commands.h"
#include "editor/status_read_out.h"
#include "geometry/plane_geometry.h"
#include "geometry/snapping.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

bool IsPlacementTool(int32_t tool) {
  return tool > 0 && tool != tlMeasure;
}

/// Shift with the arrow: the instrument under the pointer joins the selection
/// or leaves it; on empty surface the band adds to the selection.
void ShiftPress(scene::Workbench& wb, platform::Canvas& canvas, int x, int y) {
  if (const auto body = BodyAt(wb.scene, x, y)) {
    ToggleItem(wb, {body->kind, body->index});
    render::ReDraw(wb.scene, canvas);
    return;
  }
  StartBand(wb, canvas, x, y, true);
}

/// Arms a placement, at the nearest grid point with Snap to Grid when a
/// placement tool is chosen (the origin click keeps the pointer).
void ArmAt(scene::Workbench& wb, platform::Canvas& canvas, int x, int y) {
  if (wb.scene.SnapToGrid && wb.scene.Tool > 0) {
    const geometry::GridPoint g = geometry::SnapToGrid(wb.scene, x, y);
    x = g.x, y = g.y;
  }
  Arm(wb, canvas, x, y);
}

}  // namespace

void ShowExactAngle(scene::Workbench& wb, platform::Shell& shell, scene::PointD end) {
  const auto fixed = FixedEnd(wb);
  if (!fixed) return;
  // A segment's direction runs from its first end to its second; handle 1 is the first.
  const bool towardsFixed =
      wb.scene.DragMode == scene::Dragging::Handle && wb.words.HandleIndex == 1;
  const scene::PointD from = towardsFixed ? end : *fixed, to = towardsFixed ? *fixed : end;
  ShowAngle(shell, static_cast<float>(RoundedDirection(std::atan2(from.y - to.y, to.x - from.x))));
}

void PressOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                    MouseButton button, int x, int y, Modifiers mods) {
  wb.words.LastX = x;
  wb.words.LastY = y;
  if (button == MouseButton::Right) {
    UpdatePopupMenu(wb, shell);
    return;
  }
  if (button != MouseButton::Left) return;

  optics::EndRunForChange(wb);
  BeginPress(wb, shell);
  // A press while a figure is clicked point by point is its next point.
  if (ClickPress(wb, canvas, x, y)) return;
  scene::Scene& s = wb.scene;
  if (s.Tool == tlMeasure) {
    StartMeasure(wb, shell, x, y, mods.shift);
    return;
  }
  // A path drawn point by point (a prediction) begins where the student
  // expects the ray to start, on the light or the glass it leaves: its first
  // press places there rather than picking what lies under it.
  const scene::KindFacts* toolFacts = scene::FactsOf(s.Tool);
  const bool pathTool = toolFacts && toolFacts->placement == scene::Placement::OpenClicks;
  const bool alwaysPlace = (mods.ctrl || pathTool) && IsPlacementTool(s.Tool);
  if (s.PlaceMode == scene::Placing::None() && !alwaysPlace) {
    // Shift on a handle reshapes (to 15 degrees); elsewhere it picks.
    if (mods.shift && s.Tool == scene::tlSelect) {
      if (!GrabPickedHandle(wb, canvas, x, y)) ShiftPress(wb, canvas, x, y);
      return;
    }
    if (GrabSelection(wb, canvas, shell, x, y)) return;
    if (SelectAt(wb, canvas, shell, x, y)) {
      SyncSelectionSet(s);
      return;
    }
    if (s.Tool == scene::tlSelect) {
      StartBand(wb, canvas, x, y, false);
      return;
    }
  }
  ArmAt(wb, canvas, x, y);
}

void MoveOnSurface(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                   int y, Modifiers mods) {
  wb.words.LastX = x;
  wb.words.LastY = y;
  scene::PickPoint& pick = wb.editing.Pick;
  if (pick.Armed && (pick.X != x || pick.Y != y)) pick = {};
  ShowPointer(wb.scene, shell, x, y);
  if (DoubleClickGuard(wb)) {
    DropSetGestures(wb);
    return;
  }
  if (MeasureFeedback(wb, shell, x, y, mods.shift)) return;
  if (wb.editing.Band.Active) {
    if (BandFeedback(wb, canvas, x, y)) {
      wb.words.PrevX = x;
      wb.words.PrevY = y;
    }
    return;
  }

  const Pointer p = ConstrainPointer(wb, x, y, mods.shift);
  const scene::Placing placing = wb.scene.PlaceMode;
  bool drawn = false;
  if (wb.editing.Drag.Active) {
    drawn = SelectionMoveFeedback(wb, canvas, p.x, p.y);
  } else if (placing == scene::Placing::Origin()) {
    drawn = Crosshair(wb, canvas, x, y);
  } else if (placing.IsDrawing()) {
    drawn = RubberBand(wb, canvas, shell, p.x, p.y);
  } else {
    drawn = DragFeedback(wb, canvas, shell, p.x, p.y);
  }
  if (drawn) {
    wb.words.PrevX = p.x;
    wb.words.PrevY = p.y;
    if (p.exact) ShowExactAngle(wb, shell, *p.exact);
  }
}

void ReleaseOnSurface(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                      dialogs::FormShell& shell, MouseButton /*button*/, int x, int y,
                      Modifiers mods) {
  canvas.Pen.Mode = platform::PenMode::pmCopy;
  if (FinishMeasure(wb, shell, x, y, mods.shift)) return;
  // The measuring tool's other releases do nothing, but one that ends what a
  // press with another tool began (the tool was changed while the button was
  // held): that drag, band or placement ends as it would.
  if (wb.scene.Tool == tlMeasure && !GestureInProgress(wb)) return;
  const bool finished =
      FinishBand(wb, canvas, x, y) || FinishSelectionMove(wb, canvas, x, y, mods.shift);
  const Pointer p = ConstrainPointer(wb, x, y, mods.shift);
  const auto exact = PendingExactEnd(wb, p);
  if (!finished && wb.scene.PlaceMode == scene::Placing::Origin()) {
    OriginClick(wb, canvas, x, y);
  } else if (!finished && wb.scene.PlaceMode == scene::Placing::None()) {
    FinishDrag(wb, canvas, p.x, p.y);
  }
  CommitStep(wb, forms, canvas, shell, p.x, p.y);
  StoreExactEnd(wb, canvas, exact);
  SyncSelectionSet(wb.scene);
}

}  // namespace editor
