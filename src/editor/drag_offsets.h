// How far a drag takes what it holds. A move shifts every point of its
// records by one offset in double, and a handle drag shifts the grabbed point
// alone, by exactly the pointer's offset from the press, so that points which
// are not whole pixels keep their fraction; a release where the press was
// changes nothing. Snap to Grid and Shift constrain the pointer first
// (pointer_constraints.h); a snapped move puts the reference point, a snapped
// handle the point itself, on the grid point. The outlines of a drag are drawn
// from the same offsets, so that they show what the release will store.
// Points are surface pixels.
#pragma once

#include "editor/record_shapes.h"
#include "geometry/plane_geometry.h"
#include "platform/canvas.h"
#include "render/draw_instruments.h"
#include "scene/workbench.h"

namespace editor {

/// Whether (x, y), the pointer as the drag takes it, is the press point of the
/// drag in progress (AnchorX, AnchorY): a release there changes nothing.
bool AtPress(const scene::EditorWords& w, int x, int y);

/// The offset a move gives every point it moves, for the pointer at (x, y)
/// as ConstrainPointer gave it: none at the press point; with Snap to Grid
/// the one that takes `reference` (the grabbed instrument's reference point
/// at the press) to (x - DragDX, y - DragDY), the grid point the pointer was
/// snapped for; otherwise exactly the pointer's offset from the press.
scene::PointD MoveOffset(const scene::Workbench& wb, scene::PointD reference, int x, int y);

/// Where a handle drag puts the grabbed point, which was at `handle` at the
/// press, for the pointer at (x, y) as ConstrainPointer gave it: `handle`
/// itself at the press point; with Snap to Grid (x - DragDX, y - DragDY), the
/// grid point (DragDX, DragDY being the press's offset from the handle's
/// pixel); otherwise `handle` moved by exactly the pointer's offset from the
/// press.
scene::PointD HandleTarget(const scene::Workbench& wb, scene::PointD handle, int x, int y);

/// Moves every point of a record by (dx, dy), each sum computed in double and
/// stored once as float; a spherical mirror's arc ends follow its centre.
template <class Rec>
void MoveRecordBy(Rec& r, double dx, double dy) {
  const auto moved = [](float v, double d) {
    return static_cast<float>(static_cast<double>(v) + d);
  };
  if constexpr (kIsSphereMirror<Rec>) {
    r.CenterX = moved(r.CenterX, dx);
    r.CenterY = moved(r.CenterY, dy);
    scene::UpdateMirrorEnds(r);
  } else if constexpr (kIsCircle<Rec> || kIsSemicircle<Rec> || kIsPointSource<Rec> ||
                       kIsProtractor<Rec> || kIsThickLens<Rec>) {
    r.CenterX = moved(r.CenterX, dx);
    r.CenterY = moved(r.CenterY, dy);
  } else if constexpr (kIsParabola<Rec>) {
    r.VertexX = moved(r.VertexX, dx);
    r.VertexY = moved(r.VertexY, dy);
  } else if constexpr (kHasPointList<Rec>) {
    // Far from the origin single precision can fold an outline onto itself
    // (its corners' x all rounding to one value), and a file holding that
    // outline would not open again: such a move leaves the polygon where it was.
    std::vector<scene::VertexPoint> shifted = r.Vertices;
    for (scene::VertexPoint& v : shifted) {
      v.X = moved(v.X, dx);
      v.Y = moved(v.Y, dy);
    }
    // A path may cross itself.
    if (kIsPath<Rec> || geometry::PolygonIsSimple(shifted)) r.Vertices = std::move(shifted);
  } else {
    if constexpr (kIsAperture<Rec>) {
      r.GapX = moved(r.GapX, dx);
      r.GapY = moved(r.GapY, dy);
    }
    if constexpr (kIsTriangle<Rec>) {
      r.X3 = moved(r.X3, dx);
      r.Y3 = moved(r.Y3, dy);
    }
    r.X1 = moved(r.X1, dx);
    r.Y1 = moved(r.Y1, dy);
    r.X2 = moved(r.X2, dx);
    r.Y2 = moved(r.Y2, dy);
  }
}

/// The radius of the circle a point source's outline draws while it moves.
inline constexpr double kPointSourceOutline = 14;

/// A record's outline moved by (dx, dy), each point truncated to its pixel.
template <class Rec>
void DrawMovedOutline(const Rec& r, double dx, double dy, platform::Canvas& canvas) {
  const auto px = [](float v, double d) { return geometry::ToPixel(static_cast<double>(v) + d); };
  if constexpr (kIsSegment<Rec> || kIsAperture<Rec>) {
    canvas.MoveTo(px(r.X1, dx), px(r.Y1, dy));
    canvas.LineTo(px(r.X2, dx), px(r.Y2, dy));
  } else if constexpr (kIsProtractor<Rec>) {
    // The half circle of the scale, counter-clockwise from the zero end, and
    // its diameter.
    const double radius = r.Radius;
    const scene::ArcPoint zero = scene::ZeroEndOf(r);
    const double ox = 2.0 * r.CenterX - zero.x, oy = 2.0 * r.CenterY - zero.y;
    const auto at = [](double v, double d) { return geometry::ToPixel(v + d); };
    canvas.Arc(px(r.CenterX, dx - radius), px(r.CenterY, dy - radius), px(r.CenterX, dx + radius),
               px(r.CenterY, dy + radius), at(zero.x, dx), at(zero.y, dy), at(ox, dx), at(oy, dy));
    canvas.MoveTo(at(zero.x, dx), at(zero.y, dy));
    canvas.LineTo(at(ox, dx), at(oy, dy));
  } else if constexpr (kIsBox<Rec>) {
    canvas.Rectangle(px(r.X1, dx), px(r.Y1, dy), px(r.X2, dx), px(r.Y2, dy));
  } else if constexpr (kIsTriangle<Rec>) {
    canvas.MoveTo(px(r.X1, dx), px(r.Y1, dy));
    canvas.LineTo(px(r.X2, dx), px(r.Y2, dy));
    canvas.LineTo(px(r.X3, dx), px(r.Y3, dy));
    canvas.LineTo(px(r.X1, dx), px(r.Y1, dy));
  } else if constexpr (kHasPointList<Rec>) {
    if (r.Vertices.empty()) return;
    canvas.MoveTo(px(r.Vertices[0].X, dx), px(r.Vertices[0].Y, dy));
    // A path stops at its last point; an outline goes back to its first.
    const size_t last = kIsPath<Rec> ? r.Vertices.size() - 1 : r.Vertices.size();
    for (size_t k = 1; k <= last; ++k) {
      const scene::VertexPoint& v = r.Vertices[k % r.Vertices.size()];
      canvas.LineTo(px(v.X, dx), px(v.Y, dy));
    }
  } else if constexpr (kIsSemicircle<Rec>) {
    const double radius = r.Radius;
    const scene::DiameterEnds e = scene::DiameterOf(r);
    const auto at = [](double v, double d) { return geometry::ToPixel(v + d); };
    canvas.Arc(px(r.CenterX, dx - radius), px(r.CenterY, dy - radius), px(r.CenterX, dx + radius),
               px(r.CenterY, dy + radius), at(e.First.x, dx), at(e.First.y, dy), at(e.Second.x, dx),
               at(e.Second.y, dy));
    canvas.MoveTo(at(e.First.x, dx), at(e.First.y, dy));
    canvas.LineTo(at(e.Second.x, dx), at(e.Second.y, dy));
  } else if constexpr (kIsThickLens<Rec>) {
    // The outline through the faces' ends.
    const scene::LensFaces f = scene::FacesOf(r);
    const auto at = [](double v, double d) { return geometry::ToPixel(v + d); };
    canvas.MoveTo(at(f.First.Top.x, dx), at(f.First.Top.y, dy));
    canvas.LineTo(at(f.Second.Top.x, dx), at(f.Second.Top.y, dy));
    canvas.LineTo(at(f.Second.Bottom.x, dx), at(f.Second.Bottom.y, dy));
    canvas.LineTo(at(f.First.Bottom.x, dx), at(f.First.Bottom.y, dy));
    canvas.LineTo(at(f.First.Top.x, dx), at(f.First.Top.y, dy));
  } else if constexpr (kIsCircle<Rec>) {
    const double radius = r.Radius;
    canvas.Ellipse(px(r.CenterX, dx - radius), px(r.CenterY, dy - radius),
                   px(r.CenterX, dx + radius), px(r.CenterY, dy + radius));
  } else if constexpr (kIsParabola<Rec>) {
    render::DrawParabolaCurve(canvas, r, dx, dy);
  } else if constexpr (kIsPointSource<Rec>) {
    const double ring = kPointSourceOutline;
    canvas.Ellipse(px(r.CenterX, dx - ring), px(r.CenterY, dy - ring), px(r.CenterX, dx + ring),
                   px(r.CenterY, dy + ring));
  } else {
    const double radius = r.Radius;
    canvas.Arc(px(r.CenterX, dx - radius), px(r.CenterY, dy - radius), px(r.CenterX, dx + radius),
               px(r.CenterY, dy + radius), px(r.StartX, dx), px(r.StartY, dy), px(r.EndX, dx),
               px(r.EndY, dy));
  }
}

}  // namespace editor
