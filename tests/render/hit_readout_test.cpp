// The readout of a ledger row: ring, normal, the two angle arcs on the right
// sides of the normal with their labels, and the canvas state left alone.
#include "render/hit_readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "recording_canvas.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

constexpr double kPi = std::numbers::pi;
constexpr double kDegreeSlack = 0.2;  // arc end rays are whole pixels 1000 out
// Ends come from cos and sin of a float angle, then truncation.
constexpr int kPixelSlack = 1;

double Radians(double degrees) {
  return degrees * kPi / 180;
}

/// A refraction at a face drawn straight up the screen at surface (100, 100):
/// in at 30 degrees above the horizontal, out at 19.47.
optics::LedgerRow Refraction() {
  optics::LedgerRow r;
  r.Event = optics::LedgerEvent::Refraction;
  r.X = 100;
  r.Y = -100;
  r.Arriving = static_cast<float>(Radians(30));
  r.Leaving = static_cast<float>(Radians(19.47122063));
  r.Normal = static_cast<float>(kPi);
  r.Incidence = 30;
  r.Exit = 19.47122063;
  return r;
}

scene::Scene Origin() {
  scene::Scene s;
  s.Scale = 1;
  return s;
}

/// Direction in degrees 0..360 (counter-clockwise on the screen) from the
/// surface point (cx, cy) to (x, y).
double DirectionDegrees(int cx, int cy, int x, int y) {
  const double d = std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx)) * 180 / kPi;
  return d < 0 ? d + 360 : d;
}

void ExpectArc(const CanvasCall& arc, double from, double to) {
  ASSERT_EQ(arc.args.size(), 8u);
  const int cx = (arc.args[0] + arc.args[2] - 1) / 2, cy = (arc.args[1] + arc.args[3] - 1) / 2;
  EXPECT_EQ(cx, 100);
  EXPECT_EQ(cy, 100);
  EXPECT_NEAR(DirectionDegrees(cx, cy, arc.args[4], arc.args[5]), from, kDegreeSlack);
  EXPECT_NEAR(DirectionDegrees(cx, cy, arc.args[6], arc.args[7]), to, kDegreeSlack);
}

TEST(HitReadout, ArcsOnEachSideOfTheNormalWithTheirValues) {
  const scene::Scene s = Origin();
  RecordingCanvas canvas;
  canvas.Pen.Color = platform::clRed;
  canvas.Font.Size = 8;
  render::DrawHitReadout(s, canvas, Refraction(), '.');

  const auto rings = canvas.Only(CanvasCall::Ellipse);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].args, (std::vector<int>{95, 95, 106, 106}));
  const auto lines = canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  // The normal, horizontal through the hit.
  EXPECT_NEAR(lines[0].args[1], 100, kPixelSlack);
  EXPECT_NEAR(lines[0].args[3], 100, kPixelSlack);
  EXPECT_NEAR(std::abs(lines[0].args[2] - lines[0].args[0]), 120, kPixelSlack);
  // A stub of the leaving ray from the hit.
  EXPECT_EQ(lines[1].pen.Color, render::kExitColor);
  EXPECT_EQ(lines[1].args[0], 100);
  EXPECT_EQ(lines[1].args[1], 100);
  EXPECT_NEAR(DirectionDegrees(100, 100, lines[1].args[2], lines[1].args[3]), 19.47, 1.5);

  const auto arcs = canvas.Only(CanvasCall::Arc);
  ASSERT_EQ(arcs.size(), 2u);
  // Incidence: from the normal on the light's side to where the light came from.
  ExpectArc(arcs[0], 180, 210);
  EXPECT_EQ(arcs[0].pen.Color, render::kIncidenceColor);
  // Exit: from the normal on the far side to the leaving ray.
  ExpectArc(arcs[1], 0, 19.47);
  EXPECT_EQ(arcs[1].pen.Color, render::kExitColor);

  const auto labels = canvas.Only(CanvasCall::TextOut);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "\u03b81 = 30.00\u00b0");
  EXPECT_EQ(labels[1].text, "\u03b82 = 19.47\u00b0");
  EXPECT_LT(labels[0].args[0], 100);  // each label beside its own arc
  EXPECT_GT(labels[1].args[0], 100);

  EXPECT_EQ(canvas.Pen.Color, platform::clRed);
  EXPECT_EQ(canvas.Font.Size, 8);
}

