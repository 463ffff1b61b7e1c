// ReDraw through a recording canvas: the wipe, the axes and their labels, each
// kind's strokes, the hatching's float steps, the handles and the state the
// canvas is left in.
#include "render/redraw.h"

#include "render/draw_instruments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "recording_canvas.h"

namespace {

using platform::BrushStyle;
using platform::PenStyle;
using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

constexpr double kPi = std::numbers::pi;
// Stroke ends come from cos and sin of float angles; one pixel either way is
// truncation, not a fault.
constexpr int kPixelSlack = 1;

struct Line {
  int x0, y0, x1, y1;
};

Line AsLine(const CanvasCall& c) {
  return {c.args[0], c.args[1], c.args[2], c.args[3]};
}

bool IsAxisCall(const CanvasCall& c) {
  return c.op == CanvasCall::TextOut ? c.font.Name == "Ms Scans Seris"
                                     : c.pen.Color == platform::clWhite;
}

/// The calls after the wipe, the axes and their ticks: the instruments and handles.
std::vector<CanvasCall> Drawing(const RecordingCanvas& c) {
  std::vector<CanvasCall> out;
  for (size_t i = 1; i < c.calls.size(); ++i) {
    if (!IsAxisCall(c.calls[i])) out.push_back(c.calls[i]);
  }
  return out;
}

std::vector<CanvasCall> Lines(const std::vector<CanvasCall>& calls) {
  std::vector<CanvasCall> out;
  for (const auto& c : calls)
    if (c.op == CanvasCall::LineTo) out.push_back(c);
  return out;
}

std::vector<CanvasCall> Handles(const RecordingCanvas& c) {
  std::vector<CanvasCall> out;
  for (const auto& call : Drawing(c)) {
    if (call.op == CanvasCall::Rectangle && call.pen.Color == platform::clBlue &&
        call.brush.Style == BrushStyle::bsSolid)
      out.push_back(call);
  }
  return out;
}

scene::Scene EmptyScene(int ox, int oy, int scale = 1) {
  scene::Scene s;
  s.OriginX = ox;
  s.OriginY = oy;
  s.Scale = scale;
  return s;
}

template <class Rec>
void Colour(Rec& r, int red, int green, int blue) {
  r.Red = red;
  r.Green = green;
  r.Blue = blue;
}

scene::TSphereMirrorRec Mirror(float cx, float cy, float radius, double startDeg, double endDeg) {
  scene::TSphereMirrorRec m;
  m.CenterX = cx;
  m.CenterY = cy;
  m.Radius = radius;
  m.StartAngle = static_cast<float>(startDeg * kPi / 180);
  m.EndAngle = static_cast<float>(endDeg * kPi / 180);
  scene::UpdateMirrorEnds(m);
  Colour(m, 0, 255, 0);
  return m;
}

TEST(ReDraw, WipesTheWholeSurfaceBlackFirst) {
  RecordingCanvas c;
  c.Pen.Mode = platform::PenMode::pmXor;
  c.Brush.Style = BrushStyle::bsClear;
  render::ReDraw(EmptyScene(0, 0), c);
  ASSERT_FALSE(c.calls.empty());
  const CanvasCall& wipe = c.calls[0];
  EXPECT_EQ(wipe.op, CanvasCall::Rectangle);
  EXPECT_EQ(wipe.args, (std::vector<int>{-1, -1, 801, 601}));
  EXPECT_EQ(wipe.pen.Mode, platform::PenMode::pmCopy);
  EXPECT_EQ(wipe.brush.Style, BrushStyle::bsSolid);
  EXPECT_EQ(wipe.brush.Color, platform::clBlack);
}

TEST(ReDraw, EmptySceneWithTheOriginInTheTopLeftCorner) {
  RecordingCanvas c;
  render::ReDraw(EmptyScene(0, 0), c);
  const auto lines = c.Only(CanvasCall::LineTo);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{0, 0, 0, 599}));
  EXPECT_EQ(lines[1].args, (std::vector<int>{0, 0, 799, 0}));

  // The x walk from 0 to 750; the walk back stops at once (0 is not > 0).
  const auto texts = c.Only(CanvasCall::TextOut);
  ASSERT_EQ(texts.size(), 16u + 12u);
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto& t = texts[i];
    EXPECT_EQ(t.font.Name, "Ms Scans Seris");
    EXPECT_EQ(t.font.Size, 8);
    EXPECT_EQ(t.font.Color, platform::clWhite);
    EXPECT_FALSE(t.font.Bold || t.font.Italic || t.font.Underline || t.font.StrikeOut);
    EXPECT_EQ(t.brush.Style, BrushStyle::bsSolid) << "labels on an opaque black background";
    EXPECT_EQ(t.brush.Color, platform::clBlack);
    const int n = static_cast<int>(i);
    if (i < 16) {
      EXPECT_EQ(t.args, (std::vector<int>{50 * n, 3}));
      EXPECT_EQ(t.text, std::to_string(50 * n));
    } else {
      EXPECT_EQ(t.args, (std::vector<int>{3, 50 * (n - 16)}));
      EXPECT_EQ(t.text, std::to_string(-50 * (n - 16)));
    }
  }
  // Tick marks stand above the x axis and left of the y axis: off the surface.
  EXPECT_EQ(lines[2].args, (std::vector<int>{0, -3, 0, 0}));
  EXPECT_EQ(lines[3].args, (std::vector<int>{50, -3, 50, 0}));
  EXPECT_EQ(lines.back().args, (std::vector<int>{-3, 550, 0, 550}));
  EXPECT_EQ(lines.size(), 2u + 16u + 12u);
}

