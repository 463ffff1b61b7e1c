// The window's picture commands: Copy Picture puts the surface as it is now
// on the clipboard at twice its size, with the rays while the surface shows
// them; Export Picture through its save and options dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/export_dialog.h"
#include "app/main_window.h"
#include "app/picture_commands.h"
#include "app/picture_export.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"

namespace {

namespace fs = std::filesystem;

class PictureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    formerCwd = QDir::currentPath();
    const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    form.show();
    form.OpenAtStartUp(std::string(source) + "/examples/converging-lens.lmx");
    ASSERT_GT(WorkbenchOf(form).scene.Lights.Count, 0);
    form.Button("SpeedButton16")->click();  // a fast run
    dir = fs::temp_directory_path() /
          ("lumivex_picture_window_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    QDir::setCurrent(formerCwd);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  /// The picture of the scene as the commands make it, at 2x on the screen palette.
  QImage Expected(bool rays) const {
    app::PictureSettings settings;
    settings.scale = 2;
    settings.withRays = rays;
    return app::PictureImage(WorkbenchOf(form).scene, settings);
  }

  static QImage ClipboardPng() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat("image/png")) return {};
    return QImage::fromData(data->data("image/png"), "PNG");
  }

  app::MainWindow form;
  QString formerCwd;
  fs::path dir;
};

TEST_F(PictureWindow, CopyPictureShowsTheRaysUntilAChangeRepaints) {
  form.Action("S2")->trigger();  // Run
  form.Action("CopyPicture1")->trigger();
  const QImage afterRun = ClipboardPng();
  ASSERT_EQ(afterRun.size(), QSize(1600, 1200));
  EXPECT_TRUE(afterRun.convertToFormat(QImage::Format_RGB32) == Expected(true));
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());

  // A click on empty surface repaints the scene, which wipes the rays.
  form.PressOnSurface(app::MouseButton::Left, 790, 590);
  form.ReleaseOnSurface(app::MouseButton::Left, 790, 590);
  form.Action("CopyPicture1")->trigger();
  const QImage afterChange = ClipboardPng();
  ASSERT_EQ(afterChange.size(), QSize(1600, 1200));
  EXPECT_TRUE(afterChange.convertToFormat(QImage::Format_RGB32) == Expected(false));
  EXPECT_FALSE(afterChange == afterRun);
}

TEST_F(PictureWindow, TheSurfaceShowsRaysFromEachDrawingOfThemUntilAWipe) {
  EXPECT_FALSE(form.SurfaceShowsRays());
  form.Action("S2")->trigger();  // Run
  EXPECT_TRUE(form.SurfaceShowsRays());
  form.PressOnSurface(app::MouseButton::Left, 790, 590);  // repaints the scene
  form.ReleaseOnSurface(app::MouseButton::Left, 790, 590);
  EXPECT_FALSE(form.SurfaceShowsRays());
  form.Action("StepForward1")->trigger();  // the inspector draws the run up to its first row
  EXPECT_TRUE(form.SurfaceShowsRays());
  form.PressOnSurface(app::MouseButton::Left, 790, 590);
  form.ReleaseOnSurface(app::MouseButton::Left, 790, 590);
  EXPECT_FALSE(form.SurfaceShowsRays());
  form.Action("LiveRays1")->trigger();  // on: the live picture
  EXPECT_TRUE(form.SurfaceShowsRays());
  form.Action("LiveRays1")->trigger();  // off: the scene without rays
  EXPECT_FALSE(form.SurfaceShowsRays());
}

/// Runs `act` on the next modal dialog once it shows, if it is a T; any
/// other dialog is closed unanswered, so a test fails instead of hanging.
template <class T>
void OnNextDialog(std::function<void(T*)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* shown = QApplication::activeModalWidget();
    if (!shown) return OnNextDialog<T>(act);
    if (auto* d = dynamic_cast<T*>(shown)) return act(d);
    ADD_FAILURE() << "unexpected dialog " << shown->objectName().toStdString();
    if (auto* other = qobject_cast<QDialog*>(shown)) other->reject();
  });
}

TEST_F(PictureWindow, ExportAddsTheChosenTypesExtensionAndUsesTheOptions) {
  form.Action("S2")->trigger();
  const QString typed = QString::fromStdString((dir / "drawing").string());
  OnNextDialog<QFileDialog>([typed](QFileDialog* d) {
    d->selectNameFilter("SVG drawing (*.svg)");
    d->selectFile(typed);
    OnNextDialog<app::ExportDialog>([](app::ExportDialog* options) {
      options->findChild<QRadioButton*>("PaperPalette1")->click();
      options->accept();
    });
    static_cast<QDialog*>(d)->accept();
  });
  form.Action("ExportPicture1")->trigger();

  QFile svg(typed + ".svg");
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << "no drawing.svg";
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("fill=\"#ffffff\"")) << "paper";
  EXPECT_TRUE(text.contains("<polyline")) << "lines";
  EXPECT_EQ(form.Pictures().exportChoices.palette, render::Palette::Paper) << "kept for next time";
  svg.close();

  // The same name again: the replace question comes after the extension
  // rule, and Cancel leaves the file as it was.
  const fs::path written = (dir / "drawing.svg");
  fs::resize_file(written, 10);
  int asked = 0;
  OnNextDialog<QFileDialog>([typed, &asked](QFileDialog* d) {
    d->selectNameFilter("SVG drawing (*.svg)");
    d->selectFile(typed);
    OnNextDialog<QMessageBox>([&asked](QMessageBox* box) {
      ++asked;
      box->button(QMessageBox::Cancel)->click();
    });
    static_cast<QDialog*>(d)->accept();
  });
  form.Action("ExportPicture1")->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(fs::file_size(written), 10u);
}

}  // namespace
