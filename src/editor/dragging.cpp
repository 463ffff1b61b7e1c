// Dragging: outlines while the button is held, the record written at the release.
#include "editor/dragging.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/drag_offsets.h"
#include "editor/light_groups.h"
#include "editor/record_shapes.h"
#include "editor/status_read_out.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

using geometry::ToPixel;
using scene::EditorWords;

template <class Rec>
void MoveHandle(Rec& r, int32_t handle, PointF to);

/// A parabolic mirror reshaped by its handle `handle` taken to (fx, fy): the
/// vertex moves with the focus kept, the focus turns and stretches the axis
/// with the vertex kept, and a rim's end sets the aperture to twice its
/// distance from the axis. A vertex dragged onto the focus, or a rim onto the
/// axis, leaves the mirror as it was.
void ReshapeParabola(scene::TParabolicMirrorRec& r, int32_t handle, float fx, float fy) {
  if (handle == 1) {
    const scene::ArcPoint focus = scene::FocusOf(r);
    scene::TParabolicMirrorRec moved = r;
    moved.VertexX = fx;
    moved.VertexY = fy;
    if (moved.VertexX == focus.x && moved.VertexY == focus.y) return;
    scene::SetFocus(moved, focus.x, focus.y);
    r = moved;
  } else if (handle == 2) {
    scene::SetFocus(r, fx, fy);
  } else if (handle == 3 || handle == 4) {
    const double a = r.AxisAngle;
    // The distance across the axis: along its left, (-sin a, -cos a) on the surface.
    const double across = -(fx - static_cast<double>(r.VertexX)) * std::sin(a) -
                          (fy - static_cast<double>(r.VertexY)) * std::cos(a);
    const auto aperture = static_cast<float>(2 * std::fabs(across));
    if (aperture > 0) r.Aperture = aperture;
  }
}

/// The edges that meet the grabbed handle, drawn from the point (fx, fy) the
/// handle would get. Returns the direction the segment would get, for
/// segments only.
template <class Rec>
void MoveHandle(Rec& r, int32_t handle, PointF to);

