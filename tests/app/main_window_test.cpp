// The main window on the offscreen platform: caption, menus, tool bars, status
// bar, the first showing, the about picture, the links and the pictures.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/about_box.h"
#include "app/build_config.h"
#include "app/icons.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "app/surface_widget.h"
#include "editor/measuring.h"
#include "main_window_probe.h"
#include "scene/kinds.h"

namespace {

using app::MainWindow;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<MainWindow>();
    KeepDesktopOut(*form);
  }

  void ShowForm() {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  QImage& Surface() { return CanvasOf(*form).Image(); }

  /// Whether the about picture sits on the surface with its corner at (x, y).
  bool AboutPictureAt(int x, int y) {
    const QImage about = app::AboutPicture();
    for (int py = 0; py < about.height(); py += 7) {
      for (int px = 0; px < about.width(); px += 7) {
        if (Surface().pixel(x + px, y + py) != about.pixel(px, py)) return false;
      }
    }
    return true;
  }

  std::unique_ptr<MainWindow> form;
};

/// A menu as its captions in order, "-" for a separator.
std::vector<QString> Captions(const QMenu* menu) {
  std::vector<QString> captions;
  for (const QAction* a : menu->actions()) captions.push_back(a->isSeparator() ? "-" : a->text());
  return captions;
}

/// A tool bar as the object names of its buttons in order, "-" for a separator.
std::vector<QString> ButtonOrder(const QToolBar* bar) {
  std::vector<QString> names;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) {
      names.push_back("-");
    } else if (QWidget* w = bar->widgetForAction(a)) {
      names.push_back(w->objectName());
    }
  }
  return names;
}

TEST_F(MainWindowTest, CaptionIsTheProgramAndVersion) {
  EXPECT_EQ(form->windowTitle(), "Lumivex (Ver1.0)");
}

TEST_F(MainWindowTest, MenusHaveTheirCaptionsInOrder) {
  std::vector<QString> titles;
  for (const QAction* a : form->menuBar()->actions()) titles.push_back(a->text());
  EXPECT_EQ(titles, (std::vector<QString>{"&File", "&Edit", "&View", "&Run", "&Help", "&Net"}));

  struct MenuCase {
    const char* name;
    std::vector<QString> captions;
  };
  const MenuCase menus[] = {
      {"F1",
       {"&New", "&Open", "Open &Recent", "&Save", "S&ave as", "Export Ray Table\u2026", "-",
        QString::fromUtf8("&Export Picture\u2026"), QString::fromUtf8("&Print\u2026"),
        "Copy &Picture", "-", "E&xit"}},
      {"N1",
       {"&Undo", "&Redo", "-", "&Copy", "&Paste", "-", "&Delete", "Select &All", "Unlock All", "-",
        "P&ropertiy"}},
      {"V1",
       {"Tool Box", "&Instrument Box", "Ray &Table", "I&ntroduction", "&Detector", "-",
        "&Live Rays", "Hide Rays", "-", "Zoom &In", "Zoom &Out", "&Actual Size", "&Fit to Window",
        "-", "F&ull Screen", "&Thick Lines", "-", "&Grid", "S&nap to Grid"}},
      {"R1",
       {"&Run", "&Stop", "&Pause\tCtrl+Space", "Slo&w", "Partial &Reflections", "-", "Step &Back",
        "Step &Forward", "Show &All"}},
      {"H1", {"&About", "-", "&Help"}},
      {"N6",
       {"&Visit the software home page", "&Find The newest version", "-", "&Mail to author "}},
  };
  for (const MenuCase& m : menus) {
    const auto* menu = form->menuBar()->findChild<QMenu*>(m.name);
    ASSERT_NE(menu, nullptr) << m.name;
    EXPECT_EQ(Captions(menu), m.captions) << m.name;
  }
  EXPECT_EQ(Captions(form->PopupMenu1()),
            (std::vector<QString>{"&Copy", "&Paste", "-", "&Delete", "-", "P&ropertiy"}));
}

