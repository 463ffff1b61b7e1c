#include "app/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCompleter>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/about_box.h"
#include "app/build_config.h"
#include "app/crash_recovery.h"
#include "app/desktop_habits.h"
#include "app/dialog_common.h"
#include "app/icons.h"
#include "app/picture_commands.h"
#include "app/qt_dialogs.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "editor/live_rays.h"
#include "editor/measuring.h"
#include "project/file_commands.h"

namespace app {

namespace {

/// One pass of the slow run's wait lasts about this long, whatever the machine,
/// so SlowDelay 100 is about half a second per hit.
constexpr int kWaitPassMs = 5;

constexpr int kPanelWidths[5] = {50, 50, 150, 50, 50};

// The file dialogs' filters, project files first.
const QString kProjectFilter = QStringLiteral("Lumivex experiments (*.lmx)");
const QString kAllFilesFilter = QStringLiteral("All files (*)");

/// The tool button faces' size on an ordinary screen.
constexpr int kFacePixels = 20;

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), canvas(800, 600) {
  setObjectName("Form1");
  setWindowTitle(project::kWindowCaption);
  setWindowIcon(ProgramIcon());
  image1_ = new SurfaceWidget(canvas, this);
  scrollBox1_ = new QScrollArea(this);
  scrollBox1_->setObjectName("ScrollBox1");
  scrollBox1_->setWidget(image1_);
  scrollBox1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollBox1_->setBackgroundRole(QPalette::Window);
  // The surface takes the keys (the arrows nudge the selection), not the
  // scroll box, which would scroll with them.
  scrollBox1_->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(scrollBox1_);

  image1_->onPress = [this](MouseButton b, int x, int y) { PressOnSurface(b, x, y); };
  image1_->onMove = [this](int x, int y) { MoveOnSurface(x, y); };
  image1_->onRelease = [this](MouseButton b, int x, int y) { ReleaseOnSurface(b, x, y); };
  image1_->onDoubleClick = [this] { DoubleClickOnSurface(); };
  image1_->onPaintOverlay = [this](QPainter& p) { PaintMeasurement(p); };
  image1_->onKey = [this](QKeyEvent* e) { EditingKey(e); };
  image1_->setFocus();

  BuildRayTable();
  BuildIntroduction();
  BuildDetectorDock();
  BuildMenus();
  BuildToolBars();
  BuildStatusBar();
  ShowZoom(chosenZoom_);
  // The faces were drawn when the program was built (app/picture_store.h).
  for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
    it.value()->setIcon(ToolButtonIcon(it.key()));
  }
  UpdateUndoItems();

  liveRays_ = std::make_unique<editor::LiveRays>();

  // The file dialogs are built at their first use (building one lists a
  // folder and loads the style's icons, a good part of the start-up) and
  // open first in the folder the program started in.
  fileDialogFolder_ = QDir::currentPath();

  // The secondary forms, the nine dialogs and the About box, live as long as
  // the main window does; each is built when it is first shown.
  dialogs_ = std::make_unique<QtDialogs>(this, *this);
  habits_ = std::make_unique<DesktopHabits>(*this, Settings::DefaultPath(),
                                            CrashRecovery::DefaultFolder());
  RestoreRayTable();
  // Live Rays as the program last ran; the experiment is still empty.
  const bool live = habits_->AppSettings().Flag(Settings::kLiveRays, false);
  Action("LiveRays1")->setChecked(live);
  Button("SpeedButton34")->setChecked(live);
  image1_->SetCoalesceMoves(live);
  LoadViewSettings();
}

MainWindow::~MainWindow() {
  // The docks hide as the window goes; that is no choice of the user's to keep.
  if (QAction* rayTable = actions_.value("RayTable1")) rayTable->disconnect(this);
  if (QAction* intro = actions_.value("Introduction1")) intro->disconnect(this);
}

