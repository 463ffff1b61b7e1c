// Moves, nudges, turns, Copy, Paste and Delete of the whole selection.
#include "editor/selection_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/clipboard.h"
#include "editor/drag_offsets.h"
#include "editor/light_groups.h"
#include "editor/multi_selection.h"
#include "editor/pointer_constraints.h"
#include "editor/record_shapes.h"
#include "editor/selection.h"
#include "geometry/plane_geometry.h"
#include "geometry/snapping.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

using geometry::ToPixel;
using scene::PointD;
using scene::Scene;
using scene::SelectedItem;
using scene::Workbench;

/// Whether a record moved by (dx, dy) keeps every point a finite float.
template <class Rec>
bool FiniteWhenMoved(Rec r, double dx, double dy) {
  MoveRecordBy(r, dx, dy);
  return FinitePoints(r);
}

template <class Fn>
void EachRecord(Scene& s, const std::vector<SelectedItem>& items, Fn fn) {
  for (const SelectedItem item : items) {
    scene::VisitList(s, item.Kind, [&](auto& list) {
      if (item.Index >= 0 && item.Index < std::min(list.Count, scene::kMaxPerKind)) {
        fn(item, list.Items[item.Index]);
      }
    });
  }
}

/// The offset of the whole selection for the pointer at (x, y), as a move of
/// the grabbed instrument alone would have it.
PointD DragOffset(const Workbench& wb, int x, int y) {
  return MoveOffset(wb, wb.editing.Drag.Reference, x, y);
}

void DrawSetOutline(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  const PointD d = DragOffset(wb, x, y);
  EachRecord(wb.scene, wb.editing.Drag.Members,
             [&](SelectedItem, const auto& rec) { DrawMovedOutline(rec, d.x, d.y, canvas); });
}

bool Busy(const Workbench& wb) {
  const scene::EditingState& e = wb.editing;
  return wb.scene.PlaceMode != scene::Placing::None() ||
         wb.scene.DragMode != scene::Dragging::None || e.Band.Active || e.Drag.Active ||
         e.Measure.Dragging;
}

/// p turned by a (radians, counter-clockwise as seen) about c.
PointD Turned(PointD p, PointD c, double a) {
  const double u = p.x - c.x, v = c.y - p.y;  // y up
  return {c.x + u * std::cos(a) - v * std::sin(a), c.y - (u * std::sin(a) + v * std::cos(a))};
}

template <class Rec>
void TurnSegment(Rec& r, double a) {
  const PointD mid{(static_cast<double>(r.X1) + r.X2) / 2, (static_cast<double>(r.Y1) + r.Y2) / 2};
  const PointD p1 = Turned({r.X1, r.Y1}, mid, a), p2 = Turned({r.X2, r.Y2}, mid, a);
  const float ends[4] = {static_cast<float>(p1.x), static_cast<float>(p1.y),
                         static_cast<float>(p2.x), static_cast<float>(p2.y)};
  // A segment whose turned ends would lie beyond the float range, where no
  // file can hold them, stays as it is.
  for (const float v : ends) {
    if (!std::isfinite(v)) return;
  }
  r.X1 = ends[0], r.Y1 = ends[1], r.X2 = ends[2], r.Y2 = ends[3];
}