TEST(ReDraw, EmptySceneWithTheOriginInTheMiddleDrawsTheOriginTickTwice) {
  RecordingCanvas c;
  render::ReDraw(EmptyScene(400, 300), c);
  const auto texts = c.Only(CanvasCall::TextOut);
  // x: 400..750 then 400..50; y: 300..550 then 300..50.
  ASSERT_EQ(texts.size(), 16u + 12u);
  std::vector<std::vector<int>> at;
  for (const auto& t : texts) at.push_back(t.args);
  EXPECT_EQ(at[0], (std::vector<int>{400, 303}));
  EXPECT_EQ(texts[0].text, "0");
  EXPECT_EQ(at[7], (std::vector<int>{750, 303}));
  EXPECT_EQ(texts[7].text, "350");
  EXPECT_EQ(at[8], (std::vector<int>{400, 303}));
  EXPECT_EQ(texts[8].text, "0");
  EXPECT_EQ(at[15], (std::vector<int>{50, 303}));
  EXPECT_EQ(texts[15].text, "-350");
  EXPECT_EQ(at[16], (std::vector<int>{403, 300}));
  EXPECT_EQ(texts[17].text, "-50");  // 50 pixels below the origin
  EXPECT_EQ(at[22], (std::vector<int>{403, 300}));
  EXPECT_EQ(texts[27].text, "250");  // y = 50

  const auto lines = c.Only(CanvasCall::LineTo);
  EXPECT_EQ(lines[0].args, (std::vector<int>{400, 0, 400, 599}));
  EXPECT_EQ(lines[1].args, (std::vector<int>{0, 300, 799, 300}));
  EXPECT_EQ(lines[2].args, (std::vector<int>{400, 297, 400, 300}));
  EXPECT_EQ(lines[18].args, (std::vector<int>{397, 300, 400, 300}));
}

TEST(ReDraw, LabelsAreMultipliedByTheScale) {
  RecordingCanvas c;
  render::ReDraw(EmptyScene(400, 300, 2), c);
  std::vector<std::pair<std::vector<int>, std::string>> labels;
  for (const auto& t : c.Only(CanvasCall::TextOut)) labels.push_back({t.args, t.text});
  auto labelAt = [&](int x, int y) {
    for (const auto& [at, text] : labels)
      if (at == std::vector<int>{x, y}) return text;
    return std::string("(none)");
  };
  EXPECT_EQ(labelAt(450, 303), "100");
  EXPECT_EQ(labelAt(350, 303), "-100");
  EXPECT_EQ(labelAt(403, 250), "100");
  EXPECT_EQ(labelAt(403, 350), "-100");
}

TEST(ReDraw, AFarOffOriginStillLabelsTheVisibleTicksAndEndsQuickly) {
  RecordingCanvas c;
  render::ReDraw(EmptyScene(-2000000000, 2000000000), c);
  const auto texts = c.Only(CanvasCall::TextOut);
  EXPECT_LT(texts.size(), 100u);
  auto labelAt = [&](int x, int y) {
    for (const auto& t : texts)
      if (t.args == std::vector<int>{x, y}) return t.text;
    return std::string("(none)");
  };
  EXPECT_EQ(labelAt(0, 2000000003), "2000000000");
  EXPECT_EQ(labelAt(750, 2000000003), "2000000750");
  EXPECT_EQ(labelAt(-1999999997, 50), "1999999950");
}

