// A prediction after a run: its readout "off by ..." beside the end of its
// first leg, in its colour, only while the rays show; its dotted path in its
// own colour on the screen and on paper.
#include "render/prediction_readout.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_shell.h"
#include "recording_canvas.h"
#include "render/image_markers.h"
#include "render/palette.h"
#include "render/picture.h"
#include "render/redraw.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

constexpr platform::TColor kOrange = platform::RGB(255, 160, 0);

struct PredictionBench {
  scene::Workbench wb;
  RecordingCanvas canvas;
  testing_support::FakeShell shell;

  PredictionBench() {
    wb.scene.Scale = 1;
    wb.scene.OriginX = 400;
    wb.scene.OriginY = 300;
    shell.slowDown = false;
  }
  void Light(float x1, float y1, float x2, float y2) {
    auto& l = wb.scene.Lights.Items[wb.scene.Lights.Count++];
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    l.IndexMultiple = 1;
    scene::SetColor(l, platform::RGB(255, 255, 255));
  }
  void Prediction(std::vector<scene::VertexPoint> points) {
    auto& p = wb.scene.Predictions.Items[wb.scene.Predictions.Count++];
    p.Vertices = std::move(points);
    scene::SetColor(p, kOrange);
  }
  /// The texts a window's Run leaves on the canvas.
  std::vector<CanvasCall> RunTexts() {
    canvas.calls.clear();
    render::RunRecordedWithImages(wb, canvas, shell);
    return canvas.Only(CanvasCall::TextOut);
  }
};

TEST(PredictionReadout, ARunWritesTheOffsetBesideTheFirstLegsEndInThePredictionsColour) {
  PredictionBench b;
  b.Light(150, 300, 170, 300);                         // to the right
  b.Prediction({{170, 300}, {270, 290}, {300, 350}});  // 5.71 degrees up
  b.shell.decimalSeparator = ',';
  const std::vector<CanvasCall> texts = b.RunTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "off by 5,7\u00b0");
  // Right of and above (270, 290): the fake font is 16 pixels high.
  EXPECT_EQ(texts[0].args, (std::vector<int>{270 + 6, 290 - 6 - 16}));
  EXPECT_EQ(texts[0].font.Color, kOrange);
  EXPECT_EQ(texts[0].brush.Style, platform::BrushStyle::bsClear);
}

TEST(PredictionReadout, NoneWhileTheRaysAreHiddenWithoutALightOrForALegOfNoLength) {
  const struct {
    const char* name;
    bool hidden, light;
    scene::VertexPoint second;
  } cases[] = {
      {"hidden rays", true, true, {270, 290}},
      {"no light", false, false, {270, 290}},
      {"a first leg of no length", false, true, {170, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PredictionBench b;
    if (c.light) b.Light(150, 300, 170, 300);
    b.Prediction({{170, 300}, c.second, {300, 350}});
    b.wb.scene.HideRays = c.hidden;
    EXPECT_TRUE(b.RunTexts().empty());
  }
}

TEST(PredictionReadout, ATextThatWouldLeaveTheSurfaceIsMovedBackOntoIt) {
  PredictionBench b;
  b.Light(100, 100, 120, 100);
  b.Prediction({{120, 100}, {795, 4}});
  const auto readouts =
      render::PredictionReadouts(b.wb.scene, render::FirstLegsOf(b.wb.scene), b.canvas, '.');
  ASSERT_EQ(readouts.size(), 1u);
  EXPECT_EQ(readouts[0].X, 800 - b.canvas.TextWidth(readouts[0].Text));
  EXPECT_EQ(readouts[0].Y, 0);
}

TEST(PredictionReadout, ThePictureCarriesItWithItsRaysOnly) {
  for (const bool withRays : {true, false}) {
    SCOPED_TRACE(withRays);
    PredictionBench b;
    b.Light(150, 300, 170, 300);
    b.Prediction({{170, 300}, {270, 300}});
    render::PictureOptions options;
    options.withRays = withRays;
    render::DrawPicture(b.wb.scene, b.canvas, options);
    int readouts = 0;
    for (const CanvasCall& t : b.canvas.Only(CanvasCall::TextOut)) {
      readouts += t.text == "off by 0.0\u00b0";
    }
    EXPECT_EQ(readouts, withRays ? 1 : 0);
  }
}

TEST(PredictionDrawing, ItsPathIsDottedInItsColourOnScreenAndOnPaper) {
  PredictionBench b;
  b.Prediction({{100, 100}, {200, 150}, {260, 120}});
  render::ReDraw(b.wb.scene, b.canvas);
  int legs = 0;
  for (const CanvasCall& line : b.canvas.Only(CanvasCall::LineTo)) {
    if (line.pen.Color != kOrange) continue;
    ++legs;
    EXPECT_EQ(line.pen.Style, platform::PenStyle::psDot);
  }
  EXPECT_EQ(legs, 2);
  // On paper the scene is black, but a prediction keeps its hue.
  const render::Inks paper = render::MapInks(render::Palette::Paper, render::PictureLayer::Scene,
                                             {kOrange, 0, 0}, platform::PenStyle::psDot);
  EXPECT_EQ(paper.Pen, render::PaperRayColor(kOrange));
  EXPECT_NE(paper.Pen, platform::clBlack);
  EXPECT_EQ(render::MapInks(render::Palette::Screen, render::PictureLayer::Scene, {kOrange, 0, 0},
                            platform::PenStyle::psDot)
                .Pen,
            kOrange);
}

}  // namespace