TEST_F(MainWindowTest, OnlyTheListedCommandsHaveShortcutsAndCtrlSOpensProperties) {
  const std::map<QString, QList<QKeySequence>> bound = {
      {"N3", {QKeySequence("Ctrl+N")}},
      {"O2", {QKeySequence("Ctrl+O")}},
      {"A1", {QKeySequence("Ctrl+Shift+S")}},
      {"S2", {QKeySequence("F5")}},
      {"T1", {QKeySequence("Shift+F5")}},
      {"Undo1", {QKeySequence("Ctrl+Z")}},
      {"Redo1", {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}},
      {"C1", {QKeySequence("Ctrl+C")}},
      {"N2", {QKeySequence("Ctrl+V")}},
      {"D1", {QKeySequence("Ctrl+Del"), QKeySequence("Del")}},
      {"SelectAll1", {QKeySequence("Ctrl+A")}},
      {"N5", {QKeySequence("Ctrl+S")}},
      {"Help1", {QKeySequence("F1")}},
      {"ZoomIn1", {QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}},
      {"ZoomOut1", {QKeySequence("Ctrl+-")}},
      {"ActualSize1", {QKeySequence("Ctrl+0")}},
      {"FitToWindow1", {QKeySequence("Ctrl+9")}},
      {"FullScreen1", {QKeySequence("F11")}},
      {"ExportPicture1", {QKeySequence("Ctrl+E")}},
      {"Print1", {QKeySequence("Ctrl+P")}},
      {"CopyPicture1", {QKeySequence("Ctrl+Shift+C")}},
      {"RayTable1", {QKeySequence("Ctrl+T")}},
      {"StepBack1", {QKeySequence("Ctrl+Left")}},
      {"StepForward1", {QKeySequence("Ctrl+Right")}},
      {"ShowAll1", {QKeySequence("Ctrl+End")}},
      {"LiveRays1", {QKeySequence("Ctrl+L")}},
      {"Grid1", {QKeySequence("Ctrl+G")}},
  };
  std::vector<const QAction*> items;
  for (const QAction* title : form->menuBar()->actions()) {
    for (const QAction* a : title->menu()->actions()) items.push_back(a);
  }
  for (const QAction* a : form->PopupMenu1()->actions()) items.push_back(a);
  ASSERT_EQ(items.size(), 64u);  // 58 in the menu bar, 6 in the pop-up
  for (const QAction* a : items) {
    if (a->isSeparator()) continue;
    const auto it = bound.find(a->objectName());
    const QList<QKeySequence> expected = it == bound.end() ? QList<QKeySequence>() : it->second;
    EXPECT_EQ(a->shortcuts(), expected) << a->objectName().toStdString();
  }
  ASSERT_NE(form->Action("S1"), nullptr);
  EXPECT_TRUE(form->Action("S1")->shortcut().isEmpty()) << "Save has no key";
}

TEST_F(MainWindowTest, CommandButtonsInOrderWithTheirHints) {
  const QStringList order =
      QString(
          "SpeedButton7 SpeedButton6 SpeedButton5 - SpeedButton4 SpeedButton3 "
          "SpeedButton2 SpeedButton30 SpeedButton31 SpeedButton1 - SpeedButton8 RevealButton1 "
          "SpeedButton20 SpeedButton29 SpeedButton16 SpeedButton34 - "
          "SpeedButton9 SpeedButton27 SpeedButton28")
          .split(' ');
  EXPECT_EQ(ButtonOrder(form->ToolBar1()), std::vector<QString>(order.begin(), order.end()));
  const std::pair<const char*, QString> hints[] = {
      {"SpeedButton7", "New Project"},
      {"SpeedButton6", "Open a exist project"},
      {"SpeedButton5", "Save the project"},
      {"SpeedButton4", QString::fromUtf8("复制")},
      {"SpeedButton3", "Paste"},
      {"SpeedButton2", "Delete"},
      {"SpeedButton30", "Undo"},
      {"SpeedButton31", "Redo"},
      {"SpeedButton1", "Propertiy"},
      {"SpeedButton8", "Run"},
      {"RevealButton1", "Reveal"},
      {"SpeedButton20", "Stop"},
      {"SpeedButton29", "Pause"},
      {"SpeedButton16", "Slow to Run"},
      {"SpeedButton34", "Live rays"},
      {"SpeedButton9", "Visit the software home Page"},
      {"SpeedButton27", "Mail to us"},
      {"SpeedButton28", "Help"},
      {"SpeedButton11", "quadrate medium"},
      {"SpeedButton12", "triangle medium(prism)"},
      {"SpeedButton17", "ideal converging lens"},
      {"SpeedButton18", "ideal diverging lens"},
      {"SpeedButton25", "convex mirror"},
      {"SpeedButton26", "concave mirror"},
      {"SpeedButton24", "plane mirror"},
      {"SpeedButton19", "light"},
      {"SpeedButton21", "Line"},
      {"SpeedButton36", "screen"},
      {"SpeedButton39", "circle glass"},
      {"SpeedButton40", "semicircle glass"},
      {"SpeedButton37", "ideal mirror"},
      {"SpeedButton43", "polygon glass"},
      {"SpeedButton22", "Remark"},
      {"SpeedButton35", "measure"},
      {"SpeedButton13", ""},
  };
  for (const auto& [name, hint] : hints) {
    const QToolButton* b = form->Button(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->toolTip(), hint) << name;
    EXPECT_TRUE(b->autoRaise()) << name << " is a flat button";
  }
}

