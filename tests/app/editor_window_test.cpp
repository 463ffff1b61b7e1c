// The editor on real pixels and in the real window: XOR outlines that erase
// themselves on the QImage canvas, and a light drawn, selected and moved with
// mouse events on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "app/qt_canvas.h"
#include "app/qt_dialogs.h"
#include "app/surface_widget.h"
#include "dialogs/forms.h"
#include "editor/mouse_handlers.h"
#include "fake_shell.h"
#include "main_window_probe.h"
#include "scene/workbench.h"

namespace {

using editor::MouseButton;

// Checks that outlines drawn during a drag leave no trace on the canvas, and that mouse input
// reaches the scene, tool buttons, panels and pop-up menu. The EditorPixels tests call the
// editor's surface handlers directly on this bench and compare whole images, while the
// EditorWindow tests send Qt events to a real main window. On both routes a drag must go press,
// moves, release, because each step continues from the state the last one left in the scene.
struct PixelBench {
  scene::Workbench wb;
  dialogs::Forms forms;
  app::QtCanvas canvas;
  testing_support::FakeShell shell;

  // At scale 1 the tests can use the same numbers for mouse positions and scene coordinates.
  PixelBench() { wb.scene.Scale = 1; }
  void Press(int x, int y) { editor::PressOnSurface(wb, canvas, shell, MouseButton::Left, x, y); }
  void Move(int x, int y) { editor::MoveOnSurface(wb, canvas, shell, x, y); }
};

TEST(EditorPixels, RubberBandReturningToThePressPointLeavesTheSurfaceAsItWas) {
  for (int tool : {scene::tlLight, scene::tlQuadrate, scene::tlTriangle, scene::tlConvexMirror}) {
    SCOPED_TRACE(tool);
    PixelBench b;
    auto& q = b.wb.scene.Quadrates.Items[b.wb.scene.Quadrates.Count++];
    q.X1 = 150, q.Y1 = 150, q.X2 = 250, q.Y2 = 250;  // something under the outline
    q.Red = q.Green = q.Blue = 255;
    b.wb.scene.Tool = tool;
    b.Press(100, 100);
    // Taken after the press, so anything the press itself paints belongs to the reference picture.
    const QImage before = b.canvas.Image().copy();
    b.Move(200, 180);
    b.Move(260, 230);
    // Without this check the test would also pass if no outline were ever drawn.
    EXPECT_NE(b.canvas.Image(), before);
    b.Move(100, 100);
    EXPECT_EQ(b.canvas.Image(), before);
  }
}

TEST(EditorPixels, MoveAndHandleOutlinesEraseThemselves) {
  PixelBench b;
  auto& l = b.wb.scene.Lights.Items[b.wb.scene.Lights.Count++];
  l.X1 = 100, l.Y1 = 100, l.X2 = 300, l.Y2 = 200;
  l.Red = l.Green = l.Blue = 255;
  // (200, 150) is the midpoint of the line from (100, 100) to (300, 200), well away from both end
  // handles.
  b.Press(200, 150);  // grabs the light for a move
  ASSERT_EQ(b.wb.scene.DragMode, scene::Dragging::Moving);
  QImage before = b.canvas.Image().copy();
  b.Move(230, 170);
  b.Move(260, 120);
  EXPECT_NE(b.canvas.Image(), before);
  b.Move(200, 150);
  EXPECT_EQ(b.canvas.Image(), before);

  // Releasing at the press point ends the move with no net shift. The next press relies on that:
  // the light must still be selected with its second end at (300, 200) to start a handle drag.
  editor::ReleaseOnSurface(b.wb, b.forms, b.canvas, b.shell, MouseButton::Left, 200, 150);
  b.Press(300, 200);  // the selected light's second end
  ASSERT_EQ(b.wb.scene.DragMode, scene::Dragging::Handle);
  before = b.canvas.Image().copy();
  b.Move(350, 260);
  b.Move(320, 180);
  b.Move(300, 200);
  EXPECT_EQ(b.canvas.Image(), before);
}

TEST(EditorWindow, DrawSelectAndMoveALightWithTheMouse) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QWidget* surface = form.Image1();