QAction* MainWindow::AddAction(QMenu* menu, const QString& name, const QString& caption,
                               void (MainWindow::*handler)(), const QKeySequence& shortcut) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  if (handler) connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  menu->addAction(a);
  actions_[name] = a;
  return a;
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("F1");
  AddAction(file, "N3", "&New", &MainWindow::NewProject, QKeySequence(Qt::CTRL | Qt::Key_N));
  AddAction(file, "O2", "&Open", &MainWindow::OpenProject, QKeySequence(Qt::CTRL | Qt::Key_O));
  // Save has no key: Ctrl+S has always opened Properties.
  AddAction(file, "S1", "&Save", &MainWindow::SaveProject);
  AddAction(file, "A1", "S&ave as", &MainWindow::SaveProjectAs,
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  AddAction(file, "ExportRayTable1", "Export Ray Table\u2026", &MainWindow::ExportRayTableClick);
  file->addSeparator();
  AddAction(file, "ExportPicture1", QString::fromUtf8("&Export Picture\u2026"),
            &MainWindow::ExportPicture, QKeySequence(Qt::CTRL | Qt::Key_E));
  AddAction(file, "Print1", QString::fromUtf8("&Print\u2026"), &MainWindow::PrintPicture,
            QKeySequence(Qt::CTRL | Qt::Key_P));
  AddAction(file, "CopyPicture1", "Copy &Picture", &MainWindow::CopyPicture,
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  file->addSeparator();
  AddAction(file, "E1", "E&xit", &MainWindow::Exit);

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("N1");
  AddAction(edit, "Undo1", "&Undo", &MainWindow::UndoClick, QKeySequence(Qt::CTRL | Qt::Key_Z));
  AddAction(edit, "Redo1", "&Redo", &MainWindow::RedoClick)
      ->setShortcuts(
          {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit->addSeparator();
  AddAction(edit, "C1", "&Copy", &MainWindow::CopySelection, QKeySequence(Qt::CTRL | Qt::Key_C));
  AddAction(edit, "N2", "&Paste", &MainWindow::PasteClipboard, QKeySequence(Qt::CTRL | Qt::Key_V));
  edit->addSeparator();
  AddAction(edit, "D1", "&Delete", &MainWindow::DeleteSelection)
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::Key_Delete)});
  AddAction(edit, "SelectAll1", "Select &All", &MainWindow::SelectAllClick,
            QKeySequence(Qt::CTRL | Qt::Key_A));
  AddAction(edit, "UnlockAll1", "Unlock All", &MainWindow::UnlockAllClick);
  edit->addSeparator();
  AddAction(edit, "N5", "P&ropertiy", &MainWindow::EditProperties,
            QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(edit, &QMenu::aboutToShow, this, [this] { UpdateEditMenu(); });
  // The menu's enabled state is for the open menu; the shortcuts stay usable,
  // and each command does nothing when it has nothing to act on.
  connect(edit, &QMenu::aboutToHide, this, [this] {
    for (const char* n : {"C1", "N2", "D1"}) actions_[n]->setEnabled(true);
  });

  QMenu* view = menuBar()->addMenu("&View");
  view->setObjectName("V1");
  QAction* toolBox = AddAction(view, "ToolBox1", "Tool Box", &MainWindow::ToggleToolBar);
  toolBox->setCheckable(true);
  toolBox->setChecked(true);
  QAction* instrBox =
      AddAction(view, "InstrumentBox1", "&Instrument Box", &MainWindow::ToggleInstrumentBar);
  instrBox->setCheckable(true);
  instrBox->setChecked(true);
  view->addAction(actions_["RayTable1"]);
  view->addAction(actions_["Introduction1"]);
  view->addAction(actions_["Detector1"]);
  view->addSeparator();
  AddAction(view, "LiveRays1", "&Live Rays", &MainWindow::LiveRaysClick,
            QKeySequence(Qt::CTRL | Qt::Key_L))
      ->setCheckable(true);
  AddAction(view, "HideRays1", "Hide Rays", &MainWindow::HideRaysClick)->setCheckable(true);
  BuildViewItems(view);
  view->addSeparator();
  AddAction(view, "Grid1", "&Grid", &MainWindow::GridClick, QKeySequence(Qt::CTRL | Qt::Key_G))
      ->setCheckable(true);
  AddAction(view, "SnapToGrid1", "S&nap to Grid", &MainWindow::SnapToGridClick)->setCheckable(true);

  QMenu* run = menuBar()->addMenu("&Run");
  run->setObjectName("R1");
  AddAction(run, "S2", "&Run", &MainWindow::Run, QKeySequence(Qt::Key_F5));
  AddAction(run, "T1", "&Stop", &MainWindow::Stop, QKeySequence(Qt::SHIFT | Qt::Key_F5));
  // The item reads the Pause button as it stands; its key presses the button,
  // so that one key pauses and the next goes on. The menu shows the key.
  AddAction(run, "P2", "&Pause\tCtrl+Space", &MainWindow::TogglePause);
  auto* pauseKey = new QAction(this);
  pauseKey->setObjectName("PauseKey1");
  pauseKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
  connect(pauseKey, &QAction::triggered, this, [this] { Button("SpeedButton29")->click(); });
  addAction(pauseKey);
  actions_["PauseKey1"] = pauseKey;
  QAction* slow = AddAction(run, "Z3", "Slo&w", &MainWindow::SlowMenuToggled);
  slow->setCheckable(true);
  slow->setChecked(true);
  AddAction(run, "PartialReflections1", "Partial &Reflections",
            &MainWindow::PartialReflectionsClick)
      ->setCheckable(true);
  run->addSeparator();
  AddAction(run, "StepBack1", "Step &Back", &MainWindow::StepBackClick,
            QKeySequence(Qt::CTRL | Qt::Key_Left));
  AddAction(run, "StepForward1", "Step &Forward", &MainWindow::StepForwardClick,
            QKeySequence(Qt::CTRL | Qt::Key_Right));
  AddAction(run, "ShowAll1", "Show &All", &MainWindow::ShowAllClick,
            QKeySequence(Qt::CTRL | Qt::Key_End));

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("H1");
  AddAction(help, "About1", "&About", &MainWindow::ShowAbout);
  help->addSeparator();
  AddAction(help, "Help1", "&Help", &MainWindow::ShowHelp);

  QMenu* net = menuBar()->addMenu("&Net");
  net->setObjectName("N6");
  AddAction(net, "HomePage1", "&Visit the software home page", &MainWindow::OpenHomePage);
  AddAction(net, "NewestVersion1", "&Find The newest version", &MainWindow::OpenHomePage);
  net->addSeparator();
  AddAction(net, "Mail1", "&Mail to author ", &MainWindow::MailAuthors);

  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName("PopupMenu1");
  AddAction(popupMenu1_, "C2", "&Copy", &MainWindow::CopySelection);
  AddAction(popupMenu1_, "P1", "&Paste", &MainWindow::PasteClipboard);
  popupMenu1_->addSeparator();
  AddAction(popupMenu1_, "D2", "&Delete", &MainWindow::DeleteSelection);
  popupMenu1_->addSeparator();
  AddAction(popupMenu1_, "N14", "P&ropertiy", &MainWindow::EditProperties);
}

QToolButton* MainWindow::AddButton(QToolBar* bar, const QString& name, const QString& hint,
                                   void (MainWindow::*handler)()) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setAutoRaise(true);
  b->setToolTip(hint);
  b->setIconSize(QSize(kFacePixels, kFacePixels));
  b->setFocusPolicy(Qt::NoFocus);
  if (handler) connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  bar->addWidget(b);
  buttons_[name] = b;
  return b;
}