TEST_F(MainWindowTest, InstrumentButtonsInOrder) {
  const QStringList order =
      QString(
          "SpeedButton11 SpeedButton12 SpeedButton17 SpeedButton18 SpeedButton25 "
          "SpeedButton26 SpeedButton24 SpeedButton19 SpeedButton32 SpeedButton33 "
          "SpeedButton21 SpeedButton36 SpeedButton37 SpeedButton39 SpeedButton40 SpeedButton41 "
          "SpeedButton38 SpeedButton42 SpeedButton43 SpeedButton44 SpeedButton45 SpeedButton46 "
          "SpeedButton47 SpeedButton48 "
          "SpeedButton22 SpeedButton35 "
          "SpeedButton13 "
          "SpeedButton14 "
          "SpeedButton15")
          .split(' ');
  EXPECT_EQ(ButtonOrder(form->ToolBar2()), std::vector<QString>(order.begin(), order.end()));
}

// Catches an instrument kind without its button, or a button whose hint or
// tool is not its kind's.
TEST_F(MainWindowTest, EveryKindHasOneButtonWithItsHintAndFace) {
  // As wide as a classroom screen, so that no button waits in the tool bar's
  // overflow menu.
  form->resize(1280, form->height());
  ShowForm();
  // Wide enough for the whole tool bar: a narrower window moves the last
  // buttons into the bar's extension menu, where no click reaches them.
  form->resize(std::max(form->width(), form->ToolBar2()->sizeHint().width() + 40), form->height());
  QApplication::processEvents();
  // Wide enough for every button (the program opens as wide as the screen):
  // a narrow window tucks the last ones into the toolbar's extension menu.
  form->resize(std::max(form->width(), form->ToolBar2()->sizeHint().width() + 64), form->height());
  QCoreApplication::processEvents();
  for (const scene::KindFacts& k : scene::kKinds) {
    const QString hint = QString::fromUtf8(k.hint.data(), static_cast<qsizetype>(k.hint.size()));
    int found = 0;
    for (QAction* a : form->ToolBar2()->actions()) {
      auto* b = qobject_cast<QToolButton*>(form->ToolBar2()->widgetForAction(a));
      if (!b || !b->isVisible()) continue;
      QTest::mouseClick(b, Qt::LeftButton);
      if (WorkbenchOf(*form).scene.Tool != k.code) continue;
      ++found;
      EXPECT_EQ(b->toolTip(), hint) << k.code;
      EXPECT_FALSE(b->icon().isNull()) << k.code;
    }
    EXPECT_EQ(found, 1) << k.code;
  }
}

