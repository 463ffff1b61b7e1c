// Live Rays from the View menu and its tool button: the setting, remembered
// between runs, and the live picture brought up to date after every command
// (the core decides which commands retrace).
#include <QAction>
#include <QToolButton>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "editor/live_rays.h"

namespace app {

void TForm1::LiveRays1Click() {
  // LiveRays1 is checkable, so triggering it has toggled its check already.
  Button("SpeedButton34")->setChecked(Action("LiveRays1")->isChecked());
  LiveRaysChanged();
}

void TForm1::LiveRaysButtonClick() {
  Action("LiveRays1")->setChecked(Button("SpeedButton34")->isChecked());
  LiveRaysChanged();
}

bool TForm1::LiveRaysOn() const {
  return Action("LiveRays1")->isChecked();
}

void TForm1::LiveRaysChanged() {
  const bool on = LiveRaysOn();
  habits_->AppSettings().SetFlag(Settings::kLiveRays, on);
  // A live frame can take longer than the mouse takes to move on: only the
  // newest of the moves waiting is then drawn.
  image1_->SetCoalesceMoves(on);
  AfterChange(on ? editor::LiveChange::LiveRaysOn : editor::LiveChange::LiveRaysOff);
}

void TForm1::AfterChange(editor::LiveChange change) {
  const editor::LiveAction action =
      editor::LiveActionFor(change, editor::LiveStateOf(wb, LiveRaysOn()));
  if (action == editor::LiveAction::None) return;
  liveRays_->Apply(action, wb, canvas, *this);
  image1_->update();
}

}  // namespace app
