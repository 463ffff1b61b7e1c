#include "app/desktop_habits.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/crash_recovery.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "editor/light_groups.h"
#include "project/file_commands.h"

namespace app {

namespace {

/// The version of the tool bar layout kept by QMainWindow::saveState.
constexpr int kWindowStateVersion = 1;

}  // namespace

std::optional<QString> DroppedProject(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const QFileInfo file(urls.front().toLocalFile());
  if (file.suffix().compare(project::kProjectSuffix, Qt::CaseInsensitive) != 0 || !file.isFile()) {
    return std::nullopt;
  }
  return file.absoluteFilePath();
}

DesktopHabits::DesktopHabits(MainWindow& form, const QString& settingsPath,
                             const QString& recoveryFolder)
    : form_(form),
      settings_(std::make_unique<Settings>(settingsPath)),
      recovery_(std::make_unique<CrashRecovery>(form, recoveryFolder)),
      recent_(settings_->RecentFiles()) {
  openOnDesktop = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

  BuildRecentMenu();
  form_.Action("Help1")->setShortcut(QKeySequence(Qt::Key_F1));

  const bool slow = settings_->SlowMode();
  QToolButton* slowButton = form_.Button("SpeedButton16");
  slowButton->setChecked(slow);
  form_.Action("Z3")->setChecked(slow);
  // The menu item and the button are kept in step; the button is the state.
  connect(slowButton, &QToolButton::toggled, this, [this](bool on) { settings_->SetSlowMode(on); });

  form_.setAcceptDrops(true);
  form_.installEventFilter(this);
}

DesktopHabits::~DesktopHabits() = default;

// ---- Window size and layout ----

bool DesktopHabits::RestoreWindow() {
  const QByteArray geometry = settings_->WindowGeometry();
  const bool restored = !geometry.isEmpty() && form_.restoreGeometry(geometry);
  const QByteArray state = settings_->WindowState();
  if (!state.isEmpty() && form_.restoreState(state, kWindowStateVersion)) {
    form_.Action("ToolBox1")->setChecked(form_.ToolBar1()->isVisibleTo(&form_));
    form_.Action("InstrumentBox1")->setChecked(form_.ToolBar2()->isVisibleTo(&form_));
  }
  return restored;
}

void DesktopHabits::WindowClosing() {
  // What another running program kept meanwhile is taken in first, so that
  // this window's size and layout are compared with the file as it is now.
  settings_->Sync();
  settings_->SetWindowGeometry(form_.saveGeometry());
  settings_->SetWindowState(form_.saveState(kWindowStateVersion));
  settings_->Sync();
  recovery_->Stop();
}

// ---- News from the file commands ----

void DesktopHabits::Clean() {
  recovery_->MarkClean();
}

void DesktopHabits::Opened() {
  Clean();
  const std::string name = form_.wb.scene.FileName;
  UpdateRecent([&](project::RecentFiles& r) { r.Add(name); });
}

void DesktopHabits::Saved() {
  Opened();
}

void DesktopHabits::Renewed() {
  // New went through exactly when the scene is empty and untitled: a
  // cancelled New leaves a scene worth saving, which is never both.
  const scene::Scene& s = form_.wb.scene;
  if (s.FileName.empty() && scene::InstrumentCount(s) == 0) Clean();
}

void DesktopHabits::BeforeRun() {
  recovery_->Checkpoint();
}

// ---- Open Recent ----

void DesktopHabits::BuildRecentMenu() {
  auto* file = form_.menuBar()->findChild<QMenu*>("F1");
  recentMenu_ = new QMenu("Open &Recent", file);
  recentMenu_->setObjectName("OpenRecent1");
  recentMenu_->menuAction()->setObjectName("OpenRecent1");
  recentMenu_->setToolTipsVisible(true);
  file->insertMenu(form_.Action("S1"), recentMenu_);
  // Another running program may have changed the list meanwhile.
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] {
    settings_->Sync();
    recent_ = project::RecentFiles(settings_->RecentFiles());
    FillRecentMenu();
  });
  FillRecentMenu();
}

void DesktopHabits::FillRecentMenu() {
  // An entry may be the one whose click is being handled: it goes later.
  for (QAction* a : recentMenu_->actions()) {
    recentMenu_->removeAction(a);
    a->deleteLater();
  }
  int n = 0;
  for (const std::string& path : recent_.Paths()) {
    const QString p = QString::fromStdString(path);
    QString caption = QFileInfo(p).fileName();
    caption.replace('&', "&&");
    QAction* a = recentMenu_->addAction(caption);
    a->setObjectName(QString("Recent%1").arg(++n));
    a->setToolTip(p);
    a->setStatusTip(p);
    connect(a, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  recentMenu_->addSeparator();
  QAction* clear = recentMenu_->addAction("Clear List");
  clear->setObjectName("ClearRecent1");
  connect(clear, &QAction::triggered, this, [this] { ClearRecent(); });
  recentMenu_->menuAction()->setEnabled(!recent_.Empty());
}

template <class Change>
void DesktopHabits::UpdateRecent(Change change) {
  settings_->Sync();
  recent_ = project::RecentFiles(settings_->RecentFiles());
  change(recent_);
  settings_->SetRecentFiles(recent_.Paths());
  settings_->Sync();
  FillRecentMenu();
}

void DesktopHabits::OpenRecent(const std::string& path) {
  bool opened = false;
  editor::ResolveGroups(form_.wb);  // the save prompt keeps the groups
  UpdateRecent([&](project::RecentFiles& r) {
    opened = project::OpenRecent(form_.wb, form_.canvas, form_, r, path);
  });
  // As after the open dialog, the file's folder is the current one.
  if (opened) QDir::setCurrent(QFileInfo(QString::fromStdString(path)).absolutePath());
  form_.FinishOpen(opened, true);
}

void DesktopHabits::ClearRecent() {
  UpdateRecent([](project::RecentFiles& r) { r.Clear(); });
}

// ---- Drops ----

void DesktopHabits::OpenDropped(const QString& path) {
  editor::ResolveGroups(form_.wb);  // the save prompt keeps the groups
  if (!project::SavePrompt(form_.wb, form_)) return;
  QDir::setCurrent(QFileInfo(path).absolutePath());
  form_.FinishOpen(project::OpenPath(form_.wb, form_.canvas, form_, path.toStdString()), true);
}

bool DesktopHabits::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &form_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DroppedProject(drag->mimeData())) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<QString> path = DroppedProject(drop->mimeData());
      if (!path) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // The save prompt and the reading wait until the drop is over, so the
      // program the file came from is not kept waiting by a message box.
      QTimer::singleShot(0, this, [this, p = *path] { OpenDropped(p); });
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

// ---- File dialogs and help ----

QString DesktopHabits::DialogFolder(const QString& fallback) const {
  const QString last = settings_->LastFolder();
  return !last.isEmpty() && QDir(last).exists() ? last : fallback;
}

void DesktopHabits::NoteChosenFile(const std::string& path) {
  settings_->SetLastFolder(QFileInfo(QString::fromStdString(path)).absolutePath());
  settings_->Sync();
}

void DesktopHabits::OpenHelp(const QString& page) {
  form_.lastOpenedUrl = page.toStdString();
  if (openOnDesktop && openOnDesktop(QUrl::fromLocalFile(page))) return;
  if (!helpWindow_) helpWindow_ = new HelpWindow(&form_);
  helpWindow_->ShowPage(page);
}

}  // namespace app