void MainWindow::BuildToolBars() {
  // Two bands at the top, one above the other, as the cool bar lays them out.
  toolBar1_ = addToolBar("Tool Box");
  toolBar1_->setObjectName("ToolBar1");
  toolBar1_->setMovable(false);
  // A tool bar hands its icon size to its buttons; the faces are 20 pixels.
  toolBar1_->setIconSize(QSize(kFacePixels, kFacePixels));
  AddButton(toolBar1_, "SpeedButton7", "New Project", &MainWindow::NewProject);
  AddButton(toolBar1_, "SpeedButton6", "Open a exist project", &MainWindow::OpenProject);
  AddButton(toolBar1_, "SpeedButton5", "Save the project", &MainWindow::SaveProject);
  toolBar1_->addSeparator();
  AddButton(toolBar1_, "SpeedButton4", QString::fromUtf8("复制"), &MainWindow::CopySelection);
  AddButton(toolBar1_, "SpeedButton3", "Paste", &MainWindow::PasteClipboard);
  AddButton(toolBar1_, "SpeedButton2", "Delete", &MainWindow::DeleteSelection);
  AddButton(toolBar1_, "SpeedButton30", "Undo", &MainWindow::UndoClick);
  AddButton(toolBar1_, "SpeedButton31", "Redo", &MainWindow::RedoClick);
  AddButton(toolBar1_, "SpeedButton1", "Propertiy", &MainWindow::EditProperties);
  toolBar1_->addSeparator();
  AddButton(toolBar1_, "SpeedButton8", "Run", &MainWindow::Run);
  // Beside Run, shown only while a lesson hides its rays; a word rather than
  // a face, so that a student finds it, and early on the bar, so that a
  // narrow window does not fold it away.
  QToolButton* reveal = AddButton(toolBar1_, "RevealButton1", "Reveal", &MainWindow::RevealClick);
  reveal->setText("Reveal");
  reveal->setToolButtonStyle(Qt::ToolButtonTextOnly);
  revealAction_ = toolBar1_->actions().last();
  revealAction_->setVisible(false);
  AddButton(toolBar1_, "SpeedButton20", "Stop", &MainWindow::Stop);
  AddButton(toolBar1_, "SpeedButton29", "Pause", &MainWindow::TogglePause)->setCheckable(true);
  QToolButton* slow =
      AddButton(toolBar1_, "SpeedButton16", "Slow to Run", &MainWindow::SlowButtonToggled);
  slow->setCheckable(true);
  slow->setChecked(true);
  AddButton(toolBar1_, "SpeedButton34", "Live rays", &MainWindow::LiveRaysButtonClick)
      ->setCheckable(true);
  toolBar1_->addSeparator();
  AddButton(toolBar1_, "SpeedButton9", "Visit the software home Page", &MainWindow::OpenHomePage);
  AddButton(toolBar1_, "SpeedButton27", "Mail to us", &MainWindow::MailAuthors);
  AddButton(toolBar1_, "SpeedButton28", "Help", &MainWindow::ShowHelp);

  addToolBarBreak();
  toolBar2_ = addToolBar("Instrument Box");
  toolBar2_->setObjectName("ToolBar2");
  toolBar2_->setMovable(false);
  toolBar2_->setIconSize(QSize(kFacePixels, kFacePixels));
  toolGroup_ = new QButtonGroup(this);
  toolGroup_->setExclusive(true);
  // The buttons and their faces are listed with the pictures (app/icons.h).
  for (const InstrumentButton& t : InstrumentButtons()) {
    QToolButton* b = AddButton(toolBar2_, t.name, t.hint, nullptr);
    b->setCheckable(true);
    b->setFixedSize(28, 27);
    toolGroup_->addButton(b, t.tool);
    if (t.hidden) {
      // Hidden tools: the action of a toolbar widget hides it.
      for (QAction* a : toolBar2_->actions()) {
        if (toolBar2_->widgetForAction(a) == b) a->setVisible(false);
      }
    }
  }
  buttons_["SpeedButton13"]->setChecked(true);
  connect(toolGroup_, &QButtonGroup::idClicked, this, &MainWindow::ToolButtonClicked);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(true);
  for (int i = 0; i < 5; ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setObjectName(QString("Panel%1").arg(i));
    // The listed widths are minimums: a longer read-out widens its panel
    // rather than being cut off.
    panels_[i]->setMinimumWidth(kPanelWidths[i]);
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The zoom's panel at the right end.
    if (i < 4) {
      bar->addWidget(panels_[i]);
    } else {
      bar->addPermanentWidget(panels_[i]);
    }
  }
}

