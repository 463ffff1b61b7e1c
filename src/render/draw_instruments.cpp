// The picture of each instrument kind. Points that the drawing names (a lens's
// midpoint and focal points, a mirror's pole and focal point, the plane
// mirror's hatch feet) are held as 32-bit floats like every stored value; the
// end points derived from them are computed in double and truncated once.
#include "render/draw_instruments.h"

#include <cmath>
#include <string>
#include <utility>

#include "geometry/plane_geometry.h"
#include "render/visible_text.h"
#include "scene/thick_lens.h"

namespace render {

namespace {

using geometry::kPi;
using geometry::ToPixel;

constexpr double kArrowLength = 10;
// Spherical-mirror hatch strokes: their spacing in radians, their length.
constexpr double kHatchStep = 0.2;
constexpr double kHatchLength = 10;
// Far more strokes than any arc of less than a full turn needs; a record read
// from a damaged file may carry angles millions of radians apart, and the
// strokes beyond a few hundred turns only repaint the same pixels.
constexpr int kMaxHatchStrokes = 20000;
// How far an absorber's hatch strokes reach to each side of it.
constexpr double kAbsorberHatch = 5;
/// How far a beam splitter's drawn plate reaches beside its segment, pixels.
constexpr double kSplitterPlate = 3;
/// Half the length of a detector's ticks across it, at its ends and between.
constexpr double kDetectorEndTick = 6;
constexpr double kDetectorTick = 3;
// A point source's ring and how far its spokes reach from its centre.
constexpr double kSourceRing = 4;
constexpr double kSourceSpoke = 14;
// How far an aperture's marks at the gap's edges reach to each side of it.
constexpr double kGapEdgeMark = 6;
// A protractor's ticks reach in from its rim: every degree, longer every
// five, longest every ten, where the number sits further in.
constexpr double kTickDegree = 4;
constexpr double kTickFive = 7;
constexpr double kTickTen = 10;
constexpr double kNumberInset = 20;
constexpr int kScaleFontSize = 8;

void Segment(platform::Canvas& c, double x1, double y1, double x2, double y2) {
  c.MoveTo(ToPixel(x1), ToPixel(y1));
  c.LineTo(ToPixel(x2), ToPixel(y2));
}

/// A stroke of arrowLength from P at angle b (screen offset (cos b, -sin b)).
void Stroke(platform::Canvas& c, float px, float py, double b) {
  Segment(c, px, py, px + kArrowLength * std::cos(b), py - kArrowLength * std::sin(b));
}

void Ellipse(platform::Canvas& c, double x1, double y1, double x2, double y2) {
  c.Ellipse(ToPixel(x1), ToPixel(y1), ToPixel(x2), ToPixel(y2));
}

/// A circle of radius 3 pixels around (x, y), as the focal points are marked.
void FocalCircle(platform::Canvas& c, float x, float y) {
  Ellipse(c, static_cast<double>(x) - 3, static_cast<double>(y) - 3, static_cast<double>(x) + 3,
          static_cast<double>(y) + 3);
}

/// Arrow strokes at angles k + spread and k - spread at P.
void StrokePair(platform::Canvas& c, float px, float py, float k, double spread) {
  Stroke(c, px, py, k + spread);
  Stroke(c, px, py, k - spread);
}

}  // namespace

void DrawLight(platform::Canvas& c, const scene::TLightRec& r) {
  c.Pen.Color = scene::LampColor(r.Spectrum, scene::ColorOf(r));
  Segment(c, r.X1, r.Y1, r.X2, r.Y2);
  const float k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2);
  StrokePair(c, r.X2, r.Y2, k, 5 * kPi / 6);
}

