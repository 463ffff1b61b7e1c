// The grid: the lines it draws and where ReDraw draws it.
#include "render/grid.h"

#include <gtest/gtest.h>

#include <set>

#include "recording_canvas.h"
#include "render/redraw.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

scene::Scene SceneAt(int ox, int oy, int scale) {
  scene::Scene s;
  s.OriginX = ox, s.OriginY = oy, s.Scale = scale;
  return s;
}

TEST(Grid, LinesEveryTenPixelsEveryFifthBrighter) {
  RecordingCanvas c(800, 600);
  const scene::Scene s = SceneAt(400, 300, 1);
  render::DrawGrid(s, c);
  std::set<int> minorX, majorX, majorY;
  for (const CanvasCall& call : c.Only(CanvasCall::LineTo)) {
    EXPECT_EQ(call.pen.Mode, platform::PenMode::pmCopy);
    const bool upright = call.args[0] == call.args[2];
    const bool major = call.pen.Color == render::kGridMajorColor;
    if (upright) {
      EXPECT_EQ(call.args[1], 0);
      EXPECT_EQ(call.args[3], 600);
      (major ? majorX : minorX).insert(call.args[0]);
    } else if (major) {
      majorY.insert(call.args[1]);
    }
  }
  EXPECT_EQ(minorX.size() + majorX.size(), 80u);
  EXPECT_EQ(majorX, (std::set<int>{0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600,
                                   650, 700, 750}));
  EXPECT_EQ(majorY, (std::set<int>{0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550}));
  EXPECT_TRUE(minorX.count(410) && !minorX.count(415));
}

TEST(Grid, ReDrawDrawsItUnderTheAxesOnlyWhenShown) {
  scene::Scene s = SceneAt(400, 300, 1);
  RecordingCanvas off;
  render::ReDraw(s, off);
  for (const CanvasCall& call : off.calls) {
    EXPECT_NE(call.pen.Color, render::kGridMinorColor);
  }
  s.ShowGrid = true;
  RecordingCanvas on;
  render::ReDraw(s, on);
  ASSERT_GT(on.calls.size(), 2u);
  EXPECT_EQ(on.calls[0].op, CanvasCall::Rectangle) << "the wipe first";
  EXPECT_EQ(on.calls[1].pen.Color, render::kGridMinorColor);
  size_t lastGrid = 0, firstAxis = on.calls.size();
  for (size_t i = 0; i < on.calls.size(); ++i) {
    const platform::TColor color = on.calls[i].pen.Color;
    if (color == render::kGridMinorColor || color == render::kGridMajorColor) lastGrid = i;
    if (color == platform::clWhite && firstAxis == on.calls.size()) firstAxis = i;
  }
  EXPECT_LT(lastGrid, firstAxis) << "the axes are drawn over the grid";
}

}  // namespace