TEST_F(MainWindowTest, ToolButtonsFormOneGroupThatSetsOnlyTheTool) {
  ShowForm();
  const std::pair<const char*, int> tools[] = {
      {"SpeedButton11", scene::tlQuadrate},       {"SpeedButton12", scene::tlTriangle},
      {"SpeedButton17", scene::tlConvergingLens}, {"SpeedButton18", scene::tlDivergingLens},
      {"SpeedButton25", scene::tlConvexMirror},   {"SpeedButton26", scene::tlConcaveMirror},
      {"SpeedButton24", scene::tlPlaneMirror},    {"SpeedButton19", scene::tlLight},
      {"SpeedButton21", scene::tlLine},           {"SpeedButton22", scene::tlRemark},
      {"SpeedButton35", editor::tlMeasure},       {"SpeedButton13", scene::tlSelect},
  };
  EXPECT_TRUE(form->Button("SpeedButton13")->isChecked()) << "the arrow is down at start";
  EXPECT_FALSE(form->Button("SpeedButton14")->isVisible());
  EXPECT_FALSE(form->Button("SpeedButton15")->isVisible());

  // A selection and a drawing in progress, which a tool button leaves alone.
  WorkbenchOf(*form).scene.SelKind = scene::tlTriangle;
  WorkbenchOf(*form).scene.Triangles.Current = 0;
  WorkbenchOf(*form).scene.PlaceMode = scene::Placing::Drawing(scene::tlLine);
  WorkbenchOf(*form).scene.DragMode = scene::Dragging::Moving;
  WorkbenchOf(*form).words.AnchorX = 12;
  for (const auto& [name, tool] : tools) {
    QTest::mouseClick(form->Button(name), Qt::LeftButton);
    EXPECT_EQ(WorkbenchOf(*form).scene.Tool, tool) << name;
    int down = 0;
    for (const auto& [other, unused] : tools) down += form->Button(other)->isChecked() ? 1 : 0;
    EXPECT_EQ(down, 1) << name;
    EXPECT_TRUE(form->Button(name)->isChecked()) << name;
    EXPECT_EQ(WorkbenchOf(*form).scene.SelKind, scene::tlTriangle);
    EXPECT_EQ(WorkbenchOf(*form).scene.PlaceMode, scene::Placing::Drawing(scene::tlLine));
    EXPECT_EQ(WorkbenchOf(*form).scene.DragMode, scene::Dragging::Moving);
    EXPECT_EQ(WorkbenchOf(*form).words.AnchorX, 12);
  }

  // Pushing the arrow down from the core shows it without running the tool's click.
  QTest::mouseClick(form->Button("SpeedButton19"), Qt::LeftButton);
  form->PressArrowTool();
  EXPECT_TRUE(form->Button("SpeedButton13")->isChecked());
  EXPECT_FALSE(form->Button("SpeedButton19")->isChecked());
  EXPECT_EQ(WorkbenchOf(*form).scene.Tool, scene::tlLight);
}

TEST_F(MainWindowTest, InstrumentButtonsHaveTheirSize) {
  for (const char* name : {"SpeedButton11", "SpeedButton22", "SpeedButton13"}) {
    EXPECT_EQ(form->Button(name)->size(), QSize(28, 27)) << name;
  }
}

TEST_F(MainWindowTest, ViewItemsToggleTheToolBarsAndTheirChecks) {
  ShowForm();
  struct ViewCase {
    const char* action;
    QToolBar* bar;
    QToolBar* other;
  };
  const ViewCase cases[] = {{"ToolBox1", form->ToolBar1(), form->ToolBar2()},
                            {"InstrumentBox1", form->ToolBar2(), form->ToolBar1()}};
  for (const ViewCase& c : cases) {
    QAction* item = form->Action(c.action);
    ASSERT_NE(item, nullptr) << c.action;
    EXPECT_TRUE(item->isChecked()) << c.action;
    EXPECT_TRUE(c.bar->isVisible()) << c.action;
    item->trigger();
    EXPECT_FALSE(item->isChecked()) << c.action;
    EXPECT_FALSE(c.bar->isVisible()) << c.action;
    EXPECT_TRUE(c.other->isVisible()) << c.action;
    item->trigger();
    EXPECT_TRUE(item->isChecked()) << c.action;
    EXPECT_TRUE(c.bar->isVisible()) << c.action;
  }
}

