// The surfaces of a run's table sorted into the cells of a square grid, so
// that a step tests only the surfaces whose boxes lie along its ray instead
// of all of them. The result is the nearest-hit search's, bit for bit.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "optics/ray_step.h"
#include "scene/workbench.h"

namespace optics {

class HitGrid {
 public:
  /// Sorts the first SegmentCount entries of wb.sim.Segments into the grid;
  /// the grid then answers for this table only, until it is built again.
  void Build(const scene::Workbench& wb);

  /// FindNearestHit(wb, r), exactly: the same surface and hit point.
  NearestHit FindNearest(const scene::Workbench& wb, const scene::TRayRec& r);

 private:
  bool TestEntry(const scene::Workbench& wb, const geometry::RayLine& line, int32_t k);
  bool Keep(int32_t k, float x, float y, float d);
  int64_t Cell(double v, double origin, int64_t cells) const;

  bool usable_ = false;
  double originX_ = 0, originY_ = 0, size_ = 1;  ///< experiment units
  int64_t columns_ = 0, rows_ = 0;
  std::vector<int32_t> first_;    ///< cell c holds entries_[first_[c] .. first_[c + 1])
  std::vector<int32_t> entries_;  ///< entry positions, by cell, each cell in table order
  std::vector<int32_t> always_;   ///< unbounded entries: tested at every step
  /// The arcs, tested at every step, with their circles worked out once.
  std::vector<std::pair<int32_t, StepArc>> arcs_;
  double margin_ = 0;  ///< slack for the rounding of cell boundaries
  // The search in progress.
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
  float best_ = 0;
  float limit_ = 0;  ///< what a test must reach: best_ or nearer, anything before a hit
  int32_t bestK_ = -1;
  float bestX_ = 0, bestY_ = 0;
  bool odd_ = false;  ///< a distance that is not a positive number: the plain search decides
};

}  // namespace optics