TEST(ReDraw, TruncatesCoordinatesTowardZero) {
  scene::Scene s = EmptyScene(0, 0);
  s.Lights.Count = 1;
  s.Lights.Items[0] = {"", 10.9f, 20.9f, 100.2f, 20.9f, 1, 255, 255, 0};
  RecordingCanvas c;
  render::ReDraw(s, c);
  const auto lines = Lines(Drawing(c));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{10, 20, 100, 20}));
  EXPECT_EQ(lines[0].pen.Color, platform::RGB(255, 255, 0));
}

TEST(ReDraw, LightHasAnArrowheadAtItsSecondPoint) {
  scene::Scene s = EmptyScene(0, 0);
  s.Lights.Count = 1;
  s.Lights.Items[0] = {"", 100, 100, 200, 100, 1, 255, 0, 0};
  RecordingCanvas c;
  render::ReDraw(s, c);
  const auto lines = Lines(Drawing(c));
  ASSERT_EQ(lines.size(), 3u);
  // Strokes back from (200, 100) at 150 and 210 degrees: (191.3, 95) and (191.3, 105).
  EXPECT_EQ(lines[1].args, (std::vector<int>{200, 100, 191, 95}));
  EXPECT_EQ(lines[2].args, (std::vector<int>{200, 100, 191, 105}));
}

void ExpectNear(const Line& l, int x0, int y0, int x1, int y1) {
  EXPECT_NEAR(l.x0, x0, kPixelSlack);
  EXPECT_NEAR(l.y0, y0, kPixelSlack);
  EXPECT_NEAR(l.x1, x1, kPixelSlack);
  EXPECT_NEAR(l.y1, y1, kPixelSlack);
}

TEST(ReDraw, LensesShowArrowsOrForksFocalCirclesAndADashDotAxis) {
  for (bool converging : {true, false}) {
    scene::Scene s = EmptyScene(0, 0);
    auto& list = converging ? s.ConvergingLenses : s.DivergingLenses;
    list.Count = 1;
    list.Items[0] = {"", 300, 100, 300, 200, 50, 0, 0, 255};
    RecordingCanvas c;
    render::ReDraw(s, c);
    const auto calls = Drawing(c);
    const auto lines = Lines(calls);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{300, 100, 300, 200}));
    // Converging: strokes run back along the lens (arrowheads pointing out);
    // diverging: they run on beyond the ends (forks opening out).
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(lines[i].args[1], 200);
      EXPECT_EQ(lines[i].args[3] < 200, converging) << i;
      EXPECT_NEAR(std::abs(lines[i].args[3] - 200), 8, kPixelSlack);
    }
    for (int i = 3; i <= 4; ++i) {
      EXPECT_EQ(lines[i].args[1], 100);
      EXPECT_EQ(lines[i].args[3] > 100, converging) << i;
    }
    // Focal points 50 pixels either side of the midpoint (300, 150), across the lens.
    std::vector<CanvasCall> ellipses;
    for (const auto& call : calls)
      if (call.op == CanvasCall::Ellipse) ellipses.push_back(call);
    ASSERT_EQ(ellipses.size(), 2u);
    for (const auto& e : ellipses) {
      EXPECT_EQ(e.args[2] - e.args[0], 6);
      EXPECT_NEAR(e.args[1], 147, kPixelSlack);
      EXPECT_EQ(e.brush.Style, BrushStyle::bsClear);
    }
    EXPECT_NEAR(ellipses[0].args[0], 347, kPixelSlack);
    EXPECT_NEAR(ellipses[1].args[0], 247, kPixelSlack);
    ExpectNear(AsLine(lines[5]), 400, 150, 200, 150);
    EXPECT_EQ(lines[5].pen.Style, PenStyle::psDashDot);
    EXPECT_EQ(lines[5].pen.Color, platform::clBlue);
    EXPECT_EQ(lines[4].pen.Style, PenStyle::psSolid);
  }
}