TEST_F(MainWindowTest, StatusBarHasFourPanelsAndTheZoomAtTheRightEnd) {
  EXPECT_EQ(form->statusBar()->objectName(), "StatusBar1");
  const int widths[] = {50, 50, 150, 50};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(form->Panel(i), nullptr) << i;
    EXPECT_EQ(form->Panel(i)->width(), widths[i]) << i;
    EXPECT_EQ(form->StatusText(i), "") << i;
  }
  ASSERT_NE(form->Panel(4), nullptr);
  EXPECT_EQ(form->Panel(4)->text(), "100%");
  form->resize(1000, 800);
  ShowForm();
  EXPECT_GT(form->Panel(4)->x(), form->Panel(3)->geometry().right() + 300);
  EXPECT_LT(form->statusBar()->width() - form->Panel(4)->geometry().right(), 40)
      << "at the right end, beside the size grip";
  EXPECT_EQ(form->Panel(5), nullptr);
  form->SetStatusText(2, "90.0000025044782");
  EXPECT_EQ(form->Panel(2)->text(), "90.0000025044782");
}

// Catches a panel that clips its text ("Y:-5980" at Scale 10 in a 50-pixel
// panel): the listed widths are minimums, and a longer text widens its panel.
TEST_F(MainWindowTest, StatusPanelsGrowToFitTheirText) {
  ShowForm();
  const char* texts[] = {"X:-12345678", "Y:-5980000", "123.456789012345678", "x"};
  for (int i = 0; i < 4; ++i) {
    form->SetStatusText(i, texts[i]);
    form->statusBar()->layout()->activate();
    QLabel* panel = form->Panel(i);
    const int needed =
        panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->frameWidth();
    EXPECT_GE(panel->contentsRect().width() + 2 * panel->frameWidth(), needed) << texts[i];
    EXPECT_GE(panel->width(), i == 2 ? 150 : 50) << texts[i];
  }
  form->SetStatusText(1, "Y:1");
  form->statusBar()->layout()->activate();
  EXPECT_EQ(form->Panel(1)->width(), 50);
}

// Catches the file-name completion pop-up staying on screen over the surface,
// where it swallows the next click, after the Open or Save dialog has closed
// (also when the folder's listing arrives late and completes once more).
TEST_F(MainWindowTest, CompletionPopupClosesWithTheFileDialog) {
  ShowForm();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"alpha.lmx", "alpine.lmx"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save ? "save" : "open");
    QPointer<QCompleter> completer;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return ADD_FAILURE() << "no file dialog";
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!name || !name->completer()) {
        dialog->reject();
        return ADD_FAILURE() << "no file name box with completion";
      }
      completer = name->completer();
      name->setFocus();
      QTest::keyClicks(name, dir.filePath("al"));
      completer->complete();
      dialog->reject();
    });
    if (save) {
      form->SaveFileDialog();
    } else {
      form->OpenFileDialog();
    }
    ASSERT_TRUE(completer);
    QApplication::processEvents();
    EXPECT_FALSE(completer->popup()->isVisible());
    completer->complete();  // the late listing
    QApplication::processEvents();
    EXPECT_FALSE(completer->popup()->isVisible());
  }
}

// Catches Ctrl+C, Ctrl+V and Ctrl+Del left dead after the Edit menu was opened
// with nothing to act on: a disabled item ignores its shortcut.
TEST_F(MainWindowTest, EditMenuItemsAreEnabledAgainWhenTheMenuCloses) {
  ShowForm();
  auto* edit = form->menuBar()->findChild<QMenu*>("N1");
  ASSERT_NE(edit, nullptr);
  emit edit->aboutToShow();
  for (const char* name : {"C1", "N2", "D1"}) EXPECT_FALSE(form->Action(name)->isEnabled()) << name;
  emit edit->aboutToHide();
  for (const char* name : {"C1", "N2", "D1"}) EXPECT_TRUE(form->Action(name)->isEnabled()) << name;

  auto& s = WorkbenchOf(*form).scene;
  s.Lights.Items[0] = {"", 100, 100, 200, 100, 1, 255, 255, 255};
  s.Lights.Count = 1;
  QTest::mouseClick(form->Image1(), Qt::LeftButton, {}, QPoint(150, 100));
  ASSERT_EQ(s.SelKind, scene::tlLight);
  QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(s.ClipKind, scene::tlLight);
}

