// The ray table in the window: a run of an example fills it, selecting a row
// puts the readout on the surface, stepping moves the selection, copying and
// exporting give the ledger's text, and the dock remembers whether it is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/picture_commands.h"
#include "app/ray_table.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"
#include "optics/ledger_text.h"
#include "platform/file_io.h"
#include "project/file_commands.h"
#include "recording_canvas.h"
#include "render/hit_readout.h"

namespace {

namespace fs = std::filesystem;
using app::MainWindow;

fs::path Example(const std::string& name) {
  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  return source ? fs::path(source) / "examples" / name : fs::path(name);
}

class RayTableWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with fresh settings (qt_test_main.cpp): the dock hidden.
    form = std::make_unique<MainWindow>();
    KeepDesktopOut(*form);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button("SpeedButton16")->click();  // a fast run
  }

  void OpenAndRun(const std::string& example) {
    // A missing file would stop the test in Open's modal message box.
    ASSERT_TRUE(fs::is_regular_file(Example(example))) << Example(example);
    ASSERT_TRUE(
        project::OpenPath(WorkbenchOf(*form), CanvasOf(*form), *form, Example(example).string()));
    form->Action("S2")->trigger();
  }

  QModelIndex Index(int row) const { return form->RayTable()->model()->index(row, 0); }

  /// Pixels of a colour within `radius` of a surface point.
  int PixelsNear(int x, int y, int radius, platform::TColor color) const {
    const QRgb rgb = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const QImage& image = CanvasOf(*form).Image();
    int n = 0;
    for (int py = std::max(0, y - radius); py < std::min(image.height(), y + radius); ++py) {
      for (int px = std::max(0, x - radius); px < std::min(image.width(), x + radius); ++px) {
        n += (image.pixel(px, py) & 0xFFFFFF) == (rgb & 0xFFFFFF);
      }
    }
    return n;
  }

  /// The surface pixel of a row's point.
  QPoint HitPixel(size_t row) const {
    const optics::LedgerRow& r = form->Inspector().Rows().at(row);
    int x, y;
    render::SurfacePixel(WorkbenchOf(*form).scene, r.X, r.Y, x, y);
    return {x, y};
  }

  std::unique_ptr<MainWindow> form;
};

TEST_F(RayTableWindow, RunningAnExampleFillsTheTableAndARowGetsItsReadout) {
  EXPECT_FALSE(form->RayTableDock()->isVisible()) << "hidden until asked for";
  OpenAndRun("prism-dispersion.lmx");
  ASSERT_EQ(form->RayTable()->model()->rowCount(), 9);  // three lights: two hits and the end
  EXPECT_EQ(form->RayTable()->model()->data(form->RayTable()->model()->index(0, 7)).toString(),
            "30.01");

  form->Action("RayTable1")->trigger();
  ASSERT_TRUE(form->RayTableDock()->isVisible());
  EXPECT_TRUE(form->Habits().AppSettings().Flag(app::Settings::kRayTableDock, false));

  const QPoint hit = HitPixel(0);
  ASSERT_EQ(PixelsNear(hit.x(), hit.y(), 60, render::kIncidenceColor), 0);
  QTest::mouseClick(form->RayTable()->viewport(), Qt::LeftButton, {},
                    form->RayTable()->visualRect(Index(0)).center());
  ASSERT_EQ(form->Inspector().Marked(), 0u);
  EXPECT_GT(PixelsNear(hit.x(), hit.y(), 60, render::kIncidenceColor), 20);
  EXPECT_GT(PixelsNear(hit.x(), hit.y(), 60, render::kExitColor), 20);

  // A picture for print or PDF takes the table as it is shown, and the marks.
  const app::TextTable table = form->Pictures().rayTableRows();
  ASSERT_EQ(table.size(), 10u);  // the heading and nine rows
  EXPECT_EQ(table[1][7], "30.01");
  testing_support::RecordingCanvas marks;
  form->Pictures().runMarks(marks);
  EXPECT_FALSE(marks.calls.empty());

  // Stepping moves the selection along and draws only up to it.
  form->Action("StepForward1")->trigger();
  EXPECT_EQ(form->RayTable()->currentIndex().row(), 1);
  EXPECT_EQ(form->Inspector().Limit(), 1u);
  form->Action("StepBack1")->trigger();
  form->Action("StepBack1")->trigger();
  EXPECT_EQ(form->RayTable()->currentIndex().row(), 0);
  form->Action("ShowAll1")->trigger();
  EXPECT_FALSE(form->Inspector().Limit().has_value());

  // Escape takes the marks away.
  form->Action("ClearMarks1")->trigger();
  EXPECT_FALSE(form->Inspector().Marked().has_value());
  EXPECT_EQ(PixelsNear(hit.x(), hit.y(), 60, render::kIncidenceColor), 0);

  // A press on the free flight of light 3, where the colours have fanned
  // out, selects that light's last row.
  const optics::LedgerRow& flight = form->Inspector().Rows().at(8);
  int fx, fy, tx, ty;
  render::SurfacePixel(WorkbenchOf(*form).scene, flight.FromX, flight.FromY, fx, fy);
  render::SurfacePixel(WorkbenchOf(*form).scene, flight.ToX, flight.ToY, tx, ty);
  QTest::mouseClick(form->Image1(), Qt::LeftButton, {},
                    QPoint(fx + (tx - fx) * 3 / 10, fy + (ty - fy) * 3 / 10));
  EXPECT_EQ(form->RayTable()->currentIndex().row(), 8);
  EXPECT_EQ(form->Inspector().Marked(), 8u);
  EXPECT_EQ(WorkbenchOf(*form).scene.SelKind, 0) << "the press did not reach the editor";
}

