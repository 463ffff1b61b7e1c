// Live Rays in the window: the menu item, its key and tool button, the
// setting kept for the next run, the rays following a light dragged with the
// mouse, the pixels of a fast run, Run's own picture, and the coalesced
// mouse moves of the surface.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "app/canvas_record.h"
#include "app/main_window.h"
#include "app/qt_canvas.h"
#include "app/ray_table.h"
#include "app/surface_widget.h"
#include "editor/live_rays.h"
#include "editor/ray_inspector.h"
#include "fake_shell.h"
#include "full_scene.h"
#include "main_window_probe.h"
#include "optics/ray_ledger.h"
#include "optics/run_control.h"
#include "render/image_markers.h"
#include "render/redraw.h"

namespace {

namespace fs = std::filesystem;

/// The picture Run leaves in fast mode right after a repaint, image markers included.
QImage FastRunPicture(const scene::Scene& s) {
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = s;
  app::QtCanvas canvas;
  render::ReDraw(wb->scene, canvas);
  testing_support::FakeShell shell;
  shell.slowDown = false;
  render::RunAndMarkImages(*wb, canvas, shell);
  return canvas.Image().copy();
}

QImage RepaintedPicture(const scene::Scene& s) {
  app::QtCanvas canvas;
  render::ReDraw(s, canvas);
  return canvas.Image().copy();
}

class LiveRaysWindow : public ::testing::Test {
 protected:
  LiveRaysWindow() {
    // Each test starts with fresh settings, as on a first run (qt_test_main.cpp).
    form = std::make_unique<app::MainWindow>();
  }

  void SetUp() override {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    WorkbenchOf(*form).scene.OriginX = 400;
    WorkbenchOf(*form).scene.OriginY = 300;
  }

  QImage Surface() const { return CanvasOf(*form).Image().copy(); }
  QColor At(int x, int y) const { return CanvasOf(*form).Image().pixelColor(x, y); }

  /// A white light from (100, y) to (120, y), its ray heading right.
  void AddLight(int y) {
    auto& l = WorkbenchOf(*form).scene.Lights.Items[WorkbenchOf(*form).scene.Lights.Count++];
    l.X1 = 100, l.Y1 = static_cast<float>(y), l.X2 = 120, l.Y2 = static_cast<float>(y);
    l.IndexMultiple = 1;
    l.Red = l.Green = l.Blue = 255;
  }
  /// A white glass prism of index 1.5 that the lights of AddLight(200) cross.
  void AddPrism() {
    auto& t = WorkbenchOf(*form).scene.Triangles.Items[WorkbenchOf(*form).scene.Triangles.Count++];
    t.X1 = 300, t.Y1 = 320, t.X2 = 460, t.Y2 = 320, t.X3 = 380, t.Y3 = 160;
    t.RefractiveIndex = 1.5f;
    t.Red = t.Green = t.Blue = 255;
  }

