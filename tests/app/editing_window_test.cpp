// Precise and quick editing in the real window: three instruments taken with
// the selection band, dragged together, nudged with the arrow keys and each
// step undone; Shift+click; the Delete key; Escape; the grid and Snap to Grid
// remembered in the settings; and the measuring tool's reading.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "app/main_window.h"
#include "app/qt_canvas.h"
#include "app/surface_widget.h"
#include "editor/multi_selection.h"
#include "main_window_probe.h"
#include "render/grid.h"

namespace {

class EditingWindow : public ::testing::Test {
 protected:
  void SetUp() override { Show(form); }

  static void Show(app::MainWindow& f) {
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&form, key, modifiers);
  }

  /// Press, a few moves, release: as a hand drags.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* surface = form.Image1();
    QTest::mousePress(surface, Qt::LeftButton, modifiers, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(surface, from + (to - from) * i / 4);
    QTest::mouseRelease(surface, Qt::LeftButton, modifiers, to);
  }

  /// Draws an instrument with its tool button.
  void Draw(const char* button, QPoint from, QPoint to) {
    QTest::mouseClick(form.Button(button), Qt::LeftButton);
    Drag(from, to);
  }

  /// Light 0, block 0 and line 0's first points.
  std::vector<float> Points() const {
    const scene::Scene& s = WorkbenchOf(form).scene;
    return {s.Lights.Items[0].X1,    s.Lights.Items[0].Y1, s.Quadrates.Items[0].X1,
            s.Quadrates.Items[0].Y1, s.Lines.Items[0].X1,  s.Lines.Items[0].Y1};
  }

  size_t Picked() const { return editor::PickedItems(WorkbenchOf(form).scene).size(); }

  app::MainWindow form;
};

TEST_F(EditingWindow, BandDragNudgeAndUndoEachStep) {
  Draw("SpeedButton19", {100, 100}, {200, 100});  // a light
  Draw("SpeedButton11", {300, 80}, {400, 160});   // a block
  Draw("SpeedButton21", {500, 100}, {600, 140});  // a line
  Draw("SpeedButton21", {100, 500}, {200, 500});  // a line the band leaves out
  const size_t placed = WorkbenchOf(form).history.UndoCount();

  Drag({80, 60}, {620, 180});
  EXPECT_EQ(Picked(), 3u);
  const std::vector<float> start = Points();
  EXPECT_EQ(start, (std::vector<float>{100, 100, 300, 80, 500, 100}));

  // The drag of one moves all three; the fourth instrument stays.
  Drag({350, 120}, {370, 150});
  std::vector<std::vector<float>> states = {start, Points()};
  EXPECT_EQ(states[1], (std::vector<float>{120, 130, 320, 110, 520, 130}));
  EXPECT_EQ(WorkbenchOf(form).scene.Lines.Items[1].X1, 100);
  EXPECT_EQ(form.Action("Undo1")->text(), "&Undo Move");

  Key(Qt::Key_Right);
  states.push_back(Points());
  Key(Qt::Key_Down, Qt::ShiftModifier);
  states.push_back(Points());
  EXPECT_EQ(states[3], (std::vector<float>{121, 140, 321, 120, 521, 140}));
  EXPECT_EQ(form.Action("Undo1")->text(), "&Undo Nudge");
  EXPECT_EQ(WorkbenchOf(form).history.UndoCount(), placed + 3);

  for (int i = 2; i >= 0; --i) {
    form.Action("Undo1")->trigger();
    EXPECT_EQ(Points(), states[i]) << "after undoing step " << i + 1;
    EXPECT_EQ(Picked(), 3u) << "the three stay selected";
  }
}

// The direction once stayed at its old value after a turn and an undo, and
// showed fifteen digits of the widened float.
TEST_F(EditingWindow, TheStatusBarsDirectionFollowsTheSelectedLightInTwoDecimals) {
  Draw("SpeedButton19", {100, 100}, {200, 100});  // a light, selected
  QLabel* direction = form.Panel(2);
  EXPECT_EQ(direction->text(), "0.00");
  Drag({200, 100}, {200, 0});  // its second end's handle
  EXPECT_EQ(direction->text(), "45.00");
  Key(Qt::Key_BracketRight);
  EXPECT_EQ(direction->text(), "44.00") << "turned clockwise by one degree";
  Key(Qt::Key_BracketLeft, Qt::ShiftModifier);
  EXPECT_EQ(direction->text(), "59.00");
  form.Action("Undo1")->trigger();
  EXPECT_EQ(direction->text(), "44.00");
  form.Action("Undo1")->trigger();
  EXPECT_EQ(direction->text(), "45.00");
  form.Action("Redo1")->trigger();
  EXPECT_EQ(direction->text(), "44.00");
}

