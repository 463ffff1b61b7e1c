// The editor's state for working on several instruments at once and for
// measuring: the selection rubber band, a move of the whole selection, the
// measuring line, the clipboard of several instruments and the hit points of
// the last run. It lives beside the scene in the workbench and is never saved.
// Points are surface pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "scene/light_group_links.h"
#include "scene/records.h"
#include "scene/selection_set.h"
#include "scene/undo_history.h"

namespace scene {

struct PointD {
  double x = 0, y = 0;
  bool operator==(const PointD&) const = default;
};

/// One record of any kind.
using AnyRecord =
    std::variant<TLightRec, TQuadrateRec, TTriangleRec, TLensRec, TSphereMirrorRec, TPlaneMirrorRec,
                 TRemarkRec, TCircleGlassRec, TSemicircleGlassRec, TPointSourceRec, TApertureRec,
                 TProtractorRec, TThickLensRec, TParabolicMirrorRec, TPolygonGlassRec,
                 TPredictionRec, TBeamSplitterRec, TDetectorRec>;

struct ClipItem {
  int32_t Kind = 0;
  AnyRecord Record;
};

/// A beam or fan that was copied whole: its layout and where its lights are
/// in the clipboard's items, so that its copies are linked again.
struct ClipGroup {
  GroupLayout Layout;
  std::array<int32_t, kMaxGroupRays> Items{};
};

/// The copy of several instruments. It is the clipboard while ClipKind names
/// the first item's kind and that kind's Clip slot holds the first item (Copy
/// of several sets both), so that New, which empties ClipKind, empties it too.
struct MultiClip {
  std::vector<ClipItem> Items;
  std::vector<ClipGroup> Groups;
  PointD TopLeft;  ///< of the copied instruments' extent; Paste puts it at the pointer
};

/// The rubber band of the selection arrow, from (AnchorX, AnchorY).
struct SelectionBand {
  bool Active = false;
  bool Adding = false;  ///< Shift was down at the press: the band adds to the selection
};

/// A move of several selected instruments, grabbed at one of them.
struct SetDrag {
  bool Active = false;
  std::vector<SelectedItem> Members;  ///< what moves, groups whole
  SelectedItem Grabbed;               ///< the instrument the press was on
  PointD Reference;                   ///< its reference point at the press
};

/// The measuring line: from (X1, Y1) to (X2, Y2) while the button is held and,
/// once released, until the next press.
struct Measurement {
  bool Dragging = false;
  bool Shown = false;
  PointD From, To;
  std::vector<PointD> Snaps;  ///< the points Shift snaps to, gathered at the press
};

/// The hit points of the last run (surface pixels) and the experiment they
/// belong to: once the experiment changes they no longer lie on any ray.
struct RunHitPoints {
  std::vector<PointD> Points;
  Experiment Of;
};

/// The pixel where the last press picked an instrument. A press at the same
/// pixel with no move of the pointer between picks the next instrument under
/// it, so that instruments lying on each other can be taken one by one.
struct PickPoint {
  bool Armed = false;
  int32_t X = 0, Y = 0;
  /// What was selected before the last press stepped on from it: a double
  /// click that the press began edits that one, the instrument clicked on.
  std::optional<SelectedItem> SteppedFrom;
};

/// The points of an instrument placed click by click (surface pixels), in
/// click order, while its tool is placing it; JustFinished tells the double
/// click that follows a finishing click that it has nothing left to do.
struct ClickPath {
  std::vector<PointD> Points;
  bool JustFinished = false;
};

struct EditingState {
  SelectionBand Band;
  SetDrag Drag;
  Measurement Measure;
  MultiClip Clip;
  RunHitPoints Hits;
  PickPoint Pick;
  ClickPath Clicks;
  bool StatusNote = false;  ///< panel 3 holds an editor's note or reading, cleared at a press
};

}  // namespace scene
