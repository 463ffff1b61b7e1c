// The palettes of exported pictures: the paper colour of a run's lines, the
// inks of each layer, and the palette canvas forwarding ReDraw's calls.
#include "render/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "optics/ray_pieces.h"

#include "recording_canvas.h"
#include "render/redraw.h"
#include "render/run_drawing.h"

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

/// The WCAG contrast of an 8-bit sRGB colour against white, in closed form.
double ContrastOnWhite(platform::TColor c) {
  const auto linear = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  const double l = 0.2126 * linear(Red(c)) + 0.7152 * linear(Green(c)) + 0.0722 * linear(Blue(c));
  return 1.05 / (l + 0.05);
}

TEST(ContrastRatio, IsTheWcagRatio) {
  EXPECT_DOUBLE_EQ(render::ContrastRatio(platform::clBlack, platform::clWhite), 21);
  EXPECT_DOUBLE_EQ(render::ContrastRatio(platform::clWhite, platform::clWhite), 1);
  for (const platform::TColor c : {RGB(118, 118, 118), RGB(255, 230, 60), RGB(90, 220, 255)}) {
    EXPECT_NEAR(render::ContrastRatio(c, platform::clWhite), ContrastOnWhite(c), 1e-12);
  }
}

// A white ray printed #767676 and the normals #646464: a handout could not
// tell a ray from its normal. Rays print at 7:1 at least, white and pale grey
// ones in black.
TEST(PaperRayColor, EveryRayReadsAtSevenToOneGreysInBlackHuesKept) {
  struct Case {
    platform::TColor ray;
    bool black;  ///< a white, grey or nearly grey ray prints black
  };
  const Case cases[] = {
      {platform::clWhite, true},
      {RGB(200, 200, 200), true},
      {RGB(150, 150, 150), true},
      {RGB(100, 100, 100), true},
      {RGB(255, 240, 225), true},
      {platform::clBlack, true},
      {RGB(255, 255, 0), false},
      {RGB(0, 255, 0), false},
      {RGB(0, 255, 255), false},
      {platform::clRed, false},
      {platform::clBlue, false},
      {RGB(180, 0, 0), false},
      // The examples' lights.
      {RGB(255, 230, 60), false},
      {RGB(90, 220, 255), false},
      {RGB(255, 160, 40), false},
      {RGB(80, 255, 80), false},
      {RGB(255, 60, 60), false},
      {RGB(170, 110, 255), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ray);
    const platform::TColor d = render::PaperRayColor(c.ray);
    EXPECT_GE(ContrastOnWhite(d), 7.0);
    if (c.black) {
      EXPECT_EQ(d, platform::clBlack);
      continue;
    }
    if (ContrastOnWhite(c.ray) >= 7.0) {
      EXPECT_EQ(d, c.ray) << "a ray that reads stays as it is";
      continue;
    }
    EXPECT_LE(ContrastOnWhite(d), 7.0 * kNoDarkerThanNeeded) << "darkened just enough";
    // One factor for all three channels: the proportions hold up to truncation.
    const int top = std::max({Red(c.ray), Green(c.ray), Blue(c.ray)});
    const int topAfter = std::max({Red(d), Green(d), Blue(d)});
    ASSERT_GT(topAfter, 0) << "the hue is kept, not black";
    for (const auto channel : {Red, Green, Blue}) {
      EXPECT_LE(std::abs(channel(d) * top - channel(c.ray) * topAfter), top);
    }
  }
}

