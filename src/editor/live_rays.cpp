// Live rays: the decision table and the pictures it asks for.
#include "editor/live_rays.h"

#include "editor/dragging.h"
#include "editor/mouse_handlers.h"
#include "editor/status_read_out.h"
#include "platform/headless.h"
#include "render/redraw.h"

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
  state.LiveRaysOn = liveRaysOn;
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

LiveRays::LiveRays() : work_(std::make_unique<scene::Workbench>()) {}
LiveRays::~LiveRays() = default;

void LiveRays::Apply(LiveAction action, scene::Workbench& wb, platform::Canvas& canvas,
                     platform::Shell& shell) {
  switch (action) {
    case LiveAction::None:
      return;
    case LiveAction::Retrace:
      Retrace(wb, canvas);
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
        DrawDragOutline(wb, canvas, shell, wb.words.PrevX, wb.words.PrevY);
      }
      return;
    }
  }
}

void LiveRays::MouseMove(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                         int x, int y) {
  if (LiveActionFor(LiveChange::DragMove, LiveStateOf(wb, true)) != LiveAction::DragFrame) {
    MoveOnSurface(wb, canvas, shell, x, y);
    return;
  }
  wb.words.LastX = x;
  wb.words.LastY = y;
  ShowPointer(wb.scene, shell, x, y);
  if (x == wb.words.PrevX && y == wb.words.PrevY) return;
  DragFrame(wb, canvas, shell, x, y);
  wb.words.PrevX = x;
  wb.words.PrevY = y;
}

void LiveRays::Retrace(const scene::Workbench& wb, platform::Canvas& canvas) {
  CanvasStateKeeper keep(canvas);
  render::ReDraw(wb.scene, canvas);
  work_->scene = wb.scene;
  trace_.Draw(*work_, canvas);
}

void LiveRays::DragFrame(const scene::Workbench& wb, platform::Canvas& canvas,
                         platform::Shell& shell, int x, int y) {
  {
    CanvasStateKeeper keep(canvas);
    // The experiment as the release at (x, y) would leave it; the real one
    // changes only at the release.
    work_->scene = wb.scene;
    work_->words = wb.words;
    work_->run = scene::RunControl{};
    platform::NullCanvas nowhere;
    FinishDrag(*work_, nowhere, x, y);
    render::ReDraw(work_->scene, canvas);
    trace_.Draw(*work_, canvas);
  }
  // Over the fresh picture the outline is drawn once, with the drag's pen.
  DrawDragOutline(wb, canvas, shell, x, y);
}

}  // namespace editor
