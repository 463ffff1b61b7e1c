// The palettes of exported pictures: the paper colour of a run's lines, the
// inks of each layer, and the palette canvas forwarding ReDraw's calls.
#include "render/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "recording_canvas.h"
#include "render/redraw.h"

namespace {

using platform::RGB;
using render::Palette;
using render::PictureLayer;
using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

// Darkening steps are 1/255 of the colour; one step changes the contrast by
// well under this factor.
constexpr double kNoDarkerThanNeeded = 1.05;

int Red(platform::TColor c) {
  return c & 0xFF;
}
int Green(platform::TColor c) {
  return (c >> 8) & 0xFF;
}
int Blue(platform::TColor c) {
  return (c >> 16) & 0xFF;
}

TEST(PaperRayColor, ColoursThatReadOnWhiteStay) {
  for (const platform::TColor c :
       {platform::clBlack, platform::clBlue, RGB(100, 100, 100), RGB(180, 0, 0), RGB(0, 90, 0)}) {
    EXPECT_EQ(render::PaperRayColor(c), c) << std::hex << c;
  }
}

TEST(PaperRayColor, PaleColoursDarkenJustEnoughKeepingTheirHue) {
  const platform::TColor pale[] = {platform::clWhite, RGB(255, 255, 0),  RGB(0, 255, 0),
                                   RGB(0, 255, 255),  RGB(255, 230, 60), platform::clRed,
                                   RGB(150, 150, 150)};
  for (const platform::TColor c : pale) {
    SCOPED_TRACE(testing::Message() << std::hex << c);
    ASSERT_LT(render::ContrastRatio(c, platform::clWhite), render::kPaperContrast);
    const platform::TColor d = render::PaperRayColor(c);
    const double contrast = render::ContrastRatio(d, platform::clWhite);
    EXPECT_GE(contrast, render::kPaperContrast);
    EXPECT_LE(contrast, render::kPaperContrast * kNoDarkerThanNeeded);
    // One factor for all three channels: the proportions hold up to truncation.
    const int top = std::max({Red(c), Green(c), Blue(c)});
    const int topAfter = std::max({Red(d), Green(d), Blue(d)});
    for (const auto channel : {Red, Green, Blue}) {
      EXPECT_LE(std::abs(channel(d) * top - channel(c) * topAfter), top);
    }
  }
}

TEST(MapInks, ScreenKeepsEveryColour) {
  const render::Inks drawn{RGB(255, 230, 60), platform::clBlack, platform::clWhite};
  for (const PictureLayer layer : {PictureLayer::Scene, PictureLayer::Rays}) {
    const render::Inks got = render::MapInks(Palette::Screen, layer, drawn);
    EXPECT_EQ(got.Pen, drawn.Pen);
    EXPECT_EQ(got.Brush, drawn.Brush);
    EXPECT_EQ(got.Font, drawn.Font);
  }
}

TEST(MapInks, PaperTable) {
  struct Case {
    PictureLayer layer;
    render::Inks drawn, expected;
  };
  const platform::TColor yellow = RGB(255, 230, 60);
  const Case cases[] = {
      // The scene: black on white, whatever the instrument's colour.
      {PictureLayer::Scene,
       {yellow, platform::clBlack, RGB(0, 255, 255)},
       {platform::clBlack, platform::clWhite, platform::clBlack}},
      {PictureLayer::Scene,
       {platform::clBlue, yellow, platform::clWhite},
       {platform::clBlack, platform::clBlack, platform::clBlack}},
      // Over it: the drawn hues, darkened to read; a black brush is still the background.
      {PictureLayer::Rays,
       {yellow, platform::clBlack, platform::clWhite},
       {render::PaperRayColor(yellow), platform::clWhite,
        render::PaperRayColor(platform::clWhite)}},
      {PictureLayer::Rays,
       {RGB(100, 100, 100), yellow, platform::clBlack},
       {RGB(100, 100, 100), render::PaperRayColor(yellow), platform::clBlack}},
  };
  for (const Case& c : cases) {
    const render::Inks got = render::MapInks(Palette::Paper, c.layer, c.drawn);
    EXPECT_EQ(got.Pen, c.expected.Pen);
    EXPECT_EQ(got.Brush, c.expected.Brush);
    EXPECT_EQ(got.Font, c.expected.Font);
  }
}

scene::Scene SceneWithEveryColour() {
  scene::Scene s;
  s.Scale = 1;
  s.OriginX = 400;
  s.OriginY = 300;
  s.Lights.Items[s.Lights.Count++] = {"", 10, 100, 30, 100, 1, 255, 230, 60};
  s.Remarks.Items[s.Remarks.Count++] = {"note", 50, 50, 90, 70, 255, 0, 0, 12, "Sans"};
  s.Quadrates.Items[s.Quadrates.Count++] = {"", 100, 50, 200, 150, 1.5f, 0, 255, 255};
  s.SelKind = scene::tlQuadrate;
  s.Quadrates.Current = 0;
  return s;
}

TEST(PaletteCanvas, ForwardsEveryCallUnchangedOnTheScreenPalette) {
  const scene::Scene s = SceneWithEveryColour();
  RecordingCanvas direct, target;
  render::ReDraw(s, direct);
  render::PaletteCanvas screen(target, Palette::Screen);
  render::ReDraw(s, screen);
  ASSERT_EQ(target.calls.size(), direct.calls.size());
  for (size_t i = 0; i < direct.calls.size(); ++i) {
    const CanvasCall& a = direct.calls[i];
    const CanvasCall& b = target.calls[i];
    EXPECT_EQ(b.op, a.op) << i;
    EXPECT_EQ(b.args, a.args) << i;
    EXPECT_EQ(b.text, a.text) << i;
    EXPECT_EQ(b.pen.Color, a.pen.Color) << i;
    EXPECT_EQ(b.pen.Style, a.pen.Style) << i;
    EXPECT_EQ(b.brush.Color, a.brush.Color) << i;
    EXPECT_EQ(b.brush.Style, a.brush.Style) << i;
    EXPECT_EQ(b.font, a.font) << i;
  }
}

TEST(PaletteCanvas, PaperDrawsTheSceneInBlackOnWhite) {
  const scene::Scene s = SceneWithEveryColour();
  RecordingCanvas direct, target;
  render::ReDraw(s, direct);
  render::PaletteCanvas paper(target, Palette::Paper);
  render::ReDraw(s, paper);
  ASSERT_EQ(target.calls.size(), direct.calls.size());
  // The wipe paints white.
  ASSERT_EQ(target.calls[0].op, CanvasCall::Rectangle);
  EXPECT_EQ(target.calls[0].brush.Color, platform::clWhite);
  for (size_t i = 0; i < target.calls.size(); ++i) {
    EXPECT_EQ(target.calls[i].args, direct.calls[i].args) << i;
    EXPECT_EQ(target.calls[i].pen.Color, platform::clBlack) << i;
    EXPECT_EQ(target.calls[i].font.Color, platform::clBlack) << i;
    EXPECT_EQ(target.calls[i].pen.Style, direct.calls[i].pen.Style) << i;
  }
}

}  // namespace