  QTest::mouseClick(form.Button("SpeedButton19"), Qt::LeftButton);
  EXPECT_EQ(WorkbenchOf(form).scene.Tool, scene::tlLight);
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(surface, QPoint(150, 100));
  QTest::mouseMove(surface, QPoint(200, 100));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(200, 100));
  ASSERT_EQ(WorkbenchOf(form).scene.Lights.Count, 1);
  // Drawing one instrument hands the tool back to selection, and the checked button must follow.
  EXPECT_EQ(WorkbenchOf(form).scene.Tool, scene::tlSelect);
  EXPECT_TRUE(form.Button("SpeedButton13")->isChecked());
  EXPECT_FALSE(form.Button("SpeedButton19")->isChecked());

  // Clear the selection, then select the light and move it.
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(400, 400));
  // SelKind 0 means nothing is selected, so the next press has to pick the light itself.
  EXPECT_EQ(WorkbenchOf(form).scene.SelKind, 0);
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(150, 100));
  EXPECT_EQ(WorkbenchOf(form).scene.SelKind, scene::tlLight);
  QTest::mouseMove(surface, QPoint(155, 105));
  QTest::mouseMove(surface, QPoint(160, 110));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(160, 110));

  const auto& light = WorkbenchOf(form).scene.Lights.Items[0];
  // The shift is release minus press: 160 - 150 and 110 - 100 give 10 each way, so (100,
  // 100)-(200, 100) becomes (110, 110)-(210, 110).
  EXPECT_EQ(std::vector<float>({light.X1, light.Y1, light.X2, light.Y2}),
            std::vector<float>({110, 110, 210, 110}));
  EXPECT_EQ(WorkbenchOf(form).scene.SelKind, scene::tlLight);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(form.Panel(0)->text().toStdString().rfind("X:", 0), 0u);
}

TEST(EditorWindow, RightClickOpensThePopUpWithItsItemsUpToDate) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(form.Image1(), Qt::RightButton, {}, QPoint(300, 200));
  EXPECT_TRUE(form.PopupMenu1()->isVisible());
  EXPECT_FALSE(form.Action("C2")->isEnabled());
  EXPECT_FALSE(form.Action("D2")->isEnabled());
  EXPECT_FALSE(form.Action("P1")->isEnabled());
  EXPECT_EQ(WorkbenchOf(form).words.LastX, 300);
  form.PopupMenu1()->hide();
}

// Catches the pop-up menu that opened once more after the remark dialog that
// the same right click had opened was closed.
TEST(EditorWindow, RightClickWithTheRemarkToolOpensTheDialogAndNoMenuAfterIt) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QWidget* remark = form.Dialogs().TextDialog();
  for (const char* button : {"Button2", "Button1"}) {  // Cancel, then Ok
    SCOPED_TRACE(button);
    QTest::mouseClick(form.Button("SpeedButton22"), Qt::LeftButton);
    ASSERT_EQ(WorkbenchOf(form).scene.Tool, scene::tlRemark);
    bool dialogShown = false;
    // Queued before the click because the dialog holds up mouseClick until it is closed. The
    // lambda runs meanwhile, notes that the dialog is visible and presses the button.
    QTimer::singleShot(0, remark, [&] {
      dialogShown = remark->isVisible();
      QTest::mouseClick(remark->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    QTest::mouseClick(form.Image1(), Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(remark->isVisible());
    EXPECT_FALSE(form.PopupMenu1()->isVisible());
  }
  // One remark after both passes shows that Cancel added none.
  EXPECT_EQ(WorkbenchOf(form).scene.Remarks.Count, 1) << "Ok placed the remark";

  // The next right click, with the arrow tool, opens the menu.
  QTest::mouseClick(form.Image1(), Qt::RightButton, {}, QPoint(500, 400));
  EXPECT_TRUE(form.PopupMenu1()->isVisible());
  form.PopupMenu1()->hide();
}

}  // namespace

namespace {

TEST(EditorWindow, ClickingAgainPicksEachOfTheLightsOfAFanInTurn) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto& s = WorkbenchOf(form).scene;
  // The three lights share the start (100, 100) and differ only in their far end, so a click there
  // hits them all.
  for (float y2 : {100.0f, 200.0f, 0.0f}) {
    s.Lights.Items[s.Lights.Count++] = {"", 100, 100, 300, y2, 1, 255, 255, 255};
  }
  QWidget* surface = form.Image1();
  // The fourth click wraps round to the first light. The panel counts from one, so index 2 reads
  // "3 of 3 here".
  for (int expected : {0, 1, 2, 0}) {
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(s.SelKind, scene::tlLight);
    EXPECT_EQ(s.Lights.Current, expected);
    EXPECT_EQ(form.Panel(3)->text(), QString("%1 of 3 here").arg(expected + 1));
  }
}

}  // namespace
