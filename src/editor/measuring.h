// The measuring tool: a drag from one point to another reads the distance in
// experiment units and the direction in degrees, in the status bar's fourth
// panel and beside the line. The line is no part of the experiment: the
// window paints it over the surface (nothing is drawn into the picture, so
// the rays of a run stay), and it goes with the next press. With Shift the
// ends go to the nearest instrument point or hit point of the last run.
// Points are surface pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "optics/ray_images.h"
#include "optics/run_control.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

/// The measuring tool's code, after the beam's and the fan's.
inline constexpr int32_t tlMeasure = scene::kFirstToolCode + 2;

/// How near (pixels) the pointer must come to a point for Shift to take it.
inline constexpr double kPointSnapReach = 8;

/// The points Shift snaps to: every instrument's handle points, the centres
/// of spherical mirrors, and the hit points of the last run while the
/// experiment is still the one it ran.
std::vector<scene::PointD> SnapPoints(const scene::Workbench& wb);

/// The point of `points` nearest to (x, y) within `reach`, else (x, y).
scene::PointD SnapToPoint(const std::vector<scene::PointD>& points, double x, double y,
                          double reach);

/// A measurement in experiment units: the distance, and the direction in
/// degrees counter-clockwise from the experiment's x axis, in [0, 360).
struct Reading {
  double Distance = 0;
  double Degrees = 0;
};
Reading MeasureReading(const scene::Scene& s, scene::PointD from, scene::PointD to);

/// "100.00, 30.00°": what the window writes beside the line.
std::string ReadingLabel(const Reading& r, char decimalSeparator);
/// "Distance 100.00, direction 30.00°": the status bar's text.
std::string ReadingStatus(const Reading& r, char decimalSeparator);

/// A press of the measuring tool at (x, y): the line starts there (at the
/// nearest point with Shift, on the grid with Snap to Grid).
void StartMeasure(scene::Workbench& wb, platform::Shell& shell, int x, int y, bool shift);

/// A move while measuring: the line's end follows and the reading is shown.
/// False when no measurement is being dragged.
bool MeasureFeedback(scene::Workbench& wb, platform::Shell& shell, int x, int y, bool shift);

/// The release of a measurement: the line stays shown until the next press
/// (a click shows nothing). False when none was being dragged.
bool FinishMeasure(scene::Workbench& wb, platform::Shell& shell, int x, int y, bool shift);

/// The line goes (the next press, New or Open): nothing is shown any more.
void ClearMeasure(scene::Workbench& wb);

/// The hit points of the rays on show (the live picture's paths) for Shift
/// to snap to, in place of the last run's, while the experiment is as now.
void KeepHitPoints(scene::Workbench& wb, const std::vector<optics::LightPath>& paths);

/// Keeps the hit points of the window's runs for Shift to snap to.
class HitPointRecorder : public optics::RunObserver {
 public:
  explicit HitPointRecorder(scene::Workbench& wb) : wb_(wb) {}
  void RayLaunched(int32_t i, const scene::TRayRec& ray) override;
  void RayHit(int32_t i, const optics::Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override;
  void RayEnded(int32_t, optics::RayEnd) override {}

 private:
  scene::Workbench& wb_;
};

}  // namespace editor
