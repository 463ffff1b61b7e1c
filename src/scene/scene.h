// The experiment: ten instrument lists that grow as they are filled, up to
// kMaxPerKind records each, and the scalar state of
// the main window (file, tool, selection, clipboard, modes, origin, scale,
// introduction, slow-run delay, run state).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "scene/kinds.h"
#include "scene/record_slots.h"
#include "scene/records.h"
#include "scene/selection_set.h"

namespace scene {

/// One list per record type: the first Count slots hold the instruments in
/// creation order; Current is the record the selection means while SelKind is
/// this list's kind; Clip is this kind's clipboard slot. The slots take room
/// as they are written, up to kMaxPerKind; whoever raises Count writes the
/// records below it.
template <class Rec>
struct TInstrumentList {
  using Record = Rec;
  int32_t Count = 0;
  int32_t Current = 0;
  RecordSlots<Rec, kMaxPerKind> Items;
  Rec Clip{};

  bool Full() const { return Count >= kMaxPerKind; }
};

/// What the next press and release on the surface place: nothing (a press
/// selects or grabs), the experiment's origin, or an instrument drawn with the
/// tool `tool` (a kind code, or one of the light-group tools).
struct Placing {
  enum class Step : uint8_t { None, Origin, Drawing };
  Step step = Step::None;
  int32_t tool = 0;  ///< while drawing: the tool; 0 otherwise

  static constexpr Placing None() { return {}; }
  static constexpr Placing Origin() { return {Step::Origin, 0}; }
  static constexpr Placing Drawing(int32_t tool) { return {Step::Drawing, tool}; }
  constexpr bool IsDrawing() const { return step == Step::Drawing; }
  friend constexpr bool operator==(const Placing&, const Placing&) = default;
};

/// What a press that grabbed something drags: nothing, the whole instrument,
/// or one of its handles.
enum class Dragging : uint8_t { None, Moving, Handle };

/// What the run is asked to do at its next look: go on, wait paused, or stop.
enum class RunMode : uint8_t { Running, Paused, StopRequested };

/// With partial reflections, a part of a ray is traced while it carries at
/// least this share of its source's ray.
inline constexpr float kDefaultPowerThreshold = 0.01f;

struct Scene {
  // The lists, in the order of their kind codes 2, 3, 1, 11, 12, 10, 8, 9, 6, 7, 13, 14, 16, 17,
  // 18, 15, 19, 20, 21, 22, 25.
  TInstrumentList<TQuadrateRec> Quadrates;
  TInstrumentList<TTriangleRec> Triangles;
  TInstrumentList<TLightRec> Lights;
  TInstrumentList<TLineRec> Lines;
  TInstrumentList<TRemarkRec> Remarks;
  TInstrumentList<TPlaneMirrorRec> PlaneMirrors;
  TInstrumentList<TSphereMirrorRec> ConvexMirrors;
  TInstrumentList<TSphereMirrorRec> ConcaveMirrors;
  TInstrumentList<TLensRec> ConvergingLenses;
  TInstrumentList<TLensRec> DivergingLenses;
  TInstrumentList<TPlaneMirrorRec> Screens;  ///< absorbing screens: a plane mirror's fields
  TInstrumentList<TLensRec> IdealMirrors;    ///< a lens's fields, the focal length signed
  TInstrumentList<TCircleGlassRec> CircleGlasses;
  TInstrumentList<TSemicircleGlassRec> SemicircleGlasses;
  TInstrumentList<TPointSourceRec> PointSources;
  TInstrumentList<TApertureRec> Apertures;
  TInstrumentList<TProtractorRec> Protractors;
  TInstrumentList<TThickLensRec> ThickLenses;
  TInstrumentList<TParabolicMirrorRec> ParabolicMirrors;
  TInstrumentList<TPolygonGlassRec> PolygonGlasses;
  TInstrumentList<TPredictionRec> Predictions;
  TInstrumentList<TBeamSplitterRec> BeamSplitters;
  TInstrumentList<TDetectorRec> Detectors;

