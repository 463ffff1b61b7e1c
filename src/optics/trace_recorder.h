// The observer that keeps a run as a TracedRun, and the hit record made of a
// step's report: what the ledger, the ray table, the inspector and the
// measuring tool read.
#pragma once

#include <cstdint>

#include "optics/ray_step.h"
#include "optics/run_control.h"
#include "optics/traced_run.h"

namespace optics {

/// The hit a step reported: `before` is the ray as the step began, `after`
/// as the rule left it (unchanged when absorbed).
Hit MakeHit(const StepReport& report, const scene::TSegmentRec& segment,
            const scene::TRayRec& before, const scene::TRayRec& after);

/// Keeps every ray's launch, pieces, hits and end. A new pass over the
/// lights (Run pressed during a slow run's wait) starts the record afresh.
class TraceRecorder : public RunObserver {
 public:
  void RunStarted() override;
  void RayLaunched(int32_t i, const scene::TRayRec& ray) override;
  void RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override;
  void RayEnded(int32_t i, RayEnd end) override;
  void RayPiece(int32_t i, const Piece& piece) override;

  const TracedRun& Run() const { return run_; }
  TracedRun TakeRun() { return std::move(run_); }
  /// The pieces recorded so far, of every ray.
  size_t PieceCount() const { return pieces_; }

 private:
  RayPath* PathOf(int32_t i);

  TracedRun run_;
  size_t pieces_ = 0;
};

}  // namespace optics