/// Turns a whole beam or fan about the middle of its lights' midpoints: its
/// layout turns and its lights are laid out again from it.
void TurnGroup(Workbench& wb, scene::LightGroup& g, double a) {
  const int32_t n = g.Layout.Count;
  auto& items = wb.scene.Lights.Items;
  PointD centre;
  for (int32_t j = 0; j < n; ++j) {
    const scene::TLightRec& l = items[g.Index[j]];
    centre.x += (static_cast<double>(l.X1) + l.X2) / (2.0 * n);
    centre.y += (static_cast<double>(l.Y1) + l.Y2) / (2.0 * n);
  }
  scene::GroupLayout layout = g.Layout;
  const PointD p1 = Turned({layout.X1, layout.Y1}, centre, a);
  const PointD p2 = Turned({layout.X2, layout.Y2}, centre, a);
  layout.X1 = p1.x, layout.Y1 = p1.y, layout.X2 = p2.x, layout.Y2 = p2.y;
  GroupLightArray lights{};
  for (int32_t j = 0; j < n; ++j) lights[j] = items[g.Index[j]];
  LayOutGroup(layout, lights);
  // Likewise a beam or fan whose lights would reach beyond it.
  for (int32_t j = 0; j < n; ++j) {
    const scene::TLightRec& l = lights[j];
    if (!std::isfinite(l.X1) || !std::isfinite(l.Y1) || !std::isfinite(l.X2) ||
        !std::isfinite(l.Y2)) {
      return;
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    items[g.Index[j]] = lights[j];
    g.Written[j] = lights[j];
  }
  g.Layout = layout;
}

scene::MultiClip& Clip(Workbench& wb) {
  return wb.editing.Clip;
}

/// The first item's kind and record as the one clipboard slot, so that the
/// Edit menu and New treat the copy of several as the clipboard.
bool FirstItemIsTheClip(const Workbench& wb) {
  const scene::MultiClip& clip = wb.editing.Clip;
  if (clip.Items.empty() || wb.scene.ClipKind != clip.Items.front().Kind) return false;
  bool same = false;
  scene::VisitList(wb.scene, wb.scene.ClipKind, [&](const auto& list) {
    using Rec = typename std::decay_t<decltype(list)>::Record;
    const auto* rec = std::get_if<Rec>(&clip.Items.front().Record);
    same = rec && *rec == list.Clip;
  });
  return same;
}

}  // namespace

bool GrabPickedHandle(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  Scene& s = wb.scene;
  SyncSelectionSet(s);
  if (s.SelKind <= 0) return false;
  scene::EditorWords& w = wb.words;
  const SelectedItem selected = s.Selection.Primary;
  for (const SelectedItem item : PickedItems(s)) {
    s.SelKind = item.Kind;
    scene::VisitList(s, item.Kind, [&](auto& list) { list.Current = item.Index; });
    const auto handle = HandleAt(s, x, y);
    s.SelKind = selected.Kind;
    scene::VisitList(s, selected.Kind, [&](auto& list) { list.Current = selected.Index; });
    if (!handle) continue;
    MakeSelected(s, item);
    GrabHandle(w, *handle, x, y);
    s.DragMode = scene::Dragging::Handle;
    canvas.Pen.Mode = platform::PenMode::pmXor;
    canvas.Pen.Color = platform::clRed;
    canvas.Brush.Style = platform::BrushStyle::bsClear;
    return true;
  }
  return false;
}

bool GrabSelection(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x, int y) {
  Scene& s = wb.scene;
  SyncSelectionSet(s);
  if (!SeveralSelected(wb)) return false;
  scene::EditorWords& w = wb.words;
  if (GrabPickedHandle(wb, canvas, x, y)) return true;

  // The body of any member moves them all.
  const std::vector<SelectedItem> members = SelectionMembers(wb);
  for (const SelectedItem item : members) {
    if (!BodyHitsAt(s, item.Kind, item.Index, x, y)) continue;
    PointD ref;
    scene::VisitList(s, item.Kind, [&](const auto& list) {
      const PointF r = ReferencePoint(list.Items[item.Index]);
      ref = {r.x, r.y};
    });
    // The move works in whole pixels from the offset frozen here, as a single
    // instrument's does: a member too far off for them is not grabbed, and
    // the press then selects it alone.
    const double dx = x - ref.x, dy = y - ref.y;
    if (!WholePixels(dx) || !WholePixels(dy)) return false;
    wb.editing.Drag.Active = true;
    wb.editing.Drag.Members = members;
    wb.editing.Drag.Grabbed = item;
    wb.editing.Drag.Reference = ref;
    s.DragMode = scene::Dragging::Moving;
    w.AnchorX = w.PrevX = x;
    w.AnchorY = w.PrevY = y;
    w.DragDX = ToPixel(dx);
    w.DragDY = ToPixel(dy);
    canvas.Pen.Mode = platform::PenMode::pmXor;
    canvas.Pen.Color = platform::clRed;
    canvas.Brush.Style = platform::BrushStyle::bsClear;
    shell.SetStatusText(2, "");
    return true;
  }
  return false;
}

