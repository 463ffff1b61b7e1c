// The View menu's zoom items, Fit to Window, Full Screen and Thick Lines, the
// zoom by Ctrl and the mouse wheel, the zoom's status panel, and the view state
// kept between runs. Zoom changes only how the surface is shown: the editor
// still gets whole surface pixels (surface_widget.h).
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/surface_widget.h"

namespace app {

namespace {

/// One notch of a mouse wheel, in the eighths of a degree Qt reports.
constexpr int kWheelNotch = 120;

}  // namespace

void MainWindow::BuildViewItems(QMenu* view) {
  view->addSeparator();
  QAction* in = AddAction(view, "ZoomIn1", "Zoom &In", &MainWindow::ZoomInClick);
  in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  AddAction(view, "ZoomOut1", "Zoom &Out", &MainWindow::ZoomOutClick,
            QKeySequence(Qt::CTRL | Qt::Key_Minus));
  AddAction(view, "ActualSize1", "&Actual Size", &MainWindow::ActualSizeClick,
            QKeySequence(Qt::CTRL | Qt::Key_0));
  AddAction(view, "FitToWindow1", "&Fit to Window", &MainWindow::FitToWindowClick,
            QKeySequence(Qt::CTRL | Qt::Key_9))
      ->setCheckable(true);
  view->addSeparator();
  AddAction(view, "FullScreen1", "F&ull Screen", &MainWindow::FullScreenClick,
            QKeySequence(Qt::Key_F11))
      ->setCheckable(true);
  AddAction(view, "ThickLines1", "&Thick Lines", &MainWindow::ThickLinesClick)->setCheckable(true);

  scrollBox1_->installEventFilter(this);
  scrollBox1_->viewport()->installEventFilter(this);
}

void MainWindow::ShowZoom(Zoom zoom) {
  image1_->SetZoom(zoom);
  panels_[4]->setText(QString("%1%").arg(zoom.Percent()));
  actions_["ZoomIn1"]->setEnabled(zoom < kLargestZoom);
  actions_["ZoomOut1"]->setEnabled(kSmallestZoom < zoom);
}

void MainWindow::ZoomAbout(Zoom zoom, QPointF anchor) {
  actions_["FitToWindow1"]->setChecked(false);
  scrollBox1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The widget's top-left corner lies at minus the scroll offsets.
  const ViewMapping before(image1_->zoom(), 1, {-image1_->x(), -image1_->y()});
  const ScrollOffsets after = before.ScrollKeeping(anchor.x(), anchor.y(), zoom);
  chosenZoom_ = zoom;
  ShowZoom(zoom);
  // The scroll bars clamp what lies outside their new range.
  scrollBox1_->horizontalScrollBar()->setValue(after.x);
  scrollBox1_->verticalScrollBar()->setValue(after.y);
  SaveViewSettings();
}

void MainWindow::SetZoom(Zoom zoom) {
  const QSize viewport = scrollBox1_->viewport()->size();
  ZoomAbout(zoom, QPointF(viewport.width() / 2.0, viewport.height() / 2.0));
}

void MainWindow::ZoomInClick() {
  SetZoom(ZoomStepIn(image1_->zoom()));
}

void MainWindow::ZoomOutClick() {
  SetZoom(ZoomStepOut(image1_->zoom()));
}

void MainWindow::ActualSizeClick() {
  SetZoom(Zoom{});
}

void MainWindow::FitToWindowClick() {
  if (actions_["FitToWindow1"]->isChecked()) {
    scrollBox1_->setAlignment(Qt::AlignCenter);
    FitSurface();
    SaveViewSettings();
  } else {
    SetZoom(chosenZoom_);
  }
}

void MainWindow::FitSurface() {
  // The scroll box's inside without scroll bars: a fitting surface needs none.
  const QRect inside = scrollBox1_->contentsRect();
  ShowZoom(FitZoom(inside.width(), inside.height(), canvas.Width(), canvas.Height()));
}

void MainWindow::FullScreenClick() {
  if (isFullScreen()) {
    LeaveFullScreen();
    return;
  }
  maximizedBeforeFullScreen_ = isMaximized();
  geometryBeforeFullScreen_ = geometry();
  // Without a window manager (a bare X server) a state alone changes nothing
  // on the screen, as with maximising at start-up, so the window also takes
  // the size itself; first, because a new geometry ends the state.
  if (const QScreen* s = screen()) setGeometry(s->geometry());
  showFullScreen();
}

void MainWindow::LeaveFullScreen() {
  if (!isFullScreen()) return;
  setGeometry(geometryBeforeFullScreen_);
  if (maximizedBeforeFullScreen_) {
    showMaximized();
  } else {
    showNormal();
  }
  // The new geometry may have ended the state without telling.
  ShowFullScreenState();
}

void MainWindow::ShowFullScreenState() {
  actions_["FullScreen1"]->setChecked(isFullScreen());
}

void MainWindow::ThickLinesClick() {
  image1_->SetThickLines(actions_["ThickLines1"]->isChecked());
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) ShowFullScreenState();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == scrollBox1_ && e->type() == QEvent::Resize &&
      actions_["FitToWindow1"]->isChecked()) {
    FitSurface();
  }
  if (watched == scrollBox1_->viewport() && e->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(e);
    if (wheel->modifiers() & Qt::ControlModifier) {
      wheelRemainder_ += wheel->angleDelta().y();
      Zoom zoom = image1_->zoom();
      for (; wheelRemainder_ >= kWheelNotch; wheelRemainder_ -= kWheelNotch) {
        zoom = ZoomStepIn(zoom);
      }
      for (; wheelRemainder_ <= -kWheelNotch; wheelRemainder_ += kWheelNotch) {
        zoom = ZoomStepOut(zoom);
      }
      if (!(zoom == image1_->zoom())) ZoomAbout(zoom, wheel->position());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void MainWindow::RestoreViewSettings() {
  const Settings& settings = habits_->AppSettings();
  const int percent = settings.Number(Settings::kZoom, 100, 1, 100000);
  const bool fit = settings.Flag(Settings::kFitMode, false);
  SetZoom(ZoomStepForPercent(percent));
  if (fit) {
    actions_["FitToWindow1"]->setChecked(true);
    FitToWindowClick();
  }
  // Kept from now on. What was just read is not written back: writing the
  // settings file (a lock, a copy, two flushes to disk) would delay the
  // first frame.
  rememberView_ = true;
}

void MainWindow::SaveViewSettings() const {
  if (!rememberView_) return;
  Settings& settings = habits_->AppSettings();
  settings.SetNumber(Settings::kZoom, chosenZoom_.Percent());
  settings.SetFlag(Settings::kFitMode, actions_["FitToWindow1"]->isChecked());
}

}  // namespace app
