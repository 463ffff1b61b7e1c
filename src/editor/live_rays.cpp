// Live rays: the decision table and the pictures it asks for.
#include "editor/live_rays.h"

#include "editor/dragging.h"
#include "editor/measuring.h"
#include "editor/mouse_handlers.h"
#include "editor/pointer_constraints.h"
#include "editor/selection_commands.h"
#include "editor/status_read_out.h"
#include "optics/ray_images.h"
#include "platform/headless.h"
#include "render/detector_totals.h"
#include "render/image_markers.h"
#include "render/prediction_readout.h"
#include "render/redraw.h"
#include "render/run_drawing.h"

namespace editor {

namespace {

/// Keeps the canvas's pen, brush, font and pen position across a repaint, so
/// that what the editor set up for the next mouse move (the XOR pen of a
/// drag, New's cross-hair pen) still holds after it.
class CanvasStateKeeper {
 public:
  explicit CanvasStateKeeper(platform::Canvas& canvas)
      : canvas_(canvas),
        pen_(canvas.Pen),
        brush_(canvas.Brush),
        font_(canvas.Font),
        x_(canvas.PenX),
        y_(canvas.PenY) {}
  ~CanvasStateKeeper() {
    canvas_.Pen = pen_;
    canvas_.Brush = brush_;
    canvas_.Font = font_;
    canvas_.PenX = x_;
    canvas_.PenY = y_;
  }
  CanvasStateKeeper(const CanvasStateKeeper&) = delete;
  CanvasStateKeeper& operator=(const CanvasStateKeeper&) = delete;