bool SelectionMoveFeedback(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  const scene::EditorWords& w = wb.words;
  if (!wb.editing.Drag.Active || (x == w.PrevX && y == w.PrevY)) return false;
  DrawSetOutline(wb, canvas, w.PrevX, w.PrevY);
  DrawSetOutline(wb, canvas, x, y);
  return true;
}

void DrawSelectionMoveOutline(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  if (wb.editing.Drag.Active) DrawSetOutline(wb, canvas, x, y);
}

bool FinishSelectionMove(Workbench& wb, platform::Canvas& canvas, int x, int y, bool shift) {
  scene::SetDrag& drag = wb.editing.Drag;
  if (!drag.Active) return false;
  Scene& s = wb.scene;
  const Pointer p = ConstrainPointer(wb, x, y, shift);
  const PointD d = DragOffset(wb, p.x, p.y);
  const std::vector<SelectedItem> members = std::move(drag.Members);
  const SelectedItem grabbed = drag.Grabbed;
  drag = {};
  s.DragMode = scene::Dragging::None;
  if (x == wb.words.AnchorX && y == wb.words.AnchorY) {
    SelectItems(s, {grabbed});
  } else {
    optics::EndRunForChange(wb);
    MoveItems(s, members, d.x, d.y);
  }
  render::ReDraw(s, canvas);
  return true;
}

void MoveItems(Scene& s, const std::vector<SelectedItem>& items, double dx, double dy) {
  EachRecord(s, items, [&](SelectedItem, auto& rec) { MoveRecordBy(rec, dx, dy); });
}

bool NudgeSelection(Workbench& wb, platform::Canvas& canvas, int dx, int dy) {
  if (Busy(wb)) return false;
  SyncSelectionSet(wb.scene);
  const std::vector<SelectedItem> members = SelectionMembers(wb);
  if (members.empty()) return false;
  optics::EndRunForChange(wb);
  MoveItems(wb.scene, members, dx, dy);
  render::ReDraw(wb.scene, canvas);
  return true;
}

bool TurnSelection(Workbench& wb, platform::Canvas& canvas, double degrees) {
  if (Busy(wb)) return false;
  Scene& s = wb.scene;
  SyncSelectionSet(s);
  const std::vector<SelectedItem> members = SelectionMembers(wb);
  if (members.empty()) return false;
  const double a = degrees * geometry::kPi / 180;
  std::array<bool, scene::kMaxPerKind> grouped{};
  for (int32_t k = 0; k < wb.groups.Count; ++k) {
    const scene::LightGroup& g = wb.groups.Items[k];
    for (int32_t j = 0; j < g.Layout.Count; ++j) grouped[g.Index[j]] = true;
  }
  std::vector<SelectedItem> plain;
  for (const SelectedItem m : members) {
    if (m.Kind == kLightKind && grouped[m.Index]) continue;
    if (IsSegmentKind(m.Kind)) plain.push_back(m);
  }
  std::vector<int32_t> groups;
  for (int32_t k = 0; k < wb.groups.Count; ++k) {
    const int32_t first = wb.groups.Items[k].Index[0];
    if (std::find(members.begin(), members.end(), SelectedItem{kLightKind, first}) !=
        members.end()) {
      groups.push_back(k);
    }
  }
  if (plain.empty() && groups.empty()) return false;
  optics::EndRunForChange(wb);
  EachRecord(s, plain, [&](SelectedItem, auto& rec) {
    if constexpr (kIsSegment<std::decay_t<decltype(rec)>>) TurnSegment(rec, a);
  });
  for (const int32_t k : groups) TurnGroup(wb, wb.groups.Items[k], a);
  render::ReDraw(s, canvas);
  return true;
}

