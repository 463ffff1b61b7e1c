// The window's editing handlers: the surface's mouse events (with the keys
// held down), Copy, Paste, Delete, Select All, the Edit menu's enabling and
// Properties. Each calls the core routine,
// records what it changed as a step of the history, and shows the surface
// again.
#include <QCursor>
#include <QMenu>

#include "app/main_window.h"
#include "app/surface_widget.h"
#include "editor/clipboard.h"
#include "editor/editing_keys.h"
#include "editor/live_rays.h"
#include "editor/locking.h"
#include "editor/mouse_handlers.h"
#include "editor/multi_selection.h"
#include "editor/selection_commands.h"
#include "editor/undo_commands.h"

namespace app {

namespace {

editor::MouseButton CoreButton(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return editor::MouseButton::Left;
    case MouseButton::Right:
      return editor::MouseButton::Right;
    default:
      return editor::MouseButton::Middle;
  }
}

editor::Modifiers CoreModifiers(Qt::KeyboardModifiers m) {
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier)};
}

}  // namespace

void MainWindow::PressOnSurface(MouseButton button, int x, int y) {
  lastPressX_ = x;
  lastPressY_ = y;
  rayPress_ = button == MouseButton::Left && PickRayRow(x, y);
  if (rayPress_) return;
  const scene::Placing placeModeBefore = wb.scene.PlaceMode;
  editor::PressOnSurface(wb, canvas, *this, CoreButton(button), x, y,
                         CoreModifiers(image1_->EventModifiers()));
  AfterChange(editor::PressChange(button == MouseButton::Left, placeModeBefore, wb.scene));
  image1_->update();
}

void MainWindow::MoveOnSurface(int x, int y) {
  if (LiveRaysOn()) {
    // A held drag's move draws a live frame: the scene and its rays afresh.
    const bool frame =
        editor::LiveActionFor(editor::LiveChange::DragMove, editor::LiveStateOf(wb, true)) ==
        editor::LiveAction::DragFrame;
    liveRays_->MouseMove(wb, canvas, *this, x, y, CoreModifiers(image1_->EventModifiers()));
    if (frame) {
      NoteRaysDrawn(!liveRays_->Trace().Picture().empty());
      // The Detector dock's plot follows each frame of the drag.
      ShowDetectors(liveRays_->Detectors());
    }
  } else {
    editor::MoveOnSurface(wb, canvas, *this, x, y, CoreModifiers(image1_->EventModifiers()));
  }
  image1_->update();
}

void MainWindow::ReleaseOnSurface(MouseButton button, int x, int y) {
  if (rayPress_ && button == MouseButton::Left) return;
  const int showingsBefore = modalShowings_;
  editor::ReleaseAsStep(wb, forms, canvas, *this, CoreButton(button), x, y,
                        CoreModifiers(image1_->EventModifiers()));
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Release);
  image1_->update();
  // The pop-up opens after the release, so that the release still reaches the
  // editor (an open menu takes the mouse); its items are brought up to date
  // again in case the release changed the selection. A release that opened a
  // dialog (the remark tool's) has answered the click: a menu after the dialog
  // closes would be a second answer to the same click.
  if (button == MouseButton::Right && modalShowings_ == showingsBefore) {
    editor::UpdatePopupMenu(wb, *this);
    popupMenu1_->popup(QCursor::pos());
  }
}

void MainWindow::DoubleClickOnSurface() {
  // A double click on a ray piece picks its row twice; it opens no dialog.
  if (rayPress_) return;
  if (OpenDetectorDockOnDoubleClick()) return;
  editor::DoubleClickAsStep(wb, forms, canvas, *this);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Properties);
  image1_->update();
}

void MainWindow::CopySelection() {
  editor::CopySelection(wb);
}

void MainWindow::PasteClipboard() {
  editor::PasteCopies(wb, canvas, *this);
  editor::RecordStep(wb, editor::kStepPaste);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Paste);
  image1_->update();
}

void MainWindow::DeleteSelection() {
  editor::DeleteSelection(wb, canvas);
  editor::RecordStep(wb, editor::kStepDelete);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Delete);
  image1_->update();
}

void MainWindow::UpdateEditMenu() {
  editor::UpdateEditMenu(wb, *this);
  UpdateUndoItems();
}

void MainWindow::EditProperties() {
  editor::EditProperties(wb, forms, canvas, *this);
  editor::RecordStep(wb, editor::kStepProperties);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Properties);
  image1_->update();
}

void MainWindow::SelectAllClick() {
  editor::SelectAll(wb, canvas);
  AfterChange(editor::LiveChange::Repaint);
  image1_->update();
}

void MainWindow::UnlockAllClick() {
  editor::UnlockAllInstruments(wb, canvas);
  editor::RecordStep(wb, editor::kStepUnlockAll);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Repaint);
  image1_->update();
}

}  // namespace app