void DrawPointSource(platform::Canvas& c, const scene::TPointSourceRec& r) {
  c.Pen.Color = scene::LampColor(r.Spectrum, scene::ColorOf(r));
  c.Brush.Style = platform::BrushStyle::bsClear;
  const double x = r.CenterX, y = r.CenterY;
  Ellipse(c, x - kSourceRing, y - kSourceRing, x + kSourceRing, y + kSourceRing);
  const int32_t n = scene::SourceRayCount(r);
  const bool full = std::fabs(static_cast<double>(r.ToAngle) - r.FromAngle) >= 2 * kPi * (1 - 1e-7);
  const auto spoke = [&](double a) {
    const double ca = std::cos(a), sa = std::sin(a);
    Segment(c, x + kSourceRing * ca, y - kSourceRing * sa, x + kSourceSpoke * ca,
            y - kSourceSpoke * sa);
  };
  if (full) {
    for (int k = 0; k < 8; ++k) spoke(r.FromAngle + k * kPi / 4);
  } else {
    spoke(scene::SourceRayAngle(r, 0));
    spoke(scene::SourceRayAngle(r, n - 1));
  }
}

void DrawLine(platform::Canvas& c, const scene::TLineRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  Segment(c, r.X1, r.Y1, r.X2, r.Y2);
}

void DrawRemark(platform::Canvas& c, const scene::TRemarkRec& r) {
  c.Font.Color = scene::ColorOf(r);
  c.Font.Size = r.FontSize;
  c.Font.Name = r.FontName;
  const int x = ToPixel(r.X1);
  const std::string_view shown = VisibleText(c, x, r.Text);
  if (shown.size() == r.Text.size()) {
    c.TextOut(x, ToPixel(r.Y1), r.Text);
  } else {
    c.TextOut(x, ToPixel(r.Y1), std::string(shown));
  }
}

void DrawLens(platform::Canvas& c, const scene::TLensRec& r, bool converging) {
  c.Pen.Color = scene::ColorOf(r);
  Segment(c, r.X1, r.Y1, r.X2, r.Y2);
  // Converging: arrowheads pointing outwards; diverging: forks opening outwards.
  const double spread = converging ? 5 * kPi / 6 : kPi / 6;
  const float k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2);
  StrokePair(c, r.X2, r.Y2, k, spread);
  const float kBack = geometry::DirectionAngle(r.X2, r.Y2, r.X1, r.Y1);
  StrokePair(c, r.X1, r.Y1, kBack, spread);

  const double f = r.FocalLength;
  const float mx = static_cast<float>((static_cast<double>(r.X1) + r.X2) * 0.5);
  const float my = static_cast<float>((static_cast<double>(r.Y1) + r.Y2) * 0.5);
  const float axis = static_cast<float>(k + kPi / 2);
  const double ca = std::cos(static_cast<double>(axis));
  const double sa = std::sin(static_cast<double>(axis));
  FocalCircle(c, static_cast<float>(mx + f * ca), static_cast<float>(my - f * sa));
  FocalCircle(c, static_cast<float>(mx - f * ca), static_cast<float>(my + f * sa));

  c.Pen.Style = platform::PenStyle::psDashDot;
  Segment(c, mx + 2 * f * ca, my - 2 * f * sa, mx - 2 * f * ca, my + 2 * f * sa);
  c.Pen.Style = platform::PenStyle::psSolid;
}