TEST(HitReadout, AFaceShowsTheIndicesOnBothSides) {
  // Catches a readout of a face that showed the angles but not n1 and n2.
  optics::LedgerRow r = Refraction();
  r.NBefore = 1.33f;
  r.NAfter = 1.5f;
  RecordingCanvas canvas;
  render::DrawHitReadout(Origin(), canvas, r, ',');
  const auto labels = canvas.Only(CanvasCall::TextOut);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[1].text, "n1 = 1,3300, n2 = 1,5000");
  EXPECT_EQ(labels[1].font.Color, render::kIncidenceColor);
  // Beside the incidence label on the light's side, stacked on it away from
  // the hit, so neither covers the other.
  canvas.Font = labels[0].font;  // measured as drawn
  const int height = canvas.TextHeight(labels[0].text);
  EXPECT_LT(labels[1].args[0] + canvas.TextWidth(labels[1].text), 100);
  EXPECT_EQ(std::abs(labels[1].args[1] - labels[0].args[1]), height);
  EXPECT_GT(std::abs(labels[1].args[1] - 100), std::abs(labels[0].args[1] - 100));

  // A mirror's or a lens's readout has angles only.
  r.Event = optics::LedgerEvent::Reflection;
  RecordingCanvas mirror;
  render::DrawHitReadout(Origin(), mirror, r, '.');
  EXPECT_EQ(mirror.Only(CanvasCall::TextOut).size(), 2u);
}

TEST(HitReadout, AbsorbedHitHasNoExit) {
  optics::LedgerRow r = Refraction();
  r.Event = optics::LedgerEvent::Absorbed;
  r.Exit = optics::kNoValue;
  RecordingCanvas canvas;
  render::DrawHitReadout(Origin(), canvas, r, '.');
  EXPECT_EQ(canvas.Only(CanvasCall::Arc).size(), 1u);
  EXPECT_EQ(canvas.Only(CanvasCall::TextOut).size(), 1u);
  EXPECT_EQ(canvas.Only(CanvasCall::LineTo).size(), 1u) << "the normal, no leaving ray";
}

TEST(HitReadout, NormalIncidenceDrawsNoCircle) {
  // An arc whose end rays coincide would be a whole circle.
  optics::LedgerRow r = Refraction();
  r.Arriving = 0;
  r.Leaving = 0;
  r.Incidence = r.Exit = 0;
  RecordingCanvas canvas;
  render::DrawHitReadout(Origin(), canvas, r, ',');
  EXPECT_TRUE(canvas.Only(CanvasCall::Arc).empty());
  const auto labels = canvas.Only(CanvasCall::TextOut);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "\u03b81 = 0,00\u00b0");
}

TEST(HitReadout, ARayOfAWavelengthShowsItBelowTheOtherLabels) {
  struct Case {
    const char* name;
    bool face, final;
    size_t labels;  ///< the wavelength's is the last
  };
  for (const Case c : {Case{"at a face", true, false, 4}, Case{"at a mirror", false, false, 3},
                       Case{"where it leaves", false, true, 1}}) {
    SCOPED_TRACE(c.name);
    optics::LedgerRow r = Refraction();
    r.Wavelength = 486.1f;
    r.NBefore = 1, r.NAfter = 1.5f;
    if (!c.face) r.Event = optics::LedgerEvent::Reflection;
    if (c.final) r.Final = true, r.Event = optics::LedgerEvent::Left;
    RecordingCanvas canvas;
    render::DrawHitReadout(Origin(), canvas, r, ',');
    const auto labels = canvas.Only(CanvasCall::TextOut);
    ASSERT_EQ(labels.size(), c.labels);
    EXPECT_EQ(labels.back().text, "\u03bb = 486,1 nm");
    if (c.labels > 1) {
      // Stacked on the label before it (the indices, or the incidence), away from the hit.
      const CanvasCall& before = labels[labels.size() - 3];  // the exit label comes between
      canvas.Font = before.font;
      EXPECT_EQ(std::abs(labels.back().args[1] - before.args[1]), canvas.TextHeight(before.text));
    }
  }
  optics::LedgerRow rgb = Refraction();
  RecordingCanvas canvas;
  render::DrawHitReadout(Origin(), canvas, rgb, '.');
  EXPECT_EQ(canvas.Only(CanvasCall::TextOut).size(), 2u) << "an RGB ray has no wavelength label";
}

TEST(HitReadout, LastRowIsOnlyMarked) {
  optics::LedgerRow r = Refraction();
  r.Final = true;
  r.Event = optics::LedgerEvent::Left;
  RecordingCanvas canvas;
  render::DrawHitReadout(Origin(), canvas, r, '.');
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].op, CanvasCall::Ellipse);
}

}  // namespace
