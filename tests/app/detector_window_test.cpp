// The Detector dock in the window: View > Detector, the plot of what Run
// counted, the plot following a lens dragged with Live Rays on, and the
// export of the chosen detector's bins.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/detector_dock.h"
#include "app/main_window.h"
#include "app/surface_widget.h"
#include "file_text.h"
#include "main_window_probe.h"
#include "modal_answers.h"
#include "platform/file_io.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class DetectorWindow : public ::testing::Test {
 protected:
  DetectorWindow() { form = std::make_unique<app::MainWindow>(); }

  void SetUp() override {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto& s = WorkbenchOf(*form).scene;
    s.OriginX = 0;
    s.OriginY = 0;
    s.SlowDelay = 0;
    // A point source 200 before a converging lens of focal length 80 on the
    // axis y = 300, and two detectors across the axis beyond it.
    auto& p = s.PointSources.Items[s.PointSources.Count++];
    p.CenterX = 100, p.CenterY = 300, p.Rays = 120, p.FromAngle = -0.4f, p.ToAngle = 0.4f;
    p.IndexMultiple = 1;
    p.Red = p.Green = p.Blue = 255;
    auto& l = s.ConvergingLenses.Items[s.ConvergingLenses.Count++];
    l.X1 = 300, l.Y1 = 200, l.X2 = 300, l.Y2 = 400, l.FocalLength = 80;
    l.Red = l.Green = l.Blue = 255;
    for (float x : {433.33334f, 600.0f}) {
      auto& d = s.Detectors.Items[s.Detectors.Count++];
      d.X1 = x, d.Y1 = 200, d.X2 = x, d.Y2 = 400, d.Bins = 50;
      d.Red = d.Green = d.Blue = 255;
    }
  }

  const app::DetectorPanel& Panel() const { return *form->Detectors(); }
  size_t PeakBin() const {
    const optics::DetectorReading* r = Panel().Chosen();
    return r ? static_cast<size_t>(std::max_element(r->Bins.begin(), r->Bins.end()) -
                                   r->Bins.begin())
             : 0;
  }

  std::unique_ptr<app::MainWindow> form;
};

TEST_F(DetectorWindow, ViewDetectorShowsThePlotOfWhatRunCounted) {
  QDockWidget* dock = form->DetectorDock();
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->objectName(), "DetectorDock");
  EXPECT_FALSE(dock->isVisible());
  form->Action("Detector1")->trigger();
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(Panel().Chosen(), nullptr) << "nothing is counted before a run";

  form->Action("S2")->trigger();
  ASSERT_EQ(Panel().Readings().size(), 2u);
  const auto* choice = dock->findChild<QComboBox*>("DetectorChoice");
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->count(), 2);
  EXPECT_EQ(choice->itemText(1), "detector 2");
  ASSERT_NE(Panel().Chosen(), nullptr);
  EXPECT_EQ(Panel().Chosen()->Index, 0);
  // At the image the rays through the lens meet in one bin: the middle's.
  EXPECT_EQ(PeakBin(), 25u);
  EXPECT_GT(Panel().Chosen()->Total, 0);
}

// Catches: the frames of a drag with Live Rays on left the plot as it was at the press.
TEST_F(DetectorWindow, WithLiveRaysThePlotFollowsALensDraggedWithTheMouse) {
  form->Action("Detector1")->trigger();
  form->Button("SpeedButton34")->click();
  ASSERT_NE(Panel().Chosen(), nullptr) << "the live trace is counted at once";
  EXPECT_EQ(PeakBin(), 25u);
  const double focused = Panel().Chosen()->Bins[25];

  QWidget* surface = form->Image1();
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(300, 250));
  ASSERT_EQ(WorkbenchOf(*form).scene.DragMode, scene::Dragging::Moving);
  QTest::mouseMove(surface, QPoint(300, 230));
  QCoreApplication::processEvents();
  // The lens 20 higher: the image of the point 20 below its axis moves.
  EXPECT_NE(PeakBin(), 25u) << "the plot follows the drag's frame";
  QTest::mouseMove(surface, QPoint(300, 250));
  QCoreApplication::processEvents();
  EXPECT_EQ(PeakBin(), 25u);
  EXPECT_EQ(Panel().Chosen()->Bins[25], focused);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(300, 250));
}

TEST_F(DetectorWindow, ExportWritesTheChosenDetectorsBinsButNeverOverTheExperiment) {
  form->Action("S2")->trigger();
  testing_support::TempFolder dir;
  const std::string csv = (dir.Path() / "bins.csv").string();
  ASSERT_TRUE(form->ExportDetector(csv));
  const std::string text = testing_support::Slurp(csv);
  EXPECT_EQ(text, optics::DetectorCsv({*Panel().Chosen()}));
  EXPECT_EQ(text.substr(0, text.find('\n')), "detector,bin,position,power");

  const std::string project = (dir.Path() / "bench.lmx").string();
  ASSERT_TRUE(platform::WriteWholeFileAtomically(project, "kept").Ok);
  WorkbenchOf(*form).scene.FileName = project;
  testing_support::ModalAnswers answers;
  QString said;
  answers.Click(QMessageBox::Ok, &said);
  EXPECT_FALSE(form->ExportDetector(project));
  EXPECT_EQ(said.toStdString(), app::MainWindow::kExportOverProjectMessage);
  EXPECT_EQ(testing_support::Slurp(project), "kept");
}

}  // namespace
