// The Run menu and its tool buttons: Run, Stop, Pause and Slow. The run itself
// lives in the core; the window only reads its buttons and shows the drawing.
#include <QAction>
#include <QToolButton>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/surface_widget.h"
#include "editor/live_rays.h"
#include "editor/measuring.h"
#include "editor/undo_commands.h"
#include "optics/ray_ledger.h"
#include "optics/run_control.h"
#include "render/image_markers.h"

namespace app {

void MainWindow::Run() {
  habits_->BeforeRun();
  AfterChange(editor::LiveChange::RunStarts);
  // The table empties while a run draws; a Run pressed during the wait only
  // restarts that run, whose own call fills the table when it is done.
  if (!wb.run.Running) ClearTrace();
  // From its first piece on, the run's rays are on the surface that Run
  // repainted without them.
  // While a lesson hides them the run draws none.
  NoteRaysDrawn(!wb.scene.HideRays &&
                (wb.scene.Lights.Count > 0 || wb.scene.PointSources.Count > 0));
  // The measuring tool's Shift snaps to the hit points of the last run.
  editor::HitPointRecorder hits(wb);
  optics::RunOptions options;
  options.Observer = &hits;
  options.RaysHidden = wb.scene.HideRays;
  if (auto run = render::RunRecordedWithImages(wb, canvas, *this, options)) {
    ShowTrace(std::move(*run));
  }
  Image1()->update();
}

void MainWindow::Stop() {
  optics::Stop(wb);
}

void MainWindow::TogglePause() {
  // The button has already toggled when its click arrives; the menu item reads
  // the button as it stands.
  optics::TogglePause(wb, Button("SpeedButton29")->isChecked());
}

void MainWindow::SlowButtonToggled() {
  Action("Z3")->setChecked(Button("SpeedButton16")->isChecked());
}

void MainWindow::PartialReflectionsClick() {
  // A setting of the experiment, saved with it: a step of the history, and
  // a run that waits ends first, as after any change.
  optics::EndRunForChange(wb);
  wb.scene.Fresnel = Action("PartialReflections1")->isChecked();
  editor::RecordStep(wb, editor::kStepPartialReflections);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Properties);
  image1_->update();
}

void MainWindow::SlowMenuToggled() {
  // Z3 is checkable, so triggering it has toggled its check already.
  Button("SpeedButton16")->setChecked(Action("Z3")->isChecked());
}

}  // namespace app
