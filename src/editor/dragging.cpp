// Dragging: outlines while the button is held, the record written at the release.
#include "editor/dragging.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "editor/light_groups.h"
#include "editor/record_shapes.h"
#include "editor/status_read_out.h"
#include "optics/geometry.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

using optics::ToPixel;
using scene::EditorWords;

float F(int64_t v) {
  return static_cast<float>(v);
}

/// The offset b - a of two stored coordinates, added to a whole pixel.
double Offset(int64_t base, float a, float b) {
  return static_cast<double>(base) + (static_cast<double>(b) - a);
}

/// The move outline with the reference point at (rx, ry).
template <class Rec>
void DrawMoveOutline(const Rec& r, const EditorWords& w, int rx, int ry, platform::Canvas& canvas) {
  if constexpr (kIsSegment<Rec>) {
    canvas.MoveTo(rx, ry);
    canvas.LineTo(ToPixel(Offset(rx, r.X1, r.X2)), ToPixel(Offset(ry, r.Y1, r.Y2)));
  } else if constexpr (kIsBox<Rec>) {
    canvas.Rectangle(rx, ry, ToPixel(static_cast<double>(rx) + w.DragW),
                     ToPixel(static_cast<double>(ry) + w.DragH));
  } else if constexpr (kIsTriangle<Rec>) {
    canvas.MoveTo(rx, ry);
    canvas.LineTo(ToPixel(Offset(rx, r.X1, r.X2)), ToPixel(Offset(ry, r.Y1, r.Y2)));
    canvas.LineTo(ToPixel(Offset(rx, r.X1, r.X3)), ToPixel(Offset(ry, r.Y1, r.Y3)));
    canvas.LineTo(rx, ry);
  } else {
    const double radius = r.Radius;
    const auto endX = [&](float a) {
      return ToPixel(static_cast<float>(rx + radius * std::cos(static_cast<double>(a))));
    };
    const auto endY = [&](float a) {
      return ToPixel(static_cast<float>(ry - radius * std::sin(static_cast<double>(a))));
    };
    canvas.Arc(ToPixel(rx - radius), ToPixel(ry - radius), ToPixel(rx + radius),
               ToPixel(ry + radius), endX(r.StartAngle), endY(r.StartAngle), endX(r.EndAngle),
               endY(r.EndAngle));
  }
}

