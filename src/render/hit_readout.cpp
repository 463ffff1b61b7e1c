// Drawing a ledger row's readout. Angles are experiment radians, counter-
// clockwise as seen on the screen, so the surface offset of direction a is
// (cos a, -sin a) at any scale.
#include "render/hit_readout.h"

#include <cmath>

#include "geometry/plane_geometry.h"
#include "optics/ledger_text.h"

namespace render {

namespace {

constexpr int kRingRadius = 5;
constexpr double kNormalPixels = 60;
constexpr double kIncidenceRadius = 26;
constexpr double kExitRadius = 38;
constexpr double kLabelGap = 6;
/// An arc narrower than this (radians, about half a degree) is not drawn: its
/// end rays could fall on the same pixel, which draws the whole circle.
constexpr double kNarrowestArc = 0.009;
/// The arc's end rays are given by points this far out, well apart.
constexpr double kRayPointPixels = 1000;
constexpr int kLabelFontSize = 10;

int Truncated(double v) {
  return geometry::ToPixel(v);
}

/// The normal's direction on the same side of the surface as `direction`.
double NormalOnSideOf(double normal, double direction) {
  return std::cos(direction - normal) >= 0 ? normal : normal + geometry::kPi;
}

/// Where a label was drawn (surface pixels): its box's left, top, width and
/// height.
struct LabelBox {
  int Left, Top, Width, Height;
};

/// Draws `label` in `color` on black with its box's left (or, when
/// `leftward`, right) edge at x and its top (or, when `upward`, bottom) at y.
LabelBox DrawLabel(platform::Canvas& canvas, double x, double y, bool leftward, bool upward,
                   platform::TColor color, const std::string& label) {
  canvas.Font = platform::TFont{"MS Sans Serif", kLabelFontSize, color};
  const int w = canvas.TextWidth(label);
  const int h = canvas.TextHeight(label);
  const int left = Truncated(leftward ? x - w : x);
  const int top = Truncated(upward ? y - h : y);
  canvas.Brush.Color = platform::clBlack;
  canvas.Brush.Style = platform::BrushStyle::bsSolid;
  canvas.TextOut(left, top, label);
  return {left, top, w, h};
}

/// The arc between directions a and b round (x, y), the short way, and its
/// label outside the arc's middle.
LabelBox DrawAngle(platform::Canvas& canvas, int x, int y, double a, double b, double radius,
                   platform::TColor color, const std::string& label) {
  const double sweep = std::remainder(b - a, geometry::kTwoPi);
  canvas.Pen.Color = color;
  if (std::fabs(sweep) >= kNarrowestArc) {
    const double from = sweep > 0 ? a : b;
    const double to = sweep > 0 ? b : a;
    const int r = static_cast<int>(radius);
    canvas.Brush.Style = platform::BrushStyle::bsClear;
    canvas.Arc(x - r, y - r, x + r + 1, y + r + 1, Truncated(x + kRayPointPixels * std::cos(from)),
               Truncated(y - kRayPointPixels * std::sin(from)),
               Truncated(x + kRayPointPixels * std::cos(to)),
               Truncated(y - kRayPointPixels * std::sin(to)));
  }
  const double mid = a + sweep / 2;
  const double c = std::cos(mid), s = -std::sin(mid);
  // The label's box has a corner just outside the arc's middle and lies in
  // the quarter the middle points into, clear of the arc and the normal.
  return DrawLabel(canvas, x + (radius + kLabelGap) * c, y + (radius + kLabelGap) * s, c < 0, s < 0,
                   color, label);
}

}  // namespace

std::string AngleLabel(int number, double degrees, char decimalSeparator) {
  return "\u03b8" + std::to_string(number) + " = " +
         optics::FixedDecimals(degrees, 2, decimalSeparator) + "\u00b0";
}

std::string IndexLabel(float nBefore, float nAfter, char decimalSeparator) {
  return "n1 = " + optics::FixedDecimals(nBefore, 4, decimalSeparator) +
         ", n2 = " + optics::FixedDecimals(nAfter, 4, decimalSeparator);
}

std::string WavelengthLabel(float nanometres, char decimalSeparator) {
  return "\u03bb = " + optics::FixedDecimals(nanometres, 1, decimalSeparator) + " nm";
}

void SurfacePixel(const scene::Scene& s, float u, float v, int& x, int& y) {
  x = geometry::ToPixel(static_cast<float>(scene::ToSurfaceX(s, u)));
  y = geometry::ToPixel(static_cast<float>(scene::ToSurfaceY(s, v)));
}

void DrawHitReadout(const scene::Scene& s, platform::Canvas& canvas, const optics::LedgerRow& row,
                    char decimalSeparator) {
  const platform::TPen pen = canvas.Pen;
  const platform::TBrush brush = canvas.Brush;
  const platform::TFont font = canvas.Font;

  int x, y;
  SurfacePixel(s, row.X, row.Y, x, y);
  canvas.Pen =
      platform::TPen{kReadoutMarkColor, platform::PenStyle::psSolid, platform::PenMode::pmCopy};
  canvas.Brush.Style = platform::BrushStyle::bsClear;
  canvas.Ellipse(x - kRingRadius, y - kRingRadius, x + kRingRadius + 1, y + kRingRadius + 1);

  const bool coloured = row.Wavelength > 0 && std::isfinite(row.Wavelength);
  // Where the wavelength's label goes: below the last label stacked on the
  // incidence label, or beside the ring of a last row.
  LabelBox stack{x + kRingRadius + 2, y - kRingRadius, 0, 0};
  bool upward = true, leftward = false;
  if (!row.Final) {
    const double n = row.Normal;
    canvas.MoveTo(Truncated(x + kNormalPixels * std::cos(n)),
                  Truncated(y - kNormalPixels * std::sin(n)));
    canvas.LineTo(Truncated(x - kNormalPixels * std::cos(n)),
                  Truncated(y + kNormalPixels * std::sin(n)));

    // The arriving ray is measured where it came from: against its reverse.
    const double back = static_cast<double>(row.Arriving) + geometry::kPi;
    const LabelBox incidence =
        DrawAngle(canvas, x, y, NormalOnSideOf(n, back), back, kIncidenceRadius, kIncidenceColor,
                  AngleLabel(1, row.Incidence, decimalSeparator));
    const bool face = row.Event == optics::LedgerEvent::Refraction ||
                      row.Event == optics::LedgerEvent::TotalReflection;
    upward = incidence.Top < y;
    leftward = incidence.Left < x;
    stack = incidence;
    if (face && std::isfinite(row.NBefore) && std::isfinite(row.NAfter)) {
      // Stacked on the incidence label, further from the hit.
      stack = DrawLabel(canvas, leftward ? stack.Left + stack.Width : stack.Left,
                        upward ? stack.Top : stack.Top + stack.Height, leftward, upward,
                        kIncidenceColor, IndexLabel(row.NBefore, row.NAfter, decimalSeparator));
    }
    if (std::isfinite(row.Exit)) {
      // The leaving ray may not be drawn yet (stepping shows the trace up to
      // this hit), so a stub of it shows which side the exit angle measures.
      const double out = row.Leaving;
      canvas.Pen.Color = kExitColor;
      canvas.MoveTo(x, y);
      canvas.LineTo(Truncated(x + kNormalPixels * std::cos(out)),
                    Truncated(y - kNormalPixels * std::sin(out)));
      DrawAngle(canvas, x, y, NormalOnSideOf(n, out), out, kExitRadius, kExitColor,
                AngleLabel(2, row.Exit, decimalSeparator));
    }
  }
  if (coloured) {
    DrawLabel(canvas, leftward ? stack.Left + stack.Width : stack.Left,
              upward ? stack.Top : stack.Top + stack.Height, leftward, upward, kReadoutMarkColor,
              WavelengthLabel(row.Wavelength, decimalSeparator));
  }

  canvas.Pen = pen;
  canvas.Brush = brush;
  canvas.Font = font;
}

}  // namespace render