void DrawSphereMirror(platform::Canvas& c, const scene::TSphereMirrorRec& r, bool concave) {
  c.Pen.Color = scene::ColorOf(r);
  const double cx = r.CenterX;
  const double cy = r.CenterY;
  const double rad = r.Radius;
  c.Arc(ToPixel(cx - rad), ToPixel(cy - rad), ToPixel(cx + rad), ToPixel(cy + rad),
        ToPixel(r.StartX), ToPixel(r.StartY), ToPixel(r.EndX), ToPixel(r.EndY));

  // Hatching from the start angle in float steps while below the end angle.
  const double outer = concave ? rad + kHatchLength : rad - kHatchLength;
  int strokes = 0;
  for (float t = r.StartAngle; t < r.EndAngle && strokes < kMaxHatchStrokes; ++strokes) {
    const double ct = std::cos(static_cast<double>(t));
    const double st = std::sin(static_cast<double>(t));
    Segment(c, cx + rad * ct, cy - rad * st, cx + outer * ct, cy - outer * st);
    const float next = static_cast<float>(t + kHatchStep);
    if (next == t) break;  // too large an angle for a float step to move it
    t = next;
  }

  // Pole and focal point, from the direction of the chord's midpoint.
  const float mx = static_cast<float>((static_cast<double>(r.StartX) + r.EndX) * 0.5);
  const float my = static_cast<float>((static_cast<double>(r.StartY) + r.EndY) * 0.5);
  const float k = geometry::DirectionAngle(r.CenterX, r.CenterY, mx, my);
  const float vx = static_cast<float>(cx + rad * std::cos(static_cast<double>(k)));
  const float vy = static_cast<float>(cy - rad * std::sin(static_cast<double>(k)));
  const float fx = static_cast<float>((static_cast<double>(vx) + cx) * 0.5);
  const float fy = static_cast<float>((static_cast<double>(vy) + cy) * 0.5);
  FocalCircle(c, fx, fy);
  Ellipse(c, cx - 1, cy - 1, cx + 1, cy + 1);

  // The axis: to the pole for a concave mirror; through the pole and half a
  // radius beyond it for a convex one.
  c.Pen.Style = platform::PenStyle::psDashDot;
  if (concave) {
    Segment(c, cx, cy, vx, vy);
  } else {
    Segment(c, cx, cy, 2.0 * vx - fx, 2.0 * vy - fy);
  }
  c.Pen.Style = platform::PenStyle::psSolid;
}

void DrawQuadrate(platform::Canvas& c, const scene::TQuadrateRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  c.Rectangle(ToPixel(r.X1), ToPixel(r.Y1), ToPixel(r.X2), ToPixel(r.Y2));
}

void DrawPlaneMirror(platform::Canvas& c, const scene::TPlaneMirrorRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  Segment(c, r.X1, r.Y1, r.X2, r.Y2);
  const float len = geometry::PointDistance(r.X1, r.Y1, r.X2, r.Y2);
  const float k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2);
  const double ck = std::cos(static_cast<double>(k));
  const double sk = std::sin(static_cast<double>(k));
  // Ten strokes at tenths of the length from the first end; none at the second.
  for (int i = 0; i < 10; ++i) {
    const double along = i * static_cast<double>(len) * 0.1;
    const float bx = static_cast<float>(r.X1 + along * ck);
    const float by = static_cast<float>(r.Y1 - along * sk);
    Stroke(c, bx, by, k + 3 * kPi / 4);
  }
}

void DrawBeamSplitter(platform::Canvas& c, const scene::TBeamSplitterRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  const float k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2);
  // The plate's second face lies kSplitterPlate pixels to the right of the
  // way from the first end to the second.
  const double ox = kSplitterPlate * std::sin(static_cast<double>(k));
  const double oy = kSplitterPlate * std::cos(static_cast<double>(k));
  Segment(c, r.X1, r.Y1, r.X2, r.Y2);
  Segment(c, r.X1 + ox, r.Y1 + oy, r.X2 + ox, r.Y2 + oy);
  Segment(c, r.X1, r.Y1, r.X1 + ox, r.Y1 + oy);
  Segment(c, r.X2, r.Y2, r.X2 + ox, r.Y2 + oy);
}

void DrawAbsorber(platform::Canvas& c, const scene::TPlaneMirrorRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  Segment(c, r.X1, r.Y1, r.X2, r.Y2);
  const float len = geometry::PointDistance(r.X1, r.Y1, r.X2, r.Y2);
  const float k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2);
  const double ck = std::cos(static_cast<double>(k));
  const double sk = std::sin(static_cast<double>(k));
  // Eleven slanted strokes through the segment, from end to end: both sides
  // absorb, so the hatching crosses to both, where a mirror's marks its back.
  const double dx = kAbsorberHatch * std::cos(static_cast<double>(k) + kPi / 4);
  const double dy = -kAbsorberHatch * std::sin(static_cast<double>(k) + kPi / 4);
  for (int i = 0; i <= 10; ++i) {
    const double along = i * static_cast<double>(len) * 0.1;
    const float bx = static_cast<float>(r.X1 + along * ck);
    const float by = static_cast<float>(r.Y1 - along * sk);
    Segment(c, bx - dx, by - dy, bx + dx, by + dy);
  }
}

