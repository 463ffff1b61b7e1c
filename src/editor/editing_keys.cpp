// Escape, the gestures a press starts, and Properties of several.
#include "editor/editing_keys.h"

#include "dialogs/properties.h"
#include "editor/click_placement.h"
#include "editor/measuring.h"
#include "editor/multi_selection.h"
#include "editor/selection.h"
#include "render/redraw.h"

namespace editor {

namespace {

void ShowNote(scene::Workbench& wb, platform::Shell& shell, const char* text) {
  shell.SetStatusText(3, text);
  wb.editing.StatusNote = true;
}

}  // namespace

bool GestureInProgress(const scene::Workbench& wb) {
  const scene::EditingState& e = wb.editing;
  return wb.scene.PlaceMode.IsDrawing() || wb.scene.DragMode != scene::Dragging::None ||
         e.Band.Active || e.Drag.Active || e.Measure.Dragging;
}

bool CancelGesture(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  if (!GestureInProgress(wb)) return false;
  scene::Scene& s = wb.scene;
  const bool measuring = wb.editing.Measure.Dragging;
  DropSetGestures(wb);
  DropClickPath(wb);
  if (measuring) {
    ClearMeasure(wb);
    shell.SetStatusText(3, "");
    return true;  // the measuring tool stays chosen
  }
  if (s.PlaceMode.IsDrawing()) s.PlaceMode = scene::Placing::None();
  s.DragMode = scene::Dragging::None;
  s.Tool = scene::tlSelect;
  shell.PressArrowTool();
  render::ReDraw(s, canvas);
  return true;
}

void EscapeKey(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  if (CancelGesture(wb, canvas, shell)) return;
  if (wb.editing.Measure.Shown) {
    ClearMeasure(wb);
    shell.SetStatusText(3, "");
  }
  if (wb.scene.SelKind <= 0) return;
  SelectItems(wb.scene, {});
  render::ReDraw(wb.scene, canvas);
}

void DropSetGestures(scene::Workbench& wb) {
  wb.editing.Band = {};
  wb.editing.Drag = {};
  wb.editing.Measure.Dragging = false;
}

void BeginPress(scene::Workbench& wb, platform::Shell& shell) {
  ClearMeasure(wb);
  // Only the press that picks sets it again, for a double click that it begins.
  wb.editing.Pick.SteppedFrom.reset();
  if (wb.editing.StatusNote) {
    shell.SetStatusText(3, "");
    wb.editing.StatusNote = false;
  }
  SyncSelectionSet(wb.scene);
}

void EditProperties(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                    dialogs::FormShell& shell) {
  if (SeveralSelected(wb)) {
    ShowNote(wb, shell, kSeveralSelectedNote);
    return;
  }
  dialogs::EditProperties(wb, forms, canvas, shell);
}

void DoubleClickProperties(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                           dialogs::FormShell& shell) {
  if (ClickDoubleClick(wb, canvas, shell)) return;
  if (SeveralSelected(wb)) {
    wb.words.IgnoreNextMove = true;
    ShowNote(wb, shell, kSeveralSelectedNote);
    return;
  }
  // The double click's first press may have stepped on to the next
  // instrument at its pixel; the double click edits the one clicked on.
  if (KeepClickedForDoubleClick(wb)) {
    SyncSelectionSet(wb.scene);
    render::ReDraw(wb.scene, canvas);
  }
  dialogs::DoubleClickOnSurface(wb, forms, canvas, shell);
}

}  // namespace editor