TEST_F(MainWindowTest, SurfaceIsAn800By600ImageInTheScrollBox) {
  EXPECT_EQ(form->Image1()->size(), QSize(800, 600));
  const auto* box = form->findChild<QScrollArea*>("ScrollBox1");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->widget(), form->Image1());
  EXPECT_EQ(form->Image1()->objectName(), "Image1");
}

TEST_F(MainWindowTest, FirstShowPaintsBlackAndSetsScaleAndSlowDelay) {
  EXPECT_EQ(WorkbenchOf(*form).scene.Scale, 0);
  EXPECT_EQ(WorkbenchOf(*form).scene.SlowDelay, 0);
  Surface().fill(Qt::white);
  ShowForm();
  EXPECT_EQ(WorkbenchOf(*form).scene.Scale, 1);
  EXPECT_EQ(WorkbenchOf(*form).scene.SlowDelay, 100);
  for (const QPoint p : {QPoint(0, 0), QPoint(5, 5), QPoint(159, 100), QPoint(799, 599),
                         QPoint(400, 99), QPoint(400, 418)}) {
    EXPECT_EQ(Surface().pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  }
  EXPECT_TRUE(AboutPictureAt(160, 100));

  // Showing the window again is not its first showing.
  WorkbenchOf(*form).scene.Scale = 2;
  WorkbenchOf(*form).scene.SlowDelay = 7;
  form->hide();
  ShowForm();
  EXPECT_EQ(WorkbenchOf(*form).scene.Scale, 2);
  EXPECT_EQ(WorkbenchOf(*form).scene.SlowDelay, 7);
}

// Catches the about picture that was painted over the scene whenever a form of
// the program closed, so that a cancelled dialog left it over the experiment.
TEST_F(MainWindowTest, ClosingAFormOfTheProgramLeavesTheSurfaceAsItWas) {
  ShowForm();
  ASSERT_TRUE(AboutPictureAt(160, 100)) << "at start-up";
  form->AboutForm()->show();
  form->AboutForm()->hide();
  EXPECT_TRUE(AboutPictureAt(160, 100)) << "it stays until the first repaint";

  using dialogs::InstrumentDialog;
  std::vector<QWidget*> forms = {form->AboutForm(), form->Dialogs().TextDialog(),
                                 form->Dialogs().ExperimentDialog()};
  for (InstrumentDialog which :
       {InstrumentDialog::Light, InstrumentDialog::Block, InstrumentDialog::Prism,
        InstrumentDialog::Mirror, InstrumentDialog::Lens, InstrumentDialog::Line,
        InstrumentDialog::SphereMirror, InstrumentDialog::IdealMirror}) {
    forms.push_back(form->Dialogs().DialogFor(which));
  }
  Surface().fill(Qt::black);  // the scene, as a repaint leaves it
  const QImage scene = Surface().copy();
  for (QWidget* dialog : forms) {
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    dialog->hide();
    EXPECT_TRUE(Surface() == scene) << dialog->objectName().toStdString();
  }
  QMessageBox box(QMessageBox::NoIcon, "?", "question", QMessageBox::Ok, form.get());
  box.show();
  box.hide();
  // Another window taking the focus and giving it back.
  QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
  QApplication::sendEvent(form.get(), &deactivate);
  QApplication::sendEvent(form.get(), &activate);
  EXPECT_TRUE(Surface() == scene);
}

TEST_F(MainWindowTest, AboutBoxShowsThePictureInItsFrame) {
  app::AboutBox* about = form->AboutForm();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "About Lumivex");
  EXPECT_EQ(about->minimumSize(), about->maximumSize()) << "fixed size";
  const auto* frame = about->findChild<QLabel*>("Image1");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->size(), QSize(481, 289));
  const QImage picture = app::AboutPicture();
  EXPECT_EQ(picture.size(), QSize(480, 318));
  EXPECT_EQ(picture.depth(), 24);

  ShowForm();
  bool wasShown = false;
  QTimer::singleShot(0, about, [&] {
    wasShown = about->isVisible();
    QTest::mouseClick(about->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  form->Action("About1")->trigger();
  EXPECT_TRUE(wasShown);
  EXPECT_FALSE(about->isVisible()) << "the button closes the box";
}

TEST_F(MainWindowTest, SlowIsDownAndPauseUpAtStart) {
  QToolButton* slow = form->Button("SpeedButton16");
  QToolButton* pause = form->Button("SpeedButton29");
  EXPECT_TRUE(slow->isCheckable());
  EXPECT_TRUE(slow->isChecked());
  EXPECT_TRUE(form->SlowToRunDown());
  EXPECT_TRUE(form->Action("Z3")->isCheckable());
  EXPECT_TRUE(form->Action("Z3")->isChecked());
  EXPECT_TRUE(pause->isCheckable());
  EXPECT_FALSE(pause->isChecked());

  ShowForm();
  QTest::mouseClick(pause, Qt::LeftButton);
  EXPECT_TRUE(pause->isChecked()) << "one press puts it down";
  QTest::mouseClick(pause, Qt::LeftButton);
  EXPECT_FALSE(pause->isChecked()) << "the next one up";
}

// Catches a command added to the menus that the help page does not explain:
// each item's caption and each of its keys are on the page the program ships.
TEST_F(MainWindowTest, TheHelpPageNamesEveryMenuItemAndItsKeys) {
  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  QFile file(QString::fromLocal8Bit(source) + "/data/help.htm");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(file.readAll());
  std::vector<const QMenu*> menus;
  for (const QAction* title : form->menuBar()->actions()) menus.push_back(title->menu());
  for (size_t m = 0; m < menus.size(); ++m) {
    for (const QAction* a : menus[m]->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) menus.push_back(a->menu());
      // Open Recent's list holds file names, not commands.
      if (menus[m]->objectName() == "OpenRecent1" && !a->objectName().startsWith("Clear")) {
        continue;
      }
      const QString caption =
          a->text().section('\t', 0, 0).remove('&').remove(QChar(0x2026)).trimmed();
      EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
      QList<QKeySequence> keys = a->shortcuts();
      const QString shown = a->text().section('\t', 1);  // a key the item shows, not owns
      if (!shown.isEmpty()) keys.push_back(QKeySequence(shown));
      for (const QKeySequence& key : keys) {
        const QString text = "<kbd>" + key.toString().toHtmlEscaped() + "</kbd>";
        EXPECT_TRUE(page.contains(text)) << caption.toStdString() << ": " << text.toStdString();
      }
    }
  }
}

class HelpTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    saved = QDir::currentPath();
    ASSERT_TRUE(folder.isValid());
    QDir::setCurrent(folder.path());
  }
  void TearDown() override { QDir::setCurrent(saved); }

  QString saved;
  QTemporaryDir folder;
};

