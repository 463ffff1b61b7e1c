// Live Rays from the View menu and its tool button: the setting, remembered
// between runs, and the live picture brought up to date after every command
// (the core decides which commands retrace).
#include <QAction>
#include <QDockWidget>
#include <QToolButton>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "editor/live_rays.h"
#include "editor/status_read_out.h"
#include "platform/headless.h"
#include "render/image_markers.h"

namespace app {

void MainWindow::LiveRaysClick() {
  // LiveRays1 is checkable, so triggering it has toggled its check already.
  Button("SpeedButton34")->setChecked(Action("LiveRays1")->isChecked());
  LiveRaysChanged();
}

void MainWindow::LiveRaysButtonClick() {
  Action("LiveRays1")->setChecked(Button("SpeedButton34")->isChecked());
  LiveRaysChanged();
}

bool MainWindow::LiveRaysOn() const {
  return Action("LiveRays1")->isChecked();
}

void MainWindow::LiveRaysChanged() {
  const bool on = LiveRaysOn();
  habits_->AppSettings().SetFlag(Settings::kLiveRays, on);
  // A live frame can take longer than the mouse takes to move on: only the
  // newest of the moves waiting is then drawn.
  image1_->SetCoalesceMoves(on);
  AfterChange(on ? editor::LiveChange::LiveRaysOn : editor::LiveChange::LiveRaysOff);
}

void MainWindow::AfterChange(editor::LiveChange change) {
  // The direction in the status bar follows the selected segment after every
  // command; while the mouse holds a drag or a rubber band the editor shows
  // the outline's direction there instead.
  using Change = editor::LiveChange;
  // The menu's check shows the experiment's setting, whatever changed it
  // (Open, New, Undo, the experiment dialog).
  if (QAction* fresnel = Action("PartialReflections1")) fresnel->setChecked(wb.scene.Fresnel);
  if (change != Change::Press && change != Change::DragMove && change != Change::PointerMove) {
    editor::ShowSelectedDirection(wb, *this);
    ShowIntroduction(change);
  }
  const editor::LiveAction action =
      editor::LiveActionFor(change, editor::LiveStateOf(wb, LiveRaysOn()));
  if (action == editor::LiveAction::None) return;
  liveRays_->Apply(action, wb, canvas, *this);
  if (action == editor::LiveAction::Retrace || action == editor::LiveAction::DragFrame) {
    NoteRaysDrawn(!liveRays_->Trace().Picture().empty());
    // The plot follows the live picture, the drag's frames among them.
    ShowDetectors(liveRays_->Detectors());
  }
  if (action == editor::LiveAction::Retrace) FillRayTableFromLiveRays();
  image1_->update();
}

void MainWindow::NoteRaysDrawn(bool drawn) {
  if (drawn) raysDrawnAtWipe_ = canvas.Record().Wipes();
}

bool MainWindow::SurfaceShowsRays() const {
  return raysDrawnAtWipe_ && *raysDrawnAtWipe_ == canvas.Record().Wipes();
}

void MainWindow::FillRayTableFromLiveRays() {
  if (!rayDock_ || !rayDock_->isVisible() || !LiveRaysOn() || wb.scene.HideRays) return;
  // The live picture is what a fast Run draws; the table is that run's, made
  // on a copy of the workbench that draws nowhere, so that the table, its
  // readouts and stepping work on the live picture as they do after Run.
  auto copy = std::make_unique<scene::Workbench>(wb);
  platform::NullCanvas nowhere;
  platform::HeadlessShell quiet;
  if (auto run = render::RunRecordedWithImages(*copy, nowhere, quiet)) ShowTrace(std::move(*run));
}

}  // namespace app