  std::string FileName;  ///< empty: the scene has no file yet
  int32_t Tool = 0;      ///< current tool, a kind code
  int32_t SelKind = 0;   ///< kind of the selected instrument; 0 = none
  int32_t ClipKind = 0;  ///< kind held in the clipboard; 0 = empty
  Placing PlaceMode;     ///< what a press on the surface places next
  Dragging DragMode = Dragging::None;
  int32_t OriginX = 0;  ///< experiment origin, surface pixels
  int32_t OriginY = 0;
  int32_t Scale = 0;      ///< experiment units per pixel; 1 once the window is shown
  std::string Intro;      ///< the introduction, several lines
  int32_t SlowDelay = 0;  ///< passes of the slow-run wait per hit, 0..1000
  /// Run > Partial Reflections: each face a ray refracts at also reflects
  /// Fresnel's share of it, traced as a ray of its own.
  bool Fresnel = false;
  /// The share of a source's ray below which a part is no longer traced, above 0 and at most 1.
  float PowerThreshold = kDefaultPowerThreshold;
  RunMode RunState = RunMode::Running;
  /// View > Hide Rays, a lesson's setting kept with the experiment: the
  /// window shows nothing of the rays (surface, ray table, readouts,
  /// pictures) until the student reveals them.
  bool HideRays = false;

  SelectionSet Selection;   ///< instruments selected beside SelKind (Shift+click, band, Ctrl+A)
  bool ShowGrid = false;    ///< View > Grid: ReDraw draws the grid under the axes
  bool SnapToGrid = false;  ///< View > Snap to Grid: the editor puts points on grid points
};

/// Empties every kind's list, clears the selection (with its further members),
/// the introduction and Hide Rays, and turns partial reflections off at the
/// default threshold. Keeps the file name, tool, clipboard, every list's
/// Current, origin, scale, delay and the grid settings.
void ClearQj(Scene& s);

/// Whether `kind` has a list (a row in kKindLists).
bool HasList(int32_t kind);

/// One row per instrument kind: its code and its list in the scene, in code
/// order like `kKinds`. The loops over kinds (VisitList, VisitKind,
/// ForEachKind and HasList, and through them clearing, counting, copying,
/// selecting, saving and the undo snapshot) read this table.
template <class Rec>
struct KindList {
  int32_t kind;
  TInstrumentList<Rec> Scene::*list;
};
inline constexpr std::tuple kKindLists{
    KindList<TLightRec>{tlLight, &Scene::Lights},
    KindList<TQuadrateRec>{tlQuadrate, &Scene::Quadrates},
    KindList<TTriangleRec>{tlTriangle, &Scene::Triangles},
    KindList<TLensRec>{tlConvergingLens, &Scene::ConvergingLenses},
    KindList<TLensRec>{tlDivergingLens, &Scene::DivergingLenses},
    KindList<TSphereMirrorRec>{tlConvexMirror, &Scene::ConvexMirrors},
    KindList<TSphereMirrorRec>{tlConcaveMirror, &Scene::ConcaveMirrors},
    KindList<TPlaneMirrorRec>{tlPlaneMirror, &Scene::PlaneMirrors},
    KindList<TLineRec>{tlLine, &Scene::Lines},
    KindList<TRemarkRec>{tlRemark, &Scene::Remarks},
    KindList<TPlaneMirrorRec>{tlScreen, &Scene::Screens},
    KindList<TLensRec>{tlIdealMirror, &Scene::IdealMirrors},
    KindList<TApertureRec>{tlAperture, &Scene::Apertures},
    KindList<TCircleGlassRec>{tlCircleGlass, &Scene::CircleGlasses},
    KindList<TSemicircleGlassRec>{tlSemicircleGlass, &Scene::SemicircleGlasses},
    KindList<TPointSourceRec>{tlPointSource, &Scene::PointSources},
    KindList<TProtractorRec>{tlProtractor, &Scene::Protractors},
    KindList<TPolygonGlassRec>{tlPolygonGlass, &Scene::PolygonGlasses},
    KindList<TThickLensRec>{tlThickLens, &Scene::ThickLenses},
    KindList<TParabolicMirrorRec>{tlParabolicMirror, &Scene::ParabolicMirrors},
    KindList<TPredictionRec>{tlPrediction, &Scene::Predictions},
    KindList<TBeamSplitterRec>{tlBeamSplitter, &Scene::BeamSplitters},
    KindList<TDetectorRec>{tlDetector, &Scene::Detectors},
};

static_assert(
    [] {
      bool same = std::tuple_size_v<decltype(kKindLists)> == kKinds.size();
      size_t i = 0;
      std::apply([&](const auto&... row) { ((same = same && row.kind == kKinds[i++].code), ...); },
                 kKindLists);
      return same;
    }(),
    "every kind has one list row and one facts row, in the same order");

/// Calls fn(list) with the list of `kind` and returns true, or returns false for
/// kinds without a list. fn receives a TInstrumentList<Rec>& of the kind's type.
template <class Fn>
bool VisitList(Scene& s, int32_t kind, Fn&& fn) {
  return std::apply(
      [&](const auto&... row) { return ((row.kind == kind && (fn(s.*row.list), true)) || ...); },
      kKindLists);
}

template <class Fn>
bool VisitList(const Scene& s, int32_t kind, Fn&& fn) {
  return VisitList(const_cast<Scene&>(s), kind, [&](const auto& list) { fn(list); });
}

/// Calls fn(list, facts) with the list and the facts of `kind` and returns
/// true, or returns false for kinds without a list.
template <class S, class Fn>
bool VisitKind(S& s, int32_t kind, Fn&& fn) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return ((std::get<I>(kKindLists).kind == kind &&
             (fn(s.*(std::get<I>(kKindLists).list), kKinds[I]), true)) ||
            ...);
  }
  (std::make_index_sequence<kKinds.size()>{});
}