void DrawDetector(platform::Canvas& c, const scene::TDetectorRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  Segment(c, r.X1, r.Y1, r.X2, r.Y2);
  const float len = geometry::PointDistance(r.X1, r.Y1, r.X2, r.Y2);
  const float k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2);
  const double ck = std::cos(static_cast<double>(k));
  const double sk = std::sin(static_cast<double>(k));
  // A ruler's ticks across the segment at tenths of its length, longer at
  // the ends: it measures along its length and is met from both sides.
  const double across = static_cast<double>(k) + kPi / 2;
  for (int i = 0; i <= 10; ++i) {
    const double along = i * static_cast<double>(len) * 0.1;
    const double reach = (i == 0 || i == 10) ? kDetectorEndTick : kDetectorTick;
    const double dx = reach * std::cos(across), dy = -reach * std::sin(across);
    const double bx = r.X1 + along * ck, by = r.Y1 - along * sk;
    Segment(c, bx - dx, by - dy, bx + dx, by + dy);
  }
}

void DrawAperture(platform::Canvas& c, const scene::TApertureRec& r) {
  // A screen's look on each side of the gap, and a mark across each edge.
  scene::TPlaneMirrorRec part;
  part.Red = r.Red, part.Green = r.Green, part.Blue = r.Blue;
  const scene::GapSpan gap = scene::GapSpanOf(r);
  const scene::ArcPoint a = scene::AlongAperture(r, gap.Start);
  const scene::ArcPoint b = scene::AlongAperture(r, gap.End);
  if (gap.Start > 0) {
    part.X1 = r.X1, part.Y1 = r.Y1;
    part.X2 = static_cast<float>(a.x), part.Y2 = static_cast<float>(a.y);
    DrawAbsorber(c, part);
  }
  if (gap.End < 1) {
    part.X1 = static_cast<float>(b.x), part.Y1 = static_cast<float>(b.y);
    part.X2 = r.X2, part.Y2 = r.Y2;
    DrawAbsorber(c, part);
  }
  c.Pen.Color = scene::ColorOf(r);
  const double k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2) + kPi / 2;
  const double nx = kGapEdgeMark * std::cos(k), ny = -kGapEdgeMark * std::sin(k);
  for (const scene::ArcPoint& e : {a, b}) Segment(c, e.x - nx, e.y - ny, e.x + nx, e.y + ny);
}

void DrawProtractor(platform::Canvas& c, const scene::TProtractorRec& r) {
  const platform::TColor color = scene::ColorOf(r);
  c.Pen.Color = color;
  c.Brush.Style = platform::BrushStyle::bsClear;
  const double cx = r.CenterX, cy = r.CenterY, rad = r.Radius;
  const scene::ArcPoint zero = scene::ZeroEndOf(r);
  const double ox = 2 * cx - zero.x, oy = 2 * cy - zero.y;
  // The half circle runs counter-clockwise from the zero end to 180 degrees.
  c.Arc(ToPixel(cx - rad), ToPixel(cy - rad), ToPixel(cx + rad), ToPixel(cy + rad), ToPixel(zero.x),
        ToPixel(zero.y), ToPixel(ox), ToPixel(oy));
  Segment(c, zero.x, zero.y, ox, oy);
  const platform::TFont font = c.Font;
  c.Font = platform::TFont{"MS Sans Serif", kScaleFontSize, color};
  for (int degree = 0; degree <= 180; ++degree) {
    const double a = static_cast<double>(r.Angle) + degree * kPi / 180;
    const double ca = std::cos(a), sa = -std::sin(a);
    const double length = degree % 10 == 0 ? kTickTen : degree % 5 == 0 ? kTickFive : kTickDegree;
    Segment(c, cx + rad * ca, cy + rad * sa, cx + (rad - length) * ca, cy + (rad - length) * sa);
    if (degree % 10 != 0) continue;
    // The number centred on its tick's line, inside the longest ticks.
    const std::string text = std::to_string(degree);
    const double tx = cx + (rad - kNumberInset) * ca, ty = cy + (rad - kNumberInset) * sa;
    c.TextOut(ToPixel(tx - c.TextWidth(text) / 2.0), ToPixel(ty - c.TextHeight(text) / 2.0), text);
  }
  c.Font = font;
}

