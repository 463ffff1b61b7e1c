// What the editor needs to know about the shape of each record type: which
// records are segments or boxes, their reference point, their selection marks,
// the record type behind a kind code, the lookup of the selected record and
// the quadrate's corner sort.
#pragma once

#include <utility>

#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "scene/scene.h"
#include "scene/thick_lens.h"

namespace editor {

/// Lights, lenses, plane mirrors, lines, beam splitters and detectors: two
/// ends (X1, Y1)-(X2, Y2).
template <class Rec>
inline constexpr bool kIsSegment =
    std::is_same_v<Rec, scene::TLightRec> || std::is_same_v<Rec, scene::TLensRec> ||
    std::is_same_v<Rec, scene::TPlaneMirrorRec> || std::is_same_v<Rec, scene::TBeamSplitterRec> ||
    std::is_same_v<Rec, scene::TDetectorRec>;

/// Quadrates and remarks: an axis-parallel box from (X1, Y1) to (X2, Y2).
template <class Rec>
inline constexpr bool kIsBox =
    std::is_same_v<Rec, scene::TQuadrateRec> || std::is_same_v<Rec, scene::TRemarkRec>;

template <class Rec>
inline constexpr bool kIsTriangle = std::is_same_v<Rec, scene::TTriangleRec>;

template <class Rec>
inline constexpr bool kIsSphereMirror = std::is_same_v<Rec, scene::TSphereMirrorRec>;

/// Circles of glass: a centre and a radius.
template <class Rec>
inline constexpr bool kIsCircle = std::is_same_v<Rec, scene::TCircleGlassRec>;

/// Semicircles of glass: a centre, a radius and the way the curved half faces.
template <class Rec>
inline constexpr bool kIsSemicircle = std::is_same_v<Rec, scene::TSemicircleGlassRec>;
/// Thick lenses: a centre, an axis and the faces' sizes about them.
template <class Rec>
inline constexpr bool kIsThickLens = std::is_same_v<Rec, scene::TThickLensRec>;
/// Point sources: one point, the centre, which is also their one handle.
template <class Rec>
inline constexpr bool kIsPointSource = std::is_same_v<Rec, scene::TPointSourceRec>;

/// Apertures: two ends and the gap's centre between them.
template <class Rec>
inline constexpr bool kIsAperture = std::is_same_v<Rec, scene::TApertureRec>;

/// Protractors: a centre and the end of the zero direction on the rim.
template <class Rec>
inline constexpr bool kIsProtractor = std::is_same_v<Rec, scene::TProtractorRec>;
/// Polygons of glass: a list of vertices, each a handle.
template <class Rec>
inline constexpr bool kIsPolygon = std::is_same_v<Rec, scene::TPolygonGlassRec>;

/// Parabolic mirrors: a vertex, an axis, a focal length and an aperture.
template <class Rec>
inline constexpr bool kIsParabola = std::is_same_v<Rec, scene::TParabolicMirrorRec>;

/// Predictions: an open path through a list of points, each a handle.
template <class Rec>
inline constexpr bool kIsPath = std::is_same_v<Rec, scene::TPredictionRec>;

/// The shapes of a list of points (Vertices), each a handle, moved together.
template <class Rec>
inline constexpr bool kHasPointList = kIsPolygon<Rec> || kIsPath<Rec>;

/// Remarks: a text whose box follows from its font.
template <class Rec>
inline constexpr bool kIsText = std::is_same_v<Rec, scene::TRemarkRec>;

/// Calls fn(std::type_identity<Rec>{}) with the record type of `kind`'s list
/// and returns true, or returns false for a code without a list (the arrow,
/// the reserved codes, the tools that are not kinds).
template <class Fn>
constexpr bool VisitRecordType(int32_t kind, Fn&& fn) {
  return std::apply(
      [&]<class... Rec>(const scene::KindList<Rec>&... row) {
        return ((row.kind == kind && (fn(std::type_identity<Rec>{}), true)) || ...);
      },
      scene::kKindLists);
}

/// Whether `kind` has a list of segments: a light, a lens, a plane mirror or
/// a line.
constexpr bool IsSegmentKind(int32_t kind) {
  bool segment = false;
  VisitRecordType(kind, [&](auto type) { segment = kIsSegment<typename decltype(type)::type>; });
  return segment;
}

/// Whether `kind` has a list of texts: the remark.
constexpr bool IsTextKind(int32_t kind) {
  bool text = false;
  VisitRecordType(kind, [&](auto type) { text = kIsText<typename decltype(type)::type>; });
  return text;
}

namespace detail {
template <class A, class B>
constexpr bool SameList(A, B) {
  return false;  // lists of two record types
}
template <class Rec>
constexpr bool SameList(scene::TInstrumentList<Rec> scene::Scene::*a,
                        scene::TInstrumentList<Rec> scene::Scene::*b) {
  return a == b;
}
}  // namespace detail

/// The kind whose list is the scene's member `list` (such as the lights that
/// beams and fans are made of).
template <class Rec>
constexpr int32_t KindOfList(scene::TInstrumentList<Rec> scene::Scene::*list) {
  int32_t kind = scene::tlSelect;
  std::apply(
      [&](const auto&... row) {
        ((kind = detail::SameList(row.list, list) ? row.kind : kind), ...);
      },
      scene::kKindLists);
  return kind;
}

struct PointF {
  float x = 0, y = 0;
};

/// The point a move keeps its offset from: the centre of a spherical mirror, a
/// point source or a circle, the vertex of a parabolic mirror, (X1, Y1) of
/// every other kind.
template <class Rec>
PointF ReferencePoint(const Rec& r) {
  if constexpr (kIsParabola<Rec>) {
    return {r.VertexX, r.VertexY};
  } else if constexpr (kIsSphereMirror<Rec> || kIsPointSource<Rec> || kIsCircle<Rec> ||
                       kIsSemicircle<Rec> || kIsProtractor<Rec> || kIsThickLens<Rec>) {
    return {r.CenterX, r.CenterY};
  } else if constexpr (kHasPointList<Rec>) {
    // The first vertex; a polygon without vertices (never placed so) has the origin.
    return r.Vertices.empty() ? PointF{} : PointF{r.Vertices[0].X, r.Vertices[0].Y};
  } else {
    return {r.X1, r.Y1};
  }
}

/// The points where the selection draws its squares, in drawing order; for
/// quadrates and triangles they are also the handles, numbered from 1 in this
/// order (segments: 1 = first end, 2 = second end; circles: 1 = the centre,
/// 2 = the rim's point on the right of it, which sets the radius;
/// semicircles: the first and second ends of the flat face; apertures: the
/// two ends, then the gap's centre; protractors: the centre, then the end of
/// the zero direction on the rim; thick lenses: 1 = the centre, 2 = the axis's
/// handle, 3 = the rim's, scene::LensHandlesOf; parabolic mirrors: 1 = the
/// vertex, 2 = the focus, 3 and 4 = the rim's ends; polygons: their vertices
/// in turn).
struct Marks {
  std::array<PointF, scene::kMaxPolygonVertices> p{};
  int count = 0;
};

template <class Rec>
Marks MarksOf(const Rec& r) {
  if constexpr (kIsSegment<Rec>) {
    return {{{{r.X1, r.Y1}, {r.X2, r.Y2}}}, 2};
  } else if constexpr (kIsBox<Rec>) {
    return {{{{r.X1, r.Y1}, {r.X1, r.Y2}, {r.X2, r.Y1}, {r.X2, r.Y2}}}, 4};
  } else if constexpr (kIsTriangle<Rec>) {
    return {{{{r.X1, r.Y1}, {r.X2, r.Y2}, {r.X3, r.Y3}}}, 3};
  } else if constexpr (kIsCircle<Rec>) {
    return {{{{r.CenterX, r.CenterY},
              {static_cast<float>(static_cast<double>(r.CenterX) + r.Radius), r.CenterY}}},
            2};
  } else if constexpr (kIsSemicircle<Rec>) {
    const scene::DiameterEnds ends = scene::DiameterOf(r);
    return {{{{static_cast<float>(ends.First.x), static_cast<float>(ends.First.y)},
              {static_cast<float>(ends.Second.x), static_cast<float>(ends.Second.y)}}},
            2};
  } else if constexpr (kIsPointSource<Rec>) {
    return {{{{r.CenterX, r.CenterY}}}, 1};
  } else if constexpr (kIsAperture<Rec>) {
    return {{{{r.X1, r.Y1}, {r.X2, r.Y2}, {r.GapX, r.GapY}}}, 3};
  } else if constexpr (kIsProtractor<Rec>) {
    const scene::ArcPoint zero = scene::ZeroEndOf(r);
    return {{{{r.CenterX, r.CenterY}, {static_cast<float>(zero.x), static_cast<float>(zero.y)}}},
            2};
  } else if constexpr (kIsThickLens<Rec>) {
    const auto h = scene::LensHandlesOf(r);
    const auto f = [](const scene::ArcPoint& p) {
      return PointF{static_cast<float>(p.x), static_cast<float>(p.y)};
    };
    return {{{f(h[0]), f(h[1]), f(h[2])}}, 3};
  } else if constexpr (kIsParabola<Rec>) {
    const scene::ArcPoint focus = scene::FocusOf(r);
    const scene::RimEnds rim = scene::RimOf(r);
    return {{{{r.VertexX, r.VertexY},
              {static_cast<float>(focus.x), static_cast<float>(focus.y)},
              {static_cast<float>(rim.First.x), static_cast<float>(rim.First.y)},
              {static_cast<float>(rim.Second.x), static_cast<float>(rim.Second.y)}}},
            4};
  } else if constexpr (kHasPointList<Rec>) {
    Marks m;
    for (const scene::VertexPoint& v : r.Vertices) {
      if (m.count == scene::kMaxPolygonVertices) break;
      m.p[static_cast<size_t>(m.count++)] = {v.X, v.Y};
    }
    return m;
  } else {
    return {{{{r.StartX, r.StartY}, {r.EndX, r.EndY}}}, 2};
  }
}

/// Whether every point of a record (its reference point and its marks) is a
/// finite float, as a project file must hold it. A move, a turn or a paste
/// that would take a point beyond the float range leaves the record as it was.
template <class Rec>
bool FinitePoints(const Rec& r) {
  const PointF ref = ReferencePoint(r);
  bool finite = std::isfinite(ref.x) && std::isfinite(ref.y);
  const Marks marks = MarksOf(r);
  for (int i = 0; i < marks.count; ++i) {
    finite = finite && std::isfinite(marks.p[i].x) && std::isfinite(marks.p[i].y);
  }
  return finite;
}

/// Calls fn(list, record) with the selected record and returns true; false when
/// nothing is selected or the selection does not name a record in use, or
/// names a locked one, which nothing moves, reshapes or copies.
/// Works on a const scene too (the list and record are then const).
template <class SceneT, class Fn>
bool VisitSelected(SceneT& s, Fn&& fn) {
  bool found = false;
  scene::VisitList(s, s.SelKind, [&](auto& list) {
    if (list.Current >= 0 && list.Current < list.Count &&
        !std::as_const(list.Items)[list.Current].Locked) {
      found = true;
      fn(list, list.Items[list.Current]);
    }
  });
  return found;
}

/// Sorts a quadrate's corners so that X1 < X2 and Y1 < Y2 hold unless the two
/// are equal, truncating each to a whole pixel.
void NormaliseQuadrate(scene::TQuadrateRec& q);

/// Sorts a quadrate's corners so that X1 <= X2 and Y1 <= Y2, keeping each
/// value as it is: a dragged corner keeps its fraction, the others stay put.
void SortQuadrateCorners(scene::TQuadrateRec& q);

/// The text of a plain message box when a placement or a paste finds its list full.
inline constexpr const char* kFullListMessage = "A kind holds at most 30 instruments.";

}  // namespace editor