void MainWindow::ToolButtonClicked(int tool) {
  wb.scene.Tool = tool;
}

QAction* MainWindow::Action(const QString& name) const {
  return actions_.value(name, nullptr);
}
QToolButton* MainWindow::Button(const QString& name) const {
  return buttons_.value(name, nullptr);
}
QLabel* MainWindow::Panel(int index) const {
  return index >= 0 && index < 5 ? panels_[index] : nullptr;
}

// ---- Shell ----

void MainWindow::SetStatusText(int panel, const std::string& text) {
  if (QLabel* p = Panel(panel)) p->setText(QString::fromStdString(text));
}

std::string MainWindow::StatusText(int panel) const {
  const QLabel* p = Panel(panel);
  return p ? p->text().toStdString() : std::string();
}

void MainWindow::PressArrowTool() {
  buttons_["SpeedButton13"]->setChecked(true);
}

bool MainWindow::SlowToRunDown() const {
  return buttons_["SpeedButton16"]->isChecked();
}

void MainWindow::ProcessMessages() {
  QEventLoop loop;
  QTimer::singleShot(kWaitPassMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void MainWindow::RefreshSurface() {
  image1_->repaint();
}

void MainWindow::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                  QString::fromStdString(text), QMessageBox::Ok, this);
  ExecWithFocus(box);
}