void DrawIdealMirror(platform::Canvas& c, const scene::TLensRec& r) {
  scene::TPlaneMirrorRec flat;
  flat.X1 = r.X1, flat.Y1 = r.Y1, flat.X2 = r.X2, flat.Y2 = r.Y2;
  flat.Red = r.Red, flat.Green = r.Green, flat.Blue = r.Blue;
  DrawPlaneMirror(c, flat);

  // The reflecting face lies to the right of the direction from the first end
  // to the second; a converging mirror's focus is in front of it, a diverging
  // one's behind.
  const float k = geometry::DirectionAngle(r.X1, r.Y1, r.X2, r.Y2);
  const double front = static_cast<double>(k) - kPi / 2;
  const double f = r.FocalLength;
  const double ca = std::cos(front), sa = std::sin(front);
  const double mx = (static_cast<double>(r.X1) + r.X2) * 0.5;
  const double my = (static_cast<double>(r.Y1) + r.Y2) * 0.5;
  FocalCircle(c, static_cast<float>(mx + f * ca), static_cast<float>(my - f * sa));
  c.Pen.Style = platform::PenStyle::psDashDot;
  Segment(c, mx, my, mx + 2 * f * ca, my - 2 * f * sa);
  c.Pen.Style = platform::PenStyle::psSolid;
}

void DrawTriangle(platform::Canvas& c, const scene::TTriangleRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  c.MoveTo(ToPixel(r.X1), ToPixel(r.Y1));
  c.LineTo(ToPixel(r.X2), ToPixel(r.Y2));
  c.LineTo(ToPixel(r.X3), ToPixel(r.Y3));
  c.LineTo(ToPixel(r.X1), ToPixel(r.Y1));
}

void DrawPolygonGlass(platform::Canvas& c, const scene::TPolygonGlassRec& r) {
  if (r.Vertices.empty()) return;
  c.Pen.Color = scene::ColorOf(r);
  c.MoveTo(ToPixel(r.Vertices[0].X), ToPixel(r.Vertices[0].Y));
  for (size_t k = 1; k <= r.Vertices.size(); ++k) {
    const scene::VertexPoint& v = r.Vertices[k % r.Vertices.size()];
    c.LineTo(ToPixel(v.X), ToPixel(v.Y));
  }
}

void DrawCircleGlass(platform::Canvas& c, const scene::TCircleGlassRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  const double cx = r.CenterX, cy = r.CenterY, rad = r.Radius;
  // An arc that ends where it starts is the whole circle.
  c.Arc(ToPixel(cx - rad), ToPixel(cy - rad), ToPixel(cx + rad), ToPixel(cy + rad),
        ToPixel(cx + rad), ToPixel(cy), ToPixel(cx + rad), ToPixel(cy));
}

void DrawSemicircleGlass(platform::Canvas& c, const scene::TSemicircleGlassRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  const double cx = r.CenterX, cy = r.CenterY, rad = r.Radius;
  const scene::DiameterEnds ends = scene::DiameterOf(r);
  // The curved half runs counter-clockwise from the first end to the second.
  c.Arc(ToPixel(cx - rad), ToPixel(cy - rad), ToPixel(cx + rad), ToPixel(cy + rad),
        ToPixel(ends.First.x), ToPixel(ends.First.y), ToPixel(ends.Second.x),
        ToPixel(ends.Second.y));
  c.MoveTo(ToPixel(ends.First.x), ToPixel(ends.First.y));
  c.LineTo(ToPixel(ends.Second.x), ToPixel(ends.Second.y));
}

