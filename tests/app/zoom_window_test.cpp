// The window's view of the surface: the editor at 200% with real mouse
// events, zooming with Ctrl and the wheel about the pointer, Fit to Window
// following the window, full screen, the view state kept between runs, and the
// zoomed picture drawn as vectors rather than as magnified pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdlib>
#include <string>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"

namespace {

using app::Zoom;

class ZoomWindow : public testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  app::SurfaceWidget* Surface() { return form.Image1(); }
  QString ZoomPanel() { return form.Panel(4)->text(); }

  app::MainWindow form;
};

TEST_F(ZoomWindow, At200PercentTheMouseDrawsSelectsMovesAndReshapesInSurfacePixels) {
  for (int i = 0; i < 3; ++i) form.Action("ZoomIn1")->trigger();  // 125, 150, 200
  EXPECT_EQ(ZoomPanel(), "200%");
  EXPECT_EQ(Surface()->size(), QSize(1600, 1200));

  // A light from surface (100, 100) to (200, 100).
  QTest::mouseClick(form.Button("SpeedButton19"), Qt::LeftButton);
  QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(200, 200));
  QTest::mouseMove(Surface(), QPoint(300, 201));
  QTest::mouseMove(Surface(), QPoint(401, 201));
  QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(401, 201));
  ASSERT_EQ(WorkbenchOf(form).scene.Lights.Count, 1);
  const auto& light = WorkbenchOf(form).scene.Lights.Items[0];
  EXPECT_EQ(std::vector<float>({light.X1, light.Y1, light.X2, light.Y2}),
            std::vector<float>({100, 100, 200, 100}));

  // Nothing under the pointer clears the selection; the light's middle
  // selects it and the drag moves it by whole surface pixels.
  QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(800, 800));
  EXPECT_EQ(WorkbenchOf(form).scene.SelKind, 0);
  QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(WorkbenchOf(form).scene.SelKind, scene::tlLight);
  QTest::mouseMove(Surface(), QPoint(310, 210));
  QTest::mouseMove(Surface(), QPoint(321, 221));
  EXPECT_EQ(form.Panel(0)->text().toStdString(),
            "X:" + std::to_string((160 - WorkbenchOf(form).scene.OriginX) *
                                  WorkbenchOf(form).scene.Scale));
  QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(321, 221));
  EXPECT_EQ(std::vector<float>({light.X1, light.Y1, light.X2, light.Y2}),
            std::vector<float>({110, 110, 210, 110}));

  // The second end's handle, grabbed 4 surface pixels off its centre,
  // reshapes it, keeping that offset from the pointer.
  QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(2 * 214, 2 * 107));
  EXPECT_EQ(WorkbenchOf(form).scene.DragMode, scene::Dragging::Handle);
  QTest::mouseMove(Surface(), QPoint(450, 260));
  QTest::mouseMove(Surface(), QPoint(500, 301));
  QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(500, 301));
  EXPECT_EQ(std::vector<float>({light.X1, light.Y1, light.X2, light.Y2}),
            std::vector<float>({110, 110, 246, 153}));

  // A right click opens the pop-up at surface pixels too (Paste places there).
  QTest::mouseClick(Surface(), Qt::RightButton, {}, QPoint(601, 403));
  EXPECT_EQ(WorkbenchOf(form).words.LastX, 300);
  EXPECT_EQ(WorkbenchOf(form).words.LastY, 201);
  EXPECT_TRUE(form.PopupMenu1()->isVisible());
  form.PopupMenu1()->hide();
}