platform::Answer MainWindow::Ask(const std::string& text, platform::Buttons buttons) {
  const bool yesNo = buttons == platform::Buttons::YesNoCancel;
  QMessageBox box(QMessageBox::Question, "?", QString::fromStdString(text),
                  yesNo ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                        : (QMessageBox::Ok | QMessageBox::Cancel),
                  this);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (ExecWithFocus(box)) {
    case QMessageBox::Yes:
      return platform::Answer::Yes;
    case QMessageBox::No:
      return platform::Answer::No;
    case QMessageBox::Ok:
      return platform::Answer::Ok;
    default:
      return platform::Answer::Cancel;
  }
}

namespace {

/// Keeps a file dialog's file-name completion pop-up closed while the dialog
/// is not on screen. The pop-up is a window of its own: Return accepts the
/// dialog with the pop-up still up, and a folder listing that arrives later
/// completes once more and shows it again, over the surface, where it takes
/// the next click.
class CompletionCloser : public QObject {
 public:
  explicit CompletionCloser(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
    for (QCompleter* c : dialog->findChildren<QCompleter*>()) {
      if (QWidget* popup = c->popup()) popup->installEventFilter(this);
    }
    connect(dialog, &QDialog::finished, this, [this] { CloseAll(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // ShowToParent ends a showing, so the pop-up can be hidden again at once.
    if (event->type() == QEvent::ShowToParent && !dialog_->isVisible()) {
      static_cast<QWidget*>(watched)->hide();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void CloseAll() {
    for (QCompleter* c : dialog_->findChildren<QCompleter*>()) {
      if (c->popup()) c->popup()->hide();
    }
  }

  QFileDialog* dialog_;
};

std::optional<std::string> RunFileDialog(QFileDialog* dialog) {
  if (ExecWithFocus(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const QString path = dialog->selectedFiles().constFirst();
  // The chosen file's folder becomes the current directory (Help looks there).
  QDir::setCurrent(QFileInfo(path).absolutePath());
  dialog->setDirectory(QFileInfo(path).absolutePath());
  // The core names files by the bytes the system uses, not by UTF-8 text.
  return QFile::encodeName(path).toStdString();
}

}  // namespace

std::optional<std::string> MainWindow::OpenFileDialog() {
  if (!openDialog_) {
    openDialog_ = new QFileDialog(this, "Open", habits_->DialogFolder(fileDialogFolder_));
    openDialog_->setObjectName("OpenDialog1");
    openDialog_->setNameFilters({kProjectFilter, kAllFilesFilter});
    openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog_->setFileMode(QFileDialog::ExistingFile);
    new CompletionCloser(openDialog_);
  }
  const auto chosen = RunFileDialog(openDialog_);
  if (chosen) habits_->NoteChosenFile(*chosen);
  return chosen;
}
std::optional<std::string> MainWindow::SaveFileDialog() {
  if (!saveDialog_) {
    saveDialog_ = new QFileDialog(this, "Save as", habits_->DialogFolder(fileDialogFolder_));
    saveDialog_->setObjectName("SaveDialog1");
    saveDialog_->setNameFilters({kProjectFilter, kAllFilesFilter});
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    // Save as asks its own overwrite question after the suffix rule has run.
    saveDialog_->setOption(QFileDialog::DontConfirmOverwrite, true);
    new CompletionCloser(saveDialog_);
  }
  const auto chosen = RunFileDialog(saveDialog_);
  if (chosen) habits_->NoteChosenFile(*chosen);
  return chosen;
}

namespace {

/// The object name of the menu item that the core names.
const char* ObjectName(platform::MenuItem item) {
  switch (item) {
    case platform::MenuItem::EditCopy:
      return "C1";
    case platform::MenuItem::EditPaste:
      return "N2";
    case platform::MenuItem::EditDelete:
      return "D1";
    case platform::MenuItem::PopupCopy:
      return "C2";
    case platform::MenuItem::PopupPaste:
      return "P1";
    case platform::MenuItem::PopupDelete:
      return "D2";
  }
  return "";
}

}  // namespace

void MainWindow::EnableMenuItem(platform::MenuItem item, bool enabled) {
  if (QAction* a = Action(ObjectName(item))) a->setEnabled(enabled);
}

void MainWindow::OpenUrl(const std::string& url) {
  lastOpenedUrl = url;
  if (!desktopLinks_) return;
  const QString u = QString::fromStdString(url);
  const QUrl target = QUrl(u).scheme().isEmpty() ? QUrl::fromLocalFile(u) : QUrl(u);
  // A missing page or no program for it is not reported: the link just does nothing.
  QDesktopServices::openUrl(target);
}

char MainWindow::DecimalSeparator() const {
  const QString sep = QLocale().decimalPoint();
  return sep.size() == 1 && sep[0].unicode() < 128 ? static_cast<char>(sep[0].unicode()) : '.';
}

void MainWindow::ShowModal(dialogs::InstrumentForm& form) {
  ++modalShowings_;
  dialogs_->ShowModal(form);
}
void MainWindow::ShowModal(dialogs::RemarkForm& form) {
  ++modalShowings_;
  dialogs_->ShowModal(form);
}
void MainWindow::ShowModal(dialogs::ExperimentForm& form) {
  ++modalShowings_;
  dialogs_->ShowModal(form);
}

// ---- View, help, links ----

void MainWindow::ToggleToolBar() {
  toolBar1_->setVisible(actions_["ToolBox1"]->isChecked());
}

void MainWindow::ToggleInstrumentBar() {
  toolBar2_->setVisible(actions_["InstrumentBox1"]->isChecked());
}

void MainWindow::ShowAbout() {
  ExecWithFocus(*AboutForm());
}

AboutBox* MainWindow::AboutForm() {
  if (!aboutForm_) aboutForm_ = new AboutBox(this);
  return aboutForm_;
}

void MainWindow::ShowHelp() {
  // The current directory first (a file dialog may have changed it), then the
  // page shipped with the program.
  QString page = QDir::currentPath() + "/help.htm";
  if (!QFileInfo::exists(page)) page = ShippedHelpPage();
  habits_->OpenHelp(page);
}

void MainWindow::OpenHomePage() {
  OpenUrl(kHomePage);
}

void MainWindow::MailAuthors() {
  OpenUrl(std::string("mailto:") + kMailAddress);
}

void MainWindow::FirstShow() {
  canvas.Brush.Color = platform::clBlack;
  canvas.Brush.Style = platform::BrushStyle::bsSolid;
  canvas.Rectangle(-1, -1, canvas.Width(), canvas.Height());
  wb.scene.Scale = 1;
  wb.scene.SlowDelay = 100;
  // The experiment the program starts with is the clean point.
  wb.history.Reset(wb.scene);
  UpdateUndoItems();
  image1_->update();
}

void MainWindow::WindowActivated() {
  canvas.Draw(canvas.Width() / 2 - 240, 100, AboutPicture());
  image1_->update();
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shownOnce_) {
    shownOnce_ = true;
    // Scale 1 of the first showing is where an experiment starts, no change.
    const bool clean = !habits_->Recovery().Unsaved();
    FirstShow();
    if (clean) habits_->Recovery().MarkClean();
    // The about picture greets the user at start-up only. Coming back from a
    // dialog or another window shows the surface as it was: the picture
    // stays only until the first ReDraw or New paints over it.
    WindowActivated();
  }
}

QMenu* MainWindow::createPopupMenu() {
  return nullptr;
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (!CanClose()) {
    e->ignore();
    return;
  }
  habits_->WindowClosing();
  e->accept();
}

}  // namespace app
