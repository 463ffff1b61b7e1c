// Live rays: while the window's "Live Rays" is on, the rays of every light
// are traced after each change of the experiment and shown with the scene,
// also at every mouse move of a move or handle drag. Which changes retrace is
// decided here, from a table; the record changes only at the release, as
// without live rays, so a drag stays one step of the history.
#pragma once

#include <memory>
#include <optional>

#include "editor/mouse_handlers.h"
#include "editor/pointer_constraints.h"
#include "optics/detector_bins.h"
#include "optics/live_trace.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

/// What the window has just done (or is about to do, for a run).
enum class LiveChange {
  Release,         ///< a release on the surface: placement, move, reshape, origin, click
  PressOnNothing,  ///< a left press that hit nothing: the selection cleared, repainted
  Press,           ///< any other press: a grab (marks drawn), a placement armed, a right press
  DragMove,        ///< a mouse move of a move or handle drag
  PointerMove,     ///< a move without a drag: the read-out, a rubber band, the cross-hair
  Properties,      ///< the Properties command or a double click, Ok or Cancel
  Repaint,         ///< a command that repainted the scene: Select All, the grid shown or hidden
  Paste,
  Delete,
  Copy,
  Undo,
  Redo,
  Open,  ///< also an Open that failed, and a file opened at start-up
  New,
  Save,        ///< Save and Save as
  RunStarts,   ///< Run is about to trace
  RunControl,  ///< Stop, Pause, Slow
  LiveRaysOn,
  LiveRaysOff,
};

/// What the picture needs after a change.
enum class LiveAction {
  None,        ///< the picture stays as the command left it
  Retrace,     ///< the scene repainted with the rays over it
  DragFrame,   ///< the frame of the drag: the scene as the release would leave it, with rays
  RemoveRays,  ///< the scene repainted without rays
};

/// The state a decision depends on besides the change.
struct LiveState {
  bool LiveRaysOn = false;
  /// A Run is on the call stack, waiting in slow mode, and no change has
  /// ended it: the picture is the run's.
  bool RunWaiting = false;
  /// An XOR figure that later moves erase stands on the picture: a rubber
  /// band being drawn, or the cross-hair on New's black surface while the
  /// origin click is pending. A repaint would leave the next erase drawing
  /// instead.
  bool FigureHeld = false;
  /// A move or handle drag is held; its outline stands on the picture.
  bool DragHeld = false;
};

LiveState LiveStateOf(const scene::Workbench& wb, bool liveRaysOn);

/// The decision table: which changes retrace.
LiveAction LiveActionFor(LiveChange change, const LiveState& state);

/// A press classified: PressOnNothing when a left press started with no
/// placement pending (PlaceMode 0 before it) and grabbed nothing (DragMode None
/// after it), which is when the press repainted; Press otherwise.
LiveChange PressChange(bool leftButton, scene::Placing placeModeBefore, const scene::Scene& after);

/// The live picture: its own copy of the experiment, the trace that keeps
/// the rays between changes, and the frames of a drag.
class LiveRays {
 public:
  LiveRays();
  ~LiveRays();

  /// Carries out `action` on the canvas for the workbench as it is now. The
  /// canvas's pen, brush and font are left as they were, so a drag's XOR pen
  /// or New's cross-hair pen survive a repaint. DragFrame puts the dragged
  /// instrument where the drag's outline stands (PrevX, PrevY); RemoveRays
  /// draws that outline again over the repainted scene, for the next move
  /// to erase.
  void Apply(LiveAction action, scene::Workbench& wb, platform::Canvas& canvas,
             platform::Shell& shell);

  /// MoveOnSurface with live rays on: a move of a move or handle drag shows
  /// the drag's frame at (x, y) with its outline, drawn once; every other
  /// move is MoveOnSurface's.
  void MouseMove(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                 int y, Modifiers mods = {});

  /// The trace behind the picture (for tests and the benchmark).
  const optics::LiveTrace& Trace() const { return trace_; }
  /// What the detectors of the last traced scene counted in that trace.
  std::vector<optics::DetectorReading> Detectors() const {
    return optics::ReadDetectors(work_->scene, trace_.Paths());
  }

 private:
  void Retrace(const scene::Workbench& wb, platform::Canvas& canvas, char decimalSeparator);
  /// The rays of work_'s scene over the canvas, with their image markers and
  /// the detectors' totals.
  void DrawRays(platform::Canvas& canvas, char decimalSeparator);
  /// `exact`: the exact end Shift gives a reshaped segment, as the release stores it.
  void DragFrame(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                 int y, const std::optional<ExactEnd>& exact = std::nullopt);

  std::unique_ptr<scene::Workbench> work_;
  optics::LiveTrace trace_;
};

}  // namespace editor