/// The edges that meet the grabbed handle, drawn from the pointer (qx, qy).
/// Returns the direction the segment would get, for segments only.
template <class Rec>
std::optional<float> DrawHandleOutline(const Rec& r, int32_t handle, int qx, int qy,
                                       platform::Canvas& canvas) {
  const auto spoke = [&](float x, float y) {
    canvas.MoveTo(qx, qy);
    canvas.LineTo(ToPixel(x), ToPixel(y));
  };
  const float fx = F(qx), fy = F(qy);
  if constexpr (kIsSegment<Rec>) {
    if (handle == 1) {
      spoke(r.X2, r.Y2);
      return optics::DirectionAngle(fx, fy, r.X2, r.Y2);
    }
    if (handle == 2) {
      spoke(r.X1, r.Y1);
      return optics::DirectionAngle(r.X1, r.Y1, fx, fy);
    }
  } else if constexpr (std::is_same_v<Rec, scene::TQuadrateRec>) {
    const int x1 = ToPixel(r.X1), y1 = ToPixel(r.Y1), x2 = ToPixel(r.X2), y2 = ToPixel(r.Y2);
    switch (handle) {
      case 1:
        canvas.Rectangle(qx, qy, x2, y2);
        break;
      case 2:
        canvas.Rectangle(qx, y1, x2, qy);
        break;
      case 3:
        canvas.Rectangle(x1, qy, qx, y2);
        break;
      case 4:
        canvas.Rectangle(x1, y1, qx, qy);
        break;
      default:
        break;
    }
  } else if constexpr (kIsTriangle<Rec>) {
    switch (handle) {
      case 1:
        spoke(r.X2, r.Y2);
        spoke(r.X3, r.Y3);
        break;
      case 2:
        spoke(r.X1, r.Y1);
        spoke(r.X3, r.Y3);
        break;
      case 3:
        spoke(r.X2, r.Y2);
        spoke(r.X1, r.Y1);
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

template <class Rec>
void MoveRecord(Rec& r, const EditorWords& w, int64_t rx, int64_t ry) {
  // Every offset is read before the reference point changes.
  if constexpr (kIsSegment<Rec>) {
    r.X2 = static_cast<float>(Offset(rx, r.X1, r.X2));
    r.Y2 = static_cast<float>(Offset(ry, r.Y1, r.Y2));
    r.X1 = F(rx);
    r.Y1 = F(ry);
  } else if constexpr (kIsTriangle<Rec>) {
    r.X2 = static_cast<float>(Offset(rx, r.X1, r.X2));
    r.Y2 = static_cast<float>(Offset(ry, r.Y1, r.Y2));
    r.X3 = static_cast<float>(Offset(rx, r.X1, r.X3));
    r.Y3 = static_cast<float>(Offset(ry, r.Y1, r.Y3));
    r.X1 = F(rx);
    r.Y1 = F(ry);
  } else if constexpr (kIsBox<Rec>) {
    // The size frozen at the press, in whole pixels.
    r.X1 = F(rx);
    r.Y1 = F(ry);
    r.X2 = F(rx + w.DragW);
    r.Y2 = F(ry + w.DragH);
  } else {
    r.CenterX = F(rx);
    r.CenterY = F(ry);
    scene::UpdateMirrorEnds(r);
  }
}

template <class Rec>
void MoveHandle(Rec& r, int32_t handle, int x, int y) {
  const float fx = F(x), fy = F(y);
  if constexpr (kIsSegment<Rec>) {
    if (handle == 1) r.X1 = fx, r.Y1 = fy;
    if (handle == 2) r.X2 = fx, r.Y2 = fy;
  } else if constexpr (std::is_same_v<Rec, scene::TQuadrateRec>) {
    switch (handle) {
      case 1:
        r.X1 = fx, r.Y1 = fy;
        break;
      case 2:
        r.X1 = fx, r.Y2 = fy;
        break;
      case 3:
        r.X2 = fx, r.Y1 = fy;
        break;
      case 4:
        r.X2 = fx, r.Y2 = fy;
        break;
      default:
        return;
    }
    NormaliseQuadrate(r);
  } else if constexpr (kIsTriangle<Rec>) {
    switch (handle) {
      case 1:
        r.X1 = fx, r.Y1 = fy;
        break;
      case 2:
        r.X2 = fx, r.Y2 = fy;
        break;
      case 3:
        r.X3 = fx, r.Y3 = fy;
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool DoubleClickGuard(scene::Workbench& wb) {
  if (!wb.words.IgnoreNextMove) return false;
  wb.words.IgnoreNextMove = false;
  wb.scene.PlaceMode = scene::Placing::None();
  wb.scene.DragMode = scene::Dragging::None;
  return true;
}

bool DragFeedback(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                  int y) {
  const scene::Scene& s = wb.scene;
  const EditorWords& w = wb.words;
  if (s.DragMode != scene::Dragging::Moving && s.DragMode != scene::Dragging::Handle) return false;
  if (x == w.PrevX && y == w.PrevY) return false;  // the two drawings would cancel out
  if (GroupDragFeedback(wb, canvas, shell, x, y)) return true;
  std::optional<float> angle;
  const bool drawn = VisitSelected(s, [&](const auto&, const auto& rec) {
    if (s.DragMode == scene::Dragging::Moving) {
      DrawMoveOutline(rec, w, w.PrevX - w.DragDX, w.PrevY - w.DragDY, canvas);
      DrawMoveOutline(rec, w, x - w.DragDX, y - w.DragDY, canvas);
    } else {
      DrawHandleOutline(rec, w.HandleIndex, w.PrevX, w.PrevY, canvas);
      angle = DrawHandleOutline(rec, w.HandleIndex, x, y, canvas);
    }
  });
  if (angle) ShowAngle(shell, *angle);
  return drawn;
}

void FinishDrag(scene::Workbench& wb, platform::Canvas& canvas, int x, int y) {
  scene::Scene& s = wb.scene;
  const EditorWords& w = wb.words;
  if (s.DragMode != scene::Dragging::Moving && s.DragMode != scene::Dragging::Handle) return;
  optics::EndRunForChange(wb);
  if (FinishGroupDrag(wb, x, y)) {
    s.DragMode = scene::Dragging::None;
    render::ReDraw(s, canvas);
    return;
  }
  VisitSelected(s, [&](auto&, auto& rec) {
    if (s.DragMode == scene::Dragging::Moving) {
      MoveRecord(rec, w, int64_t{x} - w.DragDX, int64_t{y} - w.DragDY);
    } else {
      MoveHandle(rec, w.HandleIndex, x, y);
    }
  });
  s.DragMode = scene::Dragging::None;
  render::ReDraw(s, canvas);
}

}  // namespace editor
