// The export picture through a recording canvas: the scene as ReDraw paints
// it without handles, the rays of a fast run, the overlay last.
#include "render/picture.h"

#include <gtest/gtest.h>

#include <memory>

#include "fake_shell.h"
#include "optics/ray_pieces.h"
#include "optics/run_control.h"
#include "recording_canvas.h"
#include "render/palette.h"
#include "render/redraw.h"
#include "render/run_drawing.h"
#include "scene/workbench.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

/// A light through a glass block onto a plane mirror, the block selected.
scene::Scene Bench() {
  scene::Scene s;
  s.Scale = 1;
  s.OriginX = 400;
  s.OriginY = 300;
  s.Lights.Items[s.Lights.Count++] = {"", 0, 100, 10, 100, 1, 255, 230, 60};
  s.Quadrates.Items[s.Quadrates.Count++] = {"", 100, 50, 200, 150, 1.5f, 0, 0, 255};
  s.PlaneMirrors.Items[s.PlaneMirrors.Count++] = {"", 300, 20, 400, 180, 0, 255, 0};
  s.SelKind = scene::tlQuadrate;
  s.Quadrates.Current = 0;
  return s;
}

void ExpectSameCalls(const std::vector<CanvasCall>& got, const std::vector<CanvasCall>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].op, want[i].op) << i;
    EXPECT_EQ(got[i].args, want[i].args) << i;
    EXPECT_EQ(got[i].pen.Color, want[i].pen.Color) << i;
    EXPECT_EQ(got[i].pen.Style, want[i].pen.Style) << i;
    EXPECT_EQ(got[i].text, want[i].text) << i;
  }
}

/// What the window draws: ReDraw with no selection, then (rays) a fast Run.
std::vector<CanvasCall> WindowCalls(const scene::Scene& s, bool rays) {
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = s;
  wb->scene.SelKind = 0;
  RecordingCanvas canvas;
  render::ReDraw(wb->scene, canvas);
  if (rays) {
    testing_support::FakeShell shell;
    shell.slowDown = false;
    render::RunOnCanvas(*wb, canvas, shell);
  }
  return canvas.calls;
}

TEST(DrawPicture, WithoutRaysIsTheSceneWithoutItsHandles) {
  const scene::Scene s = Bench();
  RecordingCanvas canvas;
  render::DrawPicture(s, canvas, {render::Palette::Screen, false, {}});
  ExpectSameCalls(canvas.calls, WindowCalls(s, false));
  RecordingCanvas selected;
  render::ReDraw(s, selected);
  EXPECT_EQ(selected.calls.size(), canvas.calls.size() + 4) << "the block's four handles";
}

TEST(DrawPicture, WithRaysAddsTheFastRunsLines) {
  const scene::Scene s = Bench();
  RecordingCanvas canvas;
  render::DrawPicture(s, canvas, {render::Palette::Screen, true, {}});
  const std::vector<CanvasCall> want = WindowCalls(s, true);
  ASSERT_GT(want.size(), WindowCalls(s, false).size());
  ExpectSameCalls(canvas.calls, want);
}

TEST(DrawPicture, PaperRaysAreDarkenedAndTheOverlayComesLast) {
  const scene::Scene s = Bench();
  RecordingCanvas canvas;
  render::PictureOptions options{render::Palette::Paper, true, {}};
  options.overlay = [](platform::Canvas& c) {
    c.Pen.Color = platform::clWhite;
    c.MoveTo(1, 2);
    c.LineTo(3, 4);
  };
  render::DrawPicture(s, canvas, options);
  const std::vector<CanvasCall> window = WindowCalls(s, true);
  const size_t sceneCalls = WindowCalls(s, false).size();
  ASSERT_EQ(canvas.calls.size(), window.size() + 1);
  // The ray itself at 7:1 or more; its normals, partial reflections and
  // dotted backward extensions light, each in the pattern it has on the screen.
  int rays = 0, guides = 0;
  for (size_t i = sceneCalls; i < window.size(); ++i) {
    const platform::TPen& drawn = window[i].pen;
    const platform::TPen& printed = canvas.calls[i].pen;
    EXPECT_EQ(printed.Style, drawn.Style) << i;
    const double contrast = render::ContrastRatio(printed.Color, platform::clWhite);
    if (drawn.Style != platform::PenStyle::psSolid || drawn.Color == optics::kNormalColor ||
        drawn.Color == optics::kPartialReflectionColor) {
      ++guides;
      EXPECT_LE(contrast, render::kPaperGuideContrast) << i;
    } else {
      ++rays;
      EXPECT_EQ(printed.Color, render::PaperRayColor(drawn.Color)) << i;
      EXPECT_GE(contrast, render::kPaperContrast) << i;
    }
  }
  EXPECT_GT(rays, 0);
  EXPECT_GT(guides, 0);
  // The overlay is read as marks: a white line prints black.
  const CanvasCall& last = canvas.calls.back();
  EXPECT_EQ(last.args, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(last.pen.Color, platform::clBlack);
}

}  // namespace