 private:
  platform::Canvas& canvas_;
  platform::TPen pen_;
  platform::TBrush brush_;
  platform::TFont font_;
  int x_, y_;
};

}  // namespace

LiveState LiveStateOf(const scene::Workbench& wb, bool liveRaysOn) {
  const scene::Scene& s = wb.scene;
  LiveState state;
  // Hidden rays are not drawn live either: the picture is that of live rays off.
  state.LiveRaysOn = liveRaysOn && !s.HideRays;
  state.RunWaiting = wb.run.Running && !wb.run.EndRequested;
  state.FigureHeld = s.PlaceMode != scene::Placing::None();
  state.DragHeld =
      s.PlaceMode == scene::Placing::None() &&
      (s.DragMode == scene::Dragging::Moving || s.DragMode == scene::Dragging::Handle) &&
      !wb.words.IgnoreNextMove;
  return state;
}

LiveAction LiveActionFor(LiveChange change, const LiveState& state) {
  using enum LiveChange;
  // A figure that later moves erase by drawing it again must not be painted
  // over; the release that ends it repaints.
  const LiveAction repaint = state.FigureHeld ? LiveAction::None : LiveAction::Retrace;
  switch (change) {
    case RunStarts:
      // The run draws its rays, slowly if asked, on the scene without them.
      return state.LiveRaysOn && !state.FigureHeld ? LiveAction::RemoveRays : LiveAction::None;
    case LiveRaysOff:
      return !state.FigureHeld && !state.RunWaiting ? LiveAction::RemoveRays : LiveAction::None;
    default:
      break;
  }
  // While a run waits in slow mode its drawing is the picture; the live
  // picture comes back at the first change after the run.
  if (!state.LiveRaysOn || state.RunWaiting) return LiveAction::None;
  switch (change) {
    case Release:
    case Properties:
    case Repaint:
    case Paste:
    case Delete:
    case Undo:
    case Redo:
    case Open:
    case New:
      return repaint;
    case PressOnNothing:
      // The press repainted to clear the selection; a rubber band it armed
      // has drawn nothing yet.
      return LiveAction::Retrace;
    case LiveRaysOn:
      return state.DragHeld ? LiveAction::DragFrame : repaint;
    case DragMove:
      return state.DragHeld ? LiveAction::DragFrame : LiveAction::None;
    case Press:
    case PointerMove:
    case Copy:
    case Save:
    case RunControl:
    case RunStarts:
    case LiveRaysOff:
      break;
  }
  return LiveAction::None;
}

LiveChange PressChange(bool leftButton, scene::Placing placeModeBefore, const scene::Scene& after) {
  return leftButton && placeModeBefore == scene::Placing::None() &&
                 after.DragMode == scene::Dragging::None
             ? LiveChange::PressOnNothing
             : LiveChange::Press;
}

namespace {

/// The outline of the drag the mouse holds at (x, y): the whole selection's
/// for a move of several, else the instrument's or the handle's.
void DrawHeldOutline(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                     int y) {
  if (wb.editing.Drag.Active) {
    DrawSelectionMoveOutline(wb, canvas, x, y);
  } else {
    DrawDragOutline(wb, canvas, shell, x, y);
  }
}

}  // namespace

LiveRays::LiveRays() : work_(std::make_unique<scene::Workbench>()) {}
LiveRays::~LiveRays() = default;

void LiveRays::Apply(LiveAction action, scene::Workbench& wb, platform::Canvas& canvas,
                     platform::Shell& shell) {
  switch (action) {
    case LiveAction::None:
      return;
    case LiveAction::Retrace:
      Retrace(wb, canvas, shell.DecimalSeparator());
      KeepHitPoints(wb, trace_.Paths());
      return;
    case LiveAction::DragFrame:
      // The outline stands where the last move drew it.
      DragFrame(wb, canvas, shell, wb.words.PrevX, wb.words.PrevY);
      return;
    case LiveAction::RemoveRays: {
      {
        CanvasStateKeeper keep(canvas);
        render::ReDraw(wb.scene, canvas);
      }
      // The next move of a held drag erases the outline where it stood.
      if (LiveStateOf(wb, false).DragHeld) {
        DrawHeldOutline(wb, canvas, shell, wb.words.PrevX, wb.words.PrevY);
      }
      return;
    }
  }
}

void LiveRays::MouseMove(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                         int x, int y, Modifiers mods) {
  if (LiveActionFor(LiveChange::DragMove, LiveStateOf(wb, true)) != LiveAction::DragFrame) {
    MoveOnSurface(wb, canvas, shell, x, y, mods);
    return;
  }
  wb.words.LastX = x;
  wb.words.LastY = y;
  ShowPointer(wb.scene, shell, x, y);
  // The frame stands where the release would put the drag: on the grid with
  // Snap to Grid, on the rounded direction with Shift.
  const Pointer p = ConstrainPointer(wb, x, y, mods.shift);
  if (p.x == wb.words.PrevX && p.y == wb.words.PrevY) return;
  DragFrame(wb, canvas, shell, p.x, p.y, PendingExactEnd(wb, p));
  wb.words.PrevX = p.x;
  wb.words.PrevY = p.y;
  if (p.exact) ShowExactAngle(wb, shell, *p.exact);
}

void LiveRays::Retrace(const scene::Workbench& wb, platform::Canvas& canvas,
                       char decimalSeparator) {
  CanvasStateKeeper keep(canvas);
  render::ReDraw(wb.scene, canvas);
  work_->scene = wb.scene;
  DrawRays(canvas, decimalSeparator);
}

void LiveRays::DrawRays(platform::Canvas& canvas, char decimalSeparator) {
  trace_.Trace(*work_, canvas.Width(), canvas.Height());
  render::DrawLivePicture(canvas, trace_);
  // The predictions' offsets follow the rays as they change.
  render::DrawPredictionReadouts(work_->scene, render::FirstLegsOf(work_->scene), canvas,
                                 decimalSeparator);
  // The image markers a fast Run leaves after its rays, so that moving the
  // object shows where its image goes.
  render::DrawImageMarkers(canvas, work_->scene, optics::FindImages(work_->scene, trace_.Paths()));
  if (work_->scene.Detectors.Count > 0) {
    render::DrawDetectorTotals(canvas, work_->scene,
                               optics::ReadDetectors(work_->scene, trace_.Paths()),
                               decimalSeparator);
  }
}

void LiveRays::DragFrame(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                         int x, int y, const std::optional<ExactEnd>& exact) {
  {
    CanvasStateKeeper keep(canvas);
    // The experiment as the release at (x, y) would leave it; the real one
    // changes only at the release. A move of several, or of a beam or fan,
    // moves them all.
    work_->scene = wb.scene;
    work_->words = wb.words;
    work_->groups = wb.groups;
    work_->editing = wb.editing;
    work_->run = scene::RunControl{};
    platform::NullCanvas nowhere;
    if (!FinishSelectionMove(*work_, nowhere, x, y, false)) FinishDrag(*work_, nowhere, x, y);
    StoreExactEnd(*work_, nowhere, exact);
    render::ReDraw(work_->scene, canvas);
    DrawRays(canvas, shell.DecimalSeparator());
  }
  // Over the fresh picture the outline is drawn once, with the drag's pen.
  DrawHeldOutline(wb, canvas, shell, x, y);
}

}  // namespace editor
