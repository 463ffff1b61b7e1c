// The Run menu and tool buttons of the window: Slow kept in step between the
// button and the menu, Pause reading its button, Stop ending a slow run from
// the event loop, and a fast run drawn on the surface.
#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "main_window_probe.h"

namespace {

struct RunWindow : ::testing::Test {
  app::MainWindow form;
  void SetUp() override {
    WorkbenchOf(form).scene.Scale = 1;
    WorkbenchOf(form).scene.SlowDelay = 100;
    auto& l = WorkbenchOf(form).scene.Lights.Items[0];
    l.X1 = 100, l.Y1 = 100, l.X2 = 110, l.Y2 = 100;
    l.Red = 255;
    l.IndexMultiple = 1;
    WorkbenchOf(form).scene.Lights.Count = 1;
  }
};

TEST_F(RunWindow, SlowButtonAndMenuStayInStep) {
  QToolButton* slow = form.Button("SpeedButton16");
  QAction* z3 = form.Action("Z3");
  ASSERT_TRUE(slow->isChecked());
  ASSERT_TRUE(z3->isChecked());
  slow->click();
  EXPECT_FALSE(slow->isChecked());
  EXPECT_FALSE(z3->isChecked());
  EXPECT_FALSE(form.SlowToRunDown());
  z3->trigger();
  EXPECT_TRUE(z3->isChecked());
  EXPECT_TRUE(slow->isChecked());
  z3->trigger();
  EXPECT_FALSE(slow->isChecked());
  slow->click();
  EXPECT_TRUE(z3->isChecked());
}

TEST_F(RunWindow, PauseReadsItsButtonAndStopSetsMinusOne) {
  QToolButton* pause = form.Button("SpeedButton29");
  pause->click();
  EXPECT_EQ(WorkbenchOf(form).scene.RunState, scene::RunMode::Paused);
  pause->click();
  EXPECT_EQ(WorkbenchOf(form).scene.RunState, scene::RunMode::Running);
  pause->click();
  WorkbenchOf(form).scene.RunState = scene::RunMode::Running;
  form.Action("P2")->trigger();  // the button is still down
  EXPECT_EQ(WorkbenchOf(form).scene.RunState, scene::RunMode::Paused);
  form.Action("T1")->trigger();
  EXPECT_EQ(WorkbenchOf(form).scene.RunState, scene::RunMode::StopRequested);
}

TEST_F(RunWindow, FastRunDrawsTheRayAndMakesTheArrowCurrent) {
  form.Button("SpeedButton16")->click();  // slow off
  WorkbenchOf(form).scene.Tool = scene::tlLight;
  CanvasOf(form).Image().fill(Qt::black);
  form.Button("SpeedButton8")->click();
  EXPECT_EQ(WorkbenchOf(form).scene.Tool, scene::tlSelect);
  EXPECT_TRUE(form.Button("SpeedButton13")->isChecked());
  EXPECT_EQ(CanvasOf(form).Image().pixelColor(300, 100), QColor(255, 0, 0));
  EXPECT_EQ(CanvasOf(form).Image().pixelColor(300, 101), QColor(0, 0, 0));
}

TEST_F(RunWindow, StopFromTheEventLoopEndsASlowRun) {
  // A head-on mirror makes the ray wait; Stop arrives as an event during the wait.
  auto& m = WorkbenchOf(form).scene.PlaneMirrors.Items[0];
  m.X1 = 200, m.Y1 = 50, m.X2 = 200, m.Y2 = 150;
  WorkbenchOf(form).scene.PlaneMirrors.Count = 1;
  WorkbenchOf(form).scene.SlowDelay = 1000;
  QTimer::singleShot(0, &form, [this] { form.Action("T1")->trigger(); });
  form.Action("S2")->trigger();
  EXPECT_FALSE(WorkbenchOf(form).run.Running);
  EXPECT_EQ(WorkbenchOf(form).scene.RunState, scene::RunMode::StopRequested);
  EXPECT_EQ(WorkbenchOf(form).sim.Rays[0].X, 110) << "stopped before the reflection";
}

}  // namespace