namespace {

/// The screen angle of (x, y) seen from (cx, cy), 0..2 pi.
double ScreenAngle(double cx, double cy, double x, double y) {
  const double a = std::atan2(cy - y, x - cx);
  return a < 0 ? a + 2 * kPi : a;
}

void DrawLensFace(platform::Canvas& c, const scene::LensFace& f) {
  if (f.Flat) {
    c.MoveTo(ToPixel(f.Top.x), ToPixel(f.Top.y));
    c.LineTo(ToPixel(f.Bottom.x), ToPixel(f.Bottom.y));
    return;
  }
  // The cap runs counter-clockwise from the end whose way round passes its
  // vertex.
  const double top = ScreenAngle(f.CenterX, f.CenterY, f.Top.x, f.Top.y);
  const double bottom = ScreenAngle(f.CenterX, f.CenterY, f.Bottom.x, f.Bottom.y);
  const double sweep = std::fmod(bottom - top + 4 * kPi, 2 * kPi);
  const double vertex = std::fmod(f.Facing - top + 4 * kPi, 2 * kPi);
  const bool fromTop = vertex <= sweep;
  const scene::ArcPoint& from = fromTop ? f.Top : f.Bottom;
  const scene::ArcPoint& to = fromTop ? f.Bottom : f.Top;
  const double rad = f.Radius;
  c.Arc(ToPixel(f.CenterX - rad), ToPixel(f.CenterY - rad), ToPixel(f.CenterX + rad),
        ToPixel(f.CenterY + rad), ToPixel(from.x), ToPixel(from.y), ToPixel(to.x), ToPixel(to.y));
}

}  // namespace

void DrawThickLens(platform::Canvas& c, const scene::TThickLensRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  const scene::LensFaces f = scene::FacesOf(r);
  DrawLensFace(c, f.First);
  DrawLensFace(c, f.Second);
  for (const auto& [from, to] :
       {std::pair{f.First.Top, f.Second.Top}, std::pair{f.First.Bottom, f.Second.Bottom}}) {
    c.MoveTo(ToPixel(from.x), ToPixel(from.y));
    c.LineTo(ToPixel(to.x), ToPixel(to.y));
  }
}

void DrawParabolaCurve(platform::Canvas& c, const scene::TParabolicMirrorRec& r, double dx,
                       double dy) {
  const double half = static_cast<double>(r.Aperture) / 2;
  for (int i = 0; i <= kParabolaPieces; ++i) {
    const scene::ArcPoint p = scene::ParabolaPoint(r, -half + 2 * half * i / kParabolaPieces);
    if (i == 0) {
      c.MoveTo(ToPixel(p.x + dx), ToPixel(p.y + dy));
    } else {
      c.LineTo(ToPixel(p.x + dx), ToPixel(p.y + dy));
    }
  }
}

void DrawParabolicMirror(platform::Canvas& c, const scene::TParabolicMirrorRec& r) {
  c.Pen.Color = scene::ColorOf(r);
  c.Brush.Style = platform::BrushStyle::bsClear;
  DrawParabolaCurve(c, r);
  // The back (away from the focus) hatched as a spherical mirror's is: eleven
  // strokes along the outward normal, which at w across the axis runs along
  // -axis + w / (2 f) across it.
  const double half = static_cast<double>(r.Aperture) / 2, f = r.FocalLength;
  const double a = r.AxisAngle;
  const double ax = std::cos(a), ay = -std::sin(a);  // surface y runs down
  const double lx = -ay, ly = ax;                    // a quarter turn counter-clockwise
  for (int i = 0; i <= 10 && f > 0; ++i) {
    const double w = -half + 2 * half * i / 10;
    const scene::ArcPoint p = scene::ParabolaPoint(r, w);
    const double nu = -1, nw = w / (2 * f);
    const double len = std::hypot(nu, nw);
    const double ox = (nu * ax + nw * lx) / len, oy = (nu * ay + nw * ly) / len;
    Segment(c, p.x, p.y, p.x + kHatchLength * ox, p.y + kHatchLength * oy);
  }
  const scene::ArcPoint focus = scene::FocusOf(r);
  FocalCircle(c, static_cast<float>(focus.x), static_cast<float>(focus.y));
  c.Pen.Style = platform::PenStyle::psDashDot;
  Segment(c, r.VertexX, r.VertexY, focus.x, focus.y);
  c.Pen.Style = platform::PenStyle::psSolid;
}