void RecordKeyStep(Workbench& wb, const std::string& label, bool repeat) {
  if (repeat) {
    wb.history.RecordRepeat(wb.scene, label);
  } else {
    wb.history.Record(wb.scene, label);
  }
}

bool HoldsSeveral(const Workbench& wb) {
  return FirstItemIsTheClip(wb);
}

void CopySelection(Workbench& wb) {
  Scene& s = wb.scene;
  SyncSelectionSet(s);
  const std::vector<SelectedItem> members = SelectionMembers(wb);
  scene::MultiClip& clip = Clip(wb);
  clip = {};
  if (members.size() <= 1) {
    CopySelectedRecord(wb);
    return;
  }
  std::array<std::array<int32_t, scene::kMaxPerKind>, scene::kKindCount> position{};
  for (auto& row : position) row.fill(-1);
  EachRecord(s, members, [&](SelectedItem item, const auto& rec) {
    position[item.Kind][item.Index] = static_cast<int32_t>(clip.Items.size());
    clip.Items.push_back({item.Kind, rec});
  });
  for (int32_t k = 0; k < wb.groups.Count; ++k) {
    const scene::LightGroup& g = wb.groups.Items[k];
    scene::ClipGroup copied{g.Layout, {}};
    bool whole = true;
    for (int32_t j = 0; j < g.Layout.Count && whole; ++j) {
      copied.Items[j] = position[kLightKind][g.Index[j]];
      whole = copied.Items[j] >= 0;
    }
    if (whole) clip.Groups.push_back(copied);
  }
  const auto extent = ExtentOf(s, members);
  clip.TopLeft = extent ? PointD{extent->Left, extent->Top} : PointD{};
  // The first record is also the one clipboard slot (see MultiClip).
  const scene::ClipItem& first = clip.Items.front();
  scene::VisitList(s, first.Kind, [&](auto& list) {
    using Rec = typename std::decay_t<decltype(list)>::Record;
    if (const auto* rec = std::get_if<Rec>(&first.Record)) list.Clip = *rec;
  });
  s.ClipKind = first.Kind;
}