  std::unique_ptr<app::MainWindow> form;
};

TEST_F(LiveRaysWindow, OffAtFirstThenCtrlLTurnsItOnAlsoForTheNextRun) {
  QAction* item = form->Action("LiveRays1");
  QToolButton* button = form->Button("SpeedButton34");
  ASSERT_NE(item, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(button->isChecked());

  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(button->isChecked());
  EXPECT_TRUE(app::MainWindow().Action("LiveRays1")->isChecked())
      << "the next run starts with it on";

  button->click();
  EXPECT_FALSE(item->isChecked());
  const app::MainWindow third;
  EXPECT_FALSE(third.Action("LiveRays1")->isChecked());
  EXPECT_FALSE(third.Button("SpeedButton34")->isChecked());
}

TEST_F(LiveRaysWindow, TheRayFollowsALightDraggedWithTheMouseWithoutRun) {
  // A prism right of the light: the ray refracts at each position.
  AddPrism();
  AddLight(200);
  form->Button("SpeedButton34")->click();
  EXPECT_EQ(At(200, 200), QColor(Qt::white)) << "the ray shown at once";

  QWidget* surface = form->Image1();
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(110, 200));
  ASSERT_EQ(WorkbenchOf(*form).scene.DragMode, scene::Dragging::Moving);
  for (int y = 205; y <= 260; y += 5) {
    QTest::mouseMove(surface, QPoint(110, y));
    QCoreApplication::processEvents();
    SCOPED_TRACE(y);
    // Beside the outline (left of x 200) the frame is what a fast run
    // draws with the light at the pointer.
    scene::Scene moved = WorkbenchOf(*form).scene;
    auto& l = moved.Lights.Items[0];
    l.Y1 = l.Y2 = static_cast<float>(y);
    moved.DragMode = scene::Dragging::None;
    const QImage expected = FastRunPicture(moved);
    const QImage shown = Surface();
    EXPECT_TRUE(shown.copy(200, 0, 600, 600) == expected.copy(200, 0, 600, 600));
    EXPECT_EQ(At(200, y), QColor(Qt::white));
    EXPECT_EQ(WorkbenchOf(*form).scene.Lights.Items[0].Y1, 200)
        << "the record moves at the release";
  }
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(110, 260));
  EXPECT_EQ(WorkbenchOf(*form).scene.Lights.Items[0].Y1, 260);
  EXPECT_EQ(WorkbenchOf(*form).history.UndoCount(), 1u) << "one step for the whole drag";
  EXPECT_TRUE(Surface() == FastRunPicture(WorkbenchOf(*form).scene));
}

// The ray table shows the trace of the live picture, and follows a release.
TEST_F(LiveRaysWindow, TheRayTableTakesTheLiveTrace) {
  AddPrism();
  AddLight(200);
  form->Action("RayTable1")->trigger();
  form->Button("SpeedButton34")->click();
  const auto& rows = form->Inspector().Rows();
  ASSERT_EQ(rows.size(), 3u) << "two refractions and the end";
  EXPECT_EQ(rows[0].Event, optics::LedgerEvent::Refraction);
  const float firstY = rows[0].Y;

  QWidget* surface = form->Image1();
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(110, 200));
  QTest::mouseMove(surface, QPoint(110, 240));
  QCoreApplication::processEvents();
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(110, 240));
  ASSERT_FALSE(form->Inspector().Rows().empty());
  EXPECT_NE(form->Inspector().Rows()[0].Y, firstY) << "the moved light's trace";
  EXPECT_TRUE(form->Inspector().Showable(WorkbenchOf(*form)));
}

// The table once showed only its headers when first shown with Live Rays on.
TEST_F(LiveRaysWindow, TheRayTableShownWithLiveRaysOnHasTheLiveTracesRows) {
  AddPrism();
  AddLight(200);
  form->Button("SpeedButton34")->click();
  form->Action("RayTable1")->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(form->RayTableDock()->isVisible());
  EXPECT_EQ(form->Inspector().Rows().size(), 3u) << "two refractions and the end";
  EXPECT_EQ(form->RayTable()->model()->rowCount(), 3);
}

TEST_F(LiveRaysWindow, ThePictureIsTheOneAFastRunDraws) {
  form->Button("SpeedButton34")->click();
  WorkbenchOf(*form).scene = bench::FullScene();
  form->AfterChange(editor::LiveChange::Open);
  EXPECT_TRUE(Surface() == FastRunPicture(WorkbenchOf(*form).scene)) << "the full scene";

  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "CTest sets LUMIVEX_SOURCE_DIR";
  int opened = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(source) / "examples")) {
    if (entry.path().extension() != ".lmx") continue;
    SCOPED_TRACE(entry.path().filename().string());
    form->OpenAtStartUp(entry.path().string());
    EXPECT_TRUE(Surface() == FastRunPicture(WorkbenchOf(*form).scene));
    ++opened;
  }
  EXPECT_GT(opened, 0);
}