void DrawHandle(platform::Canvas& c, float x, float y) {
  c.Rectangle(ToPixel(static_cast<double>(x) - 5), ToPixel(static_cast<double>(y) - 5),
              ToPixel(static_cast<double>(x) + 5), ToPixel(static_cast<double>(y) + 5));
}

namespace {

template <class Rec>
void SegmentHandles(platform::Canvas& c, const Rec& r) {
  DrawHandle(c, r.X1, r.Y1);
  DrawHandle(c, r.X2, r.Y2);
}

template <class Rec>
void BoxHandles(platform::Canvas& c, const Rec& r) {
  DrawHandle(c, r.X1, r.Y1);
  DrawHandle(c, r.X1, r.Y2);
  DrawHandle(c, r.X2, r.Y1);
  DrawHandle(c, r.X2, r.Y2);
}

}  // namespace

void DrawHandles(platform::Canvas& c, const scene::TLightRec& r) {
  SegmentHandles(c, r);
}
void DrawHandles(platform::Canvas& c, const scene::TLensRec& r) {
  SegmentHandles(c, r);
}
void DrawHandles(platform::Canvas& c, const scene::TPlaneMirrorRec& r) {
  SegmentHandles(c, r);
}
void DrawHandles(platform::Canvas& c, const scene::TBeamSplitterRec& r) {
  SegmentHandles(c, r);
}
void DrawHandles(platform::Canvas& c, const scene::TQuadrateRec& r) {
  BoxHandles(c, r);
}
void DrawHandles(platform::Canvas& c, const scene::TRemarkRec& r) {
  BoxHandles(c, r);
}

void DrawHandles(platform::Canvas& c, const scene::TTriangleRec& r) {
  DrawHandle(c, r.X1, r.Y1);
  DrawHandle(c, r.X2, r.Y2);
  DrawHandle(c, r.X3, r.Y3);
}

void DrawHandles(platform::Canvas& c, const scene::TApertureRec& r) {
  SegmentHandles(c, r);
  DrawHandle(c, r.GapX, r.GapY);
}

void DrawHandles(platform::Canvas& c, const scene::TDetectorRec& r) {
  SegmentHandles(c, r);
}

/// The centre, which moves it, and the zero end, which turns and sizes it.
/// Every point of the path.
void DrawHandles(platform::Canvas& c, const scene::TPredictionRec& r) {
  for (const scene::VertexPoint& v : r.Vertices) DrawHandle(c, v.X, v.Y);
}

void DrawHandles(platform::Canvas& c, const scene::TProtractorRec& r) {
  const scene::ArcPoint zero = scene::ZeroEndOf(r);
  DrawHandle(c, r.CenterX, r.CenterY);
  DrawHandle(c, static_cast<float>(zero.x), static_cast<float>(zero.y));
}

void DrawHandles(platform::Canvas& c, const scene::TPointSourceRec& r) {
  DrawHandle(c, r.CenterX, r.CenterY);
}

void DrawHandles(platform::Canvas& c, const scene::TSphereMirrorRec& r) {
  DrawHandle(c, r.StartX, r.StartY);
  DrawHandle(c, r.EndX, r.EndY);
}

/// The centre, which moves the circle, and the point of its rim on the
/// right, which sets its radius.
void DrawHandles(platform::Canvas& c, const scene::TCircleGlassRec& r) {
  DrawHandle(c, r.CenterX, r.CenterY);
  DrawHandle(c, static_cast<float>(static_cast<double>(r.CenterX) + r.Radius), r.CenterY);
}

/// The two ends of the flat face.
void DrawHandles(platform::Canvas& c, const scene::TSemicircleGlassRec& r) {
  const scene::DiameterEnds ends = scene::DiameterOf(r);
  DrawHandle(c, static_cast<float>(ends.First.x), static_cast<float>(ends.First.y));
  DrawHandle(c, static_cast<float>(ends.Second.x), static_cast<float>(ends.Second.y));
}

/// The centre, the axis's handle and the rim's.
void DrawHandles(platform::Canvas& c, const scene::TThickLensRec& r) {
  for (const scene::ArcPoint& p : scene::LensHandlesOf(r)) {
    DrawHandle(c, static_cast<float>(p.x), static_cast<float>(p.y));
  }
}

