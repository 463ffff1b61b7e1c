// Run, Stop, Pause and Slow, and the protection of a run that waits in slow
// mode while other commands run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "optics/ray_step.h"
#include "optics/traced_run.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace optics {

/// Hits after which a ray of a run that does not wait ("Slow to Run" up, or
/// SlowDelay 0) is ended, so that a ray trapped between mirrors or by total
/// reflection cannot hang the window.
inline constexpr int32_t kFastRunStepCap = 1000;

/// The most branches one run traces: past it a split part is dropped (and
/// counted), so that a scene whose parts would multiply cannot hang the window.
inline constexpr int32_t kMaxBranches = 10000;

/// Watches a run, e.g. to write a trace. Called on the hot path: keep it cheap.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  /// A pass over the lights begins (again, when Run was pressed during a wait).
  virtual void RunStarted() {}
  /// Ray i leaves its light with these launch values.
  virtual void RayLaunched(int32_t i, const scene::TRayRec& ray) = 0;
  /// Ray i made `hit` on `segment`; `ray` holds the values after the rule
  /// (unchanged when the mirror absorbed it).
  virtual void RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
                      const scene::TRayRec& ray) = 0;
  virtual void RayEnded(int32_t i, RayEnd end) = 0;
  /// Ray i's step made `piece`, handed to the run's drawing right after.
  virtual void RayPiece(int32_t, const Piece&) {}
};

/// Hands every event of a run to two observers (the second may be null).
class ObserverPair : public RunObserver {
 public:
  ObserverPair(RunObserver& first, RunObserver* second) : first_(first), second_(second) {}
  void RunStarted() override {
    first_.RunStarted();
    if (second_) second_->RunStarted();
  }
  void RayLaunched(int32_t i, const scene::TRayRec& ray) override {
    first_.RayLaunched(i, ray);
    if (second_) second_->RayLaunched(i, ray);
  }
  void RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override {
    first_.RayHit(i, hit, segment, ray);
    if (second_) second_->RayHit(i, hit, segment, ray);
  }
  void RayEnded(int32_t i, RayEnd end) override {
    first_.RayEnded(i, end);
    if (second_) second_->RayEnded(i, end);
  }
  void RayPiece(int32_t i, const Piece& piece) override {
    first_.RayPiece(i, piece);
    if (second_) second_->RayPiece(i, piece);
  }

 private:
  RunObserver& first_;
  RunObserver* second_;
};

struct RunOptions {
  /// Consecutive hits without a wait after which a ray ends; at least 1.
  int32_t StepCap = kFastRunStepCap;
  RunObserver* Observer = nullptr;
  /// The window's run while a lesson hides its rays: the tables are rebuilt
  /// and the arrow tool made current as always, but no ray is launched, so
  /// nothing of the rays reaches the drawing, the observer or the tables.
  bool RaysHidden = false;
};

/// Run: rebuilds the tables, makes the arrow tool current, sets RunState Running and
/// steps every light's ray in turn until it ends; the first stop ends the run.
/// A part a rule splits off is traced as a ray of its own after all the
/// rays before it (first split, first traced), while its power is at least
/// the experiment's threshold and the run has room for it (kMaxBranches);
/// wb.sim counts the parts dropped either way. A ray whose own power falls
/// below the threshold ends there (RayEnd::Dropped).
/// Pressed while a run waits, it ends that run and starts afresh once the old
/// one has unwound. Hands every piece of the rays' picture to `drawing` as
/// it is made (render::CanvasPieces draws them over the current picture);
/// does not repaint.
void Run(scene::Workbench& wb, PieceSink& drawing, platform::Shell& shell,
         const RunOptions& options = {});

/// The start of the fourth status panel's note after a run whose partial
/// reflections dropped parts: "Partial reflections: 12 branches below the
/// threshold were dropped", "... 3 branches beyond the limit of 10000 ...".
inline constexpr std::string_view kDroppedBranchesNote = "Partial reflections: ";

/// The note on the parts the last run (wb.sim) dropped; empty when none.
std::string DroppedBranchesNote(const scene::SimTables& sim);

/// Stop: RunState StopRequested. Also drops a fresh start that Run asked for during the
/// wait, so that Stop stops whichever run the user sees.
void Stop(scene::Workbench& wb);

/// Pause: RunState Paused while the Pause button is down, 0 when it is up.
void TogglePause(scene::Workbench& wb, bool pauseButtonDown);

/// Every command that changes the scene, the tables or the file calls this
/// first: a run waiting in slow mode unwinds before it reads anything again.
void EndRunForChange(scene::Workbench& wb);

}  // namespace optics