template <class Rec>
std::optional<float> DrawHandleOutline(const Rec& r, int32_t handle, float fx, float fy,
                                       platform::Canvas& canvas) {
  const int qx = ToPixel(fx), qy = ToPixel(fy);
  const auto spoke = [&](float x, float y) {
    canvas.MoveTo(qx, qy);
    canvas.LineTo(ToPixel(x), ToPixel(y));
  };
  if constexpr (kIsSegment<Rec>) {
    if (handle == 1) {
      spoke(r.X2, r.Y2);
      return geometry::DirectionAngle(fx, fy, r.X2, r.Y2);
    }
    if (handle == 2) {
      spoke(r.X1, r.Y1);
      return geometry::DirectionAngle(r.X1, r.Y1, fx, fy);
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
  } else if constexpr (kIsAperture<Rec>) {
    // The segment from the end that stays; the gap's centre slides along it.
    if (handle == 1) spoke(r.X2, r.Y2);
    if (handle == 2) spoke(r.X1, r.Y1);
    if (handle == 3) {
      scene::TApertureRec moved = r;
      MoveHandle(moved, handle, {fx, fy});
      const scene::GapSpan gap = scene::GapSpanOf(moved);
      const scene::ArcPoint a = scene::AlongAperture(moved, gap.Start);
      const scene::ArcPoint b = scene::AlongAperture(moved, gap.End);
      canvas.MoveTo(ToPixel(a.x), ToPixel(a.y));
      canvas.LineTo(ToPixel(b.x), ToPixel(b.y));
    }
  } else if constexpr (kIsProtractor<Rec>) {
    // The zero direction's line from the centre, and the rim through the pointer.
    const double cx = handle == 1 ? fx : r.CenterX, cy = handle == 1 ? fy : r.CenterY;
    const double radius = handle == 1 ? r.Radius : std::hypot(fx - cx, fy - cy);
    canvas.Ellipse(ToPixel(cx - radius), ToPixel(cy - radius), ToPixel(cx + radius),
                   ToPixel(cy + radius));
    if (handle == 2) spoke(r.CenterX, r.CenterY);
  } else if constexpr (kIsParabola<Rec>) {
    scene::TParabolicMirrorRec reshaped = r;
    ReshapeParabola(reshaped, handle, fx, fy);
    render::DrawParabolaCurve(canvas, reshaped);
  } else if constexpr (kIsSemicircle<Rec>) {
    // The flat face from the end that stays to the one being dragged.
    const scene::DiameterEnds e = scene::DiameterOf(r);
    if (handle == 1) spoke(static_cast<float>(e.Second.x), static_cast<float>(e.Second.y));
    if (handle == 2) spoke(static_cast<float>(e.First.x), static_cast<float>(e.First.y));
  } else if constexpr (kIsThickLens<Rec>) {
    // The lens as the handle would leave it, through its faces' ends.
    scene::TThickLensRec moved = r;
    MoveHandle(moved, handle, {fx, fy});
    const scene::LensFaces f = scene::FacesOf(moved);
    canvas.MoveTo(ToPixel(f.First.Top.x), ToPixel(f.First.Top.y));
    canvas.LineTo(ToPixel(f.Second.Top.x), ToPixel(f.Second.Top.y));
    canvas.LineTo(ToPixel(f.Second.Bottom.x), ToPixel(f.Second.Bottom.y));
    canvas.LineTo(ToPixel(f.First.Bottom.x), ToPixel(f.First.Bottom.y));
    canvas.LineTo(ToPixel(f.First.Top.x), ToPixel(f.First.Top.y));
  } else if constexpr (kIsCircle<Rec>) {
    // The centre moves the circle; the rim's handle draws it through the pointer.
    const double cx = handle == 1 ? fx : r.CenterX, cy = handle == 1 ? fy : r.CenterY;
    const double radius = handle == 1 ? r.Radius : std::hypot(fx - cx, fy - cy);
    canvas.Ellipse(ToPixel(cx - radius), ToPixel(cy - radius), ToPixel(cx + radius),
                   ToPixel(cy + radius));
  } else if constexpr (kIsPath<Rec>) {
    // The legs that meet the dragged point: one at either end of the path.
    const auto n = static_cast<int32_t>(r.Vertices.size());
    if (handle >= 2 && handle <= n) {
      spoke(r.Vertices[static_cast<size_t>(handle - 2)].X,
            r.Vertices[static_cast<size_t>(handle - 2)].Y);
    }
    if (handle >= 1 && handle < n) {
      spoke(r.Vertices[static_cast<size_t>(handle)].X, r.Vertices[static_cast<size_t>(handle)].Y);
    }
  } else if constexpr (kIsPolygon<Rec>) {
    // The two edges that meet the dragged vertex.
    const auto n = static_cast<int32_t>(r.Vertices.size());
    if (handle >= 1 && handle <= n) {
      const scene::VertexPoint& before = r.Vertices[static_cast<size_t>((handle - 2 + n) % n)];
      const scene::VertexPoint& after = r.Vertices[static_cast<size_t>(handle % n)];
      spoke(before.X, before.Y);
      spoke(after.X, after.Y);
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

/// The grabbed handle's point at the press: segments 1 = (X1, Y1) and
/// 2 = (X2, Y2), corners and vertices in the order of their marks.
template <class Rec>
scene::PointD HandlePoint(const Rec& r, int32_t handle) {
  const Marks marks = MarksOf(r);
  if (handle < 1 || handle > marks.count) return {};
  return {marks.p[handle - 1].x, marks.p[handle - 1].y};
}

/// The point (fx, fy) a drag of handle `handle` would give it.
template <class Rec>
PointF HandleTargetOf(const scene::Workbench& wb, const Rec& r, int x, int y) {
  const scene::PointD t = HandleTarget(wb, HandlePoint(r, wb.words.HandleIndex), x, y);
  return {static_cast<float>(t.x), static_cast<float>(t.y)};
}

template <class Rec>
void MoveHandle(Rec& r, int32_t handle, PointF to) {
  const float fx = to.x, fy = to.y;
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
    SortQuadrateCorners(r);
  } else if constexpr (kIsAperture<Rec>) {
    if (handle == 1 || handle == 2) {
      // The gap keeps its place along the segment as a fraction of its length.
      const double t = scene::GapSpanOf(r).Center;
      if (handle == 1) r.X1 = fx, r.Y1 = fy;
      if (handle == 2) r.X2 = fx, r.Y2 = fy;
      const scene::ArcPoint c = scene::AlongAperture(r, t);
      r.GapX = static_cast<float>(c.x);
      r.GapY = static_cast<float>(c.y);
    }
    if (handle == 3) {
      // The gap's centre goes to the pointer's foot on the segment, so that
      // the whole gap stays within it.
      scene::TApertureRec at = r;
      at.GapX = fx, at.GapY = fy;
      const double length = geometry::PointDistance(r.X1, r.Y1, r.X2, r.Y2);
      if (!(length > 0)) return;
      const double half = std::min(0.5, static_cast<double>(r.GapWidth) / 2 / length);
      const double t = std::clamp(scene::GapSpanOf(at).Center, half, 1 - half);
      const scene::ArcPoint c = scene::AlongAperture(r, t);
      r.GapX = static_cast<float>(c.x);
      r.GapY = static_cast<float>(c.y);
    }
  } else if constexpr (kIsProtractor<Rec>) {
    if (handle == 1) r.CenterX = fx, r.CenterY = fy;
    if (handle == 2) {
      // The zero end turns and sizes the scale; dragged onto the centre it
      // would leave neither, and the protractor stays as it was.
      const double dx = static_cast<double>(fx) - r.CenterX,
                   dy = static_cast<double>(fy) - r.CenterY;
      const auto radius = static_cast<float>(std::hypot(dx, dy));
      if (radius > 0) {
        r.Radius = radius;
        double angle = std::atan2(-dy, dx);
        if (angle < 0) angle += geometry::kTwoPi;
        r.Angle = static_cast<float>(angle);
      }
    }
  } else if constexpr (kIsParabola<Rec>) {
    ReshapeParabola(r, handle, fx, fy);
  } else if constexpr (kIsSemicircle<Rec>) {
    // Redrawn from end to end; an end dragged onto the other leaves it as it was.
    const scene::DiameterEnds e = scene::DiameterOf(r);
    if (handle == 1 && (fx != e.Second.x || fy != e.Second.y)) {
      scene::SetDiameter(r, fx, fy, e.Second.x, e.Second.y);
    }
    if (handle == 2 && (fx != e.First.x || fy != e.First.y)) {
      scene::SetDiameter(r, e.First.x, e.First.y, fx, fy);
    }
  } else if constexpr (kIsThickLens<Rec>) {
    if (handle == 1) r.CenterX = fx, r.CenterY = fy;
    const double dx = static_cast<double>(fx) - r.CenterX, dy = static_cast<double>(fy) - r.CenterY;
    if (handle == 2 && (dx != 0 || dy != 0)) {
      // The axis turns towards the pointer.
      double axis = std::atan2(-dy, dx);
      if (axis < 0) axis += 2 * geometry::kPi;
      r.AxisAngle = static_cast<float>(axis);
    }
    if (handle == 3) {
      // The diameter spans twice the pointer's distance from the axis; a lens
      // its faces could not cut so stays as it was.
      const scene::LensFaces f = scene::FacesOf(r);
      scene::TThickLensRec wider = r;
      wider.Diameter = static_cast<float>(2 * std::fabs(dx * f.AcrossX + dy * f.AcrossY));
      if (scene::CheckLens(wider) == scene::LensFault::Buildable) r = wider;
    }
  } else if constexpr (kIsCircle<Rec>) {
    if (handle == 1) r.CenterX = fx, r.CenterY = fy;
    if (handle == 2) {
      // A rim dragged onto the centre would leave no circle: it stays as it was.
      const auto radius = static_cast<float>(
          std::hypot(static_cast<double>(fx) - r.CenterX, static_cast<double>(fy) - r.CenterY));
      if (radius > 0) r.Radius = radius;
    }
  } else if constexpr (kIsPath<Rec>) {
    if (handle >= 1 && handle <= static_cast<int32_t>(r.Vertices.size())) {
      r.Vertices[static_cast<size_t>(handle - 1)] = {fx, fy};
    }
  } else if constexpr (kIsPolygon<Rec>) {
    // A vertex dragged where the outline would cross itself stays where it was.
    if (handle < 1 || handle > static_cast<int32_t>(r.Vertices.size())) return;
    std::vector<scene::VertexPoint> moved = r.Vertices;
    moved[static_cast<size_t>(handle - 1)] = {fx, fy};
    if (geometry::PolygonIsSimple(moved)) r.Vertices = std::move(moved);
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

namespace {

/// The outline of the drag in progress for the pointer at (x, y); for a
/// handle of a segment, the direction it would get. False when nothing is
/// selected.
bool OutlineAt(const scene::Workbench& wb, platform::Canvas& canvas, int x, int y,
               std::optional<float>& angle) {
  const scene::Scene& s = wb.scene;
  const EditorWords& w = wb.words;
  return VisitSelected(s, [&](const auto&, const auto& rec) {
    if (s.DragMode == scene::Dragging::Moving) {
      const PointF ref = ReferencePoint(rec);
      const scene::PointD d = MoveOffset(wb, {ref.x, ref.y}, x, y);
      DrawMovedOutline(rec, d.x, d.y, canvas);
    } else {
      const PointF to = HandleTargetOf(wb, rec, x, y);
      angle = DrawHandleOutline(rec, w.HandleIndex, to.x, to.y, canvas);
    }
  });
}

}  // namespace

bool DragFeedback(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                  int y) {
  const scene::Scene& s = wb.scene;
  const EditorWords& w = wb.words;
  if (s.DragMode != scene::Dragging::Moving && s.DragMode != scene::Dragging::Handle) return false;
  if (x == w.PrevX && y == w.PrevY) return false;  // the two drawings would cancel out
  if (GroupDragFeedback(wb, canvas, shell, x, y)) return true;
  std::optional<float> erased, angle;
  OutlineAt(wb, canvas, w.PrevX, w.PrevY, erased);
  const bool drawn = OutlineAt(wb, canvas, x, y, angle);
  if (angle) ShowAngle(shell, *angle);
  return drawn;
}

bool DrawDragOutline(const scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                     int x, int y) {
  if (wb.scene.DragMode != scene::Dragging::Moving && wb.scene.DragMode != scene::Dragging::Handle)
    return false;
  std::optional<float> angle;
  const bool drawn = OutlineAt(wb, canvas, x, y, angle);
  if (angle) ShowAngle(shell, *angle);
  return drawn;
}

void FinishDrag(scene::Workbench& wb, platform::Canvas& canvas, int x, int y) {
  scene::Scene& s = wb.scene;
  if (s.DragMode != scene::Dragging::Moving && s.DragMode != scene::Dragging::Handle) return;
  if (AtPress(wb.words, x, y)) {
    // A click: the record stays as it is, its fraction included.
    s.DragMode = scene::Dragging::None;
    render::ReDraw(s, canvas);
    return;
  }
  optics::EndRunForChange(wb);
  if (FinishGroupDrag(wb, x, y)) {
    s.DragMode = scene::Dragging::None;
    render::ReDraw(s, canvas);
    return;
  }
  VisitSelected(s, [&](auto&, auto& rec) {
    if (s.DragMode == scene::Dragging::Moving) {
      const PointF ref = ReferencePoint(rec);
      const scene::PointD d = MoveOffset(wb, {ref.x, ref.y}, x, y);
      MoveRecordBy(rec, d.x, d.y);
    } else {
      MoveHandle(rec, wb.words.HandleIndex, HandleTargetOf(wb, rec, x, y));
    }
  });
  s.DragMode = scene::Dragging::None;
  render::ReDraw(s, canvas);
}

}  // namespace editor