/// Calls fn(list, facts) for every kind in code order.
template <class S, class Fn>
void ForEachKind(S& s, Fn&& fn) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (fn(s.*(std::get<I>(kKindLists).list), kKinds[I]), ...);
  }
  (std::make_index_sequence<kKinds.size()>{});
}

/// Calls fn(list, facts) for every kind named in `order` (an array of codes
/// such as kPaintOrder), in that order.
template <class S, class Order, class Fn>
void ForEachKindIn(S& s, const Order& order, Fn&& fn) {
  for (const int32_t kind : order) VisitKind(s, kind, fn);
}

/// Total number of instruments in all lists.
int32_t InstrumentCount(const Scene& s);

/// Whether instrument `index` of list `kind` is in use and locked.
bool IsLocked(const Scene& s, int32_t kind, int32_t index);

/// Whether any instrument of any kind is locked.
bool AnyLocked(const Scene& s);

/// Frees every locked instrument; returns how many were locked.
int32_t UnlockAll(Scene& s);

/// Lets go of a selection that has come to name a locked instrument (one
/// locked in its dialog, or locked again by Undo): nothing is selected then,
/// since nothing may act on it. True when the selection was dropped.
bool ForgetLockedSelection(Scene& s);

/// Surface pixels to experiment coordinates and back, in double precision:
/// u = (x - OriginX) * Scale, v = (OriginY - y) * Scale; x = u / Scale + OriginX,
/// y = OriginY - v / Scale. Callers round to float where they store.
double ToExperimentX(const Scene& s, double x);
double ToExperimentY(const Scene& s, double y);
double ToSurfaceX(const Scene& s, double u);
double ToSurfaceY(const Scene& s, double v);

}  // namespace scene
