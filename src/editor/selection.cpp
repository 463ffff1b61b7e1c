// Hit testing and selection of the instrument under a left press.
#include "editor/selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/record_shapes.h"
#include "editor/status_read_out.h"
#include "geometry/plane_geometry.h"
#include "render/draw_instruments.h"
#include "render/redraw.h"

namespace editor {

namespace {

using scene::Scene;

/// Half the side of a handle's square: the pointer must lie strictly within.
constexpr double kHandleReach = 5;
/// How far from a point source's centre a press still finds it: its drawn
/// spokes' reach.
constexpr double kSourceReach = 14;

/// How far from a spherical mirror's drawn arc a press still finds it.
constexpr double kArcReach = 10;

bool OnHandle(const PointF& h, int x, int y) {
  return h.x - kHandleReach < x && x < h.x + kHandleReach && h.y - kHandleReach < y &&
         y < h.y + kHandleReach;
}

/// Inside the ellipse with foci at the two ends and major axis L + 1: half a
/// pixel beyond each end, about 7 pixels either side of a 100-pixel segment.
bool OnSegment(float x1, float y1, float x2, float y2, int x, int y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float d1 = geometry::PointDistance(fx, fy, x1, y1);
  const float d2 = geometry::PointDistance(fx, fy, x2, y2);
  const float length = geometry::PointDistance(x1, y1, x2, y2);
  const float sum = static_cast<float>(static_cast<double>(d1) + d2);
  return static_cast<double>(length) + 1 > sum;
}

/// Strict on all four sides, so only a box with X1 < X2 and Y1 < Y2 is found.
bool InBox(float x1, float y1, float x2, float y2, int x, int y) {
  return x1 < x && x < x2 && y1 < y && y < y2;
}

/// The screen angle (counter-clockwise as seen) of (x, y) seen from (cx, cy).
double ScreenAngle(double cx, double cy, double x, double y) {
  return std::atan2(cy - y, x - cx);
}

/// The distance from (x, y) to a spherical mirror's arc as it is drawn: from
/// its start point counter-clockwise to its end point (the whole circle when
/// the two directions are equal). Within the arc's angles it is the distance
/// to the circle; beyond them, to the nearer end.
double ArcDistance(const scene::TSphereMirrorRec& m, int x, int y) {
  const double cx = m.CenterX, cy = m.CenterY, px = x, py = y;
  const double start = ScreenAngle(cx, cy, m.StartX, m.StartY);
  const double span =
      std::fmod(ScreenAngle(cx, cy, m.EndX, m.EndY) - start + geometry::kTwoPi, geometry::kTwoPi);
  const double at =
      std::fmod(ScreenAngle(cx, cy, px, py) - start + geometry::kTwoPi, geometry::kTwoPi);
  if (span == 0 || at <= span) {
    return std::fabs(static_cast<double>(m.Radius) - std::hypot(px - cx, py - cy));
  }
  return std::min(std::hypot(px - m.StartX, py - m.StartY), std::hypot(px - m.EndX, py - m.EndY));
}

/// The distance from (x, y) to a parabolic mirror's curve as it is drawn, a
/// chain of straight pieces.
double ParabolaDistance(const scene::TParabolicMirrorRec& r, int x, int y) {
  const double half = static_cast<double>(r.Aperture) / 2;
  double nearest = std::numeric_limits<double>::infinity();
  scene::ArcPoint from = scene::ParabolaPoint(r, -half);
  for (int i = 1; i <= render::kParabolaPieces; ++i) {
    const scene::ArcPoint to =
        scene::ParabolaPoint(r, -half + 2 * half * i / render::kParabolaPieces);
    const double ux = to.x - from.x, uy = to.y - from.y;
    const double length2 = ux * ux + uy * uy;
    double t = length2 > 0 ? ((x - from.x) * ux + (y - from.y) * uy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(x - (from.x + t * ux), y - (from.y + t * uy)));
    from = to;
  }
  return nearest;
}

template <class Rec>
bool BodyHits(const Rec& r, int x, int y) {
  if constexpr (kIsSegment<Rec> || kIsAperture<Rec>) {
    return OnSegment(r.X1, r.Y1, r.X2, r.Y2, x, y);
  } else if constexpr (kIsProtractor<Rec>) {
    // The half disc of its scale, from the zero direction counter-clockwise.
    const double dx = x - static_cast<double>(r.CenterX), dy = y - static_cast<double>(r.CenterY);
    const double side = static_cast<double>(r.Angle) + geometry::kHalfPi;
    const double along = dx * std::cos(side) - dy * std::sin(side);
    return std::hypot(dx, dy) <= r.Radius && along >= 0;
  } else if constexpr (kIsBox<Rec>) {
    return InBox(r.X1, r.Y1, r.X2, r.Y2, x, y);
  } else if constexpr (kIsTriangle<Rec>) {
    return geometry::PointInTriangle(r.X1, r.Y1, r.X2, r.Y2, r.X3, r.Y3, x, y);
  } else if constexpr (kIsSemicircle<Rec>) {
    // The half disc, its flat face included.
    const double dx = x - static_cast<double>(r.CenterX), dy = y - static_cast<double>(r.CenterY);
    const double along =
        dx * std::cos(static_cast<double>(r.Facing)) - dy * std::sin(static_cast<double>(r.Facing));
    return std::hypot(dx, dy) <= r.Radius && along >= 0;
  } else if constexpr (kIsThickLens<Rec>) {
    // Between the faces, or on the outline.
    return scene::LensHolds(r, x, y) || scene::LensEdgeDistance(r, x, y) <= 1;
  } else if constexpr (kIsCircle<Rec>) {
    // The whole disc, as a block's or a prism's inside.
    return std::hypot(static_cast<double>(x) - r.CenterX, static_cast<double>(y) - r.CenterY) <=
           r.Radius;
  } else if constexpr (kIsParabola<Rec>) {
    return ParabolaDistance(r, x, y) < kArcReach;
  } else if constexpr (kIsPolygon<Rec>) {
    return geometry::PointInPolygon(r.Vertices, x, y);
  } else if constexpr (kIsPath<Rec>) {
    // On any leg, as a line is hit.
    for (size_t k = 1; k < r.Vertices.size(); ++k) {
      const scene::VertexPoint &a = r.Vertices[k - 1], &b = r.Vertices[k];
      if (OnSegment(a.X, a.Y, b.X, b.Y, x, y)) return true;
    }
    return false;
  } else if constexpr (kIsPointSource<Rec>) {
    return geometry::PointDistance(static_cast<float>(x), static_cast<float>(y), r.CenterX,
                                   r.CenterY) < kSourceReach;
  } else {
    return ArcDistance(r, x, y) < kArcReach;
  }
}

void DrawMarks(const Marks& marks, platform::Canvas& canvas) {
  canvas.Layer = platform::DrawingLayer::Handles;
  for (int i = 0; i < marks.count; ++i) {
    const PointF& m = marks.p[i];
    canvas.Rectangle(geometry::ToPixel(m.x - kHandleReach), geometry::ToPixel(m.y - kHandleReach),
                     geometry::ToPixel(m.x + kHandleReach), geometry::ToPixel(m.y + kHandleReach));
  }
  canvas.Layer = platform::DrawingLayer::Figures;
}

void SetOutlinePen(platform::Canvas& canvas) {
  canvas.Pen.Color = platform::clRed;
  canvas.Brush.Style = platform::BrushStyle::bsClear;
}

}  // namespace

std::optional<HandleHit> HandleAt(const Scene& s, int x, int y) {
  std::optional<HandleHit> hit;
  VisitSelected(s, [&](const auto&, const auto& rec) {
    using Rec = std::decay_t<decltype(rec)>;
    // A point source's one mark is its centre: pressing it moves the source.
    if constexpr (kIsSphereMirror<Rec> || kIsText<Rec> || kIsPointSource<Rec>) {
      return;
    } else {
      const Marks marks = MarksOf(rec);
      for (int i = 0; i < marks.count; ++i) {
        if (!OnHandle(marks.p[i], x, y)) continue;
        hit = HandleHit{i + 1, geometry::ToPixel(marks.p[i].x), geometry::ToPixel(marks.p[i].y)};
        // Two ends of a short segment both match: the second end wins. Corners
        // and vertices: the first match wins.
        if constexpr (!kIsSegment<Rec>) break;
      }
    }
  });
  return hit;
}

std::vector<BodyHit> BodiesAt(const Scene& s, int x, int y) {
  std::vector<BodyHit> hits;
  scene::ForEachKindIn(s, scene::kPickOrder, [&](const auto& list, const scene::KindFacts& facts) {
    for (int32_t i = 0; i < list.Count; ++i) {
      if (!list.Items[i].Locked && BodyHits(list.Items[i], x, y)) hits.push_back({facts.code, i});
    }
  });
  return hits;
}

bool LockedAt(const Scene& s, int x, int y) {
  bool found = false;
  scene::ForEachKindIn(s, scene::kPickOrder, [&](const auto& list, const scene::KindFacts&) {
    for (int32_t i = 0; i < list.Count && !found; ++i) {
      found = list.Items[i].Locked && BodyHits(list.Items[i], x, y);
    }
  });
  return found;
}

std::string PickNote(size_t position, size_t count) {
  return std::to_string(position) + " of " + std::to_string(count) + " here";
}

bool KeepClickedForDoubleClick(scene::Workbench& wb) {
  scene::PickPoint& pick = wb.editing.Pick;
  if (!pick.SteppedFrom) return false;
  const scene::SelectedItem clicked = *pick.SteppedFrom;
  pick.SteppedFrom.reset();
  if (!BodyHitsAt(wb.scene, clicked.Kind, clicked.Index, pick.X, pick.Y)) return false;
  wb.scene.SelKind = clicked.Kind;
  scene::VisitList(wb.scene, clicked.Kind, [&](auto& list) { list.Current = clicked.Index; });
  return true;
}

std::optional<BodyHit> BodyAt(const Scene& s, int x, int y) {
  std::optional<BodyHit> hit;
  scene::ForEachKindIn(s, scene::kPickOrder, [&](const auto& list, const scene::KindFacts& facts) {
    for (int32_t i = 0; i < list.Count && !hit; ++i) {
      if (!list.Items[i].Locked && BodyHits(list.Items[i], x, y)) hit = BodyHit{facts.code, i};
    }
  });
  return hit;
}

bool BodyHitsAt(const Scene& s, int32_t kind, int32_t index, int x, int y) {
  bool hit = false;
  scene::VisitList(s, kind, [&](const auto& list) {
    hit = index >= 0 && index < list.Count && index < scene::kMaxPerKind &&
          !list.Items[index].Locked && BodyHits(list.Items[index], x, y);
  });
  return hit;
}

bool SelectAt(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
              int y) {
  Scene& s = wb.scene;
  scene::EditorWords& w = wb.words;
  scene::PickPoint& pick = wb.editing.Pick;

  const std::vector<BodyHit> here = BodiesAt(s, x, y);
  std::optional<size_t> selectedHere;
  for (size_t i = 0; i < here.size() && s.SelKind > 0; ++i) {
    if (here[i].kind != s.SelKind) continue;
    scene::VisitList(s, s.SelKind, [&](const auto& list) {
      if (list.Current == here[i].index) selectedHere = i;
    });
  }
  // The press after a double click's is part of it: it steps on from nothing.
  const bool stepOn = pick.Armed && pick.X == x && pick.Y == y && !w.IgnoreNextMove &&
                      selectedHere && here.size() > 1;
  pick = {true, x, y, std::nullopt};

  if (s.SelKind > 0 && !stepOn) {
    w.HandleIndex = 0;
    if (const auto handle = HandleAt(s, x, y)) {
      GrabHandle(w, *handle, x, y);
      s.DragMode = scene::Dragging::Handle;
      canvas.Pen.Mode = platform::PenMode::pmXor;
      SetOutlinePen(canvas);
      return true;
    }
  }

  if (here.empty()) {
    pick.Armed = false;
    s.SelKind = 0;
    // With a placement tool the press goes on to draw, over it if need be.
    if (s.Tool == scene::tlSelect && LockedAt(s, x, y)) {
      shell.SetStatusText(3, kLockedNote);
      wb.editing.StatusNote = true;
    }
    render::ReDraw(s, canvas);
    return false;
  }
  size_t position = 0;
  if (stepOn) {
    position = (*selectedHere + 1) % here.size();
    pick.SteppedFrom = scene::SelectedItem{here[*selectedHere].kind, here[*selectedHere].index};
  } else if (w.IgnoreNextMove && selectedHere) {
    position = *selectedHere;
  }
  const BodyHit* body = &here[position];
  if (here.size() > 1) {
    shell.SetStatusText(3, PickNote(position + 1, here.size()));
    wb.editing.StatusNote = true;
  }

  s.SelKind = body->kind;
  scene::VisitList(s, body->kind, [&](auto& list) {
    list.Current = body->index;
    const auto& rec = list.Items[body->index];
    using Rec = std::decay_t<decltype(rec)>;

    // The squares keep the pen mode of the last release (copy) and are filled
    // with the brush colour the repaint left.
    canvas.Pen.Color = platform::clBlue;
    canvas.Brush.Style = platform::BrushStyle::bsSolid;
    DrawMarks(MarksOf(rec), canvas);
    if constexpr (kIsSegment<Rec>) {
      ShowAngle(shell, geometry::DirectionAngle(rec.X1, rec.Y1, rec.X2, rec.Y2));
    }

    SetOutlinePen(canvas);
    w.AnchorX = w.PrevX = x;
    w.AnchorY = w.PrevY = y;
    const PointF ref = ReferencePoint(rec);
    const double dx = x - static_cast<double>(ref.x), dy = y - static_cast<double>(ref.y);
    w.DragDX = geometry::ToPixel(dx);
    w.DragDY = geometry::ToPixel(dy);
    bool whole = WholePixels(dx) && WholePixels(dy);
    if constexpr (kIsBox<Rec>) {
      const double width = static_cast<double>(rec.X2) - rec.X1;
      const double height = static_cast<double>(rec.Y2) - rec.Y1;
      w.DragW = geometry::ToPixel(width);
      w.DragH = geometry::ToPixel(height);
      whole = whole && WholePixels(width) && WholePixels(height);
    }
    // The move works in whole pixels from the offset and size frozen here; an
    // instrument too far off or too large for them is selected, not grabbed,
    // so that a click cannot throw it to where the clamped words would.
    s.DragMode = whole ? scene::Dragging::Moving : scene::Dragging::None;
    canvas.Pen.Mode = platform::PenMode::pmXor;
  });
  return true;
}

void GrabHandle(scene::EditorWords& w, const HandleHit& handle, int x, int y) {
  w.HandleIndex = handle.index;
  w.AnchorX = w.PrevX = x;
  w.AnchorY = w.PrevY = y;
  w.DragDX = x - handle.x;
  w.DragDY = y - handle.y;
}

bool WholePixels(double value) {
  return static_cast<double>(geometry::ToPixel(value)) == std::trunc(value);
}

}  // namespace editor