TEST_F(RayTableWindow, CtrlCCopiesTheSelectedRowsNotTheInstrument) {
  OpenAndRun("total-reflection.lmx");
  // With the block selected, the Edit menu's Ctrl+C would copy it.
  WorkbenchOf(*form).scene.SelKind = scene::tlQuadrate;
  WorkbenchOf(*form).scene.Quadrates.Current = 0;
  form->Action("RayTable1")->trigger();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  app::RayTableView* view = form->RayTable();
  view->setFocus();
  view->selectRow(1);
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  ASSERT_EQ(lines.size(), 4);  // header, two rows, and the empty text after the last line feed
  EXPECT_TRUE(lines[0].startsWith("light\tstep\tevent\tinstrument\t")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("1\t2\ttotal reflection\tquadrate 1\t"))
      << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("1\t3\ttotal reflection\t")) << lines[2].toStdString();
  EXPECT_EQ(WorkbenchOf(*form).scene.ClipKind, 0) << "the Edit menu's Copy did not run";
}

TEST_F(RayTableWindow, ExportWritesTheLedgerAsCsv) {
  OpenAndRun("periscope.lmx");
  QTemporaryDir dir;
  const std::string path = dir.filePath("periscope.csv").toStdString();
  ASSERT_TRUE(form->ExportRayTable(path));
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(path, written).Ok);
  EXPECT_EQ(written, optics::LedgerCsv(form->Inspector().Rows()));
  EXPECT_EQ(written.rfind("light,step,event,instrument,x,y,", 0), 0u);
}

// Catches the table keeping the rows of the experiment that New or Open
// replaced, so that its export and the printed worksheet gave another
// experiment's numbers.
TEST_F(RayTableWindow, NewAndOpenEmptyTheTableOfTheFormerExperiment) {
  const fs::path folder = fs::current_path();  // Open moves to the file's folder
  form->Action("RayTable1")->trigger();
  OpenAndRun("prism-dispersion.lmx");
  ASSERT_EQ(form->RayTable()->model()->rowCount(), 9);

  form->OpenAtStartUp(Example("total-reflection.lmx").string());
  fs::current_path(folder);
  EXPECT_EQ(form->RayTable()->model()->rowCount(), 0);
  EXPECT_TRUE(form->Pictures().rayTableRows().empty());
  std::string written;
  QTemporaryDir dir;
  ASSERT_TRUE(form->ExportRayTable(dir.filePath("after-open.csv").toStdString()));
  ASSERT_TRUE(platform::ReadWholeFile(dir.filePath("after-open.csv").toStdString(), written).Ok);
  EXPECT_EQ(written.find("prism"), std::string::npos) << written;

  form->Action("S2")->trigger();
  ASSERT_GT(form->RayTable()->model()->rowCount(), 0);
  form->Action("N3")->trigger();  // nothing changed: New asks nothing
  EXPECT_EQ(form->RayTable()->model()->rowCount(), 0);

  // A New the user cancels keeps the experiment, and its table.
  OpenAndRun("prism-dispersion.lmx");
  WorkbenchOf(*form).scene.Lights.Items[0].X1 += 1;  // a change: New asks first
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = true;
      box->button(QMessageBox::Cancel)->click();
    }
  });
  form->Action("N3")->trigger();
  EXPECT_TRUE(asked);
  EXPECT_EQ(form->RayTable()->model()->rowCount(), 9);
}