// The guide lines printed as dark as the rays; they print light (at most 3:1,
// yet visible on white) in their own dash patterns.
TEST(MapInks, GuideLinesPrintLightInTheirOwnPattern) {
  using platform::PenStyle;
  struct Case {
    const char* what;
    PictureLayer layer;
    platform::TColor pen;
    PenStyle style;
    bool guide;
  };
  const Case cases[] = {
      {"a normal", PictureLayer::Rays, optics::kNormalColor, PenStyle::psSolid, true},
      {"a partial reflection", PictureLayer::Rays, optics::kPartialReflectionColor,
       PenStyle::psSolid, true},
      {"a white ray's extension", PictureLayer::Rays, platform::clWhite, PenStyle::psDot, true},
      {"a blue ray's extension", PictureLayer::Rays, platform::clBlue, PenStyle::psDot, true},
      {"a lens's axis", PictureLayer::Scene, RGB(0, 255, 255), PenStyle::psDashDot, true},
      {"a white ray", PictureLayer::Rays, platform::clWhite, PenStyle::psSolid, false},
      {"a yellow ray", PictureLayer::Rays, RGB(255, 230, 60), PenStyle::psSolid, false},
      {"a lens", PictureLayer::Scene, RGB(0, 255, 255), PenStyle::psSolid, false},
      {"a virtual image's marker", PictureLayer::Marks, RGB(255, 230, 60), PenStyle::psDot, false},
  };
  for (const Case& c : cases) {
    const render::Inks got =
        render::MapInks(Palette::Paper, c.layer, {c.pen, platform::clBlack, c.pen}, c.style);
    const double contrast = ContrastOnWhite(got.Pen);
    if (c.guide) {
      EXPECT_LE(contrast, 3.0) << c.what;
      EXPECT_GE(contrast, 2.0) << c.what << ": still visible";
    } else {
      EXPECT_GE(contrast, 7.0) << c.what;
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
       {RGB(120, 0, 0), yellow, platform::clBlack},
       {RGB(120, 0, 0), render::PaperRayColor(yellow), platform::clBlack}},
      // The normals' grey is a guide line's.
      {PictureLayer::Rays,
       {optics::kNormalColor, platform::clBlack, platform::clBlack},
       {render::kPaperGuideColor, platform::clWhite, platform::clBlack}},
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
  s.ConvergingLenses.Items[s.ConvergingLenses.Count++] = {"", 300, 400, 300, 500, 60, 0, 255, 255};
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
  // The lens's dash-dot axis is a guide line: light, the rest black.
  int axes = 0;
  for (size_t i = 0; i < target.calls.size(); ++i) {
    EXPECT_EQ(target.calls[i].args, direct.calls[i].args) << i;
    const bool axis = direct.calls[i].pen.Style == platform::PenStyle::psDashDot;
    axes += axis && direct.calls[i].op == CanvasCall::LineTo;
    EXPECT_EQ(target.calls[i].pen.Color, axis ? render::kPaperGuideColor : platform::clBlack) << i;
    EXPECT_EQ(target.calls[i].font.Color, platform::clBlack) << i;
    EXPECT_EQ(target.calls[i].pen.Style, direct.calls[i].pen.Style) << i;
  }
  EXPECT_EQ(axes, 1);
}

}  // namespace

namespace {

/// The pen colour one travelled piece of `power` is drawn with on `canvas`.
platform::TColor DrawnColour(platform::Canvas& canvas, RecordingCanvas& seen, double power) {
  optics::Piece piece{optics::PieceKind::Travelled, 0, 0, 10, 0, platform::RGB(255, 255, 0)};
  piece.Power = power;
  render::DrawPiece(canvas, piece);
  return seen.calls.back().pen.Color;
}

int Brightest(platform::TColor c) {
  return std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
}

TEST(PaletteCanvas, APartOfARayIsDrawnFainterByItsPowerOnBothPalettes) {
  RecordingCanvas screen, target;
  render::PaletteCanvas paper(target, Palette::Paper);
  paper.SetLayer(render::PictureLayer::Rays);
  const platform::TColor fullPaper = DrawnColour(paper, target, 1);
  EXPECT_EQ(DrawnColour(screen, screen, 1), platform::RGB(255, 255, 0));
  // On black: a 92 % ray nearly full, a 4 % reflection faint but not gone.
  EXPECT_EQ(DrawnColour(screen, screen, 0.92), platform::RGB(234, 234, 0));
  const platform::TColor faint = DrawnColour(screen, screen, 0.04);
  EXPECT_GT(Brightest(faint), 0);
  EXPECT_LT(Brightest(faint), 64);
  EXPECT_EQ(DrawnColour(screen, screen, 0.001), faint) << "never fainter than the floor";
  // On paper: the same colour mixed towards white, fainter the less it carries.
  const platform::TColor faintPaper = DrawnColour(paper, target, 0.04);
  EXPECT_NE(faintPaper, fullPaper);
  for (int shift : {0, 8, 16}) {
    EXPECT_GE((faintPaper >> shift) & 0xFF, (fullPaper >> shift) & 0xFF) << shift;
  }
  EXPECT_LT(render::ContrastRatio(faintPaper, platform::clWhite),
            render::ContrastRatio(fullPaper, platform::clWhite));
  EXPECT_EQ(screen.Pen.Share, 1) << "the pen is left unfaded";
}

}  // namespace