TEST(ReDraw, PlaneMirrorHasTenHatchStrokesAndNoneAtItsSecondEnd) {
  scene::Scene s = EmptyScene(0, 0);
  s.PlaneMirrors.Count = 1;
  s.PlaneMirrors.Items[0] = {"", 100, 400, 200, 400, 200, 200, 255};
  RecordingCanvas c;
  render::ReDraw(s, c);
  const auto lines = Lines(Drawing(c));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{100, 400, 200, 400}));
  for (int i = 0; i < 10; ++i) {
    // At 135 degrees: up and to the left by 7.07 pixels.
    EXPECT_EQ(lines[1 + i].args, (std::vector<int>{100 + 10 * i, 400, 92 + 10 * i, 392})) << i;
  }
}

TEST(ReDraw, QuadrateAndTriangleOutlines) {
  scene::Scene s = EmptyScene(0, 0);
  s.Quadrates.Count = 1;
  s.Quadrates.Items[0] = {"", 50.5f, 60.7f, 150.2f, 160.9f, 1.3f, 10, 20, 30};
  s.Triangles.Count = 1;
  s.Triangles.Items[0] = {"", 300, 300, 400, 350, 320, 420, 1.3f, 40, 50, 60};
  RecordingCanvas c;
  render::ReDraw(s, c);
  const auto calls = Drawing(c);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].op, CanvasCall::Rectangle);
  EXPECT_EQ(calls[0].args, (std::vector<int>{50, 60, 150, 160}));
  EXPECT_EQ(calls[0].brush.Style, BrushStyle::bsClear);
  EXPECT_EQ(calls[0].pen.Color, platform::RGB(10, 20, 30));
  EXPECT_EQ(calls[1].args, (std::vector<int>{300, 300, 400, 350}));
  EXPECT_EQ(calls[2].args, (std::vector<int>{400, 350, 320, 420}));
  EXPECT_EQ(calls[3].args, (std::vector<int>{320, 420, 300, 300}));
  EXPECT_EQ(calls[3].pen.Color, platform::RGB(40, 50, 60));
}

TEST(ReDraw, RemarkTextHasNoBackground) {
  scene::Scene s = EmptyScene(0, 0);
  s.Remarks.Count = 1;
  s.Remarks.Items[0] = {"Focus here", 120.8f, 80.2f, 200, 100, 255, 128, 0, 14, "DejaVu Serif"};
  RecordingCanvas c;
  c.Font.Bold = true;
  render::ReDraw(s, c);
  const auto calls = Drawing(c);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].op, CanvasCall::TextOut);
  EXPECT_EQ(calls[0].args, (std::vector<int>{120, 80}));
  EXPECT_EQ(calls[0].text, "Focus here");
  EXPECT_EQ(calls[0].font.Name, "DejaVu Serif");
  EXPECT_EQ(calls[0].font.Size, 14);
  EXPECT_EQ(calls[0].font.Color, platform::RGB(255, 128, 0));
  EXPECT_FALSE(calls[0].font.Bold) << "remarks are drawn in the regular style";
  EXPECT_EQ(calls[0].brush.Style, BrushStyle::bsClear);
  // The remark's font stays on the canvas.
  EXPECT_EQ(c.Font.Name, "DejaVu Serif");
  EXPECT_EQ(c.Font.Size, 14);
}

/// The hatch strokes of a mirror: the lines that start on its circle.
std::vector<Line> HatchStrokes(const RecordingCanvas& c, const scene::TSphereMirrorRec& m) {
  std::vector<Line> out;
  for (const auto& call : Lines(Drawing(c))) {
    if (call.pen.Style != PenStyle::psSolid) continue;
    const Line l = AsLine(call);
    const double d = std::hypot(l.x0 - m.CenterX, l.y0 - m.CenterY);
    if (std::abs(d - m.Radius) < 2) out.push_back(l);
  }
  return out;
}