TEST_F(LiveRaysWindow, TurningItOffShowsTheSceneWithoutRays) {
  AddLight(200);
  form->Button("SpeedButton34")->click();
  ASSERT_EQ(At(300, 200), QColor(Qt::white));
  form->Button("SpeedButton34")->click();
  EXPECT_TRUE(Surface() == RepaintedPicture(WorkbenchOf(*form).scene));
}

TEST_F(LiveRaysWindow, ASlowRunDrawsOnTheSceneWithoutLiveRaysAndKeepsItsPicture) {
  // A mirror head-on: the live picture has the ray's dotted backward
  // extension beyond the mirror and the reflected ray back over the normal;
  // a slow run stopped in its first wait has drawn only the piece up to the
  // mirror and the normal there.
  AddLight(100);
  auto& m =
      WorkbenchOf(*form).scene.PlaneMirrors.Items[WorkbenchOf(*form).scene.PlaneMirrors.Count++];
  m.X1 = 200, m.Y1 = 50, m.X2 = 200, m.Y2 = 150;
  m.Red = m.Green = m.Blue = 255;
  form->Button("SpeedButton34")->click();
  const auto dotted = [this] {
    int dots = 0;
    for (int x = 310; x < 330; ++x) dots += At(x, 100) == QColor(Qt::white);
    return dots;
  };
  ASSERT_GT(dotted(), 0) << "the live picture";

  WorkbenchOf(*form).scene.SlowDelay = 1000;
  ASSERT_TRUE(form->SlowToRunDown());
  QTimer::singleShot(0, form.get(), [this] {
    // Live rays turned off and on again during the wait: the run's picture
    // stays the run's.
    form->Button("SpeedButton34")->click();
    form->Button("SpeedButton34")->click();
    form->Action("T1")->trigger();
  });
  form->Action("S2")->trigger();
  EXPECT_TRUE(form->LiveRaysOn());
  EXPECT_EQ(WorkbenchOf(*form).sim.Rays[0].X, -280) << "stopped before the reflection";
  EXPECT_EQ(dotted(), 0);

  // The live picture's reflected ray covers the normal there.
  EXPECT_EQ(At(150, 100), QColor(100, 100, 100)) << "the normal, drawn last";
}

TEST(SurfaceWidget, CoalescedMovesHandleOnlyTheNewestAndComeBeforeARelease) {
  app::SurfaceCanvas canvas;
  app::SurfaceWidget surface(canvas, nullptr);
  std::vector<std::pair<int, int>> moves;
  std::vector<std::pair<int, int>> events;
  surface.onMove = [&](int x, int y) {
    moves.emplace_back(x, y);
    events.emplace_back(x, y);
  };
  surface.onRelease = [&](app::MouseButton, int x, int y) { events.emplace_back(-x, -y); };
  surface.onPress = [](app::MouseButton, int, int) {};
  surface.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

  // Moves with the button held reach the widget at once (without it the
  // test tool moves the cursor and runs the event loop).
  surface.SetCoalesceMoves(true);
  QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(&surface, QPoint(20, 10));
  QTest::mouseMove(&surface, QPoint(30, 10));
  QTest::mouseMove(&surface, QPoint(40, 10));
  EXPECT_TRUE(moves.empty()) << "handled once the waiting events are delivered";
  QCoreApplication::processEvents();
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{40, 10}}));

  QTest::mouseMove(&surface, QPoint(50, 12));
  QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(51, 12));
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back(), std::make_pair(-51, -12));
  EXPECT_EQ(events[events.size() - 2], std::make_pair(50, 12)) << "the move first";

  surface.SetCoalesceMoves(false);
  QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(60, 10));
  QTest::mouseMove(&surface, QPoint(70, 10));
  EXPECT_EQ(moves.back(), std::make_pair(70, 10)) << "handled at once";
  QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(70, 10));
}

}  // namespace