void DrawInstrument(platform::Canvas& c, const scene::TThickLensRec& r, const scene::KindFacts&) {
  DrawThickLens(c, r);
}

/// The vertex, the focus and the rim's two ends.
void DrawHandles(platform::Canvas& c, const scene::TParabolicMirrorRec& r) {
  const scene::ArcPoint focus = scene::FocusOf(r);
  const scene::RimEnds rim = scene::RimOf(r);
  DrawHandle(c, r.VertexX, r.VertexY);
  DrawHandle(c, static_cast<float>(focus.x), static_cast<float>(focus.y));
  DrawHandle(c, static_cast<float>(rim.First.x), static_cast<float>(rim.First.y));
  DrawHandle(c, static_cast<float>(rim.Second.x), static_cast<float>(rim.Second.y));
}

void DrawInstrument(platform::Canvas& c, const scene::TParabolicMirrorRec& r,
                    const scene::KindFacts&) {
  DrawParabolicMirror(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TSemicircleGlassRec& r,
                    const scene::KindFacts&) {
  DrawSemicircleGlass(c, r);
}

/// Every vertex.
void DrawHandles(platform::Canvas& c, const scene::TPolygonGlassRec& r) {
  for (const scene::VertexPoint& v : r.Vertices) DrawHandle(c, v.X, v.Y);
}

void DrawInstrument(platform::Canvas& c, const scene::TPolygonGlassRec& r,
                    const scene::KindFacts&) {
  DrawPolygonGlass(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TCircleGlassRec& r, const scene::KindFacts&) {
  DrawCircleGlass(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TLightRec& r, const scene::KindFacts&) {
  DrawLight(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TQuadrateRec& r, const scene::KindFacts&) {
  DrawQuadrate(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TTriangleRec& r, const scene::KindFacts&) {
  DrawTriangle(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TLensRec& r, const scene::KindFacts& facts) {
  if (facts.optics == scene::Optics::Mirror) {
    DrawIdealMirror(c, r);
  } else {
    DrawLens(c, r, facts.converging);
  }
}

void DrawInstrument(platform::Canvas& c, const scene::TSphereMirrorRec& r,
                    const scene::KindFacts& facts) {
  DrawSphereMirror(c, r, facts.converging);
}

void DrawInstrument(platform::Canvas& c, const scene::TPlaneMirrorRec& r,
                    const scene::KindFacts& facts) {
  if (facts.optics == scene::Optics::Mirror) {
    DrawPlaneMirror(c, r);
  } else if (facts.optics == scene::Optics::Absorber) {
    DrawAbsorber(c, r);
  } else {
    DrawLine(c, r);
  }
}

void DrawInstrument(platform::Canvas& c, const scene::TBeamSplitterRec& r,
                    const scene::KindFacts&) {
  DrawBeamSplitter(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TDetectorRec& r, const scene::KindFacts&) {
  DrawDetector(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TApertureRec& r, const scene::KindFacts&) {
  DrawAperture(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TPredictionRec& r, const scene::KindFacts&) {
  if (r.Vertices.empty()) return;
  // Dotted, as a guess is told from a traced ray; the paper palette keeps a
  // dotted figure of the scene in its own colour.
  c.Pen.Color = scene::ColorOf(r);
  c.Pen.Style = platform::PenStyle::psDot;
  c.MoveTo(ToPixel(r.Vertices[0].X), ToPixel(r.Vertices[0].Y));
  for (size_t k = 1; k < r.Vertices.size(); ++k) {
    c.LineTo(ToPixel(r.Vertices[k].X), ToPixel(r.Vertices[k].Y));
  }
  c.Pen.Style = platform::PenStyle::psSolid;
}

void DrawInstrument(platform::Canvas& c, const scene::TProtractorRec& r, const scene::KindFacts&) {
  DrawProtractor(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TPointSourceRec& r, const scene::KindFacts&) {
  DrawPointSource(c, r);
}

void DrawInstrument(platform::Canvas& c, const scene::TRemarkRec& r, const scene::KindFacts&) {
  DrawRemark(c, r);
}

}  // namespace render