TEST(ReDraw, ConcaveMirrorArcHatchingPoleFocusCentreAndAxis) {
  scene::Scene s = EmptyScene(0, 0);
  s.ConcaveMirrors.Count = 1;
  s.ConcaveMirrors.Items[0] = Mirror(400, 300, 100, -60, 60);
  const auto& m = s.ConcaveMirrors.Items[0];
  RecordingCanvas c;
  render::ReDraw(s, c);
  const auto calls = Drawing(c);

  ASSERT_EQ(calls[0].op, CanvasCall::Arc);
  EXPECT_EQ(calls[0].args, (std::vector<int>{300, 200, 500, 400, static_cast<int>(m.StartX),
                                             static_cast<int>(m.StartY), static_cast<int>(m.EndX),
                                             static_cast<int>(m.EndY)}));
  EXPECT_EQ(calls[0].args[5], 386) << "the start lies below the centre";
  EXPECT_EQ(calls[0].pen.Color, platform::RGB(0, 255, 0));

  // -60 degrees, then steps of 0.2 rad up to the last angle below 60 degrees.
  const auto strokes = HatchStrokes(c, m);
  ASSERT_EQ(strokes.size(), 11u);
  for (size_t i = 0; i < strokes.size(); ++i) {
    const Line& l = strokes[i];
    const double angle = std::atan2(300 - l.y0, l.x0 - 400.0);
    EXPECT_NEAR(angle, -kPi / 3 + 0.2 * i, 0.02) << i;
    EXPECT_NEAR(std::hypot(l.x1 - 400.0, l.y1 - 300.0), 110, 1.5) << "outside the circle";
  }

  std::vector<CanvasCall> ellipses;
  for (const auto& call : calls)
    if (call.op == CanvasCall::Ellipse) ellipses.push_back(call);
  ASSERT_EQ(ellipses.size(), 2u);
  // Focal circle halfway between the pole (500, 300) and the centre.
  EXPECT_NEAR(ellipses[0].args[0], 447, kPixelSlack);
  EXPECT_NEAR(ellipses[0].args[1], 297, kPixelSlack);
  EXPECT_EQ(ellipses[0].args[2] - ellipses[0].args[0], 6);
  EXPECT_EQ(ellipses[1].args, (std::vector<int>{399, 299, 401, 301})) << "centre dot";

  const auto& axis = calls.back();
  EXPECT_EQ(axis.pen.Style, PenStyle::psDashDot);
  ExpectNear(AsLine(axis), 400, 300, 500, 300);
}

TEST(ReDraw, ConvexMirrorHatchesInsideAndItsAxisReachesBeyondThePole) {
  scene::Scene s = EmptyScene(0, 0);
  s.ConvexMirrors.Count = 1;
  s.ConvexMirrors.Items[0] = Mirror(400, 300, 100, -60, 60);
  RecordingCanvas c;
  render::ReDraw(s, c);
  const auto strokes = HatchStrokes(c, s.ConvexMirrors.Items[0]);
  ASSERT_EQ(strokes.size(), 11u);
  for (const Line& l : strokes) EXPECT_NEAR(std::hypot(l.x1 - 400.0, l.y1 - 300.0), 90, 1.5);
  const auto calls = Drawing(c);
  EXPECT_EQ(calls.back().pen.Style, PenStyle::psDashDot);
  ExpectNear(AsLine(calls.back()), 400, 300, 550, 300);
}

TEST(ReDraw, HatchAnglesAdvanceAsFloats) {
  // Float steps of 0.2 from 0 reach 0.2f and 2.0f exactly, so neither end gets
  // a stroke; they fall just short of 5.0f, which gets one more.
  const struct {
    double endRad;
    size_t strokes;
  } cases[] = {{0.2, 1}, {2.0, 10}, {5.0, 26}};
  for (const auto& k : cases) {
    scene::Scene s = EmptyScene(0, 0);
    s.ConcaveMirrors.Count = 1;
    auto& m = s.ConcaveMirrors.Items[0];
    m = Mirror(400, 300, 100, 0, 0);
    m.EndAngle = static_cast<float>(k.endRad);
    scene::UpdateMirrorEnds(m);
    RecordingCanvas c;
    render::ReDraw(s, c);
    EXPECT_EQ(HatchStrokes(c, m).size(), k.strokes) << k.endRad;
  }
}

TEST(ReDraw, MirrorWithoutHatchingOrWithAnglesTooLargeToStep) {
  scene::Scene s = EmptyScene(0, 0);
  s.ConcaveMirrors.Count = 2;
  s.ConcaveMirrors.Items[0] = Mirror(400, 300, 100, 60, -60);  // start not below end
  s.ConcaveMirrors.Items[1] = Mirror(400, 300, 100, 0, 0);
  s.ConcaveMirrors.Items[1].StartAngle = 1e8f;  // 0.2 no longer moves a float this large
  s.ConcaveMirrors.Items[1].EndAngle = 1e9f;
  RecordingCanvas c;
  render::ReDraw(s, c);
  EXPECT_EQ(HatchStrokes(c, s.ConcaveMirrors.Items[0]).size(), 1u)
      << "only the second mirror, whose loop stops when its angle stops growing";
}

