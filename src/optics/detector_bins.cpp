// The detectors' bins from a run's hits; see detector_bins.h.
#include "optics/detector_bins.h"

#include <algorithm>
#include <cmath>

#include "optics/ledger_text.h"

namespace optics {

double DetectorReading::BinMiddle(size_t k) const {
  return Bins.empty() ? 0.0 : (static_cast<double>(k) + 0.5) * Length / Bins.size();
}

std::vector<DetectorReading> ReadDetectors(const scene::Scene& s,
                                           const std::vector<LightPath>& paths) {
  const int32_t count = std::clamp<int32_t>(s.Detectors.Count, 0, scene::kMaxPerKind);
  std::vector<DetectorReading> readings(static_cast<size_t>(count));
  // Each detector's first end and unit direction in experiment coordinates.
  struct Frame {
    double x, y, ux, uy;
  };
  std::vector<Frame> frames(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const scene::TDetectorRec& d = s.Detectors.Items[i];
    DetectorReading& r = readings[static_cast<size_t>(i)];
    r.Index = i;
    r.Bins.assign(static_cast<size_t>(scene::DetectorBinCount(d)), 0.0);
    const double x1 = scene::ToExperimentX(s, d.X1), y1 = scene::ToExperimentY(s, d.Y1);
    const double x2 = scene::ToExperimentX(s, d.X2), y2 = scene::ToExperimentY(s, d.Y2);
    r.Length = std::hypot(x2 - x1, y2 - y1);
    const double len = r.Length > 0 ? r.Length : 1;
    frames[static_cast<size_t>(i)] = {x1, y1, (x2 - x1) / len, (y2 - y1) / len};
  }
  for (const LightPath& path : paths) {
    for (const PathHit& hit : path.Hits) {
      if (hit.Kind != scene::tlDetector || hit.Index < 0 || hit.Index >= count) continue;
      DetectorReading& r = readings[static_cast<size_t>(hit.Index)];
      const Frame& f = frames[static_cast<size_t>(hit.Index)];
      const double along = (hit.X - f.x) * f.ux + (hit.Y - f.y) * f.uy;
      const double share = r.Length > 0 ? along / r.Length : 0;
      const double n = static_cast<double>(r.Bins.size());
      const size_t k = static_cast<size_t>(std::clamp(std::floor(share * n), 0.0, n - 1));
      r.Bins[k] += hit.Power;
      r.Total += hit.Power;
    }
  }
  return readings;
}

std::vector<DetectorReading> ReadDetectors(const scene::Scene& s, const TracedRun& run) {
  std::vector<LightPath> paths(run.Rays.size());
  for (size_t i = 0; i < run.Rays.size(); ++i) {
    for (const Hit& hit : run.Rays[i].Hits) {
      if (hit.Event != HitEvent::Detected) continue;
      PathHit p;
      p.Kind = hit.Kind;
      p.Index = hit.Index;
      p.X = hit.X;
      p.Y = hit.Y;
      p.Angle = hit.Leaving;
      p.Power = hit.Power;
      paths[i].Hits.push_back(p);
    }
  }
  return ReadDetectors(s, paths);
}

std::string DetectorCsv(const std::vector<DetectorReading>& readings) {
  std::string out = kDetectorCsvHeader;
  out += '\n';
  for (const DetectorReading& r : readings) {
    const std::string name = "detector " + std::to_string(r.Index + 1);
    for (size_t k = 0; k < r.Bins.size(); ++k) {
      out += name;
      out += ',';
      out += std::to_string(k + 1);
      out += ',';
      out += ShortestDecimal(r.BinMiddle(k));
      out += ',';
      out += ShortestDecimal(r.Bins[k]);
      out += '\n';
    }
  }
  return out;
}

}  // namespace optics