TEST_F(RayTableWindow, TheDockIsShownAgainWhenItWasLeftShown) {
  form->Action("RayTable1")->trigger();
  form = std::make_unique<MainWindow>();
  KeepDesktopOut(*form);
  EXPECT_FALSE(form->RayTableDock()->isHidden());
  form->Action("RayTable1")->trigger();
  form = std::make_unique<MainWindow>();
  KeepDesktopOut(*form);
  EXPECT_TRUE(form->RayTableDock()->isHidden());
}

TEST_F(RayTableWindow, StepsThroughEveryExample) {
  for (const auto& entry : fs::directory_iterator(Example(""))) {
    if (entry.path().extension() != ".lmx") continue;
    SCOPED_TRACE(entry.path().filename().string());
    OpenAndRun(entry.path().filename().string());
    const size_t rows = form->Inspector().Rows().size();
    ASSERT_GT(rows, 0u);
    for (size_t i = 0; i < rows; ++i) {
      form->Action("StepForward1")->trigger();
      ASSERT_EQ(form->Inspector().Marked(), i);
      ASSERT_EQ(form->RayTable()->currentIndex().row(), static_cast<int>(i));
      const optics::LedgerRow& r = form->Inspector().Rows()[i];
      if (!r.Final) {
        const QPoint hit = HitPixel(i);
        EXPECT_GT(PixelsNear(hit.x(), hit.y(), 70, render::kIncidenceColor), 0) << "row " << i;
      }
    }
    form->Action("ShowAll1")->trigger();
    form->Action("ClearMarks1")->trigger();
  }
}

}  // namespace

namespace {

TEST_F(RayTableWindow, PartialReflectionsListTheBranchesAndComeBackWithUndo) {
  OpenAndRun("prism-dispersion.lmx");
  const int plainRows = form->RayTable()->model()->rowCount();
  QAction* fresnel = form->Action("PartialReflections1");
  ASSERT_NE(fresnel, nullptr);
  EXPECT_FALSE(fresnel->isChecked());
  fresnel->trigger();
  EXPECT_TRUE(WorkbenchOf(*form).scene.Fresnel);
  form->Action("S2")->trigger();
  QAbstractItemModel* table = form->RayTable()->model();
  EXPECT_GT(table->rowCount(), plainRows) << "the reflected parts have rows of their own";
  const int power = static_cast<int>(optics::LedgerColumn::Power);
  const int parent = static_cast<int>(optics::LedgerColumn::Parent);
  int branches = 0;
  for (int row = 0; row < table->rowCount(); ++row) {
    const QString from = table->data(table->index(row, parent)).toString();
    if (from.isEmpty()) continue;
    ++branches;
    EXPECT_TRUE(from.contains(':')) << from.toStdString();
    EXPECT_LT(table->data(table->index(row, power)).toDouble(), 0.5);
  }
  EXPECT_GT(branches, 0);
  EXPECT_EQ(form->Action("Undo1")->text().toStdString(), "&Undo Partial Reflections");
  form->Action("Undo1")->trigger();
  EXPECT_FALSE(WorkbenchOf(*form).scene.Fresnel);
  EXPECT_FALSE(fresnel->isChecked()) << "the check follows the experiment";
}

}  // namespace
