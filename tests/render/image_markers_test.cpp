// The image markers: their crosses, pens and texts where the image lies on
// the surface, and the run that leaves them only when it traced every ray.
#include "render/image_markers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_shell.h"
#include "recording_canvas.h"

namespace {

using platform::PenStyle;
using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

constexpr platform::TColor kLightColor = platform::RGB(10, 20, 30);

struct MarkerBench {
  scene::Workbench wb;
  RecordingCanvas canvas;
  testing_support::FakeShell shell;

  MarkerBench() {
    wb.scene.Scale = 1;
    wb.scene.SlowDelay = 1;
    wb.scene.OriginX = 400;
    wb.scene.OriginY = 300;
    shell.slowDown = false;
  }
  void Light(float x1, float y1, float x2, float y2) {
    auto& l = wb.scene.Lights.Items[wb.scene.Lights.Count++];
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    l.IndexMultiple = 1;
    scene::SetColor(l, kLightColor);
  }
  /// Three lights from (-250, 0) through a converging lens of focal length 100.
  void FanThroughLens() {
    auto& lens = wb.scene.ConvergingLenses.Items[wb.scene.ConvergingLenses.Count++];
    lens.X1 = 400, lens.Y1 = 200, lens.X2 = 400, lens.Y2 = 400;
    lens.FocalLength = 100;
    Light(150, 300, 170, 295);
    Light(150, 300, 170, 300);
    Light(150, 300, 170, 305);
  }
  std::vector<CanvasCall> Texts() const { return canvas.Only(CanvasCall::TextOut); }
};

TEST(ImageMarkers, CrossAndTextInTheLightsColour) {
  const struct {
    optics::ImageKind kind;
    PenStyle style;
    const char* text;
  } cases[] = {{optics::ImageKind::Real, PenStyle::psSolid, "real image"},
               {optics::ImageKind::Virtual, PenStyle::psDot, "virtual image"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MarkerBench b;
    b.Light(0, 0, 10, 0);
    b.wb.scene.Scale = 2;  // experiment (20, -40) is surface (410, 320)
    render::DrawImageMarkers(b.canvas, b.wb.scene, {{0, 20, -40, c.kind, 0.25f}});
    const auto lines = b.canvas.Only(CanvasCall::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{405, 315, 416, 326}));
    EXPECT_EQ(lines[1].args, (std::vector<int>{415, 315, 404, 326}));
    for (const auto& l : lines) {
      EXPECT_EQ(l.pen.Color, kLightColor);
      EXPECT_EQ(l.pen.Style, c.style);
    }
    const auto texts = b.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].font.Color, kLightColor);
    EXPECT_EQ(texts[0].brush.Style, platform::BrushStyle::bsClear);
    EXPECT_EQ(texts[0].args, (std::vector<int>{419, 315 - 2 * texts[0].font.Size}));
    EXPECT_EQ(b.canvas.Pen.Style, PenStyle::psSolid);
  }
}

// Catches a row of images of one white source labelled once per wavelength,
// the texts a few pixels apart covering one another.
TEST(ImageMarkers, ARowOfWavelengthsIsMarkedInTheirColoursAndLabelledOnce) {
  MarkerBench b;
  b.Light(0, 0, 10, 0);
  b.wb.scene.Lights.Items[0].Spectrum = {scene::ColorMode::White};
  std::vector<optics::RayImage> images(3);
  const float wavelengths[] = {450, 600, 650};
  for (size_t k = 0; k < 3; ++k) {
    images[k].X = 20 + 2 * static_cast<float>(k);
    images[k].SourceIndex = 0;
    images[k].Wavelength = wavelengths[k];
  }
  images[2].Kind = optics::ImageKind::Virtual;
  render::DrawImageMarkers(b.canvas, b.wb.scene, images);
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 6u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[2 * k].pen.Color, scene::WavelengthColor(wavelengths[k]));
  }
  const auto texts = b.Texts();
  ASSERT_EQ(texts.size(), 2u) << "the real row once, the virtual image on its own";
  EXPECT_EQ(texts[0].text, render::kRealImageText);
  EXPECT_EQ(texts[0].font.Color, platform::clWhite) << "in the white lamp's colour";
  EXPECT_EQ(texts[1].text, render::kVirtualImageText);
}

TEST(ImageMarkers, AnImageOfNoLightOrFarOffDrawsNothing) {
  MarkerBench b;
  render::DrawImageMarkers(b.canvas, b.wb.scene, {{0, 0, 0, optics::ImageKind::Real, 0}});
  b.Light(0, 0, 10, 0);
  render::DrawImageMarkers(b.canvas, b.wb.scene, {{0, 3e38f, 0, optics::ImageKind::Real, 0}});
  b.wb.scene.Scale = 0;  // as a damaged file may leave it
  render::DrawImageMarkers(b.canvas, b.wb.scene, {{0, 10, 0, optics::ImageKind::Real, 0}});
  EXPECT_TRUE(b.canvas.calls.empty());
}

TEST(ImageMarkers, RunMarksTheImageOnce) {
  MarkerBench b;
  b.FanThroughLens();
  const auto images = render::RunAndMarkImages(b.wb, b.canvas, b.shell);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_NEAR(images[0].X, 500.0 / 3, 0.5);
  const auto texts = b.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "real image");
}

TEST(ImageMarkers, AStoppedRunMarksNothing) {
  MarkerBench b;
  b.FanThroughLens();
  b.shell.slowDown = true;
  b.shell.onProcess = [&](int) { b.wb.scene.RunState = scene::RunMode::StopRequested; };
  EXPECT_TRUE(render::RunAndMarkImages(b.wb, b.canvas, b.shell).empty());
  EXPECT_TRUE(b.Texts().empty());
}

// Catches marking twice when Run is pressed during the slow run's wait: only
// the fresh start that follows marks its images.
TEST(ImageMarkers, RunDuringTheWaitMarksOnlyTheFreshStart) {
  MarkerBench b;
  b.FanThroughLens();
  b.shell.slowDown = true;
  std::vector<optics::RayImage> inner{{0, 0, 0, optics::ImageKind::Real, 0}};
  b.shell.onProcess = [&](int pass) {
    if (pass == 1) inner = render::RunAndMarkImages(b.wb, b.canvas, b.shell);
  };
  EXPECT_EQ(render::RunAndMarkImages(b.wb, b.canvas, b.shell).size(), 1u);
  EXPECT_TRUE(inner.empty());
  EXPECT_EQ(b.Texts().size(), 1u);
}

}  // namespace
