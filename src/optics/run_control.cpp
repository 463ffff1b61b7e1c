// The run commands and the run's protection against changes made while it
// waits (a run is on the call stack below the event loop that runs them).
#include "optics/run_control.h"

#include <algorithm>

#include "optics/ray_launch.h"
#include "optics/trace_recorder.h"

namespace optics {

namespace {

/// The status panel where the window's notes go (the fourth).
constexpr int kNotePanel = 3;

/// Clears the run flags however the run leaves.
class RunningGuard {
 public:
  explicit RunningGuard(scene::RunControl& run) : run_(run) { run_.Running = true; }
  ~RunningGuard() { run_ = scene::RunControl{}; }
  RunningGuard(const RunningGuard&) = delete;
  RunningGuard& operator=(const RunningGuard&) = delete;

 private:
  scene::RunControl& run_;
};

/// Hands each piece to the observer, told which ray made it, and then to
/// the drawing, so that a recording is complete whenever the drawing waits.
class WatchedPieces : public PieceSink {
 public:
  WatchedPieces(PieceSink& drawing, RunObserver* watch) : drawing_(drawing), watch_(watch) {}
  void Take(const Piece& piece) override {
    if (watch_) watch_->RayPiece(ray, piece);
    drawing_.Take(piece);
  }
  int32_t ray = 0;

 private:
  PieceSink& drawing_;
  RunObserver* watch_;
};

/// One run over all lights; false when it was stopped.
bool TraceAll(scene::Workbench& wb, PieceSink& drawing, platform::Shell& shell,
              const RunOptions& options) {
  BuildSegments(wb);
  LaunchRays(wb);
  // The rays table empty, so that stepping, the ray table and the measuring
  // tool's hit points read a run without rays, as the student sees it.
  if (options.RaysHidden) wb.sim.RayCount = 0;
  wb.scene.Tool = scene::tlSelect;
  shell.PressArrowTool();
  wb.scene.RunState = scene::RunMode::Running;

  RunObserver* watch = options.Observer;
  if (watch) watch->RunStarted();
  const int32_t cap = std::max<int32_t>(options.StepCap, 1);
  WatchedPieces pieces(drawing, watch);
  wb.sim.DroppedBranches = 0;
  wb.sim.CappedBranches = 0;
  wb.sim.DroppedPower = 0;
  const double threshold = wb.scene.PowerThreshold;
  const int32_t branchRoom = std::min(wb.sim.RayCount + kMaxBranches, scene::kMaxRays);
  for (int32_t i = 0; i < wb.sim.RayCount; ++i) {
    pieces.ray = i;
    if (watch) watch->RayLaunched(i, wb.sim.Rays[i]);
    int32_t unwaitedHits = 0;
    int32_t hits = 0;
    for (;;) {
      StepReport report;
      const scene::TRayRec before = wb.sim.Rays[i];
      const StepResult result = StepRay(wb, i, pieces, shell, report);
      if (result == StepResult::RunStopped) {
        if (watch) watch->RayEnded(i, RayEnd::Stopped);
        return false;
      }
      if (report.Segment >= 0) ++hits;
      if (watch && report.Segment >= 0) {
        const scene::TSegmentRec& segment = wb.sim.Segments[report.Segment];
        watch->RayHit(i, MakeHit(report, segment, before, wb.sim.Rays[i]), segment, wb.sim.Rays[i]);
      }
      if (report.Split.Made) {
        scene::TRayRec& branch = report.Split.Ray;
        if (branch.Power < threshold) {
          ++wb.sim.DroppedBranches;
          wb.sim.DroppedPower += branch.Power;
        } else if (wb.sim.RayCount >= branchRoom) {
          ++wb.sim.CappedBranches;
          wb.sim.DroppedPower += branch.Power;
        } else {
          branch.ParentRay = i;
          branch.ParentStep = hits;
          if (wb.sim.Rays.size() <= static_cast<size_t>(wb.sim.RayCount)) {
            wb.sim.Rays.push_back(branch);
          } else {
            wb.sim.Rays[static_cast<size_t>(wb.sim.RayCount)] = branch;
          }
          ++wb.sim.RayCount;
        }
      }
      if (result == StepResult::RayEnded) {
        if (watch) watch->RayEnded(i, report.Absorbed ? RayEnd::Absorbed : RayEnd::Free);
        break;
      }
      if (wb.sim.Rays[i].Power < threshold) {
        ++wb.sim.DroppedBranches;
        if (watch) watch->RayEnded(i, RayEnd::Dropped);
        break;
      }
      // A wait lets the user stop the run, so only hits without one count.
      unwaitedHits = report.Waited ? 0 : unwaitedHits + 1;
      if (unwaitedHits >= cap) {
        if (watch) watch->RayEnded(i, RayEnd::Limit);
        break;
      }
    }
  }
  return true;
}

}  // namespace

void Run(scene::Workbench& wb, PieceSink& drawing, platform::Shell& shell,
         const RunOptions& options) {
  if (wb.run.Running) {
    // Called from the wait of the run below us: let it unwind, then start again.
    EndRunForChange(wb);
    wb.run.RestartRequested = true;
    return;
  }
  RunningGuard guard(wb.run);
  bool complete = false;
  do {
    wb.run.RestartRequested = false;
    wb.run.EndRequested = false;
    complete = TraceAll(wb, drawing, shell, options);
  } while (wb.run.RestartRequested);
  // Say what a run with partial reflections left out; a note of an earlier
  // run goes, any other note stays.
  const std::string note = complete ? DroppedBranchesNote(wb.sim) : std::string();
  if (!note.empty()) {
    shell.SetStatusText(kNotePanel, note);
  } else if (shell.StatusText(kNotePanel).starts_with(kDroppedBranchesNote)) {
    shell.SetStatusText(kNotePanel, "");
  }
}

std::string DroppedBranchesNote(const scene::SimTables& sim) {
  std::string note;
  if (sim.DroppedBranches > 0) {
    note = std::to_string(sim.DroppedBranches) + " branches below the threshold";
  }
  if (sim.CappedBranches > 0) {
    if (!note.empty()) note += " and ";
    note += std::to_string(sim.CappedBranches) + " branches beyond the limit of " +
            std::to_string(kMaxBranches);
  }
  if (note.empty()) return note;
  return std::string(kDroppedBranchesNote) + note + " were dropped";
}

void Stop(scene::Workbench& wb) {
  wb.scene.RunState = scene::RunMode::StopRequested;
  wb.run.RestartRequested = false;
}

void TogglePause(scene::Workbench& wb, bool pauseButtonDown) {
  wb.scene.RunState = pauseButtonDown ? scene::RunMode::Paused : scene::RunMode::Running;
}

void EndRunForChange(scene::Workbench& wb) {
  if (wb.run.Running) {
    wb.scene.RunState = scene::RunMode::StopRequested;
    wb.run.EndRequested = true;
  }
}

}  // namespace optics