TEST_F(EditingWindow, ShiftClickDeleteKeyAndEscape) {
  Draw("SpeedButton19", {100, 100}, {200, 100});
  Draw("SpeedButton11", {300, 80}, {400, 160});
  QTest::mouseClick(form.Image1(), Qt::LeftButton, {}, QPoint(150, 100));
  QTest::mouseClick(form.Image1(), Qt::LeftButton, Qt::ShiftModifier, QPoint(350, 120));
  EXPECT_EQ(Picked(), 2u);
  Key(Qt::Key_Escape);
  EXPECT_EQ(WorkbenchOf(form).scene.SelKind, 0);

  form.Action("SelectAll1")->trigger();
  EXPECT_EQ(Picked(), 2u);
  Key(Qt::Key_Delete);
  EXPECT_EQ(scene::InstrumentCount(WorkbenchOf(form).scene), 0);
  EXPECT_EQ(form.Action("Undo1")->text(), "&Undo Delete");
}

TEST_F(EditingWindow, GridAndSnapAreOffAtFirstAndRemembered) {
  EXPECT_FALSE(form.Action("Grid1")->isChecked());
  EXPECT_FALSE(form.Action("SnapToGrid1")->isChecked());
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_TRUE(WorkbenchOf(form).scene.ShowGrid);
  EXPECT_EQ(CanvasOf(form).Image().pixelColor(20, 35), QColor(40, 40, 40)) << "a grid line";
  form.Action("SnapToGrid1")->trigger();
  EXPECT_TRUE(WorkbenchOf(form).scene.SnapToGrid);

  // A block drawn off the grid lands on it.
  Draw("SpeedButton11", {303, 84}, {396, 168});
  const auto& q = WorkbenchOf(form).scene.Quadrates.Items[0];
  EXPECT_EQ(std::vector<float>({q.X1, q.Y1, q.X2, q.Y2}), std::vector<float>({300, 80, 400, 170}));

  app::MainWindow next;
  EXPECT_TRUE(next.Action("Grid1")->isChecked());
  EXPECT_TRUE(WorkbenchOf(next).scene.ShowGrid);
  EXPECT_TRUE(WorkbenchOf(next).scene.SnapToGrid);
  Key(Qt::Key_G, Qt::ControlModifier);
  form.Action("SnapToGrid1")->trigger();
  app::MainWindow third;
  EXPECT_FALSE(WorkbenchOf(third).scene.ShowGrid);
  EXPECT_FALSE(WorkbenchOf(third).scene.SnapToGrid);
}

TEST_F(EditingWindow, TheMeasuringToolReadsOneHundredUnits) {
  QToolButton* tool = form.Button("SpeedButton35");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->toolTip(), "measure");
  EXPECT_FALSE(tool->icon().isNull());
  QTest::mouseClick(tool, Qt::LeftButton);
  const QImage before = CanvasOf(form).Image().copy();
  Drag({200, 300}, {300, 300});
  EXPECT_EQ(form.Panel(3)->text(), QString::fromUtf8("Distance 100.00, direction 0.00\u00b0"));
  EXPECT_TRUE(CanvasOf(form).Image() == before) << "the picture is untouched";
  // The line and its reading are painted over the picture.
  const QImage shown = form.Image1()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(250, 300), QColor(255, 220, 0));
  EXPECT_TRUE(tool->isChecked()) << "the tool stays chosen";
  EXPECT_FALSE(WorkbenchOf(form).history.CanUndo()) << "no part of the experiment";

  QTest::mouseClick(form.Button("SpeedButton13"), Qt::LeftButton);
  QTest::mouseClick(form.Image1(), Qt::LeftButton, {}, QPoint(600, 500));
  EXPECT_EQ(form.Panel(3)->text(), "");
  EXPECT_FALSE(WorkbenchOf(form).editing.Measure.Shown);
}

// Catches arrow keys and Escape that went to the menu bar once a menu had been
// used from the keyboard: the menu bar keeps the focus when no widget had it.
TEST_F(EditingWindow, KeysReachTheEditorAfterAMenuUsedFromTheKeyboard) {
  Draw("SpeedButton19", {100, 100}, {200, 100});
  EXPECT_EQ(QApplication::focusWidget(), form.Image1());
  QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);  // the Run menu opens
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_Escape);
  if (QApplication::focusWidget() == form.menuBar()) {
    QTest::keyClick(form.menuBar(), Qt::Key_Escape);  // leaves the menu bar
  }
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(WorkbenchOf(form).scene.Lights.Items[0].X1, 101);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(WorkbenchOf(form).scene.SelKind, 0);
}

}  // namespace
