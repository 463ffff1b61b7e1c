// The measuring tool; see measuring.h.
#include "editor/measuring.h"

#include <charconv>
#include <cmath>

#include "editor/record_shapes.h"
#include "geometry/snapping.h"

namespace editor {

namespace {

using scene::PointD;
using scene::Workbench;

/// Where a measurement's end goes for the pointer at (x, y).
PointD MeasurePoint(const Workbench& wb, int x, int y, bool shift) {
  const scene::Measurement& m = wb.editing.Measure;
  if (shift) {
    const PointD p = SnapToPoint(m.Snaps, x, y, kPointSnapReach);
    if (p != PointD{static_cast<double>(x), static_cast<double>(y)}) return p;
  }
  if (wb.scene.SnapToGrid) {
    const geometry::GridPoint g = geometry::SnapToGrid(wb.scene, x, y);
    return {static_cast<double>(g.x), static_cast<double>(g.y)};
  }
  return {static_cast<double>(x), static_cast<double>(y)};
}

/// A number with two decimals and the user's separator.
std::string TwoDecimals(double v, char sep) {
  // to_chars, unlike printf, is the same in every locale.
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2).ptr;
  std::string s(text, end);
  if (s == "-0.00") s = "0.00";
  for (char& c : s) {
    if (c == '.') c = sep;
  }
  return s;
}

void ShowReading(Workbench& wb, platform::Shell& shell) {
  const scene::Measurement& m = wb.editing.Measure;
  shell.SetStatusText(
      3, ReadingStatus(MeasureReading(wb.scene, m.From, m.To), shell.DecimalSeparator()));
  wb.editing.StatusNote = true;
}

}  // namespace

std::vector<PointD> SnapPoints(const Workbench& wb) {
  std::vector<PointD> points;
  const scene::Scene& s = wb.scene;
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts&) {
    for (int32_t i = 0; i < std::min(list.Count, scene::kMaxPerKind); ++i) {
      const auto& rec = list.Items[i];
      const Marks marks = MarksOf(rec);
      for (int k = 0; k < marks.count; ++k) points.push_back({marks.p[k].x, marks.p[k].y});
      if constexpr (kIsSphereMirror<std::decay_t<decltype(rec)>>) {
        points.push_back({rec.CenterX, rec.CenterY});
      }
    }
  });
  const scene::RunHitPoints& hits = wb.editing.Hits;
  if (!hits.Points.empty() && scene::TakeExperiment(s) == hits.Of) {
    points.insert(points.end(), hits.Points.begin(), hits.Points.end());
  }
  return points;
}

PointD SnapToPoint(const std::vector<PointD>& points, double x, double y, double reach) {
  PointD best{x, y};
  double nearest = reach;
  for (const PointD& p : points) {
    const double d = std::hypot(p.x - x, p.y - y);
    if (d <= nearest) {
      nearest = d;
      best = p;
    }
  }
  return best;
}

Reading MeasureReading(const scene::Scene& s, PointD from, PointD to) {
  const double du = scene::ToExperimentX(s, to.x) - scene::ToExperimentX(s, from.x);
  const double dv = scene::ToExperimentY(s, to.y) - scene::ToExperimentY(s, from.y);
  Reading r;
  r.Distance = std::hypot(du, dv);
  double degrees = r.Distance > 0 ? std::atan2(dv, du) * 180 / 3.141592653589793 : 0;
  if (degrees < 0) degrees += 360;
  // What shows as 360.00 is a hair below the x axis: it reads 0.00.
  if (std::round(degrees * 100) >= 36000) degrees = 0;
  r.Degrees = degrees;
  return r;
}

std::string ReadingLabel(const Reading& r, char sep) {
  return TwoDecimals(r.Distance, sep) + ", " + TwoDecimals(r.Degrees, sep) + "\u00b0";
}

std::string ReadingStatus(const Reading& r, char sep) {
  return "Distance " + TwoDecimals(r.Distance, sep) + ", direction " + TwoDecimals(r.Degrees, sep) +
         "\u00b0";
}

void StartMeasure(Workbench& wb, platform::Shell& shell, int x, int y, bool shift) {
  scene::Measurement& m = wb.editing.Measure;
  m = {};
  m.Snaps = SnapPoints(wb);
  m.Dragging = true;
  m.From = m.To = MeasurePoint(wb, x, y, shift);
  ShowReading(wb, shell);
}

bool MeasureFeedback(Workbench& wb, platform::Shell& shell, int x, int y, bool shift) {
  scene::Measurement& m = wb.editing.Measure;
  if (!m.Dragging) return false;
  m.To = MeasurePoint(wb, x, y, shift);
  ShowReading(wb, shell);
  return true;
}

bool FinishMeasure(Workbench& wb, platform::Shell& shell, int x, int y, bool shift) {
  scene::Measurement& m = wb.editing.Measure;
  if (!m.Dragging) return false;
  m.To = MeasurePoint(wb, x, y, shift);
  m.Dragging = false;
  m.Snaps.clear();
  m.Shown = m.To != m.From;
  ShowReading(wb, shell);
  return true;
}

void ClearMeasure(Workbench& wb) {
  wb.editing.Measure = {};
}

void KeepHitPoints(scene::Workbench& wb, const std::vector<optics::LightPath>& paths) {
  scene::RunHitPoints& hits = wb.editing.Hits;
  hits.Points.clear();
  hits.Of = scene::TakeExperiment(wb.scene);
  for (const optics::LightPath& path : paths) {
    for (const optics::PathHit& hit : path.Hits) {
      hits.Points.push_back(
          {scene::ToSurfaceX(wb.scene, hit.X), scene::ToSurfaceY(wb.scene, hit.Y)});
    }
  }
}

void HitPointRecorder::RayLaunched(int32_t i, const scene::TRayRec&) {
  if (i != 0) return;
  // A fresh pass of the run: its hits replace the last run's.
  wb_.editing.Hits.Points.clear();
  wb_.editing.Hits.Of = scene::TakeExperiment(wb_.scene);
}

void HitPointRecorder::RayHit(int32_t, const optics::Hit& hit, const scene::TSegmentRec&,
                              const scene::TRayRec&) {
  wb_.editing.Hits.Points.push_back(
      {scene::ToSurfaceX(wb_.scene, hit.X), scene::ToSurfaceY(wb_.scene, hit.Y)});
}

}  // namespace editor
