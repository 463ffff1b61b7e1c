// The Introduction dock beside the surface: the experiment's introduction
// text, read-only (the experiment dialog edits it). Whether the user wants
// it is kept in the settings; it shows by itself when New or Open brings an
// experiment with an introduction, or a dialog writes one, and only then.
#include <QAction>
#include <QDockWidget>
#include <QPlainTextEdit>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "dialogs/form_checks.h"
#include "editor/live_rays.h"

namespace app {

void MainWindow::BuildIntroduction() {
  introDock_ = new QDockWidget("Introduction", this);
  introDock_->setObjectName("IntroductionDock");
  auto* text = new QPlainTextEdit(introDock_);
  text->setObjectName("IntroductionText");
  text->setReadOnly(true);
  introDock_->setWidget(text);
  addDockWidget(Qt::RightDockWidgetArea, introDock_);
  introDock_->hide();

  QAction* toggle = introDock_->toggleViewAction();
  toggle->setText("I&ntroduction");
  toggle->setObjectName("Introduction1");
  actions_["Introduction1"] = toggle;
  // The user's own showing or hiding (the menu, the dock's close button) is
  // remembered; the window's own, as files open, is not.
  connect(toggle, &QAction::toggled, this, [this](bool shown) {
    if (!placingIntroduction_) habits_->AppSettings().SetFlag(Settings::kIntroductionDock, shown);
  });
}

void MainWindow::ShowIntroduction(editor::LiveChange change) {
  if (!introDock_ || !habits_) return;
  const std::string& intro = wb.scene.Intro;
  const bool renewed = change == editor::LiveChange::New || change == editor::LiveChange::Open;
  if (!renewed && intro == introShown_) return;
  introShown_ = intro;
  QStringList lines;
  for (const std::string& line : dialogs::MemoLines(intro)) lines << QString::fromStdString(line);
  auto* text = static_cast<QPlainTextEdit*>(introDock_->widget());
  text->setPlainText(lines.join('\n'));
  const bool wanted = habits_->AppSettings().Flag(Settings::kIntroductionDock, true);
  const bool shown = wanted && !intro.empty();
  placingIntroduction_ = true;
  introDock_->setVisible(shown);
  // Checked by hand too: the dock's own bookkeeping waits for the window to show.
  introDock_->toggleViewAction()->setChecked(shown);
  placingIntroduction_ = false;
}

}  // namespace app