TEST_F(HelpTest, HelpLooksInTheCurrentDirectoryFirst) {
  QFile page(folder.filePath("help.htm"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  form->Action("Help1")->trigger();
  EXPECT_EQ(LastOpenedUrlOf(*form), (QDir::currentPath() + "/help.htm").toStdString());
}

TEST_F(HelpTest, HelpFallsBackToTheShippedPage) {
  // The folder a file dialog moved to holds no help page.
  ShowForm();
  QTest::mouseClick(form->Button("SpeedButton28"), Qt::LeftButton);
  EXPECT_EQ(LastOpenedUrlOf(*form), app::ShippedHelpPage().toStdString());
  EXPECT_TRUE(app::ShippedHelpPage().endsWith("/help.htm"));
}

TEST_F(MainWindowTest, LinksOpenTheHomePageAndTheMailAddress) {
  const std::string home = app::kHomePage;
  const std::string mail = std::string("mailto:") + app::kMailAddress;
  const std::pair<const char*, std::string> actions[] = {
      {"HomePage1", home}, {"NewestVersion1", home}, {"Mail1", mail}};
  for (const auto& [name, url] : actions) {
    LastOpenedUrlOf(*form).clear();
    form->Action(name)->trigger();
    EXPECT_EQ(LastOpenedUrlOf(*form), url) << name;
  }
  ShowForm();
  const std::pair<const char*, std::string> buttons[] = {{"SpeedButton9", home},
                                                         {"SpeedButton27", mail}};
  for (const auto& [name, url] : buttons) {
    LastOpenedUrlOf(*form).clear();
    QTest::mouseClick(form->Button(name), Qt::LeftButton);
    EXPECT_EQ(LastOpenedUrlOf(*form), url) << name;
  }
}

TEST(PicturesTest, EveryVisibleButtonHasAFace) {
  MainWindow form;
  KeepDesktopOut(form);
  for (QToolButton* b : form.findChildren<QToolButton*>()) {
    if (!b->objectName().startsWith("SpeedButton")) continue;
    const bool hidden = b->objectName() == "SpeedButton14" || b->objectName() == "SpeedButton15";
    EXPECT_EQ(b->icon().isNull(), hidden) << b->objectName().toStdString();
  }
  EXPECT_FALSE(form.windowIcon().isNull());
}

TEST(PicturesTest, RemarkFaceIsABlueLetter) {
  const QImage face = app::ToolButtonIcon("SpeedButton22").pixmap(20, 20).toImage();
  int blue = 0, other = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      const QColor c = face.pixelColor(x, y);
      if (c.alpha() < 200) continue;
      (c.blue() > 200 && c.red() < 60 && c.green() < 60 ? blue : other)++;
    }
  }
  EXPECT_GT(blue, 15);
  EXPECT_EQ(other, 0);
}