TEST(ReDraw, ArcLongerThanAHalfCircleHasItsPoleOppositeTheMiddleOfTheArc) {
  scene::Scene s = EmptyScene(0, 0);
  s.ConcaveMirrors.Count = 1;
  s.ConcaveMirrors.Items[0] = Mirror(400, 300, 100, 0, 270);
  RecordingCanvas c;
  render::ReDraw(s, c);
  // The chord from (500, 300) to (400, 400) has its middle down and to the
  // right, so the pole sits there, at 315 degrees; the arc's middle is at 135.
  const Line axis = AsLine(Drawing(c).back());
  ExpectNear(axis, 400, 300, 470, 370);
}

TEST(ReDraw, KindsAreDrawnInTheirFixedOrder) {
  scene::Scene s = EmptyScene(0, 0);
  int next = 1;
  auto tag = [&](auto& list) {
    list.Count = 1;
    Colour(list.Items[0], next++, 0, 0);
  };
  tag(s.Lights);
  tag(s.Lines);
  s.Remarks.Items[0].Text = "r";
  s.Remarks.Items[0].FontSize = 10;
  tag(s.Remarks);
  tag(s.ConvergingLenses);
  tag(s.DivergingLenses);
  s.ConcaveMirrors.Items[0] = Mirror(300, 300, 50, -30, 30);
  tag(s.ConcaveMirrors);
  s.ConvexMirrors.Items[0] = Mirror(500, 300, 50, -30, 30);
  tag(s.ConvexMirrors);
  tag(s.Quadrates);
  tag(s.PlaneMirrors);
  tag(s.Triangles);
  RecordingCanvas c;
  render::ReDraw(s, c);
  std::vector<int> order;
  for (const auto& call : Drawing(c)) {
    const int colour = call.op == CanvasCall::TextOut ? call.font.Color : call.pen.Color;
    if (order.empty() || order.back() != colour) order.push_back(colour);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(ReDraw, HandlesOfTheSelectedRecord) {
  scene::Scene base = EmptyScene(0, 0);
  base.Lights.Count = base.Lines.Count = base.Remarks.Count = 1;
  base.ConvergingLenses.Count = base.DivergingLenses.Count = 1;
  base.Quadrates.Count = base.Triangles.Count = base.PlaneMirrors.Count = 1;
  base.ConcaveMirrors.Count = base.ConvexMirrors.Count = 1;
  base.ConcaveMirrors.Items[0] = base.ConvexMirrors.Items[0] = Mirror(400, 300, 100, -60, 60);
  const struct {
    int kind;
    size_t handles;
  } cases[] = {
      {scene::tlSelect, 0},       {scene::tlLight, 2},          {scene::tlQuadrate, 4},
      {scene::tlTriangle, 3},     {scene::tlConvergingLens, 2}, {scene::tlDivergingLens, 2},
      {scene::tlConvexMirror, 2}, {scene::tlConcaveMirror, 2},  {scene::tlPlaneMirror, 2},
      {scene::tlLine, 2},         {scene::tlRemark, 4},         {scene::tlReserved4, 0}};
  for (const auto& k : cases) {
    scene::Scene s = base;
    s.SelKind = k.kind;
    RecordingCanvas c;
    render::ReDraw(s, c);
    const auto handles = Handles(c);
    EXPECT_EQ(handles.size(), k.handles) << "kind " << k.kind;
    for (const auto& h : handles) {
      EXPECT_EQ(h.brush.Color, platform::clBlack);
      EXPECT_EQ(h.args[2] - h.args[0], 10);
    }
  }
}

TEST(ReDraw, HandleCornersAreTruncatedAfterAddingAndFollowTheMirrorEnds) {
  scene::Scene s = EmptyScene(0, 0);
  s.Quadrates.Count = 2;
  s.Quadrates.Items[1] = {"", 10.9f, -2.5f, 100.5f, 50.2f, 1.3f, 1, 1, 1};
  s.Quadrates.Current = 1;
  s.SelKind = scene::tlQuadrate;
  RecordingCanvas c;
  render::ReDraw(s, c);
  const auto h = Handles(c);
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h[0].args, (std::vector<int>{5, -7, 15, 2}));     // (X1, Y1): toward zero
  EXPECT_EQ(h[1].args, (std::vector<int>{5, 45, 15, 55}));    // (X1, Y2)
  EXPECT_EQ(h[2].args, (std::vector<int>{95, -7, 105, 2}));   // (X2, Y1)
  EXPECT_EQ(h[3].args, (std::vector<int>{95, 45, 105, 55}));  // (X2, Y2)

  scene::Scene t = EmptyScene(0, 0);
  t.ConvexMirrors.Count = 1;
  t.ConvexMirrors.Items[0] = Mirror(400, 300, 100, -60, 60);
  t.SelKind = scene::tlConvexMirror;
  RecordingCanvas d;
  render::ReDraw(t, d);
  const auto mh = Handles(d);
  ASSERT_EQ(mh.size(), 2u);
  const auto& m = t.ConvexMirrors.Items[0];
  EXPECT_EQ(mh[0].args[0], static_cast<int>(m.StartX - 5.0));
  EXPECT_EQ(mh[0].args[1], static_cast<int>(m.StartY - 5.0));
  EXPECT_EQ(mh[1].args[3], static_cast<int>(m.EndY + 5.0));
}

TEST(ReDraw, NoHandlesForASelectionBeyondTheList) {
  scene::Scene s = EmptyScene(0, 0);
  s.Lights.Count = 1;
  s.Lights.Current = 1;
  s.SelKind = scene::tlLight;
  RecordingCanvas c;
  render::ReDraw(s, c);
  EXPECT_TRUE(Handles(c).empty());
}

TEST(ReDraw, LeavesTheCanvasReadyForRubberBandsAndRays) {
  scene::Scene s = EmptyScene(400, 300);
  s.Lights.Count = 1;
  s.Lights.Items[0] = {"", 10, 10, 50, 50, 1, 255, 255, 255};
  s.SelKind = scene::tlLight;
  RecordingCanvas c;
  c.Pen.Mode = platform::PenMode::pmXor;
  render::ReDraw(s, c);
  EXPECT_EQ(c.Pen.Mode, platform::PenMode::pmCopy);
  EXPECT_EQ(c.Pen.Style, PenStyle::psSolid);
  EXPECT_EQ(c.Pen.Color, platform::clRed);
  EXPECT_EQ(c.Brush.Style, BrushStyle::bsClear);
  EXPECT_EQ(c.Brush.Color, platform::clBlack);
  EXPECT_EQ(c.Font.Name, "Ms Scans Seris") << "no remark: the axis font stays";
  EXPECT_EQ(c.Font.Size, 8);
}

// Catches a protractor scale missing a tick or a number, or one drawn off its
// half circle.
TEST(DrawProtractor, DrawsATickEveryDegreeAndTheNumbersEveryTen) {
  scene::TProtractorRec p{"", 400, 300, 150, 0, 255, 255, 255};
  RecordingCanvas c;
  render::DrawProtractor(c, p);
  std::vector<Line> ticks;
  for (const CanvasCall& call : c.calls) {
    if (call.op != CanvasCall::LineTo) continue;
    const Line l = AsLine(call);
    // Every tick starts on the rim and is short; the diameter spans the scale.
    if (std::hypot(l.x1 - l.x0, l.y1 - l.y0) > 20) continue;
    ticks.push_back(l);
  }
  ASSERT_EQ(ticks.size(), 181u);
  for (size_t degree = 0; degree < ticks.size(); ++degree) {
    const Line& t = ticks[degree];
    const double a = degree * kPi / 180;
    EXPECT_NEAR(t.x0, 400 + 150 * std::cos(a), kPixelSlack) << degree;
    EXPECT_NEAR(t.y0, 300 - 150 * std::sin(a), kPixelSlack) << degree;
    const double length = std::hypot(t.x1 - t.x0, t.y1 - t.y0);
    EXPECT_NEAR(length, degree % 10 == 0 ? 10 : degree % 5 == 0 ? 7 : 4, kPixelSlack) << degree;
  }
  std::vector<std::string> numbers;
  for (const CanvasCall& call : c.calls) {
    if (call.op == CanvasCall::TextOut) numbers.push_back(call.text);
  }
  ASSERT_EQ(numbers.size(), 19u);
  for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(10 * i));
}

}  // namespace
