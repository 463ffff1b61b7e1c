// View > Hide Rays and the command bar's Reveal: a lesson's rays hidden until
// the student has predicted them. The core keeps the setting and runs
// without rays while it is on; the window keeps its menu check, the button
// and the ray table in step.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "app/surface_widget.h"
#include "editor/lesson.h"
#include "editor/live_rays.h"

namespace app {

void MainWindow::HideRaysClick() {
  // Checkable: triggering it has toggled its check already.
  editor::SetRaysHidden(wb, canvas, Action("HideRays1")->isChecked());
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Repaint);
  image1_->update();
}

void MainWindow::RevealClick() {
  if (!editor::Reveal(wb, canvas)) return;
  UpdateUndoItems();
  Run();
}

void MainWindow::ShowHiddenRays() {
  const bool hidden = wb.scene.HideRays;
  Action("HideRays1")->setChecked(hidden);
  if (revealAction_) revealAction_->setVisible(hidden);
  if (hidden) ClearTrace();
}

}  // namespace app
