// A prediction's first leg against the real ray's; see prediction_offset.h.
#include "optics/prediction_offset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "optics/ledger_text.h"

namespace optics {

namespace {

/// Distance (surface pixels) from (x, y) to the segment from (ax, ay) to (bx, by).
double DistanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

}  // namespace

std::optional<PredictionOffset> OffsetOfPrediction(const scene::Scene& s, const TracedRun& run,
                                                   double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return std::nullopt;
  std::optional<PredictionOffset> best;
  double nearest = 0;
  for (const RayPath& path : run.Rays) {
    const scene::TRayRec& ray = path.Launch;
    if (ray.SourceKind != scene::tlLight || ray.SourceIndex < 0 ||
        ray.SourceIndex >= s.Lights.Count) {
      continue;
    }
    const scene::TLightRec& light = s.Lights.Items[ray.SourceIndex];
    const double d = DistanceToSegment(x1, y1, light.X1, light.Y1, light.X2, light.Y2);
    if (best && !(d < nearest)) continue;  // the first of equally near lights
    nearest = d;
    // Both directions counter-clockwise as seen on the screen (y down).
    const double predicted = std::atan2(-(y2 - y1), x2 - x1);
    double turn =
        std::fmod(std::fabs(predicted - static_cast<double>(ray.Angle)), 2 * std::numbers::pi);
    if (turn > std::numbers::pi) turn = 2 * std::numbers::pi - turn;
    best = PredictionOffset{ray.SourceIndex, turn * 180 / std::numbers::pi};
  }
  return best;
}

std::string OffByText(double degrees, char decimalSeparator) {
  return "off by " + FixedDecimals(degrees, 1, decimalSeparator) + "\u00b0";
}

}  // namespace optics
