// Undo and Redo in the real window: a block placed and moved with the mouse,
// edited in its dialog and deleted with the keyboard, then taken back step by
// step with Ctrl+Z and done again with Ctrl+Y and Ctrl+Shift+Z; the items'
// texts and the tool buttons follow.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_canvas.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"
#include "project/project_file.h"
#include "render/redraw.h"

namespace {

struct State {
  std::string bytes;  ///< the project file's bytes
  QImage surface;
  QString undoText, redoText;
};

class UndoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  State Now() const {
    return {project::WriteProject(WorkbenchOf(form).scene, '.').Bytes,
            CanvasOf(form).Image().copy(), form.Action("Undo1")->text(),
            form.Action("Redo1")->text()};
  }

  void ExpectState(const State& expected, const std::string& where) {
    const State now = Now();
    EXPECT_EQ(now.bytes, expected.bytes) << where;
    EXPECT_TRUE(now.surface == expected.surface) << where << ": the surface shows the step";
    EXPECT_EQ(now.undoText, expected.undoText) << where;
    EXPECT_EQ(now.redoText, expected.redoText) << where;
    EXPECT_EQ(form.Action("Undo1")->isEnabled(), WorkbenchOf(form).history.CanUndo()) << where;
    EXPECT_EQ(form.Button("SpeedButton30")->isEnabled(), WorkbenchOf(form).history.CanUndo())
        << where;
    EXPECT_EQ(form.Button("SpeedButton31")->isEnabled(), WorkbenchOf(form).history.CanRedo())
        << where;
  }

  /// A key pressed in the main window. The offscreen platform has no window
  /// manager to give the window back its activation when a dialog closes.
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, static_cast<Qt::Key>(key), modifiers);
  }

  app::MainWindow form;
};

TEST_F(UndoWindow, DragDialogOkAndDeleteAreUndoneInOrderAndRedone) {
  QWidget* surface = form.Image1();
  // The empty surface as a repaint shows it: axes, no instrument (at start-up
  // it shows the about picture instead).
  std::vector<State> states = {Now()};
  app::QtCanvas empty(800, 600);
  render::ReDraw(WorkbenchOf(form).scene, empty);
  states[0].surface = empty.Image().copy();
  EXPECT_FALSE(form.Action("Undo1")->isEnabled());
  EXPECT_FALSE(form.Button("SpeedButton30")->isEnabled());

  // Place a block by dragging.
  QTest::mouseClick(form.Button("SpeedButton11"), Qt::LeftButton);
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(300, 200));
  QTest::mouseMove(surface, QPoint(350, 240));
  QTest::mouseMove(surface, QPoint(400, 280));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(400, 280));
  ASSERT_EQ(WorkbenchOf(form).scene.Quadrates.Count, 1);
  states.push_back(Now());
  EXPECT_EQ(states.back().undoText, "&Undo Place Block");

  // Move it by its inside.
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(350, 240));
  for (int d = 5; d <= 30; d += 5) QTest::mouseMove(surface, QPoint(350 + d, 240 + d));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(380, 270));
  ASSERT_EQ(WorkbenchOf(form).scene.Quadrates.Items[0].X1, 330.0f);
  states.push_back(Now());
  EXPECT_EQ(states.back().undoText, "&Undo Move");

  // A double click opens its dialog; a new refractive index and Ok.
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QLineEdit*>("Edit6")->setText("1.5");
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(380, 270));
  QTest::mouseMove(surface, QPoint(390, 280));  // swallowed after the double click
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(390, 280));
  ASSERT_EQ(WorkbenchOf(form).scene.Quadrates.Items[0].RefractiveIndex, 1.5f);
  ASSERT_EQ(WorkbenchOf(form).scene.Quadrates.Items[0].X1, 330.0f);
  states.push_back(Now());
  EXPECT_EQ(states.back().undoText, "&Undo Properties");

  // Delete it with the keyboard.
  Key(Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(WorkbenchOf(form).scene.Quadrates.Count, 0);
  states.push_back(Now());
  EXPECT_EQ(states.back().undoText, "&Undo Delete");
  EXPECT_EQ(WorkbenchOf(form).history.UndoCount(), 4u) << "each gesture is one step";

  // Four Ctrl+Z bring back the empty surface step by step.
  for (int i = 3; i >= 0; --i) {
    Key(Qt::Key_Z, Qt::ControlModifier);
    State expected = states[i];
    expected.redoText = "&Redo " + states[i + 1].undoText.mid(QString("&Undo ").size());
    // Nothing is selected after an Undo that removes the block, as on the
    // empty surface; otherwise the block is selected as after its command.
    ExpectState(expected, "after Ctrl+Z back to state " + std::to_string(i));
  }
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Now().bytes, states[0].bytes) << "nothing left to undo";

  // Ctrl+Y three times and Ctrl+Shift+Z once bring it back to deleted.
  for (int i = 1; i <= 4; ++i) {
    if (i < 4) {
      Key(Qt::Key_Y, Qt::ControlModifier);
    } else {
      Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    State expected = states[i];
    if (i < 4) expected.redoText = "&Redo " + states[i + 1].undoText.mid(QString("&Undo ").size());
    ExpectState(expected, "after redo to state " + std::to_string(i));
  }
  EXPECT_FALSE(form.Action("Redo1")->isEnabled());
}

TEST_F(UndoWindow, ToolButtonsUndoAndRedo) {
  auto& s = WorkbenchOf(form).scene;
  s.Lights.Items[0] = {"", 100, 100, 200, 100, 1, 255, 255, 255};
  s.Lights.Count = 1;
  WorkbenchOf(form).history.Reset(s);  // as opened
  QTest::mouseClick(form.Image1(), Qt::LeftButton, {}, QPoint(150, 100));
  QTest::mouseClick(form.Button("SpeedButton2"), Qt::LeftButton);
  ASSERT_EQ(s.Lights.Count, 0);
  ASSERT_TRUE(form.Button("SpeedButton30")->isEnabled());
  QTest::mouseClick(form.Button("SpeedButton30"), Qt::LeftButton);
  EXPECT_EQ(s.Lights.Count, 1);
  EXPECT_EQ(s.SelKind, scene::tlLight);
  EXPECT_TRUE(form.Button("SpeedButton31")->isEnabled());
  QTest::mouseClick(form.Button("SpeedButton31"), Qt::LeftButton);
  EXPECT_EQ(s.Lights.Count, 0);
  EXPECT_EQ(s.SelKind, 0);
}

}  // namespace
