// The detectors' totals on the picture; see detector_totals.h.
#include "render/detector_totals.h"

#include <cmath>
#include <cstdio>

#include "geometry/plane_geometry.h"

namespace render {

namespace {

constexpr int kTotalFontSize = 8;
/// How far the text's corner stands off the detector's middle (pixels).
constexpr double kTotalGap = 8;
/// A detector further off the surface than this (pixels) is skipped, so that
/// its pixel arithmetic stays within int.
constexpr double kFarOff = 1e6;

}  // namespace

std::string DetectorTotalText(double total, char decimalSeparator) {
  char text[64];
  std::snprintf(text, sizeof text, "P = %.3f", std::isfinite(total) ? total : 0.0);
  std::string out = text;
  for (char& ch : out) {
    if (ch == '.') ch = decimalSeparator;
  }
  return out;
}

void DrawDetectorTotals(platform::Canvas& canvas, const scene::Scene& s,
                        const std::vector<optics::DetectorReading>& readings,
                        char decimalSeparator) {
  const platform::TPen pen = canvas.Pen;
  const platform::TBrush brush = canvas.Brush;
  const platform::TFont font = canvas.Font;
  for (const optics::DetectorReading& r : readings) {
    if (r.Index < 0 || r.Index >= s.Detectors.Count) continue;
    const scene::TDetectorRec& d = s.Detectors.Items[r.Index];
    const double mx = (static_cast<double>(d.X1) + d.X2) / 2;
    const double my = (static_cast<double>(d.Y1) + d.Y2) / 2;
    const double k = geometry::DirectionAngle(d.X1, d.Y1, d.X2, d.Y2);
    const double x = mx + kTotalGap * std::cos(k + geometry::kHalfPi);
    const double y = my - kTotalGap * std::sin(k + geometry::kHalfPi);
    if (!(std::fabs(x) < kFarOff && std::fabs(y) < kFarOff)) continue;
    platform::TFont f;
    f.Size = kTotalFontSize;
    f.Color = scene::ColorOf(d);
    canvas.Font = f;
    canvas.Brush.Style = platform::BrushStyle::bsClear;
    canvas.TextOut(geometry::ToPixel(x), geometry::ToPixel(y),
                   DetectorTotalText(r.Total, decimalSeparator));
  }
  canvas.Pen = pen;
  canvas.Brush = brush;
  canvas.Font = font;
}

}  // namespace render