TEST_F(ZoomWindow, CtrlAndTheWheelZoomAboutThePointerAndTheStepsEndAt25And800) {
  QWidget* viewport = form.ScrollBox1()->viewport();
  const QPointF at(300, 200);
  auto underPointer = [&] {
    const QPointF w = Surface()->mapFrom(viewport, at);
    return Surface()->Mapping().WidgetToSurface(w.x(), w.y());
  };
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent e(at, viewport->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
  };
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(ZoomPanel(), "125%");
  wheel(240, Qt::ControlModifier);
  EXPECT_EQ(ZoomPanel(), "200%");
  // From here on the scroll bars reach far enough to keep the point.
  const app::SurfacePixel before = underPointer();
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(ZoomPanel(), "300%");
  EXPECT_GT(form.ScrollBox1()->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(underPointer(), before);
  wheel(60, Qt::ControlModifier);  // half a notch: kept for the next one
  EXPECT_EQ(ZoomPanel(), "300%");
  wheel(60, Qt::ControlModifier);
  EXPECT_EQ(ZoomPanel(), "400%");
  EXPECT_EQ(underPointer(), before);
  wheel(-240, Qt::ControlModifier);
  EXPECT_EQ(ZoomPanel(), "200%");
  EXPECT_EQ(underPointer(), before);
  wheel(-120, Qt::NoModifier);  // without Ctrl the wheel scrolls
  EXPECT_EQ(ZoomPanel(), "200%");

  for (int i = 0; i < 20; ++i) form.Action("ZoomIn1")->trigger();
  EXPECT_EQ(ZoomPanel(), "800%");
  EXPECT_FALSE(form.Action("ZoomIn1")->isEnabled());
  for (int i = 0; i < 20; ++i) form.Action("ZoomOut1")->trigger();
  EXPECT_EQ(ZoomPanel(), "25%");
  EXPECT_FALSE(form.Action("ZoomOut1")->isEnabled());
  EXPECT_EQ(Surface()->size(), QSize(200, 150));
  form.Action("ActualSize1")->trigger();
  EXPECT_EQ(ZoomPanel(), "100%");
  EXPECT_TRUE(form.Action("ZoomIn1")->isEnabled());
  EXPECT_TRUE(form.Action("ZoomOut1")->isEnabled());
}

TEST_F(ZoomWindow, FitToWindowFillsTheScrollBoxAndFollowsTheWindow) {
  QScrollArea* box = form.ScrollBox1();
  QAction* fit = form.Action("FitToWindow1");
  fit->trigger();
  ASSERT_TRUE(fit->isChecked());
  auto check = [&] {
    const QSize inside = box->contentsRect().size();
    const QSize shown = Surface()->size();
    EXPECT_TRUE(shown.height() == inside.height() || shown.width() == inside.width())
        << shown.width() << "x" << shown.height() << " in " << inside.width() << "x"
        << inside.height();
    EXPECT_LE(shown.width(), inside.width());
    EXPECT_LE(shown.height(), inside.height());
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());
    EXPECT_EQ(ZoomPanel(), QString("%1%").arg(Surface()->zoom().Percent()));
  };
  check();
  form.resize(1600, 1100);
  QTest::qWait(0);
  check();
  EXPECT_GT(Surface()->zoom().Factor(), 1);
  form.resize(700, 900);  // now the width decides
  QTest::qWait(0);
  check();

  const Zoom fitted = Surface()->zoom();
  form.Action("ZoomIn1")->trigger();  // a step leaves the fit
  EXPECT_FALSE(fit->isChecked());
  fit->trigger();
  fit->trigger();  // and unchecking returns to the chosen zoom
  EXPECT_FALSE(fit->isChecked());
  EXPECT_EQ(Surface()->zoom(), app::ZoomStepIn(fitted));
}

TEST_F(ZoomWindow, F11ShowsFullScreenAndEscapeLeavesIt) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const QRect normal = form.geometry();
  QTest::keyClick(&form, Qt::Key_Escape);  // not full screen: Escape does nothing
  EXPECT_FALSE(form.isFullScreen());
  QTest::keyClick(&form, Qt::Key_F11);
  EXPECT_TRUE(form.isFullScreen());
  EXPECT_TRUE(form.Action("FullScreen1")->isChecked());
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isFullScreen());
  EXPECT_FALSE(form.Action("FullScreen1")->isChecked());
  EXPECT_EQ(form.geometry().size(), normal.size());
  form.Action("FullScreen1")->trigger();
  EXPECT_TRUE(form.isFullScreen());
  form.Action("FullScreen1")->trigger();
  EXPECT_FALSE(form.isFullScreen());
}

TEST(ZoomSettings, TheZoomAndTheFitModeAreKeptBetweenRuns) {
  // The window tests' settings live in a scratch folder (qt_test_main.cpp).
  {
    app::MainWindow first;
    first.RestoreViewSettings();
    EXPECT_EQ(first.Image1()->zoom(), (Zoom{1, 1})) << "no settings yet";
    first.Action("ZoomIn1")->trigger();
    first.Action("ZoomIn1")->trigger();
    first.Action("FitToWindow1")->trigger();
  }
  {
    app::MainWindow second;
    second.RestoreViewSettings();
    EXPECT_TRUE(second.Action("FitToWindow1")->isChecked());
    second.Action("FitToWindow1")->trigger();
    EXPECT_EQ(second.Image1()->zoom(), (Zoom{3, 2}));
    EXPECT_EQ(second.Panel(4)->text(), "150%");
  }
  {
    app::MainWindow unremembered;  // as in the tests: nothing read, nothing written
    unremembered.Action("ZoomOut1")->trigger();
    EXPECT_EQ(unremembered.Image1()->zoom(), (Zoom{3, 4}));
  }
  {
    QSettings file(app::Settings::DefaultPath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(app::Settings::kZoom).toInt(), 150);
    file.setValue(app::Settings::kZoom, "a lot");
    file.setValue(app::Settings::kFitMode, false);
  }
  app::MainWindow third;
  third.RestoreViewSettings();
  EXPECT_EQ(third.Image1()->zoom(), (Zoom{1, 1})) << "a value that is no number";
}

// Catches a start-up that writes back the zoom and the fit mode it has just
// read: a write of the settings file delays the first frame.
TEST(ZoomSettings, RestoringTheViewLeavesTheFileAsItWas) {
  const QString path = app::Settings::DefaultPath();
  const QByteArray bytes = "; kept by hand\n[view]\nzoom = 150\nfitMode = true\n";
  const auto contents = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  {
    app::MainWindow form;
    form.RestoreViewSettings();
    EXPECT_TRUE(form.Action("FitToWindow1")->isChecked());
    form.Habits().AppSettings().Sync();
    EXPECT_EQ(contents(), bytes) << "nothing changed, nothing written";
    form.Action("FitToWindow1")->trigger();
    EXPECT_EQ(form.Image1()->zoom(), (Zoom{3, 2}));
  }
  QSettings file(path, QSettings::IniFormat);
  EXPECT_FALSE(file.value(app::Settings::kFitMode).toBool()) << "the click is kept";
  EXPECT_EQ(file.value(app::Settings::kZoom).toInt(), 150);
}

}  // namespace
