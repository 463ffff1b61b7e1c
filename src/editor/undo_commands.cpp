// Undo, Redo and the recording of the editing commands as steps.
#include "editor/undo_commands.h"

#include "editor/click_placement.h"
#include "editor/editing_keys.h"
#include "editor/multi_selection.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

/// What a press started and the coming release finishes, read before the
/// release handler resets the modes.
enum class Gesture { Other, Move, Reshape, Origin };

Gesture PendingGesture(const scene::Scene& s) {
  if (s.PlaceMode == scene::Placing::Origin()) return Gesture::Origin;
  if (s.PlaceMode == scene::Placing::None() && s.DragMode == scene::Dragging::Moving)
    return Gesture::Move;
  if (s.PlaceMode == scene::Placing::None() && s.DragMode == scene::Dragging::Handle)
    return Gesture::Reshape;
  return Gesture::Other;
}

/// A kind whose list holds more records than in the history's present: the
/// kind the release placed (the first in code order). 0 when no list grew.
int32_t GrownKind(const scene::Experiment& present, const scene::Scene& s) {
  int32_t grown = 0;
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& facts) {
    if (!grown && list.Count > scene::RecordCount(present, facts.code)) grown = facts.code;
  });
  return grown;
}

/// Neither a drag nor a placement survives an Undo or Redo: the record the
/// mouse holds may be another one, or gone.
void EndGesture(scene::Scene& s) {
  s.DragMode = scene::Dragging::None;
  if (s.PlaceMode.IsDrawing()) s.PlaceMode = scene::Placing::None();
}

std::string Caption(const char* verb, const std::string& label) {
  return label.empty() ? verb : verb + (" " + label);
}

}  // namespace

std::string PlaceStepName(int32_t kind) {
  // The selection arrow and the two hidden tools place nothing of a kind.
  const scene::KindFacts* facts = scene::FactsOf(kind);
  return facts && !facts->step.empty() ? "Place " + std::string(facts->step) : "Place";
}

void RecordStep(scene::Workbench& wb, const std::string& label) {
  wb.history.Record(wb.scene, label);
}

void ReleaseAsStep(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                   dialogs::FormShell& shell, MouseButton button, int x, int y, Modifiers mods) {
  const Gesture gesture = PendingGesture(wb.scene);
  const int32_t tool = wb.scene.Tool;
  ReleaseOnSurface(wb, forms, canvas, shell, button, x, y, mods);
  std::string label = scene::UndoHistory::kUnrecordedStep;
  if (const int32_t placed = GrownKind(wb.history.Present(), wb.scene)) {
    // A beam or a fan places several lights in one step, named after the tool.
    label = tool == scene::tlParallelBeam ? "Place Parallel Beam"
            : tool == scene::tlFan        ? "Place Fan"
                                          : PlaceStepName(placed);
  } else if (gesture == Gesture::Move) {
    label = kStepMove;
  } else if (gesture == Gesture::Reshape) {
    label = kStepReshape;
  } else if (gesture == Gesture::Origin) {
    label = kStepOrigin;
  }
  RecordStep(wb, label);
}

void DoubleClickAsStep(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                       dialogs::FormShell& shell) {
  DoubleClickProperties(wb, forms, canvas, shell);
  const int32_t placed = GrownKind(wb.history.Present(), wb.scene);
  RecordStep(wb, placed ? PlaceStepName(placed) : kStepProperties);
}

bool Undo(scene::Workbench& wb, platform::Canvas& canvas) {
  if (!wb.history.CanUndo() && !wb.history.HasUnrecordedChange(wb.scene)) return false;
  optics::EndRunForChange(wb);
  const SavedSelection selection = SaveSelection(wb);
  if (!wb.history.Undo(wb.scene)) return false;
  KeepSelectionThroughStep(wb, selection);
  EndGesture(wb.scene);
  DropSetGestures(wb);
  DropClickPath(wb);
  render::ReDraw(wb.scene, canvas);
  return true;
}

bool Redo(scene::Workbench& wb, platform::Canvas& canvas) {
  if (!wb.history.CanRedo()) return false;
  optics::EndRunForChange(wb);
  const SavedSelection selection = SaveSelection(wb);
  if (!wb.history.Redo(wb.scene)) return false;
  KeepSelectionThroughStep(wb, selection);
  EndGesture(wb.scene);
  DropSetGestures(wb);
  DropClickPath(wb);
  render::ReDraw(wb.scene, canvas);
  return true;
}

std::string UndoCaption(const scene::UndoHistory& history) {
  return Caption("&Undo", history.UndoLabel());
}

std::string RedoCaption(const scene::UndoHistory& history) {
  return Caption("&Redo", history.RedoLabel());
}

}  // namespace editor
