// The parallel beam and fan tools in the window: their buttons after the
// light, their small dialogs, a fan drawn with the mouse and moved as one, and
// the markers a run leaves where its rays meet.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <tuple>

#include "app/main_window.h"
#include "app/qt_canvas.h"
#include "app/qt_dialogs.h"
#include "app/surface_widget.h"
#include "editor/mouse_handlers.h"
#include "fake_shell.h"
#include "main_window_probe.h"

namespace {

using dialogs::InstrumentDialog;

/// Runs `act` on the open modal dialog once the modal loop has started.
void WhenShown(std::function<void()> act) {
  QTimer::singleShot(0, act);
}

template <class T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

TEST(BeamToolButtons, FollowTheLightWithTheirHints) {
  app::MainWindow form;
  KeepDesktopOut(form);
  std::vector<QString> order;
  for (QAction* a : form.ToolBar2()->actions()) {
    if (QWidget* w = form.ToolBar2()->widgetForAction(a)) order.push_back(w->objectName());
  }
  const auto light = std::find(order.begin(), order.end(), "SpeedButton19");
  ASSERT_GE(std::distance(light, order.end()), 4);
  EXPECT_EQ(
      std::vector<QString>(light, light + 4),
      (std::vector<QString>{"SpeedButton19", "SpeedButton32", "SpeedButton33", "SpeedButton21"}));
  const std::tuple<const char*, const char*, int> tools[] = {
      {"SpeedButton32", "parallel beam", scene::tlParallelBeam},
      {"SpeedButton33", "fan", scene::tlFan}};
  for (const auto& [name, hint, tool] : tools) {
    QToolButton* b = form.Button(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->toolTip(), hint);
    EXPECT_FALSE(b->icon().isNull());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(WorkbenchOf(form).scene.Tool, tool);
    EXPECT_TRUE(b->isChecked());
  }
}

TEST(BeamDialogs, AskForTheRaysAndTheFansAngle) {
  testing_support::FakeShell shell;
  app::QtDialogs qt{nullptr, shell};
  dialogs::Forms forms;
  QWidget* beam = qt.DialogFor(InstrumentDialog::Beam);
  QWidget* fan = qt.DialogFor(InstrumentDialog::Fan);
  EXPECT_EQ(beam->objectName(), "BeamForm");
  EXPECT_EQ(fan->objectName(), "FanForm");
  EXPECT_EQ(beam->findChild<QLineEdit*>("Edit2"), nullptr) << "a beam has no angle";
  Child<QLabel>(fan, "Label5");

  std::vector<QWidget*> focused;
  WhenShown([&] {
    EXPECT_EQ(fan->windowTitle(), "fan");
    EXPECT_EQ(Child<QLineEdit>(fan, "Edit1")->text(), "5");
    EXPECT_EQ(Child<QLineEdit>(fan, "Edit2")->text(), "30");
    auto* ok = Child<QPushButton>(fan, "Button1");
    Child<QLineEdit>(fan, "Edit2")->setText("180");
    QTest::mouseClick(ok, Qt::LeftButton);
    focused.push_back(fan->focusWidget());
    Child<QLineEdit>(fan, "Edit2")->setText("45");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  qt.ShowModal(forms.Fan);
  EXPECT_EQ(shell.messages, std::vector<std::string>{"Sorry,It is invalid number"});
  ASSERT_EQ(focused.size(), 1u);
  EXPECT_EQ(focused[0], fan->findChild<QLineEdit*>("Edit2"));
  EXPECT_TRUE(forms.Fan.Accepted);
  EXPECT_EQ(forms.Fan.Boxes[2], "45");
}

// Catches outlines that do not erase themselves: the rubber band of both
// tools and a group's move and handle outlines, on the QImage canvas.
TEST(BeamTools, OutlinesEraseThemselves) {
  scene::Workbench wb;
  wb.scene.Scale = 1;
  dialogs::Forms forms;
  app::QtCanvas canvas;
  testing_support::FakeShell shell;
  shell.onInstrumentForm = [](dialogs::InstrumentForm& f) { f.Accepted = true; };
  const auto press = [&](int x, int y) {
    editor::PressOnSurface(wb, canvas, shell, editor::MouseButton::Left, x, y);
  };
  const auto move = [&](int x, int y) { editor::MoveOnSurface(wb, canvas, shell, x, y); };
  const auto release = [&](int x, int y) {
    editor::ReleaseOnSurface(wb, forms, canvas, shell, editor::MouseButton::Left, x, y);
  };
  const auto roundTrip = [&](int x, int y) {
    const QImage before = canvas.Image().copy();
    move(x + 37, y - 21);
    move(x - 15, y + 44);
    EXPECT_NE(canvas.Image(), before);
    move(x, y);
    EXPECT_EQ(canvas.Image(), before);
    release(x, y);
  };
  for (int tool : {scene::tlParallelBeam, scene::tlFan}) {
    SCOPED_TRACE(tool);
    wb.scene.Tool = tool;
    press(300, 300);
    roundTrip(300, 300);  // places nothing: a click
  }
  wb.scene.Tool = scene::tlFan;
  press(300, 300);
  move(400, 300);
  release(400, 300);
  ASSERT_EQ(wb.scene.Lights.Count, 5);
  press(310, 300);  // a light's body: a move
  ASSERT_EQ(wb.scene.DragMode, scene::Dragging::Moving);
  roundTrip(310, 300);
  const scene::TLightRec& grabbed = wb.scene.Lights.Items[wb.scene.Lights.Current];
  const int endX = static_cast<int>(grabbed.X2), endY = static_cast<int>(grabbed.Y2);
  press(endX, endY);  // its end: a handle
  ASSERT_EQ(wb.scene.DragMode, scene::Dragging::Handle);
  roundTrip(endX, endY);
}

TEST(BeamTools, FanDrawnMovedAndRunInTheWindow) {
  app::MainWindow form;
  KeepDesktopOut(form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Button("SpeedButton16")->setChecked(false);  // a fast run
  auto& s = WorkbenchOf(form).scene;
  s.OriginX = 400;
  s.OriginY = 300;
  auto& lens = s.ConvergingLenses.Items[s.ConvergingLenses.Count++];
  lens.X1 = 400, lens.Y1 = 200, lens.X2 = 400, lens.Y2 = 400;
  lens.FocalLength = 100;
  lens.Red = lens.Green = lens.Blue = 255;
  QWidget* surface = form.Image1();

  QTest::mouseClick(form.Button("SpeedButton33"), Qt::LeftButton);
  WhenShown([&] {
    QWidget* d = form.Dialogs().DialogFor(InstrumentDialog::Fan);
    QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton);
  });
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(150, 300));
  QTest::mouseMove(surface, QPoint(170, 300));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(170, 300));
  ASSERT_EQ(s.Lights.Count, 5);
  EXPECT_TRUE(form.Button("SpeedButton13")->isChecked());

  // Grab the middle light by its body and move the fan up by 10 pixels.
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(160, 300));
  QTest::mouseMove(surface, QPoint(160, 295));
  QTest::mouseMove(surface, QPoint(160, 290));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(160, 290));
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(s.Lights.Items[j].X1, 150.0f);
    EXPECT_EQ(s.Lights.Items[j].Y1, 290.0f);
  }

  QTest::mouseClick(form.Button("SpeedButton8"), Qt::LeftButton);
  // The object at (-250, 10) has its image at (500 / 3, -20 / 3): the marker's
  // cross is drawn in the lights' white around that surface point.
  const QPoint image(400 + 166, 300 + 6);
  const auto white = [&](int x, int y) {
    return CanvasOf(form).Image().pixel(image.x() + x, image.y() + y) == qRgb(255, 255, 255);
  };
  int cross = 0;
  for (int d = -5; d <= 5; ++d) cross += white(d, d) + white(-d, d);
  EXPECT_GE(cross, 20) << "both strokes of the cross, give or take where a ray crosses them";
}

}  // namespace
