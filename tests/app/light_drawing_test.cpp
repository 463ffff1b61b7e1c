// Rays of wavelengths drawn as light on real pixels: on the black surface and
// in a screen picture at any scale their colours add up (a white beam is
// white where its wavelengths share a line), RGB rays still paint over what
// lies beneath, and paper draws each wavelength in its own darkened hue.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "app/picture_export.h"
#include "app/qt_canvas.h"
#include "fake_shell.h"
#include "render/image_markers.h"
#include "render/palette.h"
#include "render/redraw.h"
#include "scene/light_spectrum.h"
#include "scene/scene.h"
#include "scene/workbench.h"

namespace {

QRgb ToQRgb(platform::TColor c) {
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

scene::TLightRec& AddLight(scene::Scene& s, float x1, float y1, float x2, float y2,
                           platform::TColor rgb) {
  scene::TLightRec& l = s.Lights.Items[s.Lights.Count++];
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  l.Red = rgb & 0xFF, l.Green = (rgb >> 8) & 0xFF, l.Blue = (rgb >> 16) & 0xFF;
  l.IndexMultiple = 1;
  return l;
}

/// A white light heading right along y = 100 with nothing in its way (its
/// record's own colour red), and two lights crossing at (300, 200): a
/// horizontal one, then a vertical one drawn over it.
scene::Scene Crossing(scene::LightSpectrum first, scene::LightSpectrum second) {
  scene::Scene s;
  s.Scale = 1;
  AddLight(s, 100, 100, 120, 100, platform::clRed).Spectrum = {scene::ColorMode::White};
  AddLight(s, 100, 200, 120, 200, platform::clRed).Spectrum = first;
  AddLight(s, 300, 120, 300, 140, platform::RGB(0, 255, 0)).Spectrum = second;
  return s;
}

constexpr scene::LightSpectrum kRgb{};
constexpr scene::LightSpectrum kOrange{scene::ColorMode::Wavelength, 610};
constexpr scene::LightSpectrum kGreen{scene::ColorMode::Wavelength, 530};

QRgb PixelAt(const QImage& image, int scale, int x, int y) {
  return image.pixel(x * scale + scale / 2, y * scale + scale / 2);
}

TEST(LightDrawing, WavelengthsAddUpOnBlackAndRgbRaysPaintOver) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    app::PictureSettings settings;
    settings.scale = scale;
    const QImage light = app::PictureImage(Crossing(kOrange, kGreen), settings);
    // The white beam's seven wavelengths on one line come out white, not in
    // the last one's colour nor the record's red; so does its lamp.
    EXPECT_EQ(PixelAt(light, scale, 300, 100), qRgb(255, 255, 255)) << "the beam";
    EXPECT_EQ(PixelAt(light, scale, 110, 100), qRgb(255, 255, 255)) << "the lamp";
    // Orange and green crossing give yellow.
    const QRgb crossing = PixelAt(light, scale, 300, 200);
    EXPECT_EQ(qRed(crossing), 255);
    EXPECT_EQ(qGreen(crossing), 255);
    EXPECT_LT(qBlue(crossing), 60);
    EXPECT_EQ(PixelAt(light, scale, 200, 200), ToQRgb(scene::WavelengthColor(610)))
        << "one wavelength alone keeps its colour";
    EXPECT_EQ(PixelAt(light, scale, 110, 200), ToQRgb(scene::WavelengthColor(610)))
        << "its lamp in its wavelength's colour";

    const QImage rgb = app::PictureImage(Crossing(kRgb, kRgb), settings);
    EXPECT_EQ(PixelAt(rgb, scale, 300, 200), qRgb(0, 255, 0)) << "the later RGB ray paints over";
    EXPECT_EQ(PixelAt(rgb, scale, 110, 200), qRgb(255, 0, 0)) << "an RGB lamp in its own colour";
  }
}

// Catches a second Run adding its light to the rays the first left on the
// surface, so that every ray not already at full brightness grew brighter.
TEST(LightDrawing, RunAgainLeavesTheSamePicture) {
  auto wb = std::make_unique<scene::Workbench>();
  // 580 nm: full red, its green short of full, so that light added twice shows.
  constexpr scene::LightSpectrum kYellow{scene::ColorMode::Wavelength, 580};
  const platform::TColor yellow = scene::WavelengthColor(580);
  ASSERT_LT((yellow >> 8) & 0xFF, 255);
  wb->scene = Crossing(kYellow, kGreen);
  testing_support::FakeShell shell;
  shell.slowDown = false;
  app::QtCanvas canvas;
  render::ReDraw(wb->scene, canvas);
  render::RunRecordedWithImages(*wb, canvas, shell);
  const QImage once = canvas.Image().copy();
  EXPECT_EQ(once.pixel(200, 200), ToQRgb(yellow));
  render::RunRecordedWithImages(*wb, canvas, shell);
  EXPECT_EQ(canvas.Image().pixel(200, 200), ToQRgb(yellow));
  EXPECT_TRUE(canvas.Image() == once);
}

TEST(LightDrawing, PaperDrawsEachWavelengthInItsDarkenedHue) {
  app::PictureSettings settings;
  settings.palette = render::Palette::Paper;
  const QImage paper = app::PictureImage(Crossing(kOrange, kGreen), settings);
  const platform::TColor orange = render::PaperRayColor(scene::WavelengthColor(610));
  const platform::TColor green = render::PaperRayColor(scene::WavelengthColor(530));
  for (const platform::TColor c : {orange, green}) {
    EXPECT_GE(render::ContrastRatio(c, platform::clWhite), render::kPaperContrast);
  }
  EXPECT_GT(qRed(ToQRgb(orange)), 2 * qGreen(ToQRgb(orange))) << "orange stays reddish";
  EXPECT_GT(qGreen(ToQRgb(green)), 2 * qRed(ToQRgb(green))) << "green stays green";
  EXPECT_EQ(PixelAt(paper, 1, 200, 200), ToQRgb(orange));
  // Not added on white, where the sum would fade: the later ray is drawn over.
  EXPECT_EQ(PixelAt(paper, 1, 300, 200), ToQRgb(green));
  EXPECT_EQ(PixelAt(paper, 1, 300, 100), ToQRgb(render::PaperRayColor(scene::WavelengthColor(700))))
      << "the white beam's last wavelength over the others";
}

}  // namespace