void PasteCopies(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  Scene& s = wb.scene;
  scene::EditorWords& w = wb.words;
  const geometry::GridPoint at = s.SnapToGrid ? geometry::SnapToGrid(s, w.LastX, w.LastY)
                                              : geometry::GridPoint{w.LastX, w.LastY};
  if (!HoldsSeveral(wb)) {
    Clip(wb) = {};
    // The pointer's grid point for this paste only; the next move sets it anew.
    const int lastX = w.LastX, lastY = w.LastY;
    w.LastX = at.x, w.LastY = at.y;
    PasteClipboard(wb, canvas, shell);
    w.LastX = lastX, w.LastY = lastY;
    return;
  }
  const scene::MultiClip& clip = Clip(wb);
  std::array<int32_t, scene::kKindCount> wanted{};
  for (const scene::ClipItem& item : clip.Items) ++wanted[item.Kind];
  bool room = true;
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& facts) {
    room = room &&
           std::clamp(list.Count, 0, scene::kMaxPerKind) + wanted[facts.code] <= scene::kMaxPerKind;
  });
  if (!room) {
    shell.ShowMessage(kFullListMessage);
    s.Tool = scene::tlSelect;
    shell.PressArrowTool();
    return;
  }
  double dx = at.x - clip.TopLeft.x, dy = at.y - clip.TopLeft.y;
  // A set that would reach beyond the surface is moved onto it whole.
  std::optional<Extent> extent;
  for (const scene::ClipItem& item : clip.Items) {
    Extent e = ExtentOf(item.Record);
    e.Left += dx, e.Right += dx, e.Top += dy, e.Bottom += dy;
    if (extent) {
      e.Left = std::min(e.Left, extent->Left), e.Right = std::max(e.Right, extent->Right);
      e.Top = std::min(e.Top, extent->Top), e.Bottom = std::max(e.Bottom, extent->Bottom);
    }
    extent = e;
  }
  if (extent) {
    const PointD shift = ShiftOntoSurface(*extent, canvas.Width(), canvas.Height());
    dx += shift.x, dy += shift.y;
  }
  // Copies whose far points keep their offsets beyond the largest float would
  // hold infinities, which no file can hold: nothing is pasted.
  for (const scene::ClipItem& item : clip.Items) {
    if (!std::visit([&](const auto& rec) { return FiniteWhenMoved(rec, dx, dy); }, item.Record)) {
      shell.ShowMessage(kBeyondRangeMessage);
      return;
    }
  }
  optics::EndRunForChange(wb);
  std::vector<SelectedItem> pasted;
  std::vector<int32_t> pastedAt(clip.Items.size(), -1);  ///< each item's new index
  for (size_t k = 0; k < clip.Items.size(); ++k) {
    const scene::ClipItem& item = clip.Items[k];
    scene::VisitList(s, item.Kind, [&](auto& list) {
      using Rec = typename std::decay_t<decltype(list)>::Record;
      const auto* rec = std::get_if<Rec>(&item.Record);
      if (!rec) return;
      const int32_t n = std::clamp(list.Count, 0, scene::kMaxPerKind - 1);
      list.Items[n] = *rec;
      MoveRecordBy(list.Items[n], dx, dy);
      list.Count = n + 1;
      pasted.push_back({item.Kind, n});
      pastedAt[k] = n;
    });
  }
  for (const scene::ClipGroup& g : clip.Groups) {
    scene::GroupLayout layout = g.Layout;
    layout.X1 += dx, layout.Y1 += dy, layout.X2 += dx, layout.Y2 += dy;
    std::array<int32_t, scene::kMaxGroupRays> index{};
    bool whole = layout.Count >= scene::kMinGroupRays && layout.Count <= scene::kMaxGroupRays;
    for (int32_t j = 0; whole && j < layout.Count; ++j) {
      const int32_t at = g.Items[j];
      whole = at >= 0 && static_cast<size_t>(at) < pastedAt.size() && pastedAt[at] >= 0;
      if (whole) index[j] = pastedAt[at];
    }
    if (whole) LinkGroup(wb, layout, index);
  }
  SelectItems(s, pasted);
  render::ReDraw(s, canvas);
}

void DeleteSelection(Workbench& wb, platform::Canvas& canvas) {
  Scene& s = wb.scene;
  SyncSelectionSet(s);
  if (!SeveralSelected(wb)) {
    DeleteSelectedRecord(wb, canvas);
    return;
  }
  std::vector<SelectedItem> members = SelectionMembers(wb);
  optics::EndRunForChange(wb);
  // From the back of each list, so that the positions still to delete stay put.
  std::sort(members.begin(), members.end(), [](SelectedItem a, SelectedItem b) {
    return a.Kind != b.Kind ? a.Kind < b.Kind : a.Index > b.Index;
  });
  for (const SelectedItem m : members) {
    scene::VisitList(s, m.Kind, [&](auto& list) {
      if (m.Index < 0 || m.Index >= list.Count) return;
      for (int32_t i = m.Index; i <= list.Count - 2; ++i) list.Items[i] = list.Items[i + 1];
      --list.Count;
    });
  }
  SelectItems(s, {});
  ResolveGroups(wb);
  render::ReDraw(s, canvas);
}

}  // namespace editor
