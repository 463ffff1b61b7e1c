// What the surface widget shows of an example after a run: at 100% the raster
// itself, at 200% the picture drawn again as vectors (a diagonal ray one device
// pixel wide, where magnified pixels would make a staircase two wide), and with
// thick lines rays two device pixels wide and white-rimmed handles.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <vector>

#include "app/main_window.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"
#include "render/redraw.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
// Surface rows where the example's picture holds a steep ray (one from the
// image point down to the lower right), and where it starts: the first ray
// pixel of the first row in these columns.
constexpr int kFirstRow = 440, kLastRow = 520;
constexpr int kLeft = 600, kRight = 660;

class ZoomPictures : public testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    form.resize(1000, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.OpenAtStartUp(std::string(source) + "/examples/converging-lens.lmx");
    form.Button("SpeedButton16")->click();  // a fast run
    form.Button("SpeedButton8")->click();
  }

  QImage Shown() { return form.Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  /// The ray's column in each surface row of the raster, and its colour,
  /// followed from row to row; fails unless each row holds exactly one pixel
  /// of it, with nothing else near it.
  void FindTheRay() {
    const QImage& raster = CanvasOf(form).Image();
    int from = kLeft, to = kRight;
    for (int y = kFirstRow; y <= kLastRow; ++y) {
      std::vector<int> xs;
      for (int x = from; x <= to; ++x) {
        if (raster.pixel(x, y) != kBlack) xs.push_back(x);
      }
      ASSERT_EQ(xs.size(), 1u) << "row " << y;
      from = xs[0] - 5, to = xs[0] + 6;
      if (y == kFirstRow) color = raster.pixel(xs[0], y);
      ASSERT_EQ(raster.pixel(xs[0], y), color) << "row " << y;
      rayX.push_back(xs[0]);
    }
  }

  /// The widths of the runs of the ray's colour in every device row of a
  /// picture at `scale` device pixels per surface pixel, near the ray.
  std::vector<int> RunWidths(const QImage& picture, int scale) const {
    std::vector<int> widths;
    for (int y = kFirstRow; y <= kLastRow; ++y) {
      const int x0 = scale * (rayX[y - kFirstRow] - 4), x1 = scale * (rayX[y - kFirstRow] + 5);
      for (int dy = 0; dy < scale; ++dy) {
        int run = 0;
        for (int x = x0; x <= x1; ++x) {
          if (picture.pixel(x, scale * y + dy) == color) {
            ++run;
          } else if (run > 0) {
            widths.push_back(run);
            run = 0;
          }
        }
        if (run > 0) widths.push_back(run);
      }
    }
    return widths;
  }

  static std::vector<int> All(int width, size_t rows) { return std::vector<int>(rows, width); }

  app::MainWindow form;
  std::vector<int> rayX;
  QRgb color = 0;
};

TEST_F(ZoomPictures, AtActualSizeTheWidgetShowsTheRasterPixelForPixel) {
  EXPECT_EQ(Shown(), CanvasOf(form).Image());
}

TEST_F(ZoomPictures, At200PercentADiagonalRayIsOneDevicePixelWide) {
  FindTheRay();
  const size_t deviceRows = 2 * (kLastRow - kFirstRow + 1);
  // What the fault looks like: the raster magnified, a staircase two wide.
  const QImage magnified = CanvasOf(form).Image().scaled(1600, 1200);
  EXPECT_EQ(RunWidths(magnified, 2), All(2, deviceRows));

  form.Action("ZoomIn1")->trigger();
  form.Action("ZoomIn1")->trigger();
  form.Action("ZoomIn1")->trigger();
  ASSERT_EQ(form.Image1()->size(), QSize(1600, 1200));
  EXPECT_EQ(RunWidths(Shown(), 2), All(1, deviceRows));
}

TEST_F(ZoomPictures, ThickLinesDrawRaysTwoDevicePixelsWideAndRimTheHandlesAtEveryZoom) {
  FindTheRay();
  const size_t surfaceRows = kLastRow - kFirstRow + 1;
  // A line two pixels wide across its direction, which is about 50 degrees
  // from the rows, crosses each row in 2 / sin(50 degrees), 2 to 3 pixels.
  auto thick = [](const std::vector<int>& widths, size_t rows) {
    EXPECT_EQ(widths.size(), rows);
    for (int w : widths) EXPECT_TRUE(w == 2 || w == 3) << w;
  };
  form.Action("ThickLines1")->trigger();
  thick(RunWidths(Shown(), 1), surfaceRows);
  form.Action("ZoomIn1")->trigger();
  form.Action("ZoomIn1")->trigger();
  form.Action("ZoomIn1")->trigger();
  thick(RunWidths(Shown(), 2), 2 * surfaceRows);

  // The light's first end selected: just outside its handle's top-left
  // corner a white rim, which thin lines do not draw.
  WorkbenchOf(form).scene.SelKind = scene::tlLight;
  WorkbenchOf(form).scene.Lights.Current = 0;
  render::ReDraw(WorkbenchOf(form).scene, CanvasOf(form));
  const auto& light = WorkbenchOf(form).scene.Lights.Items[0];
  const int cornerX = 2 * (static_cast<int>(light.X1) - 5) - 2;
  const int cornerY = 2 * (static_cast<int>(light.Y1) - 5) - 2;
  auto rimmed = [&](const QImage& picture) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (picture.pixel(cornerX + dx, cornerY + dy) == 0xFFFFFFFF) return true;
    return false;
  };
  EXPECT_TRUE(rimmed(Shown()));
  form.Action("ThickLines1")->trigger();
  EXPECT_FALSE(rimmed(Shown()));
}

// Thick lines once drew the outline of the repaint's wipe, which lies just
// off the surface, as a frame of its edge pixels in the pen's last colour.
TEST_F(ZoomPictures, ThickLinesDrawNothingAtTheSurfacesEdge) {
  scene::Scene& s = WorkbenchOf(form).scene;
  scene::ClearQj(s);
  s.SelKind = 0;
  s.OriginX = s.OriginY = -100;  // the axes and their labels off the surface
  CanvasOf(form).Pen.Color = platform::RGB(0, 255, 0);
  render::ReDraw(s, CanvasOf(form));
  form.Image1()->update();
  form.Action("ThickLines1")->trigger();
  for (int zoomIns : {0, 3}) {
    for (int i = 0; i < zoomIns; ++i) form.Action("ZoomIn1")->trigger();
    const QImage shown = Shown();
    SCOPED_TRACE(shown.width());
    int lit = 0;
    for (int x = 0; x < shown.width(); ++x) {
      lit += shown.pixel(x, 0) != kBlack;
      lit += shown.pixel(x, shown.height() - 1) != kBlack;
    }
    for (int y = 0; y < shown.height(); ++y) {
      lit += shown.pixel(0, y) != kBlack;
      lit += shown.pixel(shown.width() - 1, y) != kBlack;
    }
    EXPECT_EQ(lit, 0);
  }
}

}  // namespace
