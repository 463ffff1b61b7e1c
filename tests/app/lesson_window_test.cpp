// Hide Rays and Reveal in the window: the menu item and the command bar's
// button follow the experiment, a run while the rays are hidden leaves the
// surface and the ray table without them, and Reveal shows them.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/qt_canvas.h"
#include "app/ray_table.h"
#include "main_window_probe.h"
#include "project/file_commands.h"
#include "render/prediction_readout.h"
#include "render/redraw.h"

namespace {

namespace fs = std::filesystem;
using app::MainWindow;

fs::path Example(const std::string& name) {
  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  return source ? fs::path(source) / "examples" / name : fs::path(name);
}

class LessonWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<MainWindow>();
    KeepDesktopOut(*form);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button("SpeedButton16")->click();  // a fast run
    const fs::path prism = Example("prism-dispersion.lmx");
    ASSERT_TRUE(fs::is_regular_file(prism)) << prism;
    ASSERT_TRUE(project::OpenPath(WorkbenchOf(*form), CanvasOf(*form), *form, prism.string()));
    form->Action("RayTable1")->trigger();
  }

  int TableRows() { return form->RayTable()->model()->rowCount(); }
  /// The button once the tool bar has laid itself out again.
  QToolButton* RevealButton() {
    QApplication::processEvents();
    return form->Button("RevealButton1");
  }

  /// Whether the surface shows the scene alone, as a repaint leaves it.
  bool SurfaceIsTheSceneAlone() {
    app::QtCanvas plain;
    render::ReDraw(WorkbenchOf(*form).scene, plain);
    return plain.Image() == CanvasOf(*form).Image();
  }

  std::unique_ptr<MainWindow> form;
};

TEST_F(LessonWindow, ARunWithTheRaysHiddenShowsNoRayAndAnEmptyTable) {
  // Catches a student reading the hidden path off the surface or the ray table.
  form->Action("S2")->trigger();
  ASSERT_GT(TableRows(), 0) << "a run of the prism fills the table";
  EXPECT_FALSE(RevealButton()->isVisible());

  form->Action("HideRays1")->trigger();
  EXPECT_TRUE(WorkbenchOf(*form).scene.HideRays);
  EXPECT_TRUE(form->Action("HideRays1")->isChecked());
  EXPECT_TRUE(RevealButton()->isVisible());
  EXPECT_EQ(TableRows(), 0) << "the last run's rows go with its rays";
  EXPECT_TRUE(SurfaceIsTheSceneAlone());

  form->Button("SpeedButton8")->click();
  EXPECT_EQ(TableRows(), 0);
  EXPECT_TRUE(SurfaceIsTheSceneAlone());
  EXPECT_FALSE(form->SurfaceShowsRays()) << "no picture export takes rays from it";

  // Live rays stay dark too.
  form->Action("LiveRays1")->trigger();
  EXPECT_TRUE(SurfaceIsTheSceneAlone());
  EXPECT_EQ(TableRows(), 0);
  form->Action("LiveRays1")->trigger();
}

TEST_F(LessonWindow, RevealRunsAndShowsTheRays) {
  form->Action("HideRays1")->trigger();
  ASSERT_TRUE(RevealButton()->isVisible());
  QTest::mouseClick(RevealButton(), Qt::LeftButton);
  EXPECT_FALSE(WorkbenchOf(*form).scene.HideRays);
  EXPECT_FALSE(form->Action("HideRays1")->isChecked());
  EXPECT_FALSE(RevealButton()->isVisible());
  EXPECT_GT(TableRows(), 0);
  EXPECT_FALSE(SurfaceIsTheSceneAlone());
  EXPECT_EQ(form->Action("Undo1")->text(), "&Undo Reveal");

  // Undo hides them again, and the button comes back.
  form->Action("Undo1")->trigger();
  EXPECT_TRUE(form->Action("HideRays1")->isChecked());
  EXPECT_TRUE(RevealButton()->isVisible());
  EXPECT_EQ(TableRows(), 0);
}

TEST_F(LessonWindow, OpeningAnExperimentSetsTheMenuAndTheButton) {
  scene::Workbench& wb = WorkbenchOf(*form);
  wb.scene.HideRays = true;
  wb.history.MarkClean(wb.scene);
  form->Action("N3")->trigger();  // New, nothing to save: the setting is the experiment's
  EXPECT_FALSE(WorkbenchOf(*form).scene.HideRays);
  EXPECT_FALSE(form->Action("HideRays1")->isChecked());
  EXPECT_FALSE(RevealButton()->isVisible());
}

}  // namespace

namespace {

TEST_F(LessonWindow, APredictionPlacedByClicksAndADoubleClickShowsItsOffsetAfterReveal) {
  QWidget* surface = form->findChild<QWidget*>("Image1");
  ASSERT_NE(surface, nullptr);
  form->Button("SpeedButton46")->click();
  // From the end of the prism's first light, three clicks, the last one double.
  for (const QPoint p : {QPoint(164, 310), QPoint(260, 250)}) {
    QTest::mouseClick(surface, Qt::LeftButton, {}, p);
  }
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(330, 270));
  QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(330, 270));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(330, 270));
  const scene::Scene& s = WorkbenchOf(*form).scene;
  ASSERT_EQ(s.Predictions.Count, 1);
  EXPECT_EQ(s.Predictions.Items[0].Vertices,
            (std::vector<scene::VertexPoint>{{164, 310}, {260, 250}, {330, 270}}));
  EXPECT_EQ(form->Action("Undo1")->text(), "&Undo Place Prediction");
  EXPECT_TRUE(form->Button("SpeedButton13")->isChecked()) << "the arrow is chosen again";

  form->Action("HideRays1")->trigger();
  form->Button("SpeedButton8")->click();
  EXPECT_TRUE(SurfaceIsTheSceneAlone()) << "no rays and no readout while hidden";

  RevealButton()->click();
  // The readout stands where the core puts it, in the prediction's orange.
  app::QtCanvas measure;
  const auto readouts = render::PredictionReadouts(s, render::FirstLegsOf(s), measure, '.');
  ASSERT_EQ(readouts.size(), 1u);
  const QImage shown = CanvasOf(*form).Image();
  int orange = 0;
  const int w = measure.TextWidth(readouts[0].Text), h = measure.TextHeight(readouts[0].Text);
  for (int y = readouts[0].Y; y < readouts[0].Y + h; ++y) {
    for (int x = readouts[0].X; x < readouts[0].X + w; ++x) {
      orange += shown.pixelColor(x, y) == QColor(255, 160, 0);
    }
  }
  EXPECT_GT(orange, 10) << readouts[0].Text;
}

}  // namespace