// Catches the Copy face drawn grey on grey, which reads as a disabled button.
TEST(PicturesTest, CopyFaceHasTheColoursOfTheOtherFaces) {
  auto colouredPixels = [](const char* button) {
    const QImage face = app::ToolButtonIcon(button).pixmap(20, 20).toImage();
    int coloured = 0;
    for (int y = 0; y < face.height(); ++y) {
      for (int x = 0; x < face.width(); ++x) {
        const QColor c = face.pixelColor(x, y);
        if (c.alpha() > 200 && c.hsvSaturation() > 100) ++coloured;
      }
    }
    return coloured;
  };
  const int paste = colouredPixels("SpeedButton3");
  EXPECT_GT(paste, 40);
  EXPECT_GT(colouredPixels("SpeedButton4"), paste / 2);
}

// The pictures are drawn when first asked for; every request must still be
// answered from a picture drawn at (at least) the pixels it asks for.
TEST(PicturesTest, FacesAndIconAnswerEveryRequestFromTheirOwnPictures) {
  const QIcon face = app::ToolButtonIcon("SpeedButton11");
  EXPECT_EQ(face.availableSizes(), (QList<QSize>{{20, 20}, {40, 40}}));
  EXPECT_EQ(face.pixmap(QSize(20, 20), 1.0).size(), QSize(20, 20));
  const QPixmap dense = app::ToolButtonIcon("SpeedButton12").pixmap(QSize(20, 20), 2.0);
  EXPECT_EQ(dense.size(), QSize(40, 40)) << "drawn at double density, not enlarged";
  EXPECT_EQ(dense.devicePixelRatio(), 2.0);
  EXPECT_EQ(app::ToolButtonIcon("SpeedButton17").actualSize(QSize(32, 32)), QSize(32, 32));

  const QIcon icon = app::ProgramIcon();
  EXPECT_EQ(icon.availableSizes().size(), 8);
  EXPECT_EQ(icon.pixmap(QSize(48, 48), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
            app::ProgramIconImage(48));
  EXPECT_EQ(icon.pixmap(QSize(40, 40), 1.0).size(), QSize(40, 40));
}

TEST(PicturesTest, ProgramIconAtEverySize) {
  for (int size : {16, 48, 256}) {
    const QImage icon = app::ProgramIconImage(size);
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "rounded corners are transparent";
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
  }
}

}  // namespace
